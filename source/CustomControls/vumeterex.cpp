#include "vumeterex.h"
#include "vstgui_lite/lib/cbitmap.h"
#include <algorithm>
#include <cmath>

namespace VSTGUI {

CVuMeterEx::CVuMeterEx (const CRect& size, CBitmap* onBitmap, CBitmap* offBitmap, int32 nbLed,
                        bool inverted, bool analogVU, int32 style)
: CVuMeter (size, onBitmap, offBitmap, nbLed, style), inverted (inverted), analog (analogVU)
{
}

void CVuMeterEx::initDetector (float rate, float attackTime_ms, float releaseTime_ms,
                               bool analogTC, uint32 detectMode, bool logMeter)
{
	detector.init (rate, attackTime_ms, releaseTime_ms, analogTC, detectMode, logMeter);
	detector.prepareForPlay ();
}

void CVuMeterEx::setViewSize (const CRect& rect, bool invalidate)
{
	CVuMeter::setViewSize (rect, invalidate);
	onRect = getViewSize ();
	offRect = getViewSize ();
}

//------------------------------------------------------------------------
float CVuMeterEx::stepLevel ()
{
	const float level = std::max (getOldValue () - getDecreaseStepValue (), getValue ());
	setOldValue (level);
	return detector.detect (level);
}

void CVuMeterEx::draw (CDrawContext* context)
{
	CBitmap* onBitmap = getOnBitmap ();
	// Nothing drawn, nothing stepped: the view stays as dirty as it was.
	if (!onBitmap)
		return;
	if (analog)
		drawNeedle (context);
	else
		drawLeds (context, onBitmap);
	setDirty (false);
}

void CVuMeterEx::drawLeds (CDrawContext* context, CBitmap* onBitmap)
{
	CRect on (onRect);
	CRect off (offRect);
	CPoint onOffset;
	CPoint offOffset;
	bounceValue ();

	float level = 0.f;
	if (getNbLed () == 2)
		level = getValue () >= 0.5f ? 1.f : 0.f;
	else
		level = stepLevel ();

	if (getStyle () & kHorizontal)
	{
		const CCoord length = onBitmap->getWidth ();
		if (!inverted)
		{
			const CCoord o = ledLength (getNbLed (), getMin () + level, length);
			offOffset (o, 0.);
			off.left += o;
			on.right = onRect.left + o;
		}
		else
		{
			const CCoord o = ledLength (getNbLed (), getMax () - level, length);
			onOffset (o, 0.);
			on.left += o;
			off.right = off.left + o;
		}
	}
	else
	{
		const CCoord length = onBitmap->getHeight ();
		if (!inverted)
		{
			const CCoord o = ledLength (getNbLed (), getMax () - level, length);
			onOffset (0., o);
			off.bottom = offRect.top + o;
			on.top += o;
		}
		else
		{
			const CCoord o = ledLength (getNbLed (), level, length);
			offOffset (0., o);
			on.bottom = on.top + o;
			off.top += o;
		}
	}

	if (CBitmap* offBitmap = getOffBitmap ())
		offBitmap->draw (context, off, offOffset, 1.f);
	onBitmap->draw (context, on, onOffset, 1.f);
}

void CVuMeterEx::drawNeedle (CDrawContext* context)
{
	CBitmap* strip = getDrawBackground ();
	if (!strip)
		return;
	bounceValue ();
	const float level = stepLevel ();

	CPoint offset;
	const double h = htOneImage;
	if (getValue () >= 0.f && h > 0.)
	{
		const double travel = h * (imageCount - 1.);
		double y = 0.;
		if (!inverted)
			y = std::floor (level * travel);
		else
		{
			const double z = zero_dB_Frame / imageCount;
			y = std::floor ((z - level * z) * travel);
		}
		// Snap to the top of a whole frame. A frame under one pixel high has no whole-pixel
		// part to divide by, so such a strip moves unsnapped. The remainder keeps the sign of
		// y, as an integer remainder would; fmod gives it without converting to an integer.
		const double wholeHeight = std::trunc (h);
		if (wholeHeight >= 1.)
			y -= std::fmod (std::trunc (y), wholeHeight);
		// Absurd geometry (an infinite image height) must not reach the drawing as NaN.
		if (std::isfinite (y))
			offset (0., y);
	}
	strip->draw (context, getViewSize (), offset, 1.f);
}

} // VSTGUI
