// The frame loop moves the samples of the product's core itself (the core describes its frame as
// a routing) instead of calling processAudioFrame for every frame. These tests hold it to the
// results of frame-by-frame processing, which a class derived from the product's core still gets:
// the same samples in every layout and buffer aliasing a host may pass, the same host time to the
// last bit, the same MIDI delivery and no stale frame values from an earlier block.
#include "plugincore.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace
{
// The product's core under a class of its own: the frame loop cannot route it.
class FrameByFrameCore : public PluginCore
{
};

uint64_t bitsOf(double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// How output buffers relate to input buffers.
enum class Aliasing
{
    kSeparate,
    kInPlace,      // output c is input c
    kCrossed,      // output 0 is input 1 and output 1 is input 0
    kShifted,      // output c starts one sample into input c
    kNullChannels, // input 1 and output 0 are null
};

// One block's buffers in one arena, laid out by the aliasing rule; two blocks built with the
// same arguments hold the same samples in the same relations.
struct Buffers
{
    Buffers(uint32_t inputs, uint32_t outputs, uint32_t frames, Aliasing aliasing, uint32_t seed)
        : arena(static_cast<size_t>(inputs + outputs + 2) * (frames + 2)), inputPointers(inputs), outputPointers(outputs)
    {
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> sample(-1.0f, 1.0f);
        for (float& value : arena)
            value = sample(random);
        const size_t stride = frames + 2;
        for (uint32_t c = 0; c < inputs; ++c)
            inputPointers[c] = arena.data() + c * stride;
        for (uint32_t c = 0; c < outputs; ++c)
        {
            float* separate = arena.data() + (inputs + c) * stride;
            float* output = separate;
            switch (aliasing)
            {
                case Aliasing::kSeparate: break;
                case Aliasing::kInPlace: output = c < inputs ? inputPointers[c] : separate; break;
                case Aliasing::kCrossed: output = inputs >= 2 && c < 2 ? inputPointers[1 - c] : separate; break;
                case Aliasing::kShifted: output = c < inputs ? inputPointers[c] + 1 : separate; break;
                case Aliasing::kNullChannels: output = c == 0 ? nullptr : separate; break;
            }
            outputPointers[c] = output;
        }
        if (aliasing == Aliasing::kNullChannels && inputs > 1)
            inputPointers[1] = nullptr;
    }

    std::vector<float> arena;
    std::vector<float*> inputPointers;
    std::vector<float*> outputPointers;
};

struct Layout
{
    uint32_t inputFormat;
    uint32_t outputFormat;
    uint32_t inputs;
    uint32_t outputs;
};

ProcessBufferInfo blockInfo(Buffers& buffers, const Layout& layout, uint32_t frames, HostInfo* hostInfo,
                            IMidiEventQueue* midi = nullptr)
{
    ProcessBufferInfo info;
    info.inputs = buffers.inputPointers.empty() ? nullptr : buffers.inputPointers.data();
    info.outputs = buffers.outputPointers.empty() ? nullptr : buffers.outputPointers.data();
    info.numAudioInChannels = layout.inputs;
    info.numAudioOutChannels = layout.outputs;
    info.numFramesToProcess = frames;
    info.channelIOConfig = ChannelIOConfig(layout.inputFormat, layout.outputFormat);
    info.hostInfo = hostInfo;
    info.midiEventQueue = midi;
    return info;
}

std::string describe(const Layout& layout, Aliasing aliasing, uint32_t frames)
{
    return "formats " + std::to_string(layout.inputFormat) + "->" + std::to_string(layout.outputFormat) + ", channels " +
           std::to_string(layout.inputs) + "->" + std::to_string(layout.outputs) + ", aliasing " +
           std::to_string(static_cast<int>(aliasing)) + ", frames " + std::to_string(frames);
}

TEST(RoutedFrames, GiveTheSamplesOfFrameByFrameProcessingInEveryLayoutAndAliasing)
{
    const Layout layouts[] = {
        {kChannelFormatStereo, kChannelFormatStereo, 2, 2}, {kChannelFormatMono, kChannelFormatStereo, 1, 2},
        {kChannelFormatMono, kChannelFormatMono, 1, 1},     {kChannelFormatStereo, kChannelFormatMono, 2, 1},
        {kChannelFormat51, kChannelFormat51, 6, 6},         {kChannelFormatStereo, kChannelFormatStereo, 1, 2},
        {kChannelFormatStereo, kChannelFormatStereo, 2, 1}, {kChannelFormatMono, kChannelFormatStereo, 1, 3},
        {kChannelFormatNone, kChannelFormatStereo, 0, 2},   {kChannelFormatStereo, kChannelFormatStereo, 2, 0},
    };
    const Aliasing aliasings[] = {Aliasing::kSeparate, Aliasing::kInPlace, Aliasing::kCrossed, Aliasing::kShifted,
                                  Aliasing::kNullChannels};
    PluginCore routed;
    FrameByFrameCore frameByFrame;
    uint32_t seed = 1;
    for (const Layout& layout : layouts)
    {
        for (const Aliasing aliasing : aliasings)
        {
            for (const uint32_t frames : {1u, 2u, 3u, 4u, 5u, 9u, 16u, 63u, 64u, 65u, 300u})
            {
                SCOPED_TRACE(describe(layout, aliasing, frames));
                Buffers routedBuffers(layout.inputs, layout.outputs, frames, aliasing, seed);
                Buffers expectedBuffers(layout.inputs, layout.outputs, frames, aliasing, seed);
                ++seed;
                HostInfo routedHost;
                HostInfo expectedHost;
                ProcessBufferInfo routedInfo = blockInfo(routedBuffers, layout, frames, &routedHost);
                ProcessBufferInfo expectedInfo = blockInfo(expectedBuffers, layout, frames, &expectedHost);
                ASSERT_TRUE(routed.processAudioBuffers(routedInfo));
                ASSERT_TRUE(frameByFrame.processAudioBuffers(expectedInfo));
                ASSERT_EQ(routedBuffers.arena, expectedBuffers.arena);
                EXPECT_EQ(routedHost.absoluteSampleIndex, expectedHost.absoluteSampleIndex);
            }
        }
    }
}

TEST(RoutedFrames, LeaveNoFrameValueOfAnEarlierBlockBehind)
{
    // A block with two input channels, then blocks of a stereo layout that carry fewer: the
    // missing input must read as 0.0, as after a full clear of the frame arrays.
    PluginCore routed;
    FrameByFrameCore frameByFrame;
    const Layout sequence[] = {{kChannelFormatStereo, kChannelFormatStereo, 2, 2},
                               {kChannelFormatStereo, kChannelFormatStereo, 1, 2},
                               {kChannelFormatMono, kChannelFormatStereo, 1, 2},
                               {kChannelFormatStereo, kChannelFormatStereo, 0, 2},
                               {kChannelFormatStereo, kChannelFormatStereo, 2, 2}};
    uint32_t seed = 100;
    for (const uint32_t frames : {1u, 32u})
    {
        for (const Layout& layout : sequence)
        {
            SCOPED_TRACE(describe(layout, Aliasing::kSeparate, frames));
            Buffers routedBuffers(layout.inputs, layout.outputs, frames, Aliasing::kSeparate, seed);
            Buffers expectedBuffers(layout.inputs, layout.outputs, frames, Aliasing::kSeparate, seed);
            ++seed;
            ProcessBufferInfo routedInfo = blockInfo(routedBuffers, layout, frames, nullptr);
            ProcessBufferInfo expectedInfo = blockInfo(expectedBuffers, layout, frames, nullptr);
            routed.processAudioBuffers(routedInfo);
            frameByFrame.processAudioBuffers(expectedInfo);
            ASSERT_EQ(routedBuffers.arena, expectedBuffers.arena);
        }
    }
}

TEST(RoutedFrames, GiveTheSamplesOfFrameByFrameProcessingWhenTwoOutputsShareABuffer)
{
    // Frame by frame the second output's sample is the one that stays in the shared buffer.
    const Layout layouts[] = {{kChannelFormatStereo, kChannelFormatStereo, 2, 2},
                              {kChannelFormatMono, kChannelFormatStereo, 1, 2}};
    PluginCore routed;
    FrameByFrameCore frameByFrame;
    uint32_t seed = 1000;
    for (const Layout& layout : layouts)
    {
        for (const uint32_t frames : {1u, 7u, 8u, 63u, 64u, 65u, 300u})
        {
            SCOPED_TRACE(describe(layout, Aliasing::kSeparate, frames));
            Buffers routedBuffers(layout.inputs, layout.outputs, frames, Aliasing::kSeparate, seed);
            Buffers expectedBuffers(layout.inputs, layout.outputs, frames, Aliasing::kSeparate, seed);
            ++seed;
            routedBuffers.outputPointers[1] = routedBuffers.outputPointers[0];
            expectedBuffers.outputPointers[1] = expectedBuffers.outputPointers[0];
            ProcessBufferInfo routedInfo = blockInfo(routedBuffers, layout, frames, nullptr);
            ProcessBufferInfo expectedInfo = blockInfo(expectedBuffers, layout, frames, nullptr);
            routed.processAudioBuffers(routedInfo);
            frameByFrame.processAudioBuffers(expectedInfo);
            ASSERT_EQ(routedBuffers.arena, expectedBuffers.arena);
        }
    }
}

// Channels that stay where they are from block to block, as a host's buffers do: input c at
// c * stride, outputs at a given distance from their inputs.
struct FixedChannels
{
    static constexpr size_t kStride = 4096;

    FixedChannels() : arena(4 * kStride) {}

    void refill(uint32_t seed)
    {
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> sample(-1.0f, 1.0f);
        for (float& value : arena)
            value = sample(random);
    }

    // outputDistance: how far past its input each output starts (0: in place).
    ProcessBufferInfo block(const Layout& layout, uint32_t frames, size_t outputDistance)
    {
        for (uint32_t c = 0; c < 2; ++c)
        {
            inputs[c] = arena.data() + c * kStride;
            outputs[c] = inputs[c] + outputDistance;
        }
        ProcessBufferInfo info;
        info.inputs = inputs;
        info.outputs = outputs;
        info.numAudioInChannels = layout.inputs;
        info.numAudioOutChannels = layout.outputs;
        info.numFramesToProcess = frames;
        info.channelIOConfig = ChannelIOConfig(layout.inputFormat, layout.outputFormat);
        return info;
    }

    std::vector<float> arena;
    float* inputs[2] = {};
    float* outputs[2] = {};
};

// A routed core and a frame-by-frame core, each over buffers of its own that stay in place, fed
// the same blocks.
struct CorePair
{
    // The two descriptions of a block of fresh samples (from seed) over the kept buffers.
    void prepare(const Layout& layout, uint32_t frames, size_t outputDistance, uint32_t seed)
    {
        routedChannels.refill(seed);
        expectedChannels.refill(seed);
        routedInfo = routedChannels.block(layout, frames, outputDistance);
        expectedInfo = expectedChannels.block(layout, frames, outputDistance);
    }
    // Both process their block; the samples must agree.
    void expectSameSamples()
    {
        routed.processAudioBuffers(routedInfo);
        frameByFrame.processAudioBuffers(expectedInfo);
        ASSERT_EQ(routedChannels.arena, expectedChannels.arena);
    }

    PluginCore routed;
    FrameByFrameCore frameByFrame;
    FixedChannels routedChannels;
    FixedChannels expectedChannels;
    ProcessBufferInfo routedInfo;
    ProcessBufferInfo expectedInfo;
};

TEST(RoutedFrames, FollowEveryChangeOfTheBlockLayoutOverTheSameBuffers)
{
    // One core over buffers that keep their places while what overlaps and what is routed
    // changes from block to block: every block's samples as frame by frame.
    struct Step
    {
        Layout layout;
        uint32_t frames;
        size_t outputDistance;
    };
    const Layout stereo {kChannelFormatStereo, kChannelFormatStereo, 2, 2};
    const Layout monoToStereo {kChannelFormatMono, kChannelFormatStereo, 1, 2};
    const size_t apart = 2 * FixedChannels::kStride;
    const Step steps[] = {
        {stereo, 8, 16},        // outputs past the inputs' samples
        {stereo, 8, apart},     // other outputs
        {stereo, 8, 16},        //
        {stereo, 32, 16},       // the same buffers, now overlapping the inputs
        {stereo, 8, 16},        //
        {monoToStereo, 8, 16},  // another routing over the same buffers
        {stereo, 8, 0},         // in place
        {stereo, 64, apart},    // separate
        {stereo, 64, apart},    //
        {{kChannelFormatStereo, kChannelFormatStereo, 1, 2}, 64, apart}, // a channel fewer
        {stereo, 8, 16},
    };
    PluginCore routed;
    FrameByFrameCore frameByFrame;
    FixedChannels routedChannels;
    FixedChannels expectedChannels;
    uint32_t seed = 800;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(describe(step.layout, Aliasing::kSeparate, step.frames) + ", distance " +
                     std::to_string(step.outputDistance));
        routedChannels.refill(seed);
        expectedChannels.refill(seed);
        ++seed;
        ProcessBufferInfo routedInfo = routedChannels.block(step.layout, step.frames, step.outputDistance);
        ProcessBufferInfo expectedInfo = expectedChannels.block(step.layout, step.frames, step.outputDistance);
        routed.processAudioBuffers(routedInfo);
        frameByFrame.processAudioBuffers(expectedInfo);
        ASSERT_EQ(routedChannels.arena, expectedChannels.arena);
    }
}

TEST(RoutedFrames, FollowTheChannelArraysOfBlocksWithTheSameCounts)
{
    // The same counts and formats from block to block, while the host hands the channel arrays
    // or leaves one out: each block as frame by frame.
    const Layout stereo {kChannelFormatStereo, kChannelFormatStereo, 2, 2};
    struct Step
    {
        bool inputs;
        bool outputs;
    };
    const Step steps[] = {{true, true}, {false, true}, {true, true}, {true, false}, {true, true}, {false, true}};
    CorePair cores;
    uint32_t seed = 1100;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(std::string("inputs ") + (step.inputs ? "given" : "missing") + ", outputs " +
                     (step.outputs ? "given" : "missing"));
        cores.prepare(stereo, 48, 2 * FixedChannels::kStride, seed++);
        if (!step.inputs)
            cores.routedInfo.inputs = cores.expectedInfo.inputs = nullptr;
        if (!step.outputs)
            cores.routedInfo.outputs = cores.expectedInfo.outputs = nullptr;
        ASSERT_NO_FATAL_FAILURE(cores.expectSameSamples());
    }
}

