// The built Tavelmoor.vst3 processing audio as a host drives it through dlopen: pass-through in
// every accepted layout and block size (0 and 1 frames included), in-place buffers, bypass by
// automation (the last point of the block decides), the host's parameter flush, silence flags,
// latency and tail, and the speaker-arrangement negotiation.

#include "bundleinstancetest.h"
#include "vst3harness.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace Vst3Harness;
using VstSourceTest::samples;

constexpr ParamID kBypassId = 131072;

class TavelmoorProcessing : public VstSourceTest::BundleInstanceTest
{
protected:
    // A fresh instance (the instance goes before its module).
    void restart()
    {
        // SetUp is called by hand because gtest runs it only once per test, while the loop over
        // layouts needs a new instance for each case.
        plugin.reset();
        module.reset();
        SetUp();
    }

    // Asks for the layout, then sets up and activates as a host does.
    tresult start(SpeakerArrangement input, SpeakerArrangement output, int32 maxFrames = 512)
    {
        // The answer is returned unchecked so that each test can judge it. ASSERT macros need a
        // void function, so the two later steps use EXPECT, which records a failure and carries
        // on.
        const tresult answer = plugin->processor()->setBusArrangements(&input, 1, &output, 1);
        EXPECT_EQ(plugin->setupProcessing(48000.0, maxFrames), kResultOk);
        EXPECT_EQ(plugin->activate(), kResultOk);
        return answer;
    }
};

