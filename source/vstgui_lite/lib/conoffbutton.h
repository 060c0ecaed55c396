// COnOffButton: a switch drawn from a two-frame bitmap (off frame on top, on frame below it).
// A left click toggles between minimum and maximum and reports the new value in an edit
// bracket of its own; Return, Enter or Space do the same when the button has the focus.
//
// Thread contract: UI thread only.
#pragma once

#include "ccontrol.h"

namespace VSTGUI {

class COnOffButton : public CControl, public IMultiBitmapControl
{
public:
	// Frames as high as the view.
	COnOffButton (const CRect& size, IControlListener* listener = nullptr, int32 tag = -1,
	              CBitmap* background = nullptr);
	COnOffButton (const COnOffButton& button) = default;

	// On while the normalized value is above 0.5.
	bool isOn () const { return getValueNormalized () > 0.5f; }
	// The on frame while on, else the off frame.
	void draw (CDrawContext* context) override;

	// Left button only: toggles, reports, and wants neither moves nor the release.
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	int32 onKeyDown (VstKeyCode& keyCode) override;

	CBaseObject* newCopy () const override { return new COnOffButton (*this); }

private:
	void toggle ();
};

} // VSTGUI
