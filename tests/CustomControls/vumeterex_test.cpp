#include "vstgui_lite/support/framedriver.h"
#include "vstgui_lite/support/testimages.h"
#include "vstgui_lite/lib/cbitmap.h"
#include "vumeterex.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

using namespace VSTGUI;
using namespace VSTGUI::Test;

namespace {

constexpr CColor kFrameBackground {kBlackCColor};

// LED bitmaps: the on-bitmap green, the off-bitmap red, both with a blue channel of twice the
// position along the bar, so a pixel tells which bitmap it came from and from where.
CColor onColor (int position) { return CColor (0, 220, static_cast<uint8> (2 * position)); }
CColor offColor (int position) { return CColor (200, 0, static_cast<uint8> (2 * position)); }

// Analog film strip: frame k has its own colour.
CColor frameColor (int k) { return CColor (static_cast<uint8> (3 * k), static_cast<uint8> (255 - 3 * k), 60); }

int frameOf (const CColor& c)
{
	const int k = (c.red + 1) / 3;
	return colorDistance (c, frameColor (k)) <= 2 ? k : -1;
}

SharedPointer<CBitmap> loadBitmap (const std::string& path)
{
	return SharedPointer<CBitmap> (new CBitmap (CResourceDescription (path)), false);
}

enum class Lit
{
	On,
	Off,
	Neither,
};

// A frame with one meter at (10, 10).
class MeterFixture : public ::testing::Test
{
protected:
	// LED meter of `length` x 4 (horizontal) or 4 x `length` (vertical) pixels.
	CVuMeterEx* buildLeds (int32 style, bool inverted, int32 leds, int length = 100)
	{
		const bool horizontal = style & kHorizontal;
		const int w = horizontal ? length : 4;
		const int h = horizontal ? 4 : length;
		const auto along = [horizontal] (int x, int y) { return (horizontal ? x : y) % 128; };
		EXPECT_TRUE (writePNG (folder.file ("on.png"), w, h, [&] (int x, int y) { return onColor (along (x, y)); }));
		EXPECT_TRUE (writePNG (folder.file ("off.png"), w, h, [&] (int x, int y) { return offColor (along (x, y)); }));
		driver = std::make_unique<FrameDriver> (w + 20, h + 20);
		auto on = loadBitmap (folder.file ("on.png"));
		auto off = loadBitmap (folder.file ("off.png"));
		meter = new CVuMeterEx (CRect (10, 10, 10 + w, 10 + h), on, off, leds, inverted, false, style);
		driver->frame ()->addView (meter);
		driver->idle ();
		return meter;
	}

	// Analog meter 4 x 65 over a strip of 80 frames of 65 pixels.
	CVuMeterEx* buildAnalog (bool inverted, bool withOnBitmap = true, bool withStrip = true)
	{
		EXPECT_TRUE (writePNG (folder.file ("strip.png"), 4, 65 * 80,
		                       [] (int, int y) { return frameColor (y / 65); }));
		EXPECT_TRUE (writeSolidPNG (folder.file ("needle.png"), 4, 65, kWhiteCColor));
		driver = std::make_unique<FrameDriver> (24, 85);
		auto on = withOnBitmap ? loadBitmap (folder.file ("needle.png")) : SharedPointer<CBitmap> ();
		meter = new CVuMeterEx (CRect (10, 10, 14, 75), on, nullptr, 80, inverted, true, kVertical);
		if (withStrip)
			meter->setBackground (loadBitmap (folder.file ("strip.png")));
		driver->frame ()->addView (meter);
		driver->idle ();
		return meter;
	}

	// One GUI timer tick: the binding sets the value and redraws the meter.
	void tick (float value)
	{
		meter->setValue (value);
		meter->invalid ();
		driver->idle ();
	}

	// What the pixel at `position` along the bar shows; a pixel of a bitmap drawn out of place
	// counts as neither.
	Lit at (int position)
	{
		const bool horizontal = meter->getStyle () & kHorizontal;
		const CColor c = horizontal ? driver->pixel (10 + position, 12) : driver->pixel (12, 10 + position);
		if (colorDistance (c, onColor (position % 128)) <= 2)
			return Lit::On;
		if (colorDistance (c, offColor (position % 128)) <= 2)
			return Lit::Off;
		return Lit::Neither;
	}

