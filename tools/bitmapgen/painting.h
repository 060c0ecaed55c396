// Drawing helpers for the bitmap generator: colours, shapes, gradients, soft shadows and grain on
// cairo. Shapes are given in user units; the canvas maps them to pixels at its density.
#pragma once

#include <cairo.h>
#include <cstdint>
#include <functional>
#include <initializer_list>

namespace bitmapgen {

struct Color
{
	double r {0.}, g {0.}, b {0.}, a {1.};
};

// 0xRRGGBB with an opacity.
Color rgb (uint32_t hex, double alpha = 1.);
Color withAlpha (Color color, double alpha);
void setSource (cairo_t* cr, const Color& color);

struct Stop
{
	double offset;
	Color color;
};
// A linear gradient from (x0, y0) to (x1, y1) as the source.
void setLinearGradient (cairo_t* cr, double x0, double y0, double x1, double y1,
                        std::initializer_list<Stop> stops);
void setRadialGradient (cairo_t* cr, double cx, double cy, double radius,
                        std::initializer_list<Stop> stops);

// Paths (replace the current path).
void roundedRect (cairo_t* cr, double x, double y, double w, double h, double radius);
void pill (cairo_t* cr, double x, double y, double w, double h);

using Shape = std::function<void (cairo_t*)>;

// A blurred copy of `shape` filled with `color`, moved by (dx, dy) and blurred by `blur` user
// units: drop shadows and glows.
// The inner shadow is the blurred edge of everything around the shape, kept inside the shape.
void softShadow (cairo_t* cr, const Shape& shape, const Color& color, double dx, double dy,
                 double blur);
void innerShadow (cairo_t* cr, const Shape& shape, const Color& color, double dx, double dy,
                  double blur);

// Fine grain over the current clip: every pixel lighter or darker by up to `amount` (0..1),
// the same on every build (a fixed seed).
void grain (cairo_t* cr, double amount, uint32_t seed);

} // bitmapgen