TEST(RoutedFrames, ClearTheFrameArraysAfterACoreFrameThoughRoutedBlocksFollow)
{
    // A block whose last frame goes through the core fills the second input element; a routed
    // block follows; then a block with one input channel whose last frame goes through the core
    // again must read 0.0 for the second input.
    struct Step
    {
        Layout layout;
        size_t outputDistance;
    };
    const Step steps[] = {
        {{kChannelFormatStereo, kChannelFormatStereo, 2, 2}, 1},
        {{kChannelFormatStereo, kChannelFormatStereo, 1, 2}, 2 * FixedChannels::kStride},
        {{kChannelFormatStereo, kChannelFormatStereo, 1, 2}, 1},
        {{kChannelFormatStereo, kChannelFormatStereo, 1, 2}, 1},
    };
    PluginCore routed;
    FrameByFrameCore frameByFrame;
    FixedChannels routedChannels;
    FixedChannels expectedChannels;
    uint32_t seed = 900;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(describe(step.layout, Aliasing::kShifted, 16));
        routedChannels.refill(seed);
        expectedChannels.refill(seed);
        ++seed;
        ProcessBufferInfo routedInfo = routedChannels.block(step.layout, 16, step.outputDistance);
        ProcessBufferInfo expectedInfo = expectedChannels.block(step.layout, 16, step.outputDistance);
        routed.processAudioBuffers(routedInfo);
        frameByFrame.processAudioBuffers(expectedInfo);
        ASSERT_EQ(routedChannels.arena, expectedChannels.arena);
    }
}

