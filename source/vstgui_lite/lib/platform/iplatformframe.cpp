#include "iplatformframe.h"
#include "offscreen/offscreenframe.h"

namespace VSTGUI {
namespace Platform {

std::unique_ptr<IPlatformFrame> createPlatformFrame (CFrame&, void*, PlatformType, IPlatformFrameConfig*)
{
	// Native window systems plug in here; until one can open the parent, the frame draws
	// offscreen so the GUI still builds.
	return std::make_unique<OffscreenFrame> ();
}

} // Platform
} // VSTGUI
