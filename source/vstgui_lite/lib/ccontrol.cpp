/*
 * Holds a control's value and turns user edits into listener reports. Wheel and arrow keys share
 * one path: the step is applied in normalized space, the result is compared with the earlier
 * value, and only a real change is reported and redrawn. A nesting counter reduces overlapping
 * edit brackets to one begin and one end for the listener. The end of the code derives film strip
 * geometry from a view's background.
 */
#include "ccontrol.h"
#include "cbitmap.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace VSTGUI {

CControl::CControl (const CRect& size, IControlListener* listener, int32 tag, CBitmap* background)
: CView (size), listener (listener), tag (tag)
{
	if (background)
		setBackground (background);
}

// Written out so that the edit counter is left at 0: a copy made during a drag must not inherit an
// open bracket that nobody would close on it.
CControl::CControl (const CControl& control)
: CView (control)
, value (control.value)
, vmin (control.vmin)
, vmax (control.vmax)
, defaultValue (control.defaultValue)
, oldValue (control.oldValue)
, wheelInc (control.wheelInc)
, listener (control.listener)
, tag (control.tag)
{
}

//------------------------------------------------------------------------
void CControl::setValueNormalized (float normalized)
{
	// NaN would slip through the comparisons of the clamp; it is no position at all.
	if (std::isnan (normalized))
		normalized = 0.f;
	normalized = std::clamp (normalized, 0.f, 1.f);
	// For a range of -12..12, 0.75 gives -12 + 0.75 * 24 = 6.
	setValue (static_cast<float> (getMin () + static_cast<double> (normalized) * (getMax () - getMin ())));
}

float CControl::getValueNormalized () const
{
	const float range = getMax () - getMin ();
	if (range == 0.f)
		return 0.f;
	// A NaN value stays NaN (the clamp's comparisons let it through).
	return std::clamp ((getValue () - getMin ()) / range, 0.f, 1.f);
}

void CControl::bounceValue ()
{
	if (value > getMax ())
		value = getMax ();
	else if (value < getMin ())
		value = getMin ();
}

//------------------------------------------------------------------------
void CControl::setDirty (bool state)
{
	CView::setDirty (state);
	if (!state)
		oldValue = value;
}

// A bare setValue does not touch the view's flag, so the comparison is what makes such a change
// count as dirty.
bool CControl::isDirty () const { return CView::isDirty () || oldValue != value; }

//------------------------------------------------------------------------
void CControl::setTag (int32 newTag)
{
	if (listener)
		listener->controlTagWillChange (this);
	tag = newTag;
	if (listener)
		listener->controlTagDidChange (this);
}

void CControl::beginEdit ()
{
	// Only the step from 0 to 1 is announced. A default-value click inside an open bracket goes 1,
	// 2, 1 and the listener hears no extra begin or end.
	if (editing++ == 0 && listener)
		listener->controlBeginEdit (this);
}

void CControl::endEdit ()
{
	// Keeps the counter from going negative, which would make the next beginEdit miss its 0 and
	// stay silent.
	if (editing == 0)
		return;
	if (--editing == 0 && listener)
		listener->controlEndEdit (this);
}

void CControl::valueChanged ()
{
	if (listener)
		listener->valueChanged (this);
}

bool CControl::checkDefaultValue (CButtonState buttons)
{
	if (!buttons.isLeftButton () || buttons.getModifierState () != kDefaultValueModifier)
		return false;
	const float defaultValueNow = getDefaultValue ();
	// The click counts as handled even when the value is already the default; only the report is
	// skipped.
	if (defaultValueNow != getValue ())
	{
		beginEdit ();
		setValue (defaultValueNow);
		valueChanged ();
		endEdit ();
	}
	return true;
}

bool CControl::handlesModifierClick (const CButtonState& buttons)
{
	return listener && listener->controlModifierClicked (this, buttons) != 0;
}

bool CControl::applyWheelStep (float distance, const CButtonState& buttons)
{
	float step = distance * getWheelInc ();
	if (buttons & kZoomModifier)
		step *= 0.1f;
	const float before = getValue ();
	// Goes through the virtual accessors, so the clamp stops at the range ends. From 0.5 in a 0..1
	// range, one unit at the 0.1 step gives 0.6, or 0.51 with shift. The new value is already in
	// place when the bracket opens.
	setValueNormalized (getValueNormalized () + step);
	if (getValue () == before)
		return true;
	beginEdit ();
	valueChanged ();
	endEdit ();
	invalid ();
	return true;
}

int32 CControl::applyArrowKey (const VstKeyCode& keyCode)
{
	// A key that carries a character is left to others, whatever its virtual code.
	if (keyCode.character != 0)
		return -1;
	float direction = 0.f;
	switch (keyCode.virt)
	{
		case VKEY_UP:
		case VKEY_RIGHT:
			direction = 1.f;
			break;
		case VKEY_DOWN:
		case VKEY_LEFT:
			direction = -1.f;
			break;
		default:
			return -1;
	}
	// Only shift is passed on; other modifiers do not alter the step. An arrow key answers 1 even
	// at the end of the range.
	applyWheelStep (direction, (keyCode.modifier & MODIFIER_SHIFT) ? CButtonState (kZoomModifier)
	                                                               : CButtonState ());
	return 1;
}

// Opens no bracket of its own, unlike applyWheelStep; a caller that needs one around the whole
// gesture has to hold it.
void CControl::reportChange (float before)
{
	if (getValue () == before)
		return;
	valueChanged ();
	invalid ();
}

bool CControl::isPressKey (const VstKeyCode& keyCode)
{
	if (keyCode.modifier != 0)
		return false;
	return keyCode.virt == VKEY_RETURN || keyCode.virt == VKEY_ENTER || keyCode.virt == VKEY_SPACE;
}

//------------------------------------------------------------------------
void IMultiBitmapControl::autoComputeHeightOfOneImage ()
{
	// This class is not a view itself, so the cast reaches sideways to the CView part of the
	// complete object and gives null when there is none.
	auto view = dynamic_cast<CView*> (this);
	if (!view)
		return;
	CBitmap* bitmap = view->getBackground ();
	if (!bitmap || bitmap->getHeight () <= 0.)
		return;
	if (subPixmaps > 0)
	{
		heightOfOneImage = bitmap->getHeight () / subPixmaps;
		return;
	}
	heightOfOneImage = view->getHeight ();
	// Capped before the cast because a double beyond int32 has no defined conversion. A partial
	// frame is cut off: 650 over 64 gives 10.
	if (heightOfOneImage > 0.)
		subPixmaps = static_cast<int32> (std::fmin (bitmap->getHeight () / heightOfOneImage,
		                                            std::numeric_limits<int32>::max ()));
}

} // VSTGUI
