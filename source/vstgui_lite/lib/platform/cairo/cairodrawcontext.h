// Internal: the cairo side of a CDrawContext.
#pragma once

#include "../../cdrawcontext.h"
#include <cairo.h>

namespace VSTGUI {

struct CDrawContext::Impl
{
	// Draws on `surface`, whose pixels span (0, 0, width, height).
	Impl (cairo_surface_t* surface, int width, int height)
	: cr (cairo_create (surface)), surfaceRect (0, 0, width, height)
	{
	}
	~Impl () noexcept { cairo_destroy (cr); }
	Impl (const Impl&) = delete;
	Impl& operator= (const Impl&) = delete;

	cairo_t* cr;
	CRect surfaceRect;
};

// A draw context over a whole image surface.
inline std::unique_ptr<CDrawContext::Impl> makeImageContextImpl (cairo_surface_t* image)
{
	return std::make_unique<CDrawContext::Impl> (image, cairo_image_surface_get_width (image),
	                                             cairo_image_surface_get_height (image));
}

} // VSTGUI
