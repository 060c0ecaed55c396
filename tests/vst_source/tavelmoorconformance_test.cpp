// The built Tavelmoor.vst3 driven through dlopen the way a VST 3 conformance suite drives a
// plug-in, checking the contracts of the SDK's interface headers where a host relies on them:
// parameter scan and conversions, text round trips, units and program lists, MIDI mapping, bus
// info and activation, arrangement negotiation, the processing life cycle at many sample rates
// and block sizes, parameter flushes, silence, tail, random automation and state round trips
// through the host's own streams.

#include "bundleinstancetest.h"
#include "vst3harness.h"

#include "public.sdk/source/common/memorystream.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstmidicontrollers.h"
#include "pluginterfaces/vst/ivstunits.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace Vst3Harness;
using VstSourceTest::samples;

// The IDs are written out as numbers, not taken from the plug-in, so renumbering a parameter there
// fails these tests. Hosts store automation and project data by parameter ID, which makes a
// changed ID a break for existing projects.
constexpr ParamID kLoad01Id = 0;
constexpr ParamID kScaleGUIId = 131077;
constexpr ParamID kBypassId = 131072;
constexpr ParamID kPresetsId = 0x70727374;

// The normalized values a host may meet for a parameter: its steps, or a spread for a continuous
// one. A list of one entry has one value.
std::vector<double> valueGrid(const ParameterInfo& info)
{
    // Must come before the other two cases: stepCount 0 also means "continuous", so a one-entry
    // list would otherwise get the spread below, and values such as 0.5 that it has no entry for.
    if ((info.flags & ParameterInfo::kIsList) && info.stepCount == 0)
        return {0.0};
    if (info.stepCount > 0)
    {
        std::vector<double> grid;
        // The upper bound is inclusive because stepCount counts the steps between values, not the
        // values. A stepCount of 5 gives six entries: 0, 0.2, 0.4, 0.6, 0.8 and 1. The cast keeps
        // the division from being done in integers.
        for (int32 step = 0; step <= info.stepCount; ++step)
            grid.push_back(static_cast<double>(step) / info.stepCount);
        return grid;
    }
    return {0.0, 0.125, 0.25, 0.5, 0.75, 1.0};
}

// Base for all the tests below. The accessors ask plugin on every call instead of keeping
// interface pointers, so a test may terminate and initialize the instance in its middle and go on
// using them.
class TavelmoorConformance : public VstSourceTest::BundleInstanceTest
{
protected:
    IEditController* controller() const { return plugin->controller(); }
    IAudioProcessor* processor() const { return plugin->processor(); }
    IComponent* component() const { return plugin->component(); }

    // The component's saved state as raw bytes. The tests read it at fixed places: a double at
    // byte 8 for kLoad01Id, a double at byte 16 for kScaleGUIId and the bypass byte at 24, in 26
    // bytes altogether. A failed save is only recorded, since ASSERT macros cannot be used in a
    // function that returns a value, so the caller still gets whatever bytes there are.
    std::vector<char> state() const
    {
        std::vector<char> bytes;
        EXPECT_TRUE(plugin->saveState(bytes));
        return bytes;
    }
};

//--- parameters ------------------------------------------------------------------------------------

TEST_F (TavelmoorConformance, EveryParameterPassesTheScan)
{
    const int32 count = controller()->getParameterCount();
    // Without a parameter the loop would check nothing and still pass.
    ASSERT_GT(count, 0);
    std::set<ParamID> ids;
    int32 bypassParameters = 0;
    // Queried once before the scan, because the program change parameter is compared with the
    // program list further down.
    const IPtr<IUnitInfo> units = plugin->query<IUnitInfo>();
    ASSERT_TRUE(units);
    for (int32 index = 0; index < count; ++index)
    {
        ParameterInfo info {};
        ASSERT_EQ(controller()->getParameterInfo(index, info), kResultTrue) << index;
        SCOPED_TRACE(fieldText(info.title));
        // insert() reports false in second when the ID is already in the set, so the later of two
        // parameters sharing an ID is the one that fails.
        EXPECT_TRUE(ids.insert(info.id).second) << "parameter IDs are unique";
        EXPECT_FALSE(fieldText(info.title).empty());
        EXPECT_GE(info.stepCount, 0);
        EXPECT_GE(info.defaultNormalizedValue, 0.0);
        EXPECT_LE(info.defaultNormalizedValue, 1.0);
        EXPECT_EQ(info.unitId, kRootUnitId) << "no units are published, so the root unit";
        const double current = controller()->getParamNormalized(info.id);
        EXPECT_GE(current, 0.0);
        EXPECT_LE(current, 1.0);
        if (info.flags & ParameterInfo::kIsReadOnly)
        {
            EXPECT_FALSE(info.flags & ParameterInfo::kCanAutomate) << "read-only and automatable exclude each other";
        }
        if (info.flags & ParameterInfo::kIsBypass)
        {
            ++bypassParameters;
            EXPECT_EQ(info.id, kBypassId);
            EXPECT_FALSE(info.flags & ParameterInfo::kIsReadOnly);
        }
        if (info.flags & ParameterInfo::kIsProgramChange)
        {
            EXPECT_FALSE(info.flags & ParameterInfo::kCanAutomate);
            EXPECT_TRUE(info.flags & ParameterInfo::kIsList);
            // A program change parameter selects from list 0, so the two have to agree in size.
            // stepCount is one less than the number of entries: a list with stepCount 0 needs a
            // programCount of 1.
            ProgramListInfo list {};
            ASSERT_EQ(units->getProgramListInfo(0, list), kResultOk);
            EXPECT_EQ(list.programCount, info.stepCount + 1) << "one program per entry";
        }
    }
    // Counted over the whole scan, since a missing bypass parameter would never reach the check
    // inside the loop. Exactly one must carry the flag, and it has to be kBypassId.
    EXPECT_EQ(bypassParameters, 1);
}

