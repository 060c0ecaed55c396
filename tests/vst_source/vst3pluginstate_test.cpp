// The component state stream in-process: the bytes written, both readers with whole, short, long
// and odd streams, smoothing while loading, and the controller side's own curves.

#include "vst3plugin.h"

#include "customparameters.h"
#include "processblock.h"
#include "testcores.h"
#include "testplugin.h"

#include "plugincore.h"

#include "pluginterfaces/vst/vstspeaker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using VstSourceTest::Bytes;
using VstSourceTest::stateBytes;
using VstSourceTest::TestPlugin;

// These IDs address parameters through the core and the controller interface. The state stream
// carries no IDs: its values follow the kernel's order, Load01 and then Scale GUI, and bypass is a
// flag behind the values.
constexpr ParamID kLoad01Id = 0;
constexpr ParamID kScaleGUIId = 131077;
constexpr ParamID kBypassId = 131072;

// The length must not exceed the size of the bytes, because an iterator beyond the end is
// undefined. The loops here stay below the size, and a length of 0 gives an empty stream.
Bytes prefix(const Bytes& bytes, size_t length)
{
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
}

// Each test gets its own initialized plug-in. A call with a dot goes to the TestPlugin helpers,
// which take and return whole byte vectors. A call with an arrow goes to the plug-in object
// itself, as needed for a special stream or a null pointer.
class ProductState : public ::testing::Test
{
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a plug-in
    // that did not initialize.
    void SetUp() override { ASSERT_EQ(plugin.initialize(), kResultOk); }

    TestPlugin plugin;
};

//--- getState -------------------------------------------------------------------------------------

TEST_F (ProductState, WritesVersionValuesAndBypassLittleEndian)
{
    plugin.core().setPIParamValue(kLoad01Id, 1.0);
    plugin.core().setPIParamValue(kScaleGUIId, 3.0);

    // The bytes are spelled out, so the check does not depend on stateBytes encoding them the same
    // way. As a double, 3.0 is 0x4008000000000000, which puts 0x08 and 0x40 last in little-endian
    // order. The total is 8 + 2 * 8 + 2 = 26 bytes.
    const Bytes expected = {0, 0, 0, 0, 0, 0, 0, 0,                      // version 0
                            0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F,  // 1.0
                            0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x40,  // 3.0
                            0x00, 0x00};                                     // not bypassed
    EXPECT_EQ(plugin.getState(), expected);
}

TEST_F (ProductState, WritesTheBypassFlagAsOne)
{
    // The flag goes in as 7 and must come out as 1: the plug-in keeps only on or off and does not
    // hand back the number it read.
    ASSERT_EQ(plugin.setState(stateBytes({0.0, 3.0}, 7)), kResultOk);
    const Bytes state = plugin.getState();
    // This has to be an ASSERT, because the next lines index up to byte 25. The flag starts at
    // offset 24, behind 8 bytes of version and two doubles.
    ASSERT_EQ(state.size(), 26u);
    EXPECT_EQ(state[24], 0x01);
    EXPECT_EQ(state[25], 0x00);
}

TEST_F (ProductState, KeepsWhatWasWrittenWhenTheStreamFills)
{
    const Bytes whole = plugin.getState();
    ASSERT_EQ(whole.size(), 26u);
    // Capacities 0 to 25 are each one or more bytes short, so every pass must answer false.
    // Nothing is rolled back: with a capacity of 12 the stream keeps the version and the first
    // four bytes of Load01.
    for (size_t capacity = 0; capacity < whole.size(); ++capacity)
    {
        SCOPED_TRACE(capacity);
        VstSourceTest::ShortWriteStream stream(capacity);
        EXPECT_EQ(plugin->getState(&stream), kResultFalse);
        EXPECT_EQ(stream.written(), prefix(whole, capacity));
    }
    // Exactly 26 bytes is the smallest capacity that succeeds, which pins the boundary from the
    // other side.
    VstSourceTest::ShortWriteStream roomy(26);
    EXPECT_EQ(plugin->getState(&roomy), kResultOk);
}

