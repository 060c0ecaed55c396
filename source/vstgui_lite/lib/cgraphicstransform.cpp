/*
 * Composes, inverts and applies affine matrices. Rotation multiplies from the left so that it acts
 * after what the matrix already does, and the rectangle overload sends its corners through the
 * point transform.
 */
#include "cgraphicstransform.h"
#include <algorithm>
#include <cmath>

namespace VSTGUI {

CGraphicsTransform& CGraphicsTransform::rotate (double degrees) noexcept
{
	const double radians = degrees * M_PI / 180.;
	const double c = std::cos (radians);
	const double s = std::sin (radians);
	*this = CGraphicsTransform (c, -s, s, c, 0., 0.) * *this;
	return *this;
}

CGraphicsTransform& CGraphicsTransform::rotate (double degrees, const CPoint& center) noexcept
{
	// Moves the center to the origin, turns there, then moves back, so the center itself stays
	// fixed.
	translate (-center.x, -center.y);
	rotate (degrees);
	return translate (center.x, center.y);
}

CGraphicsTransform CGraphicsTransform::operator* (const CGraphicsTransform& b) const noexcept
{
	return {m11 * b.m11 + m12 * b.m21,
	        m11 * b.m12 + m12 * b.m22,
	        m21 * b.m11 + m22 * b.m21,
	        m21 * b.m12 + m22 * b.m22,
	        m11 * b.dx + m12 * b.dy + dx,
	        m21 * b.dx + m22 * b.dy + dy};
}

CGraphicsTransform CGraphicsTransform::inverse () const noexcept
{
	const double det = m11 * m22 - m12 * m21;
	// A matrix that collapses the plane has no inverse; the identity is returned instead.
	if (det == 0.)
		return {};
	const double i11 = m22 / det;
	const double i12 = -m12 / det;
	const double i21 = -m21 / det;
	const double i22 = m11 / det;
	// Scale 2 with dx 10 inverts to scale 0.5 with dx -5, taking 12 back to 1.
	return {i11, i12, i21, i22, -(i11 * dx + i12 * dy), -(i21 * dx + i22 * dy)};
}

CRect& CGraphicsTransform::transform (CRect& r) const noexcept
{
	CPoint corners[4] = {r.getTopLeft (), r.getTopRight (), r.getBottomLeft (),
	                     r.getBottomRight ()};
	for (auto& c : corners)
		transform (c);
	// Must be read before r is overwritten below.
	const bool flipped = r.right < r.left || r.bottom < r.top;
	r.left = r.right = corners[0].x;
	r.top = r.bottom = corners[0].y;
	for (const auto& c : corners)
	{
		r.left = std::min (r.left, c.x);
		r.right = std::max (r.right, c.x);
		r.top = std::min (r.top, c.y);
		r.bottom = std::max (r.bottom, c.y);
	}
	// A rectangle of negative size keeps covering nothing.
	if (flipped)
		std::swap (r.left, r.right);
	return r;
}

} // VSTGUI
