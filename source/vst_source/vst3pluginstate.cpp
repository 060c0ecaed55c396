// The component state stream of VST3Plugin: values by kernel parameter position, no IDs.
#include "vst3plugin.h"

#include "guiconstants.h"
#include "parameterrange.h"
#include "plugincore.h"

#include "base/source/fstreamer.h"

#include <cmath>

namespace Steinberg {
namespace Vst {
namespace Morvel {

namespace {

constexpr uint64 kStateVersion = 0;

// Reads what getState writes before the bypass flag: the version (any is accepted: the layout
// has never changed), then one value per kernel parameter, each handed to `use` with its
// parameter. False when the stream ends before the last value.
//
// The stream is whatever a project file holds: a value that is not finite is passed over (the
// parameter keeps its value) and one beyond the parameter's range is handed over at the nearer
// end, so both readers apply the same value and the core never sees one it cannot work with.
template <class Use>
bool readParameterValues(IBStreamer& streamer, PluginCore& core, Use&& use)
{
    uint64 version = 0;
    if (!streamer.readInt64u(version))
        return false;
    const uint32_t count = core.getPluginParameterCount();
    for (uint32_t index = 0; index < count; ++index)
    {
        PluginParameter* parameter = core.getPluginParameterByIndex(static_cast<int>(index));
        if (!parameter)
            continue;
        double value = 0.0;
        if (!streamer.readDouble(value))
            return false;
        if (limitToParameterRange(*parameter, value))
            use(*parameter, value);
    }
    return true;
}

} // namespace

tresult PLUGIN_API VST3Plugin::getState(IBStream* state)
{
    if (!pluginCore)
        return kResultFalse;
    if (!state)
        return kInvalidArgument;

    IBStreamer streamer(state, kLittleEndian);
    if (!streamer.writeInt64u(kStateVersion))
        return kResultFalse;
    const uint32_t count = pluginCore->getPluginParameterCount();
    for (uint32_t index = 0; index < count; ++index)
    {
        const PluginParameter* parameter = pluginCore->getPluginParameterByIndex(static_cast<int>(index));
        if (!parameter)
            continue;
        if (!streamer.writeDouble(parameter->getControlValue()))
            return kResultFalse;
    }
    const int16 bypassFlag = isBypassed() ? 1 : 0;
    return streamer.writeInt16(bypassFlag) ? kResultOk : kResultFalse;
}

tresult PLUGIN_API VST3Plugin::setState(IBStream* state)
{
    if (!pluginCore)
        return kResultFalse;
    if (!state)
        return kInvalidArgument;

    IBStreamer streamer(state, kLittleEndian);
    // With smoothing off each value is written at once and the smoother restarts there, instead
    // of the loaded value becoming a target the audio would glide to.
    const auto writeAtOnce = [](PluginParameter& parameter, double value) {
        const bool smooths = parameter.getParameterSmoothing();
        parameter.setParameterSmoothing(false);
        parameter.setControlValue(value, false);
        parameter.setParameterSmoothing(smooths);
    };
    const bool valuesRead = readParameterValues(streamer, *pluginCore, writeAtOnce);
    if (!valuesRead)
        return kResultFalse;

    int16 bypassFlag = 0;
    const bool read = streamer.readInt16(bypassFlag);
    storeLoadedBypass(read, bypassFlag);
    return read ? kResultOk : kResultFalse;
}

tresult PLUGIN_API VST3Plugin::setComponentState(IBStream* state)
{
    if (!pluginCore)
        return kResultFalse;
    if (!state)
        return kInvalidArgument;

    IBStreamer streamer(state, kLittleEndian);
    const auto setObject = [this](const PluginParameter& parameter, double value) {
        setParamNormalizedFromFile(static_cast<ParamID>(parameter.getControlID()), value);
    };
    const bool valuesRead = readParameterValues(streamer, *pluginCore, setObject);
    if (!valuesRead)
        return kResultFalse;

    int16 bypassFlag = 0;
    const bool read = streamer.readInt16(bypassFlag);
    storeLoadedBypass(read, bypassFlag);
    // After a project reload the host's bypass switch must show what the processor does.
    SingleComponentEffect::setParamNormalized(kBypassTag, isBypassed() ? 1.0 : 0.0);
    return read ? kResultOk : kResultFalse;
}

tresult VST3Plugin::setParamNormalizedFromFile(ParamID tag, ParamValue plainValue)
{
    Parameter* parameter = getParameterObject(tag);
    if (!parameter)
        return kResultFalse;
    // A value that is not finite, or converts to no number, would poison the object: the SDK's
    // list conversions turn it into an index with undefined behaviour.
    if (!std::isfinite(plainValue))
        return kResultFalse;
    const ParamValue normalized = parameter->toNormalized(plainValue);
    if (std::isnan(normalized))
        return kResultFalse;
    return SingleComponentEffect::setParamNormalized(tag, normalized);
}

void VST3Plugin::storeLoadedBypass(bool read, int16 flag)
{
    bypass.store(read && flag != 0, std::memory_order_relaxed);
}

} // namespace Morvel
} // namespace Vst
} // namespace Steinberg
