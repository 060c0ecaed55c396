/*
 * Checks how CXYPad packs two positions into one float, and how the pad answers mouse, wheel,
 * cancel and drawing. The packing cases call the static conversions without a frame. The
 * PadInFrame tests send events at frame pixels through a FrameDriver, then unpack the pad's value
 * and compare the notices the listener recorded. The last test reads drawn pixels instead, which
 * needs an idle pass after each change of the value.
 */
#include "support/framedriver.h"
#include "support/recordinglistener.h"
#include "support/testimages.h"
#include "vstgui_lite/lib/cxypad.h"
#include <gtest/gtest.h>
#include <memory>

using namespace VSTGUI;
using namespace VSTGUI::Test;
using Kind = RecordingListener::Kind;

namespace {

// One input pair and its packed value, x + y / 10000, with both rounded to three decimals first.
// For (0.123, 0.9876) y becomes 0.988, so the value is 0.123 + 0.0000988 = 0.1230988.
struct PackCase
{
	float x;
	float y;
	float value;
};

class Packing : public ::testing::TestWithParam<PackCase>
{
};

TEST_P (Packing, PacksXPlusYTimesAFourthDecimalWithYDownwards)
{
	const auto& c = GetParam ();
	const float value = CXYPad::calculateValue (c.x, c.y);
	// A step of 0.001 in y moves the value by just 1e-7, so this tolerance is a whole step wide.
	// The round trip below is the sharper check of y.
	EXPECT_NEAR (value, c.value, 1e-7);
	// Starts outside 0..1, so an output that calculateXY left unwritten would fail below.
	float x = -1.f;
	float y = -1.f;
	CXYPad::calculateXY (value, x, y);
	// The same rounding to three decimals: 0.9876 * 1000 + 0.5 = 988.1, floored to 988, gives
	// 0.988.
	EXPECT_NEAR (x, std::floor (c.x * 1000.f + 0.5f) / 1000.f, 1e-6);
	EXPECT_NEAR (y, std::floor (c.y * 1000.f + 0.5f) / 1000.f, 1e-6);
}

INSTANTIATE_TEST_SUITE_P (CXYPad, Packing,
                          ::testing::Values (PackCase {0.5f, 0.25f, 0.500025f},
                                             PackCase {0.f, 0.f, 0.f},
                                             PackCase {0.f, 1.f, 0.0001f},
                                             PackCase {1.f, 1.f, 1.0001f},
                                             PackCase {0.123f, 0.9876f, 0.1230988f}));

// A 106 x 106 pad at (10, 10): with the round-rect radius 6 its drawing area is the 100 x 100
// square from (13, 13), so a frame pixel maps to a position in hundredths.
class PadInFrame : public ::testing::Test
{
protected:
	// The frame takes over the pad's first reference with addView, so the raw `pad` pointer is
	// valid only as long as the driver keeps the frame alive.
	void SetUp () override
	{
		driver = std::make_unique<FrameDriver> (130, 130);
		pad = new CXYPad (CRect (10, 10, 116, 116));
		pad->setListener (&listener);
		driver->frame ()->addView (pad);
		driver->idle ();
	}

	// Reads the position back out of the packed value, so it is exact to three decimals at most.
	CPoint position () const
	{
		float x = 0.f;
		float y = 0.f;
		CXYPad::calculateXY (pad->getValue (), x, y);
		return {x, y};
	}

