// TextButtonEx: the toolkit's text button with the framework's mouse modes and its own drawing.
//
// Kick style: the press sets 1.0 and reports it in kMouseModeDownUp and kMouseModeDown; the
// button shows pressed for the whole press; the release sets the minimum and reports it in
// kMouseModeDownUp and kMouseModeUp. On/off style: the press shows the toggled state while the
// pointer is over the button; a release over it keeps that value and reports it once (in every
// mouse mode), a release elsewhere keeps the old value and reports nothing.
//
// A cancelled press (the frame aborts the tracking) ends the edit and reports nothing; the
// button is left as if it had not been pressed: an on/off button keeps the value the press
// started from, a kick button returns to its minimum.
//
// Drawing: highlighted while the value is above 0.5. Background and outline only when both a
// gradient and a highlighted gradient are set; the disabled mouse state changes nothing.
//
// Thread contract: UI thread only.
#pragma once

#include "mousemode.h"
#include "vstgui_lite/lib/ctextbutton.h"

namespace VSTGUI {

class TextButtonEx : public CTextButton
{
public:
	TextButtonEx (const CRect& size, IControlListener* listener, int32 tag, const char* title,
	              CTextButton::Style style = CTextButton::kKickStyle);

	void draw (CDrawContext* context) override;
	// Left button only (others: kMouseEventNotHandled, no edit bracket).
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;
	// While editing: the state to show for the point (inside: edges included). Not editing:
	// kMouseEventNotHandled.
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseCancel () override;

	// Any value is stored; one other than the three modes makes a kick button report neither
	// press nor release. Takes effect at the next press or release.
	void setMouseMode (uint32 mode) { mouseMode = mode; }
	uint32 getMouseMode () const noexcept { return mouseMode; }
	// The value the current (or last) press started from.
	float getEntryState () const noexcept { return entryState; }

	CBaseObject* newCopy () const override { return new TextButtonEx (*this); }

private:
	// The entry state's side: the minimum when it is the minimum, else the maximum.
	float entrySide () const { return entryState == getMin () ? getMin () : getMax (); }

	float entryState {0.f};
	uint32 mouseMode {kMouseModeDownUp};
};

} // VSTGUI
