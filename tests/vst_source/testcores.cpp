/*
 * Fills the parameter and preset tables of several cores in their constructors and hands the cores
 * to the tests through factory functions. The base constructor runs first, so added parameters
 * follow the ones it registered. Each constructor that adds parameters calls
 * initPluginParameterArray after its last addition. The connector and recording cores also note
 * what the adapter sends them. The factories return raw pointers to new objects that the receiver
 * must delete, except for the two that stand for failure.
 */
#include "testcores.h"

#include <stdexcept>
#include <utility>

namespace VstSourceTest {

FullTableCore::FullTableCore() : PluginCore(kEffectPlugin)
{
    // Without this, the base's preset would be published as one more parameter, and the table test
    // expects none under the presets ID.
    removeAllPresets();
    // The order of the additions fixes the index: after the base's two (0 and 1) Meter is 2,
    // Linear 7 and Int 8. The update queue test asks for index 7.
    addPluginParameter(new PluginParameter(kMeterId, "Meter", 10.0, 500.0, kDetectModePeak, kLinearMeterCal));
    addPluginParameter(new PluginParameter(kDisplayId, "Display", kNonVariableBound));
    addPluginParameter(new PluginParameter(kLogId, "Log", "Hz", kContinuousA, 20.0, 20000.0, 1000.0, kLogTaper, 3));
    addPluginParameter(new PluginParameter(kAntiLogId, "AntiLog", "Hz", kContinuousB, 20.0, 20000.0, 1000.0,
                                           kAntiLogTaper, 1));
    addPluginParameter(new PluginParameter(kVoltOctaveId, "VoltOctave", "Hz", kContinuousA, 20.0, 20000.0, 1000.0,
                                           kVoltOctaveTaper, 2));
    addPluginParameter(new PluginParameter(kLinearId, "Linear", "dB", kContinuousA, -60.0, 12.0, 0.0, kLinearTaper, 1));
    // The last argument, 2, must not reach the host: the table test expects precision 0 for the
    // integer parameter.
    addPluginParameter(new PluginParameter(kIntId, "Int", "steps", kInt, 0.0, 10.0, 5.0, kLinearTaper, 2));
    initPluginParameterArray();

    pluginDescriptor.hasSidechain = true;
    pluginDescriptor.latencyInSamples = 64;
    apiSpecificInfo.vst3SampleAccurateAutomation = true;
    apiSpecificInfo.vst3SampleAccuracyGranularity = 8;
}

MovedValuesCore::MovedValuesCore()
{
    const std::pair<int, double> moved[] = {{0, 1.0},           {static_cast<int>(kScaleGUITag), 5.0},
                                            {kMeterId, 0.25},   {kDisplayId, 0.75},
                                            {kLogId, 5000.0},   {kAntiLogId, 5000.0},
                                            {kVoltOctaveId, 5000.0}, {kLinearId, -12.0},
                                            {kIntId, 7.0}};
    // The lookup result is used unchecked, so every ID in the table must already have been added
    // by the FullTableCore constructor.
    for (const auto& [id, value] : moved)
        getPluginParameterByControlID(id)->setControlValue(value, true);
}

SmoothedCore::SmoothedCore() : PluginCore(kEffectPlugin)
{
    auto* smoothed = new PluginParameter(kSmoothedId, "Smoothed", "", kContinuousA, 0.0, 10.0, 2.0, kLinearTaper, 2);
    smoothed->setParameterSmoothing(true);
    addPluginParameter(smoothed);
    initPluginParameterArray();
}

ConnectorCore::ConnectorCore() : PluginCore(kEffectPlugin)
{
    removeAllPresets();
    addPluginParameter(new PluginParameter(kFrequencyId, "Frequency", "Hz", kContinuousA, 20.0, 20000.0, 20.0,
                                           kLinearTaper, 1));
    addPluginParameter(new PluginParameter(kLogFrequencyId, "LogFrequency", "Hz", kContinuousA, 20.0, 20000.0,
                                           1000.0, kLogTaper, 1));
    initPluginParameterArray();
}

bool ConnectorCore::processMessage(MessageInfo& messageInfo)
{
    // The callback runs before the message is recorded, so inside it messages does not hold the
    // current one yet. It may still change messageAnswer, which is read last.
    if (onMessage)
        onMessage(messageInfo);
    // inMessageData is kept as a bare pointer; what it points to may be gone when a test reads the
    // record.
    messages.push_back({messageInfo.message, messageInfo.inMessageString, messageInfo.inMessageData});
    return messageAnswer;
}

bool ConnectorCore::guiParameterChanged(int controlID, double actualValue)
{
    if (onGuiParameterChanged)
        onGuiParameterChanged(controlID, actualValue);
    return true;
}

PresetsCore::PresetsCore() : PluginCore(kEffectPlugin)
{
    removeAllPresets();
    auto* first = new PresetInfo(0, "First");
    first->presetParameters = {{0, 1.0}, {kScaleGUITag, 0.0}};
    addPreset(first);
    auto* second = new PresetInfo(1, "Second");
    second->presetParameters = {{kScaleGUITag, 5.0}};
    addPreset(second);
    addPreset(new PresetInfo(2, "Empty"));
}

bool RecordingCore::processMIDIEvent(midiEvent& event)
{
    received.push_back(event);
    return true;
}

PluginCore* makeFullTableCore()
{
    return new FullTableCore;
}

PluginCore* makeMovedValuesCore()
{
    return new MovedValuesCore;
}

PluginCore* makeSmoothedCore()
{
    return new SmoothedCore;
}

PluginCore* makeConnectorCore()
{
    return new ConnectorCore;
}

PluginCore* makePresetsCore()
{
    return new PresetsCore;
}

PluginCore* makeNoCore()
{
    return nullptr;
}

PluginCore* makeThrowingCore()
{
    // Leaves by exception instead of returning null; the adapter has to turn both into a failed
    // initialize.
    throw std::runtime_error("no core today");
}

} // namespace VstSourceTest
