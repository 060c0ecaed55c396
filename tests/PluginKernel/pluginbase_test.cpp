/*
 * Exercises PluginBase through small concrete cores. Most processing tests wrap sample storage in
 * Buffers, describe it with blockOf and pass it to processAudioBuffers, which calls the
 * block-start hook, the frame hook for each frame and the block-end hook. RecordingCore logs those
 * calls and stamps each parameter notice with the frame in progress, so a test can check
 * afterwards when a notice came. Tests of the parameter passes must set runParameterPasses and
 * call initPluginParameterArray after adding parameters and before running a block. The table,
 * preset, channel and descriptor tests call the base directly without processing audio.
 */
#include "pluginbase.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

namespace
{
// A core that records what the base calls and runs the parameter passes from its hooks like a
// real core does.
class RecordingCore : public PluginBase
{
public:
    // One parameter notice as it arrived. The info is stored by value because the hook receives it
    // by reference, and the frame is added by the recorder since the notice itself is not asked
    // for it.
    struct PostUpdate
    {
        int controlID;
        double value;
        ParameterUpdateInfo info;
        uint32_t frame;
    };

    // The order inside is fixed: the frame is logged, then the parameter pass runs, then the
    // test's own callback. A callback therefore sees parameter values already updated for its
    // frame, and what it writes to the output frame is the last word for that frame.
    bool processAudioFrame(ProcessFrameInfo& frame) override
    {
        frames.push_back(frame.currentFrame);
        // Taken before the callback runs, so the copy describes the frame as the base delivered
        // it. Tests read its counts, formats and host pointer after the block has ended.
        lastFrame = frame;
        // Must be set before the parameter pass, because postUpdatePluginParameter stamps notices
        // with this member. Set later, every smoothing or queue notice would carry the previous
        // frame's number, or kBlockStart in frame 0.
        currentFrame = frame.currentFrame;
        if (runParameterPasses)
            doSampleAccurateParameterUpdates();
        if (onFrame)
            onFrame(frame);
        return true;
    }
    // Both update hooks accept the value and record nothing, so the post-update hook below is the
    // one place where a test can observe a parameter change being announced.
    bool updatePluginParameter(int, double, ParameterUpdateInfo&) override { return true; }
    bool updatePluginParameterNormalized(int, double, ParameterUpdateInfo&) override { return true; }
    bool postUpdatePluginParameter(int controlID, double value, ParameterUpdateInfo& info) override
    {
        postUpdates.push_back({controlID, value, info, currentFrame});
        return true;
    }
    // The block-start marker is put in place before syncInBoundVariables, which reports through
    // postUpdatePluginParameter. Without that reset, the sync of a second block would be stamped
    // with the last frame of the first one.
    bool preProcessAudioBuffers(ProcessBufferInfo&) override
    {
        ++preCalls;
        currentFrame = kBlockStart;
        if (runParameterPasses)
            syncInBoundVariables();
        return true;
    }
    // The frame stamp is left alone here, so a notice sent from the block-end pass would carry the
    // last frame's number and not kBlockStart. The meter test relies on that difference.
    bool postProcessAudioBuffers(ProcessBufferInfo&) override
    {
        ++postCalls;
        if (runParameterPasses)
            updateOutBoundVariables();
        return true;
    }

    // Filters the log for one parameter and keeps the order of arrival. The result is a copy, so
    // it stays valid if the log is cleared or grows later.
    std::vector<PostUpdate> updatesOf(int controlID) const
    {
        std::vector<PostUpdate> found;
        for (const PostUpdate& update : postUpdates)
        {
            if (update.controlID == controlID)
                found.push_back(update);
        }
        return found;
    }

    // These accessors open members of the base to the tests. The first three return mutable
    // references, which lets a test configure the core directly before it processes a block; the
    // others are for reading.
    PluginDescriptor& descriptor() { return pluginDescriptor; }
    APISpecificInfo& apiInfo() { return apiSpecificInfo; }
    AudioProcDescriptor& procDescriptor() { return audioProcDescriptor; }
    const PluginInfo& storedPluginInfo() const { return pluginInfo; }
    size_t mapSize() const { return pluginParameterMap.size(); }
    uint32_t allCount() const { return numPluginParameters; }
    uint32_t continuousCount() const { return numSmoothablePluginParameters; }
    uint32_t meterCount() const { return numMeterPluginParameters; }
    IPluginHostConnector* hostConnector() const { return pluginHostConnector; }

