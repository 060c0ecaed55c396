#include "testcores.h"

#include <stdexcept>

namespace VstSourceTest {

FullTableCore::FullTableCore() : PluginCore(kEffectPlugin)
{
    removeAllPresets();
    addPluginParameter(new PluginParameter(kMeterId, "Meter", 10.0, 500.0, kDetectModePeak, kLinearMeterCal));
    addPluginParameter(new PluginParameter(kDisplayId, "Display", kNonVariableBound));
    addPluginParameter(new PluginParameter(kLogId, "Log", "Hz", kContinuousA, 20.0, 20000.0, 1000.0, kLogTaper, 3));
    addPluginParameter(new PluginParameter(kAntiLogId, "AntiLog", "Hz", kContinuousB, 20.0, 20000.0, 1000.0,
                                           kAntiLogTaper, 1));
    addPluginParameter(new PluginParameter(kVoltOctaveId, "VoltOctave", "Hz", kContinuousA, 20.0, 20000.0, 1000.0,
                                           kVoltOctaveTaper, 2));
    addPluginParameter(new PluginParameter(kLinearId, "Linear", "dB", kContinuousA, -60.0, 12.0, 0.0, kLinearTaper, 1));
    addPluginParameter(new PluginParameter(kIntId, "Int", "steps", kInt, 0.0, 10.0, 5.0, kLinearTaper, 2));
    initPluginParameterArray();

    pluginDescriptor.hasSidechain = true;
    pluginDescriptor.latencyInSamples = 64;
    apiSpecificInfo.vst3SampleAccurateAutomation = true;
    apiSpecificInfo.vst3SampleAccuracyGranularity = 8;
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

PluginCore* makeNoCore()
{
    return nullptr;
}

PluginCore* makeThrowingCore()
{
    throw std::runtime_error("no core today");
}

} // namespace VstSourceTest
