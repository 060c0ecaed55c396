/*
 * Checks where an icon and its title are placed and how text is shortened to a width. The icon is
 * solid green and the text red, so colour tells them apart: single pixels locate the icon, while
 * hasInk searches an area for text, whose blended pixels cannot be predicted one by one. The
 * truncation test needs no canvas and measures with the same font it passes in.
 */
#include "support/testimages.h"
#include "vstgui_lite/lib/cbitmap.h"
#include "vstgui_lite/lib/cdrawmethods.h"
#include <gtest/gtest.h>

using namespace VSTGUI;
using namespace VSTGUI::Test;

namespace {

// Stops at the first pixel close enough to the colour. The distance limit lets in glyph edges that
// are partly blended; right and bottom of the area are exclusive.
bool hasInk (Canvas& canvas, const CRect& area, const CColor& like)
{
	for (int y = static_cast<int> (area.top); y < area.bottom; ++y)
		for (int x = static_cast<int> (area.left); x < area.right; ++x)
			if (colorDistance (canvas.pixel (x, y), like) < 100)
				return true;
	return false;
}

class DrawMethods : public ::testing::Test
{
protected:
	void SetUp () override
	{
		writeSolidPNG (folder.file ("icon.png"), 10, 10, kGreenCColor);
		icon = makeOwned<CBitmap> (CResourceDescription (folder.file ("icon.png")));
	}
	// Declared before the icon, so it is destroyed after it.
	TempFolder folder;
	SharedPointer<CBitmap> icon;
};

TEST_F (DrawMethods, IconLeftThenTitleBesideIt)
{
	Canvas canvas (100, 20);
	CDrawMethods::drawIconAndText (&canvas.context (), icon, CDrawMethods::kIconLeft, kLeftText, 2,
	                               CRect (0, 0, 100, 20), "Title", kNormalFont, kRedCColor);
	EXPECT_EQ (canvas.pixel (2, 5), kGreenCColor);  // icon 2 px in, vertically centred
	EXPECT_EQ (canvas.pixel (11, 14), kGreenCColor);
	EXPECT_EQ (canvas.pixel (1, 5).alpha, 0);
	// The icon ends at 2 + 10 = 12 and the margin of 2 follows, so the title may start at 14.
	EXPECT_FALSE (hasInk (canvas, CRect (12, 0, 14, 20), kRedCColor));
	EXPECT_TRUE (hasInk (canvas, CRect (14, 0, 60, 20), kRedCColor));
}

TEST_F (DrawMethods, IconAboveTitleStackedInTheCentre)
{
	Canvas canvas (60, 60);
	CDrawMethods::drawIconAndText (&canvas.context (), icon, CDrawMethods::kIconCenterAbove,
	                               kCenterText, 4, CRect (0, 0, 60, 60), "Ab", kNormalFont,
	                               kRedCColor);
	// Block of 10 (icon) + 4 + 12 (font size) = 26 px centred: the icon spans y 17..27.
	EXPECT_EQ (canvas.pixel (30, 18), kGreenCColor);
	EXPECT_FALSE (hasInk (canvas, CRect (0, 0, 60, 17), kRedCColor));
	// The title starts below icon and margin, at 17 + 10 + 4 = 31.
	EXPECT_TRUE (hasInk (canvas, CRect (20, 30, 40, 45), kRedCColor));
}

TEST_F (DrawMethods, WithoutIconOnlyTheTitleAndNoIconWithoutTitle)
{
	Canvas canvas (60, 20);
	CDrawMethods::drawIconAndText (&canvas.context (), nullptr, CDrawMethods::kIconLeft, kCenterText,
	                               0, CRect (0, 0, 60, 20), "Ab", kNormalFont, kRedCColor);
	EXPECT_TRUE (hasInk (canvas, CRect (20, 0, 40, 20), kRedCColor));

	Canvas iconOnly (30, 30);
	CDrawMethods::drawIconAndText (&iconOnly.context (), icon, CDrawMethods::kIconCenterBelow,
	                               kCenterText, 3, CRect (0, 0, 30, 30), "", kNormalFont, kRedCColor);
	// With an empty title neither its height nor the margin counts: (30 - 10) / 2 = 10, so the
	// icon spans 10 to 19. Reserving room for text would push it off centre.
	EXPECT_EQ (iconOnly.pixel (10, 10), kGreenCColor);
	EXPECT_EQ (iconOnly.pixel (19, 19), kGreenCColor);
	EXPECT_EQ (iconOnly.pixel (9, 9).alpha, 0);
}

TEST (CDrawMethodsTruncation, ShortensAtHeadOrTail)
{
	const UTF8String text ("A rather long title");
	const double full = kNormalFont->getStringWidth (text);
	// Without truncation the width of 10 is ignored.
	EXPECT_EQ (CDrawMethods::createTruncatedText (CDrawMethods::kTextTruncateNone, text, kNormalFont, 10),
	           text);
	EXPECT_EQ (CDrawMethods::createTruncatedText (CDrawMethods::kTextTruncateTail, text, kNormalFont,
	                                              full + 1),
	           text);
	const auto tail =
	    CDrawMethods::createTruncatedText (CDrawMethods::kTextTruncateTail, text, kNormalFont, full / 2);
	// Length and byte positions agree because the text is plain ASCII.
	EXPECT_EQ (tail.getString ().substr (tail.length () - 3), "...");
	EXPECT_EQ (tail.getString ().substr (0, 2), "A ");
	// The dots count towards the limit.
	EXPECT_LE (kNormalFont->getStringWidth (tail), full / 2);
	const auto head =
	    CDrawMethods::createTruncatedText (CDrawMethods::kTextTruncateHead, text, kNormalFont, full / 2);
	EXPECT_EQ (head.getString ().substr (0, 3), "...");
	EXPECT_EQ (head.getString ().substr (head.length () - 5), "title");
}

} // namespace
