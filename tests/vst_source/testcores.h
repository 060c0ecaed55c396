// Plug-in cores built on the product's, to drive the adapter through the branches the product's
// own core does not reach.
#pragma once

#include "plugincore.h"

#include <vector>

namespace VstSourceTest {

// Control IDs of FullTableCore's added parameters.
enum FullTableIds : int
{
    kMeterId = 10,
    kDisplayId = 11,
    kLogId = 12,
    kAntiLogId = 13,
    kVoltOctaveId = 14,
    kLinearId = 15,
    kIntId = 16
};

// The product's two parameters plus one parameter per kind the adapter maps differently (meter,
// non-bound display, log, anti-log, volt/octave, linear, integer); a side chain, sample-accurate
// automation with granularity 8, a latency of 64 samples and no presets.
class FullTableCore : public PluginCore
{
public:
    FullTableCore();
};

// Records every MIDI event the queue delivers.
class RecordingCore : public PluginCore
{
public:
    bool processMIDIEvent(midiEvent& event) override;

    std::vector<midiEvent> received;
};

PluginCore* makeFullTableCore();
PluginCore* makeNoCore();
PluginCore* makeThrowingCore();

} // namespace VstSourceTest
