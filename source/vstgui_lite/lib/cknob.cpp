/*
 * Maps between a control value and an angle on an ellipse filling the view, and draws the result.
 * Knob angles are in radians, counterclockwise from 3 o'clock, with the start at 225 degrees and a
 * range of -270 by default, so the value grows clockwise. A press picks linear, circular or
 * relative circular dragging and stores it in the drag state; moves follow that choice until
 * release or cancel closes the edit. CKnob adds only the drawing: it places the handle with
 * valueToPoint and strokes the corona from the same angles.
 */
#include "cknob.h"
#include "cbitmap.h"
#include "cdrawcontext.h"
#include "cframe.h"
#include <algorithm>
#include <cmath>

namespace VSTGUI {

namespace {

constexpr double kPi = M_PI;
constexpr double kTwoPi = 2. * M_PI;

// An angle difference brought into -pi..pi, the shorter way round.
double wrapAngle (double angle)
{
	// Moving from 3.0 to -3.0 radians gives -6.0, which becomes about 0.28: a small step across
	// the seam of atan2 instead of nearly a full turn.
	angle = std::fmod (angle, kTwoPi);
	if (angle > kPi)
		angle -= kTwoPi;
	else if (angle <= -kPi)
		angle += kTwoPi;
	return angle;
}

// Degrees clockwise from 3 o'clock (what the draw context's arcs take) for a knob angle.
double screenDegrees (double angle) { return -angle * 180. / kPi; }

} // namespace

//------------------------------------------------------------------------
CKnobBase::CKnobBase (const CRect& size, IControlListener* listener, int32 tag, CBitmap* background)
: CControl (size, listener, tag, background)
, startAngle (static_cast<float> (5. * kPi / 4.))
, rangeAngle (static_cast<float> (-3. * kPi / 2.))
{
}

// The drag state is not copied, so a copy made during a drag does not take part in it.
CKnobBase::CKnobBase (const CKnobBase& knob)
: CControl (knob)
, startAngle (knob.startAngle)
, rangeAngle (knob.rangeAngle)
, zoomFactor (knob.zoomFactor)
, insetValue (knob.insetValue)
, backgroundOffset (knob.backgroundOffset)
{
}

void CKnobBase::setStartAngle (float angle)
{
	startAngle = angle;
	setDirty ();
}

void CKnobBase::setRangeAngle (float angle)
{
	rangeAngle = angle;
	setDirty ();
}

void CKnobBase::setInsetValue (CCoord inset)
{
	insetValue = inset;
	setDirty ();
}

void CKnobBase::setZoomFactor (float factor)
{
	// A factor of 0 or below would divide the drag by nothing or turn it backwards.
	if (factor > 0.f && std::isfinite (factor))
		zoomFactor = factor;
}

void CKnobBase::setBackgroundOffset (const CPoint& offset)
{
	backgroundOffset = offset;
	setDirty ();
}

//------------------------------------------------------------------------
bool CKnobBase::angleOfPoint (const CPoint& point, double& angle) const
{
	const double rx = getWidth () / 2.;
	const double ry = getHeight () / 2.;
	// Written as negated comparisons so that a NaN size is refused along with zero and negative
	// ones.
	if (!(rx > 0.) || !(ry > 0.))
		return false;
	// Dividing by the radii makes a non-square view behave like a circle, and y is turned to grow
	// upwards. In a 100 by 50 view the point (75, 12.5) gives 0.5 and 0.5, hence 45 degrees.
	const double dx = (point.x - rx) / rx;
	const double dy = (ry - point.y) / ry;
	// The exact centre has no direction, so callers must cope with false.
	if (dx == 0. && dy == 0.)
		return false;
	angle = std::atan2 (dy, dx);
	return std::isfinite (angle);
}

// Finds how far along the arc the point lies. With the default arc the top of the knob, 90
// degrees, is 135 degrees past the start; 135 of 270 gives the middle value. Without a usable
// angle the current value is returned, so nothing moves.
float CKnobBase::valueFromPoint (const CPoint& point) const
{
	double angle = 0.;
	if (rangeAngle == 0.f || !std::isfinite (rangeAngle) || !std::isfinite (startAngle) ||
	    !angleOfPoint (point, angle))
		return getValue ();
	// A range beyond a full turn is cut to one, since a point cannot tell turns apart.
	const double span = std::min (std::abs (static_cast<double> (rangeAngle)), kTwoPi);
	const double direction = rangeAngle < 0.f ? -1. : 1.;
	// Angle travelled from the start in the arc's own direction, 0..2 pi.
	double travelled = std::fmod ((angle - startAngle) * direction, kTwoPi);
	// fmod keeps the sign of its input, so a negative distance needs one turn added.
	if (travelled < 0.)
		travelled += kTwoPi;
	// A point in the gap outside the arc snaps to the nearer end. With the default 90 degree gap,
	// 305 degrees travelled is 35 past the end and gives the maximum; 325 is 55 past and gives the
	// minimum.
	double fraction;
	if (travelled <= span)
		fraction = travelled / span;
	else
		fraction = (travelled - span) < (kTwoPi - span) / 2. ? 1. : 0.;
	return static_cast<float> (getMin () + fraction * (static_cast<double> (getMax ()) - getMin ()));
}

// The reverse of valueFromPoint, relative to the view's top left corner. The inset shortens both
// radii; at the middle value the default arc yields the top centre, insetValue below the edge.
void CKnobBase::valueToPoint (CPoint& point) const
{
	const double angle = startAngle + static_cast<double> (getValueNormalized ()) * rangeAngle;
	const double cx = getWidth () / 2.;
	const double cy = getHeight () / 2.;
	point.x = cx + std::cos (angle) * (cx - insetValue);
	point.y = cy - std::sin (angle) * (cy - insetValue);
}

//------------------------------------------------------------------------
bool CKnobBase::dragsLinear (const CButtonState& buttons) const
{
	const int32 mode = getFrame () ? getFrame ()->getKnobMode () : kCircularMode;
	// Alt swaps the behaviour: it makes a linear knob circular and either circular mode linear.
	return (mode == kLinearMode) != ((buttons & kAlt) != 0);
}

float CKnobBase::linearCoefficient (const CButtonState& buttons) const
{
	// The result is value per pixel. A zoom factor of 10 stretches the travel tenfold, so each
	// pixel changes a tenth as much.
	CCoord range = kLinearDragRange;
	if (buttons & kZoomModifier)
		range *= zoomFactor;
	return static_cast<float> ((static_cast<double> (getMax ()) - getMin ()) / range);
}

CMouseEventResult CKnobBase::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	if (!buttons.isLeftButton ())
		return kMouseEventNotHandled;
	// Comes before beginEdit, so this path leaves no edit or drag open for a release that will not
	// be delivered.
	if (checkDefaultValue (buttons))
		return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
	beginEdit ();
	drag = DragState ();
	drag.firstPoint = where;
	drag.lastPoint = where;
	drag.oldButton = buttons;
	// Kept so that onMouseCancel can restore it.
	drag.pressValue = getValue ();
	if (dragsLinear (buttons))
	{
		// A linear press only sets the anchor; the value stays put until the pointer moves.
		drag.mode = DragMode::kLinear;
		drag.entryValue = getValue ();
		drag.coefficient = linearCoefficient (buttons);
		return kMouseEventHandled;
	}
	// The angle helpers expect coordinates relative to the view's corner.
	const CPoint local (where.x - getViewSize ().left, where.y - getViewSize ().top);
	const int32 knobMode = getFrame () ? getFrame ()->getKnobMode () : kCircularMode;
	if (knobMode == kRelativCircularMode)
	{
		drag.mode = DragMode::kRelativeCircular;
		// Stays false for a press on the exact centre; the first move with an angle then only sets
		// the reference.
		drag.hasAngle = angleOfPoint (local, drag.lastAngle);
		return kMouseEventHandled;
	}
	drag.mode = DragMode::kCircular;
	// A circular press jumps straight to the pointed value, and the old one is kept for the
	// report.
	const float before = getValue ();
	setValue (valueFromPoint (local));
	bounceValue ();
	drag.lastValue = getValue ();
	reportChange (before);
	return kMouseEventHandled;
}

