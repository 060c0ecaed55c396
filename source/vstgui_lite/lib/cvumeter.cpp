/*
 * Draws a level bar from two bitmaps and lets a dropped level sink step by step. Each draw lowers
 * the old value towards the value, turns it into a length through ledLength and splits the area
 * there between the bitmaps. Idle calls ask for the next draw until both values agree.
 */
#include "cvumeter.h"
#include "cbitmap.h"
#include <algorithm>
#include <cmath>

namespace VSTGUI {

CVuMeter::CVuMeter (const CRect& size, CBitmap* onBitmap, CBitmap* offBitmap, int32 nbLed,
                    int32 style)
: CControl (size), onRect (size), offRect (size), nbLed (nbLed), style (style)
{
	setOnBitmap (onBitmap);
	setOffBitmap (offBitmap);
	// At rest, not at a peak that would first have to fall from full scale.
	oldValue = 0.f;
}

CVuMeter::CVuMeter (const CVuMeter& meter)
: CControl (meter)
, onRect (meter.onRect)
, offRect (meter.offRect)
, nbLed (meter.nbLed)
, style (meter.style)
, decreaseValue (meter.decreaseValue)
{
	// Both pointers are still null here, so the setters give the copy its own references, which
	// its destructor gives back.
	setOnBitmap (meter.onBitmap);
	setOffBitmap (meter.offBitmap);
}

CVuMeter::~CVuMeter () noexcept
{
	if (onBitmap)
		onBitmap->forget ();
	if (offBitmap)
		offBitmap->forget ();
}

//------------------------------------------------------------------------
void CVuMeter::setOnBitmap (CBitmap* bitmap)
{
	replaceRemembered (onBitmap, bitmap);
	CView::setDirty (true);
}

void CVuMeter::setOffBitmap (CBitmap* bitmap)
{
	replaceRemembered (offBitmap, bitmap);
	CView::setDirty (true);
}

void CVuMeter::setNbLed (int32 count)
{
	nbLed = count;
	CView::setDirty (true);
}

void CVuMeter::setStyle (int32 newStyle)
{
	style = newStyle;
	CView::setDirty (true);
}

//------------------------------------------------------------------------
CCoord CVuMeter::ledLength (int32 ledCount, float level, CCoord length)
{
	if (!std::isfinite (level))
		return 0.;
	float lit = level;
	if (ledCount >= 1)
	{
		const float n = static_cast<float> (ledCount);
		// Rounds to the nearest LED: 10 LEDs at 0.37 give trunc (4.2) / 10 = 0.4, so of 96 pixels
		// trunc (38.9) = 38 are lit.
		lit = std::trunc (n * level + 0.5f) / n;
	}
	const CCoord pixels = std::trunc (0.5 + static_cast<double> (lit) * length);
	return pixels < 1. ? 0. : pixels;
}

void CVuMeter::draw (CDrawContext* context)
{
	if (!onBitmap)
		return;
	bounceValue ();
	// A rise shows at once, a fall one step per draw: old value 0.8, step 0.1 and value 0.3 show
	// 0.7.
	const float level = std::max (getOldValue () - decreaseValue, getValue ());
	setOldValue (level);
	const float range = getRange ();
	const float normalized = range != 0.f ? (level - getMin ()) / range : 0.f;

	CRect on (onRect);
	CRect off (offRect);
	CPoint onOffset;
	CPoint offOffset;
	if (style & kHorizontal)
	{
		const CCoord lit = ledLength (nbLed, normalized, onBitmap->getWidth ());
		on.right = onRect.left + lit;
		off.left += lit;
		offOffset (lit, 0.);
	}
	else
	{
		// The unlit length is measured from the top: it ends the off part, starts the on part and
		// skips as many rows of the on-bitmap. Level 0.25 with 4 LEDs and 100 rows leaves 75
		// unlit.
		const CCoord unlit = ledLength (nbLed, 1.f - normalized, onBitmap->getHeight ());
		off.bottom = offRect.top + unlit;
		on.top += unlit;
		onOffset (0., unlit);
	}
	if (offBitmap)
		offBitmap->draw (context, off, offOffset);
	onBitmap->draw (context, on, onOffset);
	setDirty (false);
}

void CVuMeter::setViewSize (const CRect& rect, bool invalidate)
{
	CControl::setViewSize (rect, invalidate);
	onRect = getViewSize ();
	offRect = getViewSize ();
}

void CVuMeter::setDirty (bool state) { CView::setDirty (state); }

void CVuMeter::onIdle ()
{
	if (getOldValue () != getValue ())
		invalid ();
}

} // VSTGUI
