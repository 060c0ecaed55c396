// The JUCE hosting path end to end, before the product exists: the SDK support layer's test
// bundle ("SDK Test Effect": "Gain" 0 to 2, "Bypass", a read-only "Peak" meter, its state as
// gain and bypass) loaded, described, processed and restored through the host layer; JUCE's
// message loop pumped without a display, where no editor opens; and paths that hold no plug-in
// answered with an error instead of a crash.
#include "juce_test_support.h"

#include <gmock/gmock.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using juce_host::HostedPlugin;
using juce_host::test_support::JuceHostTest;
using juce_host::test_support::runtime;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;

// Builds a ramp that rises by 1/512 per frame, with channels after the first inverted. It starts
// at 1/512 rather than zero, so silent output cannot match, and 256 frames end at 0.5. These
// values and their halves are exact in float, which is what lets the tests compare samples with
// ==.
juce::AudioBuffer<float> makeSignal(int channels, int frames)
{
    juce::AudioBuffer<float> buffer(channels, frames);
    for (int channel = 0; channel < channels; ++channel)
        for (int frame = 0; frame < frames; ++frame)
            buffer.setSample(channel, frame, static_cast<float>(frame + 1) / 512.0f * (channel == 0 ? 1.0f : -1.0f));
    return buffer;
}

// Copies one channel and scales it by the expected gain, so an expected block comes from the same
// input as the processed one.
std::vector<float> samplesOf(const juce::AudioBuffer<float>& buffer, int channel, float gain = 1.0f)
{
    std::vector<float> samples;
    for (int frame = 0; frame < buffer.getNumSamples(); ++frame)
        samples.push_back(buffer.getSample(channel, frame) * gain);
    return samples;
}

class SdkTestBundleInJuce : public JuceHostTest {
protected:
    void SetUp() override
    {
        std::string error;
        plugin = HostedPlugin::load(SDK_TEST_BUNDLE_PATH, error);
        // A fatal failure here makes GoogleTest skip the test body, so the tests use the pointer
        // unchecked.
        ASSERT_NE(plugin, nullptr) << error;
    }

    void TearDown() override
    {
        // As a member the plug-in would otherwise live until the fixture is destroyed, after the
        // base tear-down; the reset makes it go first.
        plugin.reset();
        JuceHostTest::TearDown();
    }

    std::unique_ptr<HostedPlugin> plugin;
};

TEST_F(SdkTestBundleInJuce, DescriptionComesFromTheFactory)
{
    const auto types = juce_host::findPluginTypes(SDK_TEST_BUNDLE_PATH);
    ASSERT_THAT(types, SizeIs(1));
    const auto& description = types.front();
    EXPECT_EQ(description.name, "SDK Test Effect");
    EXPECT_EQ(description.manufacturerName, "Tavelmoor Test Vendor");
    EXPECT_EQ(description.category, "Fx");
    EXPECT_EQ(description.version, "1.2.3.4");
    EXPECT_EQ(description.pluginFormatName, "VST3");
    EXPECT_FALSE(description.isInstrument);
    EXPECT_EQ(description.numInputChannels, 2);
    EXPECT_EQ(description.numOutputChannels, 2);

    // The loaded instance keeps the description its own load found, separate from the scan above.
    EXPECT_EQ(plugin->description().name, "SDK Test Effect");
    EXPECT_THAT(plugin->busNames(true), ElementsAre("Stereo In"));
    EXPECT_THAT(plugin->busNames(false), ElementsAre("Stereo Out"));
    EXPECT_TRUE(plugin->processor().acceptsMidi());
}

