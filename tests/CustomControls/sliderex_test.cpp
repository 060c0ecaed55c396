/*
 * Drags the vertical and horizontal sliders through a test frame and checks value, listener events
 * and drawn handle. The tests work in pixels: the pointer's place along the handle's travel gives
 * the value, and centreOf turns a value into the y to press. What a press does depends on the
 * slider mode (jump to the pointer, grip the handle only, or drag relative to the press), and
 * modifiers turn it into a fine drag or a restore of the default. A drag keeps an edit open until
 * the release or a cancel, and the cancel puts back the value from before the press.
 */
#include "sliderex.h"
#include "vstgui_lite/support/filmstrip.h"
#include "vstgui_lite/support/framedriver.h"
#include "vstgui_lite/support/recordinglistener.h"
#include "vstgui_lite/support/testimages.h"
#include "vstgui_lite/lib/cbitmap.h"
#include <cmath>
#include <gtest/gtest.h>

using namespace VSTGUI;
using namespace VSTGUI::Test;
using Kind = RecordingListener::Kind;

namespace {

// The sliders' track bitmap is 100 x 120.
constexpr int kTrackHeight = 120;

// A vertical slider as the factory builds it (style 32, the bottom style): 20 x 100 at
// (10, 10), handle 20 x 10, so the handle travels 90 px.
class VerticalSliderEx : public ::testing::Test
{
protected:
	VerticalSliderEx () : driver (40, 120)
	{
		// The travel follows from the sizes, 100 less the handle's 10, and not from the positions
		// 0 and 1 passed here.
		slider = new CVerticalSliderEx (CRect (10, 10, 30, 110), &listener, 4, 0, 1, bitmaps.handle,
		                                bitmaps.track, CPoint (), kBottom);
		driver.frame ()->addView (slider);
		slider->setValue (0.5f);
		// Differs from the current 0.5, so a restored default can be told from a press that did
		// nothing.
		slider->setDefaultValue (0.25f);
		driver.idle ();
	}
	// The global mode is static and outlives the fixture, so it is put back for the tests that
	// follow.
	~VerticalSliderEx () override { CSlider::setGlobalMode (CSlider::kFreeClickMode); }
	// The frame y of the handle's centre for a normalized value.
	static double centreOf (float normalized) { return 10. + (1. - normalized) * 90. + 5.; }

