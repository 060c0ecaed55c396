/*
 * Shows a knob as one frame of a vertical strip: the normalized value picks a frame index, and
 * draw moves the bitmap's source offset down by that many frame heights. Frame height and count
 * are kept in IMultiBitmapControl, value and background in the control base. The setters mark the
 * view dirty, and draw clears the flag again.
 */
#include "canimknob.h"
#include "cbitmap.h"
#include <cfloat>
#include <cmath>

namespace VSTGUI {

CAnimKnob::CAnimKnob (const CRect& size, IControlListener* listener, int32 tag, int32 subPixmaps,
                      CCoord heightOfOneImage, CBitmap* background, const CPoint& offset)
: CKnobBase (size, listener, tag, background)
{
	this->subPixmaps = subPixmaps;
	this->heightOfOneImage = heightOfOneImage;
	setBackgroundOffset (offset);
}

CAnimKnob::CAnimKnob (const CRect& size, IControlListener* listener, int32 tag, CBitmap* background,
                      const CPoint& offset)
: CKnobBase (size, listener, tag, background)
{
	// Reads the view size and background that the base constructor has set, so it belongs in the
	// body. With the count still 0, a 60 high view over a 600 high strip gives 10 frames.
	autoComputeHeightOfOneImage ();
	setBackgroundOffset (offset);
}

void CAnimKnob::setInverseBitmap (bool state)
{
	inverseBitmap = state;
	setDirty ();
}

void CAnimKnob::setHeightOfOneImage (const CCoord& height)
{
	IMultiBitmapControl::setHeightOfOneImage (height);
	setDirty ();
}

void CAnimKnob::setNumberOfSubPixmaps (int32 count)
{
	IMultiBitmapControl::setNumberOfSubPixmaps (count);
	setDirty ();
}

int32 CAnimKnob::frameIndexForValue (float normalized) const
{
	// NaN has to leave here: fmax would turn it into 0, which the inverse flag would then map to
	// the last frame.
	if (getNumSubPixmaps () < 2 || !(getHeightOfOneImage () > 0.) || std::isnan (normalized))
		return 0;
	double position = std::fmin (std::fmax (normalized, 0.f), 1.f);
	if (inverseBitmap)
		position = 1. - position;
	// A value meant as frame k arrives as the float nearest k / (n - 1), which may lie just
	// below it; a few float roundings of slack keep it on frame k.
	const double lastFrame = getNumSubPixmaps () - 1.;
	const double frame = position * lastFrame;
	// With 7 frames, the float nearest 5/6 gives about 4.9999999, which the slack lifts past 5
	// before floor. The slack grows with the frame number, so fmin caps the result.
	return static_cast<int32> (std::fmin (std::floor (frame + frame * 4. * FLT_EPSILON), lastFrame));
}

void CAnimKnob::draw (CDrawContext* context)
{
	if (auto bitmap = getDrawBackground ())
	{
		CPoint where (getBackgroundOffset ());
		where.y += frameIndexForValue (getValueNormalized ()) * getHeightOfOneImage ();
		bitmap->draw (context, getViewSize (), where);
	}
	setDirty (false);
}

} // VSTGUI
