// The audio-processor side of the plug-in object in-process, with cores built on the product's:
// parameter changes, bypass, meters, MIDI, transport, latency and tail, set-up and activation,
// bus arrangements, and blocks a host may send without audio or with odd answers.

#include "vst3plugin.h"

#include "hosttext.h"
#include "parameterchanges.h"
#include "processblock.h"
#include "vstparamupdatequeue.h"

#include "plugincore.h"

#include "public.sdk/source/vst/hosting/hostclasses.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using Steinberg::Vst::Morvel::VST3Plugin;
using Vst3Harness::fieldText;
using Vst3Harness::ProcessBlock;

// The same numbers serve as host parameter ids in the change queues and as control ids in
// kernelParameter, so a value set through one can be read back through the other.
constexpr ParamID kLoad01Id = 0;
constexpr ParamID kBypassId = 131072;
constexpr int kGainId = 20;     // continuous, no smoothing
constexpr int kSmoothedId = 21; // continuous, smoothed
constexpr int kMeterAId = 30;
constexpr int kMeterBId = 31;

// What a core saw of a block.
struct FrameRecord
{
    // The frame the core had last been given when the event arrived. It is kept beside the event's
    // own midiSampleOffset so a test can compare the two.
    uint32_t frame;
    midiEvent event;
};

// Settings the next core made takes (the plug-in object's factory takes no arguments).
struct CoreSettings
{
    // The defaults describe a plain effect: no side chain, no latency, no tail, and automation
    // that applies the last point of each queue. A test changes just the fields it is about.
    bool sidechain = false;
    bool sampleAccurate = false;
    uint32_t latency = 0;
    double tailMs = 0.0;
    bool infiniteTail = false;
};
// Read once, in the ProcessRecordingCore constructor. A test must therefore fill it before it
// calls make; later changes do not reach a core that already exists. TearDown puts the defaults
// back so that no setting leaks into the next test.
CoreSettings nextCore;

// The product's core plus parameters of the kinds the block processing treats differently, and a
// record of what reached it.
class ProcessRecordingCore : public PluginCore
{
public:
    // The parameters are added on top of those the base constructor brings, and
    // initPluginParameterArray runs after the last of them. LateMeterCore shows the other order.
    ProcessRecordingCore()
    {
        // The range of 0 to 10 keeps host and core values apart: a normalized 0.5 must read back
        // as 5.0, so a value stored without conversion would be noticed.
        addPluginParameter(new PluginParameter(kGainId, "Gain", "", kContinuousA, 0.0, 10.0, 0.0));
        auto* smoothed = new PluginParameter(kSmoothedId, "Smoothed", "", kContinuousA, 0.0, 1.0, 0.0);
        smoothed->setParameterSmoothing(true);
        addPluginParameter(smoothed);
        // Meter A is added before meter B, and the meter test relies on this order when it expects
        // A at sample offset 0 and B at offset 1.
        addPluginParameter(new PluginParameter(kMeterAId, "MeterA", 10.0, 500.0, kDetectModePeak, kLinearMeterCal));
        addPluginParameter(new PluginParameter(kMeterBId, "MeterB", 10.0, 500.0, kDetectModePeak, kLinearMeterCal));
        initPluginParameterArray();
        pluginDescriptor.hasSidechain = nextCore.sidechain;
        pluginDescriptor.latencyInSamples = nextCore.latency;
        pluginDescriptor.tailTimeInMSec = nextCore.tailMs;
        pluginDescriptor.infiniteTailVST3 = nextCore.infiniteTail;
        apiSpecificInfo.vst3SampleAccurateAutomation = nextCore.sampleAccurate;
    }

    // Runs once for each block the core is given, which makes the blocks counter the tests'
    // evidence of whether the core ran at all. The call still goes on to the base class, so the
    // product's processing is unchanged.
    bool preProcessAudioBuffers(ProcessBufferInfo& info) override
    {
        ++blocks;
        // A member-wise copy. After the block the tests look only at its channel counts and
        // channel formats, not at what any copied pointer leads to.
        lastBlock = info;
        // The host information is copied by value at the start of the block. If the pointer were
        // null, hostAtStart would keep the values of an earlier block.
        if (info.hostInfo)
            hostAtStart = *info.hostInfo;
        return PluginCore::preProcessAudioBuffers(info);
    }
    // The frame number is stored before the base class runs, so an event that arrives during that
    // call is recorded with this frame and not with the one before it.
    bool processAudioFrame(ProcessFrameInfo& frame) override
    {
        currentFrame = frame.currentFrame;
        auxInputChannels = frame.numAuxAudioInChannels;
        return PluginCore::processAudioFrame(frame);
    }
    // Records the event and claims it as handled without calling the base class. The list is never
    // cleared here, so it grows over all the blocks of a test.
    bool processMIDIEvent(midiEvent& event) override
    {
        midi.push_back({currentFrame, event});
        return true;
    }
    // The copy is taken before the base class sees the structure, so the record holds what the
    // plug-in object passed in.
    bool reset(ResetInfo& info) override
    {
        resets.push_back(info);
        return PluginCore::reset(info);
    }

    // Stays 0 as long as blocks are bypassed, refused or without audio.
    int blocks = 0;
    ProcessBufferInfo lastBlock;
    HostInfo hostAtStart;
    uint32_t currentFrame = 0;
    // Overwritten by every frame, so after a block it holds what the last frame reported. If the
    // core did not run, it holds the value of an earlier block.
    uint32_t auxInputChannels = 0;
    std::vector<FrameRecord> midi;
    std::vector<ResetInfo> resets;
};

PluginCore* makeRecordingCore()
{
    return new ProcessRecordingCore;
}

// Differs from the product's core only in the plug-in type given to the base constructor. The bus
// arrangement cases use it because an instrument is expected to accept an empty input arrangement,
// which an effect refuses.
class InstrumentCore : public PluginCore
{
public:
    InstrumentCore() : PluginCore(kInstrumentPlugin) {}
};

PluginCore* makeInstrumentCore()
{
    return new InstrumentCore;
}

// The product's core with a meter added after its parameter arrays were built.
class LateMeterCore : public PluginCore
{
public:
    // The base constructor has finished when this meter is added, and no second
    // initPluginParameterArray call follows.
    LateMeterCore() { addPluginParameter(new PluginParameter(kMeterAId, "Late", 10.0, 500.0, kDetectModePeak, kLinearMeterCal)); }
};

PluginCore* makeLateMeterCore()
{
    return new LateMeterCore;
}

// Stands for a factory that fails. make compares against this very function to know that
// initialize should answer kResultFalse.
PluginCore* makeNoCore()
{
    return nullptr;
}

// Each test first calls make, perhaps after filling nextCore, then sends blocks through process
// and inspects the core, the parameters and the block's output lists.
class ProcessorFixture : public ::testing::Test
{
protected:
    // The pointer is null if make never ran, or if a test ended its plug-in itself and cleared the
    // pointer, as the looping tests do. The check keeps terminate from being called through null
    // in those cases.
    void TearDown() override
    {
        if (plugin)
            plugin->terminate();
        nextCore = CoreSettings();
    }

    // Creates and initializes the plug-in object and, unless told otherwise, brings it to the
    // active state. Tests that ask for bus arrangements or watch resets pass false and make those
    // calls themselves. A failed ASSERT_EQ here leaves only this function, not the calling test.
    void make(VST3Plugin::PluginCoreFactory factory = makeRecordingCore, bool activate = true)
    {
        plugin = owned(new VST3Plugin(factory));
        ASSERT_EQ(plugin->initialize(host.get()), factory == makeNoCore ? kResultFalse : kResultOk);
        if (!activate)
            return;
        // Set-up comes before activation because setActive resets the core with the stored set-up.
        // The 512 frames are an upper limit, and the fixture's tests send blocks of at most 64.
        ProcessSetup setup {kRealtime, kSample32, 512, 44100.0};
        plugin->setupProcessing(setup);
        plugin->setActive(true);
    }

    // The cast is unchecked, so this is valid only while the plug-in holds a ProcessRecordingCore.
    // Tests with the late-meter, instrument or missing core must not call it.
    ProcessRecordingCore& core() { return *static_cast<ProcessRecordingCore*>(plugin->getPluginCore()); }
    // Dereferences the lookup result at once, so the id has to belong to a parameter the core has
    // registered.
    PluginParameter& kernelParameter(int id) { return *core().getPluginParameterByControlID(id); }
    tresult process(ProcessBlock& block, int32 frames) { return block.process(plugin.get(), frames); }

