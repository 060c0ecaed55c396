/*
 * Press and release each set the value first and only then ask the mouse mode whether to report
 * it, so a silent mode still changes the button and brackets the edit.
 */
#include "kickbuttonex.h"

namespace VSTGUI {

CKickButtonEx::CKickButtonEx (const CRect& size, IControlListener* listener, int32 tag,
                              CBitmap* background, const CPoint& offset)
: CKickButton (size, listener, tag, background, offset)
{
}

CMouseEventResult CKickButtonEx::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	// A key holding the button owns it until the key is released.
	if (!(buttons & kLButton) || isPressedByKey ())
		return kMouseEventNotHandled;
	setValue (1.f);
	// The edit opens before the report, so the listener gets the 1.0 inside the bracket.
	beginEdit ();
	if (reportsPress (mouseMode))
	{
		valueChanged ();
		if (isDirty ())
			invalid ();
	}
	return CKickButton::onMouseMoved (where, buttons);
}

CMouseEventResult CKickButtonEx::onMouseUp (CPoint&, const CButtonState&)
{
	setValue (getMin ());
	if (reportsRelease (mouseMode))
		valueChanged ();
	if (isDirty ())
		invalid ();
	endEdit ();
	return kMouseEventHandled;
}

} // VSTGUI