TEST_F (TavelmoorProcessing, PassesAudioThroughInEveryAcceptedLayoutAndBlockSize)
{
    struct Case
    {
        const char* name;
        SpeakerArrangement input;
        SpeakerArrangement output;
        int32 inputs;
        int32 outputs;
        // One entry per output channel, naming the input channel it must carry: {0, 0} puts input
        // 0 on both outputs.
        std::vector<int> sourceOfOutput; // -1: silence
    };
    const Case cases[] = {
        {"stereo", SpeakerArr::kStereo, SpeakerArr::kStereo, 2, 2, {0, 1}},
        {"mono to stereo", SpeakerArr::kMono, SpeakerArr::kStereo, 1, 2, {0, 0}},
        {"mono", SpeakerArr::kMono, SpeakerArr::kMono, 1, 1, {0}},
        {"stereo to mono", SpeakerArr::kStereo, SpeakerArr::kMono, 2, 1, {-1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        restart();
        ASSERT_EQ(start(c.input, c.output), kResultTrue);
        // 520 frames leave room beyond the largest block of 512, so the guard read at index
        // [frames] stays inside the buffer.
        ProcessBlock block({c.inputs}, {c.outputs}, 520, 48000.0);
        // The ramps start at 0.1 and 1.1 and rise by 0.001 a sample, so the first only reaches
        // about 0.62. They share no value, and swapped channels would show.
        for (int32 channel = 0; channel < c.inputs; ++channel)
            block.inputs().fillRamp(0, channel, 0.1f + channel, 0.001f);
        // All sizes run on one instance without a new setup, and none exceeds the 512 frames
        // announced in start. At 0 frames the sample vectors are empty, so the guard at index 0
        // does the checking.
        for (const int32 frames : {512, 100, 64, 1, 0, 333})
        {
            SCOPED_TRACE(frames);
            // 9.0 lies above both ramps, so leftover samples cannot pass for output.
            block.outputs().fill(9.0f);
            ASSERT_EQ(block.process(plugin->processor(), frames), kResultOk);
            for (int32 output = 0; output < c.outputs; ++output)
            {
                const int source = c.sourceOfOutput[static_cast<size_t>(output)];
                const std::vector<float> expected =
                    source >= 0 ? samples(block.inputs().channel(0, source), frames) : std::vector<float>(frames, 0.0f);
                EXPECT_EQ(samples(block.outputs().channel(0, output), frames), expected) << "output " << output;
                EXPECT_EQ(block.outputs().channel(0, output)[frames], 9.0f) << "nothing past the block";
            }
            block.nextBlock();
        }
    }
}

TEST_F (TavelmoorProcessing, PassesInPlaceBuffersThrough)
{
    ASSERT_EQ(start(SpeakerArr::kMono, SpeakerArr::kStereo), kResultTrue);
    ProcessBlock block({1}, {2}, 256, 48000.0);
    // The ramp goes into output channel 0 because that buffer also serves as the input. The
    // expected samples are copied before process runs, as it may write over them.
    block.outputs().fillRamp(0, 0, 0.5f, -0.001f);
    const std::vector<float> input = samples(block.outputs().channel(0, 0), 200);
    ProcessData& data = block.prepare(200);
    AudioBusBuffers inputBus; // the input channel is output channel 0
    inputBus.numChannels = 1;
    // Both buses share one pointer array, and numChannels of 1 limits the input to its first
    // entry. inputBus is a local that data only points to, so it must live until process returns.
    inputBus.channelBuffers32 = data.outputs[0].channelBuffers32;
    data.inputs = &inputBus;
    ASSERT_EQ(plugin->processor()->process(data), kResultOk);
    block.outputs().restoreLayout();
    EXPECT_EQ(samples(block.outputs().channel(0, 0), 200), input);
    EXPECT_EQ(samples(block.outputs().channel(0, 1), 200), input);
}

TEST_F (TavelmoorProcessing, TheLastBypassPointOfABlockDecides)
{
    // Mono in, stereo out tells bypass (output 1 left alone) from processing (output 1 carries
    // the input).
    ASSERT_EQ(start(SpeakerArr::kMono, SpeakerArr::kStereo), kResultTrue);
    ProcessBlock block({1}, {2}, 64, 48000.0);
    block.inputs().fillRamp(0, 0, 0.25f, 0.01f);
    const std::vector<float> input = samples(block.inputs().channel(0, 0), 64);

    block.outputs().fill(9.0f);
    // The 1.0 at offset 20 rules the whole block: samples 0 to 19 of output 1 must keep their 9.0
    // too, although the point at offset 0 says 0.0.
    block.inputChanges().addChange(kBypassId, 0, 0.0);
    block.inputChanges().addChange(kBypassId, 20, 1.0);
    ASSERT_EQ(block.process(plugin->processor(), 64), kResultOk);
    EXPECT_EQ(samples(block.outputs().channel(0, 0), 64), input);
    EXPECT_EQ(samples(block.outputs().channel(0, 1), 64), std::vector<float>(64, 9.0f)) << "bypassed";
    block.nextBlock();

    // No point is queued here, so the bypass must carry over from the block before.
    block.outputs().fill(9.0f);
    ASSERT_EQ(block.process(plugin->processor(), 64), kResultOk);
    EXPECT_EQ(samples(block.outputs().channel(0, 1), 64), std::vector<float>(64, 9.0f)) << "stays bypassed";
    block.nextBlock();

    block.outputs().fill(9.0f);
    // The reverse case: the 0.0 at offset 63, the last sample, outweighs the 1.0 at offset 0, so
    // all 64 samples of output 1 carry the input.
    block.inputChanges().addChange(kBypassId, 0, 1.0);
    block.inputChanges().addChange(kBypassId, 63, 0.0);
    ASSERT_EQ(block.process(plugin->processor(), 64), kResultOk);
    EXPECT_EQ(samples(block.outputs().channel(0, 1), 64), input) << "processing again";
}

TEST_F (TavelmoorProcessing, AppliesABypassSentInAParameterFlush)
{
    ASSERT_EQ(start(SpeakerArr::kMono, SpeakerArr::kStereo), kResultTrue);
    ProcessBlock block({1}, {2}, 64, 48000.0);
    block.inputChanges().addChange(kBypassId, 0, 1.0);
    ProcessData& flush = block.prepare(0);
    // With no buses and null pointers there are no buffers to touch, yet the queued parameter
    // change must still be read.
    flush.numInputs = flush.numOutputs = 0;
    flush.inputs = flush.outputs = nullptr;
    ASSERT_EQ(plugin->processor()->process(flush), kResultOk);
    block.nextBlock();

    block.inputs().fill(0.5f);
    block.outputs().fill(9.0f);
    ASSERT_EQ(block.process(plugin->processor(), 64), kResultOk);
    EXPECT_EQ(samples(block.outputs().channel(0, 0), 64), std::vector<float>(64, 0.5f));
    EXPECT_EQ(samples(block.outputs().channel(0, 1), 64), std::vector<float>(64, 9.0f)) << "bypassed";
}

TEST_F (TavelmoorProcessing, ProcessesWithoutSetUpOrActivation)
{
    // Without start no layout is requested, so the instance must handle two channels in and out
    // from its initial state.
    ProcessBlock block({2}, {2}, 32, 44100.0);
    block.inputs().fill(0.125f);
    ASSERT_EQ(block.process(plugin->processor(), 32), kResultOk);
    EXPECT_EQ(samples(block.outputs().channel(0, 1), 32), std::vector<float>(32, 0.125f));
}

TEST_F (TavelmoorProcessing, SetsTheOutputSilenceFlags)
{
    ASSERT_EQ(start(SpeakerArr::kStereo, SpeakerArr::kStereo), kResultTrue);
    ProcessBlock block({2}, {2}, 64, 48000.0);
    block.inputs().fill(0.0f);
    // Channel 0 is zero except for its last sample, so a silence scan that stopped early would
    // flag it wrongly.
    block.inputs().channel(0, 0)[63] = 0.01f;
    ProcessData& data = block.prepare(64);
    // Bit n stands for channel n. The output starts with both bits set, so the expected 0x2
    // requires bit 0 to be cleared, not just bit 1 to be set.
    data.inputs[0].silenceFlags = 0x2;
    data.outputs[0].silenceFlags = 0x3;
    ASSERT_EQ(plugin->processor()->process(data), kResultOk);
    EXPECT_EQ(data.outputs[0].silenceFlags, 0x2u);
}

TEST_F (TavelmoorProcessing, ReportsNoLatencyNoTailAndNoMeters)
{
    ASSERT_EQ(start(SpeakerArr::kStereo, SpeakerArr::kStereo), kResultTrue);
    EXPECT_EQ(plugin->processor()->getLatencySamples(), 0u);
    EXPECT_EQ(plugin->processor()->getTailSamples(), 0u);
    EXPECT_EQ(plugin->processor()->canProcessSampleSize(kSample64), kResultFalse);
    ProcessBlock block({2}, {2}, 64, 48000.0);
    block.inputEvents().addNoteOn(3, 0, 60, 1.0f);
    ASSERT_EQ(block.process(plugin->processor(), 64), kResultOk);
    EXPECT_EQ(block.outputChanges().getParameterCount(), 0);
}

TEST_F (TavelmoorProcessing, NegotiatesSpeakerArrangements)
{
    IAudioProcessor* processor = plugin->processor();
    SpeakerArrangement surround = SpeakerArr::k51;
    // A refused layout must leave the buses as they were. The names show it: "Stereo In" before
    // any accepted arrangement, "Stereo Input" after one.
    EXPECT_EQ(processor->setBusArrangements(&surround, 1, &surround, 1), kResultFalse);
    std::vector<BusInfo> inputs = plugin->busInfos(kAudio, kInput);
    std::vector<BusInfo> outputs = plugin->busInfos(kAudio, kOutput);
    ASSERT_EQ(inputs.size(), 1u);
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(fieldText(inputs[0].name), "Stereo In");
    EXPECT_EQ(fieldText(outputs[0].name), "Stereo Out");
    EXPECT_EQ(inputs[0].channelCount, 2);

    SpeakerArrangement proposal = 0;
    // After a refusal a host can read the arrangement the plug-in holds and propose that. The
    // output's answer serves for both directions here.
    ASSERT_EQ(processor->getBusArrangement(kOutput, 0, proposal), kResultTrue);
    EXPECT_EQ(processor->setBusArrangements(&proposal, 1, &proposal, 1), kResultTrue);
    EXPECT_EQ(fieldText(plugin->busInfos(kAudio, kInput)[0].name), "Stereo Input");

    SpeakerArrangement mono = SpeakerArr::kMono;
    SpeakerArrangement stereo = SpeakerArr::kStereo;
    EXPECT_EQ(processor->setBusArrangements(&mono, 1, &stereo, 1), kResultTrue);
    EXPECT_EQ(fieldText(plugin->busInfos(kAudio, kInput)[0].name), "Mono Input");
    EXPECT_EQ(plugin->busInfos(kAudio, kInput)[0].channelCount, 1);
    EXPECT_EQ(fieldText(plugin->busInfos(kAudio, kOutput)[0].name), "Stereo Output");

    SpeakerArrangement two[] = {SpeakerArr::kStereo, SpeakerArr::kStereo};
    // Two input buses must be refused as a whole. The first entry is stereo, so a partly applied
    // call would turn the mono input into stereo.
    EXPECT_EQ(processor->setBusArrangements(two, 2, &stereo, 1), kResultFalse);
    EXPECT_EQ(fieldText(plugin->busInfos(kAudio, kInput)[0].name), "Mono Input") << "unchanged";
    EXPECT_EQ(plugin->busInfos(kEvent, kInput).size(), 1u);
}

} // namespace