CMouseEventResult CKnobBase::onMouseMoved (CPoint& where, const CButtonState& buttons)
{
	if (drag.mode == DragMode::kNone || !isEditing ())
		return kMouseEventNotHandled;
	// Such moves are consumed without effect, so a modifier pressed while the pointer rests counts
	// from the next real move.
	if (!(buttons & kLButton) || where == drag.lastPoint)
		return kMouseEventHandled;
	drag.lastPoint = where;
	const float before = getValue ();
	const CPoint local (where.x - getViewSize ().left, where.y - getViewSize ().top);
	switch (drag.mode)
	{
		case DragMode::kLinear:
		{
			// Up and right both raise the value: 10 pixels up and 5 right count as 15.
			const double diff = (drag.firstPoint.y - where.y) + (where.x - drag.firstPoint.x);
			if (buttons != drag.oldButton)
			{
				// Re-anchor so the value stays where it is and only the speed changes.
				const float coefficient = linearCoefficient (buttons);
				// With entry 0.5, diff 20 and a coefficient going from 0.01 to 0.001, the entry
				// becomes 0.68; 0.68 + 0.02 is still 0.7.
				drag.entryValue =
				    static_cast<float> (drag.entryValue + diff * (drag.coefficient - coefficient));
				drag.coefficient = coefficient;
				drag.oldButton = buttons;
			}
			// Computed from the anchor and not from the current value, so travel past a limit has
			// to be undone before the value leaves that limit.
			setValue (static_cast<float> (drag.entryValue + diff * drag.coefficient));
			bounceValue ();
			break;
		}
		case DragMode::kCircular:
		{
			float newValue = valueFromPoint (local);
			const float halfRange = getRange () * 0.5f;
			// A jump over half the range means the pointer crossed the gap, so the value is pinned
			// to the end it came from. In a 0 to 1 range, going from 0.95 to 0 stays at 1.
			// lastValue is left alone then, which holds the pin until the pointer comes back.
			if (drag.lastValue - newValue > halfRange)
				newValue = getMax ();
			else if (newValue - drag.lastValue > halfRange)
				newValue = getMin ();
			else
				drag.lastValue = newValue;
			setValue (newValue);
			bounceValue ();
			break;
		}
		case DragMode::kRelativeCircular:
		{
			double angle = 0.;
			// lastAngle survives a pass over the centre, so the next usable point is measured from
			// before it.
			if (!angleOfPoint (local, angle))
				break;
			if (drag.hasAngle && rangeAngle != 0.f)
			{
				// Dividing by the signed range sets the direction: a clockwise step of -27 degrees
				// over -270 adds a tenth of the range.
				double fraction = wrapAngle (angle - drag.lastAngle) / rangeAngle;
				if (buttons & kZoomModifier)
					fraction /= zoomFactor;
				// Adds to the current, already limited value, so turning back at an end takes
				// effect at once, unlike in linear dragging.
				setValue (static_cast<float> (getValue () + fraction * getRange ()));
				bounceValue ();
			}
			drag.lastAngle = angle;
			drag.hasAngle = true;
			break;
		}
		case DragMode::kNone:
			break;
	}
	reportChange (before);
	return kMouseEventHandled;
}

