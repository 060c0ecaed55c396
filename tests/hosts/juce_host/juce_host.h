// A small VST 3 host over JUCE's plug-in hosting, for tests that load a built .vst3 bundle the way
// a JUCE-based DAW does, one plug-in instance per object: headless, or with the plug-in's editor
// in a JUCE window on an X server (juce_editor_window.h, which also tells how a test uses it).
//
// Threads: JUCE's VST 3 hosting expects set-up, parameters from the host side, state, programs
// and editors on its message thread. Every call here therefore runs on the thread that created
// the JuceRuntime, except HostedPlugin::process and processBypassed, which are the audio-thread
// calls and may run on another thread while the message thread does nothing with the same
// instance, and JuceRuntime::takeAssertionFailures.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace juce_host {

class EditorWindow;

// JUCE's runtime for the process: the calling thread becomes JUCE's message thread. JUCE
// assertion failures (JUCE meeting a plug-in answer it does not expect) are collected so tests
// can fail on them. Create one before any HostedPlugin and destroy it after the last one; one at a
// time per process.
class JuceRuntime final {
public:
    // Headless: JUCE's messages and timers work, no window can open.
    JuceRuntime();
    // With windows on the X server `display` (":N", for example testsupport::XvfbServer's), which
    // must outlive the runtime. DISPLAY is set to it for the whole process before JUCE starts,
    // since JUCE opens its connection once, at the start, and plug-ins open theirs from DISPLAY.
    // JUCE runs as in a JUCE application (a DAW): thread-safe Xlib, and X errors go to JUCE's
    // handler instead of Xlib's default one, which would end the process (JUCE's own window set-up
    // causes one when no window manager runs).
    explicit JuceRuntime(const std::string& display);
    ~JuceRuntime();
    JuceRuntime(const JuceRuntime&) = delete;
    JuceRuntime& operator=(const JuceRuntime&) = delete;

    // JUCE reached the X server and sees a screen (only with the display constructor).
    bool hasDisplay() const { return displayReady; }

    // Runs JUCE's message loop on this thread for the given time: X events, timers (JUCE's and
    // those plug-ins register with the run loop JUCE gives their editors), descriptor callbacks
    // (plug-ins' event handlers) and posted messages.
    void pump(std::chrono::milliseconds duration);
    // Runs it until the condition holds (checked before the first and after every dispatch) or
    // the timeout passes; whether the condition held.
    bool pumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

    // The JUCE assertion failures ("file:line") since the start or the last call; clears the list.
    // May be called from any thread.
    std::vector<std::string> takeAssertionFailures();

private:
    class AssertionLog;
    void start();

    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> initialiser;
    std::unique_ptr<AssertionLog> log;
    bool asApplication = false;
    bool displayReady = false;
    std::vector<int> ownDescriptors;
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

    // The plug-in's editor in a JUCE top-level window, opened as a JUCE-based DAW opens it (see
    // juce_editor_window.h); the open one when there is one already. Null, with the reason in
    // `error`, without a JuceRuntime that has a display or when the plug-in offers no editor.
    EditorWindow* openEditor(std::string& error);
    // The open editor; null when none is open.
    EditorWindow* editorWindow() const { return editor.get(); }
    // Closes the window and so the editor (the plug-in's view is removed and released).
    void closeEditor();

private:
    HostedPlugin(juce::PluginDescription description, std::unique_ptr<juce::AudioPluginInstance> instance);

    juce::PluginDescription pluginDescription;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    // Declared after the instance, so it closes before the instance goes.
    std::unique_ptr<EditorWindow> editor;
    bool prepared = false;
};

}  // namespace juce_host
