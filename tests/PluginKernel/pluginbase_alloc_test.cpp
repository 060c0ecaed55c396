// Proves that block processing allocates nothing: this binary links the allocation counter,
// which replaces the global operator new, and counts every allocation made while it counts.
#include "plugincore.h"

#include "allocationcounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using TestSupport::AllocationCounter;

// Ramps forever between two targets, one value per frame.
class RampQueue : public IParameterUpdateQueue
{
public:
    uint32_t getParameterIndex() override { return 0; }
    bool getValueAtOffset(long, double, double&) override { return false; }
    // Advances before reading, so the first call gives 0.01 and the hundredth wraps to 0.0. The
    // return value is true on even positions and false on odd ones, so the caller meets both
    // answers during a block.
    bool getNextValue(double& value) override
    {
        position = (position + 1) % 100;
        value = position / 100.0;
        return position % 2 == 0;
    }
    uint32_t position = 0;
};

class CountingMidiQueue : public IMidiEventQueue
{
public:
    // Reports an empty queue although calls to fireMidiEvents are still tallied, so fired measures
    // how often the core asks, not how many events exist.
    uint32_t getEventCount() override { return 0; }
    bool fireMidiEvents(unsigned int) override
    {
        ++fired;
        return false;
    }
    uint32_t fired = 0;
};

// The product's core with smoothed, bound and meter parameters of every kind.
class BusyCore : public PluginCore
{
public:
    explicit BusyCore(bool sampleAccurate)
    {
        // Selects the automation path before any parameter is added or any block runs; the test is
        // run once with each value.
        apiSpecificInfo.vst3SampleAccurateAutomation = sampleAccurate;

        auto* onePole = new PluginParameter(1, "Gain", "dB", kContinuousA, -60.0, 12.0, 0.0, kLinearTaper, 1);
        onePole->setParameterSmoothing(true);
        // The bound variables are members of this object, so the parameters hold addresses that
        // are valid only while the core stays in place.
        onePole->setBoundVariable(&gain, kBoundDouble);
        addPluginParameter(onePole);

        auto* linear = new PluginParameter(2, "Mix", "%", kContinuousB, 0.0, 100.0, 50.0, kLogTaper, 1);
        linear->setSmoothingType(kLinearSmoothing);
        linear->setParameterSmoothing(true);
        linear->setBoundVariable(&mix, kBoundFloat);
        linear->setParameterUpdateQueue(&queue);
        addPluginParameter(linear);

        auto* steps = new PluginParameter(3, "Steps", "", kInt, -8.0, 8.0, 0.0, kLinearTaper, 0);
        steps->setBoundVariable(&stepCount, kBoundInt);
        addPluginParameter(steps);

        auto* voices = new PluginParameter(4, "Voices", "", kInt, 0.0, 16.0, 4.0, kLinearTaper, 0);
        voices->setBoundVariable(&voiceCount, kBoundUInt);
        addPluginParameter(voices);

        auto* meter = new PluginParameter(5, "Level", 10.0, 500.0, kDetectModeRMS, kLogMeterCal);
        meter->setBoundVariable(&level, kBoundFloat);
        addPluginParameter(meter);

        initPluginParameterArray();
    }

    bool processAudioFrame(ProcessFrameInfo& frame) override
    {
        // The base class fills the output frame first; only then does channel 0 hold the sample
        // that the meter variable should carry.
        const bool result = PluginCore::processAudioFrame(frame);
        level = frame.audioOutputFrame[0];
        return result;
    }

    void moveTargets(double position)
    {
        // A position from 0 to 1 spans the full -60 to 12 range: 0.25 gives -42.
        setPIParamValue(1, -60.0 + 72.0 * position);
        setPIParamValueNormalized(2, position, true);
        setPIParamValue(3, 8.0 * position);
        setPIParamValue(4, 16.0 * position);
    }

    RampQueue queue;
    double gain = 0.0;
    float mix = 0.0f;
    int32_t stepCount = 0;
    uint32_t voiceCount = 0;
    float level = 0.0f;
};

// Owns the samples and the pointer tables that info refers to. A copy's info would still point
// into the original's tables, so blocks are used in place.
struct StereoBlock
{
    explicit StereoBlock(uint32_t frames) : in(2, std::vector<float>(frames, 0.25f)), out(2, std::vector<float>(frames))
    {
        inPointers = {in[0].data(), in[1].data()};
        outPointers = {out[0].data(), out[1].data()};
        info.inputs = inPointers.data();
        info.outputs = outPointers.data();
        info.numAudioInChannels = 2;
        info.numAudioOutChannels = 2;
        info.numFramesToProcess = frames;
    }
    std::vector<std::vector<float>> in;
    std::vector<std::vector<float>> out;
    std::vector<float*> inPointers;
    std::vector<float*> outPointers;
    ProcessBufferInfo info;
};

// Guards the zero expected below: without a working counter, that test would pass whatever the
// core allocated.
TEST(RealTime, CounterSeesAllocations)
{
    AllocationCounter counter;
    auto probe = std::make_unique<int>(1);
    EXPECT_EQ(counter.count(), 1);
}

class RealTimeBlocks : public ::testing::TestWithParam<bool>
{
};

TEST_P(RealTimeBlocks, ProcessingAllocatesNothing)
{
    BusyCore core(GetParam());
    ResetInfo resetInfo;
    resetInfo.sampleRate = 48000.0;
    core.reset(resetInfo);

    StereoBlock small(64);
    StereoBlock large(4096);
    HostInfo host;
    CountingMidiQueue midi;
    for (StereoBlock* block : {&small, &large})
    {
        block->info.hostInfo = &host;
        block->info.midiEventQueue = &midi;
    }

    int allocations = 0;
    {
        AllocationCounter counter;
        for (int i = 0; i < 20; ++i)
        {
            // Positions cycle through 0, 0.25, 0.5, 0.75 and 1, so targets change before every
            // block.
            core.moveTargets((i % 5) / 4.0);
            core.processAudioBuffers(i % 4 == 0 ? large.info : small.info);
        }
        // Read inside the scope and checked after it, so nothing the assertions allocate can enter
        // the count.
        allocations = counter.count();
    }

    EXPECT_EQ(allocations, 0);
    // One call per frame: i = 0, 4, 8, 12 and 16 use the large block and the other 15 the small
    // one, 21440 in all.
    EXPECT_EQ(midi.fired, 5u * 4096u + 15u * 64u);
    EXPECT_EQ(large.out[1][4095], 0.25f);
    EXPECT_EQ(core.getPIParamValueDouble(5), static_cast<double>(0.25f));
    EXPECT_NE(core.gain, 0.0);
    // The last pass has i = 19, hence position 1.0 and 16 voices.
    EXPECT_EQ(core.voiceCount, 16u);
}

INSTANTIATE_TEST_SUITE_P(Automation, RealTimeBlocks, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Gives each run a readable suffix in place of its index.
                             return info.param ? "SampleAccurate" : "PerBlock";
                         });
}  // namespace
