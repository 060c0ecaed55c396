#include "animknobex.h"
#include "vstgui_lite/lib/cbitmap.h"
#include <cfloat>
#include <cmath>

namespace VSTGUI {

namespace {

// trunc (steps x value) / steps, where a step k / steps counts as reached by its own float:
// that float may lie just below k / steps (6 x the float nearest 5/6 is 4.9999998), and
// truncating it would show and store the step below, one step further down at every draw.
// Any other value below a step's float stays below that step.
float truncateToSteps (float value, float steps)
{
	// Exact in double: two float mantissas fit.
	const double k = std::trunc (static_cast<double> (steps) * value);
	const float next = static_cast<float> (k + (value < 0.f ? -1. : 1.)) / steps;
	if (value < 0.f ? next >= value : next <= value)
		return next;
	return static_cast<float> (k) / steps;
}

// A frame index that lets a step's float land on its frame (see truncateToSteps); eight
// float roundings of slack are far below a frame.
double floorSteps (double steps)
{
	return std::floor (steps + std::fabs (steps) * 4. * FLT_EPSILON);
}

} // namespace

CAnimKnobEx::CAnimKnobEx (const CRect& size, IControlListener* listener, int32 tag, int32 subPixmaps,
                          double heightOfOneImage, CBitmap* background, const CPoint& offset,
                          bool isSwitchKnob)
: CAnimKnob (size, listener, tag, subPixmaps, heightOfOneImage, background, offset)
, switchKnob (isSwitchKnob)
{
}

//------------------------------------------------------------------------
void CAnimKnobEx::draw (CDrawContext* context)
{
	if (auto bitmap = getDrawBackground ())
	{
		CPoint where (0., 0.);
		if (switchKnob && switchMax > 0.f)
			value = truncateToSteps (value, switchMax);
		const CCoord frameHeight = getHeightOfOneImage ();
		// A strip without frames shows its first frame rather than a place above the strip.
		if (value >= 0.f && frameHeight > 0. && getNumSubPixmaps () >= 1)
		{
			const double travel = frameHeight * (getNumSubPixmaps () - 1);
			double y = floorSteps ((getInverseBitmap () ? 1. - value : static_cast<double> (value)) * travel);
			// Snap to the top of a whole frame. Below one pixel there is no whole-pixel frame
			// height to divide by: the position is used as it is.
			if (frameHeight >= 1.)
				y -= std::fmod (std::trunc (y), std::trunc (frameHeight));
			where.y = y;
		}
		bitmap->draw (context, getViewSize (), where, 1.f);
	}
	setDirty (false);
}

//------------------------------------------------------------------------
CMouseEventResult CAnimKnobEx::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	if (!buttons.isLeftButton ())
		return kMouseEventNotHandled;
	beginEdit ();
	if (checkDefaultValue (buttons))
	{
		endEdit ();
		return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
	}
	firstPoint = where;
	linear = false;
	entryState = getValue ();
	pressValue = getValue ();
	range = kDragRange;
	coefficient = (getMax () - getMin ()) / range;
	oldButton = buttons;

	if (dragsLinear (buttons))
	{
		if (buttons & kZoomModifier)
			range *= getZoomFactor ();
		lastPoint = where;
		linear = true;
		coefficient = (getMax () - getMin ()) / range;
	}
	else
	{
		const CPoint local (where.x - getViewSize ().left, where.y - getViewSize ().top);
		startValue = valueFromPoint (local);
		lastPoint = where;
	}
	return kMouseEventHandled;
}

CMouseEventResult CAnimKnobEx::onMouseMoved (CPoint& where, const CButtonState& buttons)
{
	if (!isEditing ())
		return kMouseEventNotHandled;
	const float halfRange = (getMax () - getMin ()) * 0.5f;
	if (where == lastPoint)
		return kMouseEventHandled;
	lastPoint = where;

	if (linear)
	{
		const CCoord diff = (firstPoint.y - where.y) + (where.x - firstPoint.x);
		if (buttons != oldButton)
		{
			range = kDragRange;
			if (buttons & kZoomModifier)
				range *= getZoomFactor ();
			const float newCoefficient = (getMax () - getMin ()) / range;
			entryState = static_cast<float> (entryState + diff * (coefficient - newCoefficient));
			coefficient = newCoefficient;
			oldButton = buttons;
		}
		value = static_cast<float> (entryState + diff * coefficient);
		bounceValue ();
	}
	else
	{
		where.offset (-getViewSize ().left, -getViewSize ().top);
		value = valueFromPoint (where);
		if (startValue - value > halfRange)
			value = getMax ();
		else if (value - startValue > halfRange)
			value = getMin ();
		else
			startValue = value;
	}

	if (value != getOldValue ())
		valueChanged ();
	if (isDirty ())
		invalid ();
	return kMouseEventHandled;
}

CMouseEventResult CAnimKnobEx::onMouseUp (CPoint&, const CButtonState&)
{
	endEdit ();
	return kMouseEventHandled;
}

CMouseEventResult CAnimKnobEx::onMouseCancel ()
{
	if (!isEditing ())
		return kMouseEventNotHandled;
	if (getValue () != pressValue)
	{
		setValue (pressValue);
		valueChanged ();
		invalid ();
	}
	endEdit ();
	return kMouseEventHandled;
}

bool CAnimKnobEx::checkDefaultValue (CButtonState buttons)
{
	if (!buttons.isLeftButton () || buttons.getModifierState () != kDefaultValueModifier)
		return false;
	if (getDefaultValue () != getValue ())
	{
		beginEdit ();
		setValue (getDefaultValue ());
		valueChanged ();
		endEdit ();
	}
	return true;
}

void CAnimKnobEx::valueChanged () { CControl::valueChanged (); }

} // VSTGUI