	int litCount (int length)
	{
		int n = 0;
		for (int i = 0; i < length; ++i)
			n += at (i) == Lit::On;
		return n;
	}

	// The frame the analog meter shows, when its top and bottom rows agree.
	int shownFrame ()
	{
		const int top = frameOf (driver->pixel (12, 10));
		const int bottom = frameOf (driver->pixel (12, 10 + 64));
		return top == bottom ? top : -2;
	}

	LiveObjectBaseline baseline;
	TempFolder folder;
	std::unique_ptr<FrameDriver> driver;
	CVuMeterEx* meter {nullptr};
};

TEST_F (MeterFixture, ConstructorSetsTheFlagsAndTheFilmStripDefaults)
{
	buildLeds (kVertical, true, 10);
	EXPECT_TRUE (meter->isInverted ());
	EXPECT_FALSE (meter->isAnalog ());
	EXPECT_EQ (meter->getZero_dB_Frame (), 52.);
	EXPECT_EQ (meter->getHtOneImage (), 65.);
	EXPECT_EQ (meter->getImageCount (), 80.);
	EXPECT_EQ (meter->getNbLed (), 10);
	EXPECT_EQ (meter->getStyle (), kVertical);
	EXPECT_FLOAT_EQ (meter->getDecreaseStepValue (), 0.1f);
}

// Ten LEDs at level 0.34: trunc (10 x 0.34 + 0.5) = 3 LEDs, 30 of the 100 pixels.
struct DirectionCase
{
	int32 style;
	bool inverted;
	int firstLit;
	int endLit;
};

class LedDirections : public MeterFixture, public ::testing::WithParamInterface<DirectionCase>
{
};

TEST_P (LedDirections, LightWholeLedsFromTheirStartEdgeWithPixelsInPlace)
{
	const auto& c = GetParam ();
	buildLeds (c.style, c.inverted, 10);
	tick (0.34f);
	driver->writePNG (artifactPath ("vumeterex_leds_" + std::to_string (c.style) + (c.inverted ? "_inverted" : "") + ".png"));
	for (int i = 0; i < 100; ++i)
		EXPECT_EQ (at (i), (i >= c.firstLit && i < c.endLit) ? Lit::On : Lit::Off) << "at " << i;
}

INSTANTIATE_TEST_SUITE_P (CVuMeterEx, LedDirections,
                          ::testing::Values (DirectionCase {kHorizontal, false, 0, 30},
                                             DirectionCase {kHorizontal, true, 70, 100},
                                             DirectionCase {kVertical, false, 70, 100},
                                             DirectionCase {kVertical, true, 0, 30}));

TEST_F (MeterFixture, LitLengthRoundsToWholeLeds)
{
	buildLeds (kHorizontal, false, 10);
	const std::vector<std::pair<float, int>> cases {{0.04f, 0}, {0.06f, 10}, {0.96f, 100},
	                                                {0.5f, 50}, {1.f, 100}, {0.f, 0}};
	for (const auto& [level, lit] : cases)
	{
		meter->setOldValue (0.f);
		tick (level);
		EXPECT_EQ (litCount (100), lit) << "level " << level;
	}
}

TEST_F (MeterFixture, ValueBeyondTheRangeIsLimited)
{
	buildLeds (kHorizontal, false, 10);
	tick (1.7f);
	EXPECT_FLOAT_EQ (meter->getValue (), 1.f);
	EXPECT_EQ (litCount (100), 100);
	tick (std::numeric_limits<float>::quiet_NaN ());
	for (int i = 0; i < 100; ++i)
		ASSERT_NE (at (i), Lit::Neither) << "at " << i;
}

TEST_F (MeterFixture, TwoLedMeterSwitchesAtAHalfWithoutDecayOrDetector)
{
	buildLeds (kHorizontal, false, 2);
	// A slow detector would hold the bar back; the two-LED meter does not use it.
	meter->initDetector (20.f, 5000.f, 5000.f, true, kDetectModePeak, false);
	tick (0.5f);
	EXPECT_EQ (litCount (100), 100);
	tick (0.49f);
	EXPECT_EQ (litCount (100), 0);
	tick (1.f);
	EXPECT_EQ (litCount (100), 100);
	tick (0.f);
	EXPECT_EQ (litCount (100), 0);
	EXPECT_EQ (meter->getOldValue (), 0.f);
	EXPECT_EQ (meter->getDetector ().getEnvelope (), 0.f);
}

TEST_F (MeterFixture, FallingPeakKeepsRedrawingByItselfUntilItReachesTheValue)
{
	buildLeds (kHorizontal, false, 10);
	tick (1.f);
	EXPECT_EQ (litCount (100), 100);
	meter->setValue (0.f);
	std::vector<int> lit;
	const auto passes = driver->drawPasses ();
	for (int i = 0; i < 12; ++i)
	{
		driver->idle ();
		lit.push_back (litCount (100));
	}
	EXPECT_EQ (lit, (std::vector<int> {90, 80, 70, 60, 50, 40, 30, 20, 10, 0, 0, 0}));
	EXPECT_EQ (driver->drawPasses () - passes, 10u);
	EXPECT_FALSE (meter->isDirty ());
}

// The reference: the falling peak and a detector of the same settings, stepped once per tick.
struct Reference
{
	Reference (float decreaseStep, float attack_ms, float release_ms, uint32 mode, bool logMeter)
	: decreaseStep (decreaseStep)
	{
		detector.init (20.f, attack_ms, release_ms, true, mode, logMeter);
	}
	float step (float value)
	{
		peak = std::max (peak - decreaseStep, value);
		return detector.detect (peak);
	}
	float decreaseStep;
	float peak {0.f};
	CMeterDetector detector;
};

int expectedLit (float level, int leds, int length)
{
	const float n = static_cast<float> (leds);
	const double o = std::trunc (0.5 + (std::trunc (n * level + 0.5f) / n) * length);
	return o < 1. ? 0 : static_cast<int> (o);
}

TEST_F (MeterFixture, BarFollowsTheDetectorsAttackAndRelease)
{
	// 1000 LEDs on 1000 pixels: one pixel per thousandth of the level.
	buildLeds (kHorizontal, false, 1000, 1000);
	// No peak hold (a decrease step of a whole range), attack 100 ms = 2 ticks, release 300 ms
	// = 6 ticks.
	meter->setDecreaseStepValue (1.f);
	meter->initDetector (20.f, 100.f, 300.f, true, kDetectModePeak, false);
	Reference reference (1.f, 100.f, 300.f, kDetectModePeak, false);

	const std::vector<float> input {1.f, 1.f, 1.f, 1.f, 1.f, 1.f, 1.f, 1.f, 1.f, 1.f, 1.f, 1.f,
	                                0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.5f, 0.5f, 0.2f};
	std::vector<int> shown;
	for (size_t i = 0; i < input.size (); ++i)
	{
		tick (input[i]);
		shown.push_back (litCount (1000));
		EXPECT_EQ (shown.back (), expectedLit (reference.step (input[i]), 1000, 1000)) << "tick " << i;
	}
	// Two ticks of attack cover all but 36.7 % of the way up.
	EXPECT_NEAR (shown[1], 633, 1);
	// Six ticks of release from (nearly) full scale leave 36.7 %.
	EXPECT_NEAR (shown[17], 0.367 * shown[11], 2);
}

TEST_F (MeterFixture, PeakFallsAndTheDetectorSmoothsTheFall)
{
	buildLeds (kHorizontal, false, 1000, 1000);
	meter->initDetector (20.f, 0.f, 300.f, true, kDetectModePeak, false);
	Reference reference (0.1f, 0.f, 300.f, kDetectModePeak, false);
	tick (1.f);
	EXPECT_EQ (litCount (1000), expectedLit (reference.step (1.f), 1000, 1000));
	// The input stops: no further ticks, the frame keeps redrawing while the peak falls.
	meter->setValue (0.f);
	for (int i = 0; i < 10; ++i)
	{
		driver->idle ();
		EXPECT_EQ (litCount (1000), expectedLit (reference.step (0.f), 1000, 1000)) << "draw " << i;
	}
	EXPECT_EQ (meter->getOldValue (), 0.f);
}

TEST_F (MeterFixture, LogMeterShowsMinus20DbAtTwoThirds)
{
	buildLeds (kVertical, false, 30, 90);
	meter->initDetector (20.f, 0.f, 0.f, true, kDetectModePeak, true);
	tick (0.1f);
	EXPECT_EQ (litCount (90), 60);
	meter->setOldValue (0.f);
	tick (0.001f);
	EXPECT_EQ (litCount (90), 0);
}

TEST_F (MeterFixture, InitDetectorStoresTheSettingsAndEmptiesTheEnvelope)
{
	buildLeds (kHorizontal, false, 10);
	tick (0.8f);
	meter->initDetector (20.f, 12.f, 340.f, true, kDetectModeRMS, true);
	const CMeterDetector& d = meter->getDetector ();
	EXPECT_EQ (d.getRate (), 20.f);
	EXPECT_EQ (d.getAttackTime (), 12.f);
	EXPECT_EQ (d.getReleaseTime (), 340.f);
	EXPECT_TRUE (d.getTCModeAnalog ());
	EXPECT_EQ (d.getDetectMode (), kDetectModeRMS);
	EXPECT_TRUE (d.getLogMeter ());
	EXPECT_EQ (d.getEnvelope (), 0.f);
}

TEST_F (MeterFixture, ResizedMeterDrawsAtItsNewPlace)
{
	buildLeds (kHorizontal, false, 10);
	tick (1.f);
	meter->setViewSize (CRect (10, 14, 110, 18));
	tick (1.f);
	EXPECT_EQ (colorDistance (driver->pixel (10 + 50, 16), onColor (50)), 0);
	EXPECT_EQ (colorDistance (driver->pixel (10 + 50, 12), kFrameBackground), 0);
}

TEST_F (MeterFixture, WithoutAnOnBitmapNothingIsDrawnAndNothingSteps)
{
	buildLeds (kHorizontal, false, 10);
	meter->setOnBitmap (nullptr);
	meter->initDetector (20.f, 100.f, 300.f, true, kDetectModePeak, false);
	meter->setOldValue (0.6f);
	// Cover the old drawing, then let the meter draw.
	meter->setVisible (false);
	driver->idle ();
	meter->setVisible (true);
	tick (0.9f);
	for (int x = 0; x < 100; ++x)
		ASSERT_EQ (colorDistance (driver->pixel (10 + x, 12), kFrameBackground), 0) << "at " << x;
	EXPECT_FLOAT_EQ (meter->getOldValue (), 0.6f);
	EXPECT_EQ (meter->getDetector ().getEnvelope (), 0.f);
}

// Default film strip (80 frames of 65 pixels, zero-dB frame 52).
struct NeedleCase
{
	bool inverted;
	float level;
	int frame;
};

class Needle : public MeterFixture, public ::testing::WithParamInterface<NeedleCase>
{
};

TEST_P (Needle, ShowsTheWholeFrameOfTheLevel)
{
	const auto& c = GetParam ();
	buildAnalog (c.inverted);
	tick (c.level);
	driver->writePNG (artifactPath ("vumeterex_needle_" + std::to_string (c.frame) + ".png"));
	EXPECT_EQ (shownFrame (), c.frame);
}

INSTANTIATE_TEST_SUITE_P (CVuMeterEx, Needle,
                          ::testing::Values (NeedleCase {false, 1.f, 79}, NeedleCase {false, 0.5f, 39},
                                             NeedleCase {false, 0.f, 0}, NeedleCase {false, 0.25f, 19},
                                             NeedleCase {true, 0.f, 51}, NeedleCase {true, 1.f, 0},
                                             NeedleCase {true, 0.5f, 25}));

TEST_F (MeterFixture, NeedleFollowsTheDetector)
{
	buildAnalog (false);
	meter->setDecreaseStepValue (1.f);
	meter->initDetector (20.f, 50.f, 300.f, true, kDetectModePeak, false);
	// One tick of a 50 ms attack at 20 steps per second: 63.3 % of the way, frame 50.
	tick (1.f);
	EXPECT_EQ (shownFrame (), 50);
}

TEST_F (MeterFixture, FrameHeightBelowOnePixelMovesTheStripWithoutSnapping)
{
	buildAnalog (false);
	meter->setHtOneImage (0.5);
	tick (1.f);
	// Offset floor (1 x 0.5 x 79) = 39 rows: the view's top row is strip row 39 (frame 0),
	// its row 30 strip row 69 (frame 1).
	EXPECT_EQ (frameOf (driver->pixel (12, 10)), 0);
	EXPECT_EQ (frameOf (driver->pixel (12, 10 + 30)), 1);
}

TEST_F (MeterFixture, AbsurdFilmStripGeometryShowsTheFirstFrame)
{
	buildAnalog (false);
	meter->setHtOneImage (std::numeric_limits<double>::infinity ());
	tick (0.f);
	EXPECT_EQ (shownFrame (), 0);
	tick (1.f);
	EXPECT_EQ (shownFrame (), 0);
	meter->setHtOneImage (0.);
	tick (1.f);
	EXPECT_EQ (shownFrame (), 0);
}

TEST_F (MeterFixture, AnalogMeterWithoutAnOnBitmapDrawsNothing)
{
	buildAnalog (false, false);
	tick (1.f);
	EXPECT_EQ (colorDistance (driver->pixel (12, 40), kFrameBackground), 0);
	EXPECT_EQ (meter->getOldValue (), 0.f);
}

TEST_F (MeterFixture, AnalogMeterWithoutAFilmStripDrawsNothingAndDoesNotStep)
{
	buildAnalog (false, true, false);
	tick (1.f);
	EXPECT_EQ (colorDistance (driver->pixel (12, 40), kFrameBackground), 0);
	EXPECT_EQ (meter->getOldValue (), 0.f);
}

TEST_F (MeterFixture, ACopyIsAMeterExWithItsFlagsGeometryAndDetector)
{
	buildAnalog (true);
	meter->setZero_dB_Frame (40.);
	meter->setHtOneImage (64.);
	meter->setImageCount (81.);
	meter->initDetector (20.f, 12.f, 340.f, true, kDetectModeRMS, true);
	auto copy = SharedPointer<CBaseObject> (meter->newCopy (), false);
	auto meterCopy = dynamic_cast<CVuMeterEx*> (copy.get ());
	ASSERT_NE (meterCopy, nullptr);
	EXPECT_TRUE (meterCopy->isInverted ());
	EXPECT_TRUE (meterCopy->isAnalog ());
	EXPECT_EQ (meterCopy->getZero_dB_Frame (), 40.);
	EXPECT_EQ (meterCopy->getHtOneImage (), 64.);
	EXPECT_EQ (meterCopy->getImageCount (), 81.);
	EXPECT_EQ (meterCopy->getDetector ().getReleaseTime (), 340.f);
	EXPECT_EQ (meterCopy->getDetector ().getDetectMode (), kDetectModeRMS);
	EXPECT_EQ (meterCopy->getOnBitmap (), meter->getOnBitmap ());
	EXPECT_EQ (meterCopy->getDrawBackground (), meter->getDrawBackground ());
}

TEST (CVuMeterEx, ControlIsTheOnlyOwnerOfItsBitmapsAndEverythingIsGivenBack)
{
	LiveObjectBaseline baseline;
	{
		TempFolder folder;
		ASSERT_TRUE (writeSolidPNG (folder.file ("on.png"), 4, 20, kWhiteCColor));
		FrameDriver driver (20, 40);
		// As the editor builds a meter: the creator releases its bitmap references at once.
		auto on = new CBitmap (CResourceDescription (folder.file ("on.png")));
		auto off = new CBitmap (CResourceDescription (folder.file ("on.png")));
		auto meter = new CVuMeterEx (CRect (0, 0, 4, 20), on, off, 10, false, false, kVertical);
		on->forget ();
		off->forget ();
		EXPECT_EQ (on->getNbReference (), 1);
		driver.frame ()->addView (meter);
		meter->setValue (0.5f);
		driver.idle ();
	}
	EXPECT_EQ (baseline.alive (), 0);
}

} // namespace