    // The largest 32-bit value stands for "before the first frame". The blocks in these tests have
    // at most 64 frames, so it cannot collide with a real frame index.
    static constexpr uint32_t kBlockStart = 0xFFFFFFFF;
    // Off by default, so the plain processing tests see frames and hooks without parameter work.
    // The flag controls all three passes together: block start, per frame and block end.
    bool runParameterPasses = false;
    std::function<void(ProcessFrameInfo&)> onFrame;
    int preCalls = 0;
    int postCalls = 0;
    std::vector<uint32_t> frames;
    std::vector<PostUpdate> postUpdates;
    ProcessFrameInfo lastFrame;
    uint32_t currentFrame = kBlockStart;
};

// Channel buffers that own their samples; unwritten samples hold a marker value.
class Buffers
{
public:
    // Each channel is one vector of equal length. The channel vectors are complete before their
    // addresses are taken below, since adding or resizing one afterwards could leave a stale
    // pointer.
    Buffers(uint32_t channels, uint32_t frames, float fill) : samples(channels, std::vector<float>(frames, fill))
    {
        for (auto& channel : samples)
            pointers.push_back(channel.data());
    }
    float** data() { return pointers.data(); }
    std::vector<std::vector<float>> samples;
    // Points into samples of this same object. A copied Buffers would still point at the
    // original's samples, so the helpers take it by reference. Tests may null an entry to imitate
    // a host that leaves out one channel.
    std::vector<float*> pointers;
};

// Hands out scripted normalized values at given frame offsets of the block.
class ScriptedQueue : public IParameterUpdateQueue
{
public:
    explicit ScriptedQueue(std::map<uint32_t, double> values) : script(std::move(values)) {}
    uint32_t getParameterIndex() override { return 0; }
    bool getValueAtOffset(long, double, double&) override { return false; }
    // Each call moves one frame forward, whether or not a value is found, so the script lines up
    // with the block only when the base asks exactly once per frame. With {2: 0.5}, the first two
    // calls return false, the third returns 0.5 and the fourth returns false.
    bool getNextValue(double& value) override
    {
        ++calls;
        // The post-increment looks up the current offset and then advances it. The offset is not
        // reset between blocks, so a queue used for a second block would continue counting from
        // the first.
        const auto found = script.find(offset++);
        if (found == script.end())
            return false;
        value = found->second;
        return true;
    }
    std::map<uint32_t, double> script;
    uint32_t offset = 0;
    int calls = 0;
};

// A connector that swallows messages. The descriptor test needs just an object whose address it
// can compare.
class NoHost : public IPluginHostConnector
{
public:
    void sendHostMessage(const HostMessageInfo&) override {}
};

// Builds an unsmoothed continuous parameter with a linear taper, so normalized and plain values
// are related by simple proportion. The default of 0 to 1 makes both the same number. Tests hand
// the pointer to addPluginParameter and do not delete it.
PluginParameter* makeContinuous(int id, double minimum = 0.0, double maximum = 1.0, double defaultValue = 0.0)
{
    return new PluginParameter(id, "C", "u", kContinuousA, minimum, maximum, defaultValue, kLinearTaper, 2);
}

// The returned block borrows the channel pointers, so both Buffers must outlive it. Aux buffers,
// formats and host information are not filled in; tests that need them set those fields on the
// result.
ProcessBufferInfo blockOf(Buffers& in, Buffers& out, uint32_t frames)
{
    ProcessBufferInfo info;
    info.inputs = in.data();
    info.outputs = out.data();
    info.numAudioInChannels = static_cast<uint32_t>(in.samples.size());
    info.numAudioOutChannels = static_cast<uint32_t>(out.samples.size());
    info.numFramesToProcess = frames;
    return info;
}

// --- parameter table ---------------------------------------------------------------------------

TEST(ParameterTable, IndexesFollowTheAddingOrder)
{
    RecordingCore core;
    EXPECT_EQ(core.addPluginParameter(makeContinuous(10)), 0);
    EXPECT_EQ(core.addPluginParameter(makeContinuous(20)), 1);
    EXPECT_EQ(core.addPluginParameter(makeContinuous(30)), 2);
    // A null parameter is refused with -1 and takes no index, which is why the count below is 3
    // and index 3 is already out of range.
    EXPECT_EQ(core.addPluginParameter(nullptr), -1);
    EXPECT_EQ(core.getPluginParameterCount(), 3u);
    EXPECT_EQ(core.getPluginParameterByIndex(1)->getControlID(), 20);
    EXPECT_EQ(core.getPluginParameterByIndex(3), nullptr);
    EXPECT_EQ(core.getPluginParameterByIndex(-1), nullptr);
}

TEST(ParameterTable, DuplicateIdsKeepTheFirstForLookups)
{
    RecordingCore core;
    PluginParameter* first = makeContinuous(5, 0.0, 1.0, 0.25);
    PluginParameter* second = makeContinuous(5, 0.0, 1.0, 0.75);
    core.addPluginParameter(first);
    core.addPluginParameter(second);
    EXPECT_EQ(core.getPluginParameterByIndex(0), first);
    EXPECT_EQ(core.getPluginParameterByIndex(1), second);
    EXPECT_EQ(core.getPluginParameterByControlID(5), first);
    EXPECT_EQ(core.getPIParamValueDouble(5), 0.25);
    core.setPIParamValue(5, 0.5);
    EXPECT_EQ(first->getControlValue(), 0.5);
    EXPECT_EQ(second->getControlValue(), 0.75);
}

// A read through a map's subscript operator would insert an entry for ID 99. The size check before
// and after the calls catches this for the getters as well as the setters, all of which must fall
// back to zero, false or no effect.
TEST(ParameterTable, LookupOfAnUnknownIdChangesNothing)
{
    RecordingCore core;
    core.addPluginParameter(makeContinuous(1));
    EXPECT_EQ(core.getPluginParameterByControlID(99), nullptr);
    EXPECT_EQ(core.mapSize(), 1u);
    EXPECT_EQ(core.getPIParamValueDouble(99), 0.0);
    EXPECT_EQ(core.getPIParamValueFloat(99), 0.0f);
    EXPECT_EQ(core.getPIParamValueInt(99), 0);
    EXPECT_EQ(core.getPIParamValueUInt(99), 0u);
    EXPECT_EQ(core.setPIParamValueNormalized(99, 0.5, true), 0.0);
    EXPECT_FALSE(core.updatePIParamBoundValue(99));
    EXPECT_FALSE(core.compareSelectedString(99, ""));
    core.setPIParamValue(99, 1.0);
    core.setParamAuxAttribute(99, AuxParameterAttribute());
    EXPECT_EQ(core.mapSize(), 1u);
}

TEST(ParameterTable, LookupsOnBothSidesOfTheIndexedIdsAnswerAsTheMap)
{
    // Small IDs are looked up by index, the rest in the map: duplicates, neighbours and absent
    // IDs answer the same on both sides.
    RecordingCore core;
    std::vector<PluginParameter*> first;
    // The IDs cluster around 128 and include one far beyond it, so a wrong bound in the indexed
    // lookup would show up as a mismatch at 127 or 128.
    for (const int id : {0, 1, 126, 127, 128, 129, 70000})
    {
        first.push_back(makeContinuous(id));
        core.addPluginParameter(first.back());
        core.addPluginParameter(makeContinuous(id)); // a duplicate: the first stays
    }
    size_t i = 0;
    for (const int id : {0, 1, 126, 127, 128, 129, 70000})
        EXPECT_EQ(core.getPluginParameterByControlID(id), first[i++]) << id;
    // Absent IDs next to present ones catch a lookup that is off by one, and -1 catches a negative
    // ID being used as an index.
    for (const int id : {2, 125, 130, 69999, -1})
        EXPECT_EQ(core.getPluginParameterByControlID(id), nullptr) << id;
    // Fourteen parameters were added under seven IDs, so the map holds one entry per ID.
    EXPECT_EQ(core.mapSize(), 7u);
}

// The counts belong to the arrays built by initPluginParameterArray and not to the table itself.
// The integer parameter counts in the total, but neither as continuous nor as a meter.
TEST(ParameterTable, ArraysSortParametersByKind)
{
    RecordingCore core;
    core.addPluginParameter(new PluginParameter(1, "A", "u", kContinuousA, 0, 1, 0, kLinearTaper, 2));
    core.addPluginParameter(new PluginParameter(2, "I", "u", kInt, 0, 8, 0, kLinearTaper, 0));
    core.addPluginParameter(new PluginParameter(3, "M", 10.0, 500.0, kDetectModeRMS, kLogMeterCal));
    core.initPluginParameterArray();
    EXPECT_EQ(core.allCount(), 3u);
    EXPECT_EQ(core.continuousCount(), 1u);
    EXPECT_EQ(core.meterCount(), 1u);

    core.addPluginParameter(new PluginParameter(4, "B", "u", kContinuousB, 0, 1, 0, kLinearTaper, 2));
    // Adding a parameter does not rebuild the arrays: the second continuous one is missing from
    // the count until initPluginParameterArray runs again. After that the count is 2, which also
    // shows that a repeated call starts over and does not add to the old 1.
    EXPECT_EQ(core.continuousCount(), 1u);
    core.initPluginParameterArray();
    EXPECT_EQ(core.allCount(), 4u);
    EXPECT_EQ(core.continuousCount(), 2u);
    EXPECT_EQ(core.meterCount(), 1u);
}

// The index is both input and output: it says where to search from and is moved on by each hit.
// When nothing more is found it becomes -1 and the result is null, which ends the loop.
TEST(ParameterTable, NextParameterOfTypeWalksTheKind)
{
    RecordingCore core;
    core.addPluginParameter(new PluginParameter(1, "M1", 10.0, 500.0, kDetectModeRMS, kLinearMeterCal));
    core.addPluginParameter(makeContinuous(2));
    core.addPluginParameter(new PluginParameter(3, "M2", 10.0, 500.0, kDetectModeRMS, kLinearMeterCal));

    std::vector<int> found;
    int index = 0;
    while (PluginParameter* meter = core.getNextParameterOfType(index, kMeter))
        found.push_back(meter->getControlID());
    EXPECT_EQ(found, (std::vector<int>{1, 3}));
    EXPECT_EQ(index, -1);

    // The finished walk left -1, so a new search has to start from 0 again. Calling on with -1, as
    // the last lookup does, finds nothing even though meters exist.
    index = 0;
    EXPECT_EQ(core.getNextParameterOfType(index, kStringList), nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(core.getNextParameterOfType(index, kMeter), nullptr);
    EXPECT_EQ(index, -1);
}

TEST(ParameterTable, ValueAccessorsByControlId)
{
    RecordingCore core;
    core.addPluginParameter(makeContinuous(1, -10.0, 10.0, -2.7));
    core.addPluginParameter(makeContinuous(2, -10.0, 10.0, 3.9));
    core.addPluginParameter(makeContinuous(3, -10.0, 10.0, -1.0));
    // The integer accessor cuts toward zero: -2.7 gives -2 where rounding down would give -3, and
    // 3.9 gives 3.
    EXPECT_EQ(core.getPIParamValueInt(1), -2);
    EXPECT_EQ(core.getPIParamValueInt(2), 3);
    // The value -1 wraps modulo 2^32, giving 4294967296 - 1 = 4294967295, and is not clamped to 0.
    EXPECT_EQ(core.getPIParamValueUInt(3), 4294967295u);
    EXPECT_EQ(core.getPIParamValueFloat(2), 3.9f);

    // The normalized value is spread over the range -10 to 10: -10 + 0.75 * 20 = 5. The call
    // returns the resulting plain value.
    EXPECT_EQ(core.setPIParamValueNormalized(1, 0.75, true), 5.0);
    EXPECT_EQ(core.getPIParamValueDouble(1), 5.0);
}

// With smoothing on, a new value becomes the target and the current value stays where it was until
// smoothing steps run. The normalized setter returns the plain value of the new target, 0.25,
// although the parameter has not moved there yet.
TEST(ParameterTable, SetValueHonoursSmoothing)
{
    RecordingCore core;
    PluginParameter* smoothed = makeContinuous(1);
    smoothed->setParameterSmoothing(true);
    core.addPluginParameter(smoothed);
    core.setPIParamValue(1, 0.5);
    EXPECT_EQ(smoothed->getControlValue(), 0.0);
    EXPECT_EQ(smoothed->getSmoothedTargetValue(), 0.5);
    EXPECT_EQ(core.setPIParamValueNormalized(1, 0.25, false), 0.25);
    EXPECT_EQ(smoothed->getSmoothedTargetValue(), 0.25);
}

TEST(ParameterTable, BoundValueAuxAttributeAndDisplayComparison)
{
    RecordingCore core;
    PluginParameter* list = new PluginParameter(4, "Mode", "slow,fast", "fast");
    int32_t mode = -1;
    list->setBoundVariable(&mode, kBoundInt);
    core.addPluginParameter(list);
    // Normalized 0 selects the first entry, "slow", so the bound integer must end at 0. The
    // parameter starts at "fast", so the 0 cannot simply be the default showing through.
    list->setControlValue(0.0, true);
    EXPECT_TRUE(core.updatePIParamBoundValue(4));
    EXPECT_EQ(mode, 0);

    AuxParameterAttribute attribute;
    // The reset gives the attribute the ID 6 under which it is looked up below. The parameter is
    // addressed by control ID 4, so the two numbers are independent.
    attribute.reset(6);
    attribute.setUintAttribute(0x60000000);
    core.setParamAuxAttribute(4, attribute);
    ASSERT_NE(list->getAuxAttribute(6), nullptr);
    EXPECT_EQ(list->getAuxAttribute(6)->getUintAttribute(), 0x60000000u);

    EXPECT_TRUE(core.compareSelectedString(4, "slow"));
    // The comparison is case-sensitive, and a null string is answered with false.
    EXPECT_FALSE(core.compareSelectedString(4, "Slow"));
    EXPECT_FALSE(core.compareSelectedString(4, nullptr));
}

// The flag passed to makePluginParameterVectorCopy asks for smoothing to be switched off. It must
// affect the copies alone, since the originals remain in use by the core.
TEST(ParameterTable, VectorCopyTurnsSmoothingOffInTheCopiesOnly)
{
    RecordingCore core;
    PluginParameter* smoothed = makeContinuous(1, 0.0, 1.0, 0.3);
    smoothed->setParameterSmoothing(true);
    core.addPluginParameter(smoothed);
    core.addPluginParameter(new PluginParameter(2, "L", "a,b", "b"));

    // The caller owns both the vector and the parameters in it. The unique_ptr releases the vector
    // only, which is why the elements are deleted one by one at the end of the test.
    std::unique_ptr<std::vector<PluginParameter*>> copies(core.makePluginParameterVectorCopy(true));
    ASSERT_EQ(copies->size(), 2u);
    EXPECT_FALSE((*copies)[0]->getParameterSmoothing());
    EXPECT_TRUE(smoothed->getParameterSmoothing());
    EXPECT_NE((*copies)[0], smoothed);
    // The copy's value has passed through a float, so it equals 0.3f widened to double and not the
    // double 0.3. Comparing with 0.3 directly would fail.
    EXPECT_EQ((*copies)[0]->getControlValue(), static_cast<double>(0.3f));
    EXPECT_EQ((*copies)[1]->getControlValueAsString(), "b");

    std::unique_ptr<std::vector<PluginParameter*>> smoothedCopies(core.makePluginParameterVectorCopy(false));
    EXPECT_TRUE((*smoothedCopies)[0]->getParameterSmoothing());

    for (PluginParameter* copy : *copies)
        delete copy;
    for (PluginParameter* copy : *smoothedCopies)
        delete copy;
}

TEST(ParameterTable, ClearUpdateGUIParametersEmptiesTheList)
{
    RecordingCore core;
    // The null entry in the middle checks that clearing skips holes and still empties the list.
    // The two objects are handed over with the list, so the test does not delete them.
    std::vector<GUIParameter*> list = {new GUIParameter{1, 0.5}, nullptr, new GUIParameter{2, 1.0}};
    core.clearUpdateGUIParameters(list);
    EXPECT_TRUE(list.empty());
}

// A meter is present on purpose: the answers are false and 0 even when the table does contain a
// meter.
TEST(ParameterTable, NoGainReductionMetersInThisFramework)
{
    RecordingCore core;
    core.addPluginParameter(new PluginParameter(1, "M", 10.0, 500.0, kDetectModeRMS, kLinearMeterCal));
    EXPECT_FALSE(core.hasProToolsGRMeters());
    EXPECT_EQ(core.getProToolsGRValue(), 0.0);
}

// --- presets -----------------------------------------------------------------------------------

TEST(Presets, AddRemoveAndLookups)
{
    RecordingCore core;
    // Unlike addPluginParameter, which returns an index, addPreset returns the number of presets
    // after the call. A null preset is ignored and the unchanged count, 3, comes back.
    EXPECT_EQ(core.addPreset(new PresetInfo(0, "One")), 1);
    EXPECT_EQ(core.addPreset(new PresetInfo(1, "Two")), 2);
    EXPECT_EQ(core.addPreset(new PresetInfo(2, "Three")), 3);
    EXPECT_EQ(core.addPreset(nullptr), 3);

    // An index past the end gives an empty name and a null preset, and removing it has no effect.
    EXPECT_STREQ(core.getPresetName(5), "");
    EXPECT_EQ(core.getPreset(5), nullptr);
    core.removePreset(5);
    EXPECT_EQ(core.getPresetCount(), 3u);

    // Removing a preset closes the gap, so "Three" moves from index 2 to index 1. Indexes kept
    // from before a removal may therefore name another preset.
    core.removePreset(1);
    ASSERT_EQ(core.getPresetCount(), 2u);
    EXPECT_STREQ(core.getPresetName(0), "One");
    EXPECT_STREQ(core.getPresetName(1), "Three");

    core.removeAllPresets();
    EXPECT_EQ(core.getPresetCount(), 0u);
    EXPECT_EQ(core.getPreset(0), nullptr);
}

// With no parameters there is nothing to capture and the call returns false. Otherwise the list
// gets one entry per parameter, in adding order, with its control ID and current value.
TEST(Presets, PresetParametersFromTheCurrentValues)
{
    RecordingCore core;
    std::vector<PresetParameter> list;
    EXPECT_FALSE(core.initPresetParameters(list));

    core.addPluginParameter(makeContinuous(7, 0.0, 1.0, 0.5));
    core.addPluginParameter(makeContinuous(9, 0.0, 1.0, 0.25));
    EXPECT_TRUE(core.initPresetParameters(list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].controlID, 7u);
    EXPECT_EQ(list[0].actualValue, 0.5);
    EXPECT_EQ(list[1].controlID, 9u);
    EXPECT_EQ(list[1].actualValue, 0.25);
}

// Control ID 1 occurs twice and both entries must change. An ID that is not in the list returns
// false and is not appended.
TEST(Presets, SetPresetParameterChangesEveryMatchingEntry)
{
    RecordingCore core;
    std::vector<PresetParameter> list = {{1, 0.0}, {2, 0.0}, {1, 0.0}};
    EXPECT_FALSE(core.setPresetParameter(list, 3, 9.0));
    EXPECT_EQ(list.size(), 3u);
    EXPECT_TRUE(core.setPresetParameter(list, 1, 4.0));
    EXPECT_EQ(list[0].actualValue, 4.0);
    EXPECT_EQ(list[1].actualValue, 0.0);
    EXPECT_EQ(list[2].actualValue, 4.0);
}

// --- channel combinations and descriptor -------------------------------------------------------

TEST(ChannelCombinations, AddAndQuery)
{
    RecordingCore core;
    EXPECT_FALSE(core.hasSupportedInputChannelFormat(kChannelFormatMono));
    EXPECT_EQ(core.getInputChannelCount(0), 0u);

    // Like addPreset, these calls return the new count. Main and aux combinations are counted
    // separately, so the first aux combination returns 1 again.
    EXPECT_EQ(core.addSupportedIOCombination({kChannelFormatMono, kChannelFormatStereo}), 1);
    EXPECT_EQ(core.addSupportedIOCombination({kChannelFormat51, kChannelFormat71Music}), 2);
    EXPECT_EQ(core.addSupportedAuxIOCombination({kChannelFormatStereo, kChannelFormatNone}), 1);

    EXPECT_EQ(core.getNumSupportedIOCombinations(), 2u);
    EXPECT_EQ(core.getNumSupportedAuxIOCombinations(), 1u);
    EXPECT_EQ(core.getChannelInputFormat(1), static_cast<uint32_t>(kChannelFormat51));
    EXPECT_EQ(core.getChannelOutputFormat(0), static_cast<uint32_t>(kChannelFormatStereo));
    // Index 2 is past the end of the two combinations, so the format is "none" and the channel
    // counts below are 0.
    EXPECT_EQ(core.getChannelInputFormat(2), static_cast<uint32_t>(kChannelFormatNone));
    EXPECT_EQ(core.getInputChannelCount(1), 6u);
    EXPECT_EQ(core.getOutputChannelCount(1), 8u);
    EXPECT_EQ(core.getInputChannelCount(2), 0u);
    EXPECT_EQ(core.getOutputChannelCount(2), 0u);
    EXPECT_TRUE(core.hasSupportedInputChannelFormat(kChannelFormat51));
    // Stereo was added as a main output and as an aux input. The query for input formats covers
    // main inputs alone, so the answer is false.
    EXPECT_FALSE(core.hasSupportedInputChannelFormat(kChannelFormatStereo));
    EXPECT_TRUE(core.hasSupportedOutputChannelFormat(kChannelFormatStereo));
    EXPECT_FALSE(core.hasSupportedOutputChannelFormat(kChannelFormatMono));
    EXPECT_EQ(core.getDefaultChannelIOConfigForChannelCount(8), static_cast<uint32_t>(kChannelFormat71Music));
}

TEST(Descriptor, GettersReadTheRecords)
{
    RecordingCore core;
    core.descriptor().latencyInSamples = 64;
    core.descriptor().hasSidechain = true;
    core.descriptor().tailTimeInMSec = 500.0;
    core.descriptor().infiniteTailVST3 = true;
    core.apiInfo().vst3SampleAccurateAutomation = true;
    core.apiInfo().vst3SampleAccuracyGranularity = 16;
    core.apiInfo().vst3BundleID = "a.b.c";
    // The latency is stored as a whole number of samples but returned as a double.
    EXPECT_EQ(core.getLatencyInSamples(), 64.0);
    EXPECT_TRUE(core.hasSidechain());
    EXPECT_EQ(core.getTailTimeInMSec(), 500.0);
    EXPECT_TRUE(core.wantsInfiniteTailVST3());
    EXPECT_TRUE(core.wantsVST3SampleAccurateAutomation());
    EXPECT_EQ(core.getVST3SampleAccuracyGranularity(), 16u);
    EXPECT_STREQ(core.getVST3BundleID(), "a.b.c");
    // The sample rate was not set in this test, so this is the default the descriptor starts with.
    EXPECT_EQ(core.getSampleRate(), 44100.0);

    NoHost host;
    core.setPluginHostConnector(&host);
    EXPECT_EQ(core.hostConnector(), &host);
}

TEST(Descriptor, BaseVirtualOperationsAnswerTrue)
{
    RecordingCore core;
    PluginInfo info;
    info.componentFolderPath = "/plugins";
    EXPECT_TRUE(core.initialize(info));
    EXPECT_STREQ(core.storedPluginInfo().componentFolderPath, "/plugins");
    MessageInfo message(kGuiTimerPing);
    midiEvent event;
    EXPECT_TRUE(core.guiParameterChanged(1, 0.5));
    EXPECT_TRUE(core.processMessage(message));
    EXPECT_TRUE(core.processMIDIEvent(event));
    EXPECT_TRUE(core.setVectorJoystickParameters(VectorJoystickData()));
}

// A reset passes the new rate on to the smoothers but leaves the descriptor's rate alone. A core
// that wants getSampleRate to follow the host has to store the rate itself.
TEST(Descriptor, BaseResetRederivesSmoothersWithoutStoringTheRate)
{
    RecordingCore core;
    PluginParameter* ramp = makeContinuous(1);
    ramp->setSmoothingType(kLinearSmoothing);
    ramp->setParameterSmoothing(true);
    core.addPluginParameter(ramp, 44100.0);

    ResetInfo resetInfo;
    resetInfo.sampleRate = 4410.0;
    EXPECT_TRUE(core.reset(resetInfo));
    EXPECT_EQ(core.getSampleRate(), 44100.0);

    // The ramp covers its full range in 100 ms. At 4410 Hz that is 441 steps, while a smoother
    // still tuned to 44100 Hz would take 4410.
    ramp->setControlValue(1.0, false);
    int calls = 0;
    // The step that lands on the target still returns true; the call after it returns false and
    // ends the loop, so the count equals the number of moves.
    while (ramp->smoothParameterValue())
        ++calls;
    EXPECT_EQ(calls, 441);
}

// --- processing frame --------------------------------------------------------------------------

TEST(ProcessingFrame, WithoutFrameProcessingNothingHappens)
{
    RecordingCore core;
    // With frame processing switched off, processAudioBuffers returns false before it calls a hook
    // or touches a buffer, so the marker value 9 survives in the output.
    core.descriptor().processFrames = false;
    Buffers in(2, 16, 1.0f), out(2, 16, 9.0f);
    ProcessBufferInfo block = blockOf(in, out, 16);
    EXPECT_FALSE(core.processAudioBuffers(block));
    EXPECT_EQ(core.preCalls, 0);
    EXPECT_EQ(core.postCalls, 0);
    EXPECT_TRUE(core.frames.empty());
    for (const auto& channel : out.samples)
        EXPECT_EQ(channel, std::vector<float>(16, 9.0f));
}

// The buffers hold one sample although the block claims none, so there is a marker to look at. An
// empty block is still a valid one: both block hooks run once.
TEST(ProcessingFrame, ZeroFramesCallsTheBlockHooksOnly)
{
    RecordingCore core;
    Buffers in(2, 1, 1.0f), out(2, 1, 9.0f);
    ProcessBufferInfo block = blockOf(in, out, 0);
    EXPECT_TRUE(core.processAudioBuffers(block));
    EXPECT_EQ(core.preCalls, 1);
    EXPECT_EQ(core.postCalls, 1);
    EXPECT_TRUE(core.frames.empty());
    EXPECT_EQ(out.samples[0][0], 9.0f);
}

// The core writes nothing, so the zeros must come from the base. The inputs are 0.5 and the
// outputs 9, which rules out both a pass-through and an output left as it was.
TEST(ProcessingFrame, SilentCoreProducesZeros)
{
    RecordingCore core;
    Buffers in(2, 32, 0.5f), out(2, 32, 9.0f);
    ProcessBufferInfo block = blockOf(in, out, 32);
    EXPECT_TRUE(core.processAudioBuffers(block));
    EXPECT_EQ(core.frames.size(), 32u);
    for (const auto& channel : out.samples)
        EXPECT_EQ(channel, std::vector<float>(32, 0.0f));
}

// The output frame carries over from one frame to the next within a block, so a value written in
// frame 3 repeats to the end. It is cleared at the start of the next block, so nothing leaks
// across.
TEST(ProcessingFrame, UnwrittenOutputKeepsItsLastValueWithinTheBlockOnly)
{
    RecordingCore core;
    core.onFrame = [](ProcessFrameInfo& frame) {
        if (frame.currentFrame == 3)
            frame.audioOutputFrame[1] = 0.75f;
    };
    Buffers in(2, 8, 0.0f), out(2, 8, 9.0f);
    ProcessBufferInfo block = blockOf(in, out, 8);
    core.processAudioBuffers(block);
    EXPECT_EQ(out.samples[1], (std::vector<float>{0, 0, 0, 0.75f, 0.75f, 0.75f, 0.75f, 0.75f}));
    EXPECT_EQ(out.samples[0], std::vector<float>(8, 0.0f));

    // The same block is processed again without a callback. Any 0.75 left over from the first run
    // would appear in these zeros.
    core.onFrame = nullptr;
    core.processAudioBuffers(block);
    EXPECT_EQ(out.samples[1], std::vector<float>(8, 0.0f));
}

TEST(ProcessingFrame, GathersAndScattersEveryChannelPerFrame)
{
    RecordingCore core;
    core.onFrame = [](ProcessFrameInfo& frame) {
        for (uint32_t c = 0; c < frame.numAudioOutChannels; ++c)
            frame.audioOutputFrame[c] = frame.audioInputFrame[c] * 2.0f;
        frame.auxAudioOutputFrame[0] = frame.auxAudioInputFrame[0] + 1.0f;
    };
    Buffers in(3, 4, 0.0f), out(3, 4, 9.0f), auxIn(1, 4, 0.0f), auxOut(1, 4, 9.0f);
    for (uint32_t c = 0; c < 3; ++c)
        for (uint32_t i = 0; i < 4; ++i)
            in.samples[c][i] = static_cast<float>(10 * c + i);
    auxIn.samples[0] = {1, 2, 3, 4};

    ProcessBufferInfo block = blockOf(in, out, 4);
    block.auxInputs = auxIn.data();
    block.auxOutputs = auxOut.data();
    block.numAuxAudioInChannels = 1;
    block.numAuxAudioOutChannels = 1;
    block.channelIOConfig = {kChannelFormatLCR, kChannelFormatLCR};
    block.auxChannelIOConfig = {kChannelFormatMono, kChannelFormatMono};
    core.processAudioBuffers(block);

    for (uint32_t c = 0; c < 3; ++c)
        for (uint32_t i = 0; i < 4; ++i)
            EXPECT_EQ(out.samples[c][i], 2.0f * (10 * c + i)) << c << "," << i;
    EXPECT_EQ(auxOut.samples[0], (std::vector<float>{2, 3, 4, 5}));
    EXPECT_EQ(core.frames, (std::vector<uint32_t>{0, 1, 2, 3}));
    EXPECT_EQ(core.lastFrame.channelIOConfig.inputChannelFormat, static_cast<uint32_t>(kChannelFormatLCR));
    EXPECT_EQ(core.lastFrame.auxChannelIOConfig.outputChannelFormat, static_cast<uint32_t>(kChannelFormatMono));
    EXPECT_EQ(core.lastFrame.numAudioInChannels, 3u);
    EXPECT_EQ(core.lastFrame.numAuxAudioOutChannels, 1u);
}

// The host record is advanced in place, one sample per frame: 1000 + 64 = 1064. The time grows by
// 64 / 48000 s in many small additions, so it is compared with a tolerance.
TEST(ProcessingFrame, AdvancesHostTimePerFrame)
{
    RecordingCore core;
    core.procDescriptor().sampleRate = 48000.0;
    HostInfo host;
    host.absoluteSampleIndex = 1000;
    host.absoluteTimeInSeconds = 1.0;
    Buffers in(2, 64, 0.0f), out(2, 64, 0.0f);
    ProcessBufferInfo block = blockOf(in, out, 64);
    block.hostInfo = &host;
    core.processAudioBuffers(block);
    EXPECT_EQ(host.absoluteSampleIndex, 1064u);
    EXPECT_NEAR(host.absoluteTimeInSeconds, 1.0 + 64.0 / 48000.0, 1e-12);
    EXPECT_EQ(core.lastFrame.hostInfo, &host);

    // Host information is optional; the same block must run without it.
    block.hostInfo = nullptr;
    EXPECT_TRUE(core.processAudioBuffers(block));
}

struct OversizedCase
{
    uint32_t inputs;
    uint32_t outputs;
    uint32_t auxInputs;
    uint32_t auxOutputs;
};

// GoogleTest finds this function through the argument's type, so it has to stay in the same
// namespace as OversizedCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const OversizedCase& c, std::ostream* os)
{
    *os << c.inputs << " in " << c.outputs << " out " << c.auxInputs << " aux in " << c.auxOutputs << " aux out";
}

class OversizedBlockTest : public ::testing::TestWithParam<OversizedCase>
{
};

TEST_P(OversizedBlockTest, ProcessesOnlyTheFirst128ChannelsOfEachSet)
{
    const OversizedCase& c = GetParam();
    RecordingCore core;
    core.onFrame = [](ProcessFrameInfo& frame) {
        // The loops trust the counts in the frame, so those must already be cut to the limit.
        // Where there are more outputs than inputs, the extra outputs read input 0: with 2 inputs
        // and 200 outputs, output 5 still gives 1 + 1 = 2.
        for (uint32_t ch = 0; ch < frame.numAudioOutChannels; ++ch)
            frame.audioOutputFrame[ch] = frame.audioInputFrame[ch < frame.numAudioInChannels ? ch : 0] + 1.0f;
        for (uint32_t ch = 0; ch < frame.numAuxAudioOutChannels; ++ch)
            frame.auxAudioOutputFrame[ch] = 2.0f;
    };
    Buffers in(c.inputs, 4, 1.0f), out(c.outputs, 4, 9.0f), auxIn(c.auxInputs, 4, 1.0f), auxOut(c.auxOutputs, 4, 9.0f);
    ProcessBufferInfo block = blockOf(in, out, 4);
    block.auxInputs = auxIn.data();
    block.auxOutputs = auxOut.data();
    block.numAuxAudioInChannels = c.auxInputs;
    block.numAuxAudioOutChannels = c.auxOutputs;
    EXPECT_TRUE(core.processAudioBuffers(block));

    EXPECT_LE(core.lastFrame.numAudioInChannels, kMaxFrameChannels);
    EXPECT_LE(core.lastFrame.numAudioOutChannels, kMaxFrameChannels);
    EXPECT_LE(core.lastFrame.numAuxAudioInChannels, kMaxFrameChannels);
    EXPECT_LE(core.lastFrame.numAuxAudioOutChannels, kMaxFrameChannels);
    // The last of the four frames is checked. Channels below the limit hold the processed value 2,
    // and channels beyond it must still hold the marker 9, which shows they were not written.
    for (uint32_t ch = 0; ch < c.outputs; ++ch)
        EXPECT_EQ(out.samples[ch][3], ch < kMaxFrameChannels ? 2.0f : 9.0f) << ch;
    for (uint32_t ch = 0; ch < c.auxOutputs; ++ch)
        EXPECT_EQ(auxOut.samples[ch][3], ch < kMaxFrameChannels ? 2.0f : 9.0f) << ch;
}

// The cases take the limit apart: main sets just over it, every set exactly at it, many outputs
// with few inputs, many inputs with few outputs, and aux sets over it beside small main sets.
INSTANTIATE_TEST_SUITE_P(ChannelSets, OversizedBlockTest,
                         ::testing::Values(OversizedCase{130, 130, 0, 0}, OversizedCase{128, 128, 128, 128},
                                           OversizedCase{2, 200, 0, 0}, OversizedCase{1000, 2, 0, 0},
                                           OversizedCase{2, 2, 129, 131}));

// Pointers decide here, not counts. Missing inputs read as 0, so output 0 becomes 0 + 1 = 1, and
// the core is told it has 0 input channels.
TEST(ProcessingFrame, MissingBuffersAreNeitherReadNorWritten)
{
    RecordingCore core;
    core.onFrame = [](ProcessFrameInfo& frame) {
        frame.audioOutputFrame[0] = frame.audioInputFrame[0] + 1.0f;
        frame.audioOutputFrame[1] = frame.audioInputFrame[1] + 1.0f;
    };
    Buffers out(2, 4, 9.0f);
    ProcessBufferInfo block;
    block.numAudioInChannels = 2;  // the count says two, the host gave none
    block.outputs = out.data();
    block.numAudioOutChannels = 2;
    block.numFramesToProcess = 4;
    // Removes one channel's pointer while its samples still exist, so the test can see that they
    // keep the value 9.
    out.pointers[1] = nullptr;
    EXPECT_TRUE(core.processAudioBuffers(block));
    EXPECT_EQ(out.samples[0], std::vector<float>(4, 1.0f));
    EXPECT_EQ(out.samples[1], std::vector<float>(4, 9.0f));
    EXPECT_EQ(core.lastFrame.numAudioInChannels, 0u);
}

// --- the three parameter passes ----------------------------------------------------------------

class ParameterPasses : public ::testing::Test
{
protected:
    void SetUp() override { core.runParameterPasses = true; }

    // The buffers live for this one call, and the core keeps its state between calls. Running
    // several blocks in a row therefore shows what carries over from block to block.
    void runBlock(uint32_t frames)
    {
        Buffers in(2, frames, 0.0f), out(2, frames, 0.0f);
        ProcessBufferInfo block = blockOf(in, out, frames);
        core.processAudioBuffers(block);
    }

    // A linear ramp of one unit per frame (100 ms at 44100 Hz over 0 to 4410) that moves for
    // exactly `steps` frames toward its target.
    PluginParameter* addRamp(int id, int steps)
    {
        PluginParameter* ramp = makeContinuous(id, 0.0, 4410.0);
        ramp->setSmoothingType(kLinearSmoothing);
        ramp->setParameterSmoothing(true);
        // The parameter is added with a sample rate before its value is set, so the step size is
        // known by then. As smoothing is already on, the next line sets a target and does not jump
        // to it.
        core.addPluginParameter(ramp, 44100.0);
        ramp->setControlValue(steps, false);
        return ramp;
    }

    RecordingCore core;
};

TEST_F(ParameterPasses, SmoothingStepsAreReportedOnlyWhileTheValueMoves)
{
    PluginParameter* ramp = addRamp(1, 3);
    core.addPluginParameter(makeContinuous(2));  // not smoothed: never reported
    core.initPluginParameterArray();
    runBlock(8);

    const auto updates = core.updatesOf(1);
    // The ramp moves in frames 0, 1 and 2 and then rests for five frames, which must stay silent.
    // Nothing is bound, so there are no block-start notices in the count either.
    ASSERT_EQ(updates.size(), 3u);
    for (uint32_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(updates[i].frame, i);
        EXPECT_TRUE(updates[i].info.isSmoothingUpdate);
        EXPECT_FALSE(updates[i].info.isQueueUpdate);
        EXPECT_FALSE(updates[i].info.boundVariableRefreshed);
    }
    EXPECT_EQ(updates[2].value, ramp->getControlValue());
    EXPECT_TRUE(core.updatesOf(2).empty());
}

TEST_F(ParameterPasses, QueueValueReplacesTheSmoothingStepOfItsFrameOnly)
{
    // Queues are read only when this switch is on; QueuesAreIgnoredWithoutSampleAccurateAutomation
    // covers the other case.
    core.apiInfo().vst3SampleAccurateAutomation = true;
    PluginParameter* queued = addRamp(1, 100);
    PluginParameter* other = addRamp(2, 100);
    PluginParameter* logTaper = new PluginParameter(3, "Log", "u", kContinuousA, 0.0, 100.0, 0.0, kLogTaper, 2);
    core.addPluginParameter(logTaper);
    core.initPluginParameterArray();
    double bound = 0.0;
    queued->setBoundVariable(&bound, kBoundDouble);
    ScriptedQueue queue({{2, 0.5}});
    queued->setParameterUpdateQueue(&queue);
    ScriptedQueue logQueue({{1, 0.25}});
    logTaper->setParameterUpdateQueue(&logQueue);

    runBlock(4);

    // Each queue is asked once per frame, also in frames where it has no value. This holds for the
    // parameter without smoothing too.
    EXPECT_EQ(queue.calls, 4);
    EXPECT_EQ(logQueue.calls, 4);
    const auto queuedUpdates = core.updatesOf(1);
    std::vector<uint32_t> smoothingFrames;
    std::vector<uint32_t> queueFrames;
    for (const auto& update : queuedUpdates)
    {
        // The bound variable adds a block-start notice to the log. It is skipped, because this
        // test sorts per-frame notices alone.
        if (update.frame == RecordingCore::kBlockStart)
            continue;
        (update.info.isQueueUpdate ? queueFrames : smoothingFrames).push_back(update.frame);
        EXPECT_TRUE(update.info.boundVariableRefreshed);
    }
    // In frame 2 the queue value takes the place of the smoothing step, and in frame 3 smoothing
    // goes on. A parameter thus gets one notice per frame and not two.
    EXPECT_EQ(queueFrames, (std::vector<uint32_t>{2}));
    EXPECT_EQ(smoothingFrames, (std::vector<uint32_t>{0, 1, 3}));

    std::vector<uint32_t> otherFrames;
    for (const auto& update : core.updatesOf(2))
    {
        EXPECT_TRUE(update.info.isSmoothingUpdate);
        EXPECT_FALSE(update.info.boundVariableRefreshed);
        otherFrames.push_back(update.frame);
    }
    EXPECT_EQ(otherFrames, (std::vector<uint32_t>{0, 1, 2, 3}));
    // The ramp without a queue is undisturbed by its neighbour: four frames of one unit each give
    // 4.
    EXPECT_EQ(other->getControlValue(), 4.0);

    // The queue value is mapped linearly and bypasses smoothing.
    const auto logUpdates = core.updatesOf(3);
    ASSERT_EQ(logUpdates.size(), 1u);
    EXPECT_EQ(logUpdates[0].frame, 1u);
    EXPECT_TRUE(logUpdates[0].info.isQueueUpdate);
    EXPECT_FALSE(logUpdates[0].info.isSmoothingUpdate);
    // Normalized 0.25 on a range of 0 to 100 gives 25, although the parameter has a log taper.
    EXPECT_EQ(logTaper->getControlValue(), 25.0);
}

// The queue has a value ready for frame 0, but with the switch left off it is not even asked. The
// ramp reports its two steps as usual.
TEST_F(ParameterPasses, QueuesAreIgnoredWithoutSampleAccurateAutomation)
{
    PluginParameter* ramp = addRamp(1, 2);
    core.initPluginParameterArray();
    ScriptedQueue queue({{0, 0.9}});
    ramp->setParameterUpdateQueue(&queue);
    runBlock(4);
    EXPECT_EQ(queue.calls, 0);
    EXPECT_EQ(core.updatesOf(1).size(), 2u);
}

TEST_F(ParameterPasses, BlockStartSyncReportsBoundParametersOnly)
{
    PluginParameter* boundInt = new PluginParameter(1, "I", "u", kInt, 0, 10, 7.0, kLinearTaper, 0);
    int32_t intVariable = 0;
    boundInt->setBoundVariable(&intVariable, kBoundInt);
    core.addPluginParameter(boundInt);
    core.addPluginParameter(new PluginParameter(2, "Free", "a,b", "b"));
    core.initPluginParameterArray();
    // Changes the value after binding and away from the default 7, so a 9 in the variable shows
    // that the current value was written.
    boundInt->setControlValue(9.0, false);

    runBlock(1);
    EXPECT_EQ(intVariable, 9);
    const auto updates = core.updatesOf(1);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].frame, RecordingCore::kBlockStart);
    EXPECT_EQ(updates[0].value, 9.0);
    EXPECT_TRUE(updates[0].info.boundVariableRefreshed);
    EXPECT_TRUE(updates[0].info.isBlockStartUpdate);
    EXPECT_FALSE(updates[0].info.isSmoothingUpdate);
    EXPECT_TRUE(updates[0].info.applyTaper);
    // The second parameter has no bound variable, so the block-start pass does not report it.
    EXPECT_TRUE(core.updatesOf(2).empty());
}

