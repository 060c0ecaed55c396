// The core's door to the host side in the VST 3 build. The one message it acts on,
// kPushGUIParameters, sets a list of parameters to actual values on the edit controller, so the
// parameter objects, the kernel values and an open editor follow values the core decided.
//
// Thread contract: call sendHostMessage on the host's UI thread: it reaches the edit
// controller's parameter objects and, through their change notices, an open editor.
#pragma once

#include "pluginstructures.h"

namespace Steinberg {
namespace Vst {
namespace Morvel {

class VST3Plugin;

class PluginHostConnector final : public IPluginHostConnector
{
public:
    // The edit controller is not owned; it may be null (every entry is then skipped).
    explicit PluginHostConnector(VST3Plugin* editController);
    virtual ~PluginHostConnector();

    PluginHostConnector(const PluginHostConnector&) = delete;
    PluginHostConnector& operator=(const PluginHostConnector&) = delete;

    // kPushGUIParameters: each (control ID, actual value), in list order, converted by that
    // parameter object's own curve and set with the controller's setParamNormalized (the kernel
    // follows; 'prst' loads a preset). No edit is reported to the host. Other codes are ignored.
    void sendHostMessage(const HostMessageInfo& hostMessageInfo) override;

private:
    VST3Plugin* editController;
};

} // namespace Morvel
} // namespace Vst
} // namespace Steinberg
