// CVuMeterEx: the editor's level meter, a toolkit CVuMeter with its own ballistics. It draws
// either a bar of LEDs from the on- and off-bitmaps (normal or inverted) or, as an analog
// meter, a needle: one frame of a film strip (the background bitmap) chosen by the level.
//
// Each draw is one step of the level: the falling peak (old value) drops by the decrease step
// and is pushed up by a higher value, and the detector smooths that level with its attack and
// release (see CMeterDetector); a two-LED meter shows the raw value, on from 0.5, without
// decay or detector. The control binding sets the value on every GUI timer tick.
//
// Directions: a horizontal bar (kHorizontal) grows from the left, inverted from the right; a
// vertical bar from the bottom, inverted from the top. An analog meter's needle moves through
// the strip's frames from frame 0 (level 0) to the last (level 1); an inverted analog meter
// runs from the zero-dB frame (level 0) back to frame 0 (level 1).
//
// Without an on-bitmap nothing is drawn, analog meters included, and the level does not step.
//
// Thread contract: UI thread only.
#pragma once

#include "meterdetector.h"
#include "vstgui_lite/lib/cvumeter.h"

namespace VSTGUI {

class CVuMeterEx : public CVuMeter
{
public:
	// The toolkit meter from size, bitmaps, LED count and style; zero-dB frame 52, image
	// height 65, image count 80; a detector that shows its input unchanged until initDetector.
	CVuMeterEx (const CRect& size, CBitmap* onBitmap, CBitmap* offBitmap, int32 nbLed,
	            bool inverted, bool analogVU, int32 style = kVertical);

	// The detector's init with these values, then an empty envelope. The editor passes rate
	// 20 (one step per GUI timer tick) and the meter parameter's settings.
	void initDetector (float rate, float attackTime_ms, float releaseTime_ms, bool analogTC,
	                   uint32 detectMode, bool logMeter);
	const CMeterDetector& getDetector () const noexcept { return detector; }

	// --- film-strip geometry of analog meters
	// The frame that marks 0 dB (where an inverted analog meter rests).
	void setZero_dB_Frame (double frame) { zero_dB_Frame = frame; }
	double getZero_dB_Frame () const noexcept { return zero_dB_Frame; }
	// The height of one frame in pixels. The needle snaps to whole frames when it is at least
	// one pixel; a smaller positive height moves the strip without snapping.
	void setHtOneImage (double height) { htOneImage = height; }
	double getHtOneImage () const noexcept { return htOneImage; }
	void setImageCount (double count) { imageCount = count; }
	double getImageCount () const noexcept { return imageCount; }

	bool isInverted () const noexcept { return inverted; }
	bool isAnalog () const noexcept { return analog; }

	void draw (CDrawContext* context) override;
	// The toolkit's resize, then the on- and off-rectangles := the new view rectangle.
	void setViewSize (const CRect& rect, bool invalid = true) override;
	// A meter of this class with its flags, geometry and detector (the toolkit's copy would
	// draw as a plain LED meter).
	CBaseObject* newCopy () const override { return new CVuMeterEx (*this); }

private:
	void drawLeds (CDrawContext* context, CBitmap* onBitmap);
	void drawNeedle (CDrawContext* context);
	// One step of the falling peak and the detector.
	float stepLevel ();

	bool inverted;
	bool analog;
	double zero_dB_Frame {52.};
	double htOneImage {65.};
	double imageCount {80.};
	CMeterDetector detector;
};

} // VSTGUI
