// CKickButtonEx: the toolkit's bitmap kick button, reporting to its listener as its mouse mode
// says: kMouseModeDownUp the press (1.0) and the release (the minimum), kMouseModeUp only the
// release, kMouseModeDown only the press. Each press is one edit bracket. Drawing, moves, the
// cancelled press (which reports the minimum in every mode), keys and copies are the toolkit
// button's.
//
// Thread contract: UI thread only.
#pragma once

#include "mousemode.h"
#include "vstgui_lite/lib/ckickbutton.h"

namespace VSTGUI {

class CKickButtonEx : public CKickButton
{
public:
	CKickButtonEx (const CRect& size, IControlListener* listener, int32 tag, CBitmap* background,
	               const CPoint& offset = CPoint (0, 0));

	// Left button only (others: kMouseEventNotHandled, no edit bracket): value 1.0, beginEdit,
	// the press is reported when the mode says so; then the toolkit's move handling.
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	// The minimum, reported when the mode says so (wherever the pointer is), endEdit.
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;

	// Any value is stored; one other than the three modes reports neither press nor release.
	// Takes effect at the next press or release.
	void setMouseMode (uint32 mode) { mouseMode = mode; }
	uint32 getMouseMode () const noexcept { return mouseMode; }

	CBaseObject* newCopy () const override { return new CKickButtonEx (*this); }

private:
	uint32 mouseMode {kMouseModeDownUp};
};

} // VSTGUI
