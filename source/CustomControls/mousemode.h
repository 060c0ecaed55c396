// When a button reports to its listener, by its mouse mode (buttonMouseMode of guiconstants.h:
// kMouseModeDownUp 0, kMouseModeUp 1, kMouseModeDown 2). A mode outside those three reports
// neither the press nor the release.
#pragma once

#include "guiconstants.h"
#include "vstgui_lite/lib/vstguibase.h"

namespace VSTGUI {

// kMouseModeDownUp and kMouseModeDown report the press.
bool reportsPress (uint32 mouseMode);
// kMouseModeDownUp and kMouseModeUp report the release.
bool reportsRelease (uint32 mouseMode);

} // VSTGUI
