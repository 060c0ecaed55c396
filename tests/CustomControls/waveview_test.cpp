/*
 * Feeds a WaveView with values and checks both the ring it keeps and the bars it paints. In the
 * fixture tests update() queues values and has updateView() reduce them to one ring slot, while
 * barPixels() lets the driver paint and then counts coloured pixels in one column. The last test
 * needs no frame and covers widths that give no ring, one slot or a bounded ring.
 */
#include "waveview.h"
#include "vstgui_lite/support/framedriver.h"
#include "vstgui_lite/support/testimages.h"
#include <gtest/gtest.h>

using namespace VSTGUI;
using namespace VSTGUI::Test;

namespace {

constexpr CCoord kLeft = 10;
constexpr CCoord kTop = 10;

// A 200 x 100 wave view at (10, 10) in a frame with room around it.
class WaveViewTest : public ::testing::Test
{
protected:
	WaveViewTest ()
	{
		// 200 units of width give 200 ring slots, and 100 of height make a value step of 0.01 one
		// pixel. The frame owns the view after addView, so the fixture keeps a plain pointer.
		wave = new WaveView (CRect (kLeft, kTop, kLeft + 200, kTop + 100), nullptr, 7);
		driver.frame ()->addView (wave);
		driver.idle ();
	}
	void TearDown () override
	{
		// The frame still holds the view, so it has to go before live objects are counted.
		driver.release ();
		EXPECT_EQ (baseline.alive (), 0);
	}
	void update (std::initializer_list<double> values)
	{
		for (double v : values)
			wave->pushDataValue (v);
		wave->updateView ();
	}
	// Pixels of the bar colour in one column of the view.
	int barPixels (int x)
	{
		driver.idle ();
		int count = 0;
		for (int y = int (kTop); y < int (kTop) + 100; ++y)
		{
			const CColor p = driver.pixel (x, y);
			count += p.blue > 150 && p.green < 100;
		}
		return count;
	}