    // Declared before plugin, and members are destroyed in reverse order, so the host context that
    // initialize received outlives the plug-in object.
    std::unique_ptr<HostApplication> host = std::make_unique<HostApplication>();
    IPtr<VST3Plugin> plugin;
};

// Copies a channel into a vector so that EXPECT_EQ compares all samples and prints them on
// failure, where comparing the pointers would only compare addresses.
std::vector<float> samples(const float* channel, int32 frames)
{
    return std::vector<float>(channel, channel + frames);
}

//--- parameter changes -------------------------------------------------------------------------

TEST_F (ProcessorFixture, TheLastPointOfEachQueueWins)
{
    make();
    ProcessBlock block({2}, {2}, 64);
    // The values go down and then up, so neither the first point, 0.9, nor the largest can pass
    // for the last. The last point, 0.5, gives 5.0 in the range 0 to 10.
    block.inputChanges().addChange(kGainId, 0, 0.9);
    block.inputChanges().addChange(kGainId, 10, 0.2);
    block.inputChanges().addChange(kGainId, 40, 0.5);
    // A second queue after the gain's shows that the pass goes on to the next parameter once a
    // queue's last point has been taken.
    block.inputChanges().addChange(kLoad01Id, 3, 1.0);
    ASSERT_EQ(process(block, 64), kResultOk);
    EXPECT_DOUBLE_EQ(kernelParameter(kGainId).getControlValue(), 5.0);
    EXPECT_DOUBLE_EQ(kernelParameter(kLoad01Id).getControlValue(), 1.0);
}

TEST_F (ProcessorFixture, ASmoothedParameterTakesTheLastPointAsItsTarget)
{
    make();
    ProcessBlock block({2}, {2}, 64);
    block.inputChanges().addChange(kSmoothedId, 0, 0.1);
    // The point sits at the last frame of the block, yet the value has already moved by the end of
    // it. That is possible only if the offset is ignored and the smoothing runs towards 0.8 over
    // the block's frames.
    block.inputChanges().addChange(kSmoothedId, 63, 0.8);
    ASSERT_EQ(process(block, 64), kResultOk);
    PluginParameter& smoothed = kernelParameter(kSmoothedId);
    // The tolerance leaves room for single precision: 0.8 stored as a float is off by about
    // 1.2e-8, which is below 1e-7 but too much for EXPECT_DOUBLE_EQ.
    EXPECT_NEAR(smoothed.getSmoothedTargetValue(), 0.8, 1e-7);
    EXPECT_GT(smoothed.getControlValue(), 0.0) << "the block's frames moved it";
    EXPECT_LT(smoothed.getControlValue(), 0.8) << "but not all the way";
}

// Queues are read in the order they were added: gain is applied, the bypass change is applied and
// stops the pass, and the third queue is not reached. The block then follows the new bypass state
// at once, although the change carries offset 7.
TEST_F (ProcessorFixture, ABypassChangeIsAppliedAndEndsThePass)
{
    make();
    ProcessBlock block({2}, {2}, 32);
    block.inputs().fillRamp(0, 0, 0.5f, 0.01f);
    block.inputs().fillRamp(0, 1, -0.5f, 0.01f);
    // A value other than 0 is needed here. Otherwise the 0 reported under bypass could simply be
    // the meter's own value.
    kernelParameter(kMeterAId).setControlValue(0.6, false);
    block.inputChanges().addChange(kGainId, 0, 0.3);
    block.inputChanges().addChange(kBypassId, 7, 1.0);
    // Its position after the bypass change is the point of this entry. Added earlier, it would be
    // applied as the gain change is.
    block.inputChanges().addChange(kLoad01Id, 0, 1.0);
    ASSERT_EQ(process(block, 32), kResultOk);

    EXPECT_TRUE(plugin->isBypassed());
    EXPECT_DOUBLE_EQ(kernelParameter(kGainId).getControlValue(), 3.0) << "before the bypass change";
    EXPECT_DOUBLE_EQ(kernelParameter(kLoad01Id).getControlValue(), 0.0) << "after it";
    EXPECT_EQ(core().blocks, 0) << "the same block is passed through unprocessed";
    EXPECT_EQ(samples(block.outputs().channel(0, 0), 32), samples(block.inputs().channel(0, 0), 32));
    EXPECT_EQ(samples(block.outputs().channel(0, 1), 32), samples(block.inputs().channel(0, 1), 32));
    auto* meterA = block.outputChanges().findQueue(kMeterAId);
    ASSERT_NE(meterA, nullptr);
    EXPECT_EQ(meterA->valueAt(0), 0.0) << "meters read 0 while bypassed";

    block.nextBlock();
    block.inputChanges().addChange(kBypassId, 0, 0.0);
    ASSERT_EQ(process(block, 32), kResultOk);
    EXPECT_FALSE(plugin->isBypassed());
    // The block that switches bypass off is itself processed, so the count goes from 0 to 1 in
    // this call.
    EXPECT_EQ(core().blocks, 1);
    // Bypass reported 0 but left the meter's stored value alone, so 0.6 shows up again. The
    // expected value goes through float because 0.6 has no exact float form and the double 0.6
    // would not match. The quarter values in the other meter tests need no such step.
    EXPECT_DOUBLE_EQ(block.outputChanges().findQueue(kMeterAId)->valueAt(0), static_cast<double>(0.6f));
}

// The empty queue divides the list: the gain change before it gives 4.0, while the load and bypass
// changes after it have no effect. This differs from a queue with an unknown id, which is merely
// skipped.
TEST_F (ProcessorFixture, AQueueWithoutPointsEndsThePass)
{
    make();
    ProcessBlock block({2}, {2}, 32);
    block.inputChanges().addChange(kGainId, 0, 0.4);
    // Adds a queue that has an id but no points, unlike addChange, which also adds a point.
    block.inputChanges().addQueue(kSmoothedId);
    block.inputChanges().addChange(kLoad01Id, 0, 1.0);
    block.inputChanges().addChange(kBypassId, 0, 1.0);
    ASSERT_EQ(process(block, 32), kResultOk);
    EXPECT_DOUBLE_EQ(kernelParameter(kGainId).getControlValue(), 4.0);
    EXPECT_DOUBLE_EQ(kernelParameter(kLoad01Id).getControlValue(), 0.0);
    EXPECT_FALSE(plugin->isBypassed());
}

TEST_F (ProcessorFixture, OtherIdsArePassedOver)
{
    make();
    ProcessBlock block({2}, {2}, 32);
    block.inputChanges().addChange(0x70727374, 0, 1.0); // the program change
    block.inputChanges().addChange(999, 0, 1.0);
    // Placed last on purpose of the order: it takes effect only if both unknown ids before it are
    // passed over without ending the pass.
    block.inputChanges().addChange(kGainId, 0, 0.1);
    ASSERT_EQ(process(block, 32), kResultOk);
    EXPECT_DOUBLE_EQ(kernelParameter(kGainId).getControlValue(), 1.0);
}

TEST_F (ProcessorFixture, AParameterFlushWithoutAudioIsApplied)
{
    // The parameter flush a host sends while it processes no audio: no buses, no frames.
    make();
    ProcessBlock block({2}, {2}, 32);
    block.inputChanges().addChange(kGainId, 0, 0.7);
    block.inputChanges().addChange(kBypassId, 0, 1.0);
    // The data is prepared first and stripped of its buses afterwards, so the change lists stay in
    // place while the audio side is empty.
    ProcessData& data = block.prepare(0);
    data.numInputs = data.numOutputs = 0;
    data.inputs = data.outputs = nullptr;
    ASSERT_EQ(plugin->process(data), kResultOk);
    // Both queues take effect although there is nothing to process: 0.7 gives 7.0, and the bypass
    // change after it is reached as well.
    EXPECT_DOUBLE_EQ(kernelParameter(kGainId).getControlValue(), 7.0);
    EXPECT_TRUE(plugin->isBypassed());
    EXPECT_EQ(core().blocks, 0) << "the core does not run without audio";
    // The core has two meters, but without audio neither is written to the output list.
    EXPECT_EQ(block.outputChanges().getParameterCount(), 0);
}

//--- blocks without audio and odd host answers ----------------------------------------------------