TEST_F (ProductState, RoundTripsIntoAnotherInstance)
{
    plugin.core().setPIParamValue(kLoad01Id, 1.0);
    plugin.core().setPIParamValue(kScaleGUIId, 5.0);
    // This load repeats the two values set above and adds the bypass flag, so the saved state has
    // all three fields away from their fresh settings.
    ASSERT_EQ(plugin.setState(stateBytes({1.0, 5.0}, 1)), kResultOk);
    const Bytes saved = plugin.getState();

    TestPlugin other;
    ASSERT_EQ(other.initialize(), kResultOk);
    // Both loads are needed. setState fills the kernel, which getState writes out again, while
    // setComponentState fills the parameter objects, which getParamNormalized reads. With only one
    // of them, part of the checks below would see fresh values.
    ASSERT_EQ(other.setState(saved), kResultOk);
    ASSERT_EQ(other.setComponentState(saved), kResultOk);
    EXPECT_EQ(other.getState(), saved);
    EXPECT_EQ(other->getParamNormalized(kLoad01Id), 1.0);
    EXPECT_EQ(other->getParamNormalized(kScaleGUIId), 1.0);
    EXPECT_EQ(other->getParamNormalized(kBypassId), 1.0);
}

//--- setState ---------------------------------------------------------------------------------------

TEST_F (ProductState, LoadsValuesIntoTheKernelOnly)
{
    ASSERT_EQ(plugin.setState(stateBytes({1.0, 4.0}, 0)), kResultOk);
    EXPECT_EQ(plugin.kernelValue(kLoad01Id), 1.0);
    EXPECT_EQ(plugin.kernelValue(kScaleGUIId), 4.0);
    EXPECT_FALSE(plugin->isBypassed());
    EXPECT_EQ(plugin->getParamNormalized(kLoad01Id), 0.0) << "the controller side is not touched";
    // The object still shows the default: plain 3.0 on a range of 0 to 5 is 3 / 5 = 0.6. The
    // loaded 4.0 would show as 0.8.
    EXPECT_EQ(plugin->getParamNormalized(kScaleGUIId), 0.6);
}

TEST_F (ProductState, TakesAnyNonZeroBypassFlagAsOn)
{
    // The flag counts as one 16-bit number. The case 0x00, 0x01 has only its high byte set, so a
    // reader that looked at the first byte alone would miss it.
    const struct
    {
        uint8_t low, high;
        bool bypassed;
    } cases[] = {{0x02, 0x00, true}, {0x01, 0x00, true}, {0x00, 0x01, true},
                 {0xFF, 0xFF, true}, {0x00, 0x00, false}};
    for (const auto& c : cases)
    {
        // The bytes are promoted to int here, so the trace shows numbers such as 255 and not
        // characters.
        SCOPED_TRACE(std::to_string(c.low) + " " + std::to_string(c.high));
        Bytes bytes = stateBytes({0.0, 3.0}, 0);
        bytes[24] = c.low;
        bytes[25] = c.high;
        for (bool controllerSide : {false, true})
        {
            // A new instance for each reader and case keeps a flag set by an earlier pass from
            // making a later one succeed.
            TestPlugin fresh;
            ASSERT_EQ(fresh.initialize(), kResultOk);
            const tresult result = controllerSide ? fresh.setComponentState(bytes) : fresh.setState(bytes);
            EXPECT_EQ(result, kResultOk);
            EXPECT_EQ(fresh->isBypassed(), c.bypassed);
            // Only setComponentState moves the bypass parameter object. After setState the flag
            // itself is the thing to check.
            if (controllerSide)
            {
                EXPECT_EQ(fresh->getParamNormalized(kBypassId), c.bypassed ? 1.0 : 0.0);
            }
        }
    }
}

TEST_F (ProductState, AcceptsAnyVersionAndIgnoresTrailingBytes)
{
    // The highest possible version number is accepted like version 0, so the version never causes
    // a refusal. The two extra bytes lie behind the flag, where neither reader needs them.
    Bytes bytes = stateBytes({1.0, 2.0}, 1, 0xFFFFFFFFFFFFFFFFull);
    bytes.push_back(0xAB);
    bytes.push_back(0xCD);
    EXPECT_EQ(plugin.setState(bytes), kResultOk);
    EXPECT_EQ(plugin.setComponentState(bytes), kResultOk);
    EXPECT_EQ(plugin.kernelValue(kScaleGUIId), 2.0);
    EXPECT_EQ(plugin->getParamNormalized(kScaleGUIId), 0.4);
    EXPECT_TRUE(plugin->isBypassed());
}

