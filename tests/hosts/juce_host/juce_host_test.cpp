// The built Tavelmoor.vst3 in a third-party host: JUCE's VST 3 hosting loads the bundle as a
// JUCE-based DAW does and sees the plug-in's description, buses and parameters; the processing,
// state and program checks drive it like a DAW track would.
#include "juce_test_support.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using juce_host::HostedPlugin;
using juce_host::ParameterInfo;
using juce_host::test_support::JuceHostTest;
using ::testing::ElementsAre;
using ::testing::Each;
using ::testing::FloatEq;
using ::testing::IsEmpty;
using ::testing::Not;

const std::string kBundlePath = juce_host::test_support::bundleUnderTest(TAVELMOOR_BUNDLE_PATH);

// JUCE's step count for a parameter that reports no steps (a continuous one).
const int kContinuous = juce::AudioProcessor::getDefaultNumParameterSteps();
// The VST 3 ID of "Factory Presets", the four characters 'prst'.
constexpr std::uint32_t kPresetListID = 0x70727374;
const char* const kScaleGUIEntries[] = {"tiny", "small", "medium", "normal", "large", "giant"};

// The plug-in's component state as the plug-in writes it: u64 version, one double per kernel
// parameter ("Load01", "Scale GUI"), i16 bypass; little-endian, 26 bytes.
struct ComponentState {
    std::uint64_t version = 0;
    double load01 = 0.0;
    double scaleGUI = 0.0;
    std::int16_t bypass = 0;
};

std::uint64_t readLittleEndian(const std::uint8_t* bytes, int size)
{
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i)
        value |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    return value;
}

double readDouble(const std::uint8_t* bytes)
{
    const std::uint64_t bits = readLittleEndian(bytes, 8);
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::optional<ComponentState> decodeComponentState(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() != 26)
        return std::nullopt;
    ComponentState state;
    state.version = readLittleEndian(bytes.data(), 8);
    state.load01 = readDouble(bytes.data() + 8);
    state.scaleGUI = readDouble(bytes.data() + 16);
    state.bypass = static_cast<std::int16_t>(static_cast<std::uint16_t>(readLittleEndian(bytes.data() + 24, 2)));
    return state;
}

// A distinct, exactly representable signal per channel, so any swap, gain or loss shows.
juce::AudioBuffer<float> makeSignal(int channels, int frames)
{
    juce::AudioBuffer<float> buffer(channels, frames);
    for (int channel = 0; channel < channels; ++channel)
        for (int frame = 0; frame < frames; ++frame)
            buffer.setSample(channel, frame, static_cast<float>((frame % 200) + 1) / 256.0f * (channel == 0 ? 1.0f : -0.5f));
    return buffer;
}

std::vector<float> samplesOf(const juce::AudioBuffer<float>& buffer, int channel)
{
    const float* data = buffer.getReadPointer(channel);
    return {data, data + buffer.getNumSamples()};
}

// The plug-in's display text of the named parameter's current value, as JUCE shows it.
std::string currentText(const HostedPlugin& plugin, const std::string& name)
{
    const auto* parameter = plugin.parameter(name);
    return parameter != nullptr ? parameter->getCurrentValueAsText().toStdString() : "<no parameter " + name + ">";
}

class TavelmoorScan : public JuceHostTest {};

class TavelmoorInJuce : public JuceHostTest {
protected:
    void SetUp() override
    {
        plugin = load();
        ASSERT_NE(plugin, nullptr);
    }

    void TearDown() override
    {
        plugin.reset();
        JuceHostTest::TearDown();
    }

    static std::unique_ptr<HostedPlugin> load()
    {
        std::string error;
        auto loaded = HostedPlugin::load(kBundlePath, error);
        EXPECT_NE(loaded, nullptr) << error;
        return loaded;
    }

    // The plug-in's component state inside what JUCE saves for the project.
    std::optional<ComponentState> savedComponentState()
    {
        return decodeComponentState(juce_host::componentStateOf(plugin->saveState()));
    }

    void processOneBlock(int channels = 2, int frames = 64)
    {
        auto buffer = makeSignal(channels, frames);
        plugin->process(buffer);
    }

    std::unique_ptr<HostedPlugin> plugin;
};