// The product's core with a routing of its own that can be exchanged: output 0 takes input 0 or
// input 1, the other outputs stay silent.
class ExchangedRoutingCore : public PluginCore
{
public:
    ExchangedRoutingCore() { setFrameRouter(&fromFirstInput); }

    void takeTheSecondInput()
    {
        secondInput = true;
        setFrameRouter(&fromSecondInput);
    }

    bool processAudioFrame(ProcessFrameInfo& frame) override
    {
        frame.audioOutputFrame[0] = frame.audioInputFrame[secondInput ? 1 : 0];
        return true;
    }

private:
    static bool route(const ProcessFrameInfo& frame, FrameRouting& routing, int16_t source)
    {
        for (uint32_t c = 0; c < frame.numAudioOutChannels; ++c)
            routing.sourceOfOutput[c] = c == 0 ? source : kSilentOutput;
        return true;
    }
    static bool fromFirstInput(const PluginBase&, const ProcessFrameInfo& frame, FrameRouting& routing)
    {
        return route(frame, routing, 0);
    }
    static bool fromSecondInput(const PluginBase&, const ProcessFrameInfo& frame, FrameRouting& routing)
    {
        return route(frame, routing, 1);
    }

    bool secondInput = false;
};

TEST(RoutedFrames, TakeANewRouterAtTheNextBlock)
{
    ExchangedRoutingCore core;
    FixedChannels channels;
    const Layout stereo {kChannelFormatStereo, kChannelFormatStereo, 2, 2};
    const size_t apart = 2 * FixedChannels::kStride;
    channels.refill(1);
    ProcessBufferInfo info = channels.block(stereo, 32, apart);
    core.processAudioBuffers(info);
    EXPECT_EQ(std::vector<float>(channels.outputs[0], channels.outputs[0] + 32),
              std::vector<float>(channels.inputs[0], channels.inputs[0] + 32));
    EXPECT_EQ(std::vector<float>(channels.outputs[1], channels.outputs[1] + 32), std::vector<float>(32, 0.0f));

    core.takeTheSecondInput();
    channels.refill(2);
    info = channels.block(stereo, 32, apart);
    core.processAudioBuffers(info);
    EXPECT_EQ(std::vector<float>(channels.outputs[0], channels.outputs[0] + 32),
              std::vector<float>(channels.inputs[1], channels.inputs[1] + 32));
}