TEST_F (ProcessorFixture, BlocksWithoutAudioAreAcceptedAndLeftUntouched)
{
    make();
    struct Case
    {
        // The name goes into SCOPED_TRACE, so a failure inside the loop says which kind of block
        // caused it.
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        // Each one spoils a single property of a block that is otherwise valid.
        void (*spoil)(ProcessData&);
    };
    const Case cases[] = {
        {"no input bus", [](ProcessData& d) { d.numInputs = 0; }},
        {"no output bus", [](ProcessData& d) { d.numOutputs = 0; }},
        {"null input buses", [](ProcessData& d) { d.inputs = nullptr; }},
        {"null output buses", [](ProcessData& d) { d.outputs = nullptr; }},
        {"null input channel array", [](ProcessData& d) { d.inputs[0].channelBuffers32 = nullptr; }},
        {"null output channel array", [](ProcessData& d) { d.outputs[0].channelBuffers32 = nullptr; }},
        {"zero input channels", [](ProcessData& d) { d.inputs[0].numChannels = 0; }},
        {"zero output channels", [](ProcessData& d) { d.outputs[0].numChannels = 0; }},
        {"negative channels", [](ProcessData& d) { d.outputs[0].numChannels = -3; }},
        {"zero frames", [](ProcessData& d) { d.numSamples = 0; }},
        {"negative frames", [](ProcessData& d) { d.numSamples = -64; }},
        {"64-bit samples", [](ProcessData& d) { d.symbolicSampleSize = kSample64; }},
    };
    // One plug-in object goes through all cases, so a block that left it in a bad state would also
    // show in the cases after it.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new block for each case, so that the pointers and counts spoiled by one case do not
        // reach the next.
        ProcessBlock block({2}, {2}, 32);
        block.inputs().fill(0.5f);
        // The marker 9.0 differs from both the input, 0.5, and silence, 0.0. An output that was
        // copied, processed or cleared would therefore be noticed.
        block.outputs().fill(9.0f);
        ProcessData& data = block.prepare(32);
        c.spoil(data);
        // The plug-in is called directly with the edited data, not through the fixture's process,
        // which takes a frame count and offers no place to alter the data first.
        EXPECT_EQ(plugin->process(data), kResultOk);
        // The first frame of channel 0 and the last frame of channel 1 stand for the whole output.
        EXPECT_EQ(block.outputs().channel(0, 0)[0], 9.0f);
        EXPECT_EQ(block.outputs().channel(0, 1)[31], 9.0f);
        EXPECT_EQ(core().blocks, 0);
    }
}

// One input channel and the opposite output channel are null. Output 0 has a source but nowhere to
// go and keeps its 9.0. Output 1 has a buffer but no source and becomes 0.0, which differs from
// both fill values.
TEST_F (ProcessorFixture, NullChannelBuffersReadAsSilenceAndAreNotWritten)
{
    make();
    ProcessBlock block({2}, {2}, 16);
    block.inputs().fill(0.5f);
    block.outputs().fill(9.0f);
    ProcessData& data = block.prepare(16);
    data.inputs[0].channelBuffers32[1] = nullptr;
    data.outputs[0].channelBuffers32[0] = nullptr;
    ASSERT_EQ(plugin->process(data), kResultOk);
    // The nulls above were written through channelBuffers32 into the pointer array itself, so the
    // layout is put back before channel is used to look at the samples.
    block.inputs().restoreLayout();
    block.outputs().restoreLayout();
    EXPECT_EQ(samples(block.outputs().channel(0, 0), 16), std::vector<float>(16, 9.0f));
    EXPECT_EQ(samples(block.outputs().channel(0, 1), 16), std::vector<float>(16, 0.0f));
}

TEST_F (ProcessorFixture, NeverTouchesMoreChannelsThanTheHostPassed)
{
    // Stereo arrangements, one channel each from the host.
    make();
    ProcessBlock block({1}, {1}, 16);
    block.inputs().fill(0.25f);
    ASSERT_EQ(process(block, 16), kResultOk);
    // The core is told the counts of this block, 1 and 1, not the 2 and 2 of the arrangements.
    // Otherwise it would reach for channel pointers the host did not supply.
    EXPECT_EQ(core().lastBlock.numAudioInChannels, 1u);
    EXPECT_EQ(core().lastBlock.numAudioOutChannels, 1u);
    EXPECT_EQ(samples(block.outputs().channel(0, 0), 16), std::vector<float>(16, 0.25f));
}

// Host lists that answer with errors and nonsense.
class BrokenParameterChanges : public IParameterChanges
{
public:
    // The count is what the test sets and need not match what getParameterData can deliver.
    int32 PLUGIN_API getParameterCount() override { return count; }
    // Only index 1 yields a queue. With a count of 3 the reader meets null, then a queue whose
    // points fail, then null again.
    IParamValueQueue* PLUGIN_API getParameterData(int32 index) override
    {
        return index == 1 ? &queue : nullptr;
    }
    // Refuses every new queue with a null pointer and the index -1. This is the answer the plug-in
    // gets when the object serves as the output list and a meter is to be reported.
    IParamValueQueue* PLUGIN_API addParameterData(const ParamID&, int32& index) override
    {
        index = -1;
        return nullptr;
    }
    DECLARE_FUNKNOWN_METHODS

    class FailingQueue : public IParamValueQueue
    {
    public:
        // Uses the id of a real parameter, so the reader gets as far as asking for points. With an
        // unknown id the queue could be passed over before that.
        ParamID PLUGIN_API getParameterId() override { return kGainId; }
        int32 PLUGIN_API getPointCount() override { return 5; }
        // Fails for every index and writes neither output argument, although getPointCount
        // promises five points. A reader that ignored the result would use values that were never
        // set.
        tresult PLUGIN_API getPoint(int32, int32&, ParamValue&) override { return kResultFalse; }
        tresult PLUGIN_API addPoint(int32, ParamValue, int32&) override { return kResultFalse; }
        DECLARE_FUNKNOWN_METHODS
    } queue;
    int32 count = 3;
};
IMPLEMENT_FUNKNOWN_METHODS(BrokenParameterChanges, IParameterChanges, IParameterChanges::iid)
IMPLEMENT_FUNKNOWN_METHODS(BrokenParameterChanges::FailingQueue, IParamValueQueue, IParamValueQueue::iid)

class BrokenEventList : public IEventList
{
public:
    int32 PLUGIN_API getEventCount() override { return count; }
    // Answers an error for every index and leaves the event unwritten, however many events
    // getEventCount announces.
    tresult PLUGIN_API getEvent(int32, Event&) override { return kInternalError; }
    tresult PLUGIN_API addEvent(Event&) override { return kResultFalse; }
    DECLARE_FUNKNOWN_METHODS
    int32 count = 4;
};
IMPLEMENT_FUNKNOWN_METHODS(BrokenEventList, IEventList, IEventList::iid)

TEST_F (ProcessorFixture, ListsThatAnswerErrorsChangeNothing)
{
    make();
    // Three kinds of count: one that leads into the failing entries, a negative one, and zero,
    // with which the lists are simply empty.
    for (const int32 count : {3, -7, 0})
    {
        SCOPED_TRACE(count);
        BrokenParameterChanges changes;
        changes.count = count;
        BrokenEventList events;
        events.count = count;
        ProcessBlock block({2}, {2}, 16);
        // Gives the meter something to report, so that the write to the output list meets the
        // refusal of addParameterData.
        kernelParameter(kMeterAId).setControlValue(0.5, false);
        ProcessData& data = block.prepare(16);
        // The same object serves as input and output list, so reading changes and writing meters
        // both get its answers within one call.
        data.inputParameterChanges = &changes;
        data.outputParameterChanges = &changes;
        data.inputEvents = &events;
        EXPECT_EQ(plugin->process(data), kResultOk);
        // The gain's initial value. It would change if any of the five promised points were used.
        EXPECT_DOUBLE_EQ(kernelParameter(kGainId).getControlValue(), 0.0);
        EXPECT_TRUE(core().midi.empty());
    }
}

TEST_F (ProcessorFixture, NoCoreAnswersFalse)
{
    // Activation is left out, since there is no core to set up or reset. Each later call still has
    // to answer instead of following a null core pointer.
    make(makeNoCore, false);
    ProcessBlock block({2}, {2}, 16);
    EXPECT_EQ(process(block, 16), kResultFalse);
    EXPECT_EQ(plugin->getTailSamples(), 0u);
    SpeakerArrangement stereo = SpeakerArr::kStereo;
    EXPECT_EQ(plugin->setBusArrangements(&stereo, 1, &stereo, 1), kResultFalse);
}

//--- audio ---------------------------------------------------------------------------------------

