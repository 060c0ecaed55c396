/*
 * Draws a level meter in an offscreen frame and measures it by counting lit pixels. The fixture
 * writes an "on" and an "off" image of the meter's size, and each test sets a value, calls idle to
 * draw, then reads the bar. Drawing also changes state: each pass lowers the held peak, the old
 * value, one step towards the level, so the number of idle calls matters. The later tests use
 * meters without the fixture for dirty state, missing bitmaps and copying.
 */
#include "support/framedriver.h"
#include "support/testimages.h"
#include "vstgui_lite/lib/cbitmap.h"
#include "vstgui_lite/lib/cvumeter.h"
#include <gtest/gtest.h>
#include <memory>

using namespace VSTGUI;
using namespace VSTGUI::Test;

namespace {

constexpr CColor kOn {0, 220, 0};
constexpr CColor kOff {200, 0, 0};
constexpr CColor kFrameBackground {kBlackCColor};

// Allows small colour differences; the two LED colours are much further apart than 8, so they
// cannot be confused.
bool near (const CColor& a, const CColor& b) { return colorDistance (a, b) <= 8; }

// A meter of 100 x 10 pixels (horizontal) or 10 x 100 (vertical) with ten LEDs, at (10, 10)
// in a frame of 120 x 120.
class MeterInFrame : public ::testing::Test
{
protected:
	// Bitmaps and view have the same size, 100 pixels along the bar, so each of the ten LEDs is 10
	// pixels long. The last idle gets the first drawing done before a test changes anything.
	void build (int32 style)
	{
		const bool horizontal = style & kHorizontal;
		const int w = horizontal ? 100 : 10;
		const int h = horizontal ? 10 : 100;
		ASSERT_TRUE (writeSolidPNG (folder.file ("on.png"), w, h, kOn));
		ASSERT_TRUE (writeSolidPNG (folder.file ("off.png"), w, h, kOff));
		driver = std::make_unique<FrameDriver> (120, 120);
		// The false flag takes over the creation reference instead of adding one, so the bitmaps
		// live on only through the meter once build returns.
		SharedPointer<CBitmap> on (new CBitmap (CResourceDescription (folder.file ("on.png"))), false);
		SharedPointer<CBitmap> off (new CBitmap (CResourceDescription (folder.file ("off.png"))), false);
		meter = new CVuMeter (CRect (10, 10, 10 + w, 10 + h), on, off, 10, style);
		driver->frame ()->addView (meter);
		driver->idle ();
	}

	// Lit pixels along the bar's middle line.
	int litLength ()
	{
		const CRect r (meter->getViewSize ());
		const bool horizontal = meter->getStyle () & kHorizontal;
		int lit = 0;
		// Both layouts start at 10 and are 10 pixels thick, so coordinate 15 runs through the
		// middle.
		for (int i = 0; i < (horizontal ? r.getWidth () : r.getHeight ()); ++i)
		{
			const CColor c = horizontal ? driver->pixel (static_cast<int> (r.left) + i, 15)
			                            : driver->pixel (15, static_cast<int> (r.top) + i);
			lit += near (c, kOn);
		}
		return lit;
	}

