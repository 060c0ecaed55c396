// Plain values from outside the plug-in (a host's state stream) made fit for a kernel parameter,
// so the kernel and the edit controller's objects hold the same value a core can work with.
//
// Thread contract: a pure function of the parameter's range; any thread.
#pragma once

class PluginParameter;

namespace Steinberg {
namespace Vst {
namespace Morvel {

// False for a value that is not finite: the parameter keeps the value it has. Otherwise true,
// with a value below the parameter's minimum or above its maximum moved to that end (for an
// integer or list parameter to the nearest whole step inside the range) and a value within the
// range left exactly as it is. The result is always within the float range the kernel stores.
bool limitToParameterRange(const PluginParameter& parameter, double& value);

} // namespace Morvel
} // namespace Vst
} // namespace Steinberg