CMouseEventResult CKnobBase::onMouseUp (CPoint&, const CButtonState&)
{
	if (drag.mode == DragMode::kNone)
		return kMouseEventNotHandled;
	drag.mode = DragMode::kNone;
	endEdit ();
	return kMouseEventHandled;
}

CMouseEventResult CKnobBase::onMouseCancel ()
{
	if (drag.mode == DragMode::kNone)
		return kMouseEventNotHandled;
	// Cleared before the report and endEdit, so a callback that comes back here finds no drag to
	// end twice.
	drag.mode = DragMode::kNone;
	const float before = getValue ();
	setValue (drag.pressValue);
	reportChange (before);
	endEdit ();
	return kMouseEventHandled;
}

bool CKnobBase::onWheel (const CPoint&, const float& distance, const CButtonState& buttons)
{
	return applyWheelStep (distance, buttons);
}

int32 CKnobBase::onKeyDown (VstKeyCode& keyCode) { return applyArrowKey (keyCode); }

//------------------------------------------------------------------------
CKnob::CKnob (const CRect& size, IControlListener* listener, int32 tag, CBitmap* background,
              CBitmap* handle, const CPoint& offset, int32 drawStyle)
: CKnobBase (size, listener, tag, background), drawStyle (drawStyle)
{
	setBackgroundOffset (offset);
	setHandleBitmap (handle);
}

CKnob::CKnob (const CKnob& knob)
: CKnobBase (knob)
, drawStyle (knob.drawStyle)
, colorHandle (knob.colorHandle)
, colorShadowHandle (knob.colorShadowHandle)
, coronaColor (knob.coronaColor)
, handleLineWidth (knob.handleLineWidth)
, coronaInset (knob.coronaInset)
{
	// Left out of the initializer list because the destructor forgets the handle; the setter has
	// to take a reference for this copy.
	setHandleBitmap (knob.handleBitmap);
}

CKnob::~CKnob () noexcept
{
	if (handleBitmap)
		handleBitmap->forget ();
}

void CKnob::setHandleBitmap (CBitmap* bitmap)
{
	if (replaceRemembered (handleBitmap, bitmap))
		setDirty ();
}

void CKnob::setDrawStyle (int32 style)
{
	drawStyle = style;
	setDirty ();
}

void CKnob::setColorHandle (const CColor& color)
{
	colorHandle = color;
	setDirty ();
}