// The stream a host saved, cut after every byte count. Before the cut: values applied; at the
// value that cannot be read the reader stops; a missing bypass value clears the flag.
TEST_F (ProductState, ShortStreamsApplyWhatWasReadAndAnswerFalse)
{
    const Bytes saved = stateBytes({1.0, 5.0}, 0);
    ASSERT_EQ(saved.size(), 26u);
    // Every field differs from the saved stream, so each one shows whether it was replaced or
    // kept.
    const Bytes before = stateBytes({0.0, 3.0}, 1);

    for (size_t length = 0; length < saved.size(); ++length)
    {
        SCOPED_TRACE(length);
        // The first value ends at byte 8 + 8 = 16 and the second at 24. With a length of 20,
        // Load01 becomes 1.0, Scale GUI stays at 3.0 because four of its bytes are missing, and
        // bypass stays on because the reader stopped before it.
        const bool firstRead = length >= 16;
        const bool secondRead = length >= 24;
        // The flag is reached as soon as both values are read, though it would need 26 bytes to be
        // complete. At lengths 24 and 25 it is therefore missing or cut in half, and the flag set
        // by the earlier state is cleared.
        const bool bypassReached = length >= 24;

        TestPlugin processorSide;
        ASSERT_EQ(processorSide.initialize(), kResultOk);
        ASSERT_EQ(processorSide.setState(before), kResultOk);
        EXPECT_EQ(processorSide.setState(prefix(saved, length)), kResultFalse);
        EXPECT_EQ(processorSide.kernelValue(kLoad01Id), firstRead ? 1.0 : 0.0);
        EXPECT_EQ(processorSide.kernelValue(kScaleGUIId), secondRead ? 5.0 : 3.0);
        EXPECT_EQ(processorSide->isBypassed(), !bypassReached);

        TestPlugin controllerSide;
        ASSERT_EQ(controllerSide.initialize(), kResultOk);
        ASSERT_EQ(controllerSide.setComponentState(before), kResultOk);
        ASSERT_EQ(controllerSide->getParamNormalized(kScaleGUIId), 0.6);
        EXPECT_EQ(controllerSide.setComponentState(prefix(saved, length)), kResultFalse);
        EXPECT_EQ(controllerSide->getParamNormalized(kLoad01Id), firstRead ? 1.0 : 0.0);
        // On the controller side the same plain values appear normalized: 5 / 5 = 1.0 once read, 3
        // / 5 = 0.6 before.
        EXPECT_EQ(controllerSide->getParamNormalized(kScaleGUIId), secondRead ? 1.0 : 0.6);
        EXPECT_EQ(controllerSide->isBypassed(), !bypassReached);
        EXPECT_EQ(controllerSide->getParamNormalized(kBypassId), bypassReached ? 0.0 : 1.0);
        EXPECT_EQ(controllerSide.kernelValue(kScaleGUIId), 3.0) << "the kernel is not touched";
    }
}

TEST_F (ProductState, RefusesANullStream)
{
    // A missing stream has its own answer, kInvalidArgument, apart from the kResultFalse given for
    // a stream that is too short or full.
    EXPECT_EQ(plugin->getState(nullptr), kInvalidArgument);
    EXPECT_EQ(plugin->setState(nullptr), kInvalidArgument);
    EXPECT_EQ(plugin->setComponentState(nullptr), kInvalidArgument);
}

TEST (StateWithoutCore, ReadsAndWritesNothing)
{
    TestPlugin plugin(VstSourceTest::makeNoCore);
    EXPECT_EQ(plugin.initialize(), kResultFalse);
    // The capacity is far above what a state needs, so the refusal comes from the absent core and
    // not from a full stream. Not even the version is written.
    VstSourceTest::ShortWriteStream stream(100);
    EXPECT_EQ(plugin->getState(&stream), kResultFalse);
    EXPECT_TRUE(stream.written().empty());
    // The stream asks for bypass on. The check below that it stays off shows that the refusal
    // comes before the flag is applied.
    EXPECT_EQ(plugin.setState(stateBytes({1.0, 2.0}, 1)), kResultFalse);
    EXPECT_EQ(plugin.setComponentState(stateBytes({1.0, 2.0}, 1)), kResultFalse);
    EXPECT_FALSE(plugin->isBypassed());
}

//--- smoothing while loading ------------------------------------------------------------------------