TEST_F (TavelmoorConformance, RefusesParameterIndexesItDoesNotHave)
{
    const int32 count = controller()->getParameterCount();
    // count is the first index past the end, and -1 the last before the start. The two extremes
    // catch index arithmetic that overflows or a comparison made after a narrowing cast.
    for (const int32 index : {-1, count, count + 1, std::numeric_limits<int32>::max(), std::numeric_limits<int32>::min()})
    {
        SCOPED_TRACE(index);
        ParameterInfo info {};
        EXPECT_EQ(controller()->getParameterInfo(index, info), kResultFalse);
    }
}

TEST_F (TavelmoorConformance, ConvertsBetweenNormalizedAndPlainValuesBothWays)
{
    for (const ParameterInfo& info : plugin->parameterInfos())
    {
        SCOPED_TRACE(fieldText(info.title));
        // The plain values at both ends serve as the range for everything in between, so the test
        // needs no table of each parameter's plain limits.
        const double lowest = controller()->normalizedParamToPlain(info.id, 0.0);
        const double highest = controller()->normalizedParamToPlain(info.id, 1.0);
        EXPECT_LE(lowest, highest);
        for (const double normalized : valueGrid(info))
        {
            SCOPED_TRACE(normalized);
            const double plain = controller()->normalizedParamToPlain(info.id, normalized);
            EXPECT_GE(plain, lowest);
            EXPECT_LE(plain, highest);
            // The way back may differ only by rounding in double. With six entries, 0.6 becomes
            // plain 3 and 3 becomes 0.6 again; a detour through float would miss by about 1e-8 for
            // such values and fail.
            EXPECT_NEAR(controller()->plainParamToNormalized(info.id, plain), normalized, 1e-12);
        }
    }
}

// A host's value outside 0 .. 1 (or no number) must not reach an unchecked conversion: the list
// parameters turn the value into an index.
TEST_F (TavelmoorConformance, TakesNormalizedValuesOutsideTheRangeAtTheNearerEnd)
{
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    for (const ParameterInfo& info : plugin->parameterInfos())
    {
        SCOPED_TRACE(fieldText(info.title));
        const double lowest = controller()->normalizedParamToPlain(info.id, 0.0);
        const double highest = controller()->normalizedParamToPlain(info.id, 1.0);
        // Compared exactly, without a tolerance: the value has to be brought to the end before it
        // is scaled. An infinity scaled first would give an infinite plain value.
        for (const double outside : {-1e300, -kInfinity, -0.5})
            EXPECT_EQ(controller()->normalizedParamToPlain(info.id, outside), lowest) << outside;
        for (const double outside : {1.5, 1e300, kInfinity})
            EXPECT_EQ(controller()->normalizedParamToPlain(info.id, outside), highest) << outside;
        // A NaN has no nearer end, so it is expected to come through as a NaN. isnan is needed
        // because a NaN compares unequal even to itself.
        EXPECT_TRUE(std::isnan(controller()->normalizedParamToPlain(info.id, std::nan(""))));

        // The text conversion has to limit the value in the same way, so 1e300 must read like 1.0.
        // Unlike the plain conversion, it refuses a NaN with kInvalidArgument, as there is no text
        // to give for it.
        String128 text {};
        EXPECT_EQ(controller()->getParamStringByValue(info.id, 1e300, text), kResultTrue);
        String128 atEnd {};
        EXPECT_EQ(controller()->getParamStringByValue(info.id, 1.0, atEnd), kResultTrue);
        EXPECT_EQ(fieldText(text), fieldText(atEnd));
        EXPECT_EQ(controller()->getParamStringByValue(info.id, std::nan(""), text), kInvalidArgument);
    }
}

