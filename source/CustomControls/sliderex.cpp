#include "sliderex.h"
#include <cmath>

namespace VSTGUI {

//------------------------------------------------------------------------
CMouseEventResult SliderExDrag::onMouseDown (CSlider& slider, CPoint& where, const CButtonState& buttons)
{
	if (!(buttons & kLButton))
		return kMouseEventNotHandled;
	const auto mode = slider.getMode ();
	CRect handleRect;
	if (mode == CSlider::kFreeClickMode)
		delta = slider.calculateDelta (where);
	else
		delta = slider.calculateDelta (where, &handleRect);
	const bool onHandle = handleRect.pointInside (where);
	if (mode == CSlider::kTouchMode && !onHandle)
		return kMouseEventNotHandled;

	oldValue = std::nanf ("");
	oldButton = buttons;
	if (!(mode == CSlider::kRelativeTouchMode && !onHandle) && slider.checkDefaultValue (buttons))
		return kMouseDownEventHandledButDontNeedMovedOrUpEvents;

	pressValue = slider.getValue ();
	slider.beginEdit ();
	if (buttons & CControl::kZoomModifier)
		return kMouseEventHandled;
	return slider.onMouseMoved (where, buttons);
}

CMouseEventResult SliderExDrag::onMouseMoved (CSlider& slider, CPoint& where, const CButtonState& buttons)
{
	if (!slider.isEditing ())
		return kMouseEventNotHandled;
	if (!(buttons & kLButton))
		return kMouseEventHandled;

	const bool horizontal = (slider.getStyle () & kHorizontal) != 0;
	const CPoint handleSize = slider.getSliderSize ();
	const CPoint handleOffset = slider.getOffsetHandle ();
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

	float normalized = static_cast<float> ((horizontal ? where.x : where.y) - delta) / travel;
	if (slider.getStyle () & (kRight | kBottom))
		normalized = 1.f - normalized;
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

CMouseEventResult SliderExDrag::onMouseUp (CSlider& slider)
{
	oldButton = 0;
	slider.endEdit ();
	return kMouseEventHandled;
}

CMouseEventResult SliderExDrag::onMouseCancel (CSlider& slider)
{
	if (!slider.isEditing ())
		return kMouseEventNotHandled;
	oldButton = 0;
	if (slider.getValue () != pressValue)
	{
		slider.setValue (pressValue);
		slider.valueChanged ();
		slider.invalid ();
	}
	slider.endEdit ();
	return kMouseEventHandled;
}

bool SliderExDrag::checkDefaultValue (CSlider& slider, CButtonState buttons)
{
	if (!buttons.isLeftButton () || buttons.getModifierState () != CControl::kDefaultValueModifier)
		return false;
	if (slider.getDefaultValue () != slider.getValue ())
	{
		slider.beginEdit ();
		slider.setValue (slider.getDefaultValue ());
		slider.valueChanged ();
		slider.endEdit ();
	}
	return true;
}

//------------------------------------------------------------------------
CVerticalSliderEx::CVerticalSliderEx (const CRect& size, IControlListener* listener, int32 tag,
                                      int32 iMinPos, int32 iMaxPos, CBitmap* handle,
                                      CBitmap* background, const CPoint& offset, int32 style)
: CVerticalSlider (size, listener, tag, iMinPos, iMaxPos, handle, background, offset, style)
{
}

CMouseEventResult CVerticalSliderEx::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	return drag.onMouseDown (*this, where, buttons);
}

CMouseEventResult CVerticalSliderEx::onMouseUp (CPoint&, const CButtonState&)
{
	return drag.onMouseUp (*this);
}

CMouseEventResult CVerticalSliderEx::onMouseMoved (CPoint& where, const CButtonState& buttons)
{
	return drag.onMouseMoved (*this, where, buttons);
}

CMouseEventResult CVerticalSliderEx::onMouseCancel () { return drag.onMouseCancel (*this); }

bool CVerticalSliderEx::checkDefaultValue (CButtonState buttons)
{
	return SliderExDrag::checkDefaultValue (*this, buttons);
}

//------------------------------------------------------------------------
CHorizontalSliderEx::CHorizontalSliderEx (const CRect& size, IControlListener* listener, int32 tag,
                                          int32 iMinPos, int32 iMaxPos, CBitmap* handle,
                                          CBitmap* background, const CPoint& offset, int32 style)
: CHorizontalSlider (size, listener, tag, iMinPos, iMaxPos, handle, background, offset, style)
{
}

CMouseEventResult CHorizontalSliderEx::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	return drag.onMouseDown (*this, where, buttons);
}

CMouseEventResult CHorizontalSliderEx::onMouseUp (CPoint&, const CButtonState&)
{
	return drag.onMouseUp (*this);
}

CMouseEventResult CHorizontalSliderEx::onMouseMoved (CPoint& where, const CButtonState& buttons)
{
	return drag.onMouseMoved (*this, where, buttons);
}

CMouseEventResult CHorizontalSliderEx::onMouseCancel () { return drag.onMouseCancel (*this); }

bool CHorizontalSliderEx::checkDefaultValue (CButtonState buttons)
{
	return SliderExDrag::checkDefaultValue (*this, buttons);
}

} // VSTGUI
