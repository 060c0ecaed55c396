/*
 * Relays a parameter object's change notice to the bound controls, fetching the current value from
 * the edit controller because the notice carries none.
 */
#include "vst3updatehandler.h"

#include "vst3plugin.h"

#include "controlupdatereceiver.h"

namespace Steinberg {
namespace Vst {
namespace Morvel {

VST3UpdateHandler::VST3UpdateHandler(VSTGUI::ControlUpdateReceiver* rx, VST3Plugin* controller, ParamID id)
    : receiver(rx), editController(controller), parameterID(id)
{
}

VST3UpdateHandler::~VST3UpdateHandler() = default;

void PLUGIN_API VST3UpdateHandler::update(FUnknown* /*changedUnknown*/, int32 message)
{
    // Other notices, such as kWillDestroy, end here without a parameter read.
    if (message != IDependent::kChanged || !receiver || !editController)
        return;
    // Narrowing the SDK's double can turn two very close values into the same float.
    const auto normalized = static_cast<float>(editController->getParamNormalized(parameterID));
    receiver->updateControlsWithNormalizedValue(normalized, nullptr);
}

} // namespace Morvel
} // namespace Vst
} // namespace Steinberg