TEST (SmoothedState, TakesTheLoadedValueAtOnceAndSmoothsLaterChanges)
{
    using VstSourceTest::kSmoothedId;
    TestPlugin plugin(VstSourceTest::makeSmoothedCore);
    ASSERT_EQ(plugin.initialize(), kResultOk);
    PluginParameter* smoothed = plugin.core().getPluginParameterByControlID(kSmoothedId);
    ASSERT_NE(smoothed, nullptr);
    ASSERT_TRUE(smoothed->getParameterSmoothing());
    ASSERT_EQ(smoothed->getControlValue(), 2.0);

    // The smoothed parameter comes third in kernel order, so 7.0 is its value. It must be there at
    // once, with no update step between the load and the check.
    ASSERT_EQ(plugin.setState(stateBytes({0.0, 3.0, 7.0}, 0)), kResultOk);
    EXPECT_EQ(smoothed->getControlValue(), 7.0);
    EXPECT_TRUE(smoothed->getParameterSmoothing()) << "smoothing as configured before";

    // A later change becomes a target, and smoothing starts from the loaded value.
    plugin.core().setPIParamValue(kSmoothedId, 9.0);
    EXPECT_EQ(smoothed->getControlValue(), 7.0);
    // Until this call the 9.0 is only a target. One step covers less than 0.1 of the distance of
    // 2.0, and a result above 7.0 shows that the step started from the loaded value and not from
    // the old 2.0.
    plugin.core().doSampleAccurateParameterUpdates();
    const double afterOneStep = smoothed->getControlValue();
    EXPECT_GT(afterOneStep, 7.0);
    EXPECT_LT(afterOneStep, 7.1);
}

TEST (SmoothedState, TheLoadedValueHoldsThroughTheNextBlocks)
{
    using VstSourceTest::kSmoothedId;
    TestPlugin plugin(VstSourceTest::makeSmoothedCore);
    ASSERT_EQ(plugin.initialize(), kResultOk);
    ProcessSetup setup {kRealtime, kSample32, 64, 48000.0};
    ASSERT_EQ(plugin->setupProcessing(setup), kResultOk);
    ASSERT_EQ(plugin->setActive(true), kResultOk);
    Vst3Harness::ProcessBlock block({2}, {2}, 64, 48000.0);

    // The state arrives while the plug-in is active, and a block is processed right after it. If
    // loading had left the old value as smoothing target, this block would already pull the
    // parameter away from 7.0.
    ASSERT_EQ(plugin.setState(stateBytes({0.0, 3.0, 7.0}, 0)), kResultOk);
    ASSERT_EQ(block.process(&plugin.object(), 64), kResultOk);
    block.nextBlock();
    EXPECT_EQ(plugin.kernelValue(kSmoothedId), 7.0) << "no glide back toward the old value";

    // This change goes through the parameter object and reaches the kernel while the next block is
    // processed. After 64 samples the value is under way, past 7.0 but still short of 9.0.
    ASSERT_EQ(plugin->setParamNormalized(kSmoothedId, 0.9), kResultTrue);
    ASSERT_EQ(block.process(&plugin.object(), 64), kResultOk);
    EXPECT_GT(plugin.kernelValue(kSmoothedId), 7.0);
    EXPECT_LT(plugin.kernelValue(kSmoothedId), 9.0);
    plugin->setActive(false);
}

TEST (ProcessedState, ALoadedBypassTakesEffectWithTheNextBlock)
{
    TestPlugin plugin;
    ASSERT_EQ(plugin.initialize(), kResultOk);
    ProcessSetup setup {kRealtime, kSample32, 32, 48000.0};
    ASSERT_EQ(plugin->setupProcessing(setup), kResultOk);
    ASSERT_EQ(plugin->setActive(true), kResultOk);
    Vst3Harness::ProcessBlock block({1}, {2}, 32, 48000.0);
    SpeakerArrangement mono = SpeakerArr::kMono;
    SpeakerArrangement stereo = SpeakerArr::kStereo;
    // Bus arrangements may be changed only while the component is inactive, so it is switched off
    // for the change and on again afterwards.
    plugin->setActive(false);
    ASSERT_EQ(plugin->setBusArrangements(&mono, 1, &stereo, 1), kResultTrue);
    ASSERT_EQ(plugin->setActive(true), kResultOk);

    // Processing copies the mono input to both outputs; bypass copies channel by channel and
    // leaves the second output as the host handed it over.
    block.inputs().fillRamp(0, 0, 0.25f, 0.001f);
    // The value -1.0 is a marker: wherever it is still found after processing, the plug-in did not
    // write to that channel.
    block.outputs().fill(-1.0f);
    ASSERT_EQ(plugin.setState(stateBytes({0.0, 3.0}, 1)), kResultOk);
    ASSERT_EQ(block.process(&plugin.object(), 32), kResultOk);
    EXPECT_EQ(block.outputs().channel(0, 0)[5], block.inputs().channel(0, 0)[5]);
    EXPECT_EQ(block.outputs().channel(0, 1)[5], -1.0f);
    // Processing a block must not lose the loaded flag, so it is saved as 1 again: low byte 1 at
    // offset 24, high byte 0 at the end.
    EXPECT_EQ(plugin.getState().back(), 0x00);
    EXPECT_EQ(plugin.getState()[24], 0x01);

    block.nextBlock();
    // The marker is set again, so a match in the second output can only come from this block.
    block.outputs().fill(-1.0f);
    ASSERT_EQ(plugin.setState(stateBytes({0.0, 3.0}, 0)), kResultOk);
    ASSERT_EQ(block.process(&plugin.object(), 32), kResultOk);
    EXPECT_EQ(block.outputs().channel(0, 1)[5], block.inputs().channel(0, 0)[5]);
    plugin->setActive(false);
}