	LiveObjectBaseline baseline;
	// Declared before the driver and so destroyed after it: a frame that goes down in the middle
	// of a drag still reports to this listener.
	RecordingListener listener;
	std::unique_ptr<FrameDriver> driver;
	CXYPad* pad {nullptr};
};

TEST_F (PadInFrame, ClickPutsTheHandleUnderThePointerInOneEdit)
{
	// (63 - 13) / 100 = 0.5 and (38 - 13) / 100 = 0.25.
	EXPECT_EQ (driver->click (63, 38), kMouseEventHandled);
	EXPECT_NEAR (position ().x, 0.5, 1e-6);
	EXPECT_NEAR (position ().y, 0.25, 1e-6);
	EXPECT_EQ (listener.kinds (), (std::vector<Kind> {Kind::BeginEdit, Kind::ValueChanged, Kind::EndEdit}));
	EXPECT_FALSE (pad->isEditing ());
}

TEST_F (PadInFrame, DragFollowsThePointerAndStopsAtTheEdges)
{
	// The first pixel of the drawing area, position (0, 0), which is also the pad's initial value.
	driver->mouseDown (13, 13);
	EXPECT_EQ (pad->getValue (), 0.f);
	driver->mouseMove (40, 90);
	EXPECT_NEAR (position ().x, 0.27, 1e-6);
	EXPECT_NEAR (position ().y, 0.77, 1e-6);
	// Outside the pad and the frame: the pressed pad still gets the move, and each axis is clamped
	// on its own, x to 1 and y to 0.
	driver->mouseMove (300, -50);
	EXPECT_NEAR (position ().x, 1.0, 1e-6);
	EXPECT_NEAR (position ().y, 0.0, 1e-6);
	driver->mouseUp (300, -50);
	// The press at the top-left corner did not change the value 0, so it reported nothing.
	EXPECT_EQ (listener.kinds (), (std::vector<Kind> {Kind::BeginEdit, Kind::ValueChanged,
	                                                  Kind::ValueChanged, Kind::EndEdit}));
	// After the release moves no longer drag.
	listener.clear ();
	// mouseMove passes the left button by default, so it is the finished drag, not the button
	// state, that keeps the pad still.
	driver->mouseMove (50, 50);
	EXPECT_TRUE (listener.events.empty ());
}

TEST_F (PadInFrame, ZoomModifierDragsAtATenthOfThePointersSpeed)
{
	// The press sets (0.5, 0.5). The move by (50, -40) pixels then counts as (5, -4) hundredths,
	// which gives (0.55, 0.46).
	driver->mouseDown (63, 63);
	driver->mouseMove (113, 23, CButtonState (kLButton | CControl::kZoomModifier));
	EXPECT_NEAR (position ().x, 0.55, 1e-6);
	EXPECT_NEAR (position ().y, 0.46, 1e-6);
	// Steps smaller than the three decimals add up instead of being lost.
	for (int i = 0; i < 10; ++i)
		driver->mouseMove (113 + (i + 1) * 0.5, 23, CButtonState (kLButton | CControl::kZoomModifier));
	// Ten moves of half a pixel are 0.0005 each, half of the smallest step the value can hold.
	// Together they make 0.005.
	EXPECT_NEAR (position ().x, 0.555, 1e-6);
	driver->mouseUp (113, 23);
}

TEST_F (PadInFrame, APressWithTheZoomModifierPutsTheHandleUnderThePointerToo)
{
	const CButtonState fine (kLButton | CControl::kZoomModifier);
	driver->mouseDown (63, 38, fine);
	EXPECT_NEAR (position ().x, 0.5, 1e-6);
	EXPECT_NEAR (position ().y, 0.25, 1e-6);
	// Ten pixels down add 0.01 instead of 0.1: the modifier slows the moves, while the press
	// itself is placed at full scale.
	driver->mouseMove (63, 48, fine);
	EXPECT_NEAR (position ().y, 0.26, 1e-6);
	driver->mouseUp (63, 48, fine);
	// One change from the press and one from the move; the release at the same point adds none.
	EXPECT_EQ (listener.count (Kind::ValueChanged), 2u);
}

TEST_F (PadInFrame, CancelledDragGoesBackToTheValueAtThePress)
{
	const float start = CXYPad::calculateValue (0.2f, 0.3f);
	pad->setValue (start);
	driver->mouseDown (63, 63);
	driver->mouseMove (90, 100);
	EXPECT_NE (pad->getValue (), start);
	driver->cancel ();
	// Compared exactly, since the cancel has to restore the stored float and not a position
	// computed anew. The restored value is also reported, before the edit ends.
	EXPECT_EQ (pad->getValue (), start);
	EXPECT_FALSE (pad->isEditing ());
	ASSERT_FALSE (listener.reportedValues ().empty ());
	EXPECT_EQ (listener.reportedValues ().back (), start);
	EXPECT_EQ (listener.kinds ().back (), Kind::EndEdit);
}

TEST_F (PadInFrame, OnlyTheLeftButtonDrags)
{
	// The listener's modifierClickResult is 0, so the click is not consumed there and the pad
	// itself has to turn the right button down.
	EXPECT_EQ (driver->mouseDown (63, 63, kRButton), kMouseEventNotHandled);
	driver->mouseUp (63, 63, kRButton);
	EXPECT_EQ (pad->getValue (), 0.f);
	// The listener was only offered the click (and declined it).
	EXPECT_EQ (listener.kinds (), (std::vector<Kind> {Kind::ModifierClicked}));
}

// One unit of distance moves a position by 0.1, or by 0.01 with the zoom modifier. A positive
// distance lowers y, because y grows downwards. Each turn that changes the value is a complete
// edit of its own, while setValue reports nothing.
TEST_F (PadInFrame, WheelMovesYUpwardsAndXRightwards)
{
	pad->setValue (CXYPad::calculateValue (0.5f, 0.5f));
	EXPECT_TRUE (driver->wheel (60, 60, 1.f));
	EXPECT_NEAR (position ().y, 0.4, 1e-6);
	EXPECT_TRUE (driver->wheel (60, 60, 1.f, kMouseWheelAxisX));
	EXPECT_NEAR (position ().x, 0.6, 1e-6);
	EXPECT_TRUE (driver->wheel (60, 60, -1.f, kMouseWheelAxisY, CControl::kZoomModifier));
	EXPECT_NEAR (position ().y, 0.41, 1e-6);
	EXPECT_EQ (listener.count (Kind::ValueChanged), 3u);
	EXPECT_EQ (listener.count (Kind::BeginEdit), 3u);
	EXPECT_EQ (listener.count (Kind::EndEdit), 3u);

	// At the edge nothing changes and nothing is reported.
	pad->setValue (CXYPad::calculateValue (0.5f, 0.f));
	listener.clear ();
	// y is already 0 and the wheel asks for less. The event still counts as handled, so the answer
	// is true although no edit is opened.
	EXPECT_TRUE (driver->wheel (60, 60, 1.f));
	EXPECT_TRUE (listener.events.empty ());
}

TEST_F (PadInFrame, ReleaseIsHandledAlsoWithoutAPress)
{
	// Calls the pad directly, without the frame's mouse handling in between.
	CPoint where (50, 50);
	EXPECT_EQ (pad->onMouseUp (where, kLButton), kMouseEventHandled);
	EXPECT_TRUE (listener.events.empty ());
}

TEST_F (PadInFrame, EveryReferenceIsGivenBackWithTheFrame)
{
	driver->mouseDown (63, 63);
	// Destroys the frame with the button still down; `pad` dangles from here on, but the listener
	// is still there to be asked.
	driver.reset ();
	EXPECT_EQ (baseline.alive (), 0);
	// The frame cancelled the drag on its way down.
	EXPECT_EQ (listener.kinds ().back (), Kind::EndEdit);
}

TEST (CXYPad, HandleIsDrawnAtThePosition)
{
	constexpr CColor kBack {20, 40, 160};
	constexpr CColor kHandle {250, 220, 30};
	FrameDriver driver (130, 130);
	// Radius 12: the drawing area is the 100 x 100 square from (16, 16).
	auto pad = new CXYPad (CRect (10, 10, 122, 122));
	pad->setRoundRectRadius (12);
	pad->setBackColor (kBack);
	pad->setFontColor (kHandle);
	pad->setValue (CXYPad::calculateValue (0.25f, 0.75f));
	driver.frame ()->addView (pad);
	driver.idle ();
	driver.writePNG (artifactPath ("cxypad_handle.png"));
	// Position (0.25, 0.75) is centred at (16 + 25, 16 + 75) = (41, 91). The handle covers 4
	// pixels to the right of that, but not 8.
	EXPECT_LE (colorDistance (driver.pixel (41, 91), kHandle), 8);
	EXPECT_LE (colorDistance (driver.pixel (41 + 4, 91), kHandle), 8);
	EXPECT_LE (colorDistance (driver.pixel (41 + 8, 91), kBack), 8);
	// The mirrored point, which would show the handle if x and y were swapped.
	EXPECT_LE (colorDistance (driver.pixel (91, 41), kBack), 8);

	pad->setValue (CXYPad::calculateValue (1.f, 0.f));
	driver.idle ();
	// The handle's old place has to be painted over. The new centre is the corner (116, 16), so
	// the probe sits two pixels inside it.
	EXPECT_LE (colorDistance (driver.pixel (41, 91), kBack), 8);
	EXPECT_LE (colorDistance (driver.pixel (114, 18), kHandle), 8);
}

} // namespace
