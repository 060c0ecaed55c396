// SDK diagnostics of development builds on Linux.
//
// The SDK's development build breaks into the debugger (int3) on every failed SDK assertion and
// on Linux assumes a debugger is always attached, so a debug plug-in would stop any host that
// trips an assertion. installDevelopmentDiagnostics () routes the SDK's debug output to stderr
// and lets an assertion break only when a debugger really traces the process. Does nothing in
// release builds; keeps handlers that are already installed.
//
// Thread contract: main thread, at module entry.
#pragma once

namespace Steinberg {

void installDevelopmentDiagnostics ();

} // namespace Steinberg
