// Plug-in cores built on the product's, to drive the adapter through the branches the product's
// own core does not reach.
#pragma once

#include "plugincore.h"

#include <functional>
#include <string>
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

// FullTableCore with every value moved away from its default before the adapter builds its
// objects: Load01 1, Scale GUI 5 ("giant"), Meter 0.25, Display 0.75, Log, AntiLog and
// VoltOctave 5000, Linear -12, Int 7.
class MovedValuesCore : public FullTableCore
{
public:
    MovedValuesCore();
};

// Records every MIDI event the queue delivers.
class RecordingCore : public PluginCore
{
public:
    bool processMIDIEvent(midiEvent& event) override;

    std::vector<midiEvent> received;
};

// Control ID of SmoothedCore's added parameter.
constexpr int kSmoothedId = 20;

// The product's two parameters plus a continuous parameter from 0 to 10 (default 2) with
// one-pole smoothing enabled; the product's preset.
class SmoothedCore : public PluginCore
{
public:
    SmoothedCore();
};

// Control IDs of ConnectorCore's added parameters.
enum ConnectorIds : int
{
    kFrequencyId = 5, // linear, 20 to 20000, default 20
    kLogFrequencyId = 12 // log taper, 20 to 20000, default 1000
};

// Records the editor side's messages and edits; answers messages with messageAnswer.
class ConnectorCore : public PluginCore
{
public:
    struct Message
    {
        uint32_t code;
        std::string inString;
        void* inData;
    };

    ConnectorCore();

    // The host connector the adapter handed over.
    IPluginHostConnector* hostConnector() const { return pluginHostConnector; }

    bool processMessage(MessageInfo& messageInfo) override;
    bool guiParameterChanged(int controlID, double actualValue) override;

    bool messageAnswer = true;
    std::vector<Message> messages;
    // Called from processMessage and guiParameterChanged, so a test can look at the plug-in at
    // that moment.
    std::function<void(const MessageInfo& message)> onMessage;
    std::function<void(int controlID, double actualValue)> onGuiParameterChanged;
};

// The product's parameters with three presets: "First" (Load01 on, Scale GUI "tiny"), "Second"
// (Scale GUI "giant") and "Empty" (no values).
class PresetsCore : public PluginCore
{
public:
    PresetsCore();
};

PluginCore* makeFullTableCore();
PluginCore* makeMovedValuesCore();
PluginCore* makeSmoothedCore();
PluginCore* makeConnectorCore();
PluginCore* makePresetsCore();
PluginCore* makeNoCore();
PluginCore* makeThrowingCore();

} // namespace VstSourceTest
