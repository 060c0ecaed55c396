#include "juce_host.h"

#include "juce_editor_window.h"

#include <juce_events/native/juce_linux_EventLoopInternal.h>

#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>

namespace juce {
// One turn of JUCE's message loop (juce_events): dispatches what is ready and answers whether
// there was anything; JUCE's own Linux plug-in wrapper drives the loop the same way.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
}  // namespace juce

namespace juce_host {

// Takes JUCE's log while the runtime lives: assertion failures are recorded, and every message
// still goes where JUCE would print it.
class JuceRuntime::AssertionLog final : public juce::Logger {
public:
    // Swapping in an empty list under the lock means each failure is handed out once, even if
    // another thread is logging at that moment.
    std::vector<std::string> take()
    {
        std::lock_guard<std::mutex> guard(lock);
        return std::exchange(failures, {});
    }

private:
    void logMessage(const juce::String& message) override
    {
        static const juce::String kAssertionPrefix = "JUCE Assertion failure in ";
        if (message.startsWith(kAssertionPrefix)) {
            // The lock covers just the list, so printing below never holds up a thread that calls
            // take(). A message ending in "juce_File.cpp:12" after the prefix is stored as
            // "juce_File.cpp:12".
            std::lock_guard<std::mutex> guard(lock);
            failures.push_back(message.substring(kAssertionPrefix.length()).toStdString());
        }
        juce::Logger::outputDebugString(message);
    }