TEST_F (ProcessorFixture, BypassWithMonoInAndStereoOutCopiesChannelByChannel)
{
    // The plug-in stays inactive until the arrangement has been accepted, the order in which a VST
    // 3 host makes these calls.
    make(makeRecordingCore, false);
    SpeakerArrangement mono = SpeakerArr::kMono;
    SpeakerArrangement stereo = SpeakerArr::kStereo;
    ASSERT_EQ(plugin->setBusArrangements(&mono, 1, &stereo, 1), kResultTrue);
    plugin->setActive(true);

    ProcessBlock block({1}, {2}, 48);
    block.inputs().fillRamp(0, 0, 0.1f, 0.01f);
    // The marker tells an output that was left alone from one that was cleared. Under bypass,
    // channel 1 has no matching input and must keep it.
    block.outputs().fill(9.0f);
    block.inputChanges().addChange(kBypassId, 0, 1.0);
    ASSERT_EQ(process(block, 48), kResultOk);
    EXPECT_EQ(samples(block.outputs().channel(0, 0), 48), samples(block.inputs().channel(0, 0), 48));
    EXPECT_EQ(samples(block.outputs().channel(0, 1), 48), std::vector<float>(48, 9.0f))
        << "as the host supplied it";

    block.nextBlock();
    block.outputs().fill(9.0f);
    block.inputChanges().addChange(kBypassId, 0, 0.0);
    ASSERT_EQ(process(block, 48), kResultOk);
    // With bypass off the core runs with the mono-to-stereo configuration and writes input 0 to
    // both outputs, so the marker is gone from channel 1.
    EXPECT_EQ(samples(block.outputs().channel(0, 1), 48), samples(block.inputs().channel(0, 0), 48))
        << "processing duplicates the input";
    EXPECT_EQ(core().lastBlock.channelIOConfig.inputChannelFormat, static_cast<uint32_t>(kChannelFormatMono));
    EXPECT_EQ(core().lastBlock.channelIOConfig.outputChannelFormat, static_cast<uint32_t>(kChannelFormatStereo));
}

TEST_F (ProcessorFixture, InPlaceBuffersPassThrough)
{
    make();
    ProcessBlock block({2}, {2}, 40);
    block.inputs().fillRamp(0, 0, 0.3f, 0.01f);
    block.inputs().fillRamp(0, 1, -0.3f, 0.01f);
    // The expected samples are copied out beforehand, because the blocks below write into the same
    // memory they read from.
    const std::vector<float> left = samples(block.inputs().channel(0, 0), 40);
    const std::vector<float> right = samples(block.inputs().channel(0, 1), 40);
    for (const bool bypassed : {false, true})
    {
        SCOPED_TRACE(bypassed);
        // The change is sent in both rounds, so each one states its bypass state and does not
        // depend on the round before it.
        block.inputChanges().addChange(kBypassId, 0, bypassed ? 1.0 : 0.0);
        ProcessData& data = block.prepare(40);
        // Points the output buses at the input bus structures themselves, so both sides share
        // every channel pointer and the silence flags too.
        data.outputs = data.inputs;
        ASSERT_EQ(plugin->process(data), kResultOk);
        EXPECT_EQ(samples(block.inputs().channel(0, 0), 40), left);
        EXPECT_EQ(samples(block.inputs().channel(0, 1), 40), right);
        block.nextBlock();
    }
}

// Bit c of the flags stands for channel c. Channel 0 is all zeros and channel 1 has a single
// sample of 0.5 at frame 20, so the answer must be 0x1, which can only come from looking at the
// output samples over the whole block.
TEST_F (ProcessorFixture, OutputSilenceFlagsTellWhatTheOutputsHold)
{
    make();
    ProcessBlock block({2}, {2}, 32);
    block.inputs().fill(0.0f);
    block.inputs().channel(0, 1)[20] = 0.5f;
    ProcessData& data = block.prepare(32);
    data.inputs[0].silenceFlags = 0x1;
    data.outputs[0].silenceFlags = 0x3; // a host's guess from the inputs: wrong for channel 1
    ASSERT_EQ(plugin->process(data), kResultOk);
    EXPECT_EQ(data.outputs[0].silenceFlags, 0x1u);

    block.inputs().fill(0.0f);
    ProcessData& silent = block.prepare(32);
    // The first block started from flags that were too high, this one starts from flags that are
    // too low. Together they show that bits are both cleared and set, and that the previous value
    // does not matter.
    silent.outputs[0].silenceFlags = 0;
    ASSERT_EQ(plugin->process(silent), kResultOk);
    EXPECT_EQ(silent.outputs[0].silenceFlags, 0x3u);
}

TEST_F (ProcessorFixture, SideChainReachesTheCoreWhenItsBusIsActive)
{
    // Has to come before make, because the core reads the setting in its constructor.
    nextCore.sidechain = true;
    make();
    // The second input bus is the side chain. Its index 1 is the one activateBus is given below.
    ProcessBlock block({2, 2}, {2}, 16);
    ASSERT_EQ(process(block, 16), kResultOk);
    EXPECT_EQ(core().auxInputChannels, 0u) << "a bus starts inactive until the host activates it";

    plugin->activateBus(kAudio, kInput, 1, true);
    block.nextBlock();
    ASSERT_EQ(process(block, 16), kResultOk);
    EXPECT_EQ(core().auxInputChannels, 2u);
    EXPECT_EQ(core().lastBlock.auxChannelIOConfig.inputChannelFormat, static_cast<uint32_t>(kChannelFormatStereo));
    EXPECT_EQ(core().lastBlock.auxChannelIOConfig.outputChannelFormat, static_cast<uint32_t>(kChannelFormatNone));

    plugin->activateBus(kAudio, kInput, 1, false);
    block.nextBlock();
    ASSERT_EQ(process(block, 16), kResultOk);
    // The value was 2 after the previous block, so reading 0 shows that the frames of this block
    // reported no side-chain channels.
    EXPECT_EQ(core().auxInputChannels, 0u);

    // Here the bus is active but the host passes a single input bus. The channels must then be
    // reported as absent, since there are no buffers behind them.
    ProcessBlock withoutSideChain({2}, {2}, 16);
    plugin->activateBus(kAudio, kInput, 1, true);
    ASSERT_EQ(process(withoutSideChain, 16), kResultOk);
    EXPECT_EQ(core().auxInputChannels, 0u);
}

//--- meters, MIDI and transport -------------------------------------------------------------------

TEST_F (ProcessorFixture, MetersReachTheHostAtOffsetsZeroAndOne)
{
    make();
    // Both values are exact in binary, so they come back unchanged even if they pass through
    // float.
    kernelParameter(kMeterAId).setControlValue(0.25, false);
    kernelParameter(kMeterBId).setControlValue(0.75, false);
    ProcessBlock block({2}, {2}, 32);
    ASSERT_EQ(process(block, 32), kResultOk);
    ASSERT_EQ(block.outputChanges().getParameterCount(), 2);
    auto* meterA = block.outputChanges().findQueue(kMeterAId);
    auto* meterB = block.outputChanges().findQueue(kMeterBId);
    ASSERT_NE(meterA, nullptr);
    ASSERT_NE(meterB, nullptr);
    ASSERT_EQ(meterA->pointCount(), 1);
    ASSERT_EQ(meterB->pointCount(), 1);
    // The offset is the meter's position among the meters, not a time at which something happened:
    // the first meter uses 0 and the second uses 1. Each writes exactly one point per block.
    EXPECT_EQ(meterA->offsetAt(0), 0);
    EXPECT_EQ(meterB->offsetAt(0), 1);
    EXPECT_DOUBLE_EQ(meterA->valueAt(0), 0.25);
    EXPECT_DOUBLE_EQ(meterB->valueAt(0), 0.75);

    block.nextBlock();
    block.inputChanges().addChange(kBypassId, 0, 1.0);
    ASSERT_EQ(process(block, 32), kResultOk);
    // Under bypass the meters are still written, with 0 in place of their stored values and at the
    // same offsets, so the host does not keep showing the last level.
    EXPECT_EQ(block.outputChanges().findQueue(kMeterAId)->valueAt(0), 0.0);
    EXPECT_EQ(block.outputChanges().findQueue(kMeterBId)->valueAt(0), 0.0);
    EXPECT_EQ(block.outputChanges().findQueue(kMeterBId)->offsetAt(0), 1);
}

