/*
 * Turns mouse and wheel input into a handle position, packs both coordinates into the control's
 * one value and unpacks them again to draw. A press must run beginTracking before its first move,
 * because moves are ignored until tracking is set; moves then update dragPosition, and
 * moveHandleTo packs, stores and reports it. Release and cancel clear tracking and close the edit,
 * while the wheel brackets its own change.
 */
#include "cxypad.h"
#include "cdrawcontext.h"
#include <algorithm>
#include <cmath>

namespace VSTGUI {

namespace {

float quantise (float a) { return std::floor (1000.f * a + 0.5f) * 0.001f; }

// A position coordinate for drawing and dragging: 0..1, a NaN counts as 0.
CCoord unitRange (CCoord a) { return std::isnan (a) ? 0. : std::clamp (a, 0., 1.); }

} // namespace

CXYPad::CXYPad (const CRect& size) : CParamDisplay (size) {}

CXYPad::CXYPad (const CXYPad& pad) : CParamDisplay (pad) {}

// Example: x 0.25 and y 0.5 pack to 0.25 + 0.00005 = 0.25005. For y up to 1 the second part is at
// most 0.0001, well under half an x step of 0.001, so rounding the value gives x back.
float CXYPad::calculateValue (float x, float y) { return quantise (x) + quantise (y) * 0.0001f; }

void CXYPad::calculateXY (float value, float& x, float& y)
{
	x = quantise (value);
	// A y step of 0.001 weighs 1e-7 in the value, hence the factor: 0.25005 leaves 0.00005, which
	// is 500 steps, so y is 0.5.
	y = std::floor ((value - x) * 1e7f + 0.5f) * 0.001f;
}

CRect CXYPad::getDrawArea () const
{
	CRect area (getViewSize ());
	const CCoord inset = getRoundRectRadius () / 2.;
	area.inset (inset, inset);
	return area;
}

//------------------------------------------------------------------------
void CXYPad::draw (CDrawContext* context)
{
	drawBack (context);
	float x = 0.f;
	float y = 0.f;
	calculateXY (getValue (), x, y);
	const CRect area (getDrawArea ());
	const CPoint centre (area.left + unitRange (x) * area.getWidth (),
	                     area.top + unitRange (y) * area.getHeight ());
	const CCoord radius = getRoundRectRadius () / 2.;
	if (radius > 0.)
	{
		context->setDrawMode (kAntiAliasing);
		context->setFillColor (getFontColor ());
		context->drawEllipse (CRect (centre.x - radius, centre.y - radius, centre.x + radius,
		                             centre.y + radius),
		                      kDrawFilled);
	}
	setDirty (false);
}

//------------------------------------------------------------------------
void CXYPad::beginTracking (const CPoint& where)
{
	const CRect area (getDrawArea ());
	dragPoint = CPoint (where.x - area.left, where.y - area.top);
	// The press puts the handle under the pointer, also when a fine drag goes on from there.
	const auto position = [] (CCoord pointer, CCoord extent) {
		return extent > 0. ? unitRange (pointer / extent) : 0.;
	};
	dragPosition = CPoint (position (dragPoint.x, area.getWidth ()), position (dragPoint.y, area.getHeight ()));
	valueAtPress = getValue ();
	tracking = true;
}

bool CXYPad::moveHandleTo (float x, float y)
{
	const float newValue = calculateValue (x, y);
	if (newValue == getValue ())
		return false;
	setValue (newValue);
	valueChanged ();
	invalid ();
	return true;
}

CMouseEventResult CXYPad::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	if (!buttons.isLeftButton ())
		return kMouseEventNotHandled;
	beginTracking (where);
	if (!isEditing ())
		beginEdit ();
	// Handles the press as a first move, which needs tracking set and valueAtPress already taken
	// from the old value.
	onMouseMoved (where, buttons);
	return kMouseEventHandled;
}

CMouseEventResult CXYPad::onMouseMoved (CPoint& where, const CButtonState& buttons)
{
	if (!tracking || !buttons.isLeftButton ())
		return kMouseEventNotHandled;
	const CRect area (getDrawArea ());
	const CPoint point (where.x - area.left, where.y - area.top);
	const auto axis = [&] (CCoord position, CCoord pointer, CCoord lastPointer, CCoord extent) {
		if (!(extent > 0.))
			return 0.;
		// Fine drags add a tenth of the pointer's way to the last position: 20 of 200 pixels move
		// it by 0.01. Without the modifier the position is absolute, so after the key is let go
		// the next move puts the handle back under the pointer.
		if (buttons & kZoomModifier)
			return unitRange (position + (pointer - lastPointer) / extent * 0.1);
		return unitRange (pointer / extent);
	};
	dragPosition (axis (dragPosition.x, point.x, dragPoint.x, area.getWidth ()),
	              axis (dragPosition.y, point.y, dragPoint.y, area.getHeight ()));
	// Updated only now, since both axes measure their way from the previous point.
	dragPoint = point;
	moveHandleTo (static_cast<float> (dragPosition.x), static_cast<float> (dragPosition.y));
	return kMouseEventHandled;
}

CMouseEventResult CXYPad::onMouseUp (CPoint&, const CButtonState&)
{
	tracking = false;
	if (isEditing ())
		endEdit ();
	return kMouseEventHandled;
}

CMouseEventResult CXYPad::onMouseCancel ()
{
	if (tracking)
	{
		tracking = false;
		if (getValue () != valueAtPress)
		{
			// Set directly, not through moveHandleTo, so the old value returns without being
			// rounded again; this comes before endEdit so that the change is reported inside the
			// bracket.
			setValue (valueAtPress);
			valueChanged ();
			invalid ();
		}
	}
	if (isEditing ())
		endEdit ();
	return kMouseEventHandled;
}

bool CXYPad::onWheel (const CPoint&, const CMouseWheelAxis& axis, const float& distance,
                      const CButtonState& buttons)
{
	float step = distance * getWheelInc ();
	if (buttons & kZoomModifier)
		step *= 0.1f;
	float x = 0.f;
	float y = 0.f;
	calculateXY (getValue (), x, y);
	if (axis == kMouseWheelAxisX)
		x = static_cast<float> (unitRange (x + step));
	else
		y = static_cast<float> (unitRange (y - step));
	// When nothing changes, for example at an edge, the event is consumed without opening an empty
	// edit.
	if (calculateValue (x, y) == getValue ())
		return true;
	beginEdit ();
	moveHandleTo (x, y);
	endEdit ();
	return true;
}

} // VSTGUI