void CKnob::setColorShadowHandle (const CColor& color)
{
	colorShadowHandle = color;
	setDirty ();
}

void CKnob::setCoronaColor (const CColor& color)
{
	coronaColor = color;
	setDirty ();
}

void CKnob::setHandleLineWidth (CCoord width)
{
	handleLineWidth = width;
	setDirty ();
}

void CKnob::setCoronaInset (CCoord inset)
{
	coronaInset = inset;
	setDirty ();
}

void CKnob::draw (CDrawContext* context)
{
	// Painted back to front: background, corona, then the handle on top.
	if (auto bitmap = getDrawBackground ())
		bitmap->draw (context, getViewSize (), getBackgroundOffset ());
	if (drawStyle & kCoronaDrawing)
		drawCorona (context);
	if (!(drawStyle & kSkipHandleDrawing))
		drawHandle (context);
	setDirty (false);
}

void CKnob::drawCorona (CDrawContext* context) const
{
	// The draw context keeps a stroked arc inside its rectangle.
	CRect rect (getViewSize ());
	rect.inset (coronaInset, coronaInset);
	// A large inset can use up the whole view, leaving no arc to stroke.
	if (rect.isEmpty ())
		return;
	const double normalized = getValueNormalized ();
	const double start = getStartAngle ();
	const double range = getRangeAngle ();
	const double valueAngle = start + normalized * range;
	// By default the arc runs from the start to the value. From the centre at a normalized 0.75 it
	// runs from 90 to 22.5 degrees on the default arc; that style wins when the inverted flag is
	// set too.
	double from = start;
	double to = valueAngle;
	if (drawStyle & kCoronaFromCenter)
		from = start + range / 2.;
	else if (drawStyle & kCoronaInverted)
	{
		from = valueAngle;
		to = start + range;
	}
	context->saveGlobalState ();
	context->setDrawMode (kAntiAliasing);
	context->setLineWidth (handleLineWidth);
	context->setLineStyle (CLineStyle (CLineStyle::kLineCapButt, CLineStyle::kLineJoinRound));
	auto strokeArc = [&] (double a, double b) {
		double d1 = screenDegrees (a);
		double d2 = screenDegrees (b);
		// Changing to clockwise degrees flips the order, so the ends are sorted; the default full
		// arc becomes -225 to 45. Equal ends draw nothing, as at the minimum with the plain style.
		if (d1 > d2)
			std::swap (d1, d2);
		if (d2 > d1)
			context->drawArc (rect, static_cast<float> (d1), static_cast<float> (d2), kDrawStroked);
	};
	if (drawStyle & kCoronaOutline)
	{
		// The outline goes first so that the value arc covers it.
		context->setFrameColor (colorShadowHandle);
		strokeArc (start, start + range);
	}
	context->setFrameColor (coronaColor);
	strokeArc (from, to);
	context->restoreGlobalState ();
}

void CKnob::drawHandle (CDrawContext* context) const
{
	CPoint point;
	valueToPoint (point);
	// valueToPoint ignores the view's position, so it is added here.
	point.offset (getViewSize ().left, getViewSize ().top);
	if (handleBitmap)
	{
		const CPoint handleSize = handleBitmap->getSize ();
		CRect rect (CPoint (point.x - handleSize.x / 2., point.y - handleSize.y / 2.), handleSize);
		// Keeps the centred handle off fractional coordinates.
		rect.makeIntegral ();
		handleBitmap->draw (context, rect);
		return;
	}
	context->saveGlobalState ();
	context->setDrawMode (kAntiAliasing);
	if (drawStyle & kHandleCircleDrawing)
	{
		// The dot is four line widths across, but its radius never drops below 1.5: width 0.5
		// would give 1 and is raised.
		const CCoord radius = std::max<CCoord> (handleLineWidth * 2., 1.5);
		context->setFillColor (colorHandle);
		context->drawEllipse (CRect (point.x - radius, point.y - radius, point.x + radius, point.y + radius),
		                      kDrawFilled);
	}
	else
	{
		const CPoint centre = getViewSize ().getCenter ();
		context->setLineWidth (handleLineWidth);
		context->setLineStyle (CLineStyle (CLineStyle::kLineCapRound, CLineStyle::kLineJoinRound));
		// The shadow is the same line moved one unit right and down, drawn first so the handle
		// lies over it.
		context->setFrameColor (colorShadowHandle);
		context->drawLine (CPoint (centre.x + 1., centre.y + 1.), CPoint (point.x + 1., point.y + 1.));
		context->setFrameColor (colorHandle);
		context->drawLine (centre, point);
	}
	context->restoreGlobalState ();
}

} // VSTGUI