// Goes from value to text, back to a value, and to text once more. Read-only parameters are left
// out, since a user does not type values into them.
TEST_F (TavelmoorConformance, EveryParameterReadsBackTheTextOfEachOfItsValues)
{
    for (const ParameterInfo& info : plugin->parameterInfos())
    {
        if (info.flags & ParameterInfo::kIsReadOnly)
            continue;
        for (const double normalized : valueGrid(info))
        {
            SCOPED_TRACE(fieldText(info.title) + " " + std::to_string(normalized));
            String128 text {};
            ASSERT_EQ(controller()->getParamStringByValue(info.id, normalized, text), kResultTrue);
            EXPECT_FALSE(fieldText(text).empty());
            // Starts outside 0 .. 1, so a call that reports success without writing a result fails
            // the comparison below.
            ParamValue parsed = -1.0;
            ASSERT_EQ(controller()->getParamValueByString(info.id, text, parsed), kResultTrue);
            // Looser than the 1e-12 of the plain conversion because a text holds a limited number
            // of digits. The comparison after it is exact instead: whatever rounding the text
            // brought, showing the parsed value must give the same text again, or a displayed
            // value would creep each time it is confirmed.
            EXPECT_NEAR(parsed, normalized, 1e-4);
            String128 again {};
            ASSERT_EQ(controller()->getParamStringByValue(info.id, parsed, again), kResultTrue);
            EXPECT_EQ(fieldText(again), fieldText(text));
        }
    }
}

//--- units, program lists, MIDI mapping ---------------------------------------------------------

TEST_F (TavelmoorConformance, PublishesNoUnitsAndOneProgramList)
{
    const IPtr<IUnitInfo> units = plugin->query<IUnitInfo>();
    ASSERT_TRUE(units);
    EXPECT_EQ(units->getUnitCount(), 0);
    // Index 0 is refused as well, in keeping with a unit count of 0. The scan expects every
    // parameter in kRootUnitId, which needs no published unit.
    for (const int32 index : {0, 1, -1})
    {
        UnitInfo info {};
        EXPECT_EQ(units->getUnitInfo(index, info), kResultFalse) << index;
    }
    ASSERT_EQ(units->getProgramListCount(), 1);
    ProgramListInfo list {};
    ASSERT_EQ(units->getProgramListInfo(0, list), kResultOk);
    // The SDK uses -1 (kNoProgramListId) for "no list", so a list that exists needs an ID that is
    // not negative.
    EXPECT_GE(list.id, 0);
    for (int32 program = 0; program < list.programCount; ++program)
    {
        String128 name {};
        ASSERT_EQ(units->getProgramName(list.id, program, name), kResultOk);
        EXPECT_FALSE(fieldText(name).empty());
        // Any answer but kResultTrue will do, so the plug-in may say either "no" or "not
        // implemented".
        EXPECT_NE(units->hasProgramPitchNames(list.id, program), kResultTrue);
    }
}

TEST_F (TavelmoorConformance, MapsNoMidiControllerOnAnyBusChannelOrController)
{
    const IPtr<IMidiMapping> mapping = plugin->query<IMidiMapping>();
    ASSERT_TRUE(mapping);
    const int32 eventBuses = component()->getBusCount(kEvent, kInput);
    ASSERT_EQ(eventBuses, 1);
    // Both the bus loop and the controller loop include their upper limit, so they also ask for
    // one bus beyond the last. With the single event bus that means buses 0 and 1.
    for (int32 bus = 0; bus <= eventBuses; ++bus)
    {
        for (int16 channel = 0; channel < 16; ++channel)
        {
            for (int32 controllerNumber = 0; controllerNumber <= kCountCtrlNumber; ++controllerNumber)
            {
                ParamID id = 1234;
                // ASSERT rather than EXPECT, so that a mapping found by mistake stops the test at
                // its first bus, channel and controller instead of reporting thousands of
                // combinations.
                ASSERT_NE(mapping->getMidiControllerAssignment(bus, channel,
                                                               static_cast<CtrlNumber>(controllerNumber), id),
                          kResultTrue)
                    << bus << " " << channel << " " << controllerNumber;
            }
        }
    }
}

//--- buses and arrangements ----------------------------------------------------------------------

// getBusInfo and getBusArrangement tell the same, bus by bus.
void expectConsistentAudioBuses(PluginInstance& plugin)
{
    // Called after each negotiation as well as for the initial layout, because a change of
    // arrangement has to show up in both answers. An ASSERT in here leaves only this function; the
    // calling test goes on.
    for (const BusDirection direction : {kInput, kOutput})
    {
        const std::vector<BusInfo> buses = plugin.busInfos(kAudio, direction);
        for (size_t index = 0; index < buses.size(); ++index)
        {
            SpeakerArrangement arrangement = 0;
            ASSERT_EQ(plugin.processor()->getBusArrangement(direction, static_cast<int32>(index), arrangement),
                      kResultTrue);
            // An arrangement is a bit mask with one bit per speaker, and the channel count is the
            // number of bits set: kMono gives 1 and kStereo gives 2.
            EXPECT_EQ(SpeakerArr::getChannelCount(arrangement), buses[index].channelCount);
            EXPECT_FALSE(fieldText(buses[index].name).empty());
        }
    }
}