TEST (SmoothedState, LeavesSmoothingOffWhereItWasOff)
{
    TestPlugin plugin(VstSourceTest::makeSmoothedCore);
    ASSERT_EQ(plugin.initialize(), kResultOk);
    PluginParameter* smoothed = plugin.core().getPluginParameterByControlID(VstSourceTest::kSmoothedId);
    smoothed->setParameterSmoothing(false);
    // Loading takes 4.0 directly here as well, but it must not switch smoothing on. The setting
    // found before the load is the one that stays.
    ASSERT_EQ(plugin.setState(stateBytes({0.0, 3.0, 4.0}, 0)), kResultOk);
    EXPECT_FALSE(smoothed->getParameterSmoothing());
    EXPECT_EQ(smoothed->getControlValue(), 4.0);
}

//--- the controller side's curves -------------------------------------------------------------------

TEST (ControllerState, ConvertsEachValueWithItsParameterObjectsCurve)
{
    using namespace VstSourceTest;
    TestPlugin plugin(makeFullTableCore);
    ASSERT_EQ(plugin.initialize(), kResultOk);
    // Kernel order: Load01, Scale GUI, Meter, Display, Log, AntiLog, VoltOctave, Linear, Int.
    const std::vector<double> values = {1.0, 2.0, 0.25, 0.75, 1000.0, 1000.0, 1000.0, -24.0, 4.0};
    // Values are matched to parameters by position alone. A value added or moved in the list would
    // shift every later one to the wrong parameter.
    ASSERT_EQ(plugin.setComponentState(stateBytes(values, 0)), kResultOk);

    // The expected values come from separate curve objects with the range 20 to 20000. The three
    // frequency parameters get the same plain 1000.0 but convert it with different curves.
    const Morvel::LogParameter logCurve(STR16("x"), 0, nullptr, 20.0, 20000.0, 20.0, 0, 1, 0);
    const Morvel::AntiLogParameter antiLogCurve(STR16("x"), 0, nullptr, 20.0, 20000.0, 20.0, 0, 1, 0);
    const Morvel::VoltOctaveParameter voltOctaveCurve(STR16("x"), 0, nullptr, 20.0, 20000.0, 20.0, 0, 1, 0);
    // The plain entries can be worked out by hand: Linear runs from -60 to 12, so -24 gives 36 /
    // 72 = 0.5, and Int runs from 0 to 10, so 4 gives 0.4.
    const struct
    {
        ParamID id;
        double normalized;
    } expected[] = {{0, 1.0},
                    {131077, 0.4},
                    {kMeterId, 0.25},
                    {kDisplayId, 0.75},
                    {kLogId, logCurve.toNormalized(1000.0)},
                    {kAntiLogId, antiLogCurve.toNormalized(1000.0)},
                    {kVoltOctaveId, voltOctaveCurve.toNormalized(1000.0)},
                    {kLinearId, 36.0 / 72.0},
                    {kIntId, 0.4}};
    for (const auto& e : expected)
    {
        SCOPED_TRACE(e.id);
        EXPECT_EQ(plugin->getParamNormalized(e.id), e.normalized);
    }
    // The log object's curve, not the kernel's taper (which would give 0.00637).
    EXPECT_NEAR(plugin->getParamNormalized(kLogId), 0.0012444, 1e-6);
    // The kernel's taper starts from the linear position 980 / 19980, about 0.049. The exact
    // comparison guards against the controller side using that conversion.
    EXPECT_NE(plugin->getParamNormalized(kLogId),
              PluginParameter::logNormToNorm((1000.0 - 20.0) / (20000.0 - 20.0)));
    EXPECT_EQ(plugin.kernelValue(kLogId), 1000.0) << "the kernel keeps its default";
}

