// Internal: the offscreen presenter. The frame's image is the result; nothing is shown.
#pragma once

#include "../iplatformframe.h"

namespace VSTGUI {
namespace Platform {

class OffscreenFrame : public IPlatformFrame
{
public:
	PlatformType getPlatformType () const override { return PlatformType::kOffscreen; }
	void setSize (int, int) override {}
	void present (cairo_surface_t*, const std::vector<CRect>&) override {}
};

} // Platform
} // VSTGUI