TEST_F(SdkTestBundleInJuce, ParametersKeepTheirIdsFlagsAndDefaults)
{
    const auto parameters = plugin->parameters();
    ASSERT_THAT(parameters, SizeIs(3));

    EXPECT_EQ(parameters[0].name, "Gain");
    EXPECT_EQ(parameters[0].id, "1");
    EXPECT_EQ(parameters[0].label, "x");
    // Normalized 0.5 on the 0 to 2 range is a gain of 1, so an untouched plug-in passes audio
    // unchanged.
    EXPECT_FLOAT_EQ(parameters[0].defaultValue, 0.5f);
    EXPECT_TRUE(parameters[0].automatable);
    EXPECT_FALSE(parameters[0].discrete);
    EXPECT_FALSE(parameters[0].isBypass);

    EXPECT_EQ(parameters[1].name, "Bypass");
    EXPECT_EQ(parameters[1].id, "2");
    EXPECT_TRUE(parameters[1].automatable);
    EXPECT_TRUE(parameters[1].discrete);
    EXPECT_EQ(parameters[1].numSteps, 2);
    EXPECT_TRUE(parameters[1].isBypass);
    // Compares pointers: the lookup by name must return the very object JUCE treats as the bypass
    // parameter.
    EXPECT_EQ(plugin->processor().getBypassParameter(), plugin->parameter("Bypass"));

    EXPECT_EQ(parameters[2].name, "Peak");
    EXPECT_EQ(parameters[2].id, "3");
    EXPECT_FALSE(parameters[2].automatable);

    EXPECT_EQ(plugin->parameter("Missing"), nullptr);
    EXPECT_FALSE(plugin->setParameterValue("Missing", 1.0f));
    // The answer for an unknown name lies outside 0 to 1, so it cannot be mistaken for a real
    // value.
    EXPECT_EQ(plugin->parameterValue("Missing"), -1.0f);
}

TEST_F(SdkTestBundleInJuce, AutomationAndBypassReachTheAudio)
{
    plugin->prepare(48000.0, 256);
    EXPECT_DOUBLE_EQ(plugin->processor().getTailLengthSeconds(), 0.25);
    const auto input = makeSignal(2, 256);

    auto buffer = makeSignal(2, 256);
    plugin->process(buffer);
    EXPECT_EQ(samplesOf(buffer, 0), samplesOf(input, 0));

    // Normalized 0.25 is a gain of 0.5. The edit reaches the processor with the next block, so the
    // process call has to follow before the output is compared.
    ASSERT_TRUE(plugin->setParameterValue("Gain", 0.25f));
    // Processing overwrites the buffer, so each step starts from a fresh ramp; reusing it would
    // apply the gain twice.
    buffer = makeSignal(2, 256);
    plugin->process(buffer);
    EXPECT_EQ(samplesOf(buffer, 0), samplesOf(input, 0, 0.5f));
    EXPECT_EQ(samplesOf(buffer, 1), samplesOf(input, 1, 0.5f));

    // The gain is still 0.5 here, so output equal to the input can only come from the bypass.
    buffer = makeSignal(2, 256);
    plugin->processBypassed(buffer);
    EXPECT_EQ(samplesOf(buffer, 0), samplesOf(input, 0));
    EXPECT_FLOAT_EQ(plugin->parameterValue("Bypass"), 1.0f);

    // An ordinary block after a bypassed one must switch the bypass off again and bring the gain
    // of 0.5 back. Its 100 frames also cover a block shorter than the 256 prepared.
    buffer = makeSignal(2, 100);
    plugin->process(buffer);
    EXPECT_EQ(samplesOf(buffer, 1), samplesOf(makeSignal(2, 100), 1, 0.5f));
    EXPECT_FLOAT_EQ(plugin->parameterValue("Bypass"), 0.0f);
}

TEST_F(SdkTestBundleInJuce, RestoredStateBringsBackTheValue)
{
    // The test effect's processor takes a gain with the next block, and saves that one.
    plugin->prepare(44100.0, 64);
    auto buffer = makeSignal(2, 64);
    plugin->setParameterValue("Gain", 0.25f);
    plugin->process(buffer);
    const auto saved = plugin->saveState();
    EXPECT_THAT(juce_host::componentStateOf(saved), Not(IsEmpty()));

    // This value needs a block of its own: without it the processor would still hold 0.25, and the
    // state comparison below would pass even if restoring did nothing.
    plugin->setParameterValue("Gain", 0.75f);
    plugin->process(buffer);
    plugin->restoreState(saved);
    // Checks the value JUCE holds, then the processor's saved state before another block runs; the
    // last block checks the sound.
    EXPECT_FLOAT_EQ(plugin->parameterValue("Gain"), 0.25f);
    EXPECT_EQ(juce_host::componentStateOf(plugin->saveState()), juce_host::componentStateOf(saved));

    const auto input = makeSignal(2, 64);
    buffer = makeSignal(2, 64);
    plugin->process(buffer);
    EXPECT_EQ(samplesOf(buffer, 0), samplesOf(input, 0, 0.5f));
}

TEST_F(SdkTestBundleInJuce, ProgramsAreNoneWithoutAProgramChangeParameter)
{
    EXPECT_EQ(plugin->numPrograms(), 0);
    // JUCE answers index 0 even with no programs, so this index alone does not prove that a
    // program exists.
    EXPECT_EQ(plugin->currentProgram(), 0);
}

