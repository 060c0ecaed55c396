// Live-object counter: in test builds (VSTGUI_LIVE_OBJECT_COUNTER) every CBaseObject that exists
// is counted, so a test can prove that all references it created were given back.
//
// Thread contract: count may be read from any thread (the counter is atomic).
#pragma once

#include "vstguibase.h"

namespace VSTGUI {
namespace LiveObjects {

// True when the toolkit was built with the counter.
bool enabled ();
// Number of CBaseObject instances alive now; 0 when the counter is not built in.
int64 count ();

} // LiveObjects
} // VSTGUI
