#include "iplatformframe.h"
#include "offscreen/offscreenframe.h"
#include "x11/x11frame.h"

namespace VSTGUI {
namespace Platform {

std::unique_ptr<IPlatformFrame> createPlatformFrame (CFrame& frame, void* parent, PlatformType type,
                                                     IPlatformFrameConfig*)
{
	if (type == PlatformType::kX11EmbedWindowID)
		if (auto x11 = X11Frame::create (frame, parent))
			return x11;
	// A parent this platform cannot use: the frame draws offscreen so the GUI still builds.
	return std::make_unique<OffscreenFrame> ();
}

} // Platform
} // VSTGUI
