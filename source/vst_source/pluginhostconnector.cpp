#include "pluginhostconnector.h"

#include "vst3plugin.h"

namespace Steinberg {
namespace Vst {
namespace Morvel {

PluginHostConnector::PluginHostConnector(VST3Plugin* controller) : editController(controller) {}

PluginHostConnector::~PluginHostConnector() = default;

void PluginHostConnector::sendHostMessage(const HostMessageInfo& hostMessageInfo)
{
    if (hostMessageInfo.hostMessage != kPushGUIParameters)
        return;
    // Work on a copy: setting a value can reach the core, which may change the message it sent.
    const GUIUpdateData update = hostMessageInfo.guiUpdateData;
    if (!editController)
        return;
    for (const GUIParameter& parameter : update.guiParameters)
    {
        const ParamValue normalized =
            editController->plainParamToNormalized(parameter.controlID, parameter.actualValue);
        editController->setParamNormalized(parameter.controlID, normalized);
    }
}

} // namespace Morvel
} // namespace Vst
} // namespace Steinberg
