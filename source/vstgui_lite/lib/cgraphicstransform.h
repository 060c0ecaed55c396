// CGraphicsTransform: an affine transform, x' = m11 x + m12 y + dx, y' = m21 x + m22 y + dy.
// translate/scale/rotate append an operation that is applied after the existing ones, so
// CGraphicsTransform ().scale (2, 2).translate (10, 0) maps (1, 0) to (12, 0).
#pragma once

#include "crect.h"

namespace VSTGUI {

struct CGraphicsTransform
{
	double m11 {1.};
	double m12 {0.};
	double m21 {0.};
	double m22 {1.};
	double dx {0.};
	double dy {0.};

	constexpr CGraphicsTransform () noexcept = default;
	constexpr CGraphicsTransform (double m11, double m12, double m21, double m22, double dx,
	                              double dy) noexcept
	: m11 (m11), m12 (m12), m21 (m21), m22 (m22), dx (dx), dy (dy)
	{
	}

	CGraphicsTransform& translate (double x, double y) noexcept
	{
		dx += x;
		dy += y;
		return *this;
	}
	CGraphicsTransform& translate (const CPoint& p) noexcept { return translate (p.x, p.y); }
	CGraphicsTransform& scale (double x, double y) noexcept
	{
		m11 *= x;
		m12 *= x;
		dx *= x;
		m21 *= y;
		m22 *= y;
		dy *= y;
		return *this;
	}
	// Rotation by `degrees` clockwise on screen (y grows downwards), around the origin or `center`.
	CGraphicsTransform& rotate (double degrees) noexcept;
	CGraphicsTransform& rotate (double degrees, const CPoint& center) noexcept;

	// (a * b) applied to p is a (b (p)): b first.
	CGraphicsTransform operator* (const CGraphicsTransform& b) const noexcept;
	CGraphicsTransform inverse () const noexcept;

	CPoint& transform (CPoint& p) const noexcept
	{
		const auto x = p.x;
		p.x = m11 * x + m12 * p.y + dx;
		p.y = m21 * x + m22 * p.y + dy;
		return p;
	}
	// The bounding box of the transformed corners.
	CRect& transform (CRect& r) const noexcept;
	CPoint& inverseTransform (CPoint& p) const noexcept { return inverse ().transform (p); }
	CRect& inverseTransform (CRect& r) const noexcept { return inverse ().transform (r); }

	bool isInvariant () const noexcept
	{
		return m11 == 1. && m12 == 0. && m21 == 0. && m22 == 1. && dx == 0. && dy == 0.;
	}
	// Only translation and axis scaling: rectangles stay axis-aligned rectangles.
	bool isAxisAligned () const noexcept { return m12 == 0. && m21 == 0.; }

	bool operator== (const CGraphicsTransform& o) const noexcept
	{
		return m11 == o.m11 && m12 == o.m12 && m21 == o.m21 && m22 == o.m22 && dx == o.dx &&
		       dy == o.dy;
	}
	bool operator!= (const CGraphicsTransform& o) const noexcept { return !(*this == o); }
};

} // VSTGUI
