#include "framerenderer.h"
#include "cairodrawcontext.h"
#include <dlfcn.h>
#include <algorithm>

namespace VSTGUI {
namespace Platform {

namespace {
// Past this many separate rectangles one bounding rectangle is cheaper to draw.
constexpr size_t kMaxDirtyRects = 16;

bool contains (const CRect& outer, const CRect& inner)
{
	return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
	       inner.bottom <= outer.bottom;
}

// pixman (under cairo) allocates its tables when it is loaded and never gives them back: a
// plug-in that brings it into a host which loads and unloads plug-ins would leave them behind at
// every unload. Once loaded, it stays.
struct KeepPixmanLoaded
{
	KeepPixmanLoaded ()
	{
		if (void* pixman = dlopen ("libpixman-1.so.0", RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE))
			dlclose (pixman);
	}
} keepPixmanLoaded;
} // namespace

FrameRenderer::FrameRenderer (int w, int h) { resize (w, h); }

FrameRenderer::~FrameRenderer () noexcept
{
	if (image)
		cairo_surface_destroy (image);
}

void FrameRenderer::resize (int w, int h)
{
	w = std::clamp (w, 1, kMaxImageSide);
	h = std::clamp (h, 1, kMaxImageSide);
	// Compared after clamping, so asking for 0 x 0 on a 1 x 1 image keeps it and its dirty list.
	if (image && w == width && h == height)
		return;
	if (image)
		cairo_surface_destroy (image);
	width = w;
	height = h;
	image = cairo_image_surface_create (CAIRO_FORMAT_ARGB32, width, height);
	dirtyRects.clear ();
	invalidateAll ();
}

void FrameRenderer::invalidate (const CRect& rect)
{
	CRect r (rect);
	r.normalize ();
	r.makeIntegralOutwards ();
	r.bound (CRect (0, 0, width, height));
	if (r.isEmpty ())
		return;
	for (const auto& existing : dirtyRects)
		if (contains (existing, r))
			return;
	// Rectangles that merely overlap both stay, so their shared pixels are cleared and drawn once
	// for each.
	dirtyRects.erase (std::remove_if (dirtyRects.begin (), dirtyRects.end (),
	                                  [&] (const CRect& existing) { return contains (r, existing); }),
	                  dirtyRects.end ());
	dirtyRects.push_back (r);
	if (dirtyRects.size () > kMaxDirtyRects)
	{
		CRect all = dirtyRects.front ();
		for (const auto& existing : dirtyRects)
			all.unite (existing);
		dirtyRects.assign (1, all);
	}
}

void FrameRenderer::invalidateAll ()
{
	dirtyRects.assign (1, CRect (0, 0, width, height));
}

std::vector<CRect> FrameRenderer::flush (const DrawFunction& draw)
{
	std::vector<CRect> drawn;
	if (dirtyRects.empty ())
		return drawn;
	// Swapped out before drawing, so an invalidate from inside `draw` lands in the emptied list
	// and waits for the next flush instead of changing the vector being iterated.
	drawn.swap (dirtyRects);
	{
		CDrawContext context (makeImageContextImpl (image));
		for (const auto& rect : drawn)
		{
			context.saveGlobalState ();
			context.setClipRect (rect);
			context.clearRect (rect);
			if (draw)
				draw (context, rect);
			context.restoreGlobalState ();
		}
	}
	cairo_surface_flush (image);
	++drawPasses;
	drawnRects += drawn.size ();
	return drawn;
}

} // Platform
} // VSTGUI
