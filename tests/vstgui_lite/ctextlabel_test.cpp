/*
 * Checks a label both by its drawn pixels and by its text functions. The fixture tests draw in two
 * well separated colours and count text coloured pixels in chosen areas, which shows where the
 * text lies without comparing whole images. The later tests need no frame: they ask the label for
 * its truncated text and its fitted size and compare them with the font's measured string widths.
 */
#include "support/framedriver.h"
#include "support/frametest.h"
#include "support/testimages.h"
#include "vstgui_lite/lib/ctextlabel.h"
#include <gtest/gtest.h>

using namespace VSTGUI;
using namespace VSTGUI::Test;

namespace {

constexpr CColor kBack {30, 30, 90};
constexpr CColor kInk {255, 140, 0};

// Counts the pixels close to the text colour; the area's right and bottom edges are not included.
// A wider tolerance also catches faint edge pixels blended with the back colour, so expecting 0 at
// 150 is stricter than at the default of 40.
int inkPixels (const FrameDriver& driver, const CRect& area, int tolerance = 40)
{
	int n = 0;
	for (int y = static_cast<int> (area.top); y < area.bottom; ++y)
		for (int x = static_cast<int> (area.left); x < area.right; ++x)
			n += colorDistance (driver.pixel (x, y), kInk) <= tolerance;
	return n;
}

class LabelInFrame : public FrameTest
{
protected:
	void SetUp () override
	{
		driver = std::make_unique<FrameDriver> (160, 40);
		// The frame takes over the label in addView below. No drawing happens here, so each test
		// sets up its label first and then draws.
		label = new CTextLabel (CRect (10, 5, 110, 35), "Gain", nullptr, kNoFrame);
		label->setBackColor (kBack);
		label->setFontColor (kInk);
		label->setFont (kNormalFontVeryBig);
		label->setValue (0.5f); // a label shows its text, never its value
		driver->frame ()->addView (label);
	}
	CTextLabel* label {nullptr};
};

TEST_F (LabelInFrame, DrawsItsTextInTheFontColourOnTheBackColour)
{
	driver->redrawAll ();
	driver->writePNG (artifactPath ("textlabel_gain.png"));
	EXPECT_EQ (driver->pixel (11, 6), kBack);
	EXPECT_EQ (driver->pixel (108, 33), kBack);
	// The text is centred by default: ink in the middle, and none in the 20 pixels at either end.
	EXPECT_GT (inkPixels (*driver, CRect (35, 8, 85, 32)), 25);
	EXPECT_EQ (inkPixels (*driver, CRect (10, 5, 30, 35), 150), 0);
	EXPECT_EQ (inkPixels (*driver, CRect (90, 5, 110, 35), 150), 0);
}

TEST_F (LabelInFrame, AlignmentAndInsetMoveTheText)
{
	label->setHoriAlign (kLeftText);
	// The inset keeps columns 10 to 13 free on the left. With right alignment it applies on the
	// other side, where 110 - 4 = 106 is the limit.
	label->setTextInset (CPoint (4, 0));
	driver->redrawAll ();
	EXPECT_EQ (inkPixels (*driver, CRect (10, 5, 14, 35), 150), 0);
	EXPECT_GT (inkPixels (*driver, CRect (14, 5, 40, 35)), 10);
	EXPECT_EQ (inkPixels (*driver, CRect (70, 5, 110, 35), 150), 0);

	label->setHoriAlign (kRightText);
	driver->redrawAll ();
	EXPECT_EQ (inkPixels (*driver, CRect (10, 5, 60, 35), 150), 0);
	EXPECT_GT (inkPixels (*driver, CRect (70, 5, 106, 35)), 10);
	EXPECT_EQ (inkPixels (*driver, CRect (106, 5, 110, 35), 150), 0);
}

TEST_F (LabelInFrame, TextThatDoesNotFitStaysInsideTheLabel)
{
	// Aligned left, the text can overflow on the right side alone. Ink must reach the label's last
	// columns but stop at 110, where the frame goes on.
	label->setHoriAlign (kLeftText);
	label->setText ("A far too long label text");
	driver->redrawAll ();
	EXPECT_GT (inkPixels (*driver, CRect (90, 5, 110, 35)), 0);
	EXPECT_EQ (inkPixels (*driver, CRect (110, 0, 160, 40), 150), 0);
}

TEST_F (LabelInFrame, SetTextRedrawsOnlyWhenTheTextChanges)
{
	// Gets the first drawing out of the way, so that the count taken next is a steady starting
	// point.
	driver->idle ();
	const auto passes = driver->drawPasses ();
	label->setText ("Gain");
	driver->idle ();
	// Setting an equal text must not invalidate the label, so the idle has nothing to draw.
	EXPECT_EQ (driver->drawPasses (), passes);
	label->setText ("Mix");
	EXPECT_EQ (label->getText (), "Mix");
	driver->idle ();
	EXPECT_EQ (driver->drawPasses (), passes + 1);
}

TEST (CTextLabel, TruncatesAtTheHeadOrTheTailToTheViewWidth)
{
	const UTF8String text ("Frequency of the low shelf");
	CTextLabel label (CRect (0, 0, 80, 20), text);
	label.setTextInset (CPoint (2, 0));
	EXPECT_EQ (label.getTruncatedText (), text); // no truncation unless asked
	label.setTextTruncateMode (CTextLabel::kTruncateTail);
	const std::string tail = label.getTruncatedText ().getString ();
	EXPECT_EQ (tail.substr (tail.size () - 3), "...");
	EXPECT_EQ (tail.substr (0, 3), "Fre");
	// The text has the view width less the inset on both sides: 80 - 2 * 2 = 76. The dots count
	// towards it.
	EXPECT_LE (label.getFont ()->getStringWidth (tail.c_str ()), 76.);

	label.setTextTruncateMode (CTextLabel::kTruncateHead);
	const std::string head = label.getTruncatedText ().getString ();
	EXPECT_EQ (head.substr (0, 3), "...");
	// Truncating at the head keeps the end of the text, here of "shelf".
	EXPECT_EQ (head.substr (head.size () - 3), "elf");

	// The truncation follows the size and the text.
	label.setViewSize (CRect (0, 0, 400, 20));
	// The full text is kept, so widening the view brings it back; a result stored from the narrow
	// size would still be cut.
	EXPECT_EQ (label.getTruncatedText (), text);
	label.setViewSize (CRect (0, 0, 80, 20));
	label.setText ("Short");
	EXPECT_EQ (label.getTruncatedText (), "Short");
}

TEST (CTextLabel, SizeToFitTakesTheTextWidthPlusTheInsets)
{
	CTextLabel label (CRect (5, 5, 300, 25), "Release");
	label.setTextInset (CPoint (3, 0));
	ASSERT_TRUE (label.sizeToFit ());
	// The inset of 3 is added on both sides, hence 6.
	const CCoord expected = kSystemFont->getStringWidth ("Release") + 6.;
	EXPECT_NEAR (label.getWidth (), expected, 1e-9);
	// Resizing moves the right edge and leaves the left one in place. The mouse area must follow,
	// or clicks would still count in the old size.
	EXPECT_EQ (label.getViewSize ().left, 5);
	EXPECT_EQ (label.getMouseableArea (), label.getViewSize ());
	CTextLabel empty (CRect (0, 0, 20, 20));
	// Without text there is nothing to fit, which the result reports.
	EXPECT_FALSE (empty.sizeToFit ());
}

TEST (CTextLabel, CopiesKeepTextAndTruncation)
{
	CTextLabel label (CRect (0, 0, 60, 20), "Threshold level");
	label.setTextTruncateMode (CTextLabel::kTruncateTail);
	// false adopts the reference from newCopy instead of adding one that would never be released.
	SharedPointer<CTextLabel> copy (dynamic_cast<CTextLabel*> (label.newCopy ()), false);
	ASSERT_TRUE (copy);
	EXPECT_EQ (copy->getText (), "Threshold level");
	EXPECT_EQ (copy->getTextTruncateMode (), CTextLabel::kTruncateTail);
	EXPECT_EQ (copy->getTruncatedText (), label.getTruncatedText ());
}

} // namespace
