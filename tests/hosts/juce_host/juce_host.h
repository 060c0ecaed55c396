// A small VST 3 host over JUCE's plug-in hosting, for tests that load a built .vst3 bundle the way
// a JUCE-based DAW does: headless (no editor, no window), one plug-in instance per object.
//
// Threads: JUCE's VST 3 hosting expects set-up, parameters from the host side, state and programs
// on its message thread. Every call here therefore runs on the thread that created the
// JuceRuntime, except HostedPlugin::process and processBypassed, which are the audio-thread calls
// and may run on another thread while the message thread does nothing with the same instance.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace juce_host {

// JUCE's runtime for the process: the calling thread becomes JUCE's message thread. JUCE
// assertion failures (JUCE meeting a plug-in answer it does not expect) are collected so tests
// can fail on them. Create one before any HostedPlugin and destroy it after the last one.
class JuceRuntime final {
public:
    JuceRuntime();
    ~JuceRuntime();
    JuceRuntime(const JuceRuntime&) = delete;
    JuceRuntime& operator=(const JuceRuntime&) = delete;

    // The JUCE assertion failures ("file:line") since the start or the last call; clears the list.
    // May be called from any thread.
    std::vector<std::string> takeAssertionFailures();

private:
    class AssertionLog;
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> initialiser;
    std::unique_ptr<AssertionLog> log;
};

// One parameter as JUCE presents it to its host. Values are normalized (0 to 1).
struct ParameterInfo {
    int index = -1;          // position in JUCE's parameter list
    std::string id;          // JUCE's stable parameter ID: the VST 3 parameter ID in decimal
    std::string name;
    std::string label;       // units
    float defaultValue = 0.0f;
    float value = 0.0f;
    std::string valueText;   // the plug-in's display text of the current value
    bool automatable = false;
    bool discrete = false;
    int numSteps = 0;        // getDefaultNumParameterSteps() for a continuous parameter
    bool isBypass = false;   // JUCE's bypass parameter (the one VST 3 flags as bypass)
};

// The plug-in classes JUCE finds in a .vst3 bundle folder (empty when it finds none).
std::vector<juce::PluginDescription> findPluginTypes(const std::string& bundlePath);

// The plug-in's own component state stream inside a state block from HostedPlugin::saveState
// (JUCE wraps it with the controller's state in XML); empty when the block holds none.
std::vector<std::uint8_t> componentStateOf(const juce::MemoryBlock& state);

class HostedPlugin final {
public:
    // Loads the first plug-in class of the bundle. Null, with JUCE's reason in `error`, when the
    // bundle holds no class JUCE can load or the instance cannot be created.
    static std::unique_ptr<HostedPlugin> load(const std::string& bundlePath, std::string& error);
    ~HostedPlugin();
    HostedPlugin(const HostedPlugin&) = delete;
    HostedPlugin& operator=(const HostedPlugin&) = delete;

    const juce::PluginDescription& description() const { return pluginDescription; }
    juce::AudioPluginInstance& processor() { return *instance; }

    // Parameters, in JUCE's order.
    std::vector<ParameterInfo> parameters() const;
    // The parameter with that name; null when there is none.
    juce::HostedAudioProcessorParameter* parameter(const std::string& name) const;
    // Normalized value JUCE holds for the named parameter; -1 when there is none.
    float parameterValue(const std::string& name) const;
    // A host edit of the named parameter (reaches the controller at once and the processor with
    // the next block); false when there is none.
    bool setParameterValue(const std::string& name, float normalized);
    // The plug-in's display text for a normalized value of the named parameter.
    std::string parameterText(const std::string& name, float normalized) const;

    // Buses as JUCE sees them.
    std::vector<std::string> busNames(bool isInput) const;
    // Asks for one main input and one main output with these channel sets (processing is
    // stopped first); true when the plug-in took them.
    bool setLayout(const juce::AudioChannelSet& input, const juce::AudioChannelSet& output);
    int numInputChannels() const;
    int numOutputChannels() const;

    void prepare(double sampleRate, int maximumBlockSize);
    void release();
    // One block through the plug-in; the buffer holds max(inputs, outputs) channels.
    void process(juce::AudioBuffer<float>& buffer);
    void process(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi);
    // One block through the plug-in's own bypass (JUCE switches the bypass parameter on).
    void processBypassed(juce::AudioBuffer<float>& buffer);

    juce::MemoryBlock saveState();
    void restoreState(const juce::MemoryBlock& state);

    // Programs as JUCE lists them.
    int numPrograms();
    std::string programName(int index);
    int currentProgram();
    void selectProgram(int index);

private:
    HostedPlugin(juce::PluginDescription description, std::unique_ptr<juce::AudioPluginInstance> instance);

    juce::PluginDescription pluginDescription;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    bool prepared = false;
};

}  // namespace juce_host
