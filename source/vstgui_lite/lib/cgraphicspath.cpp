/*
 * Records outline commands as a flat list of elements and measures their extent; no geometry is
 * flattened or drawn here. Each add method appends one element, so the list order is the drawing
 * order and a line continues from whatever came before it. Which fields of an element mean
 * something depends on its type, and getBoundingBox relies on that mapping.
 */
#include "cgraphicspath.h"
#include <algorithm>

namespace VSTGUI {

void CGraphicsPath::beginSubpath (const CPoint& start)
{
	Element e {Element::kBeginSubpath, {start}, {}};
	elements.push_back (e);
}

void CGraphicsPath::addLine (const CPoint& to)
{
	Element e {Element::kLine, {to}, {}};
	elements.push_back (e);
}

void CGraphicsPath::addBezierCurve (const CPoint& control1, const CPoint& control2,
                                    const CPoint& end)
{
	Element e {Element::kBezierCurve, {control1, control2, end}, {}};
	elements.push_back (e);
}

void CGraphicsPath::addArc (const CRect& rect, double startAngle, double endAngle, bool clockwise)
{
	Element e {Element::kArc, {}, rect};
	e.values[0] = startAngle;
	e.values[1] = endAngle;
	e.clockwise = clockwise;
	elements.push_back (e);
}

void CGraphicsPath::addEllipse (const CRect& rect)
{
	Element e {Element::kEllipse, {}, rect};
	elements.push_back (e);
}

void CGraphicsPath::addRect (const CRect& rect)
{
	Element e {Element::kRect, {}, rect};
	elements.push_back (e);
}

void CGraphicsPath::addRoundRect (const CRect& rect, CCoord radius)
{
	Element e {Element::kRoundRect, {}, rect};
	// A 40 by 10 rectangle with radius 8 stores 5, and a negative radius stores 0; the absolute
	// sizes keep the limit usable for flipped rectangles.
	e.values[0] = std::max (0., std::min (radius, std::min (std::abs (rect.getWidth ()),
	                                                        std::abs (rect.getHeight ())) / 2.));
	elements.push_back (e);
}

void CGraphicsPath::closeSubpath ()
{
	Element e {Element::kCloseSubpath, {}, {}};
	elements.push_back (e);
}

void CGraphicsPath::addPath (const CGraphicsPath& path, const CGraphicsTransform* transformation)
{
	// Each element is copied by value, so transforming it leaves the source path untouched.
	for (auto e : path.elements)
	{
		if (transformation)
		{
			for (auto& p : e.points)
				transformation->transform (p);
			transformation->transform (e.rect);
		}
		elements.push_back (e);
	}
}

CRect CGraphicsPath::getBoundingBox () const
{
	bool first = true;
	CRect box;
	auto include = [&] (const CPoint& p) {
		if (first)
		{
			// The first point sets all four edges, so the box never stretches to a corner the path
			// does not touch.
			box = CRect (p.x, p.y, p.x, p.y);
			first = false;
			return;
		}
		box.left = std::min (box.left, p.x);
		box.top = std::min (box.top, p.y);
		box.right = std::max (box.right, p.x);
		box.bottom = std::max (box.bottom, p.y);
	};
	for (const auto& e : elements)
	{
		switch (e.type)
		{
			case Element::kBeginSubpath:
			case Element::kLine:
				include (e.points[0]);
				break;
			case Element::kBezierCurve:
				for (const auto& p : e.points)
					include (p);
				break;
			case Element::kArc:
			case Element::kEllipse:
			case Element::kRect:
			case Element::kRoundRect:
				// An arc counts with its whole ellipse rectangle, so the box can exceed the
				// visible curve.
				include (e.rect.getTopLeft ());
				include (e.rect.getBottomRight ());
				break;
			case Element::kCloseSubpath:
				break;
		}
	}
	return box;
}

} // VSTGUI
