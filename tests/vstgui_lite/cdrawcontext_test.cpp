/*
 * Renders into small offscreen canvases and reads the result back pixel by pixel to check the
 * drawing context. Most tests set colours and state, draw a shape, then compare chosen pixels or
 * the bounding box that inkBounds finds. A table of requests that cannot be represented runs
 * through one parameterised test, which wants an unmarked centre pixel and a context that still
 * draws afterwards. Font measuring is held to the same standard at the end, without a canvas.
 */
#include "support/testimages.h"
#include "vstgui_lite/lib/cbitmap.h"
#include "vstgui_lite/lib/cdrawcontext.h"
#include "vstgui_lite/lib/cfont.h"
#include "vstgui_lite/lib/cgradient.h"
#include "vstgui_lite/lib/cgraphicspath.h"
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace VSTGUI;
using Test::Canvas;

namespace {

const CColor kTransparent (0, 0, 0, 0);

// The rectangle of pixels with any ink (alpha above 0), empty when none.
CRect inkBounds (Canvas& canvas, int width, int height)
{
	CRect box;
	bool any = false;
	for (int y = 0; y < height; ++y)
		for (int x = 0; x < width; ++x)
			if (canvas.pixel (x, y).alpha > 0)
			{
				// The first inked pixel replaces the box instead of joining it, so the default
				// rectangle has no part in the result. Right and bottom are one past the last
				// inked pixel: ink from (5, 5) to (14, 9) gives the box 5, 5, 15, 10.
				if (!any)
					box = CRect (x, y, x + 1, y + 1);
				box.unite (CRect (x, y, x + 1, y + 1));
				any = true;
			}
	return box;
}

TEST (CDrawContext, FilledRectCoversExactlyItsPixels)
{
	Canvas canvas (20, 20);
	auto& c = canvas.context ();
	c.setFillColor (kRedCColor);
	// Right and bottom edges are exclusive: the fill takes columns 5 to 14 and rows 5 to 9, so
	// (14, 9) is its last pixel.
	c.drawRect (CRect (5, 5, 15, 10), kDrawFilled);
	EXPECT_EQ (canvas.pixel (5, 5), kRedCColor);
	EXPECT_EQ (canvas.pixel (14, 9), kRedCColor);
	EXPECT_EQ (inkBounds (canvas, 20, 20), CRect (5, 5, 15, 10));
}

TEST (CDrawContext, StrokedRectKeepsItsOutlineInside)
{
	Canvas canvas (20, 20);
	auto& c = canvas.context ();
	c.setFrameColor (kBlueCColor);
	// The line width stays at its initial value of 1. A stroke centred on the edges would spill
	// half a pixel outwards, so the context has to move it in to keep the outline on columns 2 and
	// 11 and rows 2 and 11.
	c.drawRect (CRect (2, 2, 12, 12), kDrawStroked);
	EXPECT_EQ (canvas.pixel (2, 2), kBlueCColor);
	EXPECT_EQ (canvas.pixel (11, 11), kBlueCColor);
	EXPECT_EQ (canvas.pixel (6, 6), kTransparent);
	EXPECT_EQ (inkBounds (canvas, 20, 20), CRect (2, 2, 12, 12));
}

TEST (CDrawContext, OnePixelLinesLightOneColumnOrRow)
{
	Canvas canvas (20, 20);
	auto& c = canvas.context ();
	c.setFrameColor (kGreenCColor);
	// The end point is exclusive: from y 2 to 12 the line lights rows 2 to 11, all in column 5.
	c.drawLine (CPoint (5, 2), CPoint (5, 12));
	EXPECT_EQ (inkBounds (canvas, 20, 20), CRect (5, 2, 6, 12));
	EXPECT_EQ (canvas.pixel (5, 7), kGreenCColor);

	// A fresh canvas, because ink left by the vertical line would widen the box measured for the
	// horizontal one.
	Canvas row (20, 20);
	row.context ().setFrameColor (kGreenCColor);
	row.context ().drawLine (CPoint (3, 8), CPoint (13, 8));
	EXPECT_EQ (inkBounds (row, 20, 20), CRect (3, 8, 13, 9));
}

TEST (CDrawContext, AntiAliasedLinesInIntegralModeStayCrisp)
{
	Canvas canvas (20, 20);
	auto& c = canvas.context ();
	c.setDrawMode (kAntiAliasing);
	c.setFrameColor (kBlackCColor);
	// Centred on x = 4, a line one pixel wide would cover half of column 3 and half of column 4
	// and leave two grey columns. The checks want column 4 fully black and both neighbours empty.
	c.drawLine (CPoint (4, 0), CPoint (4, 20));
	EXPECT_EQ (canvas.pixel (4, 10), kBlackCColor);
	EXPECT_EQ (canvas.pixel (3, 10).alpha, 0);
	EXPECT_EQ (canvas.pixel (5, 10).alpha, 0);
}

TEST (CDrawContext, DashedLinesAlternate)
{
	Canvas canvas (20, 4);
	auto& c = canvas.context ();
	c.setFrameColor (kBlackCColor);
	// Two on, two off, starting at phase 0: at line width 1 columns 0 and 1 are inked, 2 and 3 are
	// blank, and column 4 starts the next dash. Butt caps matter here, as caps that extend the
	// dashes would run into the gaps.
	c.setLineStyle (CLineStyle (CLineStyle::kLineCapButt, CLineStyle::kLineJoinMiter, 0, {2, 2}));
	c.drawLine (CPoint (0, 1), CPoint (20, 1));
	EXPECT_EQ (canvas.pixel (0, 1), kBlackCColor);
	EXPECT_EQ (canvas.pixel (1, 1), kBlackCColor);
	EXPECT_EQ (canvas.pixel (2, 1).alpha, 0);
	EXPECT_EQ (canvas.pixel (4, 1), kBlackCColor);
}

TEST (CDrawContext, TransformMapsUserCoordinates)
{
	Canvas canvas (20, 20);
	auto& c = canvas.context ();
	c.setFillColor (kRedCColor);
	{
		// The scale applies first, then the shift: 1 becomes 1 * 2 + 1 = 3 and 3 becomes 7. The
		// other order would give 4 and 8. The transform lasts as long as this object, which is why
		// the block ends before the context is checked for having none.
		CDrawContext::Transform t (c, CGraphicsTransform ().scale (2, 2).translate (1, 1));
		c.drawRect (CRect (1, 1, 3, 3), kDrawFilled);
		EXPECT_DOUBLE_EQ (c.getHairlineSize (), 0.5);
	}
	EXPECT_TRUE (c.getCurrentTransform ().isInvariant ());
	EXPECT_EQ (inkBounds (canvas, 20, 20), CRect (3, 3, 7, 7));
}

TEST (CDrawContext, HairlineCoversOneDevicePixelUnderZoom)
{
	Canvas canvas (10, 10);
	auto& c = canvas.context ();
	CDrawContext::Transform t (c, CGraphicsTransform ().scale (0.65, 0.65));
	// A hairline is one device pixel expressed in user units, so at zoom 0.65 it is 1 / 0.65,
	// about 1.54 units.
	EXPECT_NEAR (c.getHairlineSize (), 1. / 0.65, 1e-12);
	EXPECT_NEAR (c.getScaleFactor (), 0.65, 1e-12);
}

TEST (CDrawContext, ClipRectReplacesTheClipAndReadsBackInUserCoordinates)
{
	Canvas canvas (20, 20);
	auto& c = canvas.context ();
	c.setClipRect (CRect (0, 0, 10, 10));
	c.setClipRect (CRect (5, 5, 20, 20)); // replaces, does not intersect
	c.setFillColor (kRedCColor);
	// The fill covers the whole canvas, so the ink shows the shape of the clip itself. If the two
	// clips were intersected, the ink would end at 10 instead of 20.
	c.drawRect (CRect (0, 0, 20, 20), kDrawFilled);
	EXPECT_EQ (inkBounds (canvas, 20, 20), CRect (5, 5, 20, 20));

	// The clip was set before this shift and stays where it is on the canvas. Read back in the
	// shifted coordinates, each edge is 5 less: 5..20 becomes 0..15.
	CDrawContext::Transform t (c, CGraphicsTransform ().translate (5, 5));
	CRect clip;
	c.getClipRect (clip);
	EXPECT_EQ (clip, CRect (0, 0, 15, 15));
}

TEST (CDrawContext, SaveAndRestoreGlobalState)
{
	Canvas canvas (20, 20);
	auto& c = canvas.context ();
	// Nothing has been set yet, so the values expected after the restore are the initial ones of a
	// context: black fill, line width 1 and full opacity.
	c.saveGlobalState ();
	c.setFillColor (kRedCColor);
	c.setLineWidth (3);
	c.setGlobalAlpha (0.5f);
	c.setClipRect (CRect (0, 0, 2, 2));
	c.restoreGlobalState ();
	EXPECT_EQ (c.getFillColor (), kBlackCColor);
	EXPECT_EQ (c.getLineWidth (), 1);
	EXPECT_EQ (c.getGlobalAlpha (), 1.f);
	c.setFillColor (kBlueCColor);
	c.drawRect (CRect (0, 0, 20, 20), kDrawFilled);
	// The corner lies outside the 2 x 2 clip set between save and restore, so blue here proves
	// that the clip was restored too.
	EXPECT_EQ (canvas.pixel (19, 19), kBlueCColor);
}

TEST (CDrawContext, GlobalAlphaScalesOpacity)
{
	Canvas canvas (4, 4);
	auto& c = canvas.context ();
	c.setGlobalAlpha (0.5f);
	c.setFillColor (kRedCColor);
	c.drawRect (CRect (0, 0, 4, 4), kDrawFilled);
	const CColor p = canvas.pixel (1, 1);
	// Half of 255 is 127.5, and the tolerance accepts rounding either way. Red still reads 255 at
	// half opacity, so pixel gives the colour without alpha multiplied into it.
	EXPECT_NEAR (p.alpha, 128, 1);
	EXPECT_EQ (p.red, 255);
}

TEST (CDrawContext, EllipsesAndPoints)
{
	Canvas canvas (21, 21);
	auto& c = canvas.context ();
	c.setFillColor (kBlackCColor);
	// An odd size puts the centre at 10.5, in the middle of pixel (10, 10). The centre of pixel
	// (1, 1) is 9 away in both directions, about 12.7 in all, beyond the radius of 10.5.
	c.drawEllipse (CRect (0, 0, 21, 21), kDrawFilled);
	EXPECT_EQ (canvas.pixel (10, 10), kBlackCColor);
	EXPECT_EQ (canvas.pixel (10, 1), kBlackCColor);
	EXPECT_EQ (canvas.pixel (1, 1).alpha, 0);
	// Fractions are cut off, not rounded: 0.7 rounded would land in column 1. The point takes the
	// colour passed in, not the black fill colour.
	c.drawPoint (CPoint (0.7, 0.2), kRedCColor);
	EXPECT_EQ (canvas.pixel (0, 0), kRedCColor);
}

TEST (CDrawContext, RoundRectPathWithLinearGradient)
{
	Canvas canvas (40, 40);
	auto& c = canvas.context ();
	c.setDrawMode (kAntiAliasing);
	// owned takes over the reference that the create call returns, so path and gradient are
	// released when the test ends.
	auto path = owned (c.createGraphicsPath ());
	path->addRoundRect (CRect (0, 0, 40, 40), 10);
	auto gradient = owned (CGradient::create (0., 1., kRedCColor, kBlueCColor));
	// The gradient runs down the whole height, so the centre of row 1 is 1.5 / 40, about 4
	// percent, on the way to blue, and row 38 mirrors it. The limits of 200 and 50 leave room for
	// differences in interpolation.
	c.fillLinearGradient (path, *gradient, CPoint (0, 0), CPoint (0, 40));
	const CColor top = canvas.pixel (20, 1);
	const CColor bottom = canvas.pixel (20, 38);
	EXPECT_GT (top.red, 200);
	EXPECT_LT (top.blue, 50);
	EXPECT_GT (bottom.blue, 200);
	EXPECT_LT (bottom.red, 50);
	EXPECT_EQ (canvas.pixel (0, 0).alpha, 0); // the rounded corner
	EXPECT_EQ (path->getBoundingBox (), CRect (0, 0, 40, 40));
}

TEST (CDrawContext, StrokedAndFilledPaths)
{
	Canvas canvas (30, 30);
	auto& c = canvas.context ();
	auto path = owned (c.createGraphicsPath ());
	path->beginSubpath (CPoint (5, 5));
	path->addLine (CPoint (25, 5));
	path->addLine (CPoint (25, 25));
	// Closing adds the diagonal from (25, 25) back to (5, 5). The triangle is the half where x is
	// greater than y, so (20, 8) is inside and (8, 20) is outside.
	path->closeSubpath ();
	c.setFillColor (kGreenCColor);
	c.drawGraphicsPath (path, CDrawContext::kPathFilled);
	EXPECT_EQ (canvas.pixel (20, 8), kGreenCColor);
	EXPECT_EQ (canvas.pixel (8, 20).alpha, 0);
	c.setFrameColor (kRedCColor);
	c.setLineWidth (2);
	c.drawGraphicsPath (path, CDrawContext::kPathStroked);
	// Row 5 is on the top edge. The green fill has no red in it, so full red can come only from
	// the stroke drawn over it.
	EXPECT_EQ (canvas.pixel (15, 5).red, 255);
}

TEST (CDrawContext, TextIsDrawnCentredInItsRectangle)
{
	Canvas canvas (120, 40);
	auto& c = canvas.context ();
	c.setFont (kNormalFont, 16);
	c.setFontColor (kBlackCColor);
	c.drawString ("Hello", CRect (0, 0, 120, 40), kCenterText);
	// Kept as an artifact to look at; no check reads the file.
	canvas.writePNG (VSTGUI::Test::artifactPath ("text_hello.png"));
	const CRect ink = inkBounds (canvas, 120, 40);
	// Stops here when no text was drawn, since the centre of an empty box would make the following
	// checks meaningless.
	ASSERT_FALSE (ink.isEmpty ());
	const double width = c.getStringWidth ("Hello");
	EXPECT_GT (width, 20);
	// The ink is not centred exactly even when the text is: glyphs have unequal side bearings, and
	// this word has no descenders. Hence a few pixels of tolerance, the wider one vertically.
	EXPECT_NEAR (ink.getCenter ().x, 60, 3);
	EXPECT_NEAR (ink.getCenter ().y, 20, 4);
	EXPECT_LE (ink.getWidth (), width + 2);
	// The doubled text also contains a space, so it must be wider than twice the word.
	EXPECT_GT (c.getStringWidth ("Hello Hello"), 2 * width);
	EXPECT_EQ (kNormalFont->getResolvedFamily (), "DejaVu Sans");
}

TEST (CDrawContext, TextAlignment)
{
	for (auto align : {kLeftText, kRightText})
	{
		Canvas canvas (120, 30);
		auto& c = canvas.context ();
		c.setFontColor (kBlackCColor);
		// The rectangle is inset by 10 at both sides, so text aligned to the canvas edges instead
		// of to the rectangle would fail.
		c.drawString ("Ab", CRect (10, 0, 110, 30), align);
		const CRect ink = inkBounds (canvas, 120, 30);
		if (align == kLeftText)
			EXPECT_NEAR (ink.left, 10, 2);
		else
			EXPECT_NEAR (ink.right, 110, 2);
	}
}

TEST (CDrawContext, UnknownFontFamiliesFallBackToDejaVuSans)
{
	CFontDesc font ("No Such Font Family 123", 12);
	EXPECT_EQ (font.getResolvedFamily (), "DejaVu Sans");
	CFontDesc bold ("DejaVu Sans", 12, kBoldFace);
	// Same family, size and text, so a wider result shows that the bold face really takes part in
	// measuring.
	EXPECT_GT (bold.getStringWidth ("WWWW"), CFontDesc ("DejaVu Sans", 12).getStringWidth ("WWWW"));
}

TEST (CDrawContext, BrokenInputLeavesTheContextUsable)
{
	Canvas canvas (10, 10);
	auto& c = canvas.context ();
	// The bytes ff and fe do not occur in UTF-8, and c3 starts a two-byte sequence that the end of
	// the string cuts short.
	c.drawString ("\xff\xfe bad \xc3", CRect (0, 0, 10, 10));
	{
		// A zero scale has no inverse. Cairo answers such a matrix with an error that sticks to
		// its context, so it has to be kept away from cairo for later drawing to work.
		CDrawContext::Transform t (c, CGraphicsTransform ().scale (0, 0));
		c.setFillColor (kRedCColor);
		c.drawRect (CRect (0, 0, 10, 10), kDrawFilled);
		c.drawString ("x", CPoint (0, 5));
	}
	// Wipes whatever the earlier calls left, so that the last check depends on the blue fill
	// alone.
	c.clearRect (CRect (0, 0, 10, 10));
	c.setFillColor (kBlueCColor);
	c.drawRect (CRect (0, 0, 10, 10), kDrawFilled);
	EXPECT_EQ (canvas.pixel (5, 5), kBlueCColor);
}

// Drawing requests cairo cannot carry out (arcs whose angles are not numbers, shapes beyond its
// coordinate range, glyphs larger than any surface) draw nothing, and the context goes on
// drawing: cairo would abort the program, hang, or refuse every later call instead.
struct UnrepresentableCase
{
	// Becomes the last part of the test name, so it must be unique in the table and made of
	// letters, digits and underscores.
	const char* name;
	std::function<void (CDrawContext&)> draw;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it, a failure would print the raw bytes of the case.
void PrintTo (const UnrepresentableCase& drawCase, std::ostream* os) { *os << drawCase.name; }

class UnrepresentableInput : public ::testing::TestWithParam<UnrepresentableCase>
{
};

TEST_P (UnrepresentableInput, DrawsNothingAndLeavesTheContextUsable)
{
	Canvas canvas (10, 10);
	auto& c = canvas.context ();
	// A case may change the font or the draw mode. Restoring afterwards keeps that out of the blue
	// fill, which has to succeed with ordinary state.
	c.saveGlobalState ();
	// Shape, outline and text all get red, so whichever of them a case manages to draw would show
	// up at the centre pixel.
	c.setFillColor (kRedCColor);
	c.setFrameColor (kRedCColor);
	c.setFontColor (kRedCColor);
	GetParam ().draw (c);
	c.restoreGlobalState ();
	EXPECT_EQ (canvas.pixel (5, 5), kTransparent);
	c.setFillColor (kBlueCColor);
	c.drawRect (CRect (0, 0, 10, 10), kDrawFilled);
	EXPECT_EQ (canvas.pixel (5, 5), kBlueCColor);
}

const double kNaN = std::nan ("");
const double kInf = INFINITY;

// Builds a path without a context and lets the caller fill it, so that a case can record a bad
// shape first and hand it over for drawing afterwards.
SharedPointer<CGraphicsPath> pathWith (const std::function<void (CGraphicsPath&)>& add)
{
	auto path = makeOwned<CGraphicsPath> ();
	add (*path);
	return path;
}

// Each entry becomes a test of its own, named by the function at the end of the list, so a case
// that aborts or hangs can be picked out and run by name.
INSTANTIATE_TEST_SUITE_P (
    CDrawContext, UnrepresentableInput,
    ::testing::Values (
        UnrepresentableCase {"ArcWithAnAngleThatIsNoNumber",
                             [] (CDrawContext& c) {
	                             c.drawArc (CRect (0, 0, 10, 10), static_cast<float> (kNaN), 90.f,
	                                        kDrawFilledAndStroked);
                             }},
        UnrepresentableCase {"ArcWithAnInfiniteAngle",
                             [] (CDrawContext& c) {
	                             c.drawArc (CRect (0, 0, 10, 10), 0.f, static_cast<float> (kInf));
                             }},
        UnrepresentableCase {"PathArcWithAnAngleThatIsNoNumber",
                             [] (CDrawContext& c) {
	                             // The same kind of arc by way of a path, whose angles are doubles
	                             // and need no cast.
	                             auto path = pathWith ([] (CGraphicsPath& p) {
		                             p.addArc (CRect (0, 0, 10, 10), kNaN, 90., true);
	                             });
	                             c.drawGraphicsPath (path, CDrawContext::kPathStroked);
                             }},
        UnrepresentableCase {"EllipseOfInfiniteSize",
                             [] (CDrawContext& c) {
	                             c.drawEllipse (CRect (0, 0, kInf, 10), kDrawFilled);
                             }},
        UnrepresentableCase {"PathEllipseOfUnknownSize",
                             [] (CDrawContext& c) {
	                             auto path = pathWith (
	                                 [] (CGraphicsPath& p) { p.addEllipse (CRect (0, 0, kNaN, 10)); });
	                             c.drawGraphicsPath (path);
                             }},
        UnrepresentableCase {"EllipseFarBeyondTheCoordinateRange",
                             [] (CDrawContext& c) {
	                             c.setDrawMode (kAntiAliasing);
	                             // The outline would pass nowhere near the canvas, so an empty
	                             // centre pixel is right in any case. What counts is getting past
	                             // coordinates that do not fit the fixed-point numbers cairo uses.
	                             c.drawEllipse (CRect (-1e51, -1e51, 1e51, 1e51), kDrawStroked);
                             }},
        UnrepresentableCase {"RoundRectFarBeyondTheCoordinateRange",
                             [] (CDrawContext& c) {
	                             auto path = pathWith ([] (CGraphicsPath& p) {
		                             // The radius is half the side, so the corners meet and the
		                             // shape consists of arcs at the far coordinates.
		                             p.addRoundRect (CRect (-1e51, -1e51, 1e51, 1e51), 1e51);
	                             });
	                             c.drawGraphicsPath (path, CDrawContext::kPathStroked);
                             }},
        UnrepresentableCase {"FontOfInfiniteSize",
                             [] (CDrawContext& c) {
	                             c.setFont (kSystemFont, kInf);
	                             // Text is drawn both into a rectangle, where it has to be
	                             // aligned, and from a point, so both overloads have to cope with
	                             // the font.
	                             c.drawString ("Hg", CRect (0, 0, 10, 10));
	                             c.drawString ("Hg", CPoint (0, 9));
                             }},
        UnrepresentableCase {"FontLargerThanAnySurface",
                             [] (CDrawContext& c) {
	                             c.setFont (kSystemFont, 100000.);
	                             c.drawString ("Hg", CPoint (0, 9));
	                             EXPECT_EQ (c.getStringWidth ("Hg"), 0.);
                             }},
        UnrepresentableCase {"ZoomTooLargeToInvert",
                             [] (CDrawContext& c) {
	                             // Each factor fits a double, but the determinant, 1e400,
	                             // overflows to infinity, so the matrix cannot be inverted. Drawn
	                             // literally, the unit squares below would cover the whole canvas.
	                             CDrawContext::Transform t (c, CGraphicsTransform ().scale (1e200, 1e200));
	                             c.drawRect (CRect (0, 0, 1, 1), kDrawFilled);
	                             Test::TempFolder folder;
	                             Test::writeSolidPNG (folder.file ("red.png"), 4, 4, kRedCColor);
	                             // A real image file, so that the bitmap has pixels to draw and
	                             // the zoom alone is what keeps them off the canvas.
	                             auto bitmap = makeOwned<CBitmap> (CResourceDescription (folder.file ("red.png")));
	                             c.drawBitmap (bitmap, CRect (0, 0, 1, 1));
	                             auto path = pathWith ([] (CGraphicsPath& p) { p.addRect (CRect (0, 0, 1, 1)); });
	                             c.drawGraphicsPath (path);
                             }},
        UnrepresentableCase {"ZoomThatMakesTheFontTooLarge",
                             [] (CDrawContext& c) {
	                             // The font size itself is ordinary; the product with the zoom
	                             // counts. A 12 pixel font would need glyphs 120000 pixels high.
	                             CDrawContext::Transform t (c, CGraphicsTransform ().scale (1e4, 1e4));
	                             c.drawString ("Hg", CPoint (0, 0));
                             }}),
    [] (const ::testing::TestParamInfo<UnrepresentableCase>& info) { return info.param.name; });

TEST (CDrawContext, AFontTooLargeToRenderMeasuresZeroAndMeasuringGoesOn)
{
	// Measured before the huge font is touched and compared again afterwards, to show that a
	// failed measurement does not spoil later ones.
	const CCoord normal = kSystemFont->getStringWidth ("Hello");
	ASSERT_GT (normal, 0.);
	auto huge = makeOwned<CFontDesc> ("DejaVu Sans", 1e6);
	EXPECT_EQ (huge->getStringWidth ("Hello"), 0.);
	// Both start at 1, so the zeros below prove that the call wrote them.
	CCoord ascent = 1., descent = 1.;
	huge->getFontExtents (ascent, descent);
	EXPECT_EQ (ascent, 0.);
	EXPECT_EQ (descent, 0.);
	EXPECT_EQ (kSystemFont->getStringWidth ("Hello"), normal);
	// Still measured at the largest size that can be rendered.
	EXPECT_GT (makeOwned<CFontDesc> ("DejaVu Sans", 30000.)->getStringWidth ("H"), 10000.);
}

} // namespace