TEST_F(SdkTestBundleInJuce, NoEditorOpensWithoutADisplay)
{
    // The plug-in has loaded, so the runtime and thread conditions hold, and the refusal comes
    // from the missing display before the plug-in is asked for an editor.
    std::string error;
    EXPECT_EQ(plugin->openEditor(error), nullptr);
    EXPECT_EQ(error, "no JuceRuntime with a display on this thread");
    EXPECT_EQ(plugin->editorWindow(), nullptr);
    EXPECT_FALSE(runtime().hasDisplay());
}

TEST_F(JuceHostTest, PumpingRunsJucesMessagesAndTimersUntilTheConditionHolds)
{
    bool posted = false;
    int ticks = 0;
    // Only queues the call, so the flag is still false at pumpUntil's first check and a dispatch
    // has to set it.
    juce::MessageManager::callAsync([&] { posted = true; });
    EXPECT_TRUE(runtime().pumpUntil([&] { return posted; }, std::chrono::seconds(5)));

    // The timer counts only while the loop is pumped. It stops in its destructor, and the counter
    // is declared earlier, so it outlives the timer.
    struct Ticker final : juce::Timer {
        explicit Ticker(int& count) : count(count) { startTimer(5); }
        ~Ticker() override { stopTimer(); }
        void timerCallback() override { ++count; }
        int& count;
    } ticker(ticks);
    EXPECT_TRUE(runtime().pumpUntil([&] { return ticks >= 3; }, std::chrono::seconds(5)));

    // A condition that never holds ends with the timeout.
    const auto start = std::chrono::steady_clock::now();
    // The start is taken before pumpUntil sets its deadline, so 50 ms is a firm lower bound; an
    // upper bound would depend on the machine's load.
    EXPECT_FALSE(runtime().pumpUntil([] { return false; }, std::chrono::milliseconds(50)));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
}

TEST_F(JuceHostTest, StateWithoutComponentPartGivesNoBytes)
{
    EXPECT_THAT(juce_host::componentStateOf(juce::MemoryBlock()), IsEmpty());
    // Eleven characters without the terminator. They carry no JUCE state header, so no XML comes
    // back and componentStateOf returns at its first check.
    juce::MemoryBlock notXml("plain bytes", 11);
    EXPECT_THAT(juce_host::componentStateOf(notXml), IsEmpty());
}

class JuceHostLayerTest : public JuceHostTest {
protected:
    void TearDown() override
    {
        if (scratch.exists())
            scratch.deleteRecursively();
        JuceHostTest::TearDown();
    }

    // Picks an unused path but creates nothing there, hence the existence check in the tear-down.
    juce::File scratch = juce::File::createTempFile("juce_host_smoke");
};

TEST_F(JuceHostLayerTest, AMissingBundleHoldsNoPlugin)
{
    const auto missing = scratch.getChildFile("Missing.vst3").getFullPathName().toStdString();
    EXPECT_THAT(juce_host::findPluginTypes(missing), IsEmpty());

    std::string error;
    EXPECT_EQ(HostedPlugin::load(missing, error), nullptr);
    EXPECT_THAT(error, Not(IsEmpty()));
}

TEST_F(JuceHostLayerTest, ABundleWithoutModuleIsRefusedWithJucesAssertion)
{
    const auto bundle = scratch.getChildFile("Empty.vst3");
    // Creates the parent folders too, giving a bundle with the right folder layout but no binary
    // inside. Taking the failures at the end also clears them from the runtime's list.
    ASSERT_TRUE(bundle.getChildFile("Contents").getChildFile("x86_64-linux").createDirectory());

    std::string error;
    EXPECT_EQ(HostedPlugin::load(bundle.getFullPathName().toStdString(), error), nullptr);
    EXPECT_THAT(error, Not(IsEmpty()));
    // JUCE asserts when a bundle gives no factory; that is the expected answer here.
    EXPECT_THAT(runtime().takeAssertionFailures(), Not(IsEmpty()));
}

TEST_F(JuceHostLayerTest, LoadingOffTheMessageThreadIsRefused)
{
    std::string error;
    // Starts as true, so the check below passes only if the thread really stored a refusal.
    bool loaded = true;
    std::thread other([&] { loaded = HostedPlugin::load(SDK_TEST_BUNDLE_PATH, error) != nullptr; });
    // Joining first makes it safe to read the flag and the error text, which the other thread
    // writes.
    other.join();
    EXPECT_FALSE(loaded);
    EXPECT_EQ(error, "no JuceRuntime on this thread");
}

}  // namespace
