// CVuMeter: a level meter drawn as a bar of LEDs from two bitmaps of the view's size: the
// on-bitmap where the bar is lit, the off-bitmap elsewhere. Vertical meters (kVertical) grow
// from the bottom, horizontal ones (kHorizontal) from the left; the lit length is a whole
// number of LEDs.
//
// The old value is the falling peak: each draw shows max (old value - decrease step, value)
// and keeps that as the new old value, so a level that drops falls back by one decrease step
// (0.1 unless changed) per draw. Unlike other controls, `setDirty (false)` (and so `invalid`)
// leaves the old value alone. While the old value differs from the value the meter reports
// isDirty, so the frame's idle pass keeps redrawing it until the peak has reached the level.
//
// The on- and off-rectangles, the areas the two bitmaps are drawn into, follow the view size.
//
// Thread contract: UI thread only.
#pragma once

#include "ccontrol.h"

namespace VSTGUI {

class CVuMeter : public CControl
{
public:
	// The bitmaps are remembered (either may be null). The meter starts at rest: value and old
	// value 0.
	CVuMeter (const CRect& size, CBitmap* onBitmap, CBitmap* offBitmap, int32 nbLed,
	          int32 style = kVertical);
	CVuMeter (const CVuMeter& meter);
	~CVuMeter () noexcept override;

	// --- appearance (each change redraws at the next idle)
	virtual void setOnBitmap (CBitmap* bitmap);
	CBitmap* getOnBitmap () const noexcept { return onBitmap; }
	virtual void setOffBitmap (CBitmap* bitmap);
	CBitmap* getOffBitmap () const noexcept { return offBitmap; }
	virtual void setNbLed (int32 count);
	int32 getNbLed () const noexcept { return nbLed; }
	// kVertical or kHorizontal.
	virtual void setStyle (int32 newStyle);
	int32 getStyle () const noexcept { return style; }

	// How far the falling peak drops per draw, in value units.
	virtual void setDecreaseStepValue (float step) { decreaseValue = step; }
	float getDecreaseStepValue () const noexcept { return decreaseValue; }

	// Without an on-bitmap nothing is drawn. Otherwise the off-bitmap over the unlit part and
	// the on-bitmap over the lit part, each at the offset that keeps its pixels in place.
	void draw (CDrawContext* context) override;
	// The view rectangle, and with it the on- and off-rectangles.
	void setViewSize (const CRect& rect, bool invalid = true) override;
	// Only the view's own dirty flag: the old value is the falling peak, not the last drawn value.
	void setDirty (bool state = true) override;
	// For a meter that asks for idle: redraw while the peak is still falling.
	void onIdle () override;

	CBaseObject* newCopy () const override { return new CVuMeter (*this); }

protected:
	// The lit length in pixels of a bar of `length` pixels and `ledCount` LEDs at `level`
	// (0..1): whole LEDs, rounded to the nearest pixel; below one pixel nothing. A count below
	// one draws an undivided bar (no LEDs to count). A non-finite level lights nothing.
	static CCoord ledLength (int32 ledCount, float level, CCoord length);

	CRect onRect;
	CRect offRect;

private:
	CBitmap* onBitmap {nullptr};
	CBitmap* offBitmap {nullptr};
	int32 nbLed;
	int32 style;
	float decreaseValue {0.1f};
};

} // VSTGUI