TEST_F (TavelmoorConformance, AnswersBusInfoAndActivationForEveryBusAndOnlyThose)
{
    for (const MediaType type : {kAudio, kEvent})
    {
        for (const BusDirection direction : {kInput, kOutput})
        {
            const int32 count = component()->getBusCount(type, direction);
            for (int32 index = 0; index < count; ++index)
            {
                BusInfo first {};
                BusInfo second {};
                ASSERT_EQ(component()->getBusInfo(type, direction, index, first), kResultTrue);
                ASSERT_EQ(component()->getBusInfo(type, direction, index, second), kResultTrue);
                // Compares all bytes, the part of the name field behind its terminator included.
                // Both structures start zeroed, so bytes the plug-in does not write are equal,
                // while leftover memory copied into the field would show up as a difference.
                EXPECT_EQ(std::memcmp(&first, &second, sizeof first), 0) << "the same answer twice";
                EXPECT_EQ(first.mediaType, type);
                EXPECT_EQ(first.direction, direction);
                // Switched off first and on last, so every bus is left active when the loop ends.
                EXPECT_EQ(component()->activateBus(type, direction, index, false), kResultTrue);
                EXPECT_EQ(component()->activateBus(type, direction, index, true), kResultTrue);
            }
            // For a type and direction without buses count is 0, and the three indexes become -1,
            // 0 and 1000, so the very first bus has to be refused too.
            for (const int32 index : {-1, count, count + 1000})
            {
                BusInfo info {};
                EXPECT_NE(component()->getBusInfo(type, direction, index, info), kResultTrue);
                EXPECT_NE(component()->activateBus(type, direction, index, true), kResultTrue);
            }
        }
    }
    // kNumMediaTypes is one past the last media type. An unknown type has to count as having no
    // buses, not be used as an index.
    EXPECT_EQ(component()->getBusCount(kNumMediaTypes, kInput), 0);
    // There is one audio input, so 1 is the first index out of range.
    for (const int32 index : {-1, 1, 100})
    {
        SpeakerArrangement arrangement = SpeakerArr::k51;
        EXPECT_NE(processor()->getBusArrangement(kInput, index, arrangement), kResultTrue);
    }
    expectConsistentAudioBuses(*plugin);
}

// As a host negotiates: ask, and when refused take the plug-in's proposal, which it accepts; the
// layout it ends with processes.
TEST_F (TavelmoorConformance, NegotiatesEveryArrangementPairToALayoutItProcesses)
{
    // Nine arrangements give 81 pairs, of which the four made of mono and stereo are supported.
    // kStereoSurround has two channels like kStereo but other speakers, so a plug-in that only
    // compared channel counts would wrongly accept it.
    const SpeakerArrangement arrangements[] = {SpeakerArr::kEmpty, SpeakerArr::kMono,  SpeakerArr::kStereo,
                                               SpeakerArr::k30Cine, SpeakerArr::k40Music, SpeakerArr::k51,
                                               SpeakerArr::k71Cine, SpeakerArr::k71Proximity, SpeakerArr::kStereoSurround};
    for (SpeakerArrangement input : arrangements)
    {
        for (SpeakerArrangement output : arrangements)
        {
            SCOPED_TRACE(std::to_string(input) + " -> " + std::to_string(output));
            const bool supported = (input == SpeakerArr::kMono || input == SpeakerArr::kStereo) &&
                                   (output == SpeakerArr::kMono || output == SpeakerArr::kStereo);
            // setBusArrangements takes pointers to non-const values, so it gets copies. The loop
            // variables have to stay as they were for the comparison with the reported layout.
            SpeakerArrangement in = input;
            SpeakerArrangement out = output;
            EXPECT_EQ(processor()->setBusArrangements(&in, 1, &out, 1), supported ? kResultTrue : kResultFalse);
            expectConsistentAudioBuses(*plugin);
            // Read back after a refusal too. The instance goes through all pairs without being
            // reset, so the test does not assume which layout a refusal leaves, only that the
            // plug-in reports one and accepts it.
            SpeakerArrangement proposedIn = 0;
            SpeakerArrangement proposedOut = 0;
            ASSERT_EQ(processor()->getBusArrangement(kInput, 0, proposedIn), kResultTrue);
            ASSERT_EQ(processor()->getBusArrangement(kOutput, 0, proposedOut), kResultTrue);
            if (supported)
            {
                EXPECT_EQ(proposedIn, input);
                EXPECT_EQ(proposedOut, output);
            }
            else
            {
                ASSERT_EQ(processor()->setBusArrangements(&proposedIn, 1, &proposedOut, 1), kResultTrue)
                    << "its own proposal is accepted";
            }

            const int32 inputs = SpeakerArr::getChannelCount(proposedIn);
            const int32 outputs = SpeakerArr::getChannelCount(proposedOut);
            // Set up and activated only once the layout is settled, and deactivated at the end of
            // each round: a VST 3 host may change arrangements only while the plug-in is inactive.
            ASSERT_EQ(plugin->setupProcessing(44100.0, 64), kResultOk);
            ASSERT_EQ(plugin->activate(), kResultOk);
            ProcessBlock block({inputs}, {outputs}, 64, 44100.0);
            block.inputs().fillRamp(0, 0, 0.5f, 0.001f);
            EXPECT_EQ(block.process(processor(), 64), kResultOk);
            // The core copies by layout; stereo in, mono out is silent.
            const bool silent = proposedIn == SpeakerArr::kStereo && proposedOut == SpeakerArr::kMono;
            // Only channel 0 is filled and compared, as it is the one channel that every
            // negotiated layout has. For mono in and stereo out it must equal the single input
            // channel.
            EXPECT_EQ(samples(block.outputs().channel(0, 0), 64),
                      silent ? std::vector<float>(64, 0.0f) : samples(block.inputs().channel(0, 0), 64));
            ASSERT_EQ(plugin->deactivate(), kResultOk);
        }
    }
}