// The host time after a block, to the last bit, from starts and steps where the per-frame
// rounding matters: zero, binade edges, long songs, rates whose step falls exactly half way
// between two units of the sum's binade, and steps too small to move the sum at all.
TEST(RoutedFrames, AdvanceTheHostTimeToTheLastBitOfFrameByFrameAddition)
{
    const std::vector<double> rates = {44100.0, 48000.0, 96000.0, 192000.0, 22050.0, 88200.0, 32000.0, 8000.0,
                                       11025.0, 7.0, 1.0, 3.0e9};
    std::vector<double> starts = {0.0, 1.0, 0.5 - 1e-17, 2.0 - 1e-15, 1.0 / 3.0, 60.0, 3600.0 * 5, 1e9, 4294967295.0 / 48000.0,
                                  1e-300, 5e-324, -1.0};
    // For each rate, starts in the binade where every step is a tie, with an even and an odd
    // last bit.
    for (const double rate : rates)
    {
        const double step = 1.0 / rate;
        const uint64_t bits = bitsOf(step);
        int lowestBit = 0;
        while (((bits | (uint64_t(1) << 52)) >> lowestBit & 1) == 0)
            ++lowestBit;
        int exponent = 0;
        std::frexp(step, &exponent);
        // A unit of the start's binade is twice the step's lowest bit.
        const double tieBinade = std::ldexp(1.0, exponent - 1 - 52 + lowestBit + 1 + 52);
        starts.push_back(tieBinade);
        starts.push_back(tieBinade * (1.0 + std::ldexp(1.0, -52)));
        starts.push_back(tieBinade * 1.75);
    }
    std::mt19937 random(7);
    std::uniform_real_distribution<double> anywhere(0.0, 100000.0);
    for (int i = 0; i < 12; ++i)
        starts.push_back(anywhere(random));

    uint32_t seed = 500;
    for (const double rate : rates)
    {
        for (const double start : starts)
        {
            for (const uint32_t frames : {2u, 64u, 65u, 257u, 4096u})
            {
                SCOPED_TRACE("rate " + std::to_string(rate) + ", start " + std::to_string(start) + ", frames " +
                             std::to_string(frames));
                PluginCore routed;
                FrameByFrameCore frameByFrame;
                ResetInfo reset;
                reset.sampleRate = rate;
                routed.reset(reset);
                frameByFrame.reset(reset);
                const Layout stereo {kChannelFormatStereo, kChannelFormatStereo, 2, 2};
                Buffers routedBuffers(2, 2, frames, Aliasing::kSeparate, seed);
                Buffers expectedBuffers(2, 2, frames, Aliasing::kSeparate, seed);
                ++seed;
                HostInfo routedHost;
                HostInfo expectedHost;
                routedHost.absoluteTimeInSeconds = expectedHost.absoluteTimeInSeconds = start;
                ProcessBufferInfo routedInfo = blockInfo(routedBuffers, stereo, frames, &routedHost);
                ProcessBufferInfo expectedInfo = blockInfo(expectedBuffers, stereo, frames, &expectedHost);
                routed.processAudioBuffers(routedInfo);
                frameByFrame.processAudioBuffers(expectedInfo);
                ASSERT_EQ(bitsOf(routedHost.absoluteTimeInSeconds), bitsOf(expectedHost.absoluteTimeInSeconds))
                    << routedHost.absoluteTimeInSeconds << " vs " << expectedHost.absoluteTimeInSeconds;
                ASSERT_EQ(routedHost.absoluteSampleIndex, expectedHost.absoluteSampleIndex);
            }
        }
    }
}

