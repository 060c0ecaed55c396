// The edit-controller side of VST3Plugin.
#include "vst3plugin.h"

namespace Steinberg {
namespace Vst {
namespace Morvel {

tresult PLUGIN_API VST3Plugin::getMidiControllerAssignment(int32 busIndex, int16 /*channel*/,
                                                           CtrlNumber /*midiControllerNumber*/,
                                                           ParamID& id)
{
    if (!pluginCore)
        return kResultFalse;
    id = kNoParamId;
    if (busIndex != 0)
        return kResultFalse;
    id = 0;
    return kResultFalse;
}

} // namespace Morvel
} // namespace Vst
} // namespace Steinberg
