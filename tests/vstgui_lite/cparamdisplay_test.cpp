/*
 * Checks how a parameter display turns its value into text and how it paints itself. The text
 * cases need no frame: precision sets the decimals, and a conversion function may replace the
 * result. The drawing cases place one coloured display in a frame, change a property, redraw and
 * read pixels back, so that text, back and frame line can be told apart by colour.
 */
#include "support/framedriver.h"
#include "support/frametest.h"
#include "support/testimages.h"
#include "vstgui_lite/lib/cbitmap.h"
#include "vstgui_lite/lib/cparamdisplay.h"
#include <gtest/gtest.h>

using namespace VSTGUI;
using namespace VSTGUI::Test;

namespace {

// The colours lie far apart, so a pixel can be matched to one of them even with a tolerance. The
// last one is what the empty frame shows where the display draws nothing.
constexpr CColor kBack {20, 40, 160};
constexpr CColor kFrameLine {0, 200, 0};
constexpr CColor kInk {250, 220, 30};
constexpr CColor kFrameBackground {kBlackCColor};

// Pixels of the area that are (nearly) `color`.
int countPixels (const FrameDriver& driver, const CRect& area, const CColor& color, int tolerance = 40)
{
	// The right and bottom edges of the area are excluded. Checks that expect ink use the narrow
	// default tolerance, while checks that expect none pass 120, so that even blended edge pixels
	// of the text would be counted.
	int n = 0;
	for (int y = static_cast<int> (area.top); y < area.bottom; ++y)
		for (int x = static_cast<int> (area.left); x < area.right; ++x)
			n += colorDistance (driver.pixel (x, y), color) <= tolerance;
	return n;
}

struct ValueTextCase
{
	float value;
	uint8 precision;
	const char* text;
};

class ValueText : public ::testing::TestWithParam<ValueTextCase>
{
};

TEST_P (ValueText, HasThePrecisionsNumberOfDecimals)
{
	CParamDisplay display (CRect (0, 0, 50, 20));
	display.setPrecision (GetParam ().precision);
	display.setValue (GetParam ().value);
	EXPECT_EQ (display.getValueText (), GetParam ().text);
}

// With no decimals 0.6 is rounded up to 1, not cut to 0. Missing digits are filled with zeros, and
// a precision of 200 is limited to far fewer digits.
INSTANTIATE_TEST_SUITE_P (CParamDisplay, ValueText,
                          ::testing::Values (ValueTextCase {0.5f, 2, "0.50"},
                                             ValueTextCase {0.125f, 1, "0.1"},
                                             ValueTextCase {0.6f, 0, "1"},
                                             ValueTextCase {-3.25f, 3, "-3.250"},
                                             ValueTextCase {0.5f, 200, "0.500000000000000"}));

TEST (CParamDisplay, ValueToStringFunctionDecidesTheTextUnlessItDeclines)
{
	CParamDisplay display (CRect (0, 0, 50, 20));
	display.setValue (0.25f);
	display.setValueToStringFunction ([] (float value, std::string& text, CParamDisplay*) {
		// Returning false declines the value. For -1 the display then falls back to its own format
		// with the default precision of two decimals, "-1.00".
		if (value < 0.f)
			return false;
		text = std::to_string (static_cast<int> (value * 100.f)) + " %";
		return true;
	});
	EXPECT_EQ (display.getValueText (), "25 %");
	display.setValue (-1.f);
	EXPECT_EQ (display.getValueText (), "-1.00");
}

class DisplayInFrame : public FrameTest
{
protected:
	void SetUp () override
	{
		driver = std::make_unique<FrameDriver> (140, 40);
		// Covers x from 10 to 129 and y from 5 to 34, since the right and bottom edges are
		// excluded; the pixel positions in the tests follow from this. The frame takes over the
		// display.
		display = new CParamDisplay (CRect (10, 5, 130, 35));
		display->setBackColor (kBack);
		display->setFrameColor (kFrameLine);
		display->setFontColor (kInk);
		display->setFont (kNormalFontVeryBig);
		display->setValue (0.75f);
		driver->frame ()->addView (display);
	}
	CParamDisplay* display {nullptr};
};

TEST_F (DisplayInFrame, DrawsBackFrameAndValueTextInTheirColours)
{
	driver->redrawAll ();
	driver->writePNG (artifactPath ("paramdisplay.png"));
	EXPECT_EQ (driver->pixel (10, 20), kFrameLine); // the one-pixel frame
	EXPECT_EQ (driver->pixel (70, 5), kFrameLine);
	EXPECT_EQ (driver->pixel (129, 34), kFrameLine);
	// Two pixels in from the corner the back colour already shows, which bounds the width of the
	// frame line.
	EXPECT_EQ (driver->pixel (12, 7), kBack);
	EXPECT_EQ (driver->pixel (127, 32), kBack);
	EXPECT_EQ (driver->pixel (5, 20), kFrameBackground);
	// "0.75", centred: ink in the middle, none near the sides.
	EXPECT_GT (countPixels (*driver, CRect (45, 8, 95, 32), kInk), 20);
	EXPECT_EQ (countPixels (*driver, CRect (11, 6, 40, 34), kInk, 120), 0);
	EXPECT_EQ (countPixels (*driver, CRect (100, 6, 129, 34), kInk, 120), 0);
}

TEST_F (DisplayInFrame, StyleBitsLeaveOutTextFrameOrEverything)
{
	display->setStyle (kNoTextStyle);
	driver->redrawAll ();
	EXPECT_EQ (countPixels (*driver, CRect (11, 6, 129, 34), kInk, 120), 0);
	EXPECT_EQ (driver->pixel (70, 20), kBack);

	// setStyle replaces the earlier style and does not add to it, so the text left out above is
	// back here.
	display->setStyle (kNoFrame);
	driver->redrawAll ();
	EXPECT_EQ (driver->pixel (10, 20), kBack);
	EXPECT_GT (countPixels (*driver, CRect (45, 8, 95, 32), kInk), 20);

	// Neither back nor frame line is painted, and the frame's own background shows through at both
	// points.
	display->setStyle (kNoDrawStyle);
	driver->redrawAll ();
	EXPECT_EQ (driver->pixel (70, 20), kFrameBackground);
	EXPECT_EQ (driver->pixel (10, 20), kFrameBackground);
}

TEST_F (DisplayInFrame, TransparentDisplaysDrawOnlyTheirText)
{
	display->setTransparency (true);
	// Transparency drops the frame line along with the back; the text stays.
	driver->redrawAll ();
	EXPECT_EQ (driver->pixel (12, 7), kFrameBackground);
	EXPECT_EQ (driver->pixel (10, 20), kFrameBackground);
	EXPECT_GT (countPixels (*driver, CRect (45, 8, 95, 32), kInk), 20);
}

TEST_F (DisplayInFrame, ThreeDimensionalFramesAreTwoToned)
{
	display->setShadowColor (kWhiteCColor);
	display->setStyle (k3DIn);
	driver->redrawAll ();
	EXPECT_EQ (driver->pixel (10, 20), kFrameLine);  // top and left dark
	EXPECT_EQ (driver->pixel (70, 5), kFrameLine);
	EXPECT_EQ (driver->pixel (129, 20), kWhiteCColor); // bottom and right light
	EXPECT_EQ (driver->pixel (70, 34), kWhiteCColor);
	// The same two colours change sides: the shadow colour moves to the top and left, the frame
	// colour to the bottom and right.
	display->setStyle (k3DOut);
	driver->redrawAll ();
	EXPECT_EQ (driver->pixel (10, 20), kWhiteCColor);
	EXPECT_EQ (driver->pixel (129, 20), kFrameLine);
}

TEST_F (DisplayInFrame, ABackgroundBitmapReplacesBackAndFrame)
{
	TempFolder folder;
	// The image is 240 wide, twice the display's 120, with a red left and a cyan right half.
	// Without an offset only the red half is visible.
	writePNG (folder.file ("back.png"), 240, 30, [] (int x, int) {
		return x < 120 ? kRedCColor : kCyanCColor;
	});
	auto bitmap = makeOwned<CBitmap> (CResourceDescription (folder.file ("back.png")));
	display->setBackground (bitmap);
	display->setStyle (kNoTextStyle);
	driver->redrawAll ();
	// These points carry the frame line in the other tests, so red here means that the bitmap has
	// replaced it.
	EXPECT_EQ (driver->pixel (10, 20), kRedCColor);
	EXPECT_EQ (driver->pixel (129, 20), kRedCColor);
	// The offset moves the visible part 120 pixels to the right, exactly to the start of the cyan
	// half.
	display->setBackOffset (CPoint (120, 0));
	driver->redrawAll ();
	EXPECT_EQ (driver->pixel (10, 20), kCyanCColor);
}

TEST_F (DisplayInFrame, SettersRedrawAtTheNextIdle)
{
	// Finishes the drawing still pending from the setup, so that the count below starts from a
	// settled state.
	driver->idle ();
	const auto passes = driver->drawPasses ();
	display->setFontColor (kRedCColor);
	driver->idle ();
	// One changed colour costs exactly one pass, without the test asking for a redraw.
	EXPECT_EQ (driver->drawPasses (), passes + 1);
	EXPECT_GT (countPixels (*driver, CRect (45, 8, 95, 32), kRedCColor), 20);
}

TEST (CParamDisplay, CopiesKeepTheAppearance)
{
	CParamDisplay display (CRect (0, 0, 50, 20), nullptr, kNoFrame | kShadowText);
	display.setFont (kNormalFontSmall);
	display.setFontColor (kInk);
	display.setBackColor (kBack);
	display.setFrameColor (kFrameLine);
	display.setHoriAlign (kRightText);
	display.setTextInset (CPoint (3, 1));
	display.setPrecision (4);
	display.setRoundRectRadius (2.);
	// newCopy already returns a reference for the caller. The false makes the pointer take it over
	// instead of adding a second one, which would keep the copy alive for good.
	SharedPointer<CParamDisplay> copy (dynamic_cast<CParamDisplay*> (display.newCopy ()), false);
	ASSERT_TRUE (copy);
	EXPECT_EQ (copy->getStyle (), kNoFrame | kShadowText);
	// Fonts are compared by content, so the copy may share the font object or have its own.
	EXPECT_EQ (*copy->getFont (), *kNormalFontSmall);
	EXPECT_EQ (copy->getFontColor (), kInk);
	EXPECT_EQ (copy->getBackColor (), kBack);
	EXPECT_EQ (copy->getFrameColor (), kFrameLine);
	EXPECT_EQ (copy->getHoriAlign (), kRightText);
	EXPECT_EQ (copy->getTextInset (), CPoint (3, 1));
	EXPECT_EQ (copy->getPrecision (), 4);
	EXPECT_DOUBLE_EQ (copy->getRoundRectRadius (), 2.);
}

} // namespace
