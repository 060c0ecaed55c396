/*
 * Turns mouse and key presses into one maximum report followed by one minimum report inside a
 * beginEdit/endEdit pair. The mouse and the keyboard share the control's editing state, and
 * pressedByKey tells which of them owns it, so neither can end the other's press. Every way a key
 * press can end runs through releaseKeyPress, while a mouse cancel reuses the mouse release.
 */
#include "ckickbutton.h"
#include "cbitmap.h"

namespace VSTGUI {

CKickButton::CKickButton (const CRect& size, IControlListener* listener, int32 tag,
                          CBitmap* background, const CPoint& offset)
: CKickButton (size, listener, tag, 0., background, offset)
{
}

CKickButton::CKickButton (const CRect& size, IControlListener* listener, int32 tag,
                          CCoord heightOfOneImage, CBitmap* background, const CPoint& offset)
: CControl (size, listener, tag, background), offset (offset)
{
	setNumberOfSubPixmaps (2);
	setHeightOfOneImage (heightOfOneImage > 0. ? heightOfOneImage : size.getHeight ());
}

CKickButton::CKickButton (const CKickButton& button)
: CControl (button), IMultiBitmapControl (button), offset (button.offset)
{
}

void CKickButton::draw (CDrawContext* context)
{
	if (CBitmap* bitmap = getDrawBackground ())
	{
		CPoint where (offset);
		// The pressed frame lies one frame height further down the bitmap, measured from the
		// offset.
		if (getValueNormalized () > 0.5f)
			where.y += getHeightOfOneImage ();
		bitmap->draw (context, getViewSize (), where);
	}
	setDirty (false);
}

//------------------------------------------------------------------------
CMouseEventResult CKickButton::onMouseDown (CPoint&, const CButtonState& buttons)
{
	if (!(buttons & kLButton) || pressedByKey)
		return kMouseEventNotHandled;
	// The edit opens before the value changes; the move and release handlers later use isEditing
	// to recognise this press.
	beginEdit ();
	setValue (getMax ());
	valueChanged ();
	if (isDirty ())
		invalid ();
	return kMouseEventHandled;
}

CMouseEventResult CKickButton::onMouseMoved (CPoint& where, const CButtonState&)
{
	if (!isEditing () || pressedByKey)
		return kMouseEventNotHandled;
	const CRect& r = getViewSize ();
	const bool inside =
	    where.x >= r.left && where.x <= r.right && where.y >= r.top && where.y <= r.bottom;
	setValue (inside ? getMax () : getMin ());
	if (isDirty ())
		invalid ();
	return kMouseEventHandled;
}

CMouseEventResult CKickButton::onMouseUp (CPoint&, const CButtonState&)
{
	if (!isEditing () || pressedByKey)
		return kMouseEventNotHandled;
	// After a drag off the button the value is already the minimum, yet the release is still
	// reported.
	setValue (getMin ());
	valueChanged ();
	if (isDirty ())
		invalid ();
	endEdit ();
	return kMouseEventHandled;
}

CMouseEventResult CKickButton::onMouseCancel ()
{
	CPoint nowhere;
	// The qualified call keeps a subclass's onMouseUp out of the cancel; the dummy point is fine
	// because the release ignores its arguments.
	return CKickButton::onMouseUp (nowhere, CButtonState ());
}

//------------------------------------------------------------------------
int32 CKickButton::onKeyDown (VstKeyCode& keyCode)
{
	if (!isPressKey (keyCode))
		return -1;
	// A mouse press in progress owns the button, and a held key repeats without effect.
	if (isEditing ())
		return 1;
	pressedByKey = true;
	beginEdit ();
	setValue (getMax ());
	valueChanged ();
	invalid ();
	return 1;
}

int32 CKickButton::onKeyUp (VstKeyCode& keyCode)
{
	if (!isPressKey (keyCode) || !pressedByKey)
		return -1;
	releaseKeyPress ();
	return 1;
}

void CKickButton::looseFocus ()
{
	if (pressedByKey)
		releaseKeyPress ();
}

bool CKickButton::removed (CView* parent)
{
	// Released before the base class handles the removal, so the edit is closed first.
	if (pressedByKey)
		releaseKeyPress ();
	return CControl::removed (parent);
}

void CKickButton::releaseKeyPress ()
{
	// Cleared before the listener is called, so losing the focus during the report cannot release
	// a second time.
	pressedByKey = false;
	setValue (getMin ());
	valueChanged ();
	invalid ();
	endEdit ();
}

void CKickButton::setOffset (const CPoint& newOffset)
{
	if (offset == newOffset)
		return;
	offset = newOffset;
	setDirty (true);
}

} // VSTGUI