TEST_F(ParameterPasses, BlockStartSyncFollowsBindingsMadeBetweenBlocks)
{
    // The pass keeps a list of the bound parameters: a variable bound, moved or let go between
    // blocks must count from the next block on.
    PluginParameter* first = new PluginParameter(1, "I", "u", kInt, 0, 10, 3.0, kLinearTaper, 0);
    PluginParameter* second = new PluginParameter(2, "J", "u", kInt, 0, 10, 4.0, kLinearTaper, 0);
    core.addPluginParameter(first);
    core.addPluginParameter(second);
    core.initPluginParameterArray();
    runBlock(1);
    EXPECT_TRUE(core.postUpdates.empty()) << "nothing bound yet";

    int32_t a = 0;
    int32_t b = 0;
    // The binding is made after initPluginParameterArray and the arrays are not rebuilt, so the
    // pass has to notice the change by itself.
    second->setBoundVariable(&b, kBoundInt);
    second->setControlValue(6.0, false);
    runBlock(1);
    EXPECT_EQ(b, 6);
    ASSERT_EQ(core.postUpdates.size(), 1u);
    EXPECT_EQ(core.postUpdates[0].controlID, 2);

    // The second parameter was bound earlier, yet the notices must follow parameter order and not
    // the order of binding.
    first->setBoundVariable(&a, kBoundInt);
    core.postUpdates.clear();
    first->setControlValue(8.0, false);
    runBlock(1);
    EXPECT_EQ(a, 8);
    ASSERT_EQ(core.postUpdates.size(), 2u);
    EXPECT_EQ(core.postUpdates[0].controlID, 1) << "in parameter order";
    EXPECT_EQ(core.postUpdates[1].controlID, 2);

    // Moved to another variable, then let go.
    int32_t c = 0;
    first->setBoundVariable(&c, kBoundInt);
    first->setControlValue(9.0, false);
    second->setBoundVariable(nullptr, kBoundInt);
    core.postUpdates.clear();
    runBlock(1);
    EXPECT_EQ(c, 9);
    // The old variable keeps the last value written to it; after the move the parameter writes to
    // the new one alone.
    EXPECT_EQ(a, 8);
    ASSERT_EQ(core.postUpdates.size(), 1u);
    EXPECT_EQ(core.postUpdates[0].controlID, 1);
}

