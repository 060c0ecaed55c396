/*
 * Exercises the plugin core through its public calls: the identity it reports, its channel
 * combinations, parameters and factory preset, and what it does with a block of audio. A derived
 * core opens the protected descriptors for reading, and a helper block owns the samples that the
 * processing call reaches through raw pointers. Audio tests build a block, adjust its format, host
 * record or MIDI queue, process it and compare the outcome. Parameter writes come before that run,
 * because the bound variable and the smoothers catch up during processing.
 */
#include "plugincore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>
#include <vector>

namespace
{
// The product's core with its protected state in view.
class InspectableCore : public PluginCore
{
public:
    InspectableCore() = default;
    explicit InspectableCore(pluginType typeOfCore) : PluginCore(typeOfCore) {}

    int32_t load01() const { return load01Value; }
    const PluginDescriptor& descriptor() const { return pluginDescriptor; }
    const APISpecificInfo& apiInfo() const { return apiSpecificInfo; }
    const AudioProcDescriptor& procDescriptor() const { return audioProcDescriptor; }

    // A smoothed parameter added after construction, as a derived core would.
    PluginParameter* addRamp()
    {
        // Smoothing is chosen and switched on before the parameter goes to the core together with
        // a sample rate of 44100. The caller gets the same pointer back, so a test can set and
        // read the ramp while the core processes it.
        auto* ramp = new PluginParameter(42, "Ramp", "u", kContinuousA, 0.0, 1.0, 0.0, kLinearTaper, 2);
        ramp->setSmoothingType(kLinearSmoothing);
        ramp->setParameterSmoothing(true);
        addPluginParameter(ramp, 44100.0);
        initPluginParameterArray();
        return ramp;
    }
};

// Notes each sample offset the core asks about. It reports zero events and fires none, so a test
// sees just the pattern of calls.
class RecordingMidiQueue : public IMidiEventQueue
{
public:
    uint32_t getEventCount() override { return 0; }
    bool fireMidiEvents(unsigned int sampleOffset) override
    {
        offsets.push_back(sampleOffset);
        return false;
    }
    std::vector<uint32_t> offsets;
};

// Owns one block of audio and the structure that describes it to the core. That structure holds
// raw pointers into the vectors below, so the block must stay alive and its vectors must keep
// their size while the core works on it. A copied block would still point at the buffers of its
// source.
struct Block
{
    // Outputs start at 9.0, which is neither silence nor a value the tests feed in, so a channel
    // the core leaves untouched fails the comparison.
    Block(uint32_t inputs, uint32_t outputs, uint32_t frames)
        : in(inputs, std::vector<float>(frames)), out(outputs, std::vector<float>(frames, 9.0f))
    {
        // Channel and frame can be read off a sample: channel 1, frame 3 holds 2.03. In a block of
        // 16 frames channel 0 covers 1.00 to 1.15 and channel 1 covers 2.00 to 2.15, so swapped
        // channels cannot pass as equal.
        for (uint32_t c = 0; c < inputs; ++c)
            for (uint32_t i = 0; i < frames; ++i)
                in[c][i] = static_cast<float>(c + 1) + 0.01f * static_cast<float>(i);
        for (auto& channel : in)
            inPointers.push_back(channel.data());
        for (auto& channel : out)
            outPointers.push_back(channel.data());
        // Set after both pointer lists are filled, because a later push_back could move their
        // storage and leave these addresses dangling.
        info.inputs = inPointers.data();
        info.outputs = outPointers.data();
        info.numAudioInChannels = inputs;
        info.numAudioOutChannels = outputs;
        info.numFramesToProcess = frames;
        info.hostInfo = &host;
    }
    std::vector<std::vector<float>> in;
    std::vector<std::vector<float>> out;
    std::vector<float*> inPointers;
    std::vector<float*> outPointers;
    HostInfo host;
    ProcessBufferInfo info;
};

TEST(PluginCore, ProductConfiguration)
{
    EXPECT_STREQ(PluginCore::getPluginName(), "Tavelmoor");
    EXPECT_STREQ(PluginCore::getShortPluginName(), "Tavelmoor");
    EXPECT_STREQ(PluginCore::getPluginBundleName(), "Tavelmoor");
    EXPECT_STREQ(PluginCore::getVendorName(), "Brindlecraft");
    EXPECT_STREQ(PluginCore::getVSTFUID(), "{98f3e91a-faa7-3c29-8d57-c7d6015a71c5}");
    // Carries the digits of the identifier above in upper case, without braces and hyphens, so the
    // two have to change together.
    EXPECT_STREQ(PluginCore::getAUCocoaViewFactoryName(), "AUCocoaViewFactory_98F3E91AFAA73C298D57C7D6015A71C5");
    EXPECT_EQ(PluginCore::getPluginType(), kEffectPlugin);
    EXPECT_EQ(PluginCore::getFourCharCode(), 0x564C4D52u);  // VLMR
    EXPECT_GT(std::strlen(PluginCore::getVendorURL()), 0u);
    EXPECT_NE(std::strchr(PluginCore::getVendorEmail(), '@'), nullptr);
    EXPECT_STREQ(kAAXBundleID, "developer.aax.tavelmoor.bundleID");
    EXPECT_STREQ(kAUBundleID, "developer.au.tavelmoor.bundleID");
    EXPECT_STREQ(kVST3BundleID, "developer.vst3.tavelmoor.bundleID");
}

TEST(PluginCore, Descriptors)
{
    const InspectableCore core;
    const PluginDescriptor& descriptor = core.descriptor();
    EXPECT_EQ(descriptor.pluginName, "Tavelmoor");
    EXPECT_EQ(descriptor.shortPluginName, "Tavelmoor");
    EXPECT_EQ(descriptor.vendorName, "Brindlecraft");
    EXPECT_EQ(descriptor.pluginTypeCode, static_cast<uint32_t>(kEffectPlugin));
    EXPECT_TRUE(descriptor.processFrames);
    EXPECT_FALSE(core.hasSidechain());
    EXPECT_EQ(core.getLatencyInSamples(), 0.0);
    EXPECT_EQ(core.getTailTimeInMSec(), 0.0);
    EXPECT_FALSE(core.wantsInfiniteTailVST3());

    const APISpecificInfo& api = core.apiInfo();
    EXPECT_EQ(api.aaxManufacturerID, 0x424E4443u);  // BNDC
    EXPECT_EQ(api.aaxProductID, 0x564C4D52u);       // VLMR
    EXPECT_EQ(api.aaxBundleID, "developer.aax.tavelmoor.bundleID");
    EXPECT_EQ(api.aaxEffectID, "aaxDeveloper.Tavelmoor");
    EXPECT_EQ(api.aaxPluginCategoryCode, 0u);
    EXPECT_EQ(api.auBundleID, "developer.au.tavelmoor.bundleID");
    EXPECT_EQ(api.vst3FUID, "{98f3e91a-faa7-3c29-8d57-c7d6015a71c5}");
    EXPECT_EQ(api.fourCharCode, 0x564C4D52u);
    EXPECT_STREQ(core.getVST3BundleID(), "developer.vst3.tavelmoor.bundleID");
    EXPECT_FALSE(core.wantsVST3SampleAccurateAutomation());
    EXPECT_EQ(core.getVST3SampleAccuracyGranularity(), 1u);
}

TEST(PluginCore, ChannelCombinations)
{
    const InspectableCore core;
    // A wrong count stops the test before the loop asks for indexes that may not exist. The order
    // matters too: index 1 must give input format 1 and output format 2.
    ASSERT_EQ(core.getNumSupportedIOCombinations(), 3u);
    const uint32_t expected[3][2] = {{1, 1}, {1, 2}, {2, 2}};
    for (uint32_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(core.getChannelInputFormat(i), expected[i][0]);
        EXPECT_EQ(core.getChannelOutputFormat(i), expected[i][1]);
    }
    const PluginDescriptor& descriptor = core.descriptor();
    ASSERT_EQ(descriptor.numSupportedAuxIOCombinations, 2u);
    EXPECT_EQ(descriptor.supportedAuxIOCombinations[0].inputChannelFormat, 1u);
    EXPECT_EQ(descriptor.supportedAuxIOCombinations[0].outputChannelFormat, 0u);
    EXPECT_EQ(descriptor.supportedAuxIOCombinations[1].inputChannelFormat, 2u);
    EXPECT_EQ(descriptor.supportedAuxIOCombinations[1].outputChannelFormat, 0u);
}

TEST(PluginCore, Parameters)
{
    InspectableCore core;
    ASSERT_EQ(core.getPluginParameterCount(), 2u);

    PluginParameter* load01 = core.getPluginParameterByIndex(0);
    EXPECT_EQ(load01->getControlID(), 0);
    EXPECT_STREQ(load01->getControlName(), "Load01");
    EXPECT_TRUE(load01->isStringListParam());
    EXPECT_EQ(load01->getStringCount(), 2u);
    EXPECT_EQ(load01->getStringByIndex(0), "SWITCH OFF");
    EXPECT_EQ(load01->getStringByIndex(1), "SWITCH ON");
    EXPECT_EQ(load01->getDefaultValue(), 0.0);
    EXPECT_TRUE(load01->getIsDiscreteSwitch());
    EXPECT_EQ(load01->getBoundVariableType(), kBoundInt);
    ASSERT_NE(load01->getAuxAttribute(6), nullptr);
    EXPECT_EQ(load01->getAuxAttribute(6)->getUintAttribute(), 0x60000000u);

    PluginParameter* scale = core.getPluginParameterByIndex(1);
    EXPECT_EQ(scale->getControlID(), static_cast<int>(kScaleGUITag));
    EXPECT_STREQ(scale->getControlName(), "Scale GUI");
    EXPECT_EQ(scale->getCommaSeparatedStringList(), "tiny,small,medium,normal,large,giant");
    // The default is a list index. Counting from zero, tiny is 0 and normal is 3, which is why the
    // text below reads normal.
    EXPECT_EQ(scale->getDefaultValue(), static_cast<double>(kScaleGUINormal));
    EXPECT_EQ(scale->getControlValueAsString(), "normal");
    EXPECT_EQ(core.getPluginParameterByControlID(131077), scale);

    // The constructor has already created the parameters, so another call answers false and adds
    // none.
    EXPECT_FALSE(core.initPluginParameters());
    EXPECT_EQ(core.getPluginParameterCount(), 2u);
}

TEST(PluginCore, FactoryPreset)
{
    InspectableCore core;
    ASSERT_EQ(core.getPresetCount(), 1u);
    const PresetInfo* preset = core.getPreset(0);
    EXPECT_EQ(preset->presetIndex, 0u);
    EXPECT_STREQ(core.getPresetName(0), "Factory Preset");
    ASSERT_EQ(preset->presetParameters.size(), 2u);
    EXPECT_EQ(preset->presetParameters[0].controlID, 0u);
    EXPECT_EQ(preset->presetParameters[0].actualValue, 0.0);
    // Negative zero compares equal to 0.0, so the line above accepts either sign. This check pins
    // the stored value to -0.0.
    EXPECT_TRUE(std::signbit(preset->presetParameters[0].actualValue));
    EXPECT_EQ(preset->presetParameters[1].controlID, 131077u);
    EXPECT_EQ(preset->presetParameters[1].actualValue, 3.0);

    // Both parameters are first moved away from the preset, to SWITCH ON and giant, so the texts
    // checked at the end have to come from applying the preset entries.
    core.setPIParamValue(0, 1.0);
    core.setPIParamValue(131077, 5.0);
    for (const PresetParameter& entry : preset->presetParameters)
        core.setPIParamValue(entry.controlID, entry.actualValue);
    EXPECT_TRUE(core.compareSelectedString(0, "SWITCH OFF"));
    EXPECT_TRUE(core.compareSelectedString(131077, "normal"));
}

struct PassThroughCase
{
    uint32_t inputFormat;
    uint32_t outputFormat;
    // For each output channel, the input channel it carries, or -1 for silence.
    std::vector<int> sources;
};

// GoogleTest finds this overload by argument lookup and prints the case with it in failure
// messages, in place of raw bytes.
void PrintTo(const PassThroughCase& c, std::ostream* os)
{
    *os << "formats " << c.inputFormat << " to " << c.outputFormat;
}

class PassThroughTest : public ::testing::TestWithParam<PassThroughCase>
{
};

TEST_P(PassThroughTest, CopiesByChannelConfiguration)
{
    const PassThroughCase& c = GetParam();
    InspectableCore core;
    // A format that counts no channels still gets one input buffer, so the pointer list is not
    // empty.
    const uint32_t inputs = std::max(1u, PluginDescriptor::getChannelCountForChannelIOConfig(c.inputFormat));
    const uint32_t outputs = static_cast<uint32_t>(c.sources.size());
    Block block(inputs, outputs, 16);
    block.info.channelIOConfig = {c.inputFormat, c.outputFormat};
    EXPECT_TRUE(core.processAudioBuffers(block.info));

    for (uint32_t out = 0; out < outputs; ++out)
    {
        for (uint32_t i = 0; i < 16; ++i)
        {
            // Samples are copied, not computed, so the comparison can be exact. An entry of -1
            // asks for 0.0, which the core has to write over the initial 9.0.
            const float expected = c.sources[out] < 0 ? 0.0f : block.in[static_cast<size_t>(c.sources[out])][i];
            EXPECT_EQ(block.out[out][i], expected) << "channel " << out << " frame " << i;
        }
    }
}

// Samples pass in the three combinations an effect core lists as supported, with mono copied to
// both stereo channels. The other rows expect silence, even LCR to LCR, where input and output
// formats match.
INSTANTIATE_TEST_SUITE_P(
    Configurations, PassThroughTest,
    ::testing::Values(PassThroughCase{kChannelFormatMono, kChannelFormatMono, {0}},
                      PassThroughCase{kChannelFormatMono, kChannelFormatStereo, {0, 0}},
                      PassThroughCase{kChannelFormatStereo, kChannelFormatStereo, {0, 1}},
                      PassThroughCase{kChannelFormatStereo, kChannelFormatMono, {-1}},
                      PassThroughCase{kChannelFormatNone, kChannelFormatStereo, {-1, -1}},
                      PassThroughCase{kChannelFormatLCR, kChannelFormatLCR, {-1, -1, -1}},
                      PassThroughCase{kChannelFormatQuad, kChannelFormatStereo, {-1, -1}}));

TEST(PluginCore, InstrumentCoreWritesSilence)
{
    InspectableCore core(kInstrumentPlugin);
    ASSERT_EQ(core.getNumSupportedIOCombinations(), 2u);
    EXPECT_EQ(core.getChannelInputFormat(0), 0u);
    EXPECT_EQ(core.getChannelOutputFormat(0), 1u);
    EXPECT_EQ(core.getChannelInputFormat(1), 0u);
    EXPECT_EQ(core.getChannelOutputFormat(1), 2u);

    // An effect core copies its input in this same stereo configuration, as the rows above show.
    // Zeros here mean that the core type decides.
    Block block(2, 2, 8);
    block.info.channelIOConfig = {kChannelFormatStereo, kChannelFormatStereo};
    EXPECT_TRUE(core.processAudioBuffers(block.info));
    EXPECT_EQ(block.out[0], std::vector<float>(8, 0.0f));
    EXPECT_EQ(block.out[1], std::vector<float>(8, 0.0f));
}

TEST(PluginCore, FiresMidiEventsOfEveryFrame)
{
    InspectableCore core;
    RecordingMidiQueue queue;
    Block block(2, 2, 5);
    block.info.midiEventQueue = &queue;
    core.processAudioBuffers(block.info);
    // One call per frame in ascending order, made although the queue reports no events and answers
    // false each time.
    EXPECT_EQ(queue.offsets, (std::vector<uint32_t>{0, 1, 2, 3, 4}));
}

TEST(PluginCore, Load01VariableFollowsItsParameterAtBlockStart)
{
    InspectableCore core;
    EXPECT_EQ(core.load01(), 0);
    core.setPIParamValue(0, 1.0);
    // Setting the parameter does not touch the bound variable. A processed block, here of a single
    // frame, carries the value over.
    EXPECT_EQ(core.load01(), 0);
    Block block(2, 2, 1);
    core.processAudioBuffers(block.info);
    EXPECT_EQ(core.load01(), 1);
}

TEST(PluginCore, HandlersAcceptEverythingAndActOnNothing)
{
    InspectableCore core;
    for (uint32_t code = kGuiDidOpen; code <= kDeRegisterSubcontroller; ++code)
    {
        MessageInfo message(code);
        EXPECT_FALSE(core.processMessage(message)) << code;
        EXPECT_EQ(message.outMessageData, nullptr);
        EXPECT_TRUE(message.outMessageString.empty());
    }
    EXPECT_FALSE(core.guiParameterChanged(0, 1.0));
    // The handler is told of 1.0 but does not store it, so the parameter still reads its default.
    EXPECT_EQ(core.getPIParamValueDouble(0), 0.0);
    midiEvent event;
    event.midiMessage = 0x90;
    EXPECT_TRUE(core.processMIDIEvent(event));
    EXPECT_TRUE(core.setVectorJoystickParameters(VectorJoystickData()));
    ParameterUpdateInfo info;
    EXPECT_FALSE(core.postUpdatePluginParameter(0, 1.0, info));
    PluginInfo pluginInfo;
    EXPECT_TRUE(core.initialize(pluginInfo));
}

TEST(PluginCore, UpdateHooksSetTheParameter)
{
    InspectableCore core;
    ParameterUpdateInfo info;
    EXPECT_TRUE(core.updatePluginParameter(131077, 2.0, info));
    EXPECT_EQ(core.getPIParamValueDouble(131077), 2.0);
    // Six list entries span 0 to 5, so normalized 0.2 becomes index 1.
    EXPECT_TRUE(core.updatePluginParameterNormalized(131077, 0.2, info));
    EXPECT_EQ(core.getPIParamValueDouble(131077), 1.0);
}

TEST(PluginCore, ResetStoresTheSetUpAndRederivesSmoothers)
{
    InspectableCore core;
    PluginParameter* ramp = core.addRamp();

    ResetInfo resetInfo;
    // Differs from the 44100 the ramp was registered with, so steps left over from the old rate
    // would show.
    resetInfo.sampleRate = 48000.0;
    resetInfo.bitDepth = 0;
    EXPECT_TRUE(core.reset(resetInfo));
    EXPECT_EQ(core.procDescriptor().sampleRate, 48000.0);
    EXPECT_EQ(core.procDescriptor().bitDepth, 0u);
    EXPECT_EQ(core.getSampleRate(), 48000.0);

    ramp->setControlValue(1.0, false);
    int calls = 0;
    while (ramp->smoothParameterValue())
        ++calls;
    // 100 ms at 48000 samples per second make 4800 steps; the old rate would give 4410. The last
    // call, which answers false, is not counted.
    EXPECT_EQ(calls, 4800);

    HostInfo host;
    Block block(2, 2, 48);
    block.info.hostInfo = &host;
    core.processAudioBuffers(block.info);
    // 48 frames at 48000 per second last 0.001 seconds, so the host time depends on the rate
    // stored by the reset.
    EXPECT_NEAR(host.absoluteTimeInSeconds, 0.001, 1e-12);
}

TEST(PluginCore, SmoothsAddedParametersPerFrame)
{
    InspectableCore core;
    PluginParameter* ramp = core.addRamp();
    ramp->setControlValue(1.0, false);
    Block block(2, 2, 441);
    core.processAudioBuffers(block.info);
    // 441 of 4410 steps cover a tenth of the range, which shows one smoothing step per frame. The
    // tolerance allows for the value being held as float.
    EXPECT_NEAR(ramp->getControlValue(), 0.1, 1e-6);
}
}  // namespace
