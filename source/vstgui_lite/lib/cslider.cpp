/*
 * Turns pointer input into a normalized value and draws a handle at the matching place on a track.
 * A press fixes a delta, the pointer coordinate that stands for position 0, and later moves use it
 * to turn the pointer back into a value. The press, move, release, cancel and idle handlers share
 * one drag state; a press that starts a drag opens an edit, and the release or cancel closes it.
 * During a ramp the idle handler moves the value until it reaches the pointer, then ordinary moves
 * take over.
 */
#include "cslider.h"
#include "cbitmap.h"
#include "cdrawcontext.h"
#include <cmath>

namespace VSTGUI {

CSlider::Mode CSlider::globalMode = CSlider::kFreeClickMode;

CSlider::CSlider (const CRect& size, IControlListener* listener, int32 tag, int32, int32,
                  CBitmap* handle, CBitmap* background, const CPoint& offset, int32 style)
: CControl (size, listener, tag, background), backgroundOffset (offset), style (style)
{
	// A virtual call in a constructor stays in this class, so a subclass's override of setHandle
	// does not run here.
	setHandle (handle);
}

CSlider::CSlider (const CSlider& slider)
: CControl (slider)
, backgroundOffset (slider.backgroundOffset)
, offsetHandle (slider.offsetHandle)
, style (slider.style)
, drawStyle (slider.drawStyle)
, frameColor (slider.frameColor)
, backColor (slider.backColor)
, valueColor (slider.valueColor)
, mode (slider.mode)
, zoomFactor (slider.zoomFactor)
{
	// Goes through setHandle instead of copying the pointer, so the copy holds its own reference
	// for the destructor to forget.
	setHandle (slider.handleBitmap);
}

CSlider::~CSlider () noexcept
{
	if (handleBitmap)
		handleBitmap->forget ();
}

//------------------------------------------------------------------------
void CSlider::setHandle (CBitmap* handle)
{
	if (replaceRemembered (handleBitmap, handle))
		setDirty ();
}

CPoint CSlider::getSliderSize () const noexcept
{
	return handleBitmap ? handleBitmap->getSize () : CPoint ();
}

void CSlider::setOffset (const CPoint& offset)
{
	backgroundOffset = offset;
	setDirty ();
}

void CSlider::setOffsetHandle (const CPoint& offset)
{
	offsetHandle = offset;
	setDirty ();
}

void CSlider::setStyle (int32 newStyle)
{
	style = newStyle;
	setDirty ();
}

void CSlider::setDrawStyle (int32 newStyle)
{
	drawStyle = newStyle;
	setDirty ();
}

void CSlider::setFrameColor (const CColor& color)
{
	frameColor = color;
	setDirty ();
}

void CSlider::setBackColor (const CColor& color)
{
	backColor = color;
	setDirty ();
}

void CSlider::setValueColor (const CColor& color)
{
	valueColor = color;
	setDirty ();
}

// Counts from the next press: a running drag goes on with the delta and ramp state taken when it
// began.
void CSlider::setSliderMode (Mode newMode) { mode = newMode; }

void CSlider::setGlobalMode (Mode newMode)
{
	// The global mode never becomes kUseGlobal, so getMode finds a real mode in one step.
	if (newMode != kUseGlobal)
		globalMode = newMode;
}

void CSlider::setZoomFactor (float factor)
{
	// A factor of 0 or below would divide the drag by nothing or turn it backwards.
	if (factor > 0.f && std::isfinite (factor))
		zoomFactor = factor;
}

//------------------------------------------------------------------------
CCoord CSlider::getHandleRange () const noexcept
{
	// A view 100 wide with a handle 20 wide and an offset of 5 leaves 100 - (20 + 10) = 70. The
	// result is negative when the handle does not fit, so callers limit or test it.
	const CPoint handle = getSliderSize ();
	if (isHorizontal ())
		return getWidth () - (handle.x + 2. * offsetHandle.x);
	return getHeight () - (handle.y + 2. * offsetHandle.y);
}

CRect CSlider::calculateHandleRect (float normalized) const
{
	double position = std::isnan (normalized) ? 0. : std::fmin (std::fmax (normalized, 0.f), 1.f);
	if (isInverse ())
		position = 1. - position;
	// A handle too large for the view gets no travel and stays at the start instead of moving
	// backwards.
	const CCoord travel = std::fmax (getHandleRange (), 0.);
	CPoint topLeft (getViewSize ().left + offsetHandle.x, getViewSize ().top + offsetHandle.y);
	if (isHorizontal ())
		topLeft.x += position * travel;
	else
		topLeft.y += position * travel;
	return CRect (topLeft, getSliderSize ());
}

CCoord CSlider::centreDelta () const noexcept
{
	// With the view's left at 10, an offset of 5 and a handle 20 wide this is 25. Over a travel of
	// 70, a pointer at 60 then reads (60 - 25) / 70 = 0.5, and the handle drawn at 50..70 has its
	// centre at 60.
	const CPoint handle = getSliderSize ();
	if (isHorizontal ())
		return getViewSize ().left + offsetHandle.x + handle.x / 2.;
	return getViewSize ().top + offsetHandle.y + handle.y / 2.;
}

CCoord CSlider::calculateDelta (const CPoint& where, CRect* handleRect) const
{
	const float normalized = getValueNormalized ();
	if (handleRect)
		*handleRect = calculateHandleRect (normalized);
	if (getMode () == kFreeClickMode)
		return centreDelta ();
	double position = std::isnan (normalized) ? 0. : normalized;
	if (isInverse ())
		position = 1. - position;
	// Solves the formula of pointerPosition for the delta, so the pressed point gives back the
	// current value. With position 0.5 and travel 70, a press at 55 gives 20; moving to 62 then
	// reads 42 / 70 = 0.6.
	const CCoord coordinate = isHorizontal () ? where.x : where.y;
	return coordinate - position * std::fmax (getHandleRange (), 0.);
}

double CSlider::pointerPosition (const CPoint& where, CCoord delta) const
{
	const CCoord travel = getHandleRange ();
	// Without travel there is nothing to divide by, so the current value is returned and a drag
	// leaves it alone. It is already a value, so it skips the inversion.
	if (!(travel > 0.))
		return getValueNormalized ();
	double position = ((isHorizontal () ? where.x : where.y) - delta) / travel;
	if (isInverse ())
		position = 1. - position;
	return position;
}

//------------------------------------------------------------------------
void CSlider::draw (CDrawContext* context)
{
	const float normalized = getValueNormalized ();
	if (auto bitmap = getDrawBackground ())
		bitmap->draw (context, getViewSize (), backgroundOffset);
	else if (drawStyle & (kDrawBack | kDrawFrame))
	{
		context->saveGlobalState ();
		if (drawStyle & kDrawBack)
		{
			context->setFillColor (backColor);
			context->drawRect (getViewSize (), kDrawFilled);
		}
		if (drawStyle & kDrawFrame)
		{
			context->setFrameColor (frameColor);
			context->drawRect (getViewSize (), kDrawStroked);
		}
		context->restoreGlobalState ();
	}
	if (drawStyle & kDrawValue)
	{
		// From the minimum's end (or the middle) of the track to the handle's centre.
		const CRect handle = calculateHandleRect (normalized);
		CRect bar (getViewSize ());
		if (isHorizontal ())
		{
			const CCoord centre = handle.left + handle.getWidth () / 2.;
			const CCoord from = (drawStyle & kDrawValueFromCenter) ? getViewSize ().getCenter ().x
			                    : isInverse ()                     ? bar.right
			                                                       : bar.left;
			// The handle may lie on either side of the start. From the centre of a view 0..100,
			// with the handle's centre at 32.5, the bar is 32.5..50.
			bar.left = std::fmin (from, centre);
			bar.right = std::fmax (from, centre);
		}
		else
		{
			const CCoord centre = handle.top + handle.getHeight () / 2.;
			const CCoord from = (drawStyle & kDrawValueFromCenter) ? getViewSize ().getCenter ().y
			                    : isInverse ()                     ? bar.bottom
			                                                       : bar.top;
			bar.top = std::fmin (from, centre);
			bar.bottom = std::fmax (from, centre);
		}
		if (!bar.isEmpty ())
		{
			context->saveGlobalState ();
			context->setFillColor (valueColor);
			context->drawRect (bar, kDrawFilled);
			context->restoreGlobalState ();
		}
	}
	// Drawn last so that the handle covers the end of the value bar, which reaches to its centre.
	if (handleBitmap)
		handleBitmap->draw (context, calculateHandleRect (normalized));
	setDirty (false);
}

//------------------------------------------------------------------------
void CSlider::stopRamp ()
{
	// Idle calls are switched off only when a ramp had switched them on, so every way of ending a
	// drag can call this.
	if (!drag.ramping)
		return;
	drag.ramping = false;
	setWantsIdle (false);
}

CMouseEventResult CSlider::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	if (!(buttons & kLButton))
		return kMouseEventNotHandled;
	if (checkDefaultValue (buttons))
		return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
	CRect handleRect;
	const CCoord delta = calculateDelta (where, &handleRect);
	const bool onHandle = handleRect.pointInside (where);
	const Mode current = getMode ();
	// Refused before the edit begins, so a press beside the handle leaves no edit open and no drag
	// state changed.
	if (current == kTouchMode && !onHandle)
		return kMouseEventNotHandled;
	// A fresh state drops the fine base and ramp target of the previous drag.
	drag = DragState ();
	drag.dragging = true;
	drag.delta = delta;
	drag.oldButton = buttons;
	drag.pressValue = getValue ();
	// Must come before the call to onMouseMoved below, which does nothing unless an edit is open.
	beginEdit ();
	if (current == kRampMode && !onHandle)
	{
		drag.ramping = true;
		drag.rampTarget = where;
		setWantsIdle (true);
		return kMouseEventHandled;
	}
	if (buttons & kZoomModifier)
		return kMouseEventHandled;
	// Treats the press as a first move: in free click mode the handle jumps to the pointer, while
	// a gripped handle stays put because its delta yields the current value.
	return onMouseMoved (where, buttons);
}

