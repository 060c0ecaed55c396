// Proves that IAudioProcessor::process allocates nothing: this binary links the allocation
// counter, which replaces the global operator new (the loaded bundle's allocations come here
// too), and counts every allocation made while it counts, around blocks that carry parameter
// changes, events, a process context and output parameter changes, processed, bypassed and
// without audio.

#include "vst3plugin.h"
#include "vst3harness.h"

#include "plugincore.h"

#include "allocationcounter.h"
#include "hostblocks.h"

#include "public.sdk/source/vst/hosting/hostclasses.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::AllocationCounter;
using namespace Steinberg;
using namespace Steinberg::Vst;
using Steinberg::Vst::Morvel::VST3Plugin;

// The product's core with a smoothed parameter, a meter and a MIDI counter.
class BusyCore : public PluginCore
{
public:
    BusyCore()
    {
        auto* smoothed = new PluginParameter(20, "Smoothed", "", kContinuousA, 0.0, 1.0, 0.0);
        smoothed->setParameterSmoothing(true);
        addPluginParameter(smoothed);
        addPluginParameter(new PluginParameter(30, "Meter", 10.0, 500.0, kDetectModePeak, kLinearMeterCal));
        initPluginParameterArray();
    }
    bool processMIDIEvent(midiEvent&) override
    {
        ++events;
        return true;
    }
    int events = 0;
};

PluginCore* makeBusyCore()
{
    return new BusyCore;
}

int meterReports = 0;

int countAllocationsOverBlocks(IAudioProcessor* processor, Vst3Harness::ProcessBlock& block, int32 frames)
{
    AllocationCounter counter;
    meterReports += VstSourceTest::processBlocksOfEveryKind(processor, block, frames);
    return counter.count();
}

TEST (ProcessAllocation, InProcessBlocksAllocateNothing)
{
    HostApplication host;
    IPtr<VST3Plugin> plugin = owned(new VST3Plugin(makeBusyCore));
    ASSERT_EQ(plugin->initialize(&host), kResultOk);
    ProcessSetup setup {kRealtime, kSample32, 256, 48000.0};
    ASSERT_EQ(plugin->setupProcessing(setup), kResultOk);
    ASSERT_EQ(plugin->setActive(true), kResultOk);
    Vst3Harness::ProcessBlock block({2}, {2}, 256, 48000.0);
    block.inputs().fillRamp(0, 0, 0.1f, 0.001f);

    EXPECT_EQ(countAllocationsOverBlocks(plugin.get(), block, 256), 0);
    EXPECT_GT(static_cast<BusyCore*>(plugin->getPluginCore())->events, 0);
    EXPECT_GT(meterReports, 0) << "output parameter changes were written";
    plugin->terminate();
}

TEST (ProcessAllocation, TheBundlesBlocksAllocateNothing)
{
    std::string error;
    auto module = Vst3Harness::Module::load(TAVELMOOR_BUNDLE_PATH, error);
    ASSERT_TRUE(module) << error;
    auto instance = Vst3Harness::PluginInstance::createAudioEffect(*module, error);
    ASSERT_TRUE(instance) << error;
    ASSERT_EQ(instance->initialize(), kResultOk);
    ASSERT_EQ(instance->setupProcessing(44100.0, 512), kResultOk);
    ASSERT_EQ(instance->activate(), kResultOk);
    Vst3Harness::ProcessBlock block({2}, {2}, 512, 44100.0);
    block.inputs().fillRamp(0, 1, -0.1f, 0.001f);

    EXPECT_EQ(countAllocationsOverBlocks(instance->processor(), block, 512), 0);

    // The counter sees the bundle's own allocations: new buses on the main thread.
    instance->deactivate();
    SpeakerArrangement stereo = SpeakerArr::kStereo;
    {
        AllocationCounter counter;
        instance->processor()->setBusArrangements(&stereo, 1, &stereo, 1);
        EXPECT_GT(counter.count(), 0);
    }
    instance.reset();
}

} // namespace
