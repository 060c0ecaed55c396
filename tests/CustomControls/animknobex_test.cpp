/*
 * Drives a film-strip knob with synthetic mouse and wheel input and checks its value, the frame
 * shown and the edits a listener records. The fixture builds the knob over a generated strip, and
 * the editor's mode picks linear or circular dragging. A switch knob's value is truncated when it
 * draws, so the driver must idle before a truncated value or the picture is read. The last test
 * checks that references are given back.
 */
#include "animknobex.h"
#include "vstgui_lite/support/filmstrip.h"
#include "vstgui_lite/support/framedriver.h"
#include "vstgui_lite/support/recordinglistener.h"
#include "vstgui_lite/lib/cbitmap.h"
#include <cmath>
#include <gtest/gtest.h>
#include <string>

using namespace VSTGUI;
using namespace VSTGUI::Test;
using Kind = RecordingListener::Kind;

namespace {

// A point on the circle of a 100 x 100 knob at (10, 10), at a mathematical angle, in frame
// pixels.
CPoint at (double degrees)
{
	// The centre is (60, 60) and the radius 40. Sine is subtracted because y grows downwards: 90
	// degrees gives (60, 20) and 0 degrees gives (100, 60).
	const double a = degrees * M_PI / 180.;
	return CPoint (60. + std::cos (a) * 40., 60. - std::sin (a) * 40.);
}

// A knob 100 x 100 at (10, 10) over a film strip of `frames` frames, in a frame whose editor
// says the knob mode.
class KnobExFixture : public ::testing::Test
{
protected:
	void build (int frames = 5, bool switchKnob = false)
	{
		// One file per frame count: decoded images are shared by file name.
		const std::string file = folder.file ("strip" + std::to_string (frames) + ".png");
		writeFilmStrip (file, 100, 100, frames);
		// This reference ends with the method; the knob holds one of its own on the strip.
		auto strip = makeOwned<CBitmap> (CResourceDescription (file));
		knob = new CAnimKnobEx (CRect (10, 10, 110, 110), &listener, 12, frames, 100., strip, CPoint (),
		                        switchKnob);
		// The frame takes over the reference the knob was born with, so the fixture must not
		// forget it.
		driver.frame ()->addView (knob);
		frameCount = frames;
	}
	// Idles first so that a pending value is drawn, then reads the frame at the knob's centre.
	// Without the idle the picture could still be that of an earlier value.
	int shownFrame ()
	{
		driver.idle ();
		return frameShownAt (driver, 60, 60, frameCount);
	}
	// The button state is passed anew with each event, so a test that holds a modifier has to
	// repeat it on every move.
	CMouseEventResult down (const CPoint& p, CButtonState b = kLButton) { return driver.mouseDown (p.x, p.y, b); }
	CMouseEventResult move (const CPoint& p, CButtonState b = kLButton) { return driver.mouseMove (p.x, p.y, b); }
	CMouseEventResult up (const CPoint& p, CButtonState b = kLButton) { return driver.mouseUp (p.x, p.y, b); }