TEST (ControllerState, LeavesAnObjectAloneForAValueThatIsNoNumber)
{
    TestPlugin plugin;
    ASSERT_EQ(plugin.initialize(), kResultOk);
    // Both objects are first moved off their defaults of 0.0 and 0.6, so a kept value can be told
    // from a reset one.
    ASSERT_EQ(plugin.setComponentState(stateBytes({1.0, 5.0}, 0)), kResultOk);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A value that is not a number is skipped on its own: the stream still counts as read, and the
    // 2.0 behind it arrives as 2 / 5 = 0.4. Set singly, as below, the same value is answered with
    // kResultFalse.
    EXPECT_EQ(plugin.setComponentState(stateBytes({nan, 2.0}, 0)), kResultOk);
    EXPECT_EQ(plugin->getParamNormalized(kLoad01Id), 1.0);
    EXPECT_EQ(plugin->getParamNormalized(kScaleGUIId), 0.4);
    EXPECT_EQ(plugin->setParamNormalizedFromFile(kLoad01Id, nan), kResultFalse);

    String128 text {};
    EXPECT_EQ(plugin->getParamStringByValue(kLoad01Id, plugin->getParamNormalized(kLoad01Id), text), kResultTrue);
}

TEST (ControllerState, SetsOneObjectFromAPlainValue)
{
    TestPlugin plugin;
    ASSERT_EQ(plugin.initialize(), kResultOk);
    EXPECT_EQ(plugin->setParamNormalizedFromFile(kScaleGUIId, 4.0), kResultTrue);
    EXPECT_EQ(plugin->getParamNormalized(kScaleGUIId), 0.8);
    EXPECT_EQ(plugin.kernelValue(kScaleGUIId), 3.0) << "the kernel is not touched";
    // No parameter has this ID, so the call reports failure.
    EXPECT_EQ(plugin->setParamNormalizedFromFile(4711, 1.0), kResultFalse);
}

} // namespace

//--- what a host hands over: fresh states and streams of garbage ---------------------------------------

// Every parameter object's value and default, by parameter ID.
std::vector<std::pair<double, double>> objectValues(const TestPlugin& plugin)
{
    std::vector<std::pair<double, double>> values;
    // The pairs follow the parameter index, so two results can be compared only between instances
    // built with the same core. The default is included so that a change to it is noticed too.
    for (int32 index = 0; index < plugin->getParameterCount(); ++index)
    {
        ParameterInfo info {};
        // This must be an EXPECT: the ASSERT macros return without a value and do not compile in a
        // function that returns one.
        EXPECT_EQ(plugin->getParameterInfo(index, info), kResultTrue);
        values.emplace_back(plugin->getParamNormalized(info.id), info.defaultNormalizedValue);
    }
    return values;
}

// A project saved right after inserting the plug-in and loaded into a new instance: nothing moves,
// on either side (the list objects once started at their first entry and jumped on loading).
TEST (FreshState, LoadsIntoAnotherFreshInstanceWithoutChangingAnyObject)
{
    // The explicit factory type gives the null entry the same type as the function beside it. The
    // braced list cannot be deduced from a bare nullptr and a function.
    for (auto makeCore : {Morvel::VST3Plugin::PluginCoreFactory(nullptr), VstSourceTest::makeFullTableCore})
    {
        SCOPED_TRACE(makeCore ? "all kinds" : "product");
        TestPlugin saving(makeCore);
        ASSERT_EQ(saving.initialize(), kResultOk);
        const Bytes fresh = saving.getState();

        TestPlugin loading(makeCore);
        ASSERT_EQ(loading.initialize(), kResultOk);
        // The values are taken after initializing and before either load, and compared exactly, so
        // even a rounding difference from normalizing and back would show.
        const auto before = objectValues(loading);
        ASSERT_EQ(loading.setState(fresh), kResultOk);
        ASSERT_EQ(loading.setComponentState(fresh), kResultOk);
        EXPECT_EQ(objectValues(loading), before);
        EXPECT_EQ(loading.getState(), fresh);
    }
}

