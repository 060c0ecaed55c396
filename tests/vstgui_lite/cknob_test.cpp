/*
 * Checks how a rotary knob turns pointer positions, drags, wheel steps and keys into values, and
 * how it draws them. Angles are mathematical, with 0 to the right and 90 at the top; the default
 * arc starts at 225 degrees and runs 270 degrees clockwise to -45. The first tests ask a bare knob
 * for its angle mapping, while the drag tests send frame pixels through a driver to a knob whose
 * drag mode comes from the editor. The drawing tests read single pixels back. Where a listener is
 * attached, the edits it recorded are checked along with the value.
 */
#include "support/framedriver.h"
#include "support/recordinglistener.h"
#include "support/testimages.h"
#include "vstgui_lite/lib/cbitmap.h"
#include "vstgui_lite/lib/cknob.h"
#include <cmath>
#include <gtest/gtest.h>

using namespace VSTGUI;
using namespace VSTGUI::Test;
using Kind = RecordingListener::Kind;

namespace {

// The point on the knob's circle at `degrees` (mathematical angle), in view coordinates of a
// view `size` wide and high.
CPoint onCircle (double degrees, double size = 100., double radius = 40.)
{
	const double a = degrees * M_PI / 180.;
	// The sine is subtracted because y grows downwards: 90 degrees in a view of 100 gives (50,
	// 10), above the centre.
	return CPoint (size / 2. + std::cos (a) * radius, size / 2. - std::sin (a) * radius);
}

// A pointer angle and the share of the value range it should give, 0 for the minimum and 1 for the
// maximum.
struct AngleCase
{
	double degrees;
	float normalized;
};

class ValueFromPoint : public ::testing::TestWithParam<AngleCase>
{
};

TEST_P (ValueFromPoint, MapsTheArcFromLowerLeftClockwiseToLowerRight)
{
	CKnobBase knob (CRect (0, 0, 100, 100), nullptr, -1, nullptr);
	knob.setMin (-10.f);
	knob.setMax (30.f);
	// The share is stretched over -10 to 30: 180 degrees is 45 of 270 degrees along the arc, so
	// 1/6 and a value of -10 + 40 / 6, about -3.33.
	EXPECT_NEAR (knob.valueFromPoint (onCircle (GetParam ().degrees)),
	             -10.f + 40.f * GetParam ().normalized, 1e-4)
	    << GetParam ().degrees << " degrees";
}

// The ends lie at -45 and -135 (that is 225) degrees. -80 is 35 degrees from the maximum's end and
// 55 from the minimum's, so it gives 1; -100 is the mirror case, and 260 is the same direction as
// -100.
INSTANTIATE_TEST_SUITE_P (
    CKnobBase, ValueFromPoint,
    ::testing::Values (AngleCase {225., 0.f}, AngleCase {180., 1.f / 6.f}, AngleCase {90., 0.5f},
                       AngleCase {0., 5.f / 6.f}, AngleCase {-45., 1.f},
                       // inside the bottom gap: the nearer end
                       AngleCase {-80., 1.f}, AngleCase {-100., 0.f}, AngleCase {260., 0.f}));

TEST (CKnobBase, ValueFromPointFollowsTheEllipseOfAWideViewAndKeepsTheValueAtTheCentre)
{
	CKnobBase knob (CRect (0, 0, 200, 100), nullptr, -1, nullptr);
	knob.setValue (0.3f);
	// The centre has no direction, so there is no angle to read and the current value is returned.
	EXPECT_FLOAT_EQ (knob.valueFromPoint (CPoint (100, 50)), 0.3f);
	// 45 degrees on the ellipse: half the width right, half the height up from the centre.
	EXPECT_NEAR (knob.valueFromPoint (CPoint (100 + 50, 50 - 25)), 0.5f + 45.f / 270.f, 1e-5);
	EXPECT_NEAR (knob.valueFromPoint (CPoint (100, 0)), 0.5f, 1e-6);
}

TEST (CKnobBase, ValueToPointIsTheInverseOfValueFromPoint)
{
	// The view does not start at the origin, which shows that both calls use view coordinates: the
	// centre is (40, 40), not (50, 60).
	CKnobBase knob (CRect (10, 20, 90, 100), nullptr, -1, nullptr);
	for (float v : {0.f, 0.1f, 0.37f, 0.5f, 0.8f, 1.f})
	{
		knob.setValue (v);
		CPoint p;
		knob.valueToPoint (p);
		EXPECT_NEAR (knob.valueFromPoint (p), v, 1e-5) << v;
	}
	knob.setValue (0.5f); // straight up, inset 3 from the top
	CPoint top;
	knob.valueToPoint (top);
	EXPECT_NEAR (top.x, 40., 1e-5);
	EXPECT_NEAR (top.y, 3., 1e-5);
}

TEST (CKnobBase, ACounterClockwiseArcAndAFullTurn)
{
	CKnobBase knob (CRect (0, 0, 100, 100), nullptr, -1, nullptr);
	knob.setStartAngle (static_cast<float> (-M_PI / 2.)); // bottom
	// A positive range runs counter-clockwise. From the bottom, the right side is a quarter turn
	// away, the top a half and the left three quarters.
	knob.setRangeAngle (static_cast<float> (2. * M_PI));  // all the way round, counter-clockwise
	EXPECT_NEAR (knob.valueFromPoint (onCircle (0.)), 0.25f, 1e-6);
	EXPECT_NEAR (knob.valueFromPoint (onCircle (90.)), 0.5f, 1e-6);
	EXPECT_NEAR (knob.valueFromPoint (onCircle (180.)), 0.75f, 1e-6);
}

TEST (CKnobBase, ZoomFactorIsOneAndAHalfAndRefusesNonPositiveFactors)
{
	CKnobBase knob (CRect (0, 0, 10, 10), nullptr, -1, nullptr);
	EXPECT_FLOAT_EQ (knob.getZoomFactor (), 1.5f);
	knob.setZoomFactor (4.f);
	EXPECT_FLOAT_EQ (knob.getZoomFactor (), 4.f);
	knob.setZoomFactor (0.f);
	knob.setZoomFactor (-2.f);
	// NaN compares false with everything, so a plain test for "zero or less" would let it through.
	knob.setZoomFactor (std::nanf (""));
	EXPECT_FLOAT_EQ (knob.getZoomFactor (), 4.f);
}

// A 100 x 100 knob at (10, 10) in a frame whose editor says the knob mode.
class KnobDrag : public ::testing::Test
{
protected:
	explicit KnobDrag (int32 mode = kCircularMode) : editor (mode), driver (120, 120, &editor)
	{
		// The frame owns the knob once it is added; the fixture's pointer just looks at it.
		knob = new CKnob (CRect (10, 10, 110, 110), &listener, 7, nullptr, nullptr);
		driver.frame ()->addView (knob);
	}
	// A point on the knob's circle in frame pixels.
	static CPoint at (double degrees)
	{
		CPoint p = onCircle (degrees);
		// onCircle works in view coordinates, and the view starts at (10, 10) in the frame.
		return p.offset (10, 10);
	}
	CMouseEventResult down (const CPoint& p, CButtonState b = kLButton) { return driver.mouseDown (p.x, p.y, b); }
	CMouseEventResult move (const CPoint& p, CButtonState b = kLButton) { return driver.mouseMove (p.x, p.y, b); }
	CMouseEventResult up (const CPoint& p, CButtonState b = kLButton) { return driver.mouseUp (p.x, p.y, b); }