TEST_F(TavelmoorScan, DescribesOneEffectFromBrindlecraft)
{
    const auto types = juce_host::findPluginTypes(kBundlePath);
    ASSERT_EQ(types.size(), 1u);
    const auto& description = types.front();
    EXPECT_EQ(description.name, "Tavelmoor");
    EXPECT_EQ(description.descriptiveName, "Tavelmoor");
    EXPECT_EQ(description.manufacturerName, "Brindlecraft");
    EXPECT_EQ(description.category, "Fx");
    EXPECT_EQ(description.version, "1.0.0.001");
    EXPECT_EQ(description.pluginFormatName, "VST3");
    EXPECT_FALSE(description.isInstrument);
    EXPECT_EQ(description.numInputChannels, 2);
    EXPECT_EQ(description.numOutputChannels, 2);
    EXPECT_EQ(description.fileOrIdentifier, juce::String(kBundlePath));
}

TEST_F(TavelmoorScan, IdentifiesThePluginByItsClassID)
{
    // JUCE keys saved projects on a hash of the class ID's four words, so the ID must arrive
    // byte for byte: 98F3E91A FAA73C29 8D57C7D6 015A71C5.
    std::uint32_t hash = 0;
    for (const std::uint32_t word : {0x98F3E91Au, 0xFAA73C29u, 0x8D57C7D6u, 0x015A71C5u})
        hash = hash * 31u + word;

    const auto types = juce_host::findPluginTypes(kBundlePath);
    ASSERT_EQ(types.size(), 1u);
    EXPECT_EQ(types.front().uniqueId, static_cast<int>(hash));
}

TEST_F(TavelmoorInJuce, InstanceShowsTheStereoBusesAndTakesMidi)
{
    EXPECT_EQ(plugin->description().name, "Tavelmoor");
    EXPECT_EQ(plugin->processor().getName(), "Tavelmoor");
    EXPECT_THAT(plugin->busNames(true), ElementsAre("Stereo Input"));
    EXPECT_THAT(plugin->busNames(false), ElementsAre("Stereo Output"));
    EXPECT_EQ(plugin->numInputChannels(), 2);
    EXPECT_EQ(plugin->numOutputChannels(), 2);
    EXPECT_TRUE(plugin->processor().acceptsMidi());
    EXPECT_FALSE(plugin->processor().producesMidi());
}

TEST_F(TavelmoorInJuce, ParametersAreTheKernelsThenBypassThenFactoryPresets)
{
    struct Expected {
        const char* name;
        std::string id;
        bool automatable;
        bool discrete;
        int numSteps;
        bool isBypass;
        float defaultValue;
    };
    const Expected expected[] = {
        {"Load01", "0", true, true, 2, false, 0.0f},
        // The kernel's default "normal", 3 of the entries 0..5.
        {"Scale GUI", "131077", true, true, 6, false, 0.6f},
        {"Bypass", "131072", true, false, kContinuous, true, 0.0f},
        // The program change is listed like any parameter, but not offered for automation.
        {"Factory Presets", std::to_string(kPresetListID), false, false, kContinuous, false, 0.0f},
    };

    const auto parameters = plugin->parameters();
    ASSERT_EQ(parameters.size(), std::size(expected));
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const ParameterInfo& actual = parameters[i];
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(actual.name, expected[i].name);
        EXPECT_EQ(actual.id, expected[i].id);
        EXPECT_EQ(actual.label, "");
        EXPECT_EQ(actual.automatable, expected[i].automatable);
        EXPECT_EQ(actual.discrete, expected[i].discrete);
        EXPECT_EQ(actual.numSteps, expected[i].numSteps);
        EXPECT_EQ(actual.isBypass, expected[i].isBypass);
        EXPECT_FLOAT_EQ(actual.defaultValue, expected[i].defaultValue);
    }
}

TEST_F(TavelmoorInJuce, ListParametersShowTheirEntriesAtEachStep)
{
    EXPECT_EQ(plugin->parameterText("Load01", 0.0f), "SWITCH OFF");
    EXPECT_EQ(plugin->parameterText("Load01", 1.0f), "SWITCH ON");
    for (int step = 0; step < 6; ++step)
        EXPECT_EQ(plugin->parameterText("Scale GUI", static_cast<float>(step) / 5.0f), kScaleGUIEntries[step]);
    EXPECT_EQ(plugin->parameterText("Factory Presets", 0.0f), "Factory Preset");
}

