/*
 * Holds the rectangle operations that compare, round or centre edges. Each changes the rectangle
 * in place and returns it, so calls can be chained.
 */
#include "crect.h"
#include <algorithm>
#include <utility>

namespace VSTGUI {

CRect& CRect::normalize () noexcept
{
	if (left > right)
		std::swap (left, right);
	if (top > bottom)
		std::swap (top, bottom);
	return *this;
}

CRect& CRect::bound (const CRect& other) noexcept
{
	left = std::max (left, other.left);
	top = std::max (top, other.top);
	right = std::min (right, other.right);
	bottom = std::min (bottom, other.bottom);
	// Without an overlap the edges cross: 0..10 bound to 20..30 gives left 20 and right 10, so
	// right becomes 20.
	if (right < left)
		right = left;
	if (bottom < top)
		bottom = top;
	return *this;
}

CRect& CRect::unite (const CRect& other) noexcept
{
	// Without the two empty checks, a default rectangle at (0, 0) would stretch the result to the
	// origin.
	if (other.isEmpty ())
		return *this;
	if (isEmpty ())
		return *this = other;
	left = std::min (left, other.left);
	top = std::min (top, other.top);
	right = std::max (right, other.right);
	bottom = std::max (bottom, other.bottom);
	return *this;
}

CRect& CRect::makeIntegral () noexcept
{
	left = std::round (left);
	top = std::round (top);
	right = std::round (right);
	bottom = std::round (bottom);
	return *this;
}

CRect& CRect::makeIntegralOutwards () noexcept
{
	left = std::floor (left);
	top = std::floor (top);
	right = std::ceil (right);
	bottom = std::ceil (bottom);
	return *this;
}

CRect& CRect::centerInside (const CRect& other) noexcept
{
	auto center = other.getCenter ();
	return moveTo (center.x - getWidth () / 2., center.y - getHeight () / 2.);
}

} // VSTGUI
