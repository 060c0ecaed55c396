// CTextButton: a drawn button with a title and an optional icon, in one of two styles:
// - kKickStyle: a push button. The press reports the maximum, the release the minimum, in one
//   edit bracket; while held it shows pressed only while the pointer is over it.
// - kOnOffStyle: a switch. The press shows the toggled state while the pointer is over the
//   button; a release over it keeps the toggled value and reports it, a release elsewhere
//   restores the value the press started from and reports nothing.
// A cancelled press restores the value the press started from (a kick button reports it, since
// its press was reported). Return, Enter or Space work the button from the keyboard when it has
// the focus (it asks for the focus when clicked).
//
// Drawing: the outline (`getPath`) filled with the gradient of the state (highlighted while
// the normalized value is above 0.5) and stroked in the frame colour of the state, then icon
// and title with CDrawMethods::drawIconAndText. A button whose mouse is disabled is drawn at
// half opacity. New buttons have grey gradients, black frames (width 1, corner radius 6), a
// black title that turns white when highlighted, the system font, the title centred.
//
// Thread contract: UI thread only.
#pragma once

#include "ccolor.h"
#include "ccontrol.h"
#include "cdrawmethods.h"
#include "cfont.h"
#include "cgradient.h"
#include "cgraphicspath.h"
#include "cbitmap.h"

namespace VSTGUI {

class CTextButton : public CControl
{
public:
	enum Style
	{
		kKickStyle = 0,
		kOnOffStyle,
	};

	CTextButton (const CRect& size, IControlListener* listener = nullptr, int32 tag = -1,
	             UTF8StringPtr title = nullptr, Style style = kKickStyle);
	// Copies every property; the copy is not pressed.
	CTextButton (const CTextButton& button);

	// --- properties (each change redraws at the next idle)
	virtual void setTitle (UTF8StringPtr newTitle);
	const UTF8String& getTitle () const noexcept { return title; }
	// Null restores the system font.
	virtual void setFont (CFontRef newFont);
	CFontRef getFont () const noexcept { return font; }
	virtual void setTextColor (const CColor& color);
	const CColor& getTextColor () const noexcept { return textColor; }
	virtual void setTextColorHighlighted (const CColor& color);
	const CColor& getTextColorHighlighted () const noexcept { return textColorHighlighted; }
	// Gradients are remembered; null removes one.
	virtual void setGradient (CGradient* newGradient);
	CGradient* getGradient () const noexcept { return gradient.get (); }
	virtual void setGradientHighlighted (CGradient* newGradient);
	CGradient* getGradientHighlighted () const noexcept { return gradientHighlighted.get (); }
	virtual void setFrameColor (const CColor& color);
	const CColor& getFrameColor () const noexcept { return frameColor; }
	virtual void setFrameColorHighlighted (const CColor& color);
	const CColor& getFrameColorHighlighted () const noexcept { return frameColorHighlighted; }
	// Width of the outline; below 0 one device pixel (the hairline), 0 no outline.
	virtual void setFrameWidth (CCoord width);
	CCoord getFrameWidth () const noexcept { return frameWidth; }
	virtual void setRoundRadius (CCoord radius);
	CCoord getRoundRadius () const noexcept { return roundRadius; }
	// Icons are remembered; null removes one.
	virtual void setIcon (CBitmap* bitmap);
	CBitmap* getIcon () const noexcept { return icon.get (); }
	virtual void setIconHighlighted (CBitmap* bitmap);
	CBitmap* getIconHighlighted () const noexcept { return iconHighlighted.get (); }
	virtual void setIconPosition (CDrawMethods::IconPosition position);
	CDrawMethods::IconPosition getIconPosition () const noexcept { return iconPosition; }
	// Space between the icon, the title and the side the title is aligned to.
	virtual void setTextMargin (CCoord margin);
	CCoord getTextMargin () const noexcept { return textMargin; }
	virtual void setTextAlignment (CHoriTxtAlign alignment);
	CHoriTxtAlign getTextAlignment () const noexcept { return textAlignment; }
	virtual void setStyle (Style newStyle);
	Style getStyle () const noexcept { return style; }

	// The button's outline: the view rectangle inset by half of `lineWidth` with the corner
	// radius. The path belongs to the button and stays valid until the next call or until the
	// button goes away; null without a context or when nothing is left of the rectangle.
	virtual CGraphicsPath* getPath (CDrawContext* context, CCoord lineWidth = 1.);

	void draw (CDrawContext* context) override;

	// Left button only (others: kMouseEventNotHandled).
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseCancel () override;
	// Return, Enter or Space without modifiers: a kick button is pressed at the key's press and
	// released at its release; an on/off button toggles and reports at the press.
	int32 onKeyDown (VstKeyCode& keyCode) override;
	int32 onKeyUp (VstKeyCode& keyCode) override;
	// A key still holding the button lets go of it (its release would not arrive here), as
	// does leaving the frame.
	void looseFocus () override;
	bool removed (CView* parent) override;

	void setViewSize (const CRect& rect, bool invalid = true) override;
	CBaseObject* newCopy () const override { return new CTextButton (*this); }

protected:
	// The left, top, right and bottom edges count as inside.
	bool isInsideButton (const CPoint& where) const;
	// True while a key holds a kick button; the mouse then leaves it alone.
	bool isPressedByKey () const noexcept { return pressedByKey; }
	void propertyChanged () { setDirty (true); }

private:
	void releaseKeyPress ();
	float toggled (float state) const;

	UTF8String title;
	SharedPointer<CFontDesc> font;
	CColor textColor {kBlackCColor};
	CColor textColorHighlighted {kWhiteCColor};
	CColor frameColor {kBlackCColor};
	CColor frameColorHighlighted {kBlackCColor};
	SharedPointer<CGradient> gradient;
	SharedPointer<CGradient> gradientHighlighted;
	SharedPointer<CBitmap> icon;
	SharedPointer<CBitmap> iconHighlighted;
	CCoord frameWidth {1.};
	CCoord roundRadius {6.};
	CCoord textMargin {0.};
	CDrawMethods::IconPosition iconPosition {CDrawMethods::kIconLeft};
	CHoriTxtAlign textAlignment {kCenterText};
	Style style;

	// The value the current press started from.
	float entryState {0.f};
	bool pressedByKey {false};

	SharedPointer<CGraphicsPath> path;
	CRect pathRect;
	CCoord pathRadius {0.};
};

} // VSTGUI
