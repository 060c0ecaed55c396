// Internal: the decoded image of a CBitmap, a cairo image surface.
#pragma once

#include <cairo.h>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace VSTGUI {
namespace Platform {

class Bitmap
{
public:
	// Decodes a PNG file; null when the file is missing or not a readable PNG. Decoded files are
	// shared: bitmaps of one path reuse one surface while any of them is alive.
	static std::shared_ptr<Bitmap> loadPNG (const std::string& path);
	// Decodes PNG bytes; null when they are no readable PNG or declare more than `maxPixels`.
	static std::shared_ptr<Bitmap> decodePNG (const void* data, size_t size, uint64_t maxPixels);

	explicit Bitmap (cairo_surface_t* surface) noexcept : surface (surface) {}
	~Bitmap () noexcept { cairo_surface_destroy (surface); }
	Bitmap (const Bitmap&) = delete;
	Bitmap& operator= (const Bitmap&) = delete;

	cairo_surface_t* getSurface () const noexcept { return surface; }
	int getWidth () const noexcept { return cairo_image_surface_get_width (surface); }
	int getHeight () const noexcept { return cairo_image_surface_get_height (surface); }

private:
	cairo_surface_t* surface;
};

} // Platform
} // VSTGUI