TEST(RoutedFrames, AdvanceTheHostTimeBlockAfterBlockAcrossBinadesAndRates)
{
    // One core for every block: the time carries on from block to block over binade edges, and
    // the sample rate changes in between.
    PluginCore routed;
    FrameByFrameCore frameByFrame;
    const Layout stereo {kChannelFormatStereo, kChannelFormatStereo, 2, 2};
    FixedChannels routedChannels;
    FixedChannels expectedChannels;
    for (const double rate : {48000.0, 44100.0, 1.0, 3.0e9, 48000.0})
    {
        ResetInfo reset;
        reset.sampleRate = rate;
        routed.reset(reset);
        frameByFrame.reset(reset);
        for (const double edge : {1.0, 2.0, 64.0})
        {
            HostInfo routedHost;
            routedHost.absoluteTimeInSeconds = edge - 100.0 / rate;
            HostInfo expectedHost = routedHost;
            for (const uint32_t frames : {64u, 1u, 64u, 2u, 3u, 64u, 64u, 1000u})
            {
                SCOPED_TRACE("rate " + std::to_string(rate) + ", edge " + std::to_string(edge) + ", frames " +
                             std::to_string(frames));
                ProcessBufferInfo routedInfo = routedChannels.block(stereo, frames, 2 * FixedChannels::kStride);
                ProcessBufferInfo expectedInfo = expectedChannels.block(stereo, frames, 2 * FixedChannels::kStride);
                routedInfo.hostInfo = &routedHost;
                expectedInfo.hostInfo = &expectedHost;
                routed.processAudioBuffers(routedInfo);
                frameByFrame.processAudioBuffers(expectedInfo);
                ASSERT_EQ(bitsOf(routedHost.absoluteTimeInSeconds), bitsOf(expectedHost.absoluteTimeInSeconds));
                ASSERT_EQ(routedHost.absoluteSampleIndex, expectedHost.absoluteSampleIndex);
            }
        }
    }
}

