// The audio-processor side of VST3Plugin.
#include "vst3plugin.h"

namespace Steinberg {
namespace Vst {
namespace Morvel {

tresult PLUGIN_API VST3Plugin::process(ProcessData& /*data*/)
{
    if (!pluginCore)
        return kResultFalse;
    return kResultOk;
}

} // namespace Morvel
} // namespace Vst
} // namespace Steinberg