CMouseEventResult CSlider::onMouseMoved (CPoint& where, const CButtonState& buttons)
{
	if (!drag.dragging || !isEditing ())
		return kMouseEventNotHandled;
	if (!(buttons & kLButton))
		return kMouseEventHandled;
	if (drag.ramping)
	{
		// Only the target changes here; onIdle does the moving, so the ramp follows a moving
		// pointer at its own pace.
		drag.rampTarget = where;
		return kMouseEventHandled;
	}
	const float current = getValueNormalized ();
	const bool fine = (buttons & kZoomModifier) != 0;
	// The base is taken again on the first move, on each move without the modifier, and whenever
	// the button state changes. Otherwise it stays fixed, so fine steps are measured from one
	// point and do not add up.
	if (!drag.fineTaken || !fine || buttons != drag.oldButton)
	{
		// The fine adjustment starts where the modifier went down; while it is up the base
		// follows the value.
		drag.fineBase = current;
		drag.fineTaken = true;
		drag.oldButton = buttons;
	}
	double position = pointerPosition (where, drag.delta);
	// With base 0.5, the pointer at 0.8 and factor 10 the result is 0.5 + 0.3 / 10 = 0.53.
	if (fine)
		position = drag.fineBase + (position - drag.fineBase) / zoomFactor;
	const float before = getValue ();
	setValueNormalized (static_cast<float> (position));
	reportChange (before);
	return kMouseEventHandled;
}

