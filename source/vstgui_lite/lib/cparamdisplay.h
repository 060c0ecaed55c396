// CParamDisplay: a control that shows its value as text over a background (a bitmap, or a
// filled rectangle in the back colour with a frame). The base of the text labels, text edits
// and the XY pad.
//
// Drawing, in order: nothing at all with kNoDrawStyle; otherwise `drawBack`, then, unless
// kNoTextStyle, the value text (`getValueText`) with `drawPlatformText`.
//
// Thread contract: UI thread only.
#pragma once

#include "ccolor.h"
#include "ccontrol.h"
#include "cdrawdefs.h"
#include "cfont.h"
#include <functional>
#include <string>

namespace VSTGUI {

class CDrawContext;

class CParamDisplay : public CControl
{
public:
	// Writes the text for `value` into `text`; false lets the display format the value itself.
	using ValueToStringFunction =
	    std::function<bool (float value, std::string& text, CParamDisplay* display)>;

	// Style: CControlStyle text bits (kShadowText, k3DIn, k3DOut, kNoTextStyle, kNoDrawStyle,
	// kNoFrame, kRoundRectStyle).
	explicit CParamDisplay (const CRect& size, CBitmap* background = nullptr, int32 style = 0);
	CParamDisplay (const CParamDisplay& display);

	// --- appearance (each change redraws at the next idle)
	virtual void setFont (CFontRef font);
	CFontRef getFont () const noexcept { return font; }
	virtual void setFontColor (const CColor& color);
	const CColor& getFontColor () const noexcept { return fontColor; }
	virtual void setBackColor (const CColor& color);
	const CColor& getBackColor () const noexcept { return backColor; }
	virtual void setFrameColor (const CColor& color);
	const CColor& getFrameColor () const noexcept { return frameColor; }
	// The colour of the text shadow (kShadowText) and of the lower right edges of k3DIn.
	virtual void setShadowColor (const CColor& color);
	const CColor& getShadowColor () const noexcept { return shadowColor; }
	// Width of the frame line; below 0 one device pixel (the hairline).
	virtual void setFrameWidth (CCoord width);
	CCoord getFrameWidth () const noexcept { return frameWidth; }
	// Corner radius of kRoundRectStyle (6 unless changed).
	virtual void setRoundRectRadius (CCoord radius);
	CCoord getRoundRectRadius () const noexcept { return roundRectRadius; }
	// Horizontal and vertical distance of the text from the view's edges.
	virtual void setTextInset (const CPoint& inset);
	const CPoint& getTextInset () const noexcept { return textInset; }
	virtual void setHoriAlign (CHoriTxtAlign align);
	CHoriTxtAlign getHoriAlign () const noexcept { return horiAlign; }
	virtual void setAntialias (bool state);
	bool getAntialias () const noexcept { return antialias; }
	virtual void setStyle (int32 style);
	int32 getStyle () const noexcept { return style; }
	// Where in the background bitmap drawing starts.
	virtual void setBackOffset (const CPoint& offset);
	const CPoint& getBackOffset () const noexcept { return backOffset; }

	// --- value text
	// Digits after the decimal point of the default formatting (2 unless changed).
	virtual void setPrecision (uint8 precision);
	uint8 getPrecision () const noexcept { return precision; }
	void setValueToStringFunction (ValueToStringFunction function);
	// The text shown for the value: the value-to-string function's, or the value with the
	// precision's number of decimals.
	UTF8String getValueText () const;

	// --- drawing
	void draw (CDrawContext* context) override;
	// The background bitmap (or `newBack`) at the back offset; without one, unless the view is
	// transparent, the back colour (rounded with kRoundRectStyle) and the frame (not with
	// kNoFrame; two-tone with k3DIn or k3DOut).
	virtual void drawBack (CDrawContext* context, CBitmap* newBack = nullptr);
	// `text` in the font, font colour and alignment, inside the view inset by the text inset,
	// clipped to that area; with kShadowText a shadow one unit down and right first.
	virtual void drawPlatformText (CDrawContext* context, const UTF8String& text);
	virtual void drawPlatformText (CDrawContext* context, const UTF8String& text, const CRect& size);

	CBaseObject* newCopy () const override { return new CParamDisplay (*this); }

protected:
	// Something that changes the drawing changed: redraw at the next idle.
	virtual void drawStyleChanged () { setDirty (true); }

private:
	SharedPointer<CFontDesc> font;
	CColor fontColor {kWhiteCColor};
	CColor backColor {kBlackCColor};
	CColor frameColor {kBlackCColor};
	CColor shadowColor {kBlackCColor};
	CPoint textInset {0., 0.};
	CPoint backOffset {0., 0.};
	CCoord frameWidth {1.};
	CCoord roundRectRadius {6.};
	ValueToStringFunction valueToString;
	int32 style {0};
	CHoriTxtAlign horiAlign {kCenterText};
	uint8 precision {2};
	bool antialias {true};
};

} // VSTGUI