// A core that refreshes its bound variables at block start without the notices.
class RefreshingCore : public RecordingCore
{
public:
    // Replaces the inherited block-start hook, and with it syncInBoundVariables. The per-frame and
    // block-end passes are still inherited and still follow runParameterPasses.
    bool preProcessAudioBuffers(ProcessBufferInfo&) override
    {
        currentFrame = kBlockStart;
        refreshBoundVariables();
        return true;
    }
};

TEST(BoundVariableRefresh, WritesEveryMovedValueAndTellsNothing)
{
    RefreshingCore core;
    core.runParameterPasses = true;
    PluginParameter* discrete = new PluginParameter(1, "I", "u", kInt, 0, 10, 3.0, kLinearTaper, 0);
    PluginParameter* ramp = makeContinuous(2, 0.0, 4410.0);
    ramp->setSmoothingType(kLinearSmoothing);
    core.addPluginParameter(discrete, 44100.0);
    core.addPluginParameter(ramp, 44100.0);
    core.initPluginParameterArray();
    int32_t step = -1;
    double position = -1.0;
    discrete->setBoundVariable(&step, kBoundInt);
    ramp->setBoundVariable(&position, kBoundDouble);
    // Binding writes the current value at once, so the variable is right even before a block has
    // run.
    EXPECT_EQ(step, 3);

    Buffers in(2, 4, 0.0f), out(2, 4, 0.0f);
    ProcessBufferInfo block = blockOf(in, out, 4);
    // The list repeats 5 to cover an unchanged value, and visits the bottom of the range, the
    // starting value 3 and the top.
    for (const double value : {5.0, 5.0, 0.0, 3.0, 10.0})
    {
        SCOPED_TRACE(value);
        discrete->setControlValue(value, false);
        core.processAudioBuffers(block);
        EXPECT_EQ(step, static_cast<int32_t>(value));
    }

    // Values the frame pass writes (smoothing steps) count as written: the refresh that follows
    // writes the next value, not a stale one.
    ramp->setParameterSmoothing(true);
    ramp->setControlValue(3.0, false);
    core.processAudioBuffers(block); // three smoothing steps to 3
    EXPECT_EQ(position, 3.0);
    ramp->setParameterSmoothing(false);
    // With smoothing off the value jumps to 0. The last refresh also wrote 0, before the three
    // steps moved the variable to 3. A refresh that compared against its own last write alone
    // would see no change and leave 3 behind.
    ramp->setControlValue(0.0, false);
    core.processAudioBuffers(block);
    EXPECT_EQ(position, 0.0);
    ramp->setControlValue(3.0, false);
    core.processAudioBuffers(block);
    EXPECT_EQ(position, 3.0);

    // Smoothing steps may still be in the log, since the frame pass reports them. What must be
    // missing is a notice marked as a block-start update.
    for (const auto& update : core.postUpdates)
        EXPECT_FALSE(update.info.isBlockStartUpdate) << "no block-start notice";
}

