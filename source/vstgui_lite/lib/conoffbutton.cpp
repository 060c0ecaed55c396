/*
 * Draws a two-state button and flips its value between minimum and maximum, mouse and keyboard
 * both going through toggle.
 */
#include "conoffbutton.h"
#include "cbitmap.h"

namespace VSTGUI {

COnOffButton::COnOffButton (const CRect& size, IControlListener* listener, int32 tag,
                            CBitmap* background)
: CControl (size, listener, tag, background)
{
	setNumberOfSubPixmaps (2);
	setHeightOfOneImage (size.getHeight ());
}

void COnOffButton::draw (CDrawContext* context)
{
	// With frames 20 high, on draws from y = 20 and off from y = 0.
	if (CBitmap* bitmap = getDrawBackground ())
		bitmap->draw (context, getViewSize (), CPoint (0., isOn () ? getHeightOfOneImage () : 0.));
	setDirty (false);
}

void COnOffButton::toggle ()
{
	beginEdit ();
	// Set before valueChanged, which reports the value already stored.
	setValue (isOn () ? getMin () : getMax ());
	invalid ();
	valueChanged ();
	endEdit ();
}

CMouseEventResult COnOffButton::onMouseDown (CPoint&, const CButtonState& buttons)
{
	if (!(buttons & kLButton))
		return kMouseEventNotHandled;
	toggle ();
	return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

int32 COnOffButton::onKeyDown (VstKeyCode& keyCode)
{
	if (!isPressKey (keyCode))
		return -1;
	toggle ();
	return 1;
}

} // VSTGUI
