// CKickButton: a push button drawn from a two-frame bitmap (released frame on top, pressed
// frame below it). A click reports the maximum at the press and the minimum at the release, in
// one edit bracket; while the button is held the pressed frame shows only while the pointer is
// over it, without a report. Return, Enter or Space work the button from the keyboard when it
// has the focus.
//
// Thread contract: UI thread only.
#pragma once

#include "ccontrol.h"

namespace VSTGUI {

class CKickButton : public CControl, public IMultiBitmapControl
{
public:
	// Frames as high as the view; `offset` is where in the bitmap the released frame starts.
	CKickButton (const CRect& size, IControlListener* listener, int32 tag, CBitmap* background,
	             const CPoint& offset = CPoint (0, 0));
	// Frames of `heightOfOneImage` (the view's height when 0 or less).
	CKickButton (const CRect& size, IControlListener* listener, int32 tag, CCoord heightOfOneImage,
	             CBitmap* background, const CPoint& offset = CPoint (0, 0));
	CKickButton (const CKickButton& button);

	// The pressed frame while the normalized value is above 0.5, else the released frame.
	void draw (CDrawContext* context) override;

	// Left button only (other presses: kMouseEventNotHandled): beginEdit, the maximum, report.
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	// While editing: the maximum while the point lies inside the view rectangle (edges
	// included), else the minimum; redrawn when dirty; no report. Not editing: not handled.
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override;
	// While editing: the minimum, report, redraw when dirty, endEdit.
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;
	// While editing: as a release (the minimum is reported so the press the listener heard of
	// is always followed by a release).
	CMouseEventResult onMouseCancel () override;

	// Return, Enter or Space without modifiers press (key down) and release (key up) the
	// button like the mouse; the key's repeats change nothing. 1 when handled, else -1.
	int32 onKeyDown (VstKeyCode& keyCode) override;
	int32 onKeyUp (VstKeyCode& keyCode) override;
	// A key still holding the button lets go of it (its release would not arrive here), as
	// does leaving the frame.
	void looseFocus () override;
	bool removed (CView* parent) override;

	// Where in the bitmap the released frame starts.
	void setOffset (const CPoint& newOffset);
	const CPoint& getOffset () const noexcept { return offset; }

	CBaseObject* newCopy () const override { return new CKickButton (*this); }

protected:
	// True while a key holds the button; the mouse then leaves it alone.
	bool isPressedByKey () const noexcept { return pressedByKey; }

	CPoint offset;

private:
	void releaseKeyPress ();
	bool pressedByKey {false};
};

} // VSTGUI