CMouseEventResult CSlider::onMouseUp (CPoint&, const CButtonState&)
{
	if (!drag.dragging)
		return kMouseEventNotHandled;
	// A ramp that has not arrived ends here, and the value stays where it got to.
	stopRamp ();
	drag.dragging = false;
	endEdit ();
	return kMouseEventHandled;
}

CMouseEventResult CSlider::onMouseCancel ()
{
	if (!drag.dragging)
		return kMouseEventNotHandled;
	stopRamp ();
	drag.dragging = false;
	const float before = getValue ();
	setValue (drag.pressValue);
	// Restoring the value is reported before endEdit, so it still belongs to the open edit.
	reportChange (before);
	endEdit ();
	return kMouseEventHandled;
}

void CSlider::onIdle ()
{
	if (!drag.ramping || !drag.dragging)
	{
		stopRamp ();
		return;
	}
	// Limited to 0..1 so that a pointer beyond the track aims at its end, which the ramp can
	// reach.
	const double target = std::fmin (std::fmax (pointerPosition (drag.rampTarget, centreDelta ()), 0.), 1.);
	const double current = getValueNormalized ();
	double next = target;
	// From 0.2 to a target of 0.55 the value goes 0.3, 0.4, 0.5 and then, with less than a step
	// left, straight to 0.55.
	if (std::abs (target - current) > kRampStep)
		next = current + (target > current ? kRampStep : -kRampStep);
	else
	{
		// Arrived: from now on the handle's centre follows the pointer.
		stopRamp ();
		// The delta from the press still holds the distance between pointer and handle; keeping it
		// would throw the handle back by that distance at the next move.
		drag.delta = centreDelta ();
	}
	const float before = getValue ();
	setValueNormalized (static_cast<float> (next));
	reportChange (before);
}

bool CSlider::onWheel (const CPoint&, const float& distance, const CButtonState& buttons)
{
	return applyWheelStep (distance, buttons);
}

int32 CSlider::onKeyDown (VstKeyCode& keyCode) { return applyArrowKey (keyCode); }

//------------------------------------------------------------------------
CVerticalSlider::CVerticalSlider (const CRect& size, IControlListener* listener, int32 tag,
                                  int32 iMinPos, int32 iMaxPos, CBitmap* handle,
                                  CBitmap* background, const CPoint& offset, int32 style)
: CSlider (size, listener, tag, iMinPos, iMaxPos, handle, background, offset,
           (style & ~kHorizontal) | kVertical)
{
}

CHorizontalSlider::CHorizontalSlider (const CRect& size, IControlListener* listener, int32 tag,
                                      int32 iMinPos, int32 iMaxPos, CBitmap* handle,
                                      CBitmap* background, const CPoint& offset, int32 style)
: CSlider (size, listener, tag, iMinPos, iMaxPos, handle, background, offset,
           (style & ~kVertical) | kHorizontal)
{
}

} // VSTGUI
