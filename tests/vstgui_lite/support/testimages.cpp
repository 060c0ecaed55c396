/*
 * Makes PNG files, temporary folders and cairo images for tests, and reads pixels back as plain
 * colours. Cairo's ARGB32 holds premultiplied 32-bit words with alpha on top, so writePNG
 * multiplies each channel by alpha and readPixel divides it out again. Direct access to the pixels
 * is framed by flush before and mark_dirty after a write.
 */
#include "testimages.h"
#include "vstgui_lite/lib/platform/cairo/cairodrawcontext.h"
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace VSTGUI {
namespace Test {

TempFolder::TempFolder ()
{
	// mkdtemp replaces the six X in place, so it needs a writable string, which afterwards holds
	// the real folder name.
	std::string pattern = (std::filesystem::temp_directory_path () / "vstgui_lite_XXXXXX").string ();
	if (!mkdtemp (pattern.data ()))
		throw std::runtime_error ("cannot create a temporary folder");
	folder = pattern;
}

TempFolder::~TempFolder ()
{
	// The error_code overload keeps a failed removal from throwing out of the destructor.
	std::error_code ignored;
	std::filesystem::remove_all (folder, ignored);
}

bool writePNG (const std::string& path, int width, int height, const PixelFunction& color)
{
	cairo_surface_t* surface = cairo_image_surface_create (CAIRO_FORMAT_ARGB32, width, height);
	cairo_surface_flush (surface);
	auto* data = cairo_image_surface_get_data (surface);
	// In bytes, and possibly more than 4 * width, so rows are found through it.
	const int stride = cairo_image_surface_get_stride (surface);
	for (int y = 0; y < height; ++y)
	{
		auto* row = reinterpret_cast<uint32_t*> (data + y * stride);
		for (int x = 0; x < width; ++x)
		{
			const CColor c = color (x, y);
			// Rounded to the nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100. A channel
			// thus never exceeds its alpha.
			const auto premultiply = [&] (uint8 v) { return static_cast<uint32_t> ((v * c.alpha + 127) / 255); };
			row[x] = (static_cast<uint32_t> (c.alpha) << 24) | (premultiply (c.red) << 16) |
			         (premultiply (c.green) << 8) | premultiply (c.blue);
		}
	}
	// Tells cairo that the pixels were changed without its drawing calls.
	cairo_surface_mark_dirty (surface);
	const bool ok = cairo_surface_write_to_png (surface, path.c_str ()) == CAIRO_STATUS_SUCCESS;
	cairo_surface_destroy (surface);
	return ok;
}

bool writeSolidPNG (const std::string& path, int width, int height, const CColor& color)
{
	return writePNG (path, width, height, [&] (int, int) { return color; });
}

CColor readPixel (cairo_surface_t* image, int x, int y)
{
	cairo_surface_flush (image);
	if (x < 0 || y < 0 || x >= cairo_image_surface_get_width (image) ||
	    y >= cairo_image_surface_get_height (image))
		return CColor (0, 0, 0, 0);
	const auto* data = cairo_image_surface_get_data (image);
	const int stride = cairo_image_surface_get_stride (image);
	const uint32_t p = reinterpret_cast<const uint32_t*> (data + y * stride)[x];
	const uint32_t a = p >> 24;
	// Nothing can be recovered at alpha 0, and the division below would be by zero.
	if (a == 0)
		return CColor (0, 0, 0, 0);
	// Reverses premultiply up to rounding: 100 at alpha 128 gives (25500 + 64) / 128 = 199, not
	// the 200 written. Compare translucent colours with a tolerance. The cap catches a channel
	// larger than its alpha.
	const auto unpremultiply = [a] (uint32_t v) {
		return static_cast<uint8> (std::min<uint32_t> (255, (v * 255 + a / 2) / a));
	};
	return CColor (unpremultiply ((p >> 16) & 0xFF), unpremultiply ((p >> 8) & 0xFF),
	               unpremultiply (p & 0xFF), static_cast<uint8> (a));
}

std::string artifactPath (const std::string& name)
{
	if (const char* folder = std::getenv ("TAVELMOOR_TEST_ARTIFACTS"))
	{
		// A folder that cannot be created is not reported here; the path is returned all the same.
		std::error_code ignored;
		std::filesystem::create_directories (folder, ignored);
		return std::string (folder) + "/" + name;
	}
	return (std::filesystem::temp_directory_path () / name).string ();
}

int colorDistance (const CColor& a, const CColor& b)
{
	// The components are promoted to int, so 20 - 250 is -230 and does not wrap.
	return std::max ({std::abs (a.red - b.red), std::abs (a.green - b.green),
	                  std::abs (a.blue - b.blue), std::abs (a.alpha - b.alpha)});
}

Canvas::Canvas (int width, int height)
: surface (cairo_image_surface_create (CAIRO_FORMAT_ARGB32, width, height))
, drawContext (std::make_unique<CDrawContext> (makeImageContextImpl (surface)))
{
}

Canvas::~Canvas ()
{
	// The context draws on the surface, so it has to go first; as a member it would otherwise
	// outlive it.
	drawContext.reset ();
	cairo_surface_destroy (surface);
}

CColor Canvas::pixel (int x, int y) { return readPixel (surface, x, y); }

bool Canvas::writePNG (const std::string& path)
{
	cairo_surface_flush (surface);
	return cairo_surface_write_to_png (surface, path.c_str ()) == CAIRO_STATUS_SUCCESS;
}

} // Test
} // VSTGUI
