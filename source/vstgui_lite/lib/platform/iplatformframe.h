// Internal: the seam between a frame and its window system. A presenter shows what the frame
// drew into its image; input comes back through the frame's platform entry points.
#pragma once

#include "../crect.h"
#include "../platformtype.h"
#include <cairo.h>
#include <memory>
#include <vector>

namespace VSTGUI {

class CFrame;
class IPlatformFrameConfig;

namespace Platform {

class IPlatformFrame
{
public:
	virtual ~IPlatformFrame () = default;

	virtual PlatformType getPlatformType () const = 0;
	// The frame's size in whole pixels changed (at least 1 x 1).
	virtual void setSize (int width, int height) = 0;
	// The frame has drawn `rects` (pixels) into `image`; show them.
	virtual void present (cairo_surface_t* image, const std::vector<CRect>& rects) = 0;
};

// A presenter for a parent of `type`. Answers the offscreen presenter for kOffscreen and
// whenever the native parent cannot be used, so a frame always opens.
std::unique_ptr<IPlatformFrame> createPlatformFrame (CFrame& frame, void* parent, PlatformType type,
                                                     IPlatformFrameConfig* config);

} // Platform
} // VSTGUI