	// Members are destroyed in reverse order: the driver goes first, then the folder with its
	// images.
	LiveObjectBaseline baseline;
	TempFolder folder;
	std::unique_ptr<FrameDriver> driver;
	CVuMeter* meter {nullptr};
};

TEST_F (MeterInFrame, StartsAtRestWithEveryLedOff)
{
	build (kHorizontal);
	EXPECT_EQ (meter->getValue (), 0.f);
	EXPECT_EQ (meter->getOldValue (), 0.f);
	EXPECT_FLOAT_EQ (meter->getDecreaseStepValue (), 0.1f);
	EXPECT_EQ (litLength (), 0);
	EXPECT_TRUE (near (driver->pixel (50, 15), kOff));
}

TEST_F (MeterInFrame, HorizontalBarGrowsFromTheLeftInWholeLeds)
{
	build (kHorizontal);
	meter->setValue (0.34f);
	driver->idle ();
	// 0.34 of ten LEDs is 3.4, rounded to 3, so 30 pixels are lit and pixel 30 is the first dark
	// one.
	EXPECT_EQ (litLength (), 30);
	EXPECT_TRUE (near (driver->pixel (10 + 29, 15), kOn));
	EXPECT_TRUE (near (driver->pixel (10 + 30, 15), kOff));
}

TEST_F (MeterInFrame, VerticalBarGrowsFromTheBottom)
{
	build (kVertical);
	meter->setValue (0.36f);
	driver->idle ();
	// 3.6 rounds up to 4 LEDs. They fill from the bottom, so the lit rows start at 100 - 40 = 60.
	EXPECT_EQ (litLength (), 40);
	EXPECT_TRUE (near (driver->pixel (15, 10 + 59), kOff));
	EXPECT_TRUE (near (driver->pixel (15, 10 + 60), kOn));
	EXPECT_TRUE (near (driver->pixel (15, 10 + 99), kOn));
}

TEST_F (MeterInFrame, PeakFallsOneStepPerIdleUntilItReachesTheLevelThenDrawingStops)
{
	build (kHorizontal);
	meter->setValue (1.f);
	driver->idle ();
	EXPECT_EQ (litLength (), 100);

	meter->setValue (0.25f);
	std::vector<int> lit;
	const auto passesBefore = driver->drawPasses ();
	for (int i = 0; i < 12; ++i)
	{
		driver->idle ();
		lit.push_back (litLength ());
	}
	// 0.9, 0.8, ... 0.3, then the level 0.25 (three LEDs when rounded).
	EXPECT_EQ (lit, (std::vector<int> {90, 80, 70, 60, 50, 40, 30, 30, 30, 30, 30, 30}));
	EXPECT_FLOAT_EQ (meter->getOldValue (), 0.25f);
	// Seven steps bring the peak from 1.0 to 0.3 and an eighth sets it to 0.25. The remaining four
	// idles must not draw.
	EXPECT_EQ (driver->drawPasses () - passesBefore, 8u);
	EXPECT_FALSE (meter->isDirty ());
}

TEST_F (MeterInFrame, HigherValuePushesThePeakUpAtOnce)
{
	build (kHorizontal);
	meter->setValue (0.5f);
	driver->idle ();
	meter->setValue (0.2f);
	driver->idle ();
	// The peak falls from 0.5 to 0.4 in this pass and does not drop straight to 0.2. A level above
	// the peak needs no steps, so 0.8 shows at once.
	EXPECT_EQ (litLength (), 40);
	meter->setValue (0.8f);
	driver->idle ();
	EXPECT_EQ (litLength (), 80);
}

TEST_F (MeterInFrame, ResizedMeterDrawsItsBitmapsAtTheNewPlace)
{
	build (kHorizontal);
	meter->setValue (1.f);
	// Moved before any drawing at the new value, so a single idle must both paint the new place
	// and clear the old one.
	meter->setViewSize (CRect (10, 60, 110, 70));
	driver->idle ();
	EXPECT_TRUE (near (driver->pixel (50, 65), kOn));
	EXPECT_TRUE (near (driver->pixel (50, 15), kFrameBackground));
}

TEST_F (MeterInFrame, EveryReferenceIsGivenBackWithTheFrame)
{
	build (kVertical);
	meter->setValue (0.5f);
	driver->idle ();
	// Destroys the frame and with it the meter, so the meter pointer must not be used from here
	// on.
	driver.reset ();
	EXPECT_EQ (baseline.alive (), 0);
}

TEST (CVuMeter, SetDirtyFalseKeepsTheFallingPeak)
{
	CVuMeter meter (CRect (0, 0, 10, 100), nullptr, nullptr, 10);
	meter.setValue (0.2f);
	meter.setOldValue (0.9f);
	meter.setDirty (false);
	EXPECT_FLOAT_EQ (meter.getOldValue (), 0.9f);
	// The peak is still above the level, so the meter stays dirty; otherwise no further drawing
	// would be asked for and the peak would stop falling.
	EXPECT_TRUE (meter.isDirty ());
	meter.invalid ();
	EXPECT_FLOAT_EQ (meter.getOldValue (), 0.9f);
}

TEST (CVuMeter, WithoutAnOnBitmapNothingIsDrawnAndThePeakStays)
{
	LiveObjectBaseline baseline;
	{
		FrameDriver driver (60, 60);
		auto meter = new CVuMeter (CRect (10, 10, 50, 50), nullptr, nullptr, 10);
		driver.frame ()->addView (meter);
		meter->setOldValue (0.7f);
		meter->setValue (0.1f);
		driver.idle ();
		// A normal pass would have lowered the peak by one step to 0.6.
		EXPECT_FLOAT_EQ (meter->getOldValue (), 0.7f);
		EXPECT_TRUE (near (driver.pixel (30, 30), kFrameBackground));
	}
	EXPECT_EQ (baseline.alive (), 0);
}

TEST (CVuMeter, CopyKeepsBitmapsAndSettings)
{
	LiveObjectBaseline baseline;
	{
		TempFolder folder;
		ASSERT_TRUE (writeSolidPNG (folder.file ("on.png"), 4, 4, kOn));
		SharedPointer<CBitmap> on (new CBitmap (CResourceDescription (folder.file ("on.png"))), false);
		CVuMeter meter (CRect (0, 0, 4, 4), on, nullptr, 7, kHorizontal);
		meter.setDecreaseStepValue (0.25f);
		SharedPointer<CVuMeter> copy (dynamic_cast<CVuMeter*> (meter.newCopy ()), false);
		ASSERT_TRUE (copy);
		EXPECT_EQ (copy->getOnBitmap (), on.get ());
		EXPECT_EQ (copy->getOffBitmap (), nullptr);
		EXPECT_EQ (copy->getNbLed (), 7);
		EXPECT_EQ (copy->getStyle (), kHorizontal);
		EXPECT_FLOAT_EQ (copy->getDecreaseStepValue (), 0.25f);
		// Held by the local pointer, the meter and its copy: the copy shares the bitmap object and
		// adds a reference of its own.
		EXPECT_EQ (on->getNbReference (), 3);
	}
	EXPECT_EQ (baseline.alive (), 0);
}

} // namespace
