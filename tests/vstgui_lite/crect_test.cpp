/*
 * Pins down the edge cases of rectangle arithmetic: which borders count as inside, what a negative
 * size means, and how rectangles combine, round and move. The operations change the rectangle they
 * are called on, so the tests work on copies where the original is needed again.
 */
#include "vstgui_lite/lib/crect.h"
#include <gtest/gtest.h>

using namespace VSTGUI;

namespace {

TEST (CRect, PointInsideExcludesRightAndBottom)
{
	const CRect r (10, 20, 30, 40);
	struct Case
	{
		CPoint p;
		bool inside;
	} cases[] = {
		{{10, 20}, true},  {{29.999, 39.999}, true}, {{30, 25}, false}, {{15, 40}, false},
		{{9.999, 25}, false}, {{15, 19.999}, false},
	};
	for (const auto& c : cases)
		EXPECT_EQ (r.pointInside (c.p), c.inside) << c.p.x << "," << c.p.y;
}

TEST (CRect, NegativeSizesAreAllowedAndContainNothing)
{
	const CRect r (50, 50, 10, 10);
	// Width is right minus left, 10 - 50, and is not made positive until normalize swaps the
	// edges.
	EXPECT_EQ (r.getWidth (), -40);
	EXPECT_TRUE (r.isEmpty ());
	EXPECT_FALSE (r.pointInside ({20, 20}));
	CRect n (r);
	n.normalize ();
	EXPECT_EQ (n, CRect (10, 10, 50, 50));
}

TEST (CRect, BoundUniteAndOverlap)
{
	CRect a (0, 0, 100, 50);
	CRect b (80, 40, 200, 120);
	EXPECT_TRUE (a.rectOverlap (b));
	EXPECT_FALSE (a.rectOverlap (CRect (100, 0, 120, 50))); // touching edges only
	CRect bounded (a);
	bounded.bound (b);
	EXPECT_EQ (bounded, CRect (80, 40, 100, 50));
	CRect disjoint (a);
	disjoint.bound (CRect (300, 300, 400, 400));
	EXPECT_TRUE (disjoint.isEmpty ());
	CRect united (a);
	united.unite (b);
	EXPECT_EQ (united, CRect (0, 0, 200, 120));
	CRect withEmpty (a);
	// An empty rectangle adds nothing; taking in its position would stretch the result to 500.
	withEmpty.unite (CRect (500, 500, 500, 500));
	EXPECT_EQ (withEmpty, a);
}

TEST (CRect, IntegralRounding)
{
	CRect r (0.4, 0.6, 10.5, 10.49);
	CRect out (r);
	out.makeIntegralOutwards ();
	EXPECT_EQ (out, CRect (0, 0, 11, 11));
	// Unlike the outward version, each edge goes to its nearest integer: 0.6 becomes 1 and 10.49
	// becomes 10.
	r.makeIntegral ();
	EXPECT_EQ (r, CRect (0, 1, 11, 10));
}

TEST (CRect, MoveInsetAndCenter)
{
	CRect r (10, 10, 30, 20);
	r.moveTo (0, 5);
	EXPECT_EQ (r, CRect (0, 5, 20, 15));
	r.inset (2, 1);
	EXPECT_EQ (r, CRect (2, 6, 18, 14));
	r.centerInside (CRect (0, 0, 100, 100));
	EXPECT_EQ (r, CRect (42, 46, 58, 54));
	// The second point is a size, so right is 1 + 3 and bottom 2 + 4.
	EXPECT_EQ (CRect (CPoint (1, 2), CPoint (3, 4)), CRect (1, 2, 4, 6));
}

} // namespace