//--- the processing life cycle ---------------------------------------------------------------------

TEST_F (TavelmoorConformance, GoesThroughTheLifeCycleAgainAndAgain)
{
    for (int round = 0; round < 4; ++round)
    {
        SCOPED_TRACE(round);
        // This value and the bypass sent below both differ from the defaults, so the checks after
        // the restart can tell a reset from a value that was carried over.
        ASSERT_EQ(controller()->setParamNormalized(kScaleGUIId, 1.0), kResultTrue);
        ASSERT_EQ(plugin->setupProcessing(48000.0, 128), kResultOk);
        ASSERT_EQ(plugin->activate(), kResultOk);
        ProcessBlock block({2}, {2}, 128, 48000.0);
        block.inputs().fill(0.25f);
        block.inputChanges().addChange(kBypassId, 0, 1.0);
        EXPECT_EQ(block.process(processor(), 128), kResultOk);
        EXPECT_EQ(processor()->setProcessing(false), kResultOk);
        EXPECT_EQ(processor()->setProcessing(true), kResultOk) << "again without a block between";
        ASSERT_EQ(plugin->deactivate(), kResultOk);
        // The order matters: processing off, inactive, then terminated. The same instance is
        // initialized again instead of being created anew, so whatever terminate() leaves behind
        // meets the next round.
        ASSERT_EQ(plugin->terminate(), kResultOk);
        ASSERT_EQ(plugin->initialize(), kResultOk);

        // A fresh start: defaults, bypass off, stereo buses.
        std::vector<char> fresh = state();
        // Fatal, since the next line reads byte 24 and must not run on a shorter buffer.
        ASSERT_EQ(fresh.size(), 26u);
        EXPECT_EQ(fresh[24], 0) << "bypass off again";
        // The default is entry 3 on an index range of 0 to 5, and 3 / 5 is the same double as 0.6,
        // so an exact comparison holds.
        EXPECT_EQ(controller()->getParamNormalized(kScaleGUIId), 0.6) << "\"normal\" again";
        // An initialize() that added its parameters to the old ones would report 8 here in the
        // first round. The bus count below guards against the same for buses.
        EXPECT_EQ(controller()->getParameterCount(), 4);
        EXPECT_EQ(plugin->busInfos(kAudio, kInput).size(), 1u);
    }
}

TEST_F (TavelmoorConformance, ProcessesAtEverySampleRateAHostMaySetUp)
{
    // The list includes rates that are not whole numbers and one above a million, so a rate forced
    // into an integer or checked against a table of usual rates would show.
    for (const double rate : {8000.0, 22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 192000.0, 384000.0,
                              1234.5678, 12345.678, 123456.78, 1234567.8})
    {
        SCOPED_TRACE(rate);
        ASSERT_EQ(plugin->setupProcessing(rate, 256), kResultOk);
        ASSERT_EQ(plugin->activate(), kResultOk);
        EXPECT_EQ(processor()->getTailSamples(), 0u);
        EXPECT_EQ(processor()->getLatencySamples(), 0u);
        ProcessBlock block({2}, {2}, 256, rate);
        block.inputs().fillRamp(0, 0, -0.5f, 0.003f);
        block.inputs().fillRamp(0, 1, 0.5f, -0.003f);
        // Several blocks in one activation, so that anything kept from one block to the next would
        // appear as a difference in the second or third.
        for (int repeat = 0; repeat < 3; ++repeat)
        {
            ASSERT_EQ(block.process(processor(), 256), kResultOk);
            // Channel 1 has a different ramp from channel 0, so outputs that were swapped or
            // filled twice from channel 0 fail here.
            EXPECT_EQ(samples(block.outputs().channel(0, 1), 256), samples(block.inputs().channel(0, 1), 256));
            block.nextBlock();
        }
        // A new set-up is allowed only while inactive, so each rate ends with a deactivation
        // before the next one begins.
        ASSERT_EQ(plugin->deactivate(), kResultOk);
    }
    // A refused 64-bit set-up leaves 32-bit processing working.
    EXPECT_EQ(plugin->setupProcessing(48000.0, 256, kSample64), kResultFalse);
    ASSERT_EQ(plugin->activate(), kResultOk);
    ProcessBlock block({2}, {2}, 64, 48000.0);
    block.inputs().fill(0.75f);
    ASSERT_EQ(block.process(processor(), 64), kResultOk);
    EXPECT_EQ(samples(block.outputs().channel(0, 0), 64), std::vector<float>(64, 0.75f));
}