	SliderBitmaps bitmaps {kTrackHeight};
	FrameDriver driver;
	RecordingListener listener;
	CVerticalSliderEx* slider;
};

// Only kBottom is passed in; the class adds kVertical itself.
TEST_F (VerticalSliderEx, TheBottomStyleReadsOneAtTheTopAndZeroAtTheBottom)
{
	EXPECT_EQ (slider->getStyle (), kBottom | kVertical);
	driver.mouseDown (20, centreOf (0.5f));
	driver.mouseMove (20, 15); // the handle's centre at the top end of its travel
	EXPECT_FLOAT_EQ (slider->getValue (), 1.f);
	driver.mouseMove (20, 105); // at the bottom end
	EXPECT_FLOAT_EQ (slider->getValue (), 0.f);
	driver.mouseMove (20, centreOf (0.75f));
	EXPECT_NEAR (slider->getValue (), 0.75f, 1e-6);
	driver.mouseUp (20, centreOf (0.75f));
	EXPECT_FALSE (slider->isEditing ());
}

// 0.9 lies at y 24, off the handle at 55 to 65, so the press has to move it there: the edit opens
// first, then the value changes once.
TEST_F (VerticalSliderEx, FreeClickMovesTheHandleToThePointerAtThePress)
{
	slider->setSliderMode (CSlider::kFreeClickMode);
	EXPECT_EQ (driver.mouseDown (20, centreOf (0.9f)), kMouseEventHandled);
	EXPECT_NEAR (slider->getValue (), 0.9f, 1e-6);
	EXPECT_EQ (listener.kinds (), (std::vector<Kind> {Kind::BeginEdit, Kind::ValueChanged}));
	driver.mouseUp (20, centreOf (0.9f));
	EXPECT_EQ (listener.kinds ().back (), Kind::EndEdit);
}

TEST_F (VerticalSliderEx, FreeClickWithTheZoomModifierMovesNothingAtThePressAndAdjustsFinely)
{
	const CButtonState fine (kLButton | CControl::kZoomModifier);
	slider->setSliderMode (CSlider::kFreeClickMode);
	EXPECT_EQ (driver.mouseDown (20, centreOf (0.9f), fine), kMouseEventHandled);
	EXPECT_FLOAT_EQ (slider->getValue (), 0.5f);
	EXPECT_EQ (listener.count (Kind::ValueChanged), 0u);
	EXPECT_TRUE (slider->isEditing ());
	// y 15 stands for 1.0. The fine value starts from 0.5, the value at the press, and goes a
	// tenth of the way to 1.0, which gives 0.55.
	driver.mouseMove (20, centreOf (0.9f) - 9., fine); // 0.1 beyond the press point, a tenth of it
	EXPECT_NEAR (slider->getValue (), 0.5f + (1.f - 0.5f) / 10.f, 1e-6);
	driver.mouseUp (20, centreOf (0.9f) - 9., fine);
}

TEST_F (VerticalSliderEx, ZoomFactorTenTurnsAWholeTravelIntoATenth)
{
	const CButtonState fine (kLButton | CControl::kZoomModifier);
	slider->setSliderMode (CSlider::kFreeClickMode);
	slider->setZoomFactor (10.f);
	driver.mouseDown (20, centreOf (0.5f));
	ASSERT_NEAR (slider->getValue (), 0.5f, 1e-6);
	driver.mouseMove (20, centreOf (0.5f), fine);      // the modifier goes down at 0.5
	// y -30 lies above the frame and stands for 1.5. The pointer's value is not limited to 1
	// before it is scaled: 0.5 + 1.0 / 10 = 0.6.
	driver.mouseMove (20, centreOf (0.5f) - 90., fine); // a whole travel up
	EXPECT_NEAR (slider->getValue (), 0.6f, 1e-6);
	driver.mouseMove (20, centreOf (0.5f) + 90., fine); // a whole travel down from the start
	EXPECT_NEAR (slider->getValue (), 0.4f, 1e-6);
	driver.mouseMove (20, centreOf (0.8f)); // released: the handle follows the pointer again
	EXPECT_NEAR (slider->getValue (), 0.8f, 1e-6);
	// Down again at 0.8: fine from there.
	driver.mouseMove (20, centreOf (0.8f), fine);
	// 45 px is half the travel, so 0.8 - 0.5 / 10 = 0.75. Counting from the first start at 0.5
	// would give 0.48.
	driver.mouseMove (20, centreOf (0.8f) + 45., fine);
	EXPECT_NEAR (slider->getValue (), 0.75f, 1e-6);
	driver.mouseUp (20, centreOf (0.8f) + 45.);
}

TEST_F (VerticalSliderEx, TouchModeIgnoresAPressBesideTheHandle)
{
	slider->setSliderMode (CSlider::kTouchMode);
	EXPECT_EQ (driver.mouseDown (20, 20), kMouseEventNotHandled);
	EXPECT_FLOAT_EQ (slider->getValue (), 0.5f);
	EXPECT_TRUE (listener.events.empty ());
	EXPECT_FALSE (slider->isEditing ());
	driver.mouseMove (20, 30); // no tracking follows
	EXPECT_FLOAT_EQ (slider->getValue (), 0.5f);

	// On the handle (55 <= y < 65) it grips where it was pressed.
	EXPECT_EQ (driver.mouseDown (20, 56), kMouseEventHandled);
	EXPECT_NEAR (slider->getValue (), 0.5f, 1e-6);
	// 9 px up is 0.1 of the travel. The grip 1 px below the handle's top is kept, so the press
	// itself moves nothing.
	driver.mouseMove (20, 47);
	EXPECT_NEAR (slider->getValue (), 0.6f, 1e-6);
	driver.mouseUp (20, 47);
	// The bottom edge of the handle is outside.
	slider->setValue (0.5f);
	EXPECT_EQ (driver.mouseDown (20, 65), kMouseEventNotHandled);
}

TEST_F (VerticalSliderEx, RelativeTouchRestoresTheDefaultOnlyOnTheHandle)
{
	const CButtonState defaultClick (kLButton | CControl::kDefaultValueModifier);
	slider->setSliderMode (CSlider::kRelativeTouchMode);
	// Beside the handle: an ordinary drag that starts without a jump.
	EXPECT_EQ (driver.mouseDown (20, 20, defaultClick), kMouseEventHandled);
	EXPECT_NEAR (slider->getValue (), 0.5f, 1e-6);
	// 9 px up from the press adds 0.1 to the 0.5 the slider had, although the press was far from
	// the handle.
	driver.mouseMove (20, 11, defaultClick);
	EXPECT_NEAR (slider->getValue (), 0.6f, 1e-6);
	driver.mouseUp (20, 11, defaultClick);
	// On the handle: the default value.
	const float at = slider->getValue ();
	// The restore is a whole edit in itself: the result asks for no move or release, and the edit
	// is already closed.
	EXPECT_EQ (driver.mouseDown (20, centreOf (at), defaultClick), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
	EXPECT_FLOAT_EQ (slider->getValue (), 0.25f);
	EXPECT_FALSE (slider->isEditing ());
}

TEST_F (VerticalSliderEx, ADefaultValueClickNeedsExactlyTheModifier)
{
	EXPECT_EQ (driver.mouseDown (20, 30, CButtonState (kLButton | CControl::kDefaultValueModifier)),
	           kMouseDownEventHandledButDontNeedMovedOrUpEvents);
	// A jump to the pointer at y 30 would have given about 0.833.
	EXPECT_FLOAT_EQ (slider->getValue (), 0.25f);
	EXPECT_EQ (listener.kinds (), (std::vector<Kind> {Kind::ModifierClicked, Kind::BeginEdit,
	                                                  Kind::ValueChanged, Kind::EndEdit}));
	listener.clear ();
	// With the zoom modifier as well it is a fine drag (free click moves nothing at the press).
	EXPECT_EQ (driver.mouseDown (20, 30, CButtonState (kLButton | CControl::kDefaultValueModifier |
	                                                  CControl::kZoomModifier)),
	           kMouseEventHandled);
	EXPECT_FLOAT_EQ (slider->getValue (), 0.25f);
	EXPECT_TRUE (slider->isEditing ());
	driver.mouseUp (20, 30);
}

TEST_F (VerticalSliderEx, OnlyTheLeftButtonStartsADrag)
{
	EXPECT_EQ (driver.mouseDown (20, 30, CButtonState (kRButton)), kMouseEventNotHandled);
	EXPECT_FLOAT_EQ (slider->getValue (), 0.5f);
	EXPECT_EQ (listener.count (Kind::BeginEdit), 0u);
}

// The press already moves the value to 0.8, so the value to return to has to be taken before that
// jump.
TEST_F (VerticalSliderEx, ACancelledDragReturnsToThePressValue)
{
	driver.mouseDown (20, centreOf (0.8f));
	driver.mouseMove (20, centreOf (0.3f));
	ASSERT_NEAR (slider->getValue (), 0.3f, 1e-6);
	listener.clear ();
	EXPECT_EQ (driver.cancel (), kMouseEventHandled);
	EXPECT_FLOAT_EQ (slider->getValue (), 0.5f); // the value before the press moved it
	EXPECT_EQ (listener.kinds (), (std::vector<Kind> {Kind::ValueChanged, Kind::EndEdit}));
	EXPECT_FALSE (slider->isEditing ());
}

TEST_F (VerticalSliderEx, TheHandleIsDrawnWhereTheDragPutIt)
{
	for (float v : {0.f, 0.2f, 0.6f, 1.f})
	{
		driver.mouseDown (20, centreOf (v));
		driver.mouseUp (20, centreOf (v));
		driver.idle ();
		// For 0.2 the top is 10 + 0.8 x 90 = 82, so the handle covers rows 82 to 91, with track at
		// 81 and 92.
		const int top = static_cast<int> (std::lround (10. + (1. - v) * 90.));
		EXPECT_LE (colorDistance (driver.pixel (20, top), kSliderHandleColor), 2) << v;
		EXPECT_LE (colorDistance (driver.pixel (20, top + 9), kSliderHandleColor), 2) << v;
		// At the top end the row above the handle is outside the slider, as is the row below it at
		// the bottom end, so each is checked only where there is track.
		if (top > 10)
		{
			EXPECT_LE (colorDistance (driver.pixel (20, top - 1), kSliderTrackColor), 2) << v;
		}
		if (top < 100)
		{
			EXPECT_LE (colorDistance (driver.pixel (20, top + 10), kSliderTrackColor), 2) << v;
		}
	}
	driver.writePNG (artifactPath ("sliderex_top.png"));
}

// View and handle are both 10 high, so the travel is 0 and dividing by it would give no usable
// value. The press is still taken, but the value stays 0.3.
TEST_F (VerticalSliderEx, AHandleFillingTheTrackDoesNotMove)
{
	auto stuck = new CVerticalSliderEx (CRect (0, 0, 20, 10), &listener, 5, 0, 1, bitmaps.handle,
	                                    nullptr, CPoint (), kBottom);
	driver.frame ()->addView (stuck);
	stuck->setValue (0.3f);
	listener.clear ();
	EXPECT_EQ (driver.mouseDown (10, 5), kMouseEventHandled);
	driver.mouseMove (10, 2);
	EXPECT_FLOAT_EQ (stuck->getValue (), 0.3f);
	EXPECT_EQ (listener.count (Kind::ValueChanged), 0u);
	driver.mouseUp (10, 2);
}

TEST_F (VerticalSliderEx, ACopyIsAVerticalSliderExWithTheSameState)
{
	slider->setMin (-2.f);
	slider->setMax (6.f);
	slider->setValue (3.f);
	slider->setOffsetHandle (CPoint (1, 2));
	// newCopy hands over a reference; false takes it without adding another, so the copy is freed
	// at the end of the test.
	auto copy = SharedPointer<CBaseObject> (slider->newCopy (), false);
	auto sliderCopy = dynamic_cast<CVerticalSliderEx*> (copy.get ());
	ASSERT_NE (sliderCopy, nullptr);
	EXPECT_FLOAT_EQ (sliderCopy->getValue (), 3.f);
	EXPECT_FLOAT_EQ (sliderCopy->getMin (), -2.f);
	EXPECT_FLOAT_EQ (sliderCopy->getMax (), 6.f);
	EXPECT_EQ (sliderCopy->getHandle (), bitmaps.handle.get ());
	EXPECT_EQ (sliderCopy->getBackground (), bitmaps.track.get ());
	EXPECT_EQ (sliderCopy->getStyle (), slider->getStyle ());
	EXPECT_EQ (sliderCopy->getOffsetHandle (), CPoint (1, 2));
	EXPECT_EQ (sliderCopy->getTag (), 4);
}

TEST (HorizontalSliderEx, TheLeftStyleReadsZeroAtTheLeftAndTheCopyKeepsItsClass)
{
	// Taken before anything else is created. The inner block ends the life of driver, sliders and
	// bitmaps, so a reference left unreleased shows up as a count other than 0.
	LiveObjectBaseline baseline;
	{
		SliderBitmaps bitmaps {kTrackHeight};
		RecordingListener listener;
		FrameDriver driver (120, 30);
		// Handle 20 x 10 over a 110 x 10 track at (5, 5), handle offset 5: travel 80 from x = 10.
		auto slider = new CHorizontalSliderEx (CRect (5, 5, 115, 15), &listener, 6, 0, 1, bitmaps.handle,
		                                       bitmaps.track, CPoint (), kLeft);
		// The offset shortens the travel at both ends: 110 - 20 - 2 x 5 = 80.
		slider->setOffsetHandle (CPoint (5, 0));
		driver.frame ()->addView (slider);
		EXPECT_EQ (slider->getStyle (), kLeft | kHorizontal);
		driver.mouseDown (20, 10); // the handle's centre at the left end of its travel
		EXPECT_FLOAT_EQ (slider->getValue (), 0.f);
		driver.mouseMove (100, 10); // at the right end
		EXPECT_FLOAT_EQ (slider->getValue (), 1.f);
		// (40 - 20) / 80 = 0.25, which puts the handle at x 10 + 20 = 30, covering 30 to 49.
		driver.mouseMove (40, 10);
		EXPECT_NEAR (slider->getValue (), 0.25f, 1e-6);
		driver.mouseUp (40, 10);
		driver.idle ();
		EXPECT_LE (colorDistance (driver.pixel (30, 10), kSliderHandleColor), 2);
		EXPECT_LE (colorDistance (driver.pixel (49, 10), kSliderHandleColor), 2);
		EXPECT_LE (colorDistance (driver.pixel (51, 10), kSliderTrackColor), 2);

		auto copy = SharedPointer<CBaseObject> (slider->newCopy (), false);
		EXPECT_NE (dynamic_cast<CHorizontalSliderEx*> (copy.get ()), nullptr);
		// One reference each for the bitmaps object, the slider and its copy, which share the
		// handle.
		EXPECT_EQ (bitmaps.handle->getNbReference (), 3);
	}
	EXPECT_EQ (baseline.alive (), 0);
}

} // namespace
