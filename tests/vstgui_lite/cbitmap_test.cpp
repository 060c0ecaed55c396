/*
 * Checks loading, drawing and sharing of bitmaps against a small two-colour PNG. The fixture
 * writes the image into a temporary folder and makes that the resource folder, so the tests can
 * name the file without a path. Drawing goes to a Canvas whose pixels are then read back: colour
 * tells which part of the strip was used, and zero alpha tells that nothing was drawn there.
 */
#include "support/framedriver.h"
#include "support/testimages.h"
#include "vstgui_lite/lib/cbitmap.h"
#include <gtest/gtest.h>

using namespace VSTGUI;
using namespace VSTGUI::Test;

namespace {

// The resource folder is a global setting, so the previous one is saved and put back after each
// test; otherwise later tests would look for their files in a temporary folder.
class BitmapTest : public ::testing::Test
{
protected:
	void SetUp () override
	{
		saved = getResourceFolder ();
		setResourceFolder (folder.path ());
		// A film strip of two 10 x 8 frames: red on top, blue below.
		writePNG (folder.file ("strip.png"), 10, 16,
		          [] (int, int y) { return y < 8 ? kRedCColor : kBlueCColor; });
	}
	void TearDown () override { setResourceFolder (saved); }

	TempFolder folder;
	std::string saved;
};

TEST_F (BitmapTest, LoadsAPngFromTheResourceFolder)
{
	auto bitmap = makeOwned<CBitmap> (CResourceDescription ("strip.png"));
	EXPECT_TRUE (bitmap->isLoaded ());
	EXPECT_EQ (bitmap->getWidth (), 10);
	EXPECT_EQ (bitmap->getHeight (), 16);
	EXPECT_EQ (bitmap->getResourceDescription ().getName (), "strip.png");
}

TEST_F (BitmapTest, DrawsThePartAtTheOffsetClippedToTheRectangle)
{
	auto bitmap = makeOwned<CBitmap> (CResourceDescription ("strip.png"));
	Canvas canvas (30, 30);
	// The offset skips the red frame. The right and bottom edges of the rectangle are exclusive,
	// so (14, 12) is the last pixel painted.
	bitmap->draw (&canvas.context (), CRect (5, 5, 15, 13), CPoint (0, 8));
	EXPECT_EQ (canvas.pixel (5, 5), kBlueCColor);
	EXPECT_EQ (canvas.pixel (14, 12), kBlueCColor);
	EXPECT_EQ (canvas.pixel (15, 12).alpha, 0);
	EXPECT_EQ (canvas.pixel (5, 13).alpha, 0);
	// A rectangle larger than the rest of the image stops where the image ends.
	bitmap->draw (&canvas.context (), CRect (20, 0, 30, 30), CPoint (0, 8));
	// From offset 8 the 16 pixel image has 8 rows left, which fill rows 0 to 7; row 8 stays empty.
	EXPECT_EQ (canvas.pixel (25, 7), kBlueCColor);
	EXPECT_EQ (canvas.pixel (25, 8).alpha, 0);
}

TEST_F (BitmapTest, AlphaScalesOpacity)
{
	auto bitmap = makeOwned<CBitmap> (CResourceDescription ("strip.png"));
	Canvas canvas (10, 10);
	bitmap->draw (&canvas.context (), CRect (0, 0, 10, 8), CPoint (), 0.25f);
	// A quarter of 255 is 63.75; the tolerance of 1 leaves room for rounding.
	EXPECT_NEAR (canvas.pixel (3, 3).alpha, 64, 1);
}

TEST_F (BitmapTest, AMissingFileGivesAnEmptyBitmapThatDrawsNothing)
{
	auto bitmap = makeOwned<CBitmap> (CResourceDescription ("missing.png"));
	EXPECT_FALSE (bitmap->isLoaded ());
	EXPECT_EQ (bitmap->getWidth (), 0);
	EXPECT_EQ (bitmap->getHeight (), 0);
	Canvas canvas (10, 10);
	bitmap->draw (&canvas.context (), CRect (0, 0, 10, 10));
	for (int y = 0; y < 10; ++y)
		for (int x = 0; x < 10; ++x)
			ASSERT_EQ (canvas.pixel (x, y).alpha, 0);

	// A file that exists but holds no PNG data, and a path that is a folder, must fail as quietly
	// as a missing file.
	FILE* f = fopen (folder.file ("notapng.png").c_str (), "w");
	fputs ("not a png", f);
	fclose (f);
	EXPECT_FALSE (makeOwned<CBitmap> (CResourceDescription ("notapng.png"))->isLoaded ());
	EXPECT_FALSE (makeOwned<CBitmap> (CResourceDescription (folder.path ()))->isLoaded ());
}

TEST_F (BitmapTest, BitmapsOfOnePathShareTheDecodedImage)
{
	auto a = makeOwned<CBitmap> (CResourceDescription ("strip.png"));
	auto b = makeOwned<CBitmap> (CResourceDescription ("strip.png"));
	// Equal pointers show that the two separate CBitmap objects use one decoded image.
	EXPECT_EQ (a->getPlatformBitmap (), b->getPlatformBitmap ());
}

TEST_F (BitmapTest, ScaledDrawingUnderZoom)
{
	auto bitmap = makeOwned<CBitmap> (CResourceDescription ("strip.png"));
	Canvas canvas (20, 20);
	auto& c = canvas.context ();
	CDrawContext::Transform t (c, CGraphicsTransform ().scale (2, 2));
	bitmap->draw (&c, CRect (0, 0, 10, 16));
	// Doubling moves the border between the colours from y 8 to y 16 and the right edge from x 10
	// to x 20. Column 10 would lie outside an unscaled image.
	EXPECT_EQ (canvas.pixel (10, 4), kRedCColor);
	EXPECT_EQ (canvas.pixel (10, 19), kBlueCColor);
}

} // namespace
