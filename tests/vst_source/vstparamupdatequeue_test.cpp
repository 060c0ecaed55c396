// The sample-accurate update queue driven frame by frame, as the kernel drives it, with the
// harness's host value queues (a retired queue counts every later access).

#include "vstparamupdatequeue.h"

#include "parameterchanges.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using Steinberg::int32;
using Steinberg::Vst::IParamValueQueue;
using Steinberg::Vst::ParamID;
using Steinberg::Vst::ParamValue;
using Steinberg::Vst::kNoParamId;
using Steinberg::Vst::Morvel::VSTParamUpdateQueue;
using Vst3Harness::ParamValueQueue;

using Points = std::vector<std::pair<int32, double>>;
using Produced = std::map<uint32_t, double>;

constexpr ParamID kParameterId = 7;

// One parameter's update queue with the adapter's granularity field and the host's queue.
struct QueueFixture
{
    explicit QueueFixture(uint32_t granularityInSamples = 1) : granularity(granularityInSamples)
    {
        queue.initialize(0.5, 0.0, 1.0, &granularity);
    }

    // Hands the block's points to the queue.
    void startBlock(const Points& points, uint32_t blockSize)
    {
        hostQueue.reset(kParameterId);
        int32 index = 0;
        for (const auto& point : points)
            hostQueue.addPoint(point.first, point.second, index);
        queue.setParamValueQueue(&hostQueue, blockSize);
    }

    // Hands the block's points to the queue and polls every frame of it; the produced values.
    Produced runBlock(const Points& points, uint32_t blockSize)
    {
        startBlock(points, blockSize);
        return poll(blockSize);
    }

    Produced poll(uint32_t frames)
    {
        Produced produced;
        for (uint32_t frame = 0; frame < frames; ++frame)
        {
            double value = -1.0;
            if (queue.getNextValue(value))
                produced[frame] = value;
        }
        return produced;
    }

    // The block is over: the host queue may no longer be touched.
    void endBlock() { hostQueue.retire(); }

    uint32_t granularity;
    VSTParamUpdateQueue queue;
    ParamValueQueue hostQueue {64};
};

Produced ramp(uint32_t first, uint32_t last, double slope, double start = 0.0)
{
    Produced values;
    for (uint32_t frame = first; frame <= last; ++frame)
        values[frame] = start + slope * frame;
    return values;
}

void expectProduced(const Produced& actual, const Produced& expected, const std::string& name)
{
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (const auto& [frame, value] : expected)
    {
        const auto found = actual.find(frame);
        ASSERT_NE(found, actual.end()) << name << ": no value at frame " << frame;
        EXPECT_DOUBLE_EQ(found->second, value) << name << ": frame " << frame;
    }
}

struct FreshBlockCase
{
    std::string name;
    uint32_t granularity;
    Points points;
    Produced expected;
};

class FreshQueueBlock : public ::testing::TestWithParam<FreshBlockCase>
{
};

TEST_P (FreshQueueBlock, ProducesTheRampValuesDue)
{
    const FreshBlockCase& c = GetParam();
    QueueFixture fixture(c.granularity);
    expectProduced(fixture.runBlock(c.points, 64), c.expected, c.name);
}

Produced rampEvery(uint32_t step)
{
    Produced values;
    for (uint32_t frame = step; frame < 63; frame += step)
        values[frame] = frame / 63.0;
    values[63] = 1.0;
    return values;
}

// A ramp up, a flat stretch and a ramp down: the flat stretch's value arrives on its first frame.
Produced rampFlatRamp()
{
    Produced values = ramp(0, 20, 0.4 / 20.0, 0.2);
    for (uint32_t frame = 41; frame <= 63; ++frame)
        values[frame] = 0.6 - 0.4 / 23.0 * (frame - 40);
    return values;
}

Produced threePointRamp()
{
    Produced values = ramp(1, 20, 0.4 / 20.0, 0.2);
    for (uint32_t frame = 21; frame <= 40; ++frame)
        values[frame] = 0.6 - 0.4 / 20.0 * (frame - 20);
    values.erase(0);
    return values;
}

