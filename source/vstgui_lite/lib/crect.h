// CRect: a rectangle by its four edges. Right and bottom are exclusive for `pointInside`;
// negative sizes are allowed (right before left), such a rectangle contains no point.
#pragma once

#include "cpoint.h"

namespace VSTGUI {

struct CRect
{
	CCoord left {0.};
	CCoord top {0.};
	CCoord right {0.};
	CCoord bottom {0.};

	constexpr CRect () noexcept = default;
	constexpr CRect (CCoord left, CCoord top, CCoord right, CCoord bottom) noexcept
	: left (left), top (top), right (right), bottom (bottom)
	{
	}
	constexpr CRect (const CPoint& origin, const CPoint& size) noexcept
	: left (origin.x), top (origin.y), right (origin.x + size.x), bottom (origin.y + size.y)
	{
	}

	CRect& operator() (CCoord newLeft, CCoord newTop, CCoord newRight, CCoord newBottom) noexcept
	{
		left = newLeft;
		top = newTop;
		right = newRight;
		bottom = newBottom;
		return *this;
	}

	CCoord getWidth () const noexcept { return right - left; }
	CCoord getHeight () const noexcept { return bottom - top; }
	CRect& setWidth (CCoord width) noexcept
	{
		right = left + width;
		return *this;
	}
	CRect& setHeight (CCoord height) noexcept
	{
		bottom = top + height;
		return *this;
	}
	CPoint getSize () const noexcept { return {getWidth (), getHeight ()}; }
	CRect& setSize (const CPoint& size) noexcept { return setWidth (size.x).setHeight (size.y); }

	CPoint getTopLeft () const noexcept { return {left, top}; }
	CPoint getTopRight () const noexcept { return {right, top}; }
	CPoint getBottomLeft () const noexcept { return {left, bottom}; }
	CPoint getBottomRight () const noexcept { return {right, bottom}; }
	CPoint getCenter () const noexcept { return {left + getWidth () / 2., top + getHeight () / 2.}; }
	// Moves the edge to the point; the opposite edges stay.
	CRect& setTopLeft (const CPoint& p) noexcept
	{
		left = p.x;
		top = p.y;
		return *this;
	}
	CRect& setBottomRight (const CPoint& p) noexcept
	{
		right = p.x;
		bottom = p.y;
		return *this;
	}

	CRect& offset (CCoord dx, CCoord dy) noexcept
	{
		left += dx;
		right += dx;
		top += dy;
		bottom += dy;
		return *this;
	}
	CRect& offset (const CPoint& delta) noexcept { return offset (delta.x, delta.y); }
	CRect& offsetInverse (const CPoint& delta) noexcept { return offset (-delta.x, -delta.y); }
	// Moves the rectangle so its top-left corner lies at (x, y), keeping its size.
	CRect& moveTo (CCoord x, CCoord y) noexcept { return offset (x - left, y - top); }
	CRect& moveTo (const CPoint& p) noexcept { return moveTo (p.x, p.y); }
	CRect& originize () noexcept { return moveTo (0., 0.); }

	CRect& inset (CCoord dx, CCoord dy) noexcept
	{
		left += dx;
		right -= dx;
		top += dy;
		bottom -= dy;
		return *this;
	}
	CRect& inset (const CPoint& delta) noexcept { return inset (delta.x, delta.y); }
	CRect& extend (CCoord dx, CCoord dy) noexcept { return inset (-dx, -dy); }

	// left <= x < right and top <= y < bottom.
	bool pointInside (const CPoint& p) const noexcept
	{
		return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
	}
	bool isEmpty () const noexcept { return !(right > left) || !(bottom > top); }
	// True when the two rectangles share an area (touching edges do not count).
	bool rectOverlap (const CRect& other) const noexcept
	{
		return right > other.left && left < other.right && bottom > other.top && top < other.bottom;
	}

	// Swaps edges so that left <= right and top <= bottom.
	CRect& normalize () noexcept;
	// Clips to `other`; without an overlap the result is empty (a zero width or height).
	CRect& bound (const CRect& other) noexcept;
	// The smallest rectangle holding both; an empty operand does not count.
	CRect& unite (const CRect& other) noexcept;
	// Edges rounded to the nearest whole number.
	CRect& makeIntegral () noexcept;
	// Edges moved outwards to whole numbers (covers every touched pixel).
	CRect& makeIntegralOutwards () noexcept;
	// Centers this rectangle inside `other`.
	CRect& centerInside (const CRect& other) noexcept;

	bool operator== (const CRect& o) const noexcept
	{
		return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
	}
	bool operator!= (const CRect& o) const noexcept { return !(*this == o); }
};

} // VSTGUI