    std::mutex lock;
    std::vector<std::string> failures;
};

namespace {

// The runtime of the process (one at a time), so hosting calls know whether windows may open.
JuceRuntime* activeRuntime = nullptr;

// Set, JUCE takes the process for a JUCE application, as START_JUCE_APPLICATION's main does; JUCE
// calls it only from its own main, which the tests do not run.
juce::JUCEApplicationBase* noApplication()
{
    return nullptr;
}

}  // namespace

JuceRuntime::JuceRuntime()
{
    start();
}

JuceRuntime::JuceRuntime(const std::string& display) : asApplication(true)
{
    setenv("DISPLAY", display.c_str(), 1);
    juce::JUCEApplicationBase::createInstance = &noApplication;
    start();
    // The first use of the desktop opens JUCE's X connection.
    displayReady = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
    // Only JUCE's own: its message queue and its X connection.
    ownDescriptors = juce::LinuxEventLoopInternal::getRegisteredFds();
}

void JuceRuntime::start()
{
    log = std::make_unique<AssertionLog>();
    juce::Logger::setCurrentLogger(log.get());
    initialiser = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    activeRuntime = this;
}

JuceRuntime::~JuceRuntime()
{
    activeRuntime = nullptr;
    // JUCE's shut-down may still assert; the log stays attached until JUCE is gone.
    initialiser.reset();
    juce::Logger::setCurrentLogger(nullptr);
    if (asApplication)
        juce::JUCEApplicationBase::createInstance = nullptr;
}

void JuceRuntime::pump(std::chrono::milliseconds duration)
{
    pumpUntil([] { return false; }, duration);
}

bool JuceRuntime::pumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        if (!juce::dispatchNextMessageOnSystemQueue(true)) {
            // JUCE handles its X events when its connection turns readable; those Xlib has already
            // read along with a reply wait for more traffic, which on a desktop comes soon (pointer,
            // window manager) and under a bare X server may never come. Calling JUCE's own
            // callbacks without data is harmless; the plug-ins' handlers run only on real data.
            for (const int descriptor : ownDescriptors)
                juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd(descriptor);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

std::vector<std::string> JuceRuntime::takeAssertionFailures()
{
    return log->take();
}

namespace {

// JUCE wants absolute paths; tests may pass paths relative to the working folder.
juce::String absolutePath(const std::string& path)
{
    // getChildFile returns an absolute path as it is; with working folder /work, "out/a.vst3"
    // becomes "/work/out/a.vst3".
    return juce::File::getCurrentWorkingDirectory().getChildFile(juce::String(path)).getFullPathName();
}

bool runtimeExists()
{
    // Asks without creating, so the check itself can't bring a message manager into being on the
    // wrong thread.
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    return messageManager != nullptr && messageManager->isThisTheMessageThread();
}

}  // namespace

std::vector<juce::PluginDescription> findPluginTypes(const std::string& bundlePath)
{
    std::vector<juce::PluginDescription> result;
    if (!runtimeExists())
        return result;

    juce::VST3PluginFormat format;
    // The array deletes its descriptions when it goes out of scope, which is why they are copied
    // into the result.
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile(found, absolutePath(bundlePath));
    for (const auto* description : found)
        result.push_back(*description);
    return result;
}

std::vector<std::uint8_t> componentStateOf(const juce::MemoryBlock& state)
{
    // Gives null when the block doesn't carry JUCE's binary XML header, so foreign or empty data
    // ends as an empty result.
    const auto xml = juce::AudioProcessor::getXmlFromBinary(state.getData(), static_cast<int>(state.getSize()));
    if (xml == nullptr)
        return {};
    const auto* component = xml->getChildByName("IComponent");
    if (component == nullptr)
        return {};
    juce::MemoryBlock bytes;
    // This is MemoryBlock's own text format, with the byte count and a dot before the data; a
    // standard base64 decoder would not read it.
    if (!bytes.fromBase64Encoding(component->getAllSubText()))
        return {};
    const auto* begin = static_cast<const std::uint8_t*>(bytes.getData());
    return {begin, begin + bytes.getSize()};
}

std::unique_ptr<HostedPlugin> HostedPlugin::load(const std::string& bundlePath, std::string& error)
{
    // Checked here as well as in findPluginTypes, whose empty result could not tell a missing
    // runtime from a bundle without classes.
    if (!runtimeExists()) {
        error = "no JuceRuntime on this thread";
        return nullptr;
    }
    auto types = findPluginTypes(bundlePath);
    if (types.empty()) {
        error = "no VST 3 plug-in class found in " + bundlePath;
        return nullptr;
    }

    juce::VST3PluginFormat format;
    juce::String message;
    // The rate and block size are only starting values; prepare() passes the real ones before
    // processing.
    auto instance = format.createInstanceFromDescription(types.front(), 44100.0, 512, message);
    if (instance == nullptr) {
        error = message.isEmpty() ? "JUCE could not create the plug-in" : message.toStdString();
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<HostedPlugin>(new HostedPlugin(std::move(types.front()), std::move(instance)));
}

HostedPlugin::HostedPlugin(juce::PluginDescription description, std::unique_ptr<juce::AudioPluginInstance> loaded)
    : pluginDescription(std::move(description)), instance(std::move(loaded))
{
}

HostedPlugin::~HostedPlugin()
{
    closeEditor();
    release();
}

std::vector<ParameterInfo> HostedPlugin::parameters() const
{
    std::vector<ParameterInfo> result;
    // May be null, in which case no parameter is marked as bypass; otherwise the match is by
    // address, not by name.
    const auto* bypass = instance->getBypassParameter();
    const int count = instance->getParameters().size();
    for (int index = 0; index < count; ++index) {
        const auto* parameter = instance->getHostedParameter(index);
        ParameterInfo info;
        info.index = index;
        info.id = parameter->getParameterID().toStdString();
        info.name = parameter->getName(1024).toStdString();
        info.label = parameter->getLabel().toStdString();
        info.defaultValue = parameter->getDefaultValue();
        info.value = parameter->getValue();
        info.valueText = parameter->getCurrentValueAsText().toStdString();
        info.automatable = parameter->isAutomatable();
        info.discrete = parameter->isDiscrete();
        info.numSteps = parameter->getNumSteps();
        info.isBypass = parameter == bypass;
        result.push_back(std::move(info));
    }
    return result;
}

juce::HostedAudioProcessorParameter* HostedPlugin::parameter(const std::string& name) const
{
    const int count = instance->getParameters().size();
    for (int index = 0; index < count; ++index) {
        auto* parameter = instance->getHostedParameter(index);
        // Exact, case-sensitive comparison using the same length limit as parameters(), so a name
        // listed there can be looked up here. With duplicate names the first one wins.
        if (parameter->getName(1024).toStdString() == name)
            return parameter;
    }
    return nullptr;
}

float HostedPlugin::parameterValue(const std::string& name) const
{
    const auto* found = parameter(name);
    // -1 lies outside the normalized range, so a missing parameter can't be confused with one at
    // 0.
    return found != nullptr ? found->getValue() : -1.0f;
}

bool HostedPlugin::setParameterValue(const std::string& name, float normalized)
{
    auto* found = parameter(name);
    if (found == nullptr)
        return false;
    found->setValueNotifyingHost(normalized);
    return true;
}

// Formats the given value without changing the parameter.
std::string HostedPlugin::parameterText(const std::string& name, float normalized) const
{
    const auto* found = parameter(name);
    return found != nullptr ? found->getText(normalized, 1024).toStdString() : std::string();
}

std::vector<std::string> HostedPlugin::busNames(bool isInput) const
{
    std::vector<std::string> names;
    for (int index = 0; index < instance->getBusCount(isInput); ++index)
        names.push_back(instance->getBus(isInput, index)->getName().toStdString());
    return names;
}

bool HostedPlugin::setLayout(const juce::AudioChannelSet& input, const juce::AudioChannelSet& output)
{
    // Buses can't be rearranged while the instance is prepared. It stays released even if the
    // layout is refused, so call prepare() again in either case.
    release();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add(input);
    layout.outputBuses.add(output);
    return instance->setBusesLayout(layout);
}

int HostedPlugin::numInputChannels() const
{
    return instance->getTotalNumInputChannels();
}

int HostedPlugin::numOutputChannels() const
{
    return instance->getTotalNumOutputChannels();
}

void HostedPlugin::prepare(double sampleRate, int maximumBlockSize)
{
    instance->prepareToPlay(sampleRate, maximumBlockSize);
    prepared = true;
}

void HostedPlugin::release()
{
    // The flag makes repeated calls harmless: the caller, setLayout() and the destructor can each
    // release without a second releaseResources().
    if (prepared)
        instance->releaseResources();
    prepared = false;
}

void HostedPlugin::process(juce::AudioBuffer<float>& buffer)
{
    // Starts empty, and any events the plug-in writes into it are dropped on return; use the other
    // overload to send or read MIDI.
    juce::MidiBuffer midi;
    process(buffer, midi);
}

void HostedPlugin::process(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    instance->processBlock(buffer, midi);
}

void HostedPlugin::processBypassed(juce::AudioBuffer<float>& buffer)
{
    juce::MidiBuffer midi;
    instance->processBlockBypassed(buffer, midi);
}

juce::MemoryBlock HostedPlugin::saveState()
{
    juce::MemoryBlock state;
    instance->getStateInformation(state);
    return state;
}

void HostedPlugin::restoreState(const juce::MemoryBlock& state)
{
    // JUCE takes the size as an int, so the block must stay below 2 GiB.
    instance->setStateInformation(state.getData(), static_cast<int>(state.getSize()));
}

int HostedPlugin::numPrograms()
{
    return instance->getNumPrograms();
}

std::string HostedPlugin::programName(int index)
{
    return instance->getProgramName(index).toStdString();
}

int HostedPlugin::currentProgram()
{
    return instance->getCurrentProgram();
}

void HostedPlugin::selectProgram(int index)
{
    instance->setCurrentProgram(index);
}

EditorWindow* HostedPlugin::openEditor(std::string& error)
{
    if (editor != nullptr)
        return editor.get();
    if (!runtimeExists() || activeRuntime == nullptr || !activeRuntime->hasDisplay()) {
        error = "no JuceRuntime with a display on this thread";
        return nullptr;
    }
    editor = EditorWindow::open(*instance, error);
    return editor.get();
}

void HostedPlugin::closeEditor()
{
    editor.reset();
}

}  // namespace juce_host
