/*
 * Wraps cairo's path and source calls and adds blurred shadows and grain, which work on pixels.
 * Path helpers replace the current path and leave it for the caller to fill or stroke; source
 * helpers leave the path alone. Shadows and grain are made on a scratch image of the target's size
 * and laid on through the caller's clip under an identity matrix, so the target must be an image
 * surface.
 */
#include "painting.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace bitmapgen {

Color rgb (uint32_t hex, double alpha)
{
	return {((hex >> 16) & 0xff) / 255., ((hex >> 8) & 0xff) / 255., (hex & 0xff) / 255., alpha};
}

Color withAlpha (Color color, double alpha)
{
	color.a = alpha;
	return color;
}

void setSource (cairo_t* cr, const Color& c) { cairo_set_source_rgba (cr, c.r, c.g, c.b, c.a); }

namespace {

void useGradient (cairo_t* cr, cairo_pattern_t* pattern, std::initializer_list<Stop> stops)
{
	for (const auto& stop : stops)
		cairo_pattern_add_color_stop_rgba (pattern, stop.offset, stop.color.r, stop.color.g,
		                                   stop.color.b, stop.color.a);
	cairo_set_source (cr, pattern);
	// cairo_set_source holds its own reference, so this drops the creator's; callers hand the
	// pattern over for good.
	cairo_pattern_destroy (pattern);
}

// One horizontal and one vertical box pass over premultiplied ARGB pixels.
void boxBlur (uint32_t* pixels, int width, int height, int stride, int radius)
{
	if (radius < 1)
		return;
	std::vector<uint32_t> line (static_cast<size_t> (std::max (width, height)));
	const int window = 2 * radius + 1;
	auto pass = [&] (int count, int length, auto at) {
		for (int i = 0; i < count; ++i)
		{
			// The results go back into the same pixels, so the window reads from a copy of the
			// line.
			for (int k = 0; k < length; ++k)
				line[static_cast<size_t> (k)] = *at (i, k);
			uint32_t sum[4] = {0, 0, 0, 0};
			// Positions outside the line count as transparent. A sign of -1 wraps in unsigned
			// arithmetic, which still subtracts exactly because the true sum is never negative.
			auto add = [&] (int k, int sign) {
				if (k < 0 || k >= length)
					return;
				const uint32_t p = line[static_cast<size_t> (k)];
				for (int c = 0; c < 4; ++c)
					sum[c] += static_cast<uint32_t> (sign) * ((p >> (8 * c)) & 0xff);
			};
			for (int k = -radius; k <= radius; ++k)
				add (k, 1);
			for (int k = 0; k < length; ++k)
			{
				// Half the window is added to round to nearest: for radius 1, a sum of 254 gives
				// (254 + 1) / 3 = 85. A window full of 255 gives 255, so no channel spills into
				// the next.
				uint32_t out = 0;
				for (int c = 0; c < 4; ++c)
					out |= ((sum[c] + window / 2) / window) << (8 * c);
				*at (i, k) = out;
				add (k - radius, -1);
				add (k + radius + 1, 1);
			}
		}
	};
	auto row = [&] (int y, int x) { return pixels + y * (stride / 4) + x; };
	auto column = [&] (int x, int y) { return pixels + y * (stride / 4) + x; };
	pass (height, width, row);
	pass (width, height, column);
}

// Three box passes come close to a gaussian of the same spread.
void blurSurface (cairo_surface_t* surface, double radius)
{
	cairo_surface_flush (surface);
	auto pixels = reinterpret_cast<uint32_t*> (cairo_image_surface_get_data (surface));
	const int width = cairo_image_surface_get_width (surface);
	const int height = cairo_image_surface_get_height (surface);
	const int stride = cairo_image_surface_get_stride (surface);
	// radius is in pixels: a blur of 5 units gives lround (2.94) = 3 at density 1 and lround
	// (5.88) = 6 at density 2, so the shadow keeps its size in units.
	const int box = std::max (1, static_cast<int> (std::lround (radius / 1.7)));
	for (int i = 0; i < 3; ++i)
		boxBlur (pixels, width, height, stride, box);
	cairo_surface_mark_dirty (surface);
}

double deviceScale (cairo_t* cr)
{
	double x = 1., y = 0.;
	cairo_user_to_device_distance (cr, &x, &y);
	return std::hypot (x, y);
}

// Draws `shape` (with the target's transform) into a scratch surface of the target's size,
// blurs it and paints it with `color` through the clip in force.
void paintBlurred (cairo_t* cr, const Shape& shape, const Color& color, double dx, double dy,
                   double blur, bool cutOut)
{
	cairo_surface_t* target = cairo_get_target (cr);
	const int width = cairo_image_surface_get_width (target);
	const int height = cairo_image_surface_get_height (target);
	cairo_surface_t* scratch = cairo_image_surface_create (CAIRO_FORMAT_ARGB32, width, height);
	cairo_t* s = cairo_create (scratch);
	cairo_matrix_t matrix;
	cairo_get_matrix (cr, &matrix);
	cairo_set_matrix (s, &matrix);
	cairo_translate (s, dx, dy);
	if (cutOut)
	{
		// Everything but the shape: its blurred edge falls inside the shape.
		cairo_set_fill_rule (s, CAIRO_FILL_RULE_EVEN_ODD);
		// The shape goes first, because roundedRect and pill start a new path and would discard
		// the rectangle. Even-odd then leaves out the shape, which lies inside both.
		shape (s);
		cairo_rectangle (s, -10000., -10000., 20000., 20000.);
	}
	else
		shape (s);
	cairo_set_source_rgba (s, 1., 1., 1., 1.);
	cairo_fill (s);
	cairo_destroy (s);
	blurSurface (scratch, blur * deviceScale (cr));

	cairo_save (cr);
	if (cutOut)
	{
		// cairo_save does not keep the path, so the caller's path is gone after an inner shadow.
		shape (cr);
		cairo_clip (cr);
	}
	// The scratch is already in device pixels and must not be scaled again; the clip stays where
	// it was set. Only the scratch's alpha counts, as a mask for the colour.
	cairo_identity_matrix (cr);
	setSource (cr, color);
	cairo_mask_surface (cr, scratch, 0., 0.);
	cairo_restore (cr);
	cairo_surface_destroy (scratch);
}

} // namespace

