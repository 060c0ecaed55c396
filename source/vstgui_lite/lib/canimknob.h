// CAnimKnob: a knob drawn from a film strip, one frame per position stacked vertically in the
// background bitmap. The frame drawn for a normalized value v among n frames is
// floor (v x (n - 1)), so only the maximum reaches the last frame; a value within float
// rounding below a frame's own value (such as the float nearest 5/6) counts as that frame. With
// the inverse-bitmap flag the strip runs the other way (the first frame shows the maximum).
// Mouse, wheel and keys are CKnobBase's.
//
// Thread contract: UI thread only.
#pragma once

#include "cknob.h"

namespace VSTGUI {

class CAnimKnob : public CKnobBase, public IMultiBitmapControl
{
public:
	// A strip of `subPixmaps` frames, each `heightOfOneImage` high; `offset` is the background
	// offset (where in the strip the first frame starts).
	CAnimKnob (const CRect& size, IControlListener* listener, int32 tag, int32 subPixmaps,
	           CCoord heightOfOneImage, CBitmap* background, const CPoint& offset = CPoint (0, 0));
	// Frames as high as the view; their count follows from the bitmap's height.
	CAnimKnob (const CRect& size, IControlListener* listener, int32 tag, CBitmap* background,
	           const CPoint& offset = CPoint (0, 0));
	CAnimKnob (const CAnimKnob& knob) = default;

	virtual void setInverseBitmap (bool state);
	bool getInverseBitmap () const noexcept { return inverseBitmap; }

	void setHeightOfOneImage (const CCoord& height) override;
	void setNumberOfSubPixmaps (int32 count) override;

	// The index of the frame shown for a normalized value (0 when there is only one frame, the
	// frame height is not positive or the value is not a number).
	int32 frameIndexForValue (float normalized) const;

	// The frame for the current value at the background offset; setDirty (false).
	void draw (CDrawContext* context) override;

	CBaseObject* newCopy () const override { return new CAnimKnob (*this); }

private:
	bool inverseBitmap {false};
};

} // VSTGUI