// Blocks that carry no audio a host may send (no frames, a negative count, no buses, buses without
// channels or without channel arrays): accepted, the buffers untouched, and the block's parameter
// changes applied all the same.
TEST_F (TavelmoorConformance, AppliesTheChangesOfEveryBlockWithoutAudio)
{
    struct Case
    {
        const char* name;
        int32 numSamples;
        bool noBuses;
        bool noChannels;
        bool noChannelArrays;
    };
    const Case cases[] = {
        {"no frames", 0, false, false, false},
        {"negative frames", -50, false, false, false},
        {"no buses", 0, true, false, false},
        {"no buses but frames", 64, true, false, false},
        {"buses without channels", 64, false, true, false},
        {"buses without channel arrays", 64, false, false, true},
    };
    ASSERT_EQ(plugin->setupProcessing(48000.0, 64), kResultOk);
    ASSERT_EQ(plugin->activate(), kResultOk);
    // Turned over after every case: 1, 0, 1, 0, 1, 0. Each case thus sends a value other than the
    // one stored by the case before it, and a change that was ignored cannot pass by chance. Both
    // values are exact as a float, which allows the exact comparison.
    double load01 = 1.0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ProcessBlock block({2}, {2}, 64, 48000.0);
        block.inputs().fill(0.5f);
        // A level that neither the input nor silence would produce, so both a copied and a cleared
        // output show as a write.
        block.outputs().fill(9.0f);
        block.inputChanges().addChange(kLoad01Id, 0, load01);
        ProcessData& data = block.prepare(64);
        // Overridden after prepare(), as the harness cannot build such blocks by itself. The
        // buffers behind the structure keep their 64 frames, so the whole length can be checked
        // afterwards.
        data.numSamples = c.numSamples;
        if (c.noBuses)
        {
            data.numInputs = data.numOutputs = 0;
            data.inputs = data.outputs = nullptr;
        }
        if (c.noChannels)
            data.inputs[0].numChannels = data.outputs[0].numChannels = 0;
        if (c.noChannelArrays)
            data.inputs[0].channelBuffers32 = data.outputs[0].channelBuffers32 = nullptr;
        ASSERT_EQ(processor()->process(data), kResultOk);
        // Needed before the samples are read: two of the cases changed channel counts or channel
        // pointers in the bus structures.
        block.inputs().restoreLayout();
        block.outputs().restoreLayout();
        EXPECT_EQ(samples(block.outputs().channel(0, 0), 64), std::vector<float>(64, 9.0f));
        const std::vector<char> bytes = state();
        double stored = -1.0;
        // Copied out of the bytes rather than read through a cast pointer, which would break the
        // aliasing rules.
        std::memcpy(&stored, bytes.data() + 8, sizeof stored);
        EXPECT_EQ(stored, load01) << "the change reached the plug-in";
        load01 = 1.0 - load01;
    }
}

TEST_F (TavelmoorConformance, SilenceInGivesSilenceOutFlaggedAsSilent)
{
    ASSERT_EQ(plugin->setupProcessing(48000.0, 64), kResultOk);
    ASSERT_EQ(plugin->activate(), kResultOk);
    // Both bypass states run on the same active instance, the second after the first, because the
    // silence flags have to be right on either path.
    for (const double bypass : {0.0, 1.0})
    {
        SCOPED_TRACE(bypass);
        ProcessBlock block({2}, {2}, 64, 48000.0);
        block.inputs().fill(0.0f);
        block.outputs().fill(0.0f);
        block.inputChanges().addChange(kBypassId, 0, bypass);
        ProcessData& data = block.prepare(64);
        // One bit per channel, with bit 0 for channel 0, so 0x3 marks both channels of a stereo
        // bus as silent.
        data.inputs[0].silenceFlags = 0x3;
        data.outputs[0].silenceFlags = 0x3;
        ASSERT_EQ(processor()->process(data), kResultOk);
        EXPECT_EQ(data.outputs[0].silenceFlags, 0x3u);
        block.nextBlock();

        // Sound again: no output is flagged silent while it carries sound.
        block.inputs().channel(0, 1)[17] = 0.5f;
        ProcessData& sound = block.prepare(64);
        sound.inputs[0].silenceFlags = 0x3;
        sound.outputs[0].silenceFlags = 0x3;
        ASSERT_EQ(processor()->process(sound), kResultOk);
        EXPECT_EQ(sound.outputs[0].silenceFlags, 0x1u);
        EXPECT_EQ(block.outputs().channel(0, 1)[17], 0.5f);
    }
}

