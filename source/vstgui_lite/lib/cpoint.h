// CPoint: a point (or a size) in user coordinates.
#pragma once

#include "vstguibase.h"
#include <cmath>

namespace VSTGUI {

// Value type for positions, distances and sizes alike. The mutating methods return the point
// itself, so calls can be chained; the binary operators leave both operands alone and return a new
// point.
struct CPoint
{
	CCoord x {0.};
	CCoord y {0.};

	constexpr CPoint () noexcept = default;
	constexpr CPoint (CCoord x, CCoord y) noexcept : x (x), y (y) {}

	CPoint& offset (CCoord dx, CCoord dy) noexcept
	{
		x += dx;
		y += dy;
		return *this;
	}
	// The coordinates go on by value, so a point may be offset by itself: (3, 4) += itself gives
	// (6, 8), and -= itself gives (0, 0).
	CPoint& offset (const CPoint& delta) noexcept { return offset (delta.x, delta.y); }
	CPoint& offsetInverse (const CPoint& delta) noexcept { return offset (-delta.x, -delta.y); }
	CPoint& operator() (CCoord newX, CCoord newY) noexcept
	{
		x = newX;
		y = newY;
		return *this;
	}
	// Rounds both coordinates to the nearest whole number (halves away from zero).
	CPoint& makeIntegral () noexcept
	{
		x = std::round (x);
		y = std::round (y);
		return *this;
	}

	CPoint operator+ (const CPoint& other) const noexcept { return {x + other.x, y + other.y}; }
	CPoint operator- (const CPoint& other) const noexcept { return {x - other.x, y - other.y}; }
	CPoint operator- () const noexcept { return {-x, -y}; }
	CPoint& operator+= (const CPoint& other) noexcept { return offset (other); }
	CPoint& operator-= (const CPoint& other) noexcept { return offsetInverse (other); }
	// Exact comparison without a tolerance: results of rounded arithmetic may differ, and a NaN
	// coordinate equals nothing.
	bool operator== (const CPoint& other) const noexcept { return x == other.x && y == other.y; }
	bool operator!= (const CPoint& other) const noexcept { return !(*this == other); }
};

} // VSTGUI