TEST_F (ProcessorFixture, AMeterAddedAfterTheParameterArraysIsReportedToo)
{
    make(makeLateMeterCore);
    // Finds the meter by its control id, which works although it was added after the arrays were
    // built. This core is not a ProcessRecordingCore, so the fixture's kernelParameter cannot be
    // used.
    plugin->getPluginCore()->getPluginParameterByControlID(kMeterAId)->setControlValue(0.5, false);
    ProcessBlock block({2}, {2}, 32);
    ASSERT_EQ(process(block, 32), kResultOk);
    // A count of 1 also tells that the product's core brings no meter of its own.
    ASSERT_EQ(block.outputChanges().getParameterCount(), 1);
    auto* meter = block.outputChanges().findQueue(kMeterAId);
    ASSERT_NE(meter, nullptr);
    ASSERT_EQ(meter->pointCount(), 1);
    EXPECT_EQ(meter->offsetAt(0), 0);
    EXPECT_DOUBLE_EQ(meter->valueAt(0), 0.5);
}

TEST_F (ProcessorFixture, MidiEventsReachTheCoreAtTheirFrames)
{
    make();
    ProcessBlock block({2}, {2}, 32);
    // The arguments are sample offset, channel, note and a value from 0 to 1. Two events share
    // offset 5 and are expected in the order they were added. The last one lies on the block's
    // final frame, 31.
    block.inputEvents().addNoteOn(0, 1, 60, 1.0f);
    block.inputEvents().addNoteOn(5, 2, 62, 0.5f);
    block.inputEvents().addPolyPressure(5, 2, 62, 0.25f);
    block.inputEvents().addNoteOff(31, 3, 64, 0.999f);
    ASSERT_EQ(process(block, 32), kResultOk);
    const std::vector<FrameRecord>& midi = core().midi;
    ASSERT_EQ(midi.size(), 4u);
    const uint32_t frames[] = {0, 5, 5, 31};
    const uint32_t status[] = {0x90, 0x90, 0xA0, 0x80};
    // The expected values are 127 times the host's value, cut off and not rounded: 0.5 gives 63.5
    // and so 63, 0.25 gives 31.75 and so 31, and 0.999 gives 126.87 and so 126.
    const uint32_t data2[] = {127, 63, 31, 126};
    for (size_t i = 0; i < midi.size(); ++i)
    {
        SCOPED_TRACE(i);
        // Compares the frame the core was processing when the event arrived. The next check
        // compares the offset stored in the event, and both have to agree.
        EXPECT_EQ(midi[i].frame, frames[i]);
        EXPECT_EQ(midi[i].event.midiSampleOffset, frames[i]);
        EXPECT_EQ(midi[i].event.midiMessage, status[i]);
        EXPECT_EQ(midi[i].event.midiData2, data2[i]);
    }
    EXPECT_EQ(midi[0].event.midiChannel, 1u);
    EXPECT_EQ(midi[3].event.midiData1, 64u);

    // Bypassed blocks do not hand their events to the core.
    block.nextBlock();
    block.inputChanges().addChange(kBypassId, 0, 1.0);
    block.inputEvents().addNoteOn(1, 0, 70, 1.0f);
    ASSERT_EQ(process(block, 32), kResultOk);
    // Still the four events of the first block, because the record is kept over blocks.
    EXPECT_EQ(core().midi.size(), 4u);
}

TEST_F (ProcessorFixture, TransportFieldsComeFromTheProcessContext)
{
    make();
    ProcessBlock block({2}, {2}, 16, 44100.0);
    // The project time lies just above the 32-bit range so that the cut shows: 2 to the power of
    // 32, plus 5, leaves 5. The time in seconds follows from the cut value, 5 / 44100, and not
    // from the full position.
    block.context() = Vst3Harness::makeProcessContext(44100.0, 133.5, (int64(1) << 32) + 5, 7, 8);
    ASSERT_EQ(process(block, 16), kResultOk);
    const HostInfo& host = core().hostAtStart;
    EXPECT_EQ(host.absoluteSampleIndex, 5u) << "the low 32 bits of the project time";
    EXPECT_DOUBLE_EQ(host.absoluteTimeInSeconds, 5.0 * (1.0 / 44100.0));
    EXPECT_DOUBLE_EQ(host.bpm, 133.5);
    EXPECT_EQ(host.timeSigNumerator, 7.0f);
    EXPECT_EQ(host.timeSigDenominator, 8u);

    block.nextBlock();
    // A negative position, as during a pre-roll, goes through the same conversion to 32 bits and
    // becomes the largest unsigned value.
    block.context().projectTimeSamples = -1;
    ASSERT_EQ(process(block, 16), kResultOk);
    EXPECT_EQ(core().hostAtStart.absoluteSampleIndex, 0xFFFFFFFFu);

    ProcessData& data = block.prepare(16);
    data.processContext = nullptr;
    ASSERT_EQ(plugin->process(data), kResultOk);
    // The block before left 0xFFFFFFFF here, so the zeros show that a missing context clears the
    // transport fields and does not leave old values in them.
    EXPECT_EQ(core().hostAtStart.absoluteSampleIndex, 0u);
    EXPECT_EQ(core().hostAtStart.bpm, 0.0);
    EXPECT_EQ(core().hostAtStart.timeSigDenominator, 0u);
}

//--- sample size, latency, tail, set-up and activation ---------------------------------------------

TEST_F (ProcessorFixture, ProcessesThirtyTwoBitSamplesOnly)
{
    make();
    EXPECT_EQ(plugin->canProcessSampleSize(kSample32), kResultTrue);
    EXPECT_EQ(plugin->canProcessSampleSize(kSample64), kResultFalse);
    // A number that is neither of the two sample size constants, to show that unknown sizes are
    // refused as well.
    EXPECT_EQ(plugin->canProcessSampleSize(7), kResultFalse);
}

TEST_F (ProcessorFixture, AnswersTheCoresLatencyAndTail)
{
    struct Case
    {
        uint32_t latency;
        double tailMs;
        bool infinite;
        double sampleRate;
        uint32 tail;
    };
    // The tail is the time in milliseconds times the sample rate over 1000, cut to whole samples:
    // 500 ms at 48000 gives 24000, and 1 ms at 44100 gives 44.1 and so 44. The infinite flag wins
    // over a finite time. Negative times and NaN give 0, and 1e12 ms would exceed 32 bits and
    // stops at 0xFFFFFFFF.
    const Case cases[] = {
        {0, 0.0, false, 48000.0, 0},         {64, 500.0, false, 48000.0, 24000},
        {7, 500.0, true, 48000.0, 0xFFFFFFFF}, {0, 1.0, false, 44100.0, 44},
        {0, -20.0, false, 44100.0, 0},       {0, 1e12, false, 192000.0, 0xFFFFFFFF},
        {0, std::nan(""), false, 44100.0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tailMs);
        // The settings are filled in before make in each round, because every round builds a new
        // core that reads them.
        nextCore.latency = c.latency;
        nextCore.tailMs = c.tailMs;
        nextCore.infiniteTail = c.infinite;
        make(makeRecordingCore, false);
        ProcessSetup setup {kRealtime, kSample32, 512, c.sampleRate};
        ASSERT_EQ(plugin->setupProcessing(setup), kResultOk);
        EXPECT_EQ(plugin->getLatencySamples(), c.latency);
        EXPECT_EQ(plugin->getTailSamples(), c.tail);
        // Each round ends its own plug-in. Clearing the pointer afterwards keeps TearDown from
        // terminating the last one a second time.
        plugin->terminate();
        plugin = nullptr;
    }
}

TEST_F (ProcessorFixture, SetUpResetsWithThePreviousSetUpAndActivationWithTheStoredOne)
{
    make(makeRecordingCore, false);
    ProcessSetup first {kRealtime, kSample32, 512, 44100.0};
    ProcessSetup second {kRealtime, kSample32, 256, 96000.0};
    ASSERT_EQ(plugin->setupProcessing(first), kResultOk);
    ASSERT_EQ(plugin->setupProcessing(second), kResultOk);
    // Two set-up calls and two resets, so initialize caused none of its own. The second reset
    // carries the first set-up's 44100, because the reset happens before the new set-up is stored.
    ASSERT_EQ(core().resets.size(), 2u);
    EXPECT_EQ(core().resets[1].sampleRate, 44100.0);
    EXPECT_EQ(core().getSampleRate(), 44100.0);

    EXPECT_EQ(plugin->setActive(true), kResultOk);
    ASSERT_EQ(core().resets.size(), 3u);
    // Activation is what brings the core up to the stored set-up. Until then it still runs at the
    // rate of the set-up before it.
    EXPECT_EQ(core().resets[2].sampleRate, 96000.0);
    EXPECT_EQ(core().resets[2].bitDepth, 0u) << "the symbolic size of 32-bit samples";
    EXPECT_EQ(core().getSampleRate(), 96000.0);

    EXPECT_EQ(plugin->setActive(false), kResultOk);
    EXPECT_EQ(core().resets.size(), 3u) << "deactivation does nothing";
}

