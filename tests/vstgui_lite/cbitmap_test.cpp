/*
 * Draws bitmaps from a temporary resource folder onto small canvases and reads pixels back to tell
 * which image, which part of it and what size came out. A base fixture writes a two-coloured strip
 * and points the process-wide resource folder at it; a derived one adds an image with twice the
 * pixels in other colours. Tests create a `CBitmap` by file name, draw it through a plain or
 * scaled context and compare colours, where alpha 0 means nothing was drawn. Several tests write,
 * replace or delete the partner file between two calls, so the order of their steps is what they
 * check.
 */
#include "support/framedriver.h"
#include "support/testimages.h"
#include "vstgui_lite/lib/cbitmap.h"
#include <cstdio>
#include <gtest/gtest.h>

using namespace VSTGUI;
using namespace VSTGUI::Test;

namespace {

class BitmapTest : public ::testing::Test
{
protected:
	void SetUp () override
	{
		// The old folder has to be read before it is replaced: the setting outlives the test, and
		// `TearDown` puts it back while `folder` still exists.
		saved = getResourceFolder ();
		setResourceFolder (folder.path ());
		// A film strip of two 10 x 8 frames: red on top, blue below.
		writePNG (folder.file ("strip.png"), 10, 16,
		          [] (int, int y) { return y < 8 ? kRedCColor : kBlueCColor; });
	}
	void TearDown () override { setResourceFolder (saved); }