	TempFolder folder;
	// Must stay above `driver`, which gets its address: members are destroyed in reverse order, so
	// the editor outlives the frame.
	KnobModeEditor editor;
	FrameDriver driver {120, 120, &editor};
	RecordingListener listener;
	// Borrowed from the frame. Null until build runs, which tells a test that builds repeatedly
	// whether there is an old knob to remove.
	CAnimKnobEx* knob {nullptr};
	int frameCount {0};
};

//------------------------------------------------------------------------
using CAnimKnobExDraw = KnobExFixture;

TEST_F (CAnimKnobExDraw, TheFilmStripFrameFollowsTheValue)
{
	build (5);
	for (int frame = 0; frame < 5; ++frame)
	{
		// Five frames sit at 0, 0.25, 0.5, 0.75 and 1, so value x 4 is the frame.
		knob->setValue (frame / 4.f);
		EXPECT_EQ (shownFrame (), frame);
	}
	knob->setValue (0.74f); // truncated, not rounded: next to frame 3 and still frame 2
	// 0.74 x 4 is 2.96, which rounding would turn into 3.
	EXPECT_EQ (shownFrame (), 2);
	EXPECT_FLOAT_EQ (knob->getValue (), 0.74f); // a plain knob keeps its value
	// Inverted, the strip runs backwards: the frame becomes 4 minus the one the value picks.
	knob->setInverseBitmap (true);
	knob->setValue (0.f);
	EXPECT_EQ (shownFrame (), 4);
	knob->setValue (1.f);
	EXPECT_EQ (shownFrame (), 0);
}

// One table row: the switch maximum n, the value set, and the value expected after a draw, which
// is value x n truncated and divided by n again.
struct SwitchCase
{
	float switchMax;
	float value;
	float quantised;
};

class SwitchQuantisation : public KnobExFixture, public ::testing::WithParamInterface<SwitchCase>
{
};

TEST_P (SwitchQuantisation, TheDrawTruncatesTheValueToTheSteps)
{
	build (4, true);
	// Rows with a maximum of 1 skip the setter, so they check the maximum a knob has straight
	// after construction.
	if (GetParam ().switchMax != 1.f)
		knob->setSwitchMax (GetParam ().switchMax);
	knob->setValue (GetParam ().value);
	driver.idle ();
	EXPECT_FLOAT_EQ (knob->getValue (), GetParam ().quantised);
	EXPECT_TRUE (listener.events.empty ()); // quantising is no edit
}

// With a maximum of 3, 0.34 gives 1.02 and 0.66 gives 1.98; both truncate to 1 and become 1/3.
// 0.99999994 is the float next below 1.
INSTANTIATE_TEST_SUITE_P (CAnimKnobEx, SwitchQuantisation,
                          ::testing::Values (SwitchCase {3.f, 0.34f, 1.f / 3.f},
                                             SwitchCase {3.f, 0.66f, 1.f / 3.f},
                                             SwitchCase {3.f, 0.99f, 2.f / 3.f},
                                             SwitchCase {3.f, 1.f, 1.f}, SwitchCase {3.f, 0.f, 0.f},
                                             // only exactly 1.0 reaches the last step
                                             SwitchCase {3.f, 0.99999994f, 2.f / 3.f},
                                             // the maximum after construction: two values
                                             SwitchCase {1.f, 0.5f, 0.f}, SwitchCase {1.f, 0.999f, 0.f},
                                             SwitchCase {1.f, 1.f, 1.f},
                                             // no positive maximum: no quantisation
                                             SwitchCase {0.f, 0.37f, 0.37f},
                                             SwitchCase {-2.f, 0.37f, 0.37f}));

TEST_F (CAnimKnobExDraw, ASwitchKnobAtThreeStepsShowsTheFrameOfTheStep)
{
	// Three steps have four positions, 0, 1/3, 2/3 and 1, with one frame for each.
	build (4, true);
	EXPECT_FLOAT_EQ (knob->getSwitchMax (), 1.f);
	knob->setSwitchMax (3.f);
	// 0.99 x 3 is 2.97, truncated to step 2: value 2/3 and frame 2.
	knob->setValue (0.99f);
	EXPECT_EQ (shownFrame (), 2);
	EXPECT_FLOAT_EQ (knob->getValue (), 2.f / 3.f);
	knob->setValue (1.f);
	EXPECT_EQ (shownFrame (), 3);
	driver.writePNG (artifactPath ("animknobex_switch_last.png"));
}

TEST_F (CAnimKnobExDraw, EveryExactStepKeepsItsValueAndShowsItsFrame)
{
	// Step values arrive as the float nearest k / n, which may lie just below k / n.
	for (int steps : {5, 6, 7, 10})
	{
		SCOPED_TRACE (steps);
		// The first round has no knob yet. Later rounds take the old one out, or it would stay in
		// the frame at the same place as the new one; `knob` is not used again until build sets
		// it.
		if (knob)
			driver.frame ()->removeView (knob);
		build (steps + 1, true);
		knob->setSwitchMax (static_cast<float> (steps));
		for (int k = 0; k <= steps; ++k)
		{
			const float step = static_cast<float> (static_cast<double> (k) / steps);
			knob->setValue (step);
			EXPECT_EQ (shownFrame (), k) << k;
			// Compared exactly, not within a tolerance: a step has to come back bit for bit, or
			// repeated draws could move it down step by step.
			EXPECT_EQ (knob->getValue (), step) << k;
		}
	}
}

TEST_F (CAnimKnobExDraw, ValuesJustBelowAStepTruncateToTheStepBelowAndStepsStay)
{
	build (4, true);
	const auto quantised = [this] (float steps, float value) {
		knob->setSwitchMax (steps);
		knob->setValue (value);
		// Setting the value the knob already has may not ask for a redraw, and without a draw
		// nothing is truncated.
		knob->invalid ();
		driver.idle ();
		return knob->getValue ();
	};
	for (int steps = 1; steps <= 40; ++steps)
		for (int k = 0; k <= steps; ++k)
		{
			const float step = static_cast<float> (k) / static_cast<float> (steps);
			// A stored step survives every later draw.
			EXPECT_EQ (quantised (static_cast<float> (steps), step), step) << k << "/" << steps;
			EXPECT_EQ (quantised (static_cast<float> (steps), step), step) << k << "/" << steps;
			// Step 0 has no step below it to fall to.
			if (k == 0)
				continue;
			// The float just below a step's own float is truncated to the step below.
			const float below = std::nextafter (step, 0.f);
			// With 4 steps and k = 3, the float just under 0.75 must become 0.5.
			const float stepBelow = static_cast<float> (k - 1) / static_cast<float> (steps);
			// Together with the two checks above this pins the boundary to a single float: the
			// step's own value holds while its direct neighbour falls, so a rounding allowance
			// that reaches the neighbour fails here.
			EXPECT_EQ (quantised (static_cast<float> (steps), below), stepBelow) << k << "/" << steps;
		}
}

TEST_F (CAnimKnobExDraw, FramesBelowOnePixelDrawWithoutAlignment)
{
	writeFilmStrip (folder.file ("thin.png"), 100, 1, 2);
	auto thin = makeOwned<CBitmap> (CResourceDescription (folder.file ("thin.png")));
	// The frame height of 0.5 comes to 0 when cut to whole pixels, the case in which aligning to a
	// frame boundary has no usable divisor.
	auto tiny = new CAnimKnobEx (CRect (0, 0, 100, 2), nullptr, -1, 4, 0.5, thin, CPoint (), false);
	driver.frame ()->addView (tiny);
	for (float v : {0.f, 0.5f, 1.f})
	{
		tiny->setValue (v);
		driver.idle (); // nothing to divide by: must neither trap nor hang
	}
	// Not dirty any more: the last value was drawn and not left pending.
	EXPECT_FALSE (tiny->isDirty ());
}

//------------------------------------------------------------------------
using CAnimKnobExLinear = KnobExFixture;

TEST_F (CAnimKnobExLinear, TwoHundredPixelsSweepTheRangeAndDiagonalsCountBothWays)
{
	build ();
	knob->setValue (0.f);
	EXPECT_EQ (down (CPoint (60, 60)), kMouseEventHandled);
	EXPECT_FLOAT_EQ (knob->getValue (), 0.f);
	move (CPoint (70, 50)); // 10 up and 10 right: 20 px
	// Up and right add up, and 20 of 200 px is 0.1.
	EXPECT_NEAR (knob->getValue (), 0.1f, 1e-6);
	move (CPoint (60, -140)); // 200 up from the press
	EXPECT_FLOAT_EQ (knob->getValue (), 1.f);
	move (CPoint (60, -300)); // limited
	EXPECT_FLOAT_EQ (knob->getValue (), 1.f);
	EXPECT_EQ (up (CPoint (60, -300)), kMouseEventHandled);
	EXPECT_FALSE (knob->isEditing ());
	EXPECT_EQ (listener.kinds ().front (), Kind::BeginEdit);
	EXPECT_EQ (listener.kinds ().back (), Kind::EndEdit);
	// Three moves but two reports: the last move leaves the value at 1, and an unchanged value is
	// not reported.
	EXPECT_EQ (listener.count (Kind::ValueChanged), 2u);

	// Rightwards alone sweeps it too.
	knob->setValue (0.f);
	down (CPoint (10, 60));
	// The pointer leaves the knob at x = 110, yet the drag goes on following it.
	move (CPoint (210, 60));
	EXPECT_FLOAT_EQ (knob->getValue (), 1.f);
	up (CPoint (210, 60));
}

TEST_F (CAnimKnobExLinear, TheZoomModifierMakesItThreeHundredPixelsAndChangesSpeedWithoutAJump)
{
	build ();
	// The modifier stretches the 200 px range by a zoom factor of 1.5, which makes 300 px.
	const CButtonState fine (kLButton | CControl::kZoomModifier);
	knob->setValue (0.f);
	down (CPoint (60, 60), fine);
	move (CPoint (60, -240), fine);
	EXPECT_NEAR (knob->getValue (), 1.f, 1e-6);
	up (CPoint (60, -240), fine);

	// The modifier goes down halfway: the value stays and the rest goes slower.
	knob->setValue (0.f);
	down (CPoint (60, 60));
	move (CPoint (60, -40)); // 100 px: half the range
	ASSERT_NEAR (knob->getValue (), 0.5f, 1e-6);
	move (CPoint (60, -40), fine); // same point: nothing at all
	EXPECT_NEAR (knob->getValue (), 0.5f, 1e-6);
	move (CPoint (60, -41), fine); // the switch itself: the value does not jump
	// The pixel that brings the modifier still counts at the old speed: 0.5 + 1/200 = 0.505. At
	// the new speed it would be about 0.5033.
	EXPECT_NEAR (knob->getValue (), 0.505f, 1e-6);
	move (CPoint (60, -191), fine); // 150 px more at 300 px per range
	// 0.505 + 150/300 is 1.005, limited to 1.
	EXPECT_NEAR (knob->getValue (), 1.f, 1e-5);
	up (CPoint (60, -191), fine);
}

TEST_F (CAnimKnobExLinear, AZoomFactorSetOnTheKnobIsUsed)
{
	build ();
	// A factor of 4 makes the range 800 px, so the 200 px below give 0.25.
	knob->setZoomFactor (4.f);
	knob->setValue (0.f);
	down (CPoint (60, 60), CButtonState (kLButton | CControl::kZoomModifier));
	move (CPoint (60, -140), CButtonState (kLButton | CControl::kZoomModifier));
	EXPECT_NEAR (knob->getValue (), 0.25f, 1e-6);
	up (CPoint (60, -140));
}

TEST_F (CAnimKnobExLinear, AMoveToThePressPositionChangesNothing)
{
	build ();
	knob->setValue (0.3f);
	down (CPoint (60, 60));
	// Drops what the press reported, so the empty check below covers the move alone.
	listener.clear ();
	EXPECT_EQ (move (CPoint (60, 60)), kMouseEventHandled);
	EXPECT_FLOAT_EQ (knob->getValue (), 0.3f);
	EXPECT_TRUE (listener.events.empty ());
	up (CPoint (60, 60));
}

TEST_F (CAnimKnobExLinear, AltMakesTheDragCircular)
{
	build ();
	knob->setValue (0.f);
	const CButtonState alt (kLButton | kAlt);
	down (at (90.), alt);
	EXPECT_FLOAT_EQ (knob->getValue (), 0.f); // nothing at the press
	move (at (0.), alt);
	// The arc runs clockwise over 270 degrees, from the minimum at 225 to the maximum at -45. At 0
	// degrees 225 of them are passed: 225/270 = 5/6.
	EXPECT_NEAR (knob->getValue (), 5.f / 6.f, 1e-5);
	up (at (0.), alt);
}

TEST_F (CAnimKnobExLinear, ADefaultValueClickRestoresTheDefaultAndNoDragFollows)
{
	build ();
	knob->setDefaultValue (0.5f);
	knob->setValue (0.1f);
	// This answer tells the frame to send no moves or release for the press, which is why the
	// later move has no effect.
	EXPECT_EQ (down (CPoint (60, 60), CButtonState (kLButton | CControl::kDefaultValueModifier)),
	           kMouseDownEventHandledButDontNeedMovedOrUpEvents);
	EXPECT_FLOAT_EQ (knob->getValue (), 0.5f);
	EXPECT_FALSE (knob->isEditing ());
	// The click is one complete edit: it begins and ends inside the press, so it needs no release
	// to close it.
	EXPECT_EQ (listener.kinds (), (std::vector<Kind> {Kind::ModifierClicked, Kind::BeginEdit,
	                                                  Kind::ValueChanged, Kind::EndEdit}));
	move (CPoint (60, -100)); // not tracked
	EXPECT_FLOAT_EQ (knob->getValue (), 0.5f);

	// At the default already: answered the same, nothing reported.
	listener.clear ();
	EXPECT_EQ (down (CPoint (60, 60), CButtonState (kLButton | CControl::kDefaultValueModifier)),
	           kMouseDownEventHandledButDontNeedMovedOrUpEvents);
	EXPECT_EQ (listener.count (Kind::ValueChanged), 0u);
	EXPECT_FALSE (knob->isEditing ());

	// With one more modifier it is a drag.
	const CButtonState both (kLButton | CControl::kDefaultValueModifier | kAlt);
	editor.mode = kCircularMode; // alt makes it linear again
	EXPECT_EQ (down (CPoint (60, 60), both), kMouseEventHandled);
	move (CPoint (60, 40), both);
	// 20 px up from the default: 0.5 + 20/200 = 0.6.
	EXPECT_NEAR (knob->getValue (), 0.6f, 1e-6);
	up (CPoint (60, 40), both);
}

TEST_F (CAnimKnobExLinear, OnlyALeftPressStartsADrag)
{
	build ();
	knob->setValue (0.3f);
	EXPECT_EQ (down (CPoint (60, 60), CButtonState (kRButton)), kMouseEventNotHandled);
	// Left together with middle is refused too, so testing for the left bit alone would not be
	// enough.
	EXPECT_EQ (down (CPoint (60, 60), CButtonState (kLButton | kMButton)), kMouseEventNotHandled);
	EXPECT_EQ (listener.count (Kind::BeginEdit), 0u);
	EXPECT_FALSE (knob->isEditing ());
}

TEST_F (CAnimKnobExLinear, ACancelledDragReturnsToThePressValue)
{
	build ();
	knob->setValue (0.3f);
	down (CPoint (60, 60));
	// 40 px up adds 40/200 to 0.3.
	move (CPoint (60, 20));
	ASSERT_NEAR (knob->getValue (), 0.5f, 1e-6);
	listener.clear ();
	EXPECT_EQ (driver.cancel (), kMouseEventHandled);
	EXPECT_FLOAT_EQ (knob->getValue (), 0.3f);
	// The return to 0.3 is reported before the edit closes, so the listener gets the restored
	// value as part of the same edit.
	EXPECT_EQ (listener.kinds (), (std::vector<Kind> {Kind::ValueChanged, Kind::EndEdit}));
	EXPECT_FALSE (knob->isEditing ());

	// A cancel without a change reports nothing but still ends the edit.
	down (CPoint (60, 60));
	listener.clear ();
	driver.cancel ();
	EXPECT_EQ (listener.kinds (), (std::vector<Kind> {Kind::EndEdit}));
}

TEST_F (CAnimKnobExLinear, TheWheelStillTurnsTheKnob)
{
	build ();
	knob->setValue (0.5f);
	EXPECT_TRUE (driver.wheel (60, 60, 1.f));
	// One wheel unit adds 0.1.
	EXPECT_NEAR (knob->getValue (), 0.6f, 1e-6);
}

//------------------------------------------------------------------------
class CAnimKnobExCircular : public KnobExFixture, public ::testing::WithParamInterface<int32>
{
protected:
	// Runs the tests of this class once per mode in the parameter list. They share their expected
	// numbers, so both circular modes have to behave alike here.
	void SetUp () override
	{
		editor.mode = GetParam ();
		build ();
	}
};

TEST_P (CAnimKnobExCircular, FollowsThePointersAngleFromTheFirstMove)
{
	knob->setValue (0.2f);
	down (at (90.));
	EXPECT_FLOAT_EQ (knob->getValue (), 0.2f); // the press changes nothing
	move (at (0.));
	// The value jumps to the pointer's angle, 225/270. Turning relative to the press would give
	// 0.2 + 90/270, about 0.53.
	EXPECT_NEAR (knob->getValue (), 5.f / 6.f, 1e-5);
	move (at (-45.));
	EXPECT_NEAR (knob->getValue (), 1.f, 1e-5);
	up (at (-45.));
	EXPECT_FALSE (knob->isEditing ());
}

TEST_P (CAnimKnobExCircular, CrossingTheBottomGapFromTheMaximumKeepsTheMaximum)
{
	knob->setValue (1.f);
	down (at (-40.));
	move (at (-60.));
	EXPECT_NEAR (knob->getValue (), 1.f, 1e-5);
	// -120 is nearer to the minimum (225, the same as -135) than to the maximum at -45, so taking
	// the nearer end would snap the value from 1 to 0.
	move (at (-120.)); // over the gap on the minimum's side
	EXPECT_FLOAT_EQ (knob->getValue (), 1.f);
	// By angle alone this would be 5/270, about 0.02. The value holds because the pointer came
	// across the gap and not back along the arc.
	move (at (220.)); // onto the arc near the minimum
	EXPECT_FLOAT_EQ (knob->getValue (), 1.f);
	move (at (-30.)); // back near the maximum: following again
	// -30 is 15 degrees short of the maximum at -45.
	EXPECT_NEAR (knob->getValue (), 1.f - 15.f / 270.f, 1e-5);
	up (at (-30.));

	// And the other way: from the minimum across the gap stays at the minimum.
	knob->setValue (0.f);
	// 230 already lies in the gap, 5 degrees beyond the minimum.
	down (at (230.));
	move (at (-60.));
	EXPECT_FLOAT_EQ (knob->getValue (), 0.f);
	up (at (-60.));
}

TEST_P (CAnimKnobExCircular, AltMakesTheDragLinear)
{
	const CButtonState alt (kLButton | kAlt);
	knob->setValue (0.f);
	down (at (90.), alt);
	move (at (90.) + CPoint (0, -50), alt);
	// 50 px up at 200 px for the range is 0.25; the angle plays no part.
	EXPECT_NEAR (knob->getValue (), 0.25f, 1e-6);
	up (at (90.), alt);
}

INSTANTIATE_TEST_SUITE_P (CAnimKnobEx, CAnimKnobExCircular,
                          ::testing::Values (static_cast<int32> (kCircularMode),
                                             static_cast<int32> (kRelativCircularMode)));

//------------------------------------------------------------------------
TEST (CAnimKnobEx, ACopyIsASwitchKnobOfItsOwnAndEveryReferenceIsGivenBack)
{
	// Taken before anything is created. The objects live in the inner block, so they must all be
	// gone when the count is compared after it.
	LiveObjectBaseline baseline;
	{
		TempFolder folder;
		writeFilmStrip (folder.file ("strip.png"), 20, 20, 4);
		auto strip = makeOwned<CBitmap> (CResourceDescription (folder.file ("strip.png")));
		FrameDriver driver (40, 40);
		auto knob = new CAnimKnobEx (CRect (0, 0, 20, 20), nullptr, 5, 4, 20., strip, CPoint (), true);
		knob->setSwitchMax (3.f);
		knob->setValue (1.f / 3.f);
		driver.frame ()->addView (knob);
		driver.idle ();
		// Adopts the reference the copy was born with. Taking another here would keep the copy
		// alive and fail the count at the end.
		auto copy = SharedPointer<CBaseObject> (knob->newCopy (), false);
		auto knobCopy = dynamic_cast<CAnimKnobEx*> (copy.get ());
		ASSERT_NE (knobCopy, nullptr);
		EXPECT_TRUE (knobCopy->isSwitchKnob ());
		EXPECT_FLOAT_EQ (knobCopy->getSwitchMax (), 3.f);
		EXPECT_FLOAT_EQ (knobCopy->getValue (), 1.f / 3.f);
		EXPECT_EQ (knobCopy->getBackground (), strip.get ());
		// One reference each for `strip`, the knob and the copy: the copy shares the bitmap
		// instead of duplicating it.
		EXPECT_EQ (strip->getNbReference (), 3);
	}
	EXPECT_EQ (baseline.alive (), 0);
}

} // namespace