TEST_F (ProcessorFixture, RefusesASixtyFourBitSetUpAfterResettingWithTheStoredOne)
{
    make(makeRecordingCore, false);
    ProcessSetup stored {kRealtime, kSample32, 512, 48000.0};
    ASSERT_EQ(plugin->setupProcessing(stored), kResultOk);
    ProcessSetup doubles {kOffline, kSample64, 1024, 88200.0};
    // Everything in this set-up differs from the stored one, so the checks below can tell which of
    // the two was used.
    EXPECT_EQ(plugin->setupProcessing(doubles), kResultFalse);
    EXPECT_EQ(core().resets.back().sampleRate, 48000.0);
    EXPECT_EQ(plugin->getProcessSetup().sampleRate, 48000.0) << "not stored";
    EXPECT_EQ(plugin->getProcessSetup().symbolicSampleSize, kSample32);
    // Activation after the refusal works with the last accepted set-up, so a host that tries
    // 64-bit samples first can go on with the 32-bit one.
    plugin->setActive(true);
    EXPECT_EQ(core().resets.back().sampleRate, 48000.0);
}

//--- sample-accurate automation --------------------------------------------------------------------

TEST_F (ProcessorFixture, SampleAccurateChangesGoToTheParametersUpdateQueue)
{
    // With this setting a change is handed to the parameter as a queue that the core polls during
    // the block, instead of the last point being applied before the block starts.
    nextCore.sampleAccurate = true;
    make();
    ASSERT_TRUE(plugin->hasParamUpdateQueues());
    ProcessBlock block({2}, {2}, 64);
    // Two points, at the first and the last frame of the block, describe a ramp over its whole
    // length. The normalized 1.0 at its end is 10.0 in the gain's range.
    block.inputChanges().addChange(kGainId, 0, 0.0);
    block.inputChanges().addChange(kGainId, 63, 1.0);
    ASSERT_EQ(process(block, 64), kResultOk);
    PluginParameter& gain = kernelParameter(kGainId);
    // Gain is the product's two parameters plus one: index 2.
    EXPECT_EQ(gain.getParameterUpdateQueue(), plugin->getParamUpdateQueue(2));
    EXPECT_DOUBLE_EQ(gain.getControlValue(), 10.0) << "the ramp's end, mapped without taper";

    // Later blocks keep polling the queue; the old host queue is never read again.
    block.nextBlock();
    // No new change is sent. The parameter still has its update queue, which must now hold its
    // last value without going back to the previous block's host data.
    ASSERT_EQ(process(block, 64), kResultOk);
    EXPECT_EQ(block.inputChanges().accessesWhileRetired(), 0);
    EXPECT_DOUBLE_EQ(gain.getControlValue(), 10.0);
}

// Under bypass no frames run, so nothing would poll the queue and the change would be lost. The
// last point is taken directly instead: 0.4 gives 4.0.
TEST_F (ProcessorFixture, SampleAccurateChangesInBlocksTheCoreSkipsAreAppliedAtOnce)
{
    nextCore.sampleAccurate = true;
    make();
    ProcessBlock block({2}, {2}, 64);
    block.inputChanges().addChange(kGainId, 0, 0.0);
    block.inputChanges().addChange(kGainId, 30, 0.4);
    // Comes after the gain's queue, since a bypass change ends the pass. The block is already
    // bypassed when its audio is handled, so the gain's queue is not polled.
    block.inputChanges().addChange(kBypassId, 0, 1.0);
    ASSERT_EQ(process(block, 64), kResultOk);
    EXPECT_DOUBLE_EQ(kernelParameter(kGainId).getControlValue(), 4.0);

    block.nextBlock();
    block.inputChanges().addChange(kBypassId, 0, 0.0);
    ASSERT_EQ(process(block, 64), kResultOk);
    EXPECT_EQ(block.inputChanges().accessesWhileRetired(), 0) << "the bypassed block's queue is let go";
    // The change was applied during the bypassed block, so leaving bypass neither repeats nor
    // undoes it.
    EXPECT_DOUBLE_EQ(kernelParameter(kGainId).getControlValue(), 4.0);
}

//--- bus arrangements ------------------------------------------------------------------------------

struct BusCase
{
    // One request and its outcome: the core to build, the arrangements asked for, the answer, and
    // the audio buses the plug-in must show afterwards, whether it accepted or refused.
    const char* name;
    VST3Plugin::PluginCoreFactory core;
    std::vector<SpeakerArrangement> inputs;
    std::vector<SpeakerArrangement> outputs;
    tresult answer;
    // Expected buses afterwards: name and arrangement of each audio input and output.
    std::vector<std::pair<std::string, SpeakerArrangement>> inputBuses;
    // A refusal also has a defined result, and the names tell the two kinds apart, as the cases
    // below show.
    std::vector<std::pair<std::string, SpeakerArrangement>> outputBuses;
};

// Sets the flag itself just before the constructor reads it, so a case in the table can ask for a
// side chain through its factory alone. The loop restores the defaults after each case.
PluginCore* makeSideChainCore()
{
    nextCore.sidechain = true;
    return new ProcessRecordingCore;
}

TEST_F (ProcessorFixture, AnswersBusArrangementRequests)
{
    using SpeakerArr::kMono;
    using SpeakerArr::kStereo;
    // There are three outcomes. An accepted request renames the buses after the arrangement, such
    // as "Mono Input", and drops the side chain. A request with one bus per side but an
    // unsupported arrangement puts "Stereo In" and "Stereo Out" in place as a proposal. A request
    // with a wrong number of buses leaves the existing ones, "Stereo Input" and "Stereo Output",
    // as they were.
    const BusCase cases[] = {
        {"mono to stereo", makeRecordingCore, {kMono}, {kStereo}, kResultTrue, {{"Mono Input", kMono}},
         {{"Stereo Output", kStereo}}},
        {"stereo to mono: each side on its own", makeRecordingCore, {kStereo}, {kMono}, kResultTrue,
         {{"Stereo Input", kStereo}}, {{"Mono Output", kMono}}},
        {"stereo to stereo", makeRecordingCore, {kStereo}, {kStereo}, kResultTrue, {{"Stereo Input", kStereo}},
         {{"Stereo Output", kStereo}}},
        {"5.1 to 5.1", makeRecordingCore, {SpeakerArr::k51}, {SpeakerArr::k51}, kResultFalse,
         {{"Stereo In", kStereo}}, {{"Stereo Out", kStereo}}},
        {"mono to 5.1", makeRecordingCore, {kMono}, {SpeakerArr::k51}, kResultFalse, {{"Stereo In", kStereo}},
         {{"Stereo Out", kStereo}}},
        {"no input", makeRecordingCore, {SpeakerArr::kEmpty}, {kStereo}, kResultFalse, {{"Stereo In", kStereo}},
         {{"Stereo Out", kStereo}}},
        {"two inputs", makeSideChainCore, {kStereo, kStereo}, {kStereo}, kResultFalse,
         {{"Stereo Input", kStereo}, {"AuxInput", kStereo}}, {{"Stereo Output", kStereo}}},
        {"no outputs", makeRecordingCore, {kStereo}, {}, kResultFalse, {{"Stereo Input", kStereo}},
         {{"Stereo Output", kStereo}}},
        {"side chain gone after an accepted request", makeSideChainCore, {kMono}, {kMono}, kResultTrue,
         {{"Mono Input", kMono}}, {{"Mono Output", kMono}}},
        {"7.1 music to 7.1 cine: unsupported", makeRecordingCore, {SpeakerArr::k71Music}, {SpeakerArr::k71Cine},
         kResultFalse, {{"Stereo In", kStereo}}, {{"Stereo Out", kStereo}}},
        {"instrument without input", makeInstrumentCore, {SpeakerArr::kEmpty}, {kStereo}, kResultTrue,
         {{" Input", SpeakerArr::kEmpty}}, {{"Stereo Output", kStereo}}},
        {"instrument with an input", makeInstrumentCore, {kMono}, {kStereo}, kResultFalse, {{"Stereo In", kStereo}},
         {{"Stereo Out", kStereo}}},
    };
    for (const BusCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        make(c.core, false);
        // Copied because the table is const and setBusArrangements takes pointers to non-const
        // arrangements.
        std::vector<SpeakerArrangement> inputs = c.inputs;
        std::vector<SpeakerArrangement> outputs = c.outputs;
        EXPECT_EQ(plugin->setBusArrangements(inputs.data(), static_cast<int32>(inputs.size()), outputs.data(),
                                             static_cast<int32>(outputs.size())),
                  c.answer);
        for (const BusDirection direction : {kInput, kOutput})
        {
            const auto& expected = direction == kInput ? c.inputBuses : c.outputBuses;
            // An ASSERT, because the loop below asks for each expected bus by index and would be
            // pointless with a different count.
            ASSERT_EQ(plugin->getBusCount(kAudio, direction), static_cast<int32>(expected.size()));
            for (size_t index = 0; index < expected.size(); ++index)
            {
                BusInfo info {};
                ASSERT_EQ(plugin->getBusInfo(kAudio, direction, static_cast<int32>(index), info), kResultTrue);
                EXPECT_EQ(fieldText(info.name), expected[index].first);
                EXPECT_EQ(info.flags, static_cast<uint32>(BusInfo::kDefaultActive));
                // A start value that no case expects. With 0, the empty arrangement of the
                // instrument case would pass even if the call wrote nothing.
                SpeakerArrangement arrangement = 1234;
                ASSERT_EQ(plugin->getBusArrangement(direction, static_cast<int32>(index), arrangement), kResultTrue);
                EXPECT_EQ(arrangement, expected[index].second);
            }
        }
        EXPECT_EQ(plugin->getBusCount(kEvent, kInput), 1) << "the event bus stays";
        plugin->terminate();
        plugin = nullptr;
        // Undoes what makeSideChainCore set. Without it, the cases after a side-chain case would
        // get a side chain too.
        nextCore = CoreSettings();
    }
}

