// The module's door: InitModule and DeinitModule (called by the module entry on the first
// entry and the last exit) and the exported GetPluginFactory, which builds the one plug-in
// factory with the one VST3Plugin class.
//
// Thread contract: hosts call these on their main thread. The factory and class information
// records are built once (thread-safe static initialisation); testing for and creating the
// factory object itself takes no lock.
#pragma once

#include "pluginterfaces/base/funknown.h"

namespace Steinberg {
namespace Vst {
namespace Morvel {

// The class's version and the SDK version it reports.
constexpr const char* kVST3PluginVersion = "1.0.0.001";
constexpr const char* kVST3PluginSDKVersion = "VST 3.6.13";

// The 16 class ID bytes of an FUID: its four 32-bit words, most significant byte first.
void makeClassID(const FUID& fuid, TUID classID);

} // namespace Morvel
} // namespace Vst
} // namespace Steinberg