TEST_F(TavelmoorInJuce, BypassParameterBecomesJucesBypass)
{
    auto* bypass = plugin->processor().getBypassParameter();
    ASSERT_NE(bypass, nullptr);
    EXPECT_EQ(bypass, plugin->parameter("Bypass"));
}

TEST_F(TavelmoorInJuce, OneFactoryPresetGivesJuceNoProgramList)
{
    // JUCE finds programs through a published unit's program list, or else through the steps of
    // the program-change parameter. The plug-in publishes no unit and its one-entry list has no
    // steps, so JUCE lists no program and its program selection does nothing.
    EXPECT_EQ(plugin->numPrograms(), 0);
    EXPECT_EQ(plugin->currentProgram(), 0);
    EXPECT_EQ(plugin->programName(0), "");
}

// Processing, state and presets, as a DAW drives them through JUCE.
using TavelmoorProcessingInJuce = TavelmoorInJuce;

TEST_F(TavelmoorProcessingInJuce, LoadingSyncsTheParametersWithThePluginsState)
{
    // A fresh instance shows the kernel's default "normal", both as the value and as the default
    // a DAW resets the control to.
    EXPECT_FLOAT_EQ(plugin->parameterValue("Load01"), 0.0f);
    EXPECT_FLOAT_EQ(plugin->parameterValue("Scale GUI"), 0.6f);
    EXPECT_EQ(currentText(*plugin, "Scale GUI"), "normal");
    const auto* scaleGUI = plugin->parameter("Scale GUI");
    ASSERT_NE(scaleGUI, nullptr);
    EXPECT_EQ(scaleGUI->getText(scaleGUI->getDefaultValue(), 1024).toStdString(), "normal");
    EXPECT_FLOAT_EQ(plugin->parameterValue("Bypass"), 0.0f);

    const auto state = savedComponentState();
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->version, 0u);
    EXPECT_EQ(state->load01, 0.0);
    EXPECT_EQ(state->scaleGUI, 3.0);
    EXPECT_EQ(state->bypass, 0);
}

TEST_F(TavelmoorProcessingInJuce, ProcessesSinglePrecisionWithNoLatencyAndNoTail)
{
    EXPECT_FALSE(plugin->processor().supportsDoublePrecisionProcessing());
    plugin->prepare(48000.0, 512);
    EXPECT_EQ(plugin->processor().getLatencySamples(), 0);
    EXPECT_EQ(plugin->processor().getTailLengthSeconds(), 0.0);
}

TEST_F(TavelmoorProcessingInJuce, CopiesInputToOutputByLayout)
{
    struct Case {
        const char* name;
        juce::AudioChannelSet input;
        juce::AudioChannelSet output;
        bool accepted;
        int inputs;
        int outputs;
        std::vector<int> sourceOfOutput;  // input channel each output carries; -1 for silence
    };
    const Case cases[] = {
        {"stereo to stereo", juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo(), true, 2, 2, {0, 1}},
        {"mono to stereo", juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo(), true, 1, 2, {0, 0}},
        {"mono to mono", juce::AudioChannelSet::mono(), juce::AudioChannelSet::mono(), true, 1, 1, {0}},
        // Both formats are supported on their own side, but the core has no such pair.
        {"stereo to mono", juce::AudioChannelSet::stereo(), juce::AudioChannelSet::mono(), true, 2, 1, {-1}},
        // Refused: JUCE puts the stereo pair back and keeps processing it.
        {"5.1 to 5.1", juce::AudioChannelSet::create5point1(), juce::AudioChannelSet::create5point1(), false, 2, 2, {0, 1}},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh instance per case: a refused layout falls back to the one set before it.
        auto hosted = load();
        ASSERT_NE(hosted, nullptr);
        EXPECT_EQ(hosted->setLayout(c.input, c.output), c.accepted);
        ASSERT_EQ(hosted->numInputChannels(), c.inputs);
        ASSERT_EQ(hosted->numOutputChannels(), c.outputs);
        hosted->prepare(48000.0, 512);

        // Full, short, single-frame and empty blocks.
        for (const int frames : {512, 100, 1, 0}) {
            SCOPED_TRACE(frames);
            auto buffer = makeSignal(std::max(c.inputs, c.outputs), frames);
            const auto input = makeSignal(c.inputs, frames);
            hosted->process(buffer);
            for (int output = 0; output < c.outputs; ++output) {
                const int source = c.sourceOfOutput[static_cast<std::size_t>(output)];
                if (source >= 0)
                    EXPECT_EQ(samplesOf(buffer, output), samplesOf(input, source)) << "output " << output;
                else
                    EXPECT_THAT(samplesOf(buffer, output), Each(0.0f)) << "output " << output;
            }
        }
    }
}