// Sets the thread's rounding mode for its lifetime.
class RoundingMode
{
public:
    explicit RoundingMode(int mode) { std::fesetround(mode); }
    ~RoundingMode() { std::fesetround(FE_TONEAREST); }
    RoundingMode(const RoundingMode&) = delete;
    RoundingMode& operator=(const RoundingMode&) = delete;
};

TEST(RoutedFrames, AdvanceTheHostTimeAsFrameByFrameAdditionRoundsInEveryRoundingMode)
{
    const Layout stereo {kChannelFormatStereo, kChannelFormatStereo, 2, 2};
    FixedChannels routedChannels;
    FixedChannels expectedChannels;
    for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO})
    {
        for (const double rate : {48000.0, 44100.0, 96000.0, 7.0, 65536.0})
        {
            for (const double start : {0.0, 1.0 / 3.0, 60.0, 4294967295.0 / 48000.0, 1e9, 9007199254740992.0})
            {
                SCOPED_TRACE("mode " + std::to_string(mode) + ", rate " + std::to_string(rate) + ", start " +
                             std::to_string(start));
                PluginCore routed;
                FrameByFrameCore frameByFrame;
                HostInfo routedHost;
                HostInfo expectedHost;
                routedHost.absoluteTimeInSeconds = expectedHost.absoluteTimeInSeconds = start;
                ProcessBufferInfo routedInfo = routedChannels.block(stereo, 4096, 2 * FixedChannels::kStride);
                ProcessBufferInfo expectedInfo = expectedChannels.block(stereo, 4096, 2 * FixedChannels::kStride);
                routedInfo.hostInfo = &routedHost;
                expectedInfo.hostInfo = &expectedHost;
                {
                    RoundingMode rounding(mode);
                    ResetInfo reset;
                    reset.sampleRate = rate;
                    routed.reset(reset);
                    frameByFrame.reset(reset);
                    routed.processAudioBuffers(routedInfo);
                    frameByFrame.processAudioBuffers(expectedInfo);
                }
                ASSERT_EQ(bitsOf(routedHost.absoluteTimeInSeconds), bitsOf(expectedHost.absoluteTimeInSeconds))
                    << routedHost.absoluteTimeInSeconds << " vs " << expectedHost.absoluteTimeInSeconds;
            }
        }
    }
}

