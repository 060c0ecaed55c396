// CGraphicsPath: a resolution-independent outline of sub-paths, drawn by CDrawContext
// (drawGraphicsPath, fillLinearGradient, fillRadialGradient). Angles are in degrees, 0 at
// three o'clock, growing clockwise on screen.
//
// Thread contract: UI thread only.
#pragma once

#include "cgraphicstransform.h"
#include <vector>

namespace VSTGUI {

class CGraphicsPath : public CBaseObject
{
public:
	struct Element
	{
		enum Type
		{
			kBeginSubpath,
			kLine,
			kBezierCurve,
			kArc,
			kEllipse,
			kRect,
			kRoundRect,
			kCloseSubpath,
		};
		Type type;
		CPoint points[3];  // begin / line: [0]; bezier: control 1, control 2, end
		CRect rect;        // arc, ellipse, rect, round rect
		double values[2] {0., 0.}; // arc: start and end angle; round rect: radius
		bool clockwise {true};     // arc
	};
	using ElementList = std::vector<Element>;

	CGraphicsPath () = default;
	CGraphicsPath (const CGraphicsPath&) = default;

	void beginSubpath (const CPoint& start);
	void addLine (const CPoint& to);
	void addBezierCurve (const CPoint& control1, const CPoint& control2, const CPoint& end);
	// An arc of the ellipse inscribed in `rect`; connects to the current point with a line.
	void addArc (const CRect& rect, double startAngle, double endAngle, bool clockwise);
	void addEllipse (const CRect& rect);
	void addRect (const CRect& rect);
	// Corners rounded with `radius` (limited to half the shorter side).
	void addRoundRect (const CRect& rect, CCoord radius);
	void closeSubpath ();
	// Appends the elements of `path`, each point moved through `transformation` when given
	// (arcs, ellipses and rectangles by their bounding box, so keep it axis-aligned).
	void addPath (const CGraphicsPath& path, const CGraphicsTransform* transformation = nullptr);

	bool isEmpty () const noexcept { return elements.empty (); }
	const ElementList& getElements () const noexcept { return elements; }
	// The rectangle around every point and shape of the path (control points included).
	CRect getBoundingBox () const;

	CBaseObject* newCopy () const override { return new CGraphicsPath (*this); }

private:
	ElementList elements;
};

} // VSTGUI