TEST_F(TavelmoorProcessingInJuce, MidiInTheBlockLeavesTheAudioUntouched)
{
    plugin->prepare(44100.0, 256);
    auto buffer = makeSignal(2, 256);
    const auto input = makeSignal(2, 256);
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, 60, 0.8f), 10);
    midi.addEvent(juce::MidiMessage::aftertouchChange(1, 60, 40), 20);
    midi.addEvent(juce::MidiMessage::noteOff(1, 60, 0.2f), 200);
    plugin->process(buffer, midi);
    EXPECT_EQ(samplesOf(buffer, 0), samplesOf(input, 0));
    EXPECT_EQ(samplesOf(buffer, 1), samplesOf(input, 1));
}

TEST_F(TavelmoorProcessingInJuce, AutomatedValuesReachThePlugin)
{
    plugin->prepare(44100.0, 64);
    ASSERT_TRUE(plugin->setParameterValue("Load01", 1.0f));
    processOneBlock();
    auto state = savedComponentState();
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->load01, 1.0);
    EXPECT_EQ(currentText(*plugin, "Load01"), "SWITCH ON");

    for (int step = 0; step < 6; ++step) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(plugin->setParameterValue("Scale GUI", static_cast<float>(step) / 5.0f));
        processOneBlock();
        state = savedComponentState();
        ASSERT_TRUE(state.has_value());
        EXPECT_EQ(state->scaleGUI, static_cast<double>(step));
        EXPECT_EQ(currentText(*plugin, "Scale GUI"), kScaleGUIEntries[step]);
    }
}

TEST_F(TavelmoorProcessingInJuce, JucesBypassedBlockUsesThePluginsOwnBypass)
{
    // Mono in, stereo out tells bypass from processing: bypass copies channel by channel and
    // leaves the second output as JUCE handed it over (cleared), processing duplicates the input.
    ASSERT_TRUE(plugin->setLayout(juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo()));
    plugin->prepare(44100.0, 128);
    const auto input = makeSignal(1, 128);

    auto buffer = makeSignal(2, 128);
    plugin->process(buffer);
    EXPECT_EQ(samplesOf(buffer, 1), samplesOf(input, 0));

    buffer = makeSignal(2, 128);
    plugin->processBypassed(buffer);
    EXPECT_EQ(samplesOf(buffer, 0), samplesOf(input, 0));
    EXPECT_THAT(samplesOf(buffer, 1), Each(0.0f));
    EXPECT_FLOAT_EQ(plugin->parameterValue("Bypass"), 1.0f);
    auto state = savedComponentState();
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->bypass, 1);

    buffer = makeSignal(2, 128);
    plugin->process(buffer);
    EXPECT_EQ(samplesOf(buffer, 1), samplesOf(input, 0));
    EXPECT_FLOAT_EQ(plugin->parameterValue("Bypass"), 0.0f);
    state = savedComponentState();
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->bypass, 0);
}

TEST_F(TavelmoorProcessingInJuce, AutomatedBypassParameterSwitchesBypass)
{
    ASSERT_TRUE(plugin->setLayout(juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo()));
    plugin->prepare(44100.0, 128);
    const auto input = makeSignal(1, 128);

    ASSERT_TRUE(plugin->setParameterValue("Bypass", 1.0f));
    auto buffer = makeSignal(2, 128);
    plugin->process(buffer);
    EXPECT_EQ(samplesOf(buffer, 0), samplesOf(input, 0));
    EXPECT_THAT(samplesOf(buffer, 1), Each(0.0f));

    ASSERT_TRUE(plugin->setParameterValue("Bypass", 0.0f));
    buffer = makeSignal(2, 128);
    plugin->process(buffer);
    EXPECT_EQ(samplesOf(buffer, 1), samplesOf(input, 0));
}