TEST(RoutedFrames, AdvanceTheHostTimeOfBlocksThatStartAlikeAsFrameByFrameAddition)
{
    // Blocks without host transport all start at 0.0, and a block may start where an earlier one
    // started: the kept advance must be the one of this block's step, frame count and rounding.
    const Layout stereo {kChannelFormatStereo, kChannelFormatStereo, 2, 2};
    CorePair cores;
    struct Step
    {
        double start;
        double rate;
        uint32_t frames;
        int mode;
    };
    const Step steps[] = {
        {0.0, 48000.0, 64, FE_TONEAREST},   {0.0, 48000.0, 64, FE_TONEAREST},  {0.0, 48000.0, 65, FE_TONEAREST},
        {0.0, 44100.0, 65, FE_TONEAREST},   {0.0, 44100.0, 65, FE_UPWARD},     {0.0, 44100.0, 65, FE_DOWNWARD},
        {0.0, 44100.0, 65, FE_TONEAREST},   {5e-324, 44100.0, 512, FE_TONEAREST}, {-1.0, 7.0, 64, FE_TONEAREST},
        {-1.0, 7.0, 64, FE_TOWARDZERO},     {0.0, 48000.0, 4096, FE_TONEAREST}, {0.0, 48000.0, 4096, FE_UPWARD},
        {0.0, 48000.0, 64, FE_TONEAREST},
    };
    uint32_t seed = 1200;
    for (const Step& step : steps)
    {
        SCOPED_TRACE("start " + std::to_string(step.start) + ", rate " + std::to_string(step.rate) + ", frames " +
                     std::to_string(step.frames) + ", mode " + std::to_string(step.mode));
        ResetInfo reset;
        reset.sampleRate = step.rate;
        cores.routed.reset(reset);
        cores.frameByFrame.reset(reset);
        HostInfo routedHost;
        HostInfo expectedHost;
        routedHost.absoluteTimeInSeconds = expectedHost.absoluteTimeInSeconds = step.start;
        cores.prepare(stereo, step.frames, 2 * FixedChannels::kStride, seed++);
        cores.routedInfo.hostInfo = &routedHost;
        cores.expectedInfo.hostInfo = &expectedHost;
        {
            RoundingMode rounding(step.mode);
            ASSERT_NO_FATAL_FAILURE(cores.expectSameSamples());
        }
        ASSERT_EQ(bitsOf(routedHost.absoluteTimeInSeconds), bitsOf(expectedHost.absoluteTimeInSeconds))
            << routedHost.absoluteTimeInSeconds << " vs " << expectedHost.absoluteTimeInSeconds;
        ASSERT_EQ(routedHost.absoluteSampleIndex, expectedHost.absoluteSampleIndex);
    }
}