void setLinearGradient (cairo_t* cr, double x0, double y0, double x1, double y1,
                        std::initializer_list<Stop> stops)
{
	useGradient (cr, cairo_pattern_create_linear (x0, y0, x1, y1), stops);
}

void setRadialGradient (cairo_t* cr, double cx, double cy, double radius,
                        std::initializer_list<Stop> stops)
{
	useGradient (cr, cairo_pattern_create_radial (cx, cy, 0., cx, cy, radius), stops);
}

void roundedRect (cairo_t* cr, double x, double y, double w, double h, double radius)
{
	// Limits the corners to half the shorter side, so neighbouring arcs do not overlap. cairo
	// links each arc to the one before with a straight line, which makes the sides.
	radius = std::min ({radius, w / 2., h / 2.});
	cairo_new_path (cr);
	cairo_arc (cr, x + w - radius, y + radius, radius, -M_PI / 2., 0.);
	cairo_arc (cr, x + w - radius, y + h - radius, radius, 0., M_PI / 2.);
	cairo_arc (cr, x + radius, y + h - radius, radius, M_PI / 2., M_PI);
	cairo_arc (cr, x + radius, y + radius, radius, M_PI, 1.5 * M_PI);
	cairo_close_path (cr);
}

void pill (cairo_t* cr, double x, double y, double w, double h)
{
	roundedRect (cr, x, y, w, h, std::min (w, h) / 2.);
}

void softShadow (cairo_t* cr, const Shape& shape, const Color& color, double dx, double dy,
                 double blur)
{
	paintBlurred (cr, shape, color, dx, dy, blur, false);
}

void innerShadow (cairo_t* cr, const Shape& shape, const Color& color, double dx, double dy,
                  double blur)
{
	// A positive dy moves the cut-out down, so the shadow is deepest inside the shape's top edge.
	paintBlurred (cr, shape, color, dx, dy, blur, true);
}

void grain (cairo_t* cr, double amount, uint32_t seed)
{
	cairo_surface_t* target = cairo_get_target (cr);
	const int width = cairo_image_surface_get_width (target);
	const int height = cairo_image_surface_get_height (target);
	cairo_surface_t* noise = cairo_image_surface_create (CAIRO_FORMAT_ARGB32, width, height);
	auto pixels = reinterpret_cast<uint32_t*> (cairo_image_surface_get_data (noise));
	const int stride = cairo_image_surface_get_stride (noise) / 4;
	// The seed must not be zero: shifts and xors keep zero at zero, and every pixel would get the
	// same dark value.
	uint32_t state = seed;
	for (int y = 0; y < height; ++y)
		for (int x = 0; x < width; ++x)
		{
			// xorshift: cheap, and the same numbers on every machine.
			state ^= state << 13;
			state ^= state >> 17;
			state ^= state << 5;
			const double v = (state & 0xffff) / 65535.;
			const bool light = v > 0.5;
			// The distance from 0.5 sets the strength: with amount 0.035, v = 1 gives lround
			// (8.925) = 9 of 255, and v close to 0.5 gives 0.
			const auto alpha = static_cast<uint32_t> (std::lround (std::fabs (v - 0.5) * 2. * amount * 255.));
			const uint32_t level = light ? alpha : 0; // premultiplied white or black
			pixels[y * stride + x] = (alpha << 24) | (level << 16) | (level << 8) | level;
		}
	cairo_surface_mark_dirty (noise);
	cairo_save (cr);
	cairo_identity_matrix (cr);
	cairo_set_source_surface (cr, noise, 0., 0.);
	cairo_paint (cr);
	cairo_restore (cr);
	cairo_surface_destroy (noise);
}

} // bitmapgen
