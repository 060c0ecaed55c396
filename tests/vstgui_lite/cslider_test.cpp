/*
 * Exercises the sliders from their geometry up to whole mouse gestures. The first tests call the
 * handle calculations directly; the SliderDrag fixture then puts one slider in a driven frame,
 * sends it pointer, wheel and key input, and compares its value, the listener's record and the
 * drawn pixels. Most expected values follow from one relation: the handle travels 90 pixels for
 * the full range, so 9 pixels are worth 0.1. The slider mode is partly process-wide state, so a
 * test that changes the global mode has to put it back.
 */
#include "support/filmstrip.h"
#include "support/framedriver.h"
#include "support/recordinglistener.h"
#include "support/testimages.h"
#include "vstgui_lite/lib/cbitmap.h"
#include "vstgui_lite/lib/cslider.h"
#include <cmath>
#include <gtest/gtest.h>

using namespace VSTGUI;
using namespace VSTGUI::Test;
using Kind = RecordingListener::Kind;

namespace {

// The sliders' track bitmap is 100 x 100.
constexpr int kTrackHeight = 100;

TEST (CSlider, OrientationBitsAndDefaults)
{
	// The style passed in asks for horizontal, but the class decides the orientation: the
	// constructor replaces that bit and keeps kBottom.
	CVerticalSlider vertical (CRect (0, 0, 20, 100), nullptr, -1, 0, 1, nullptr, nullptr, CPoint (),
	                          kBottom | kHorizontal);
	EXPECT_EQ (vertical.getStyle (), kBottom | kVertical);
	EXPECT_FALSE (vertical.isHorizontal ());
	CVerticalSlider verticalDefault (CRect (0, 0, 20, 100), nullptr, -1, 0, 1, nullptr, nullptr);
	EXPECT_EQ (verticalDefault.getStyle (), kBottom | kVertical);
	CHorizontalSlider horizontal (CRect (0, 0, 100, 20), nullptr, -1, 0, 1, nullptr, nullptr);
	EXPECT_EQ (horizontal.getStyle (), kLeft | kHorizontal);
	EXPECT_FLOAT_EQ (horizontal.getZoomFactor (), 10.f);
	EXPECT_EQ (horizontal.getSliderMode (), CSlider::kUseGlobal);
	EXPECT_EQ (horizontal.getMode (), CSlider::kFreeClickMode);
	EXPECT_EQ (CSlider::kTouchMode, 0);
	EXPECT_EQ (CSlider::kRelativeTouchMode, 1);
	EXPECT_EQ (CSlider::kFreeClickMode, 2);
	EXPECT_EQ (CSlider::kRampMode, 3);
}

TEST (CSlider, TheGlobalModeServesSlidersSetToUseIt)
{
	CHorizontalSlider global (CRect (0, 0, 100, 20), nullptr, -1, 0, 1, nullptr, nullptr);
	CHorizontalSlider own (CRect (0, 0, 100, 20), nullptr, -1, 0, 1, nullptr, nullptr);
	own.setSliderMode (CSlider::kRelativeTouchMode);
	// The global mode is static and is looked up when getMode is called, so it also reaches
	// sliders that already exist. A slider with a mode of its own is unaffected.
	CSlider::setGlobalMode (CSlider::kTouchMode);
	EXPECT_EQ (global.getMode (), CSlider::kTouchMode);
	EXPECT_EQ (own.getMode (), CSlider::kRelativeTouchMode);
	CSlider::setGlobalMode (CSlider::kUseGlobal); // no mode of its own: ignored
	EXPECT_EQ (CSlider::getGlobalMode (), CSlider::kTouchMode);
	// Also restores the mode that the defaults test expects from a slider without its own.
	CSlider::setGlobalMode (CSlider::kFreeClickMode);
	EXPECT_EQ (global.getMode (), CSlider::kFreeClickMode);
}

TEST (CSlider, TheHandleTravelsOverTheViewLessHandleAndOffsets)
{
	SliderBitmaps bitmaps {kTrackHeight};
	CVerticalSlider slider (CRect (10, 10, 30, 110), nullptr, -1, 0, 1, bitmaps.handle, bitmaps.track);
	EXPECT_EQ (slider.getSliderSize (), CPoint (20, 10));
	// The view is 100 high and the handle 10, which leaves 90 to travel.
	EXPECT_DOUBLE_EQ (slider.getHandleRange (), 90.);
	// kBottom: the maximum at the top.
	EXPECT_EQ (slider.calculateHandleRect (1.f), CRect (10, 10, 30, 20));
	EXPECT_EQ (slider.calculateHandleRect (0.f), CRect (10, 100, 30, 110));
	// The handle's top is 10 + (1 - 0.5) * 90 = 55.
	EXPECT_EQ (slider.calculateHandleRect (0.5f), CRect (10, 55, 30, 65));
	EXPECT_EQ (slider.calculateHandleRect (7.f), CRect (10, 10, 30, 20)); // limited

	slider.setOffsetHandle (CPoint (2, 5));
	// The offset is kept free at both ends: 100 - 10 - 2 * 5 = 80. The handle's top then runs from
	// 15 at the maximum to 95 at the minimum.
	EXPECT_DOUBLE_EQ (slider.getHandleRange (), 80.);
	EXPECT_EQ (slider.calculateHandleRect (1.f), CRect (12, 15, 32, 25));
	EXPECT_EQ (slider.calculateHandleRect (0.f), CRect (12, 95, 32, 105));

	CHorizontalSlider horizontal (CRect (0, 0, 100, 10), nullptr, -1, 0, 1, bitmaps.handle, nullptr);
	EXPECT_DOUBLE_EQ (horizontal.getHandleRange (), 80.);
	EXPECT_EQ (horizontal.calculateHandleRect (0.f), CRect (0, 0, 20, 10)); // kLeft: minimum left
	// The travel is 100 - 20 = 80, and a quarter of it is 20.
	EXPECT_EQ (horizontal.calculateHandleRect (0.25f), CRect (20, 0, 40, 10));
	horizontal.setStyle (kHorizontal | kRight);
	// With kRight the minimum lies on the right, so 0.25 puts the left edge at (1 - 0.25) * 80 =
	// 60.
	EXPECT_EQ (horizontal.calculateHandleRect (0.25f), CRect (60, 0, 80, 10));
}

TEST (CSlider, CalculateDeltaCentresTheHandleInFreeClickModeAndKeepsItElsewhere)
{
	SliderBitmaps bitmaps {kTrackHeight};
	CVerticalSlider slider (CRect (10, 10, 30, 110), nullptr, -1, 0, 1, bitmaps.handle, nullptr);
	slider.setValue (0.5f); // handle 55..65
	slider.setSliderMode (CSlider::kFreeClickMode);
	CRect rect;
	// The delta is what gets subtracted from the pointer to find the handle's place in its travel.
	// In free click it is the view's top plus half the handle, 10 + 5, wherever the pointer is.
	// The optional second argument receives the current handle rectangle.
	EXPECT_DOUBLE_EQ (slider.calculateDelta (CPoint (20, 30), &rect), 15.);
	EXPECT_EQ (rect, CRect (10, 55, 30, 65));
	slider.setSliderMode (CSlider::kTouchMode);
	// Gripped 3 px below the handle's top: the pointer's position stays the value's.
	EXPECT_DOUBLE_EQ (slider.calculateDelta (CPoint (20, 58)), 13.);
	// Off the handle the same sum applies and may be negative: 20 - 55 + 10 = -25.
	EXPECT_DOUBLE_EQ (slider.calculateDelta (CPoint (20, 20)), -25.);
}

// A vertical slider 20 x 100 at (10, 10), handle 20 x 10: travel 90, kBottom.
class SliderDrag : public ::testing::Test
{
protected:
	SliderDrag () : driver (40, 120)
	{
		slider = new CVerticalSlider (CRect (10, 10, 30, 110), &listener, 3, 0, 1, bitmaps.handle,
		                              bitmaps.track);
		// The frame takes over the slider here, so the fixture keeps a plain pointer and does not
		// release it.
		driver.frame ()->addView (slider);
		slider->setValue (0.5f);
		// Draws the initial state, so that later checks start from an up-to-date frame.
		driver.idle ();
	}
	// The frame y of the handle's centre for a normalized value.
	static double centreOf (float normalized) { return 10. + (1. - normalized) * 90. + 5.; }