	// Declared ahead of the driver so that the baseline is taken before the frame exists.
	LiveObjectBaseline baseline;
	FrameDriver driver {220, 120};
	WaveView* wave;
};

TEST_F (WaveViewTest, AnUpdateWithAnEmptyQueueLeavesTheRingAndStillRedraws)
{
	update ({0.5});
	driver.idle ();
	const auto passes = driver.drawPasses ();
	wave->updateView ();
	driver.idle ();
	EXPECT_EQ (driver.drawPasses (), passes + 1);
	EXPECT_EQ (wave->getWriteIndex (), 1);
	EXPECT_EQ (wave->getRingValue (0), 0.5);
	EXPECT_EQ (wave->getRingValue (1), 0.);
}

TEST_F (WaveViewTest, AnUpdateStoresTheMagnitudeOfTheLargestSignedValue)
{
	struct Case
	{
		std::initializer_list<double> values;
		float stored;
	};
	// In the second case the signed maximum is -0.2, so 0.2 is stored although -0.9 has the larger
	// magnitude.
	const Case cases[] = {
	    {{0.2, -0.9, 0.5}, 0.5f},
	    {{-0.9, -0.2}, 0.2f},
	    {{-5., -3.}, 3.f},
	    {{-0.7}, 0.7f},
	};
	int32 slot = 0;
	for (const auto& c : cases)
	{
		update (c.values);
		// The expectation passes through float because 0.2f widened to double is not equal to 0.2.
		EXPECT_EQ (wave->getRingValue (slot), static_cast<double> (c.stored)) << slot;
		++slot;
	}
	EXPECT_EQ (wave->getWriteIndex (), slot);
}

TEST_F (WaveViewTest, BarsHaveTheHeightOfTheirValue)
{
	// Newest at x = left + 1, then older ones to the right.
	update ({0.97});
	update ({0.99});
	update ({0.5});
	update ({0.0});
	EXPECT_LE (barPixels (int (kLeft) + 1), 2);  // 0.0: a dot and the axis tick
	EXPECT_GE (barPixels (int (kLeft) + 1), 1);
	EXPECT_NEAR (barPixels (int (kLeft) + 2), 50, 1);
	EXPECT_EQ (barPixels (int (kLeft) + 3), 100); // 99 > 98: the whole height
	EXPECT_NEAR (barPixels (int (kLeft) + 4), 97, 1);
	EXPECT_LE (barPixels (int (kLeft) + 5), 2); // never written
	EXPECT_EQ (barPixels (int (kLeft)), 0);    // column 0 stays empty
	driver.writePNG (artifactPath ("waveview_bars.png"));
}

TEST_F (WaveViewTest, TheRingWrapsAndTheNewestValueIsDrawnFirst)
{
	ASSERT_EQ (wave->getRingLength (), 200);
	for (int i = 0; i < 249; ++i)
		update ({0.2});
	update ({0.6});
	// 250 updates over 200 slots leave the index at 250 - 200 = 50, with the newest value in slot
	// 49.
	EXPECT_EQ (wave->getWriteIndex (), 50);
	EXPECT_EQ (wave->getRingValue (49), static_cast<double> (0.6f));
	EXPECT_NEAR (barPixels (int (kLeft) + 1), 60, 1);
	EXPECT_NEAR (barPixels (int (kLeft) + 2), 20, 1);
	EXPECT_NEAR (barPixels (int (kLeft) + 199), 20, 1);
}

TEST_F (WaveViewTest, ClearBufferZeroesEverySlot)
{
	// More updates than slots: the ring is full of ones and the index has wrapped to 30 before the
	// clear.
	for (int i = 0; i < 230; ++i)
		update ({1.0});
	wave->clearBuffer ();
	EXPECT_EQ (wave->getWriteIndex (), 0);
	for (int32 i = 0; i < wave->getRingLength (); ++i)
		ASSERT_EQ (wave->getRingValue (i), 0.) << i;
}

TEST_F (WaveViewTest, ACopyHasItsOwnRingAndQueue)
{
	update ({0.3});
	wave->pushDataValue (0.9); // still queued in the source
	auto copy = owned (static_cast<WaveView*> (wave->newCopy ()));
	EXPECT_EQ (copy->getWriteIndex (), 1);
	EXPECT_EQ (copy->getRingValue (0), static_cast<double> (0.3f));
	// If the copy had taken the queued 0.9 along, its slot 1 would hold 0.9 instead of 0.1.
	copy->pushDataValue (0.1);
	copy->updateView ();
	wave->updateView ();
	EXPECT_EQ (copy->getRingValue (1), static_cast<double> (0.1f));
	EXPECT_EQ (wave->getRingValue (1), static_cast<double> (0.9f));
	// This drops the frame's reference, so wave must not be used below.
	driver.frame ()->removeView (wave); // the source goes
	copy->pushDataValue (0.4);
	copy->updateView ();
	EXPECT_EQ (copy->getRingValue (2), static_cast<double> (0.4f));
}

TEST (WaveView, ViewsNarrowerThanAPixelIgnoreDataAndHugeOnesAreBounded)
{
	for (CCoord width : {0., 0.5, -10., std::nan ("")})
	{
		auto narrow = makeOwned<WaveView> (CRect (0, 0, width, 10), nullptr, -1);
		EXPECT_EQ (narrow->getRingLength (), 0);
		narrow->pushDataValue (1.);
		narrow->updateView ();
		narrow->addWaveDataPoint (1.f);
		narrow->clearBuffer ();
		EXPECT_EQ (narrow->getWriteIndex (), 0);
		Canvas canvas (20, 20);
		narrow->draw (&canvas.context ());
	}
	auto wide = makeOwned<WaveView> (CRect (0, 0, 1e12, 10), nullptr, -1);
	EXPECT_EQ (wide->getRingLength (), WaveView::kMaxRingLength);
	auto one = makeOwned<WaveView> (CRect (0, 0, 1.9, 10), nullptr, -1);
	EXPECT_EQ (one->getRingLength (), 1);
	// Writes to the ring directly, without the queue or updateView(); with one slot the index
	// wraps back to 0 at once.
	one->addWaveDataPoint (0.5f);
	EXPECT_EQ (one->getWriteIndex (), 0);
	EXPECT_EQ (one->getRingValue (0), 0.5);
}

} // namespace