INSTANTIATE_TEST_SUITE_P(
    VSTParamUpdateQueue, FreshQueueBlock,
    ::testing::Values(
        // 0.0 at offset 0 equals the initial last value, so the first value comes at offset 1.
        FreshBlockCase {"RampGranularity1", 1, {{0, 0.0}, {63, 1.0}}, rampEvery(1)},
        FreshBlockCase {"RampGranularity16", 16, {{0, 0.0}, {63, 1.0}}, rampEvery(16)},
        // Granularity 0: only the segment's ends.
        FreshBlockCase {"RampGranularity0", 0, {{0, 0.0}, {63, 1.0}}, {{63, 1.0}}},
        // Before the first point the ramp starts at the value held so far (0.0 when fresh).
        FreshBlockCase {"SinglePointInside", 1, {{10, 0.5}}, ramp(1, 10, 0.05)},
        FreshBlockCase {"SinglePointAtZeroUnchanged", 1, {{0, 0.0}}, {}},
        // A step: the value on the first frame, then nothing (flat to the block's end).
        FreshBlockCase {"SinglePointAtZeroIsAStep", 1, {{0, 0.4}}, {{0, 0.4}}},
        FreshBlockCase {"SinglePointAtZeroIsAStepAtAnyGranularity", 16, {{0, 0.4}}, {{0, 0.4}}},
        FreshBlockCase {"FlatStretchTakesItsValueOnItsFirstFrame", 1,
                        {{0, 0.2}, {20, 0.6}, {40, 0.6}, {63, 0.2}}, rampFlatRamp()},
        FreshBlockCase {"ThreePointsUpAndDown", 1, {{0, 0.2}, {20, 0.6}, {40, 0.2}}, [] {
                            Produced values = threePointRamp();
                            values[0] = 0.2;
                            return values;
                        }()}),
    [] (const ::testing::TestParamInfo<FreshBlockCase>& info) { return info.param.name; });

TEST (VSTParamUpdateQueue, EndsARampExactlyOnItsLastPoint)
{
    QueueFixture fixture;
    const Produced produced = fixture.runBlock({{0, 0.0}, {63, 1.0}}, 64);
    ASSERT_EQ(produced.count(63), 1u);
    EXPECT_EQ(produced.at(63), 1.0);
}

TEST (VSTParamUpdateQueue, ReadsTheGranularityAtEveryEvaluation)
{
    QueueFixture fixture(1);
    fixture.startBlock({{0, 0.0}, {63, 1.0}}, 64);
    const Produced firstHalf = fixture.poll(32);
    fixture.granularity = 8;
    Produced secondHalf;
    for (uint32_t frame = 32; frame < 64; ++frame)
    {
        double value = 0.0;
        if (fixture.queue.getNextValue(value))
            secondHalf[frame] = value;
    }
    EXPECT_EQ(firstHalf.size(), 31u);
    expectProduced(secondHalf, {{32, 32 / 63.0}, {40, 40 / 63.0}, {48, 48 / 63.0}, {56, 56 / 63.0}, {63, 1.0}},
                   "after the change");
}

TEST (VSTParamUpdateQueue, AnswersFalseWithoutAHostQueue)
{
    uint32_t granularity = 1;
    VSTParamUpdateQueue queue;
    double value = 42.0;
    EXPECT_FALSE(queue.getNextValue(value));
    queue.initialize(0.5, 0.0, 1.0, &granularity);
    EXPECT_FALSE(queue.getNextValue(value));
    EXPECT_FALSE(queue.getValueAtOffset(0, 0.0, value));
    EXPECT_EQ(value, 42.0) << "no value is handed out";
    EXPECT_EQ(queue.getParameterIndex(), kNoParamId);
}

//--- across blocks -------------------------------------------------------------------------------

TEST (VSTParamUpdateQueue, ContinuesTheNextBlockFromTheValueReached)
{
    QueueFixture fixture;
    fixture.runBlock({{0, 0.0}, {63, 1.0}}, 64);
    fixture.endBlock();
    // Down again: the first frame already holds 1.0, so nothing jumps back to the old start.
    const Produced produced = fixture.runBlock({{0, 1.0}, {63, 0.0}}, 64);
    EXPECT_EQ(produced.count(0), 0u);
    EXPECT_DOUBLE_EQ(produced.at(1), 1.0 - 1.0 / 63.0);
    EXPECT_EQ(produced.size(), 63u);
    EXPECT_EQ(fixture.hostQueue.accessesWhileRetired(), 0);
}

TEST (VSTParamUpdateQueue, StartsALaterBlocksFirstRampAtTheBlockStart)
{
    QueueFixture fixture;
    fixture.runBlock({{40, 0.5}}, 64);
    fixture.endBlock();
    // The earlier point's offset belongs to the earlier block: 0.5 holds at frame 0 and ramps to
    // 0.8 at frame 10, where it stays.
    const Produced produced = fixture.runBlock({{10, 0.8}}, 64);
    expectProduced(produced, ramp(1, 10, 0.03, 0.5), "second block");
}

