/*
 * Checks the 2D affine transform through its effect on points and rectangles. Chained calls append
 * operations, so the first one written acts first, whereas in a product the right operand acts
 * first. Expected numbers are worked out by hand and points are compared within 1e-9, as rotations
 * leave rounding errors.
 */
#include "vstgui_lite/lib/cgraphicstransform.h"
#include <gtest/gtest.h>

using namespace VSTGUI;

namespace {

void expectPoint (const CPoint& p, double x, double y)
{
	EXPECT_NEAR (p.x, x, 1e-9);
	EXPECT_NEAR (p.y, y, 1e-9);
}

TEST (CGraphicsTransform, OperationsApplyInTheOrderTheyAreAdded)
{
	CPoint p (1, 0);
	CGraphicsTransform ().scale (2, 2).translate (10, 0).transform (p);
	expectPoint (p, 12, 0);
	CPoint q (1, 0);
	// Moving first means the offset is scaled too: (1 + 10) * 2 = 22, against 1 * 2 + 10 = 12
	// above.
	CGraphicsTransform ().translate (10, 0).scale (2, 2).transform (q);
	expectPoint (q, 22, 0);
}

TEST (CGraphicsTransform, ProductAppliesTheRightOperandFirst)
{
	const auto scale = CGraphicsTransform ().scale (3, 3);
	const auto move = CGraphicsTransform ().translate (5, 7);
	CPoint p (1, 1);
	(move * scale).transform (p);
	// Scale, then move: 1 * 3 + 5 = 8 and 1 * 3 + 7 = 10. The other order would give (18, 24).
	expectPoint (p, 8, 10);
}

TEST (CGraphicsTransform, InverseUndoesTheTransform)
{
	const auto t = CGraphicsTransform ().scale (0.65, 0.65).translate (3, -4).rotate (30);
	CPoint p (17, 23);
	t.transform (p);
	t.inverse ().transform (p);
	expectPoint (p, 17, 23);
	// This matrix has determinant 0 and so no inverse; the result must then be the transform that
	// changes nothing.
	EXPECT_TRUE (CGraphicsTransform (0, 0, 0, 0, 1, 1).inverse ().isInvariant ());
}

TEST (CGraphicsTransform, RotationIsClockwiseOnScreen)
{
	CPoint p (1, 0);
	CGraphicsTransform ().rotate (90).transform (p);
	// With y growing downwards, a quarter turn clockwise takes the point on the right to the
	// bottom.
	expectPoint (p, 0, 1);
}

TEST (CGraphicsTransform, RectanglesBecomeTheirBoundingBox)
{
	CRect r (0, 0, 10, 20);
	CGraphicsTransform ().scale (0.5, 0.5).translate (4, 4).transform (r);
	EXPECT_EQ (r, CRect (4, 4, 9, 14));
	CRect square (-1, -1, 1, 1);
	CGraphicsTransform ().rotate (45).transform (square);
	// The side is 2, so the turned square's box is as wide as its diagonal.
	EXPECT_NEAR (square.getWidth (), 2 * std::sqrt (2.), 1e-9);
}

} // namespace
