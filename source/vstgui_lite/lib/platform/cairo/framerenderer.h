// Internal: the frame's image (a cairo ARGB32 surface) and its dirty region, in frame pixels.
#pragma once

#include "../../crect.h"
#include "../../cdrawcontext.h"
#include <cairo.h>
#include <functional>
#include <vector>

namespace VSTGUI {
namespace Platform {

class FrameRenderer
{
public:
	FrameRenderer (int width, int height);
	~FrameRenderer () noexcept;
	FrameRenderer (const FrameRenderer&) = delete;
	FrameRenderer& operator= (const FrameRenderer&) = delete;

	// The largest side an image can have (cairo's limit).
	static constexpr int kMaxImageSide = 32767;

	// A new, transparent image of at least 1 x 1 and at most kMaxImageSide pixels a side; all
	// of it dirty.
	void resize (int width, int height);
	int getWidth () const noexcept { return width; }
	int getHeight () const noexcept { return height; }
	cairo_surface_t* getImage () const noexcept { return image; }

	// Adds the pixels `rect` touches (bounded to the image) to the dirty region.
	void invalidate (const CRect& rect);
	void invalidateAll ();
	bool isDirty () const noexcept { return !dirtyRects.empty (); }
	const std::vector<CRect>& getDirtyRects () const noexcept { return dirtyRects; }

	using DrawFunction = std::function<void (CDrawContext& context, const CRect& rect)>;
	// Clears each dirty rectangle to transparent and lets `draw` paint it (clipped to it);
	// answers the rectangles drawn and empties the region. Nothing happens when nothing is dirty.
	std::vector<CRect> flush (const DrawFunction& draw);

	// Number of flushes that drew something, and of rectangles drawn, since creation.
	uint64_t getDrawPassCount () const noexcept { return drawPasses; }
	uint64_t getDrawnRectCount () const noexcept { return drawnRects; }

private:
	cairo_surface_t* image {nullptr};
	int width {1};
	int height {1};
	std::vector<CRect> dirtyRects;
	uint64_t drawPasses {0};
	uint64_t drawnRects {0};
};

} // Platform
} // VSTGUI