TEST_F(TavelmoorProcessingInJuce, RestoringStateBringsBackValuesAndBypass)
{
    ASSERT_TRUE(plugin->setLayout(juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo()));
    plugin->prepare(44100.0, 64);
    plugin->setParameterValue("Load01", 1.0f);
    plugin->setParameterValue("Scale GUI", 0.2f);
    plugin->setParameterValue("Bypass", 1.0f);
    processOneBlock();
    const auto saved = plugin->saveState();
    const auto savedBytes = juce_host::componentStateOf(saved);
    const auto savedState = decodeComponentState(savedBytes);
    ASSERT_TRUE(savedState.has_value());
    EXPECT_EQ(savedState->load01, 1.0);
    EXPECT_EQ(savedState->scaleGUI, 1.0);
    EXPECT_EQ(savedState->bypass, 1);

    plugin->setParameterValue("Load01", 0.0f);
    plugin->setParameterValue("Scale GUI", 1.0f);
    plugin->setParameterValue("Bypass", 0.0f);
    processOneBlock();
    const auto changed = savedComponentState();
    ASSERT_TRUE(changed.has_value());
    EXPECT_EQ(changed->scaleGUI, 5.0);
    EXPECT_EQ(changed->bypass, 0);

    plugin->restoreState(saved);
    EXPECT_EQ(juce_host::componentStateOf(plugin->saveState()), savedBytes);
    EXPECT_FLOAT_EQ(plugin->parameterValue("Load01"), 1.0f);
    EXPECT_FLOAT_EQ(plugin->parameterValue("Scale GUI"), 0.2f);
    EXPECT_EQ(currentText(*plugin, "Scale GUI"), "small");
    // The controller's bypass follows the loaded flag, so the host's switch agrees with the audio.
    EXPECT_FLOAT_EQ(plugin->parameterValue("Bypass"), 1.0f);

    const auto input = makeSignal(1, 64);
    auto buffer = makeSignal(2, 64);
    plugin->process(buffer);
    EXPECT_EQ(samplesOf(buffer, 0), samplesOf(input, 0));
    EXPECT_THAT(samplesOf(buffer, 1), Each(0.0f));
}

TEST_F(TavelmoorProcessingInJuce, StateMovesIntoAFreshInstance)
{
    plugin->setParameterValue("Load01", 1.0f);
    plugin->setParameterValue("Scale GUI", 0.8f);
    const auto saved = plugin->saveState();

    auto reloaded = load();
    ASSERT_NE(reloaded, nullptr);
    reloaded->restoreState(saved);
    EXPECT_EQ(juce_host::componentStateOf(reloaded->saveState()), juce_host::componentStateOf(saved));
    EXPECT_FLOAT_EQ(reloaded->parameterValue("Load01"), 1.0f);
    EXPECT_FLOAT_EQ(reloaded->parameterValue("Scale GUI"), 0.8f);
    EXPECT_EQ(currentText(*reloaded, "Scale GUI"), "large");
}

TEST_F(TavelmoorProcessingInJuce, SettingFactoryPresetsLoadsTheFactoryPreset)
{
    plugin->prepare(44100.0, 64);
    plugin->setParameterValue("Load01", 1.0f);
    plugin->setParameterValue("Scale GUI", 1.0f);
    processOneBlock();

    // JUCE's own program selection has no program to select (see above) and changes nothing.
    plugin->selectProgram(0);
    auto state = savedComponentState();
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->load01, 1.0);
    EXPECT_EQ(state->scaleGUI, 5.0);

    // A host selects the preset through the program-change parameter: entry 0, "Factory Preset".
    EXPECT_EQ(plugin->parameterText("Factory Presets", 0.0f), "Factory Preset");
    ASSERT_TRUE(plugin->setParameterValue("Factory Presets", 0.0f));
    processOneBlock();
    state = savedComponentState();
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->load01, 0.0);
    EXPECT_EQ(state->scaleGUI, 3.0);
    // The plug-in asks the host to re-read its values, so JUCE's parameters show the preset too.
    EXPECT_FLOAT_EQ(plugin->parameterValue("Load01"), 0.0f);
    EXPECT_FLOAT_EQ(plugin->parameterValue("Scale GUI"), 0.6f);
}

}  // namespace