	// GoogleTest builds a new fixture for each test, so files written by one test are not in the
	// folder of the next.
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
	// The offset (0, 8) skips the red frame. The rectangle's right and bottom edges are exclusive:
	// 5 to 15 and 5 to 13 fill columns 5 to 14 and rows 5 to 12.
	bitmap->draw (&canvas.context (), CRect (5, 5, 15, 13), CPoint (0, 8));
	EXPECT_EQ (canvas.pixel (5, 5), kBlueCColor);
	EXPECT_EQ (canvas.pixel (14, 12), kBlueCColor);
	EXPECT_EQ (canvas.pixel (15, 12).alpha, 0);
	EXPECT_EQ (canvas.pixel (5, 13).alpha, 0);
	// A rectangle larger than the rest of the image stops where the image ends.
	bitmap->draw (&canvas.context (), CRect (20, 0, 30, 30), CPoint (0, 8));
	// From offset 8, 8 of the 16 image rows are left, so only rows 0 to 7 of the 30 row rectangle
	// are filled and the image is not repeated.
	EXPECT_EQ (canvas.pixel (25, 7), kBlueCColor);
	EXPECT_EQ (canvas.pixel (25, 8).alpha, 0);
}

TEST_F (BitmapTest, AlphaScalesOpacity)
{
	auto bitmap = makeOwned<CBitmap> (CResourceDescription ("strip.png"));
	Canvas canvas (10, 10);
	bitmap->draw (&canvas.context (), CRect (0, 0, 10, 8), CPoint (), 0.25f);
	// 0.25 of 255 is 63.75; the tolerance of 1 leaves the rounding open.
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

	// Two more ways to fail beside the absent file: a file whose bytes are no PNG, and the path of
	// a directory.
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
	// Two separate `CBitmap` objects, both alive here, answer with the same platform bitmap.
	EXPECT_EQ (a->getPlatformBitmap (), b->getPlatformBitmap ());
}

// High-density images: the 1x strip is red over blue; its 2x partner green over yellow, so a
// pixel tells which image was drawn.
class HighDensityBitmapTest : public BitmapTest
{
protected:
	// Writes a strip with its colour change at half the height, so 32 rows turn yellow at row 16.
	// The size is a parameter so that tests can also write partners that do not fit.
	void writeHighDensityStrip (const std::string& name, int width, int height)
	{
		writePNG (folder.file (name), width, height,
		          [height] (int, int y) { return y < height / 2 ? kGreenCColor : kYellowCColor; });
	}
};

TEST_F (HighDensityBitmapTest, APartnerWithTwiceThePixelsIsLoadedBesideTheStandardImage)
{
	writeHighDensityStrip ("strip@2x.png", 20, 32);
	auto bitmap = makeOwned<CBitmap> (CResourceDescription ("strip.png"));
	EXPECT_TRUE (bitmap->hasHighDensityImage ());
	EXPECT_EQ (bitmap->getWidth (), 10);
	EXPECT_EQ (bitmap->getHeight (), 16);
	EXPECT_EQ (bitmap->getRepresentation (1.).scaleFactor, 1.);
	// 1.25 is nearer to 1 than to 2 and still takes the 2x image: the scale is not rounded to the
	// nearest representation.
	EXPECT_EQ (bitmap->getRepresentation (1.25).scaleFactor, CBitmap::kHighDensityScale);
}

TEST_F (HighDensityBitmapTest, ThePartnerIsReadOnlyWhenAZoomedContextFirstAsksForIt)
{
	writeHighDensityStrip ("strip@2x.png", 20, 32);
	auto bitmap = makeOwned<CBitmap> (CResourceDescription ("strip.png"));
	Canvas plain (20, 20);
	// Drawn at scale one while the partner still exists. Had this read the partner, the zoomed
	// drawing below could come out green instead of red.
	bitmap->draw (&plain.context (), CRect (0, 0, 10, 16));
	// Gone before the first zoomed drawing: nothing of it was read, the standard image stands in.
	std::remove (folder.file ("strip@2x.png").c_str ());
	Canvas zoomed (20, 40);
	CDrawContext::Transform t (zoomed.context (), CGraphicsTransform ().scale (1.25, 1.25));
	bitmap->draw (&zoomed.context (), CRect (0, 0, 10, 16));
	EXPECT_EQ (zoomed.pixel (2, 2), kRedCColor);
	EXPECT_FALSE (bitmap->hasHighDensityImage ());
}

TEST_F (HighDensityBitmapTest, ThePartnerIsDecodedOnlyWhenFirstDrawnAboveScaleOne)
{
	writeHighDensityStrip ("strip@2x.png", 20, 32);
	auto bitmap = makeOwned<CBitmap> (CResourceDescription ("strip.png"));
	// Unlike the test above, this one asks about the partner while the file is there, so the
	// bitmap has already reported it when the file is removed.
	EXPECT_TRUE (bitmap->hasHighDensityImage ());
	EXPECT_EQ (bitmap->getRepresentation (1.).scaleFactor, 1.);
	// Gone before it was needed: drawing at 2x falls back to the standard image.
	ASSERT_EQ (std::remove (folder.file ("strip@2x.png").c_str ()), 0);
	EXPECT_EQ (bitmap->getRepresentation (2.).image, bitmap->getPlatformBitmap ());
	// The failed load also changes the answer given above from true to false.
	EXPECT_FALSE (bitmap->hasHighDensityImage ());

	// A partner replaced by one of another size is not taken either.
	writeHighDensityStrip ("strip@2x.png", 20, 32);
	auto second = makeOwned<CBitmap> (CResourceDescription ("strip.png"));
	// 22 is not twice 10. The partner fitted when `second` was created, so the size has to be
	// checked against the file as it is when the 2x image is requested.
	writeHighDensityStrip ("strip@2x.png", 22, 32);
	EXPECT_EQ (second->getRepresentation (2.).scaleFactor, 1.);
}

TEST_F (HighDensityBitmapTest, APartnerOfAnotherSizeIsIgnored)
{
	// The width fits, but 30 rows are not twice 16: one wrong dimension is enough to reject the
	// partner.
	writeHighDensityStrip ("strip@2x.png", 20, 30);
	auto bitmap = makeOwned<CBitmap> (CResourceDescription ("strip.png"));
	EXPECT_FALSE (bitmap->hasHighDensityImage ());
	EXPECT_EQ (bitmap->getRepresentation (2.).image, bitmap->getPlatformBitmap ());
}

TEST_F (HighDensityBitmapTest, AnImageNamedAs2xCountsHalfItsPixels)
{
	writeHighDensityStrip ("only@2x.png", 20, 32);
	// No only.png exists, so the second name has to lead to the @2x file as well.
	for (const char* name : {"only@2x.png", "only.png"})
	{
		SCOPED_TRACE (name);
		auto bitmap = makeOwned<CBitmap> (CResourceDescription (name));
		ASSERT_TRUE (bitmap->isLoaded ());
		EXPECT_EQ (bitmap->getWidth (), 10);
		EXPECT_EQ (bitmap->getHeight (), 16);
		// Unzoomed it is shrunk into its user size, the second frame at the user offset.
		Canvas canvas (20, 20);
		// User offset 8 is pixel row 16 of the 2x image, where yellow begins.
		bitmap->draw (&canvas.context (), CRect (0, 0, 10, 8), CPoint (0, 8));
		EXPECT_EQ (canvas.pixel (5, 4), kYellowCColor);
		EXPECT_EQ (canvas.pixel (10, 4).alpha, 0);
	}
}

TEST_F (HighDensityBitmapTest, AZoomedContextDrawsThe2xImageAtTheUserSize)
{
	writeHighDensityStrip ("strip@2x.png", 20, 32);
	auto bitmap = makeOwned<CBitmap> (CResourceDescription ("strip.png"));
	for (double zoom : {1.25, 1.5, 2.})
	{
		SCOPED_TRACE (zoom);
		Canvas canvas (40, 40);
		auto& c = canvas.context ();
		// The transform object needs a name: an unnamed temporary would be destroyed at the end of
		// this statement, before the drawing.
		CDrawContext::Transform t (c, CGraphicsTransform ().scale (zoom, zoom));
		bitmap->draw (&c, CRect (0, 0, 10, 16));
		// At 1.25 the right edge lies at 12.5 and is cut to 12. Column 12 is then only half
		// covered, so the checks look at columns 11 and 13 and leave the edge itself out.
		const int right = static_cast<int> (10 * zoom);
		const int bottom = static_cast<int> (16 * zoom);
		EXPECT_EQ (canvas.pixel (1, 1), kGreenCColor);
		EXPECT_EQ (canvas.pixel (right - 1, bottom - 1), kYellowCColor);
		EXPECT_EQ (canvas.pixel (right + 1, 1).alpha, 0);
		EXPECT_EQ (canvas.pixel (1, bottom + 1).alpha, 0);
	}
	// The same bitmap after three zoomed drawings: red shows that the image is chosen for each
	// drawing and the 2x one does not stick.
	Canvas plain (20, 20);
	bitmap->draw (&plain.context (), CRect (0, 0, 10, 16));
	EXPECT_EQ (plain.pixel (1, 1), kRedCColor);
}

TEST_F (HighDensityBitmapTest, DetailFinerThanAUserUnitSurvivesTheZoom)
{
	// Columns one 2x pixel wide, alternating black and white; the 1x image is plain grey.
	writeSolidPNG (folder.file ("lines.png"), 8, 8, CColor (128, 128, 128));
	// At scale 2 the 8 user units cover 16 device pixels, one for each column of this image.
	// Shrinking it to 8 columns on the way would blend neighbouring lines into grey.
	writePNG (folder.file ("lines@2x.png"), 16, 16,
	          [] (int x, int) { return x % 2 ? kWhiteCColor : kBlackCColor; });
	auto bitmap = makeOwned<CBitmap> (CResourceDescription ("lines.png"));
	Canvas canvas (16, 16);
	auto& c = canvas.context ();
	CDrawContext::Transform t (c, CGraphicsTransform ().scale (2, 2));
	bitmap->draw (&c, CRect (0, 0, 8, 8));
	for (int x = 0; x < 16; ++x)
		EXPECT_EQ (canvas.pixel (x, 5), x % 2 ? kWhiteCColor : kBlackCColor) << x;
}

TEST_F (HighDensityBitmapTest, AZoomedFrameDrawsThe2xImage)
{
	writeHighDensityStrip ("strip@2x.png", 20, 32);
	auto bitmap = makeOwned<CBitmap> (CResourceDescription ("strip.png"));
	// 15 x 24 is the 10 x 16 view at zoom 1.5, so the pixel at (13, 22) lies close to the view's
	// lower right corner.
	FrameDriver driver (15, 24);
	// The frame takes over the view in `addView`, hence the plain `new` without a matching
	// release.
	auto view = new CView (CRect (0, 0, 10, 16));
	view->setBackground (bitmap);
	driver.frame ()->addView (view);
	driver.frame ()->setTransform (CGraphicsTransform ().scale (1.5, 1.5));
	driver.redrawAll ();
	EXPECT_EQ (driver.pixel (2, 2), kGreenCColor);
	EXPECT_EQ (driver.pixel (13, 22), kYellowCColor);
}

// Without a partner file the standard image itself is enlarged. Its blue frame starts at user row
// 8, which is device row 16, so row 4 is red and row 19 blue; the canvas cuts off what lies below
// row 19.
TEST_F (BitmapTest, ScaledDrawingUnderZoom)
{
	auto bitmap = makeOwned<CBitmap> (CResourceDescription ("strip.png"));
	Canvas canvas (20, 20);
	auto& c = canvas.context ();
	CDrawContext::Transform t (c, CGraphicsTransform ().scale (2, 2));
	bitmap->draw (&c, CRect (0, 0, 10, 16));
	EXPECT_EQ (canvas.pixel (10, 4), kRedCColor);
	EXPECT_EQ (canvas.pixel (10, 19), kBlueCColor);
}

} // namespace