TEST (VSTParamUpdateQueue, TakesAStepInALaterBlock)
{
    QueueFixture fixture;
    fixture.runBlock({{0, 0.0}, {63, 1.0}}, 64);
    fixture.endBlock();
    expectProduced(fixture.runBlock({{0, 0.3}}, 64), {{0, 0.3}}, "step");
    fixture.endBlock();
    expectProduced(fixture.runBlock({{0, 0.3}}, 64), {}, "the same value again");
}

// Host patterns over consecutive blocks; the produced values of the last block.
struct BlockSequenceCase
{
    std::string name;
    std::vector<Points> blocks;
    Produced lastBlock;
};

class BlockSequence : public ::testing::TestWithParam<BlockSequenceCase>
{
};

TEST_P (BlockSequence, ProducesTheLastBlocksValues)
{
    const BlockSequenceCase& c = GetParam();
    QueueFixture fixture;
    Produced produced;
    for (const Points& points : c.blocks)
    {
        fixture.endBlock();
        produced = fixture.runBlock(points, 64);
    }
    expectProduced(produced, c.lastBlock, c.name);
}

INSTANTIATE_TEST_SUITE_P(
    VSTParamUpdateQueue, BlockSequence,
    ::testing::Values(
        // The next block brings only the ramp's new end: it goes on from 0.5, with no jump back to
        // the earlier block's start value on the first frame.
        BlockSequenceCase {"RampContinuedByItsEndPoint", {{{0, 0.0}, {63, 0.5}}, {{63, 1.0}}},
                           ramp(1, 63, 0.5 / 63.0, 0.5)},
        // A point at the offset where the earlier block's last point was still ramps to its value.
        BlockSequenceCase {"PointAtTheEarlierBlocksLastOffset", {{{10, 0.5}}, {{10, 0.8}}},
                           ramp(1, 10, 0.03, 0.5)},
        // A host that sends each change as one point on the first frame.
        BlockSequenceCase {"StepOnTheFirstFrameOfEveryBlock", {{{0, 0.4}}, {{0, 0.7}}, {{0, 0.2}}},
                           {{0, 0.2}}}),
    [] (const ::testing::TestParamInfo<BlockSequenceCase>& info) { return info.param.name; });

TEST (VSTParamUpdateQueue, ReplaysNothingForAQueueWithoutPoints)
{
    QueueFixture fixture;
    fixture.runBlock({{0, 0.0}, {63, 1.0}}, 64);
    fixture.endBlock();
    expectProduced(fixture.runBlock({}, 64), {}, "empty host queue");
}

TEST (VSTParamUpdateQueue, PollsPastTheBlockProduceNothingAndLeaveTheOldHostQueueAlone)
{
    const Points blocks[] = {{{0, 0.0}, {63, 1.0}}, {{0, 0.4}}, {{10, 0.5}}, {{0, 0.2}, {30, 0.9}}};
    for (const Points& points : blocks)
    {
        QueueFixture fixture;
        fixture.runBlock(points, 64);
        fixture.endBlock();
        // Later blocks without a change of this parameter: the kernel keeps polling.
        EXPECT_TRUE(fixture.poll(5000).empty());
        double value = 0.0;
        EXPECT_FALSE(fixture.queue.getValueAtOffset(70, 0.0, value));
        EXPECT_EQ(fixture.queue.getParameterIndex(), kParameterId);
        EXPECT_EQ(fixture.hostQueue.accessesWhileRetired(), 0);
    }
}

TEST (VSTParamUpdateQueue, ANullQueueDetachesAHostQueueThatWasNeverPolled)
{
    QueueFixture fixture;
    fixture.runBlock({{0, 0.0}, {63, 0.5}}, 64);
    fixture.endBlock();
    // A block whose frames are not run: its queue is handed over but never polled.
    fixture.hostQueue.reset(kParameterId);
    int32 index = 0;
    fixture.hostQueue.addPoint(10, 0.9, index);
    fixture.queue.setParamValueQueue(&fixture.hostQueue, 64);
    fixture.endBlock();
    fixture.queue.setParamValueQueue(nullptr, 0);

    EXPECT_TRUE(fixture.poll(200).empty());
    EXPECT_EQ(fixture.hostQueue.accessesWhileRetired(), 0);
    expectProduced(fixture.runBlock({{63, 1.0}}, 64), ramp(1, 63, 0.5 / 63.0, 0.5),
                   "goes on from the value reached");
}