	SliderBitmaps bitmaps {kTrackHeight};
	FrameDriver driver;
	RecordingListener listener;
	CVerticalSlider* slider;
};

TEST_F (SliderDrag, FreeClickMovesTheHandleCentreToThePointer)
{
	slider->setSliderMode (CSlider::kFreeClickMode);
	EXPECT_EQ (driver.mouseDown (20, 30), kMouseEventHandled);
	// The press at 30 less the delta of 15 leaves 15 of 90 pixels from the top, so the value is 1
	// - 15 / 90 = 5/6.
	EXPECT_NEAR (slider->getValue (), 5.f / 6.f, 1e-6);
	driver.mouseMove (20, centreOf (0.25f));
	EXPECT_NEAR (slider->getValue (), 0.25f, 1e-6);
	// Far below the view, and outside the frame too: the drag still receives the move, and the
	// value stops at the minimum.
	driver.mouseMove (20, 500);
	EXPECT_FLOAT_EQ (slider->getValue (), 0.f);
	driver.mouseUp (20, 500);
	EXPECT_FALSE (slider->isEditing ());
	EXPECT_EQ (listener.kinds ().front (), Kind::BeginEdit);
	EXPECT_EQ (listener.kinds ().back (), Kind::EndEdit);
	// One change for the press and one for each of the two moves.
	EXPECT_EQ (listener.count (Kind::ValueChanged), 3u);
}

TEST_F (SliderDrag, TouchModeRefusesAPressBesideTheHandleAndKeepsTheGrip)
{
	slider->setSliderMode (CSlider::kTouchMode);
	// The handle covers 55 to 65 at 0.5, so a press at 20 misses it. It must leave no trace, not
	// even a begun edit.
	EXPECT_EQ (driver.mouseDown (20, 20), kMouseEventNotHandled);
	EXPECT_FLOAT_EQ (slider->getValue (), 0.5f);
	EXPECT_TRUE (listener.events.empty ());

	EXPECT_EQ (driver.mouseDown (20, 58), kMouseEventHandled);
	EXPECT_NEAR (slider->getValue (), 0.5f, 1e-6);
	// From 58 to 49 is 9 of 90 pixels, which adds 0.1.
	driver.mouseMove (20, 49); // 9 px up
	EXPECT_NEAR (slider->getValue (), 0.6f, 1e-6);
	driver.mouseUp (20, 49);
}

TEST_F (SliderDrag, RelativeTouchMovesByThePointersTravelWithoutAJump)
{
	slider->setSliderMode (CSlider::kRelativeTouchMode);
	// The press misses the handle as in the touch mode test, but here it is accepted. Only the
	// travel after it counts: 20 to 11 is again 9 pixels.
	EXPECT_EQ (driver.mouseDown (20, 20), kMouseEventHandled);
	EXPECT_NEAR (slider->getValue (), 0.5f, 1e-6);
	driver.mouseMove (20, 11);
	EXPECT_NEAR (slider->getValue (), 0.6f, 1e-6);
	driver.mouseUp (20, 11);
}

TEST_F (SliderDrag, RampModeMovesTheHandleTowardsThePointerOnIdle)
{
	slider->setSliderMode (CSlider::kRampMode);
	EXPECT_EQ (driver.mouseDown (20, 20), kMouseEventHandled); // beside the handle, above it
	EXPECT_FLOAT_EQ (slider->getValue (), 0.5f);
	// Centred on 20, the handle's top would be at 15, which is 5 pixels below the top of its
	// travel. The ramp goes in steps of 0.1 per idle, and the last step from 0.9 is cut short to
	// end exactly here, at about 0.944.
	const float target = 1.f - 5.f / 90.f;
	for (float expected : {0.6f, 0.7f, 0.8f, 0.9f, target})
	{
		driver.idle ();
		EXPECT_NEAR (slider->getValue (), expected, 1e-5);
	}
	driver.idle (); // arrived: no more ramping
	EXPECT_NEAR (slider->getValue (), target, 1e-5);
	driver.mouseMove (20, centreOf (0.2f)); // now the handle's centre follows the pointer
	EXPECT_NEAR (slider->getValue (), 0.2f, 1e-5);
	driver.mouseUp (20, centreOf (0.2f));
	// Five ramp steps and one move. The idle after arrival must not report again.
	EXPECT_EQ (listener.count (Kind::ValueChanged), 6u);

	// On the handle it grips like touch mode.
	listener.clear ();
	// Two pixels above the centre is still on the handle, so no ramp starts. The next move goes 9
	// pixels further up and adds 0.1.
	driver.mouseDown (20, centreOf (0.2f) - 2);
	driver.mouseMove (20, centreOf (0.2f) - 11);
	EXPECT_NEAR (slider->getValue (), 0.3f, 1e-5);
	driver.mouseUp (20, centreOf (0.2f) - 11);
}

TEST_F (SliderDrag, TheZoomModifierAdjustsFinelyFromWhereItWentDown)
{
	const CButtonState fine (kLButton | CControl::kZoomModifier);
	slider->setSliderMode (CSlider::kFreeClickMode);
	EXPECT_EQ (driver.mouseDown (20, 30, fine), kMouseEventHandled);
	EXPECT_FLOAT_EQ (slider->getValue (), 0.5f); // the press moves nothing, not even in free click
	// The fine value is the start plus a tenth of the distance from the start to the value under
	// the pointer. Here the pointer is at 0.5, the start itself, so nothing changes even though it
	// moved 30 pixels since the press.
	driver.mouseMove (20, centreOf (0.5f), fine);
	EXPECT_FLOAT_EQ (slider->getValue (), 0.5f);
	// The pointer's value is 1.5 and is not limited before the division: 0.5 + (1.5 - 0.5) / 10 =
	// 0.6. Limiting it to 1 first would give 0.55.
	driver.mouseMove (20, centreOf (0.5f) - 90., fine); // a whole travel up
	EXPECT_NEAR (slider->getValue (), 0.6f, 1e-6);
	// The start is still 0.5 and not the last fine value: 0.5 + (0 - 0.5) / 10 = 0.45.
	driver.mouseMove (20, centreOf (0.5f) + 45., fine); // half a travel below the start
	EXPECT_NEAR (slider->getValue (), 0.45f, 1e-6);
	driver.mouseMove (20, centreOf (0.3f)); // released: the handle follows the pointer again
	EXPECT_NEAR (slider->getValue (), 0.3f, 1e-6);
	// Down a second time in the same drag: fine again from 0.3, no jump.
	driver.mouseMove (20, centreOf (0.3f), fine);
	// The start is taken anew each time the modifier goes down. With the old start of 0.5 the
	// value would jump to 0.48.
	EXPECT_NEAR (slider->getValue (), 0.3f, 1e-6);
	driver.mouseMove (20, centreOf (0.3f) - 90., fine);
	EXPECT_NEAR (slider->getValue (), 0.4f, 1e-6);
	driver.mouseUp (20, centreOf (0.3f));
}

TEST_F (SliderDrag, ADefaultValueClickAndACancelledDrag)
{
	slider->setDefaultValue (0.2f);
	// The press does the whole job and opens no drag, which the result tells the frame.
	EXPECT_EQ (driver.mouseDown (20, 30, CButtonState (kLButton | CControl::kDefaultValueModifier)),
	           kMouseDownEventHandledButDontNeedMovedOrUpEvents);
	EXPECT_FLOAT_EQ (slider->getValue (), 0.2f);
	EXPECT_FALSE (slider->isEditing ());

	listener.clear ();
	// Pressing on the handle's centre leaves the value alone, so 0.2 is what the drag starts from
	// and what cancelling must restore.
	driver.mouseDown (20, centreOf (0.2f));
	driver.mouseMove (20, centreOf (0.7f));
	ASSERT_NEAR (slider->getValue (), 0.7f, 1e-6);
	EXPECT_EQ (driver.cancel (), kMouseEventHandled);
	EXPECT_FLOAT_EQ (slider->getValue (), 0.2f);
	EXPECT_FALSE (slider->isEditing ());
	EXPECT_EQ (listener.kinds ().back (), Kind::EndEdit);
	// The restored value is reported as well; otherwise the listener would be left with 0.7.
	EXPECT_FLOAT_EQ (listener.reportedValues ().back (), 0.2f);
}

TEST_F (SliderDrag, TheHandleIsDrawnAtItsPosition)
{
	for (float v : {0.f, 0.2f, 0.5f, 1.f})
	{
		slider->setValue (v);
		driver.idle ();
		// Rounded because 0.2f is not exactly 0.2: the sum falls just short of 82, and a plain
		// cast would give 81.
		const int top = static_cast<int> (std::lround (10 + (1. - v) * 90.));
		EXPECT_LE (colorDistance (driver.pixel (20, top), kSliderHandleColor), 2) << v;
		// Near the left edge in the handle's last row, which together with the first check covers
		// its full height.
		EXPECT_LE (colorDistance (driver.pixel (11, top + 9), kSliderHandleColor), 2) << v;
		// At the maximum the row above the handle is outside the slider and shows no track. The
		// check below does the same for the minimum.
		if (top > 10)
		{
			EXPECT_LE (colorDistance (driver.pixel (20, top - 1), kSliderTrackColor), 2) << v;
		}
		if (top + 10 < 110)
		{
			EXPECT_LE (colorDistance (driver.pixel (20, top + 10), kSliderTrackColor), 2) << v;
		}
	}
	slider->setValue (0.25f);
	driver.idle ();
	driver.writePNG (artifactPath ("cslider_quarter.png"));
}

TEST_F (SliderDrag, WheelAndArrowKeys)
{
	// One wheel step adds 0.1.
	EXPECT_TRUE (driver.wheel (20, 60, 1.f));
	EXPECT_NEAR (slider->getValue (), 0.6f, 1e-6);
	// Keys go to the focus view, so without this the slider would not get the arrow key.
	driver.frame ()->setFocusView (slider);
	// Shift makes the step ten times finer, 0.01 instead of 0.1.
	EXPECT_TRUE (driver.keyDown (FrameDriver::virtualKey (VKEY_DOWN, MODIFIER_SHIFT)));
	EXPECT_NEAR (slider->getValue (), 0.59f, 1e-6);
	EXPECT_EQ (listener.count (Kind::ValueChanged), 2u);
}

TEST (CSlider, DrawStylesWithoutBitmaps)
{
	FrameDriver driver (100, 20);
	auto slider = new CHorizontalSlider (CRect (0, 0, 100, 20), nullptr, -1, 0, 1, nullptr, nullptr);
	slider->setDrawStyle (CSlider::kDrawBack | CSlider::kDrawValue);
	slider->setBackColor (kBlackCColor);
	slider->setValueColor (kYellowCColor);
	slider->setValue (0.3f);
	driver.frame ()->addView (slider);
	driver.redrawAll ();
	// 0.3 of the 100 pixel width is filled, so the border lies at 30; the next two checks look 2
	// pixels to either side of it.
	EXPECT_LE (colorDistance (driver.pixel (5, 10), kYellowCColor), 2);
	EXPECT_LE (colorDistance (driver.pixel (28, 10), kYellowCColor), 2);
	EXPECT_LE (colorDistance (driver.pixel (32, 10), kBlackCColor), 2);

	// The fill now spans from the centre at 50 to the value at 30, so 40 is filled while 5 and 55
	// are not.
	slider->setDrawStyle (CSlider::kDrawBack | CSlider::kDrawValue | CSlider::kDrawValueFromCenter);
	driver.idle ();
	EXPECT_LE (colorDistance (driver.pixel (5, 10), kBlackCColor), 2);
	EXPECT_LE (colorDistance (driver.pixel (40, 10), kYellowCColor), 2);
	EXPECT_LE (colorDistance (driver.pixel (55, 10), kBlackCColor), 2);
}

TEST (CSlider, CopiesKeepTheirClassAndEveryReferenceIsGivenBack)
{
	// Taken before anything is created. The inner block must close before the count is read, so
	// that the frame, the copy and the bitmaps are gone by then.
	LiveObjectBaseline baseline;
	{
		SliderBitmaps bitmaps {kTrackHeight};
		FrameDriver driver (40, 120);
		auto slider = new CVerticalSlider (CRect (0, 0, 20, 100), nullptr, 9, 0, 1, bitmaps.handle,
		                                   bitmaps.track);
		slider->setValue (0.4f);
		slider->setOffsetHandle (CPoint (0, 2));
		slider->setSliderMode (CSlider::kTouchMode);
		driver.frame ()->addView (slider);
		// newCopy hands over a reference; false makes the pointer adopt it instead of adding
		// another, which would never be given back.
		auto copy = SharedPointer<CBaseObject> (slider->newCopy (), false);
		auto verticalCopy = dynamic_cast<CVerticalSlider*> (copy.get ());
		ASSERT_NE (verticalCopy, nullptr);
		EXPECT_EQ (verticalCopy->getHandle (), bitmaps.handle.get ());
		EXPECT_EQ (verticalCopy->getBackground (), bitmaps.track.get ());
		EXPECT_EQ (verticalCopy->getOffsetHandle (), CPoint (0, 2));
		EXPECT_EQ (verticalCopy->getSliderMode (), CSlider::kTouchMode);
		EXPECT_EQ (verticalCopy->getStyle (), slider->getStyle ());
		EXPECT_FLOAT_EQ (verticalCopy->getValue (), 0.4f);
		// One reference each for the bitmaps holder, the slider and its copy: copies share the
		// bitmap.
		EXPECT_EQ (bitmaps.handle->getNbReference (), 3);
		driver.redrawAll ();
	}
	EXPECT_EQ (baseline.alive (), 0);
}

} // namespace