class RecordingQueue : public IMidiEventQueue
{
public:
    explicit RecordingQueue(uint32_t events) : eventCount(events) {}
    uint32_t getEventCount() override { return eventCount; }
    bool fireMidiEvents(unsigned int sampleOffset) override
    {
        offsets.push_back(sampleOffset);
        return false;
    }
    uint32_t eventCount;
    std::vector<uint32_t> offsets;
};

TEST(RoutedFrames, FireTheMidiEventsOfEveryFrameInOrderWhenTheBlockHasEvents)
{
    PluginCore routed;
    FrameByFrameCore frameByFrame;
    const Layout stereo {kChannelFormatStereo, kChannelFormatStereo, 2, 2};
    Buffers routedBuffers(2, 2, 40, Aliasing::kSeparate, 9);
    Buffers expectedBuffers(2, 2, 40, Aliasing::kSeparate, 9);
    RecordingQueue routedQueue(3);
    RecordingQueue expectedQueue(3);
    ProcessBufferInfo routedInfo = blockInfo(routedBuffers, stereo, 40, nullptr, &routedQueue);
    ProcessBufferInfo expectedInfo = blockInfo(expectedBuffers, stereo, 40, nullptr, &expectedQueue);
    routed.processAudioBuffers(routedInfo);
    frameByFrame.processAudioBuffers(expectedInfo);
    EXPECT_EQ(routedQueue.offsets, expectedQueue.offsets);
    EXPECT_EQ(routedQueue.offsets.size(), 40u);
    EXPECT_EQ(routedBuffers.arena, expectedBuffers.arena);
}

TEST(RoutedFrames, DoNotAskAQueueWithoutEventsFrameByFrame)
{
    // No events in the block: nothing to deliver in any frame. When outputs overlap inputs the
    // last frame goes through the core, which asks for its frame.
    PluginCore routed;
    const Layout stereo {kChannelFormatStereo, kChannelFormatStereo, 2, 2};
    Buffers separate(2, 2, 16, Aliasing::kSeparate, 3);
    RecordingQueue queue(0);
    ProcessBufferInfo info = blockInfo(separate, stereo, 16, nullptr, &queue);
    routed.processAudioBuffers(info);
    EXPECT_TRUE(queue.offsets.empty());

    Buffers crossed(2, 2, 16, Aliasing::kCrossed, 3);
    info = blockInfo(crossed, stereo, 16, nullptr, &queue);
    routed.processAudioBuffers(info);
    EXPECT_EQ(queue.offsets, std::vector<uint32_t>({15}));
}

// A core with a smoothed parameter: the per-frame parameter pass is spared only in blocks in
// which no parameter smooths.
class SmoothedCore : public PluginCore
{
public:
    SmoothedCore()
    {
        ramp = new PluginParameter(42, "Ramp", "", kContinuousA, 0.0, 1.0, 0.0, kLinearTaper, 2);
        ramp->setSmoothingType(kLinearSmoothing);
        addPluginParameter(ramp, 44100.0);
        initPluginParameterArray();
    }
    bool postUpdatePluginParameter(int, double, ParameterUpdateInfo& info) override
    {
        updates += info.isSmoothingUpdate ? 1 : 0;
        return false;
    }
    PluginParameter* ramp;
    int updates = 0;
};

TEST(RoutedFrames, SpareTheParameterPassOnlyInBlocksWithoutSmoothing)
{
    SmoothedCore core;
    const Layout stereo {kChannelFormatStereo, kChannelFormatStereo, 2, 2};
    Buffers buffers(2, 2, 32, Aliasing::kSeparate, 4);
    ProcessBufferInfo info = blockInfo(buffers, stereo, 32, nullptr);

    core.ramp->setParameterSmoothing(true);
    core.ramp->setControlValue(1.0, false);
    core.processAudioBuffers(info);
    EXPECT_EQ(core.updates, 32) << "one smoothing step per frame";

    core.ramp->setParameterSmoothing(false);
    core.updates = 0;
    core.processAudioBuffers(info);
    EXPECT_EQ(core.updates, 0);
    // Outside a block the pass does its work whatever the last block decided.
    core.ramp->setParameterSmoothing(true);
    core.ramp->setControlValue(0.0, false);
    core.doSampleAccurateParameterUpdates();
    EXPECT_EQ(core.updates, 1);
}

}  // namespace
