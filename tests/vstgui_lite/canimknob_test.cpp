/*
 * Checks how a film-strip knob turns its value into a frame, first as plain arithmetic and then as
 * pixels. The arithmetic tests call frameIndexForValue on knobs without a bitmap, so they need no
 * frame or drawing. The pixel tests share a fixture that writes a five-frame strip to disk and
 * loads it; a FrameDriver then draws the knob, and the frame index is read back from the picture.
 * Set the value first, then let the driver draw, as the pixels change only on a drawing pass.
 */
#include "support/filmstrip.h"
#include "support/framedriver.h"
#include "support/recordinglistener.h"
#include "vstgui_lite/lib/canimknob.h"
#include <cmath>
#include <gtest/gtest.h>

using namespace VSTGUI;
using namespace VSTGUI::Test;

namespace {

struct FrameCase
{
	float normalized;
	bool inverse;
	int32 frame;
};

class FrameIndex : public ::testing::TestWithParam<FrameCase>
{
};

// With five frames the index is the value times 4, cut to an integer: 0.99 gives 3.96 and so frame
// 3, and only 1 reaches frame 4. The inverse case mirrors the value first: 0.26 becomes 0.74, then
// 2.96, then frame 2. Values outside 0..1 are clamped, and NaN falls to frame 0.
TEST_P (FrameIndex, TruncatesTheValueOntoTheFrames)
{
	CAnimKnob knob (CRect (0, 0, 20, 20), nullptr, -1, 5, 20., nullptr);
	knob.setInverseBitmap (GetParam ().inverse);
	EXPECT_EQ (knob.frameIndexForValue (GetParam ().normalized), GetParam ().frame);
}

INSTANTIATE_TEST_SUITE_P (
    CAnimKnob, FrameIndex,
    ::testing::Values (FrameCase {0.f, false, 0}, FrameCase {0.24f, false, 0},
                       FrameCase {0.25f, false, 1}, FrameCase {0.5f, false, 2},
                       FrameCase {0.99f, false, 3}, FrameCase {1.f, false, 4},
                       FrameCase {1.5f, false, 4}, FrameCase {-0.5f, false, 0},
                       FrameCase {std::nanf (""), false, 0}, FrameCase {0.f, true, 4},
                       FrameCase {0.26f, true, 2}, FrameCase {1.f, true, 0}));

TEST (CAnimKnob, AValueMeantAsAFrameShowsThatFrame)
{
	for (int32 frames : {7, 11, 23})
	{
		CAnimKnob knob (CRect (0, 0, 20, 20), nullptr, -1, frames, 20., nullptr);
		// The quotient is rounded to float and can land just below the exact fraction. For frame 7
		// of 11, 0.7f is about 0.69999999, which times 10 truncates to 6 unless a little slack is
		// added.
		for (int32 k = 0; k < frames; ++k)
			EXPECT_EQ (knob.frameIndexForValue (static_cast<float> (static_cast<double> (k) / (frames - 1))), k)
			    << k << " of " << frames;
	}
}

TEST (CAnimKnob, DegenerateStripsShowTheirFirstFrame)
{
	CAnimKnob single (CRect (0, 0, 20, 20), nullptr, -1, 1, 20., nullptr);
	EXPECT_EQ (single.frameIndexForValue (1.f), 0);
	// A frame height of zero selects frame 0 even at the maximum, although five frames are
	// declared.
	CAnimKnob flat (CRect (0, 0, 20, 20), nullptr, -1, 5, 0., nullptr);
	EXPECT_EQ (flat.frameIndexForValue (1.f), 0);
}

TEST (CAnimKnob, EvenAHugeStripNeverGoesPastItsLastFrame)
{
	// The slack that keeps a value meant as a frame on that frame grows with the frame count;
	// at the maximum it must not reach past the last frame (or beyond what an index can hold).
	for (int32 frames : {3000000, 2147483647})
	{
		// 2147483647 is the largest int32. As a float, frames - 1 would round up to 2147483648,
		// which an int32 cannot hold.
		CAnimKnob knob (CRect (0, 0, 20, 20), nullptr, -1, frames, 20., nullptr);
		EXPECT_EQ (knob.frameIndexForValue (1.f), frames - 1) << frames;
		EXPECT_EQ (knob.frameIndexForValue (0.f), 0) << frames;
	}
}

class AnimKnobPixels : public ::testing::Test
{
protected:
	AnimKnobPixels ()
	{
		// The strip has to be on disk before the bitmap is made from its path.
		writeFilmStrip (folder.file ("strip.png"), 20, 20, 5);
		strip = makeOwned<CBitmap> (CResourceDescription (folder.file ("strip.png")));
	}
	TempFolder folder;
	SharedPointer<CBitmap> strip;
};

TEST_F (AnimKnobPixels, TheFrameDrawnFollowsTheValue)
{
	FrameDriver driver (40, 40);
	auto knob = new CAnimKnob (CRect (10, 10, 30, 30), nullptr, -1, 5, 20., strip);
	driver.frame ()->addView (knob);
	for (int frame = 0; frame < 5; ++frame)
	{
		knob->setValueNormalized (frame / 4.f);
		driver.idle ();
		EXPECT_EQ (frameShownAt (driver, 20, 20, 5), frame);
		EXPECT_EQ (frameShownAt (driver, 10, 10, 5), frame);
		// The knob covers pixels 10 to 29 in both directions, so the three samples are its centre
		// and two opposite corners.
		EXPECT_EQ (frameShownAt (driver, 29, 29, 5), frame); // the whole view, nothing of the next
	}
	knob->setInverseBitmap (true);
	knob->setValue (0.f);
	driver.idle ();
	EXPECT_EQ (frameShownAt (driver, 20, 20, 5), 4);
	driver.writePNG (artifactPath ("canimknob_inverse_min.png"));
}

TEST_F (AnimKnobPixels, FramesFromTheBitmapAndTheBackgroundOffset)
{
	CAnimKnob counted (CRect (0, 0, 20, 20), nullptr, -1, strip);
	EXPECT_EQ (counted.getNumSubPixmaps (), 5);
	EXPECT_DOUBLE_EQ (counted.getHeightOfOneImage (), 20.);

	FrameDriver driver (20, 20);
	// The strip starts one frame further down: the minimum shows frame 1.
	auto knob = new CAnimKnob (CRect (0, 0, 20, 20), nullptr, -1, 4, 20., strip, CPoint (0, 20));
	driver.frame ()->addView (knob);
	knob->setValue (0.f);
	driver.redrawAll ();
	EXPECT_EQ (frameShownAt (driver, 10, 10, 5), 1);
	knob->setValue (1.f);
	driver.idle ();
	// Four frames end at index 3; the 20 pixel offset moves that to frame 4 of the strip.
	EXPECT_EQ (frameShownAt (driver, 10, 10, 5), 4);
}

TEST_F (AnimKnobPixels, ACopyIsAFilmStripKnobOfItsOwn)
{
	// The fixture's strip exists before the baseline is taken, so it does not count as a leftover.
	LiveObjectBaseline baseline;
	{
		CAnimKnob knob (CRect (0, 0, 20, 20), nullptr, 4, 5, 20., strip);
		knob.setInverseBitmap (true);
		knob.setValue (0.75f);
		// newCopy hands over a reference; passing false adopts it instead of adding a second one,
		// which would leak the copy.
		auto copy = SharedPointer<CBaseObject> (knob.newCopy (), false);
		auto animCopy = dynamic_cast<CAnimKnob*> (copy.get ());
		ASSERT_NE (animCopy, nullptr);
		EXPECT_TRUE (animCopy->getInverseBitmap ());
		EXPECT_EQ (animCopy->getNumSubPixmaps (), 5);
		EXPECT_EQ (animCopy->getBackground (), strip.get ());
		EXPECT_FLOAT_EQ (animCopy->getValue (), 0.75f);
		EXPECT_EQ (animCopy->getTag (), 4);
	}
	EXPECT_EQ (baseline.alive (), 0);
}

} // namespace
