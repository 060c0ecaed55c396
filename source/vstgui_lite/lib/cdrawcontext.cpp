/*
 * Draws lines, shapes, paths, gradients, bitmaps and text on a cairo context. Colours, font, line
 * settings, draw mode and a clip in device pixels live in currentState, which saveGlobalState and
 * restoreGlobalState stack; currentTransform is kept apart and changed by the scoped Transform. A
 * draw call first turns away transforms cairo cannot take, then sets the matrix, path and source
 * it needs, because cairo's own state is left over from the call before. In integral mode with an
 * axis-aligned transform, shapes are converted to device pixels here and drawn under the identity
 * matrix; otherwise cairo applies the transform.
 */
#include "cdrawcontext.h"
#include "cbitmap.h"
#include "cgradient.h"
#include "cgraphicspath.h"
#include "platform/cairo/cairobitmap.h"
#include "platform/cairo/cairodrawcontext.h"
#include "platform/cairo/cairofont.h"
#include <algorithm>
#include <cmath>
#include <string>

namespace VSTGUI {

namespace {

constexpr double kDegreesToRadians = M_PI / 180.;

// A transform cairo accepts: finite and invertible. With any other nothing would be visible,
// and cairo would refuse every later call on the context.
bool isFinite (const CGraphicsTransform& t)
{
	// The determinant is tested for being finite as well, since the product of finite but huge
	// factors can overflow.
	const double determinant = t.m11 * t.m22 - t.m12 * t.m21;
	return std::isfinite (t.m11) && std::isfinite (t.m12) && std::isfinite (t.m21) &&
	       std::isfinite (t.m22) && std::isfinite (t.dx) && std::isfinite (t.dy) &&
	       std::isfinite (determinant) && determinant != 0.;
}

cairo_matrix_t toCairo (const CGraphicsTransform& t)
{
	cairo_matrix_t m;
	// cairo takes the matrix column by column (xx, yx, xy, yy), hence m21 before m12; in row order
	// a rotation would turn the other way.
	cairo_matrix_init (&m, t.m11, t.m21, t.m12, t.m22, t.dx, t.dy);
	return m;
}

// cairo's fixed-point coordinates reach this far (device pixels); nothing beyond can be drawn.
constexpr double kMaxDeviceCoordinate = 8388607.;

// True when cairo can draw a circle of `radius` around (cx, cy) scaled by (sx, sy) under the
// current matrix. cairo aborts the program on an arc whose angles are not numbers, refuses every
// later call on the context after a matrix that cannot be inverted, and takes time growing with
// the square root of the device radius: a radius beyond the coordinate range would hang it.
bool arcIsDrawable (cairo_t* cr, double cx, double cy, double sx, double sy, double a1, double a2)
{
	if (!std::isfinite (a1) || !std::isfinite (a2))
		return false;
	cairo_matrix_t m;
	// The matrix is built on a copy, so a scale that cannot be inverted never reaches the context.
	cairo_get_matrix (cr, &m);
	cairo_matrix_translate (&m, cx, cy);
	cairo_matrix_scale (&m, sx, sy);
	// cairo_matrix_invert overwrites its argument, and m is still needed for the radii below.
	cairo_matrix_t inverse = m;
	if (!std::isfinite (m.x0) || !std::isfinite (m.y0) ||
	    cairo_matrix_invert (&inverse) != CAIRO_STATUS_SUCCESS)
		return false;
	// The length of each matrix column is the device radius along that axis: a radius of 50 under
	// a scale of 2 gives 100.
	return std::hypot (m.xx, m.yx) <= kMaxDeviceCoordinate &&
	       std::hypot (m.xy, m.yy) <= kMaxDeviceCoordinate;
}

void ellipseArc (cairo_t* cr, const CRect& r, double a1, double a2, bool clockwise)
{
	const double w = r.getWidth () / 2.;
	const double h = r.getHeight () / 2.;
	// Written as !(w > 0.) so that a size that is not a number is turned away along with empty and
	// negative ones.
	if (!(w > 0.) || !(h > 0.) || !arcIsDrawable (cr, r.left + w, r.top + h, w, h, a1, a2))
		return;
	cairo_matrix_t saved;
	cairo_get_matrix (cr, &saved);
	// Makes the unit circle cover the rectangle: for one from (10, 10) to (110, 50) the centre is
	// (60, 30) and the scale is (50, 20).
	cairo_translate (cr, r.left + w, r.top + h);
	cairo_scale (cr, w, h);
	if (clockwise)
		cairo_arc (cr, 0., 0., 1., a1, a2);
	else
		cairo_arc_negative (cr, 0., 0., 1., a1, a2);
	// The path keeps its shape when the matrix changes. Restoring it before the stroke keeps the
	// pen round; under the ellipse's scale the line would be thicker along the longer axis.
	cairo_set_matrix (cr, &saved);
}

} // namespace

//------------------------------------------------------------------------
CDrawContext::CDrawContext (std::unique_ptr<Impl> impl) : impl (std::move (impl))
{
	currentState.font = kSystemFont;
	// The bare name impl is the constructor's parameter here, already moved from, so the member
	// needs this->.
	currentState.deviceClip = this->impl->surfaceRect;
	applyClip ();
}

CDrawContext::~CDrawContext () noexcept = default;

CRect CDrawContext::getSurfaceRect () const noexcept { return impl->surfaceRect; }

double CDrawContext::getScaleFactor () const noexcept
{
	const auto& t = currentTransform;
	// The square root of the area scale: 2 by 8 gives 4. A rotation leaves it unchanged, and the
	// absolute value lets mirrored transforms count as positive.
	return std::sqrt (std::abs (t.m11 * t.m22 - t.m12 * t.m21));
}

CCoord CDrawContext::getHairlineSize () const noexcept
{
	const double scale = getScaleFactor ();
	// The size in user units of one device pixel: 0.5 at a scale of 2. A collapsed transform falls
	// back to 1 instead of dividing by zero.
	return scale > 0. ? 1. / scale : 1.;
}

bool CDrawContext::deviceSpace () const noexcept
{
	// A rotated or skewed shape has no edges along the pixel grid, so it is left to cairo's matrix
	// even in integral mode.
	return currentState.drawMode.integralMode () && currentTransform.isAxisAligned ();
}

void CDrawContext::prepare (bool antialias)
{
	cairo_set_antialias (impl->cr, antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
	// Discards any path left over, which the next fill or stroke would otherwise include.
	cairo_new_path (impl->cr);
	if (deviceSpace ())
	{
		// In device space the align functions have already applied currentTransform; leaving it
		// set in cairo would apply it twice.
		cairo_identity_matrix (impl->cr);
		return;
	}
	auto m = toCairo (currentTransform);
	cairo_set_matrix (impl->cr, &m);
}

void CDrawContext::useColor (const CColor& color)
{
	cairo_set_source_rgba (impl->cr, color.normRed (), color.normGreen (), color.normBlue (),
	                       color.normAlpha () * currentState.globalAlpha);
}

double CDrawContext::deviceLineWidth () const noexcept
{
	return currentState.lineWidth * getScaleFactor ();
}

void CDrawContext::useLineSettings ()
{
	// The width has to match the matrix chosen by prepare: a line of 1.5 units at a scale of 2 is
	// 3 under the identity matrix, but stays 1.5 where cairo scales it.
	const double width = deviceSpace () ? deviceLineWidth () : currentState.lineWidth;
	cairo_t* cr = impl->cr;
	cairo_set_line_width (cr, width);
	const auto& style = currentState.lineStyle;
	switch (style.getLineCap ())
	{
		case CLineStyle::kLineCapButt: cairo_set_line_cap (cr, CAIRO_LINE_CAP_BUTT); break;
		case CLineStyle::kLineCapRound: cairo_set_line_cap (cr, CAIRO_LINE_CAP_ROUND); break;
		case CLineStyle::kLineCapSquare: cairo_set_line_cap (cr, CAIRO_LINE_CAP_SQUARE); break;
	}
	switch (style.getLineJoin ())
	{
		case CLineStyle::kLineJoinMiter: cairo_set_line_join (cr, CAIRO_LINE_JOIN_MITER); break;
		case CLineStyle::kLineJoinRound: cairo_set_line_join (cr, CAIRO_LINE_JOIN_ROUND); break;
		case CLineStyle::kLineJoinBevel: cairo_set_line_join (cr, CAIRO_LINE_JOIN_BEVEL); break;
	}
	const auto& lengths = style.getDashLengths ();
	std::vector<double> dashes;
	dashes.reserve (lengths.size ());
	bool usable = !lengths.empty ();
	for (auto length : lengths)
	{
		// cairo puts the whole context into an error state for a negative dash or for dashes that
		// are all zero, so such patterns are drawn as a solid line. The negated test also catches
		// a length that is not a number.
		if (!(length >= 0.))
			usable = false;
		// Dash lengths count in line widths: a length of 2 with a width of 3 gives 6. The phase
		// below is scaled alike.
		dashes.push_back (length * width);
	}
	if (usable && std::all_of (dashes.begin (), dashes.end (), [] (double d) { return d == 0.; }))
		usable = false;
	// Set in either case, because the dashes of the line drawn before would otherwise remain in
	// the context.
	if (usable)
		cairo_set_dash (cr, dashes.data (), static_cast<int> (dashes.size ()),
		                style.getDashPhase () * width);
	else
		cairo_set_dash (cr, nullptr, 0, 0.);
}

CRect CDrawContext::alignFillRect (const CRect& rect) const
{
	CRect r (rect);
	if (!deviceSpace ())
		return r;
	currentTransform.transform (r);
	return r.makeIntegral ();
}

CRect CDrawContext::alignStrokeRect (const CRect& rect) const
{
	CRect r (rect);
	// cairo centres a stroke on its path, so moving the path in by half the width keeps the line
	// inside the rectangle: edges at 10 and 20 with a width of 2 become 11 and 19, and the ink
	// covers 10 to 20.
	if (!deviceSpace ())
		return r.inset (currentState.lineWidth / 2., currentState.lineWidth / 2.);
	currentTransform.transform (r);
	r.makeIntegral ();
	// The inset follows the rounding, so the outer edge of the frame stays on whole pixels and
	// meets the edge of a fill of the same rectangle.
	const double half = deviceLineWidth () / 2.;
	return r.inset (half, half);
}

CPoint CDrawContext::alignLinePoint (const CPoint& p, bool alignX, bool alignY) const
{
	CPoint d (p);
	if (!deviceSpace ())
		return d;
	currentTransform.transform (d);
	d.x = std::floor (d.x + 0.5);
	d.y = std::floor (d.y + 0.5);
	const long width = std::lround (deviceLineWidth ());
	// A line of odd width covers whole pixels only when centred on a pixel: at x = 10.3 and width
	// 1 it moves to 10, then 10.5, and fills 10 to 11. At width 2 it stays at 10 and fills 9 to
	// 11. Widths that round to 0 are treated like 1.
	if (width % 2 == 1 || width == 0)
	{
		if (alignX)
			d.x += 0.5;
		if (alignY)
			d.y += 0.5;
	}
	return d;
}

void CDrawContext::strokeOrFill (CDrawStyle style)
{
	cairo_t* cr = impl->cr;
	// The fill comes first so that the outline lies on top of it; cairo_fill alone would consume
	// the path that the stroke still needs.
	if (style == kDrawFilled || style == kDrawFilledAndStroked)
	{
		useColor (currentState.fillColor);
		if (style == kDrawFilledAndStroked)
			cairo_fill_preserve (cr);
		else
			cairo_fill (cr);
	}
	if (style == kDrawStroked || style == kDrawFilledAndStroked)
	{
		useColor (currentState.frameColor);
		useLineSettings ();
		cairo_stroke (cr);
	}
	cairo_new_path (cr);
}

//------------------------------------------------------------------------
void CDrawContext::drawLine (const CPoint& start, const CPoint& end)
{
	drawLines ({{start, end}});
}

void CDrawContext::drawLines (const LineList& lines)
{
	if (lines.empty () || !isFinite (currentTransform))
		return;
	prepare (currentState.drawMode.antiAliasing ());
	cairo_t* cr = impl->cr;
	// The lines are gathered into one path and stroked once, so a translucent colour does not get
	// darker where they cross.
	for (const auto& line : lines)
	{
		CPoint a = line.first, b = line.second;
		if (deviceSpace ())
		{
			CPoint da (a), db (b);
			currentTransform.transform (da);
			currentTransform.transform (db);
			// Judged on rounded pixels: ends at x = 9.8 and 10.2 both round to 10 and count as
			// vertical.
			const bool vertical = std::lround (da.x) == std::lround (db.x);
			const bool horizontal = std::lround (da.y) == std::lround (db.y);
			// A vertical line is shifted to pixel centres only across its width, so its ends stay
			// on pixel borders and its length is not changed; a horizontal one likewise. Slanted
			// lines and single points are shifted both ways.
			const bool alignX = vertical || !horizontal;
			const bool alignY = horizontal || !vertical;
			// alignLinePoint applies the transform itself, so it is given the user point and not
			// da or db.
			a = alignLinePoint (a, alignX, alignY);
			b = alignLinePoint (b, alignX, alignY);
		}
		cairo_move_to (cr, a.x, a.y);
		cairo_line_to (cr, b.x, b.y);
	}
	useColor (currentState.frameColor);
	useLineSettings ();
	cairo_stroke (cr);
}

void CDrawContext::drawPolygon (const PointList& polygon, CDrawStyle style)
{
	if (polygon.size () < 2 || !isFinite (currentTransform))
		return;
	prepare (currentState.drawMode.antiAliasing ());
	cairo_t* cr = impl->cr;
	const bool stroke = style == kDrawStroked;
	for (size_t i = 0; i < polygon.size (); ++i)
	{
		CPoint p = polygon[i];
		if (deviceSpace ())
		{
			// Only a pure outline is moved to pixel centres; a filled shape keeps its corners on
			// pixel borders, also when it is stroked as well.
			p = alignLinePoint (p, stroke, stroke);
		}
		if (i == 0)
			cairo_move_to (cr, p.x, p.y);
		else
			cairo_line_to (cr, p.x, p.y);
	}
	// An outline alone stays open between the last and the first point; the other styles get that
	// closing edge, in the stroke too.
	if (style != kDrawStroked)
		cairo_close_path (cr);
	strokeOrFill (style);
}

void CDrawContext::drawRect (const CRect& rect, CDrawStyle style)
{
	if (!isFinite (currentTransform))
		return;
	cairo_t* cr = impl->cr;
	// Fill and stroke need different rectangles (the stroke's is inset by half the line), so each
	// builds its own path after a fresh prepare.
	if (style == kDrawFilled || style == kDrawFilledAndStroked)
	{
		prepare (currentState.drawMode.antiAliasing ());
		const CRect r = alignFillRect (rect);
		cairo_rectangle (cr, r.left, r.top, r.getWidth (), r.getHeight ());
		strokeOrFill (kDrawFilled);
	}
	if (style == kDrawStroked || style == kDrawFilledAndStroked)
	{
		prepare (currentState.drawMode.antiAliasing ());
		const CRect r = alignStrokeRect (rect);
		cairo_rectangle (cr, r.left, r.top, r.getWidth (), r.getHeight ());
		strokeOrFill (kDrawStroked);
	}
}

void CDrawContext::drawEllipse (const CRect& rect, CDrawStyle style)
{
	drawArc (rect, 0.f, 360.f, style);
}

void CDrawContext::drawArc (const CRect& rect, float startAngle, float endAngle, CDrawStyle style)
{
	if (!isFinite (currentTransform))
		return;
	cairo_t* cr = impl->cr;
	// A sweep of 360 degrees or more in either direction is a whole ellipse, drawn without a
	// centre point or loose ends.
	const bool fullCircle = std::abs (endAngle - startAngle) >= 360.f;
	const double a1 = startAngle * kDegreesToRadians;
	const double a2 = endAngle * kDegreesToRadians;
	if (style == kDrawFilled || style == kDrawFilledAndStroked)
	{
		prepare (currentState.drawMode.antiAliasing ());
		const CRect r = alignFillRect (rect);
		// Starting at the centre makes cairo join it to the start of the arc; closing the path
		// then gives a pie slice. A whole ellipse would show a seam along that radius.
		if (!fullCircle)
		{
			auto c = r.getCenter ();
			cairo_move_to (cr, c.x, c.y);
		}
		// cairo_arc raises the end angle by full turns until it is not below the start, so 270 to
		// 90 runs through 360 to 450, a half circle.
		ellipseArc (cr, r, a1, a2, true);
		cairo_close_path (cr);
		strokeOrFill (kDrawFilled);
	}
	if (style == kDrawStroked || style == kDrawFilledAndStroked)
	{
		prepare (currentState.drawMode.antiAliasing ());
		const CRect r = alignStrokeRect (rect);
		cairo_new_sub_path (cr);
		ellipseArc (cr, r, a1, a2, true);
		if (fullCircle)
			cairo_close_path (cr);
		strokeOrFill (kDrawStroked);
	}
}

void CDrawContext::drawPoint (const CPoint& point, const CColor& color)
{
	if (!isFinite (currentTransform))
		return;
	CPoint d (point);
	currentTransform.transform (d);
	cairo_t* cr = impl->cr;
	cairo_new_path (cr);
	cairo_identity_matrix (cr);
	cairo_set_antialias (cr, CAIRO_ANTIALIAS_NONE);
	// Fills exactly one device pixel at any scale or rotation, the one that contains the point:
	// (10.7, 3.2) fills pixel (10, 3).
	cairo_rectangle (cr, std::floor (d.x), std::floor (d.y), 1., 1.);
	useColor (color);
	cairo_fill (cr);
}

void CDrawContext::clearRect (const CRect& rect)
{
	if (!isFinite (currentTransform))
		return;
	// No antialiasing whatever the draw mode, so that edge pixels are cleared fully or not at all.
	prepare (false);
	cairo_t* cr = impl->cr;
	const CRect r = alignFillRect (rect);
	cairo_rectangle (cr, r.left, r.top, r.getWidth (), r.getHeight ());
	cairo_set_operator (cr, CAIRO_OPERATOR_CLEAR);
	cairo_fill (cr);
	// The other draw calls do not set an operator and count on OVER; left at CLEAR they would
	// erase.
	cairo_set_operator (cr, CAIRO_OPERATOR_OVER);
}

//------------------------------------------------------------------------
void CDrawContext::drawBitmap (CBitmap* bitmap, const CRect& dest, const CPoint& offset, float alpha)
{
	if (!bitmap || !isFinite (currentTransform))
		return;
	const auto representation = bitmap->getRepresentation (getScaleFactor ());
	auto* image = representation.image;
	const double opacity = static_cast<double> (alpha) * currentState.globalAlpha;
	// Also covers an opacity that is not a number.
	if (!image || !(opacity > 0.))
		return;
	// Image pixels per user unit: a 2x image covers half its pixel size.
	const double density = representation.scaleFactor;

	// The image area that lands inside dest: drawing stops where the image ends.
	CRect area (dest.left - offset.x, dest.top - offset.y,
	            dest.left - offset.x + image->getWidth () / density,
	            dest.top - offset.y + image->getHeight () / density);
	CRect visible (dest);
	// With dest from 0 to 100, an offset of 20 and an image 50 wide, the image lies at -20 to 30
	// and 0 to 30 is drawn.
	visible.bound (area);
	if (visible.isEmpty ())
		return;

	cairo_t* cr = impl->cr;
	// Brackets the clip, matrix and source set below; without the restore, the narrowed clip would
	// cut off later drawing.
	cairo_save (cr);
	cairo_new_path (cr);
	const auto& t = currentTransform;
	// True when one image pixel meets one device pixel, as for a standard image at a scale of 1 or
	// a 2x image at a scale of 2. A mirrored transform has a negative factor and takes the scaled
	// way.
	const bool unscaled = deviceSpace () && t.m11 == density && t.m22 == density;
	CPoint origin = area.getTopLeft ();
	if (unscaled)
	{
		// One image pixel per device pixel: snap to whole pixels and copy them exactly.
		cairo_identity_matrix (cr);
		t.transform (visible);
		visible.makeIntegral ();
		t.transform (origin);
		origin.makeIntegral ();
	}
	else
	{
		auto m = toCairo (t);
		cairo_set_matrix (cr, &m);
	}
	cairo_rectangle (cr, visible.left, visible.top, visible.getWidth (), visible.getHeight ());
	// Clipped before the origin is moved, since the visible area is given in the coordinates of
	// the matrix set above.
	cairo_clip (cr);
	cairo_translate (cr, origin.x, origin.y);
	// In the unscaled case the identity matrix already makes an image pixel a device pixel, so
	// dividing by the density would halve a 2x image.
	if (!unscaled && density != 1.)
		cairo_scale (cr, 1. / density, 1. / density);
	// cairo fixes a source to the matrix in force when it is set, so this has to follow the
	// translation and the scaling.
	cairo_set_source_surface (cr, image->getSurface (), 0., 0.);
	cairo_pattern_t* pattern = cairo_get_source (cr);
	// A good filter averages every image pixel where the image shrinks; bilinear sampling would
	// skip some of them and alias.
	cairo_pattern_set_filter (pattern, unscaled ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
	// The clip keeps drawing inside the image, so padding only spares the edges from
	// blending with transparency when the image is scaled.
	cairo_pattern_set_extend (pattern, CAIRO_EXTEND_PAD);
	if (opacity >= 1.)
		cairo_paint (cr);
	else
		cairo_paint_with_alpha (cr, opacity);
	cairo_restore (cr);
}

//------------------------------------------------------------------------
CGraphicsPath* CDrawContext::createGraphicsPath () { return new CGraphicsPath (); }

void CDrawContext::addPathToCairo (const CGraphicsPath& path)
{
	// Appends to cairo's current path under the matrix that beginPath has set; the callers clear
	// the path before and after.
	cairo_t* cr = impl->cr;
	for (const auto& e : path.getElements ())
	{
		using E = CGraphicsPath::Element;
		const CRect& r = e.rect;
		switch (e.type)
		{
			case E::kBeginSubpath:
				cairo_move_to (cr, e.points[0].x, e.points[0].y);
				break;
			case E::kLine:
				cairo_line_to (cr, e.points[0].x, e.points[0].y);
				break;
			case E::kBezierCurve:
				cairo_curve_to (cr, e.points[0].x, e.points[0].y, e.points[1].x, e.points[1].y,
				                e.points[2].x, e.points[2].y);
				break;
			case E::kArc:
				// No new subpath is started, so cairo joins the arc to the point before it with a
				// straight line. The ellipse below starts one to avoid that.
				ellipseArc (cr, r, e.values[0] * kDegreesToRadians, e.values[1] * kDegreesToRadians,
				            e.clockwise);
				break;
			case E::kEllipse:
				cairo_new_sub_path (cr);
				ellipseArc (cr, r, 0., 2. * M_PI, true);
				cairo_close_path (cr);
				break;
			case E::kRect:
				cairo_rectangle (cr, r.left, r.top, r.getWidth (), r.getHeight ());
				break;
			case E::kRoundRect:
			{
				const double radius = e.values[0];
				cairo_new_sub_path (cr);
				// A radius of zero or one that cairo cannot draw gives a plain rectangle. The
				// angles are passed as 0 because the corner angles are fixed; only centre and
				// radius need the check.
				if (!(radius > 0.) ||
				    !arcIsDrawable (cr, r.left + radius, r.top + radius, radius, radius, 0., 0.) ||
				    !arcIsDrawable (cr, r.right - radius, r.bottom - radius, radius, radius, 0., 0.))
				{
					cairo_rectangle (cr, r.left, r.top, r.getWidth (), r.getHeight ());
					break;
				}
				// cairo links the quarter arcs with the straight edges, and closing adds the top
				// one. For a square from 0 to 100 with radius 10, the first arc runs from (90, 0)
				// to (100, 10).
				cairo_arc (cr, r.right - radius, r.top + radius, radius, -M_PI / 2., 0.);
				cairo_arc (cr, r.right - radius, r.bottom - radius, radius, 0., M_PI / 2.);
				cairo_arc (cr, r.left + radius, r.bottom - radius, radius, M_PI / 2., M_PI);
				cairo_arc (cr, r.left + radius, r.top + radius, radius, M_PI, 1.5 * M_PI);
				cairo_close_path (cr);
				break;
			}
			case E::kCloseSubpath:
				cairo_close_path (cr);
				break;
		}
	}
}

void CDrawContext::drawGraphicsPath (CGraphicsPath* path, PathDrawMode mode,
                                     CGraphicsTransform* transformation)
{
	if (!path || !beginPath (transformation))
		return;
	cairo_t* cr = impl->cr;
	addPathToCairo (*path);
	if (mode == kPathStroked)
	{
		useColor (currentState.frameColor);
		cairo_set_line_width (cr, currentState.lineWidth);
		// Line settings in user units (the path is never drawn in device space).
		const auto savedMode = currentState.drawMode;
		// With kNonIntegralMode deviceSpace is false and useLineSettings keeps the width in user
		// units. Otherwise the scale would count twice: a width of 2 at a scale of 3 would be set
		// as 6 and drawn 18 pixels wide.
		currentState.drawMode = CDrawMode (kAntiAliasing | kNonIntegralMode);
		useLineSettings ();
		currentState.drawMode = savedMode;
		cairo_stroke (cr);
	}
	else
	{
		useColor (currentState.fillColor);
		cairo_set_fill_rule (cr, mode == kPathFilledEvenOdd ? CAIRO_FILL_RULE_EVEN_ODD
		                                                    : CAIRO_FILL_RULE_WINDING);
		cairo_fill (cr);
		// Shapes filled through strokeOrFill rely on the winding rule and do not set it
		// themselves.
		cairo_set_fill_rule (cr, CAIRO_FILL_RULE_WINDING);
	}
	cairo_new_path (cr);
}

bool CDrawContext::beginPath (CGraphicsTransform* transformation)
{
	const CGraphicsTransform t =
	    transformation ? currentTransform * *transformation : currentTransform;
	// Returns before cairo is touched, so after false there is nothing to undo. The extra
	// transformation holds for this path only; currentTransform is unchanged.
	if (!isFinite (t))
		return false;
	cairo_t* cr = impl->cr;
	cairo_set_antialias (cr, currentState.drawMode.antiAliasing () ? CAIRO_ANTIALIAS_DEFAULT
	                                                               : CAIRO_ANTIALIAS_NONE);
	cairo_new_path (cr);
	auto m = toCairo (t);
	cairo_set_matrix (cr, &m);
	return true;
}

void CDrawContext::fillPathWithGradient (CGraphicsPath* path, const CGradient& gradient,
                                         void* pattern, bool evenOdd)
{
	// Takes over the pattern and destroys it at the end; a caller must not use it afterwards.
	auto* p = static_cast<cairo_pattern_t*> (pattern);
	for (const auto& stop : gradient.getColorStops ())
	{
		const auto& c = stop.second;
		cairo_pattern_add_color_stop_rgba (p, std::clamp (stop.first, 0., 1.), c.normRed (),
		                                   c.normGreen (), c.normBlue (),
		                                   c.normAlpha () * currentState.globalAlpha);
	}
	cairo_t* cr = impl->cr;
	// Set after beginPath has put the matrix in place, so the gradient's points are in the same
	// coordinates as the path.
	cairo_set_source (cr, p);
	addPathToCairo (*path);
	cairo_set_fill_rule (cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
	cairo_fill (cr);
	cairo_set_fill_rule (cr, CAIRO_FILL_RULE_WINDING);
	cairo_new_path (cr);
	cairo_pattern_destroy (p);
}

void CDrawContext::fillLinearGradient (CGraphicsPath* path, const CGradient& gradient,
                                       const CPoint& startPoint, const CPoint& endPoint,
                                       bool evenOdd, CGraphicsTransform* transformation)
{
	// All reasons to give up are tested before the pattern is created, so none is left
	// undestroyed.
	if (!path || !beginPath (transformation))
		return;
	fillPathWithGradient (
	    path, gradient,
	    cairo_pattern_create_linear (startPoint.x, startPoint.y, endPoint.x, endPoint.y), evenOdd);
}

void CDrawContext::fillRadialGradient (CGraphicsPath* path, const CGradient& gradient,
                                       const CPoint& center, CCoord radius,
                                       const CPoint& originOffset, bool evenOdd,
                                       CGraphicsTransform* transformation)
{
	if (!path || !(radius > 0.) || !beginPath (transformation))
		return;
	// The inner circle has radius 0 and lies at the centre plus originOffset, so the first colour
	// starts there and the last is reached on the outer circle.
	fillPathWithGradient (path, gradient,
	                      cairo_pattern_create_radial (center.x + originOffset.x,
	                                                   center.y + originOffset.y, 0., center.x,
	                                                   center.y, radius),
	                      evenOdd);
}

//------------------------------------------------------------------------
void CDrawContext::setFont (const CFontRef font, const CCoord& size, const int32& style)
{
	CFontRef base = font ? font : kSystemFont;
	// A size of 0 or less and a style of -1 mean that the font's own is kept.
	const bool resize = size > 0. && size != base->getSize ();
	const bool restyle = style != -1 && style != base->getStyle ();
	if (!resize && !restyle)
	{
		currentState.font = base;
		return;
	}
	// Changes go into a copy, because the font passed in and kSystemFont may be in use elsewhere.
	auto copy = makeOwned<CFontDesc> (*base);
	if (resize)
		copy->setSize (size);
	if (restyle)
		copy->setStyle (style);
	currentState.font = copy;
}

CCoord CDrawContext::getStringWidth (UTF8StringPtr string)
{
	const std::string text = Platform::validUtf8 (string);
	if (text.empty () || !isFinite (currentTransform) || getScaleFactor () == 0.)
		return 0.;
	cairo_t* cr = impl->cr;
	auto m = toCairo (currentTransform);
	// Set before the font is selected and measured, since cairo's text metrics can depend on the
	// scale through hinting.
	cairo_set_matrix (cr, &m);
	if (!Platform::selectFont (cr, *currentState.font))
		return 0.;
	cairo_text_extents_t extents;
	cairo_text_extents (cr, text.c_str (), &extents);
	// The advance, not the width of the ink, so that trailing spaces count and a following text
	// can start there.
	return extents.x_advance;
}

void CDrawContext::drawString (UTF8StringPtr string, const CPoint& point, bool antialias)
{
	const std::string text = Platform::validUtf8 (string);
	if (text.empty () || !isFinite (currentTransform) || getScaleFactor () == 0.)
		return;
	cairo_t* cr = impl->cr;
	cairo_new_path (cr);
	auto m = toCairo (currentTransform);
	cairo_set_matrix (cr, &m);
	if (!Platform::selectFont (cr, *currentState.font))
		return;
	cairo_font_options_t* options = cairo_font_options_create ();
	cairo_font_options_set_antialias (options,
	                                  antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
	cairo_set_font_options (cr, options);
	cairo_font_options_destroy (options);

	CPoint origin (point);
	if (deviceSpace ())
	{
		// Glyphs on whole device pixels keep text crisp and reproducible.
		currentTransform.transform (origin);
		origin.x = std::floor (origin.x + 0.5);
		origin.y = std::floor (origin.y + 0.5);
		// Back to user units, because the text is drawn under the user matrix: at a scale of 2, x
		// = 10.3 becomes 20.6, then 21, then 10.5.
		currentTransform.inverseTransform (origin);
	}
	useColor (currentState.fontColor);
	cairo_move_to (cr, origin.x, origin.y);
	cairo_show_text (cr, text.c_str ());

	const int32 style = currentState.font->getStyle ();
	if (style & (kUnderlineFace | kStrikethroughFace))
	{
		cairo_text_extents_t extents;
		cairo_text_extents (cr, text.c_str (), &extents);
		cairo_font_extents_t font;
		cairo_font_extents (cr, &font);
		// A fourteenth of the ascent (2 units for 28), but not less than about one device pixel,
		// so that the line does not fade in small text.
		const double thickness = std::max (1. / getScaleFactor (), font.ascent / 14.);
		cairo_set_line_width (cr, thickness);
		// cairo may still hold the dashes and cap of an earlier stroke.
		cairo_set_dash (cr, nullptr, 0, 0.);
		cairo_set_line_cap (cr, CAIRO_LINE_CAP_BUTT);
		// cairo_show_text leaves a current point after the text, which is dropped before the lines
		// are built.
		cairo_new_path (cr);
		if (style & kUnderlineFace)
		{
			const double y = origin.y + font.descent / 2.;
			cairo_move_to (cr, origin.x, y);
			cairo_line_to (cr, origin.x + extents.x_advance, y);
		}
		if (style & kStrikethroughFace)
		{
			const double y = origin.y - font.ascent / 3.;
			cairo_move_to (cr, origin.x, y);
			cairo_line_to (cr, origin.x + extents.x_advance, y);
		}
		cairo_stroke (cr);
	}
	cairo_new_path (cr);
}

void CDrawContext::drawString (UTF8StringPtr string, const CRect& rect, CHoriTxtAlign hAlign,
                               bool antialias)
{
	const std::string text = Platform::validUtf8 (string);
	if (text.empty () || !isFinite (currentTransform) || getScaleFactor () == 0.)
		return;
	cairo_t* cr = impl->cr;
	auto m = toCairo (currentTransform);
	cairo_set_matrix (cr, &m);
	if (!Platform::selectFont (cr, *currentState.font))
		return;
	cairo_font_extents_t font;
	cairo_font_extents (cr, &font);
	cairo_text_extents_t extents;
	cairo_text_extents (cr, text.c_str (), &extents);

	// Centres the span from ascent to descent, not the ink, so the baseline does not depend on the
	// letters. A height of 30 with ascent 12 and descent 4 puts it at 19, leaving 7 above and
	// below.
	CPoint origin (rect.left, rect.top + (rect.getHeight () + font.ascent - font.descent) / 2.);
	// Left alignment keeps rect.left. Text wider than the rectangle runs past it, evenly on both
	// sides when centred, as nothing is clipped here.
	if (hAlign == kCenterText)
		origin.x += (rect.getWidth () - extents.x_advance) / 2.;
	else if (hAlign == kRightText)
		origin.x = rect.right - extents.x_advance;
	drawString (text.c_str (), origin, antialias);
}

//------------------------------------------------------------------------
void CDrawContext::applyClip ()
{
	cairo_t* cr = impl->cr;
	// cairo_clip can only narrow the clip in force, so a wider one takes a reset first.
	cairo_reset_clip (cr);
	cairo_new_path (cr);
	cairo_identity_matrix (cr);
	const CRect& c = currentState.deviceClip;
	// A negative size becomes an empty clip that hides everything, where cairo would take it as a
	// rectangle to the other side.
	cairo_rectangle (cr, c.left, c.top, std::max (0., c.getWidth ()), std::max (0., c.getHeight ()));
	cairo_clip (cr);
}

void CDrawContext::setClipRect (const CRect& clip)
{
	CRect r (clip);
	if (isFinite (currentTransform))
		currentTransform.transform (r);
	else
		r = CRect ();
	r.makeIntegral ();
	// Limited to the surface only: the new clip replaces the one before and may be larger.
	r.bound (impl->surfaceRect);
	currentState.deviceClip = r;
	applyClip ();
}

CRect& CDrawContext::getClipRect (CRect& clip) const
{
	clip = currentState.deviceClip;
	// Converted back from whole device pixels with the present transform, so the result can differ
	// slightly from the rectangle given to setClipRect.
	return currentTransform.inverse ().transform (clip);
}

void CDrawContext::resetClipRect ()
{
	currentState.deviceClip = impl->surfaceRect;
	applyClip ();
}

void CDrawContext::saveGlobalState () { stateStack.push_back (currentState); }

void CDrawContext::restoreGlobalState ()
{
	// A restore without a matching save does nothing.
	if (stateStack.empty ())
		return;
	// Compared before the saved state is moved out. Only the clip is kept in cairo between calls;
	// colours and line settings are sent at each draw and need no renewal here.
	const bool clipChanged = stateStack.back ().deviceClip != currentState.deviceClip;
	currentState = std::move (stateStack.back ());
	stateStack.pop_back ();
	if (clipChanged)
		applyClip ();
}

//------------------------------------------------------------------------
CDrawContext::Transform::Transform (CDrawContext& context, const CGraphicsTransform& transformation)
: context (context), saved (context.currentTransform)
{
	// Only the member changes, and cairo gets it at the next draw. Nested objects have to end in
	// reverse order, as each puts back the transform it found.
	context.currentTransform = context.currentTransform * transformation;
}

CDrawContext::Transform::~Transform () noexcept { context.currentTransform = saved; }

} // VSTGUI