//--- single offsets -------------------------------------------------------------------------------

TEST (VSTParamUpdateQueue, EvaluatesAGivenOffsetAndRepeatsItOnTheNextPoll)
{
    QueueFixture fixture;
    fixture.startBlock({{0, 0.0}, {63, 1.0}}, 64);

    double value = 0.0;
    EXPECT_FALSE(fixture.queue.getNextValue(value));
    EXPECT_TRUE(fixture.queue.getValueAtOffset(10, 123.0, value));
    EXPECT_DOUBLE_EQ(value, 10 / 63.0);
    EXPECT_FALSE(fixture.queue.getNextValue(value)) << "offset 10 again: unchanged";
    EXPECT_TRUE(fixture.queue.getNextValue(value));
    EXPECT_DOUBLE_EQ(value, 11 / 63.0);
}

TEST (VSTParamUpdateQueue, RefusesOffsetsOutsideTheBlock)
{
    QueueFixture fixture;
    fixture.startBlock({{0, 0.0}, {63, 1.0}}, 64);
    double value = 0.0;
    EXPECT_FALSE(fixture.queue.getValueAtOffset(-1, 0.0, value));
    EXPECT_FALSE(fixture.queue.getValueAtOffset(64, 0.0, value));
    EXPECT_FALSE(fixture.queue.getNextValue(value)) << "stays past the end";
}

TEST (VSTParamUpdateQueue, ReportsTheHostQueuesParameterId)
{
    QueueFixture fixture;
    EXPECT_EQ(fixture.queue.getParameterIndex(), kNoParamId);
    fixture.runBlock({{5, 0.5}}, 16);
    EXPECT_EQ(fixture.queue.getParameterIndex(), kParameterId);
}

// Points of one offset are walked through to the last one (the harness's queue merges them).
class DuplicateOffsetQueue : public IParamValueQueue
{
public:
    explicit DuplicateOffsetQueue(Points queuePoints) : points(std::move(queuePoints)) {}

    ParamID PLUGIN_API getParameterId() override { return kParameterId; }
    int32 PLUGIN_API getPointCount() override { return static_cast<int32>(points.size()); }
    Steinberg::tresult PLUGIN_API getPoint(int32 index, int32& sampleOffset, ParamValue& value) override
    {
        if (index < 0 || index >= getPointCount())
            return Steinberg::kResultFalse;
        sampleOffset = points[static_cast<size_t>(index)].first;
        value = points[static_cast<size_t>(index)].second;
        return Steinberg::kResultTrue;
    }
    Steinberg::tresult PLUGIN_API addPoint(int32, ParamValue, int32&) override { return Steinberg::kResultFalse; }
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID, void**) override
    {
        return Steinberg::kNoInterface;
    }
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

private:
    Points points;
};

Produced pollFresh(const Points& points, uint32_t blockSize)
{
    uint32_t granularity = 1;
    VSTParamUpdateQueue queue;
    queue.initialize(0.0, 0.0, 1.0, &granularity);
    DuplicateOffsetQueue hostQueue(points);
    queue.setParamValueQueue(&hostQueue, blockSize);
    Produced produced;
    for (uint32_t frame = 0; frame < blockSize; ++frame)
    {
        double value = 0.0;
        if (queue.getNextValue(value))
            produced[frame] = value;
    }
    return produced;
}

TEST (VSTParamUpdateQueue, TakesTheLastOfPointsSharingAnOffset)
{
    // Without walking on, the ramp would stop at frame 10 and the rest of the block be lost.
    const Produced produced = pollFresh({{0, 0.0}, {10, 0.5}, {10, 0.9}, {20, 0.9}, {30, 0.4}}, 32);
    EXPECT_DOUBLE_EQ(produced.at(10), 0.9);
    EXPECT_EQ(produced.count(15), 0u) << "0.9 holds up to frame 20";
    EXPECT_DOUBLE_EQ(produced.at(25), 0.65);
    EXPECT_DOUBLE_EQ(produced.at(30), 0.4);
    EXPECT_EQ(produced.rbegin()->first, 30u);
}

TEST (VSTParamUpdateQueue, TakesTheLastOfPointsSharingTheFirstFrame)
{
    expectProduced(pollFresh({{0, 0.2}, {0, 0.5}, {63, 1.0}}, 64), ramp(0, 63, 0.5 / 63.0, 0.5),
                   "ramp from the second point");
}

} // namespace
