// Compiled into every test program that uses the toolkit's test support: before the leak
// checker runs at exit, the process-wide caches of cairo and fontconfig are freed. Only a test
// program may do this; a plug-in shares both libraries with its host.
#include "vstgui_lite/lib/platform/cairo/cairofont.h"
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

namespace {

class ReleaseFontCaches : public ::testing::Environment
{
public:
	void TearDown () override
	{
		VSTGUI::Platform::releaseFontResources ();
		cairo_debug_reset_static_data ();
		FcFini ();
	}
};

const auto* const gReleaseFontCaches = ::testing::AddGlobalTestEnvironment (new ReleaseFontCaches);

} // namespace