TEST_F (TavelmoorConformance, EndsItsSoundWithTheInputAsItsTailSays)
{
    ASSERT_EQ(plugin->setupProcessing(44100.0, 128), kResultOk);
    ASSERT_EQ(plugin->activate(), kResultOk);
    ASSERT_EQ(processor()->getTailSamples(), 0u);
    ProcessBlock block({2}, {2}, 128, 44100.0);
    // A fixed seed makes a failure repeatable. Noise in every frame means that any sample held
    // back would almost certainly be non-zero.
    std::mt19937 noise(7);
    std::uniform_real_distribution<float> sample(-1.0f, 1.0f);
    for (int32 channel = 0; channel < 2; ++channel)
        for (int32 frame = 0; frame < 128; ++frame)
            block.inputs().channel(0, channel)[frame] = sample(noise);
    ASSERT_EQ(block.process(processor(), 128), kResultOk);
    block.nextBlock();
    block.inputs().fill(0.0f);
    ASSERT_EQ(block.process(processor(), 128), kResultOk);
    // A tail of 0 samples leaves no room for a fade: the block after the noise has to be zero from
    // its first frame.
    for (int32 channel = 0; channel < 2; ++channel)
        EXPECT_EQ(samples(block.outputs().channel(0, channel), 128), std::vector<float>(128, 0.0f));
}

// The random automation of an extensive run: several points per parameter at random offsets in
// blocks of random sizes. Stereo passes through alike whether bypassed or not, and each parameter
// ends at the last value the host sent, the bypass flag included.
TEST_F (TavelmoorConformance, FollowsRandomAutomationOfEveryAutomatableParameter)
{
    ASSERT_EQ(plugin->setupProcessing(48000.0, 512), kResultOk);
    ASSERT_EQ(plugin->activate(), kResultOk);
    std::vector<ParamID> automatable;
    for (const ParameterInfo& info : plugin->parameterInfos())
        if (info.flags & ParameterInfo::kCanAutomate)
            automatable.push_back(info.id);
    // The order is checked along with the contents, because last[0], last[1] and last[2] are read
    // further down as load01, scaleGUI and bypass.
    ASSERT_EQ(automatable, (std::vector<ParamID> {kLoad01Id, kScaleGUIId, kBypassId}));

    std::mt19937 random(2024);
    std::uniform_real_distribution<double> value(0.0, 1.0);
    ProcessBlock block({2}, {2}, 512, 48000.0);
    for (int round = 0; round < 200; ++round)
    {
        SCOPED_TRACE(round);
        // Both ends are possible: 512 is the maximum given at set-up, and 0 turns the round into a
        // parameter flush without audio.
        const int32 frames = std::uniform_int_distribution<int32>(0, 512)(random);
        block.inputs().fillRamp(0, 0, static_cast<float>(value(random)), 0.0001f);
        block.inputs().fillRamp(0, 1, static_cast<float>(-value(random)), 0.0001f);
        std::vector<double> last(automatable.size());
        for (size_t p = 0; p < automatable.size(); ++p)
        {
            const int32 points = std::uniform_int_distribution<int32>(1, 4)(random);
            for (int32 point = 0; point < points; ++point)
            {
                // A distribution needs its lower bound not above its upper one, and with 0 frames
                // the range would be 0 to -1, so a flush puts its points at offset 0.
                const int32 offset = frames > 0 ? std::uniform_int_distribution<int32>(0, frames - 1)(random) : 0;
                ASSERT_TRUE(block.inputChanges().addChange(automatable[p], offset, value(random)));
            }
            ParamValueQueue* queue = block.inputChanges().findQueue(automatable[p]);
            // Read from the queue instead of remembering the last value drawn, as the offsets are
            // random: with points drawn at 300 and then at 20, the later one in the block is the
            // first drawn. The queue exists, since at least one point has just been added.
            last[p] = queue->valueAt(queue->pointCount() - 1);
        }
        ASSERT_EQ(block.process(processor(), frames), kResultOk);
        for (int32 channel = 0; channel < 2; ++channel)
            EXPECT_EQ(samples(block.outputs().channel(0, channel), frames),
                      samples(block.inputs().channel(0, channel), frames));
        EXPECT_EQ(block.outputChanges().getParameterCount(), 0) << "no meters";
        block.nextBlock();

        const std::vector<char> bytes = state();
        double load01 = 0.0;
        double scaleGUI = 0.0;
        std::memcpy(&load01, bytes.data() + 8, sizeof load01);
        std::memcpy(&scaleGUI, bytes.data() + 16, sizeof scaleGUI);
        // The kernel takes a list's normalized value linearly over its index range, as a float.
        EXPECT_EQ(load01, static_cast<double>(static_cast<float>(last[0])));
        // The state holds the place on the index range 0 to 5 without rounding to an entry: a last
        // value of 0.5 is stored as 2.5, not as 2 or 3.
        EXPECT_EQ(scaleGUI, static_cast<double>(static_cast<float>(5.0 * last[1])));
        // Any value other than 0 switches bypass on, so 0.3 counts as on; there is no threshold at
        // 0.5.
        EXPECT_EQ(bytes[24] != 0, last[2] != 0.0);
    }
}

//--- state through the host's streams -------------------------------------------------------------