TEST_F (ProcessorFixture, ARefusedArrangementCanBeAskedForAgain)
{
    // The host's negotiation: refused, read back the proposal, ask for it, process with it.
    make(makeRecordingCore, false);
    SpeakerArrangement surround = SpeakerArr::k51;
    // The refusal leaves stereo buses in place, and these are what getBusArrangement reads back
    // below.
    EXPECT_EQ(plugin->setBusArrangements(&surround, 1, &surround, 1), kResultFalse);
    SpeakerArrangement input = 0;
    SpeakerArrangement output = 0;
    ASSERT_EQ(plugin->getBusArrangement(kInput, 0, input), kResultTrue);
    ASSERT_EQ(plugin->getBusArrangement(kOutput, 0, output), kResultTrue);
    // Asking for exactly what the plug-in proposed has to succeed, otherwise a host that follows
    // the proposal would never settle on an arrangement.
    EXPECT_EQ(plugin->setBusArrangements(&input, 1, &output, 1), kResultTrue);
    plugin->setActive(true);
    ProcessBlock block({2}, {2}, 16);
    block.inputs().fill(0.5f);
    ASSERT_EQ(process(block, 16), kResultOk);
    EXPECT_EQ(samples(block.outputs().channel(0, 1), 16), std::vector<float>(16, 0.5f));
}

TEST_F (ProcessorFixture, RefusesNullArrangementArrays)
{
    make(makeRecordingCore, false);
    SpeakerArrangement stereo = SpeakerArr::kStereo;
    // The count says 1 while the array is null, so the pointer has to be checked before the first
    // element is read. Each side is tried on its own.
    EXPECT_EQ(plugin->setBusArrangements(nullptr, 1, &stereo, 1), kResultFalse);
    EXPECT_EQ(plugin->setBusArrangements(&stereo, 1, nullptr, 1), kResultFalse);
    BusInfo info {};
    ASSERT_EQ(plugin->getBusInfo(kAudio, kInput, 0, info), kResultTrue);
    // "Stereo Input" is the name from initialization. "Stereo In" here would mean that the refusal
    // had replaced the buses with the proposal.
    EXPECT_EQ(fieldText(info.name), "Stereo Input") << "unchanged";
}

//--- the product's own core ------------------------------------------------------------------------

// The product's core under a class of its own: run frame by frame through the core's table, with
// host information and MIDI events, as the product's own core ran before it had a faster way.
class FrameByFrameProductCore : public PluginCore
{
};

PluginCore* makeProductCore()
{
    return new PluginCore;
}

PluginCore* makeFrameByFrameProductCore()
{
    // The subclass overrides nothing, so the two cores differ in their dynamic type alone and any
    // difference in output comes from the way they are run.
    return new FrameByFrameProductCore;
}

// How a block's output channels relate to its input channels.
enum class Relation
{
    // No output shares memory with an input. This is also where outputs without a matching input
    // go under the in-place, shifted and crossed relations.
    kSeparate,
    kInPlace,      // output c is input c
    kShifted,      // output c starts one sample into input c
    kSharedOutput, // both outputs are one buffer
    kCrossed,      // output 0 is input 1 and output 1 is input 0
};

// One plug-in object driven by a host whose channel buffers lie in one arena, laid out anew for
// every block.
struct ArenaHost
{
    // Longer than the largest block, 4096 frames, so that neighbouring channels stay apart even
    // when an output is shifted by one sample. Base moves all channels together and does not use
    // up this margin.
    static constexpr size_t kStride = 4096 + 16;

    // The plug-in stays inactive here, and arrange activates it once the first layout is known.
    // The arena holds six strides, of which prepare uses four: two for inputs and two for outputs.
    // The rest leaves room for a base above 0.
    ArenaHost(VST3Plugin::PluginCoreFactory factory, FUnknown* context)
        : plugin(owned(new VST3Plugin(factory))), arena(6 * kStride)
    {
        EXPECT_EQ(plugin->initialize(context), kResultOk);
        ProcessSetup setup {kRealtime, kSample32, 4096, 48000.0};
        plugin->setupProcessing(setup);
    }
    ~ArenaHost() { plugin->terminate(); }

    // The arrangement is changed while the plug-in is inactive, and the activation afterwards
    // resets the core. Steps that keep their arrangement do not come through here, so the core
    // meets new buffers and frame counts without a reset.
    void arrange(SpeakerArrangement input, SpeakerArrangement output)
    {
        plugin->setActive(false);
        EXPECT_EQ(plugin->setBusArrangements(&input, 1, &output, 1), kResultTrue);
        plugin->setActive(true);
    }

    // The buffers of a block: inputs, then outputs in the arena from base on, related as asked.
    ProcessData& prepare(int32 inputs, int32 outputs, Relation relation, size_t base, uint32_t frames, uint32_t seed)
    {
        // The whole arena is refilled, not just the channels in use, so a write outside them is
        // noticed. Equal seeds give equal contents, which is what makes the arenas of the two
        // hosts comparable.
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> sample(-1.0f, 1.0f);
        for (float& value : arena)
            value = sample(random);
        for (int32 c = 0; c < inputs; ++c)
            inputChannels[c] = arena.data() + base + static_cast<size_t>(c) * kStride;
        for (int32 c = 0; c < outputs; ++c)
        {
            // Outputs start at the third stride, behind both possible inputs, even when there is
            // one input.
            float* separate = arena.data() + base + static_cast<size_t>(2 + c) * kStride;
            float* channel = separate;
            switch (relation)
            {
            case Relation::kSeparate: break;
            // With mono input and stereo output, only output 0 has an input to share. Output 1
            // falls back to its separate place.
            case Relation::kInPlace: channel = c < inputs ? inputChannels[c] : separate; break;
            case Relation::kShifted: channel = c < inputs ? inputChannels[c] + 1 : separate; break;
            case Relation::kSharedOutput: channel = arena.data() + base + 2 * kStride; break;
            // Crossing needs two inputs; otherwise the outputs stay separate.
            case Relation::kCrossed: channel = inputs == 2 && c < 2 ? inputChannels[1 - c] : separate; break;
            }
            outputChannels[c] = channel;
        }
        // Starts from a fresh structure so that the silence flags of the previous block are not
        // carried over.
        inputBus = AudioBusBuffers();
        inputBus.numChannels = inputs;
        inputBus.channelBuffers32 = inputChannels;
        outputBus = AudioBusBuffers();
        outputBus.numChannels = outputs;
        outputBus.channelBuffers32 = outputChannels;
        // The block supplies the context, the change lists and the events. Its own audio buffers
        // are then replaced by the buses in the arena.
        ProcessData& data = block.prepare(static_cast<int32>(frames));
        data.numInputs = data.numOutputs = 1;
        data.inputs = &inputBus;
        data.outputs = &outputBus;
        return data;
    }

    // Created in the constructor and terminated in the destructor, so the context passed to
    // initialize must outlive this object.
    IPtr<VST3Plugin> plugin;
    ProcessBlock block {{2}, {2}, 4096, 48000.0};
    std::vector<float> arena;
    float* inputChannels[2] = {};
    float* outputChannels[2] = {};
    AudioBusBuffers inputBus {};
    AudioBusBuffers outputBus {};
};