// A stream of garbage into an instance whose values are away from their defaults. A value that is
// not finite leaves the parameter where it is; a finite one beyond the range lands at the nearer
// end; one within the range loads as it is, on an integer parameter too. Both readers agree, and
// what is saved afterwards holds only values a core can work with.
TEST (GarbageState, KeepsWhatIsNoNumberAndClampsWhatIsBeyondTheRange)
{
    using namespace VstSourceTest;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // Kernel order: Load01, Scale GUI, Meter, Display, Log, AntiLog, VoltOctave, Linear, Int.
    const std::vector<double> moved = {1.0, 5.0, 0.25, 0.75, 5000.0, 5000.0, 5000.0, -12.0, 7.0};
    const struct
    {
        const char* label;
        double loaded;
        // With 5.5, the lists stop at 1 and 5, Meter and Display at 1, and the frequencies rise to
        // 20, while Linear and Int hold 5.5 unchanged. 1e39 is finite as a double but too large
        // for a float, so it must be clamped and not treated as infinite.
        std::vector<double> expected;
    } cases[] = {
        {"not a number", nan, moved},
        {"plus infinity", infinity, moved},
        {"minus infinity", -infinity, moved},
        {"huge", 1e300, {1.0, 5.0, 1.0, 1.0, 20000.0, 20000.0, 20000.0, 12.0, 10.0}},
        {"huge negative", -1e300, {0.0, 0.0, 0.0, 0.0, 20.0, 20.0, 20.0, -60.0, 0.0}},
        {"beyond the float range", 1e39, {1.0, 5.0, 1.0, 1.0, 20000.0, 20000.0, 20000.0, 12.0, 10.0}},
        {"negative", -1.0, {0.0, 0.0, 0.0, 0.0, 20.0, 20.0, 20.0, -1.0, 0.0}},
        {"beyond the lists", 5.5, {1.0, 5.0, 1.0, 1.0, 20.0, 20.0, 20.0, 5.5, 5.5}},
    };
    // The order must match the kernel's, because one index picks the ID, the expected value and
    // the position in the stream.
    const ParamID ids[] = {0, kScaleGUIId, kMeterId, kDisplayId, kLogId, kAntiLogId, kVoltOctaveId, kLinearId, kIntId};

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        TestPlugin plugin(makeMovedValuesCore);
        ASSERT_EQ(plugin.initialize(), kResultOk);
        const Bytes garbage = stateBytes(std::vector<double>(9, c.loaded), 0);
        EXPECT_EQ(plugin.setState(garbage), kResultOk);
        EXPECT_EQ(plugin.setComponentState(garbage), kResultOk);

        for (size_t k = 0; k < 9; ++k)
        {
            SCOPED_TRACE(ids[k]);
            EXPECT_EQ(plugin.kernelValue(static_cast<int>(ids[k])), c.expected[k]);
            const double normalized = plugin->getParamNormalized(ids[k]);
            EXPECT_GE(normalized, 0.0);
            EXPECT_LE(normalized, 1.0);
            // The parameter object's own curve converts the plain value expected in the kernel, so
            // an exact match means both readers kept or clamped alike.
            EXPECT_EQ(normalized, plugin->getParameterObject(ids[k])->toNormalized(c.expected[k]))
                << "the controller side holds the kernel's value";
        }
        // Saving shows the cleaned values: nothing that is not finite or out of range gets back
        // into a stream.
        EXPECT_EQ(plugin.getState(), stateBytes(c.expected, 0));
    }
}

// Streams within every range load exactly as they were saved, whatever the values look like:
// negative zero, list indexes and integers between steps.
TEST (GarbageState, ValuesWithinTheRangesLoadBitForBit)
{
    TestPlugin plugin(VstSourceTest::makeFullTableCore);
    ASSERT_EQ(plugin.initialize(), kResultOk);
    // Negative zero equals 0.0 in a numeric comparison, so only comparing bytes shows that its
    // sign survived. The 2.5 for Scale GUI and for Int must not be rounded, and 19999.5 and -59.75
    // lie just inside their limits.
    const Bytes valid = stateBytes({-0.0, 2.5, 0.5, 0.125, 20.0, 19999.5, 1000.25, -59.75, 2.5}, 1);
    ASSERT_EQ(plugin.setState(valid), kResultOk);
    EXPECT_EQ(plugin.getState(), valid);
}
