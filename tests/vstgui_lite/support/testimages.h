// Test images and folders: PNG files generated with cairo, pixel reading of cairo images, and a
// canvas to draw on with a CDrawContext.
#pragma once

#include "vstgui_lite/lib/ccolor.h"
#include "vstgui_lite/lib/cdrawcontext.h"
#include <cairo.h>
#include <functional>
#include <memory>
#include <string>

namespace VSTGUI {
namespace Test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder
{
public:
	TempFolder ();
	~TempFolder ();
	TempFolder (const TempFolder&) = delete;
	TempFolder& operator= (const TempFolder&) = delete;

	const std::string& path () const noexcept { return folder; }
	std::string file (const std::string& name) const { return folder + "/" + name; }

private:
	std::string folder;
};

using PixelFunction = std::function<CColor (int x, int y)>;

// Writes a width x height PNG whose pixel (x, y) has the colour `color (x, y)`.
bool writePNG (const std::string& path, int width, int height, const PixelFunction& color);
bool writeSolidPNG (const std::string& path, int width, int height, const CColor& color);

// The colour of a pixel of an ARGB32 image, un-premultiplied; transparent black outside it.
CColor readPixel (cairo_surface_t* image, int x, int y);

// Where a test writes a picture worth looking at: the folder named by the environment
// variable TAVELMOOR_TEST_ARTIFACTS when set, else the system's temporary folder.
std::string artifactPath (const std::string& name);

// Colour distance: the largest difference of the four components.
int colorDistance (const CColor& a, const CColor& b);

// An ARGB32 image with a draw context over it.
class Canvas
{
public:
	Canvas (int width, int height);
	~Canvas ();
	Canvas (const Canvas&) = delete;
	Canvas& operator= (const Canvas&) = delete;

	CDrawContext& context () { return *drawContext; }
	CColor pixel (int x, int y);
	bool writePNG (const std::string& path);
	cairo_surface_t* image () const noexcept { return surface; }

private:
	cairo_surface_t* surface;
	std::unique_ptr<CDrawContext> drawContext;
};

} // Test
} // VSTGUI