// The arena after a bypassed block of the prepared buffers: for every frame, each output channel
// that has an input takes that input's sample, in channel order.
std::vector<float> bypassedArena(const ArenaHost& host, uint32_t frames)
{
    // Works on a copy of the arena as it is before the block, so it has to be called after prepare
    // and before process.
    std::vector<float> expected = host.arena;
    const int32 channels = std::min(host.inputBus.numChannels, host.outputBus.numChannels);
    // Turns a channel pointer into an index, so that the same position can be read and written in
    // the copy. Overlapping channels then overlap in the copy too.
    auto at = [&](const float* pointer) { return static_cast<size_t>(pointer - host.arena.data()); };
    for (uint32_t i = 0; i < frames; ++i)
    {
        // Reading from the copy, with frames outside and channels inside, lets earlier writes be
        // seen. For the shifted relation, output i+1 takes sample i, so the first input sample
        // spreads over the block. For the crossed one, output 0 overwrites input 1 first, so both
        // channels end up with the samples of input 0.
        for (int32 c = 0; c < channels; ++c)
            expected[at(host.outputChannels[c]) + i] = expected[at(host.inputChannels[c]) + i];
    }
    return expected;
}

// The arena after a processed block of separate buffers: the product's core copies input 0 to
// output 0 and input 1 (stereo in) or input 0 (mono in) to output 1; stereo in and mono out is
// silent.
std::vector<float> passedThroughArena(const ArenaHost& host, uint32_t frames)
{
    // Reads its sources from the untouched arena, which matches the processed result only when no
    // output overlaps an input. The caller uses it for a comparison in the separate case alone.
    std::vector<float> expected = host.arena;
    const int32 inputs = host.inputBus.numChannels;
    const int32 outputs = host.outputBus.numChannels;
    auto at = [&](const float* pointer) { return static_cast<size_t>(pointer - host.arena.data()); };
    for (int32 c = 0; c < outputs; ++c)
    {
        const bool silent = inputs == 2 && outputs == 1;
        // Stereo input feeds each output from its own channel, mono input feeds every output from
        // channel 0.
        const float* source = host.inputChannels[inputs == 2 ? c : 0];
        for (uint32_t i = 0; i < frames; ++i)
            expected[at(host.outputChannels[c]) + i] = silent ? 0.0f : source[i];
    }
    return expected;
}

TEST (ProductCoreBlocks, FollowLayoutBufferAndContextChangesAsFrameByFrameProcessingDoes)
{
    // Block after block the layout, the buffers, the frame count, the process context, events,
    // parameter changes and the bypass change: the product's own core (kept derivations, moves
    // of whole channels, no host information or events) against the same core frame by frame,
    // and bypassed blocks against the host's copies frame by frame.
    HostApplication context;
    // Both hosts are declared after the context they share, so their destructors call terminate
    // while it still exists.
    ArenaHost product(makeProductCore, &context);
    ArenaHost reference(makeFrameByFrameProductCore, &context);
    using SpeakerArr::kMono;
    using SpeakerArr::kStereo;
    struct Step
    {
        SpeakerArrangement input;
        SpeakerArrangement output;
        Relation relation;
        size_t base;
        uint32_t frames;
        bool bypassed;
        bool withContext;
        bool withEvents;
        bool withChange;
    };
    // The order matters, because most steps differ from the one before in one or two properties. A
    // value kept from the previous block and not renewed would then show. The last step returns to
    // processing after a run of bypassed blocks.
    const Step steps[] = {
        {kStereo, kStereo, Relation::kSeparate, 0, 64, false, true, false, false},
        {kStereo, kStereo, Relation::kSeparate, 0, 64, false, true, false, true},
        {kStereo, kStereo, Relation::kSeparate, 8, 64, false, false, true, false},
        {kStereo, kStereo, Relation::kSeparate, 8, 100, false, true, false, false},
        {kStereo, kStereo, Relation::kInPlace, 8, 100, false, true, true, true},
        {kStereo, kStereo, Relation::kShifted, 8, 100, false, false, false, false},
        {kStereo, kStereo, Relation::kCrossed, 8, 100, false, true, false, false},
        {kStereo, kStereo, Relation::kSharedOutput, 8, 100, false, true, false, false},
        {kStereo, kStereo, Relation::kSeparate, 8, 1, false, true, true, false},
        {kStereo, kStereo, Relation::kSeparate, 8, 4096, false, true, false, false},
        {kMono, kStereo, Relation::kSeparate, 8, 64, false, true, false, false},
        {kMono, kStereo, Relation::kInPlace, 8, 64, false, true, true, false},
        {kMono, kStereo, Relation::kShifted, 8, 64, false, false, false, true},
        {kMono, kMono, Relation::kSeparate, 0, 64, false, true, false, false},
        {kStereo, kMono, Relation::kSeparate, 0, 64, false, true, false, false},
        {kStereo, kStereo, Relation::kSeparate, 0, 64, true, true, false, false},
        {kStereo, kStereo, Relation::kSeparate, 0, 64, true, true, false, true},
        {kStereo, kStereo, Relation::kInPlace, 0, 64, true, true, false, false},
        {kStereo, kStereo, Relation::kShifted, 0, 64, true, true, false, false},
        {kStereo, kStereo, Relation::kCrossed, 0, 64, true, true, false, false},
        {kStereo, kStereo, Relation::kSeparate, 8, 4096, true, false, false, false},
        {kMono, kStereo, Relation::kSeparate, 8, 333, true, true, false, false},
        {kStereo, kStereo, Relation::kSeparate, 0, 64, false, true, false, false},
    };
    // No step asks for arrangement 0, so the first one always calls arrange, which also gives both
    // plug-ins their first activation.
    SpeakerArrangement input = 0;
    SpeakerArrangement output = 0;
    // Gives every step its own samples and, counted from 1, also serves as the step's number in
    // the failure message.
    uint32_t seed = 1;
    bool high = false;
    for (const Step& step : steps)
    {
        SCOPED_TRACE("step " + std::to_string(seed));
        if (step.input != input || step.output != output)
        {
            input = step.input;
            output = step.output;
            product.arrange(input, output);
            reference.arrange(input, output);
        }
        const int32 inputs = SpeakerArr::getChannelCount(input);
        const int32 outputs = SpeakerArr::getChannelCount(output);
        // Both hosts receive the same changes, events, buffers and seed, so their plug-ins start
        // each block from equal input.
        for (ArenaHost* host : {&product, &reference})
        {
            host->block.inputChanges().addChange(kBypassId, 0, step.bypassed ? 1.0 : 0.0);
            if (step.withChange)
                host->block.inputChanges().addChange(kLoad01Id, 0, high ? 1.0 : 0.0);
            if (step.withEvents)
            {
                host->block.inputEvents().addNoteOn(0, 1, 60, 1.0f);
                // The last valid offset of the block. In the step with a single frame this is 0,
                // so both events fall on the same frame.
                host->block.inputEvents().addNoteOff(step.frames - 1, 1, 60, 0.5f);
            }
            ProcessData& data = host->prepare(inputs, outputs, step.relation, step.base, step.frames, seed);
            if (!step.withContext)
                data.processContext = nullptr;
        }
        high = !high;
        ++seed;
        // Has to be worked out before the two process calls below, since these overwrite the arena
        // it is derived from.
        const std::vector<float> expected =
            step.bypassed ? bypassedArena(product, step.frames) : passedThroughArena(product, step.frames);
        ASSERT_EQ(product.plugin->process(product.block.data()), kResultOk);
        ASSERT_EQ(reference.plugin->process(reference.block.data()), kResultOk);
        // Compares the complete arenas, including everything outside the channels and beyond the
        // frame count, so stray writes count as differences too.
        ASSERT_EQ(product.arena, reference.arena);
        // Processed blocks with overlapping buffers have no result worked out here; for them the
        // frame-by-frame reference alone decides. Bypassed blocks can be checked with any
        // relation, because bypassedArena follows the overlaps.
        if (step.bypassed || step.relation == Relation::kSeparate)
        {
            ASSERT_EQ(product.arena, expected);
        }
        EXPECT_EQ(product.outputBus.silenceFlags, reference.outputBus.silenceFlags);
        EXPECT_EQ(product.plugin->getPluginCore()->getPIParamValueDouble(0),
                  reference.plugin->getPluginCore()->getPIParamValueDouble(0));
        product.block.nextBlock();
        reference.block.nextBlock();
    }
}

} // namespace
