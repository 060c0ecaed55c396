/*
 * Turns a press and drag into a slider value: the press stores the pointer's offset and the value
 * to go back to, each move derives a normalized value from the pointer less that offset, and
 * release or cancel closes the edit. The open edit marks a running drag, so moves outside one are
 * refused. The move handler also keeps a reference value and button state from which the fine
 * adjustment is measured.
 */
#include "sliderex.h"
#include <cmath>

namespace VSTGUI {

// The handlers reach the library slider's members through a CSlider reference (here they are
// members of a dependent base).

//------------------------------------------------------------------------
template <class LibrarySlider>
CMouseEventResult SliderEx<LibrarySlider>::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	CSlider& slider = *this;
	if (!(buttons & kLButton))
		return kMouseEventNotHandled;
	const auto mode = slider.getMode ();
	// Stays empty in free-click mode, which makes onHandle false there; the tests that read
	// onHandle concern the other two modes.
	CRect handleRect;
	if (mode == CSlider::kFreeClickMode)
		delta = slider.calculateDelta (where);
	else
		delta = slider.calculateDelta (where, &handleRect);
	const bool onHandle = handleRect.pointInside (where);
	if (mode == CSlider::kTouchMode && !onHandle)
		return kMouseEventNotHandled;

	// Not a number makes the first move take the current value as reference, even when the
	// modifier was already down at the press and the button state has not changed since.
	oldValue = std::nanf ("");
	oldButton = buttons;
	if (!(mode == CSlider::kRelativeTouchMode && !onHandle) && slider.checkDefaultValue (buttons))
		return kMouseDownEventHandledButDontNeedMovedOrUpEvents;

	// Taken before the first move can change the value, so a cancelled drag has the true starting
	// point.
	pressValue = slider.getValue ();
	slider.beginEdit ();
	if (buttons & CControl::kZoomModifier)
		return kMouseEventHandled;
	return slider.onMouseMoved (where, buttons);
}

template <class LibrarySlider>
CMouseEventResult SliderEx<LibrarySlider>::onMouseMoved (CPoint& where, const CButtonState& buttons)
{
	CSlider& slider = *this;
	if (!slider.isEditing ())
		return kMouseEventNotHandled;
	if (!(buttons & kLButton))
		return kMouseEventHandled;

	const bool horizontal = (slider.getStyle () & kHorizontal) != 0;
	const CPoint handleSize = slider.getSliderSize ();
	const CPoint handleOffset = slider.getOffsetHandle ();
	// A view 100 wide with a handle of 20 and an offset of 5 leaves 100 - (20 + 10) = 70.
	const float travel = static_cast<float> (
	    horizontal ? slider.getWidth () - (handleSize.x + 2. * handleOffset.x)
	               : slider.getHeight () - (handleSize.y + 2. * handleOffset.y));
	// A handle that fills its track has nowhere to go (and nothing to divide by).
	if (!(travel > 0.f))
		return kMouseEventHandled;

	const float current = (slider.getValue () - slider.getMin ()) / slider.getRange ();
	const bool fine = (buttons & CControl::kZoomModifier) != 0;
	if (std::isnan (oldValue))
		oldValue = current;
	// A change of buttons with the modifier held restarts the fine adjustment at the present
	// value; without a change the reference stays put, so successive moves are measured from the
	// same start.
	if (buttons != oldButton && fine)
	{
		oldValue = current;
		oldButton = buttons;
	}
	else if (!fine)
	{
		// The button state follows too, so the modifier going down a second time in one drag
		// is seen as a change and the fine adjustment starts from the value of that moment.
		oldValue = current;
		oldButton = buttons;
	}

	// With a travel of 80, a difference of 60 gives 0.75, which kRight or kBottom turns into 0.25.
	float normalized = static_cast<float> ((horizontal ? where.x : where.y) - delta) / travel;
	if (slider.getStyle () & (kRight | kBottom))
		normalized = 1.f - normalized;
	// From 0.5, with the pointer at 0.7 and a zoom factor of 10: 0.5 + 0.2 / 10 = 0.52.
	if (fine)
		normalized = oldValue + (normalized - oldValue) / slider.getZoomFactor ();
	slider.setValueNormalized (normalized);
	if (slider.isDirty ())
	{
		slider.valueChanged ();
		slider.invalid ();
	}
	return kMouseEventHandled;
}

template <class LibrarySlider>
CMouseEventResult SliderEx<LibrarySlider>::onMouseUp (CPoint&, const CButtonState&)
{
	oldButton = 0;
	this->endEdit ();
	return kMouseEventHandled;
}

template <class LibrarySlider>
CMouseEventResult SliderEx<LibrarySlider>::onMouseCancel ()
{
	CSlider& slider = *this;
	if (!slider.isEditing ())
		return kMouseEventNotHandled;
	oldButton = 0;
	if (slider.getValue () != pressValue)
	{
		// Restored and reported while the edit is still open, so the listener gets the old value
		// within the same bracket.
		slider.setValue (pressValue);
		slider.valueChanged ();
		slider.invalid ();
	}
	slider.endEdit ();
	return kMouseEventHandled;
}

// The member functions are defined only in this source while the header declares both
// instantiations extern, so other users could not link without these lines. They must follow the
// definitions.
template class SliderEx<CVerticalSlider>;
template class SliderEx<CHorizontalSlider>;

//------------------------------------------------------------------------
CVerticalSliderEx::CVerticalSliderEx (const CRect& size, IControlListener* listener, int32 tag,
                                      int32 iMinPos, int32 iMaxPos, CBitmap* handle,
                                      CBitmap* background, const CPoint& offset, int32 style)
: SliderEx (size, listener, tag, iMinPos, iMaxPos, handle, background, offset, style)
{
}

CHorizontalSliderEx::CHorizontalSliderEx (const CRect& size, IControlListener* listener, int32 tag,
                                          int32 iMinPos, int32 iMaxPos, CBitmap* handle,
                                          CBitmap* background, const CPoint& offset, int32 style)
: SliderEx (size, listener, tag, iMinPos, iMaxPos, handle, background, offset, style)
{
}

} // VSTGUI