// The conformance suite's bypass check: a bypass sent in a flush, saved, and restored on both sides.
TEST_F (TavelmoorConformance, KeepsABypassSentInAFlushThroughSaveAndRestore)
{
    // Neither setupProcessing() nor activate() is called in this test, so the flush has to be
    // accepted without them.
    ASSERT_EQ(processor()->setProcessing(true), kResultOk);
    ProcessBlock block({2}, {2}, 64, 48000.0);
    block.inputChanges().addChange(kBypassId, 0, 1.0);
    ProcessData& flush = block.prepare(0);
    // A flush has no frames and no buses; the parameter change is all that it carries.
    flush.numInputs = flush.numOutputs = 0;
    flush.inputs = flush.outputs = nullptr;
    ASSERT_EQ(processor()->process(flush), kResultOk);
    ASSERT_EQ(processor()->setProcessing(false), kResultOk);

    // owned() takes over the reference that new created. Without it IPtr would add a second one
    // and the stream would never be freed.
    IPtr<MemoryStream> stream = owned(new MemoryStream);
    ASSERT_EQ(component()->getState(stream), kResultTrue);
    // Writing leaves the stream at its end, and each reader starts where the stream stands, so it
    // is rewound before the component reads and again before the controller does.
    ASSERT_EQ(stream->seek(0, IBStream::kIBSeekSet, nullptr), kResultTrue);
    ASSERT_EQ(component()->setState(stream), kResultTrue);
    ASSERT_EQ(stream->seek(0, IBStream::kIBSeekSet, nullptr), kResultTrue);
    ASSERT_EQ(controller()->setComponentState(stream), kResultTrue);
    EXPECT_EQ(controller()->getParamNormalized(kBypassId), 1.0) << "the host's bypass switch is in sync";
}

// A host keeps the controller's own state (IEditController::getState) apart from the component's
// and hands each back to the side it came from, in its own stream, at its own position.
TEST_F (TavelmoorConformance, RestoresFromTheHostsOwnStreamsAtTheirPositions)
{
    ASSERT_EQ(controller()->setParamNormalized(kLoad01Id, 1.0), kResultTrue);
    // Differs from the default of 0.6, so a restore that did nothing would be noticed. 0.2 is
    // entry 1 on the range 0 to 5.
    ASSERT_EQ(controller()->setParamNormalized(kScaleGUIId, 0.2), kResultTrue);
    const std::vector<char> saved = state();

    // The host's project stream: a header of its own, the component state, the controller state,
    // a trailer.
    IPtr<MemoryStream> project = owned(new MemoryStream);
    // Five bytes put the state at an offset that is neither 0 nor a multiple of 4 or 8, so a
    // reader that seeks to the start or relies on alignment fails.
    const char header[5] = {'H', 'O', 'S', 'T', '!'};
    int32 written = 0;
    ASSERT_EQ(project->write(const_cast<char*>(header), 5, &written), kResultTrue);
    ASSERT_EQ(component()->getState(project), kResultTrue);
    int64 afterComponent = 0;
    ASSERT_EQ(project->tell(&afterComponent), kResultTrue);
    // The project is laid out as 5 bytes of header, the component state in 5 .. 30, the controller
    // state in 31 .. 56 and the trailer from 57 on.
    EXPECT_EQ(afterComponent, 5 + 26);
    ASSERT_EQ(controller()->getState(project), kResultTrue);
    // With the trailer, the end of the controller state is not the end of the stream, so reading
    // to the end instead of by length moves the position too far.
    ASSERT_EQ(project->write(const_cast<char*>(header), 5, &written), kResultTrue);

    // A fresh instance, restored the way a host reopens the project.
    std::string error;
    auto restored = PluginInstance::createAudioEffect(*module, error);
    ASSERT_TRUE(restored) << error;
    ASSERT_EQ(restored->initialize(), kResultOk);
    ASSERT_EQ(project->seek(5, IBStream::kIBSeekSet, nullptr), kResultTrue);
    ASSERT_EQ(restored->component()->setState(project), kResultTrue);
    int64 position = 0;
    ASSERT_EQ(project->tell(&position), kResultTrue);
    EXPECT_EQ(position, afterComponent) << "reads its own bytes only";
    // The component state is read twice, once by each side, so the stream goes back to its start.
    ASSERT_EQ(project->seek(5, IBStream::kIBSeekSet, nullptr), kResultTrue);
    ASSERT_EQ(restored->controller()->setComponentState(project), kResultTrue);
    // No seek before this call: setComponentState() has to stop exactly at 31, where the
    // controller's own state begins. The position then has to be 31 + 26 = 57, in front of the
    // trailer.
    ASSERT_EQ(restored->controller()->setState(project), kResultTrue);
    ASSERT_EQ(project->tell(&position), kResultTrue);
    EXPECT_EQ(position, afterComponent + 26);

    std::vector<char> bytes;
    ASSERT_TRUE(restored->saveState(bytes));
    // Byte for byte equal to the state saved by the first instance, so values the checks below do
    // not ask for are covered as well.
    EXPECT_EQ(bytes, saved);
    EXPECT_EQ(restored->controller()->getParamNormalized(kLoad01Id), 1.0);
    EXPECT_EQ(restored->controller()->getParamNormalized(kScaleGUIId), 0.2);
    EXPECT_EQ(restored->controller()->getParamNormalized(kPresetsId), 0.0);
    // The instance's code lives in the fixture's module, so it has to be released while that is
    // still loaded.
    restored.reset();
}

} // namespace