TEST_F(ParameterPasses, MetersTakeTheirVariablesAtBlockEnd)
{
    // Without meters there is nothing to take in and the call returns false. The same call returns
    // true at the end of the test, once a meter is in the array.
    EXPECT_FALSE(core.updateOutBoundVariables());

    PluginParameter* meter = new PluginParameter(5, "Out", 10.0, 500.0, kDetectModeRMS, kLinearMeterCal);
    float level = 0.0f;
    meter->setBoundVariable(&level, kBoundFloat);
    core.addPluginParameter(meter);
    core.initPluginParameterArray();
    // Writes a new level in every frame, so the meter's value tells when the variable was read.
    // Frame 5 is the last of six and leaves 0.1 * 5 = 0.5; an earlier reading would give less.
    core.onFrame = [&level](ProcessFrameInfo& frame) { level = 0.1f * static_cast<float>(frame.currentFrame); };

    core.postUpdates.clear();
    runBlock(6);
    EXPECT_EQ(meter->getControlValue(), static_cast<double>(0.5f));
    // A notice from the block-end pass would be stamped with frame 5, so this loop also shows that
    // taking the meter values sends none.
    for (const auto& update : core.updatesOf(5))
        EXPECT_EQ(update.frame, RecordingCore::kBlockStart);  // only the block-start sync
    EXPECT_TRUE(core.updateOutBoundVariables());
}
}  // namespace