	// Declared before the driver because members are built in this order and the driver's
	// constructor is given the editor's address.
	KnobModeEditor editor;
	FrameDriver driver;
	RecordingListener listener;
	CKnob* knob;
};

TEST_F (KnobDrag, CircularModeJumpsToThePointerAndStopsAtTheEndItCameFrom)
{
	knob->setValue (0.f);
	EXPECT_EQ (down (at (90.)), kMouseEventHandled);
	EXPECT_NEAR (knob->getValue (), 0.5f, 1e-5);
	move (at (0.));
	EXPECT_NEAR (knob->getValue (), 5.f / 6.f, 1e-5);
	move (at (-45.));
	EXPECT_NEAR (knob->getValue (), 1.f, 1e-5);
	// Across the bottom gap towards the minimum's side: the knob stays at the maximum...
	move (at (-110.));
	// By angle alone, -110 is nearer the minimum's end and would give 0. The knob has to remember
	// which end it reached, or a small slip across the gap would throw it from full to nothing.
	EXPECT_FLOAT_EQ (knob->getValue (), 1.f);
	move (at (200.));
	EXPECT_FLOAT_EQ (knob->getValue (), 1.f);
	// ...and follows again once the pointer comes back over the arc near the maximum.
	move (at (-30.));
	// -30 degrees is 15 degrees short of the end at -45.
	EXPECT_NEAR (knob->getValue (), 1.f - 15.f / 270.f, 1e-5);
	EXPECT_EQ (up (at (-30.)), kMouseEventHandled);
	EXPECT_FALSE (knob->isEditing ());
	EXPECT_EQ (listener.events.front ().kind, Kind::BeginEdit);
	EXPECT_EQ (listener.events.back ().kind, Kind::EndEdit);
	// The two moves that were held at the maximum changed nothing and so reported nothing.
	EXPECT_EQ (listener.count (Kind::ValueChanged), 4u); // press, 0, -45 and -30 degrees
}

TEST_F (KnobDrag, AltSwapsCircularForLinear)
{
	knob->setValue (0.2f);
	down (CPoint (60, 60), CButtonState (kLButton | kAlt));
	EXPECT_FLOAT_EQ (knob->getValue (), 0.2f); // no jump: linear
	move (CPoint (60, 20), CButtonState (kLButton | kAlt));
	// 40 pixels up at 200 pixels for the whole range adds 0.2.
	EXPECT_NEAR (knob->getValue (), 0.4f, 1e-6);
	up (CPoint (60, 20));
}

class RelativeKnobDrag : public KnobDrag
{
protected:
	RelativeKnobDrag () : KnobDrag (kRelativCircularMode) {}
};

TEST_F (RelativeKnobDrag, TurnsByThePointersAngleWithoutAJumpAndFinerWithTheZoomModifier)
{
	knob->setValue (0.5f);
	down (at (0.)); // pointing at 5/6, but nothing changes at the press
	EXPECT_FLOAT_EQ (knob->getValue (), 0.5f);
	EXPECT_TRUE (listener.reportedValues ().empty ());
	move (at (-90.)); // a quarter turn clockwise
	// 90 of the arc's 270 degrees is a third of the range, added to the value at the press and not
	// to the pointer's own position.
	EXPECT_NEAR (knob->getValue (), 0.5f + 1.f / 3.f, 1e-5);
	move (at (0.), CButtonState (kLButton | CControl::kZoomModifier));
	// The quarter turn back is divided by the default zoom factor 1.5, so it takes off about 0.222
	// instead of 0.333.
	EXPECT_NEAR (knob->getValue (), 0.5f + 1.f / 3.f - (1.f / 3.f) / 1.5f, 1e-5);
	// The bottom is no barrier: turning on clockwise simply stops at the maximum.
	for (double a = 0.; a >= -360.; a -= 30.)
		move (at (a));
	// The loop turns 360 degrees clockwise, worth 4/3 of the range, so the limit is reached
	// whatever value it started from. A jump to the pointer's angle would have ended at 5/6.
	EXPECT_FLOAT_EQ (knob->getValue (), 1.f);
	up (at (0.));
}

class LinearKnobDrag : public KnobDrag
{
protected:
	LinearKnobDrag () : KnobDrag (kLinearMode) {}
};

TEST_F (LinearKnobDrag, TwoHundredPixelsUpOrRightSweepTheRange)
{
	knob->setValue (0.f);
	down (CPoint (60, 100));
	move (CPoint (60, 0)); // 100 up
	EXPECT_NEAR (knob->getValue (), 0.5f, 1e-6);
	move (CPoint (110, 0)); // and 50 right
	// Up and right add up: (100 + 50) / 200 = 0.75.
	EXPECT_NEAR (knob->getValue (), 0.75f, 1e-6);
	move (CPoint (160, 0)); // 100 up and 100 right from the press: the whole range
	EXPECT_NEAR (knob->getValue (), 1.f, 1e-6);
	move (CPoint (210, 0)); // beyond: limited
	EXPECT_FLOAT_EQ (knob->getValue (), 1.f);
	up (CPoint (210, 0));

	knob->setValue (1.f);
	down (CPoint (60, 60));
	move (CPoint (10, 110)); // 50 down and 50 left
	// Down and left count together as well: 1 - (50 + 50) / 200.
	EXPECT_NEAR (knob->getValue (), 0.5f, 1e-6);
	up (CPoint (10, 110));
}

TEST_F (LinearKnobDrag, TheZoomModifierSlowsTheDragByTheZoomFactorWithoutAJump)
{
	// Fine dragging stretches the 200 pixels for the range by the zoom factor 1.5, to 300.
	const CButtonState fine (kLButton | CControl::kZoomModifier);
	knob->setValue (0.f);
	down (CPoint (60, 100), fine);
	move (CPoint (60, 40), fine); // 60 px of 300
	EXPECT_NEAR (knob->getValue (), 0.2f, 1e-6);
	// The modifier goes up with the next move: that pixel still counts at the slow speed...
	move (CPoint (60, 39));
	EXPECT_NEAR (knob->getValue (), 61.f / 300.f, 1e-6);
	// ...and from there 20 px are worth 0.1 again.
	move (CPoint (60, 19));
	EXPECT_NEAR (knob->getValue (), 61.f / 300.f + 0.1f, 1e-6);
	// Down again: no jump, and slow from the move after.
	move (CPoint (60, 18), fine);
	// The mirror case: the move that brings the modifier is still counted at the old speed, 1/200,
	// and the next three pixels at 1/300 each. Recomputing the whole drag at the new speed would
	// make the value jump.
	EXPECT_NEAR (knob->getValue (), 61.f / 300.f + 0.1f + 1.f / 200.f, 1e-6);
	move (CPoint (60, 15), fine);
	EXPECT_NEAR (knob->getValue (), 61.f / 300.f + 0.1f + 1.f / 200.f + 3.f / 300.f, 1e-6);
	up (CPoint (60, 15));
}

TEST_F (LinearKnobDrag, AltSwapsLinearForCircular)
{
	knob->setValue (0.f);
	down (at (90.), CButtonState (kLButton | kAlt));
	// Alt at the top of the circle jumps straight to the middle of the range, as circular mode
	// does.
	EXPECT_NEAR (knob->getValue (), 0.5f, 1e-5);
	up (at (90.));
}

TEST_F (LinearKnobDrag, ADefaultValueClickRestoresTheDefaultAndStartsNoDrag)
{
	knob->setDefaultValue (0.25f);
	knob->setValue (0.9f);
	// This result tells the frame that the click is finished, so later moves and the release are
	// not sent to the knob.
	EXPECT_EQ (down (CPoint (60, 60), CButtonState (kLButton | CControl::kDefaultValueModifier)),
	           kMouseDownEventHandledButDontNeedMovedOrUpEvents);
	EXPECT_FLOAT_EQ (knob->getValue (), 0.25f);
	EXPECT_FALSE (knob->isEditing ());
	// The listener was offered the modifier click first and let it through.
	EXPECT_EQ (listener.kinds (), (std::vector<Kind> {Kind::ModifierClicked, Kind::BeginEdit,
	                                                  Kind::ValueChanged, Kind::EndEdit}));
	move (CPoint (60, 0));
	EXPECT_FLOAT_EQ (knob->getValue (), 0.25f); // not tracked

	// With a second modifier it is an ordinary drag.
	const CButtonState both (kLButton | CControl::kDefaultValueModifier | kShift);
	EXPECT_EQ (down (CPoint (60, 60), both), kMouseEventHandled);
	move (CPoint (60, 0), both);
	// Dragging starts from the restored default, and at the fine rate: 0.25 + 60 / 300 = 0.45.
	EXPECT_NEAR (knob->getValue (), 0.25f + 60.f / 300.f, 1e-6);
	up (CPoint (60, 0));
}

TEST_F (LinearKnobDrag, ACancelledDragReturnsToThePressValue)
{
	knob->setValue (0.4f);
	down (CPoint (60, 60));
	move (CPoint (60, 20));
	ASSERT_NEAR (knob->getValue (), 0.6f, 1e-6);
	listener.clear ();
	EXPECT_EQ (driver.cancel (), kMouseEventHandled);
	EXPECT_FLOAT_EQ (knob->getValue (), 0.4f);
	// The old value is reported before the edit closes, so whoever records the edit ends up with
	// the value from before the press.
	EXPECT_EQ (listener.kinds (), (std::vector<Kind> {Kind::ValueChanged, Kind::EndEdit}));
	EXPECT_FALSE (knob->isEditing ());
}

TEST_F (LinearKnobDrag, OnlyTheLeftButtonTurnsTheKnob)
{
	knob->setValue (0.4f);
	EXPECT_EQ (down (CPoint (60, 60), CButtonState (kRButton)), kMouseEventNotHandled);
	// Having the left button among those held is not enough; a second button rules the press out.
	EXPECT_EQ (down (CPoint (60, 60), CButtonState (kLButton | kRButton)), kMouseEventNotHandled);
	EXPECT_EQ (listener.count (Kind::BeginEdit), 0u);
	EXPECT_EQ (listener.count (Kind::ValueChanged), 0u);
	EXPECT_FALSE (knob->isEditing ());
}

TEST_F (KnobDrag, WheelAndArrowKeysStepByTheWheelIncrement)
{
	knob->setValue (0.5f);
	EXPECT_TRUE (driver.wheel (60, 60, 1.f));
	// One wheel step is worth 0.1 of the range here.
	EXPECT_NEAR (knob->getValue (), 0.6f, 1e-6);
	EXPECT_TRUE (driver.wheel (60, 60, -2.f, kMouseWheelAxisY, CButtonState (CControl::kZoomModifier)));
	// The zoom modifier makes a step ten times finer: -2 * 0.1 / 10 = -0.02.
	EXPECT_NEAR (knob->getValue (), 0.58f, 1e-6);
	EXPECT_EQ (listener.count (Kind::ValueChanged), 2u);

	driver.frame ()->setFocusView (knob);
	EXPECT_TRUE (driver.keyDown (FrameDriver::virtualKey (VKEY_UP)));
	EXPECT_NEAR (knob->getValue (), 0.68f, 1e-6);
	EXPECT_TRUE (driver.keyDown (FrameDriver::virtualKey (VKEY_LEFT, MODIFIER_SHIFT)));
	// Left steps down, and shift gives the fine step of 0.01.
	EXPECT_NEAR (knob->getValue (), 0.67f, 1e-6);
	EXPECT_FALSE (driver.keyDown (FrameDriver::virtualKey (VKEY_RETURN)));
}

//------------------------------------------------------------------------
TEST (CKnob, DrawsTheHandleLineTowardsTheValue)
{
	FrameDriver driver (60, 60);
	auto knob = new CKnob (CRect (10, 10, 51, 51), nullptr, -1, nullptr, nullptr);
	knob->setColorHandle (kRedCColor);
	// With the shadow line invisible, the red handle is the one line the pixel checks can meet.
	knob->setColorShadowHandle (kTransparentCColor);
	knob->setHandleLineWidth (3.);
	driver.frame ()->addView (knob);

	knob->setValue (0.5f); // straight up
	driver.redrawAll ();
	// The view spans 10 to 51, so its centre is at 30.5: (30, 18) lies straight above it, and (40,
	// 40) on the diagonal to the lower right, where the maximum points.
	EXPECT_LE (colorDistance (driver.pixel (30, 18), kRedCColor), 2);
	EXPECT_GT (colorDistance (driver.pixel (40, 40), kRedCColor), 100);

	knob->setValue (1.f); // lower right
	// There is no redrawAll this time, so setting the value must itself have asked for the
	// repaint.
	driver.idle ();
	EXPECT_LE (colorDistance (driver.pixel (40, 40), kRedCColor), 2);
	EXPECT_GT (colorDistance (driver.pixel (30, 18), kRedCColor), 100);
	driver.writePNG (artifactPath ("cknob_handle.png"));
}

TEST (CKnob, TheCoronaCoversTheArcUpToTheValue)
{
	FrameDriver driver (60, 60);
	auto knob = new CKnob (CRect (0, 0, 60, 60), nullptr, -1, nullptr, nullptr, CPoint (),
	                       CKnob::kCoronaDrawing | CKnob::kSkipHandleDrawing);
	knob->setCoronaColor (kGreenCColor);
	knob->setHandleLineWidth (4.);
	driver.frame ()->addView (knob);
	knob->setValue (0.5f);
	driver.redrawAll ();
	// At 0.5 the corona runs from the lower left over the left side to the top; the right side
	// belongs to the second half of the arc.
	EXPECT_LE (colorDistance (driver.pixel (2, 30), kGreenCColor), 2);  // left: covered
	EXPECT_GT (colorDistance (driver.pixel (57, 30), kGreenCColor), 100); // right: not yet
	EXPECT_GT (colorDistance (driver.pixel (30, 30), kGreenCColor), 100); // no handle line

	knob->setDrawStyle (CKnob::kCoronaDrawing | CKnob::kCoronaInverted | CKnob::kSkipHandleDrawing);
	driver.idle ();
	// Inverted, the corona covers the part from the value to the maximum, so the two sides change
	// places.
	EXPECT_GT (colorDistance (driver.pixel (2, 30), kGreenCColor), 100);
	EXPECT_LE (colorDistance (driver.pixel (57, 30), kGreenCColor), 2);
}

TEST (CKnob, DrawsTheHandleBitmapCentredOnTheValuePoint)
{
	TempFolder folder;
	writeSolidPNG (folder.file ("handle.png"), 6, 6, kBlueCColor);
	auto handle = makeOwned<CBitmap> (CResourceDescription (folder.file ("handle.png")));
	FrameDriver driver (60, 60);
	auto knob = new CKnob (CRect (0, 0, 60, 60), nullptr, -1, nullptr, handle);
	driver.frame ()->addView (knob);
	knob->setValue (0.5f); // the point (30, 3)
	driver.redrawAll ();
	EXPECT_LE (colorDistance (driver.pixel (30, 3), kBlueCColor), 2);
	// Centred on (30, 3), the 6 x 6 bitmap covers x 27 to 33 and y 0 to 6. This pixel near its
	// upper left corner would stay empty if the bitmap were placed with its corner on the point.
	EXPECT_LE (colorDistance (driver.pixel (28, 1), kBlueCColor), 2);
	EXPECT_GT (colorDistance (driver.pixel (30, 30), kBlueCColor), 100);
}

TEST (CKnob, CopiesShareTheBitmapsAndEveryReferenceIsGivenBack)
{
	// Taken before anything is created; the inner block then destroys bitmaps, driver, knob and
	// copy before the count is compared.
	LiveObjectBaseline baseline;
	{
		TempFolder folder;
		writeSolidPNG (folder.file ("back.png"), 20, 20, kRedCColor);
		writeSolidPNG (folder.file ("handle.png"), 4, 4, kBlueCColor);
		auto back = makeOwned<CBitmap> (CResourceDescription (folder.file ("back.png")));
		auto handle = makeOwned<CBitmap> (CResourceDescription (folder.file ("handle.png")));
		FrameDriver driver (40, 40);
		auto knob = new CKnob (CRect (0, 0, 20, 20), nullptr, 3, back, handle, CPoint (),
		                       CKnob::kHandleCircleDrawing);
		knob->setValue (0.3f);
		knob->setZoomFactor (3.f);
		driver.frame ()->addView (knob);
		// One reference is held by the local pointer and one by the knob; the copy below adds a
		// third, which shows that it shares the bitmap instead of duplicating it.
		EXPECT_EQ (handle->getNbReference (), 2);

		// The false means that the pointer adopts the reference newCopy returned. Adding another
		// would keep the copy alive past the block.
		auto copy = SharedPointer<CKnob> (static_cast<CKnob*> (knob->newCopy ()), false);
		EXPECT_EQ (copy->getHandleBitmap (), handle.get ());
		EXPECT_EQ (copy->getBackground (), back.get ());
		EXPECT_EQ (handle->getNbReference (), 3);
		EXPECT_FLOAT_EQ (copy->getValue (), 0.3f);
		EXPECT_FLOAT_EQ (copy->getZoomFactor (), 3.f);
		EXPECT_EQ (copy->getDrawStyle (), CKnob::kHandleCircleDrawing);
		EXPECT_EQ (copy->getTag (), 3);
		driver.redrawAll ();
	}
	EXPECT_EQ (baseline.alive (), 0);
}

} // namespace
