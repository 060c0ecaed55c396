// The plug-in object in-process: construction, initialize with the product's core and with cores
// that reach every branch of the set-up, terminate, the bundle-folder lookup, interface and type
// queries.

#include "vst3plugin.h"

#include "customparameters.h"
#include "hosttext.h"
#include "parameterchanges.h"
#include "processblock.h"
#include "testcores.h"
#include "vstmidieventqueue.h"
#include "vstparamupdatequeue.h"

#include "public.sdk/source/vst/hosting/hostclasses.h"
#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivstmessage.h"
#include "pluginterfaces/vst/ivstunits.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using Steinberg::Vst::Morvel::VST3Plugin;
using Vst3Harness::fieldText;

// The published ID is also the kernel's control ID: the tests pass this number to
// getPluginParameterByControlID as well.
constexpr ParamID kScaleGUIId = 131077;
constexpr ParamID kBypassId = 131072;
// Used twice by the adapter: as the ID of the preset list parameter and, cast to ProgramListID, as
// the program list of the presets unit.
constexpr ParamID kPresetsId = 0x70727374;

// Owns one plug-in object and the host context it is initialized with. The constructor does not
// call initialize, so a test can look at the untouched object first or check the result of the
// call itself.
class PluginFixture
{
public:
    // A null factory selects the default constructor and with it the product's core. owned takes
    // over the reference that new gives, so the count starts at one; the interface test relies on
    // that number.
    explicit PluginFixture(VST3Plugin::PluginCoreFactory makeCore = nullptr)
    : plugin(owned(makeCore ? new VST3Plugin(makeCore) : new VST3Plugin))
    {
    }

    // Runs whatever the test did before, so terminate has to cope with an object that was never
    // initialized, whose initialize failed, or that was already terminated.
    ~PluginFixture() { plugin->terminate(); }

    tresult initialize() { return plugin->initialize(host.get()); }

    std::vector<ParameterInfo> parameterInfos() const
    {
        std::vector<ParameterInfo> infos;
        for (int32 index = 0; index < plugin->getParameterCount(); ++index)
        {
            // Zeroed for every round. A failed query is reported but the empty record is still
            // added, so positions in the result stay equal to the parameter indexes.
            ParameterInfo info {};
            EXPECT_EQ(plugin->getParameterInfo(index, info), kResultTrue);
            infos.push_back(info);
        }
        return infos;
    }

    std::vector<BusInfo> buses(MediaType type, BusDirection direction) const
    {
        std::vector<BusInfo> infos;
        for (int32 index = 0; index < plugin->getBusCount(type, direction); ++index)
        {
            BusInfo info {};
            EXPECT_EQ(plugin->getBusInfo(type, direction, index, info), kResultTrue);
            infos.push_back(info);
        }
        return infos;
    }

    // Declared before plugin, so it is destroyed after it: the context is still there while the
    // plug-in is released.
    std::unique_ptr<HostApplication> host = std::make_unique<HostApplication>();
    IPtr<VST3Plugin> plugin;
};

// One row of the expected parameter table. Rows are compared by position, so their order is part
// of what is checked.
struct ExpectedParameter
{
    ParamID id;
    std::string title;
    std::string units;
    // ParameterInfo flag bits: 9 is kCanAutomate with kIsList, 2 is kIsReadOnly, 0x10001 is
    // kIsBypass with kCanAutomate, and 0x8008 is kIsProgramChange with kIsList.
    int32 flags;
    // One less than the number of entries for a list, so 1 for two entries and 5 for six; 0 stands
    // for a continuous parameter.
    int32 stepCount;
    double defaultNormalized;
    // Class name the parameter object must report through isA; it shows which conversion the
    // adapter chose.
    const char* objectClass;
    int32 precision; // -1: not checked
};

// Compares the published table with the expected rows, then looks up each parameter object by ID
// for what ParameterInfo does not carry: its class and precision. A failed ASSERT leaves only this
// helper, so the calling test continues with its own checks.
void expectParameters(PluginFixture& fixture, const std::vector<ExpectedParameter>& expected)
{
    const std::vector<ParameterInfo> infos = fixture.parameterInfos();
    // Must come before the loop, which reads infos by the indexes of expected.
    ASSERT_EQ(infos.size(), expected.size());
    for (size_t index = 0; index < expected.size(); ++index)
    {
        const ExpectedParameter& e = expected[index];
        const ParameterInfo& info = infos[index];
        SCOPED_TRACE(e.title);
        EXPECT_EQ(info.id, e.id);
        EXPECT_EQ(fieldText(info.title), e.title);
        EXPECT_EQ(fieldText(info.shortTitle), "");
        EXPECT_EQ(fieldText(info.units), e.units);
        EXPECT_EQ(info.flags, e.flags);
        EXPECT_EQ(info.stepCount, e.stepCount);
        // Rows may hold computed defaults such as 60.0 / 72.0, hence a tolerance instead of
        // equality. The test on moved values compares the same defaults more tightly.
        EXPECT_NEAR(info.defaultNormalizedValue, e.defaultNormalized, 1e-7);
        EXPECT_EQ(info.unitId, 0);
        Parameter* object = fixture.plugin->getParameterObject(e.id);
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(object->isA(e.objectClass)) << object->isA();
        if (e.precision >= 0)
        {
            EXPECT_EQ(object->getPrecision(), e.precision);
        }
    }
}

//--- construction and the product's core ----------------------------------------------------------

TEST (VST3Plugin, CreatesNothingBeforeInitialize)
{
    // No initialize here: the constructor alone must leave every getter answering null, false or
    // empty, because a host may query an object before it sets it up.
    PluginFixture fixture;
    EXPECT_EQ(fixture.plugin->getPluginCore(), nullptr);
    EXPECT_EQ(fixture.plugin->getMIDIEventQueue(), nullptr);
    EXPECT_FALSE(fixture.plugin->hasParamUpdateQueues());
    EXPECT_FALSE(fixture.plugin->isBypassed());
    EXPECT_EQ(fixture.plugin->getParameterCount(), 0);
    EXPECT_TRUE(fixture.plugin->getUnitTable().empty());
}

TEST (VST3Plugin, PublishesTheProductsParametersBypassAndPresets)
{
    PluginFixture fixture;
    ASSERT_EQ(fixture.initialize(), kResultOk);
    ASSERT_NE(fixture.plugin->getPluginCore(), nullptr);
    ASSERT_NE(fixture.plugin->getMIDIEventQueue(), nullptr);

    // A list parameter's default is the index of the kernel's default string ("normal", 3 of 0..5).
    expectParameters(fixture, {{0, "Load01", "", 9, 1, 0.0, "StringListParameter", -1},
                               {kScaleGUIId, "Scale GUI", "", 9, 5, 0.6, "StringListParameter", -1},
                               {kBypassId, "Bypass", "", 0x10001, 0, 0.0, "RangeParameter", -1},
                               {kPresetsId, "Factory Presets", "", 0x8008, 0, 0.0, "StringListParameter", -1}});
    // Entry 3 of the indexes 0 to 5 is 3 / 5 = 0.6 normalized, while the kernel keeps the plain
    // index 3.0, checked on the next line.
    EXPECT_EQ(fixture.plugin->getParamNormalized(kScaleGUIId), 0.6) << "and starts there";
    EXPECT_EQ(fixture.plugin->getPluginCore()->getPluginParameterByControlID(kScaleGUIId)->getDefaultValue(), 3.0);

    String128 text {};
    ASSERT_EQ(fixture.plugin->getParamStringByValue(kPresetsId, 0.0, text), kResultTrue);
    EXPECT_EQ(fieldText(text), "Factory Preset");
    // Normalized 1.0 selects the last entry, index 5. Together with 0.6 for "normal" this ties the
    // order of the strings to the kernel's order.
    ASSERT_EQ(fixture.plugin->getParamStringByValue(kScaleGUIId, 1.0, text), kResultTrue);
    EXPECT_EQ(fieldText(text), "giant");
}

TEST (VST3Plugin, DeclaresStereoBusesAndAnEventInput)
{
    PluginFixture fixture;
    ASSERT_EQ(fixture.initialize(), kResultOk);

    const std::vector<BusInfo> inputs = fixture.buses(kAudio, kInput);
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_EQ(fieldText(inputs[0].name), "Stereo Input");
    EXPECT_EQ(inputs[0].channelCount, 2);
    EXPECT_EQ(inputs[0].busType, kMain);
    EXPECT_EQ(inputs[0].flags, static_cast<uint32>(BusInfo::kDefaultActive));

    const std::vector<BusInfo> outputs = fixture.buses(kAudio, kOutput);
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(fieldText(outputs[0].name), "Stereo Output");
    EXPECT_EQ(outputs[0].channelCount, 2);
    EXPECT_EQ(outputs[0].busType, kMain);

    SpeakerArrangement arrangement = 0;
    // The arrangement is asked for separately because a channel count of 2 does not say which
    // speakers are meant.
    EXPECT_EQ(fixture.plugin->getBusArrangement(kInput, 0, arrangement), kResultTrue);
    EXPECT_EQ(arrangement, SpeakerArr::kStereo);

    const std::vector<BusInfo> events = fixture.buses(kEvent, kInput);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(fieldText(events[0].name), "Event Input");
    // For an event bus channelCount counts MIDI channels, not audio channels.
    EXPECT_EQ(events[0].channelCount, 16);
    EXPECT_EQ(events[0].busType, kMain);
    EXPECT_EQ(events[0].flags, static_cast<uint32>(BusInfo::kDefaultActive));
    EXPECT_TRUE(fixture.buses(kEvent, kOutput).empty());
}

TEST (VST3Plugin, BuildsUnitsWithoutPublishingThem)
{
    PluginFixture fixture;
    ASSERT_EQ(fixture.initialize(), kResultOk);
    const auto& units = fixture.plugin->getUnitTable();
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(fieldText(units[0]->getInfo().name), "RootUnit");
    EXPECT_EQ(units[0]->getID(), 1);
    EXPECT_EQ(units[0]->getInfo().parentUnitId, 0);
    EXPECT_EQ(units[0]->getProgramListID(), kNoProgramListId);
    EXPECT_EQ(fieldText(units[1]->getInfo().name), "PresetsUnit");
    EXPECT_EQ(units[1]->getID(), 0);
    EXPECT_EQ(units[1]->getInfo().parentUnitId, 1);
    EXPECT_EQ(units[1]->getProgramListID(), static_cast<ProgramListID>(kPresetsId));

    // The table has two entries, yet the host's IUnitInfo calls find none. Code that needs the
    // units has to go through getUnitTable.
    EXPECT_EQ(fixture.plugin->getUnitCount(), 0);
    UnitInfo info {};
    EXPECT_EQ(fixture.plugin->getUnitInfo(0, info), kResultFalse);
}

TEST (VST3Plugin, MakesNoUpdateQueuesWithoutSampleAccurateAutomation)
{
    PluginFixture fixture;
    ASSERT_EQ(fixture.initialize(), kResultOk);
    EXPECT_FALSE(fixture.plugin->hasParamUpdateQueues());
    // With no queues at all, even index 0 must answer null, so callers can ask without checking
    // hasParamUpdateQueues first.
    EXPECT_EQ(fixture.plugin->getParamUpdateQueue(0), nullptr);
    // Called explicitly to see its result when there are no queues to delete; the fixture then
    // terminates a second time.
    EXPECT_EQ(fixture.plugin->terminate(), kResultOk);
}

//--- a core that reaches every row of the parameter table -----------------------------------------

// Stand-alone objects of the three tapered classes over FullTableCore's range, 20 to 20000.
struct FullTableCurves
{
    // The expected values come from the same classes the adapter uses. The tests therefore show
    // that it picked the right class, range and default, not that the taper formulas are right.
    // The range is repeated from FullTableCore's constructor and has to change along with it.
    explicit FullTableCurves(double defaultPlain)
    : log(STR16("x"), 0, nullptr, 20.0, 20000.0, defaultPlain, 0, 1, 0),
      antiLog(STR16("x"), 0, nullptr, 20.0, 20000.0, defaultPlain, 0, 1, 0),
      voltOctave(STR16("x"), 0, nullptr, 20.0, 20000.0, defaultPlain, 0, 1, 0)
    {
    }

    const Morvel::LogParameter log;
    const Morvel::AntiLogParameter antiLog;
    const Morvel::VoltOctaveParameter voltOctave;
};

TEST (VST3Plugin, MapsEveryKindOfKernelParameter)
{
    PluginFixture fixture(VstSourceTest::makeFullTableCore);
    ASSERT_EQ(fixture.initialize(), kResultOk);

    // 1000 is the default the core gives its three tapered parameters. A fresh object starts at
    // its default, so getNormalized yields the expected normalized default.
    const FullTableCurves atDefault(1000.0);
    using namespace VstSourceTest;
    // The kernel's parameters come first, in the order the core added them, and Bypass follows.
    // Linear's default of 0 dB in -60 to 12 gives (0 + 60) / 72, and Int's 5 in 0 to 10 gives 0.5.
    // This core has no presets, so the table ends at Bypass.
    expectParameters(
        fixture,
        {{0, "Load01", "", 9, 1, 0.0, "StringListParameter", -1},
         {kScaleGUIId, "Scale GUI", "", 9, 5, 0.6, "StringListParameter", -1},
         {kMeterId, "Meter", "", 2, 0, 0.0, "PeakParameter", -1},
         {kDisplayId, "Display", "", 2, 0, 0.0, "PeakParameter", -1},
         {kLogId, "Log", "Hz", 1, 0, atDefault.log.getNormalized(), "LogParameter", 3},
         {kAntiLogId, "AntiLog", "Hz", 1, 0, atDefault.antiLog.getNormalized(), "AntiLogParameter", 1},
         {kVoltOctaveId, "VoltOctave", "Hz", 1, 0, atDefault.voltOctave.getNormalized(), "VoltOctaveParameter", 2},
         {kLinearId, "Linear", "dB", 1, 0, 60.0 / 72.0, "RangeParameter", 1},
         // An integer parameter is a continuous range without decimals.
         {kIntId, "Int", "steps", 1, 0, 0.5, "RangeParameter", 0},
         {kBypassId, "Bypass", "", 0x10001, 0, 0.0, "RangeParameter", -1}});

    // Meters report and start at the kernel's 0.
    EXPECT_EQ(fixture.plugin->getParamNormalized(kMeterId), 0.0);
    EXPECT_EQ(fixture.plugin->getParamNormalized(kDisplayId), 0.0);
    EXPECT_EQ(fixture.plugin->getParameterObject(kPresetsId), nullptr) << "no presets";
    // Only the root unit remains; the product's core, which has a preset, gets a second unit for
    // it.
    ASSERT_EQ(fixture.plugin->getUnitTable().size(), 1u);
    EXPECT_EQ(fieldText(fixture.plugin->getUnitTable()[0]->getInfo().name), "RootUnit");
}

// Host and plug-in agree from the start for every kind of object: the kernel parameter's default is
// the object's default and its value the object's starting value, under the object's conversion.
TEST (VST3Plugin, EveryObjectReportsTheKernelsDefaultAndStartsAtItsValue)
{
    PluginFixture fixture(VstSourceTest::makeMovedValuesCore);
    ASSERT_EQ(fixture.initialize(), kResultOk);

    // The default passed here has no bearing on the test: only toNormalized is used, which
    // converts the plain value it is given over the range.
    const FullTableCurves curves(20.0);
    using namespace VstSourceTest;
    // The plain values set by MovedValuesCore, converted: Scale GUI 5 of 5 is 1.0, Linear -12 is
    // (-12 + 60) / 72 = 48 / 72, and Int 7 of 10 is 0.7. Meter and Display pass through unchanged.
    // Each start value except Bypass's differs from its default, so an object that merely started
    // at its default would fail.
    const struct
    {
        ParamID id;
        const char* kind;
        double defaultNormalized;
        double startNormalized;
    } cases[] = {
        {0, "list of two", 0.0, 1.0},
        {kScaleGUIId, "list of six, default \"normal\"", 0.6, 1.0},
        {kMeterId, "meter", 0.0, 0.25},
        {kDisplayId, "bound to no variable", 0.0, 0.75},
        {kLogId, "log", curves.log.toNormalized(1000.0), curves.log.toNormalized(5000.0)},
        {kAntiLogId, "anti-log", curves.antiLog.toNormalized(1000.0), curves.antiLog.toNormalized(5000.0)},
        {kVoltOctaveId, "volt/octave", curves.voltOctave.toNormalized(1000.0), curves.voltOctave.toNormalized(5000.0)},
        {kLinearId, "linear", 60.0 / 72.0, 48.0 / 72.0},
        {kIntId, "integer", 0.5, 0.7},
        {kBypassId, "bypass (no kernel parameter, the adapter's flag is off)", 0.0, 0.0},
    };
    const std::vector<ParameterInfo> infos = fixture.parameterInfos();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        // Found by ID, so this test does not depend on the order of the table.
        const auto info = std::find_if(infos.begin(), infos.end(), [&] (const ParameterInfo& i) { return i.id == c.id; });
        // Has to stop the test here, since the next check dereferences the iterator.
        ASSERT_NE(info, infos.end());
        EXPECT_DOUBLE_EQ(info->defaultNormalizedValue, c.defaultNormalized);
        EXPECT_DOUBLE_EQ(fixture.plugin->getParamNormalized(c.id), c.startNormalized);
    }

    // The list shows the kernel's entries: its default and its value.
    String128 text {};
    ASSERT_EQ(fixture.plugin->getParamStringByValue(kScaleGUIId, 0.6, text), kResultTrue);
    EXPECT_EQ(fieldText(text), "normal");
    // Goes the whole way round: the object's normalized value becomes a list string, which must be
    // the string the kernel gives for its own value.
    ASSERT_EQ(fixture.plugin->getParamStringByValue(kScaleGUIId, fixture.plugin->getParamNormalized(kScaleGUIId), text),
              kResultTrue);
    EXPECT_EQ(fieldText(text), fixture.plugin->getPluginCore()->getPluginParameterByControlID(kScaleGUIId)->getControlValueAsString());
}

TEST (VST3Plugin, AddsTheSideChainAfterTheMainInput)
{
    PluginFixture fixture(VstSourceTest::makeFullTableCore);
    ASSERT_EQ(fixture.initialize(), kResultOk);
    // The main input has to stay at index 0, because hosts address buses by index; the side chain
    // is added behind it.
    const std::vector<BusInfo> inputs = fixture.buses(kAudio, kInput);
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(fieldText(inputs[0].name), "Stereo Input");
    EXPECT_EQ(inputs[0].busType, kMain);
    EXPECT_EQ(fieldText(inputs[1].name), "AuxInput");
    EXPECT_EQ(inputs[1].busType, kAux);
    EXPECT_EQ(inputs[1].channelCount, 2);
    EXPECT_EQ(inputs[1].flags, static_cast<uint32>(BusInfo::kDefaultActive));
    // The side chain adds an input only.
    EXPECT_EQ(fixture.buses(kAudio, kOutput).size(), 1u);
}

TEST (VST3Plugin, MakesOneUpdateQueuePerParameterReadingItsGranularity)
{
    PluginFixture fixture(VstSourceTest::makeFullTableCore);
    ASSERT_EQ(fixture.initialize(), kResultOk);
    ASSERT_TRUE(fixture.plugin->hasParamUpdateQueues());
    const uint32 count = fixture.plugin->getPluginCore()->getPluginParameterCount();
    // The base's two parameters plus the seven added ones. Bypass is published to the host but is
    // no kernel parameter, so it has no queue.
    ASSERT_EQ(count, 9u);
    for (uint32 index = 0; index < count; ++index)
        EXPECT_NE(fixture.plugin->getParamUpdateQueue(index), nullptr) << index;
    // One past the last index answers null instead of reading beyond the queues.
    EXPECT_EQ(fixture.plugin->getParamUpdateQueue(count), nullptr);

    // The core's granularity of 8 reaches the queue through the adapter's field.
    Morvel::VSTParamUpdateQueue* queue = fixture.plugin->getParamUpdateQueue(7);
    Vst3Harness::ParamValueQueue hostQueue(8);
    // Index 7 above is the Linear parameter, so the host queue carries the same ID.
    hostQueue.reset(VstSourceTest::kLinearId);
    int32 pointIndex = 0;
    // Two points make a ramp from 0 to 1 over a block of 32 frames, the second one on the last
    // frame.
    hostQueue.addPoint(0, 0.0, pointIndex);
    hostQueue.addPoint(31, 1.0, pointIndex);
    queue->setParamValueQueue(&hostQueue, 32);
    std::vector<uint32> frames;
    for (uint32 frame = 0; frame < 32; ++frame)
    {
        // getNextValue is called exactly once per frame, as the queue counts frames by its calls.
        // It returns true only where a new value is due, and the loop notes those frames.
        double value = 0.0;
        if (queue->getNextValue(value))
            frames.push_back(frame);
    }
    // 8, 16 and 24 are the steps of granularity 8. 31 is no multiple of 8; it is there because the
    // host's last point lies on it. Frame 0 reports nothing, although a point lies there.
    EXPECT_EQ(frames, (std::vector<uint32> {8, 16, 24, 31}));
}

//--- failures and the life cycle -------------------------------------------------------------------

TEST (VST3Plugin, RefusesToInitializeWithoutACore)
{
    // The two ways a factory can fail, by returning null and by throwing, must look the same to
    // the host.
    for (auto makeCore : {VstSourceTest::makeNoCore, VstSourceTest::makeThrowingCore})
    {
        PluginFixture fixture(makeCore);
        EXPECT_EQ(fixture.initialize(), kResultFalse);
        EXPECT_EQ(fixture.plugin->getPluginCore(), nullptr);
        EXPECT_EQ(fixture.plugin->getParameterCount(), 0);
        EXPECT_EQ(fixture.plugin->getBusCount(kAudio, kInput), 0);

        // A host may go on calling after a failed initialize, so processing has to be refused
        // without touching the absent core.
        Vst3Harness::ProcessBlock block({2}, {2}, 16);
        EXPECT_EQ(block.process(fixture.plugin, 16), kResultFalse);
        // An arbitrary mark that shows whether the call writes its output. With a core the same
        // call sets it to 0.
        ParamID id = 1234;
        EXPECT_EQ(fixture.plugin->getMidiControllerAssignment(0, 0, 7, id), kResultFalse);
        EXPECT_EQ(id, 1234u) << "left alone without a core";
        // Cleaning up after a failed initialize still counts as success.
        EXPECT_EQ(fixture.plugin->terminate(), kResultOk);
    }
}

TEST (VST3Plugin, RefusesASecondInitializeAndKeepsTheFirst)
{
    PluginFixture fixture;
    ASSERT_EQ(fixture.initialize(), kResultOk);
    PluginCore* core = fixture.plugin->getPluginCore();
    EXPECT_EQ(fixture.initialize(), kResultFalse);
    // The same pointer shows that the second call was refused before anything was replaced;
    // pointers handed out earlier stay valid.
    EXPECT_EQ(fixture.plugin->getPluginCore(), core);
    EXPECT_EQ(fixture.plugin->getParameterCount(), 4);
}

TEST (VST3Plugin, TerminateDeletesWhatInitializeMade)
{
    PluginFixture fixture(VstSourceTest::makeFullTableCore);
    ASSERT_EQ(fixture.initialize(), kResultOk);
    // This call fills the global VST3PluginCID. Without it the pointer might be null from the
    // start and the check after terminate would prove nothing.
    VST3Plugin::getFUID();
    ASSERT_NE(Morvel::VST3PluginCID, nullptr);

    EXPECT_EQ(fixture.plugin->terminate(), kResultOk);
    // The class ID object is global, not part of the instance, so a pointer obtained from getFUID
    // must not be used after a terminate.
    EXPECT_EQ(Morvel::VST3PluginCID, nullptr);
    EXPECT_EQ(fixture.plugin->getPluginCore(), nullptr);
    EXPECT_EQ(fixture.plugin->getMIDIEventQueue(), nullptr);
    EXPECT_FALSE(fixture.plugin->hasParamUpdateQueues());
    EXPECT_EQ(fixture.plugin->getParameterCount(), 0);
    EXPECT_EQ(fixture.plugin->getBusCount(kAudio, kInput), 0);
    EXPECT_TRUE(fixture.plugin->getUnitTable().empty());
}

TEST (VST3Plugin, InitializesAgainAfterTerminate)
{
    PluginFixture fixture;
    ASSERT_EQ(fixture.initialize(), kResultOk);
    ASSERT_EQ(fixture.plugin->terminate(), kResultOk);
    ASSERT_EQ(fixture.initialize(), kResultOk);
    // The same counts as after a first initialize: parameters, units and buses left over from the
    // first round would show up here as higher numbers.
    EXPECT_EQ(fixture.plugin->getParameterCount(), 4);
    EXPECT_EQ(fixture.plugin->getUnitTable().size(), 2u);
    EXPECT_EQ(fixture.plugin->getBusCount(kAudio, kInput), 1);
}

TEST (VST3Plugin, ReleasedWithoutTerminateLeavesNothingBehind)
{
    // The leak checker of the sanitizer build sees anything left over.
    IPtr<VST3Plugin> plugin = owned(new VST3Plugin(VstSourceTest::makeFullTableCore));
    // PluginFixture is not used because its destructor would call terminate. This host is declared
    // after the plug-in and would be destroyed before it, so the plug-in is released explicitly
    // below while the host still exists.
    HostApplication host;
    ASSERT_EQ(plugin->initialize(&host), kResultOk);
    plugin = nullptr;
}

TEST (VST3Plugin, CreatesInstancesWithOneReference)
{
    FUnknown* instance = VST3Plugin::createInstance(nullptr);
    ASSERT_NE(instance, nullptr);
    // Queries the interface and holds a reference of its own, so it has to be cleared before the
    // final release can bring the count to 0.
    FUnknownPtr<IAudioProcessor> processor(instance);
    EXPECT_TRUE(processor);
    processor = nullptr;
    // A result of 0 means that the object has deleted itself; instance must not be used
    // afterwards.
    EXPECT_EQ(instance->release(), 0u);
}

//--- interfaces and type queries ------------------------------------------------------------------

TEST (VST3Plugin, AnswersItsInterfacesWithOneReferenceCount)
{
    PluginFixture fixture;
    VST3Plugin* plugin = fixture.plugin;
    void* object = nullptr;
    ASSERT_EQ(plugin->queryInterface(IMidiMapping::iid, &object), kResultOk);
    // With several interface bases each one has its own address inside the object. The answer has
    // to be the address of that base, not just of the object.
    EXPECT_EQ(object, static_cast<IMidiMapping*>(plugin));
    // queryInterface added one reference. Giving it back through the interface pointer and getting
    // 1, the fixture's own, shows that all bases share one count.
    EXPECT_EQ(static_cast<IMidiMapping*>(object)->release(), 1u);
    ASSERT_EQ(plugin->queryInterface(IUnitInfo::iid, &object), kResultOk);
    EXPECT_EQ(object, static_cast<IUnitInfo*>(plugin));
    EXPECT_EQ(static_cast<IUnitInfo*>(object)->release(), 1u);

    const auto expectInterface = [plugin] (const TUID iid) {
        void* answer = nullptr;
        ASSERT_EQ(plugin->queryInterface(iid, &answer), kResultOk);
        // The cast from void* works for each of these interfaces because they all derive from
        // FUnknown by single inheritance, so release sits at the same place in their tables. An
        // ASSERT in this lambda leaves only the lambda.
        EXPECT_EQ(static_cast<FUnknown*>(answer)->release(), 1u);
    };
    expectInterface(IComponent::iid);
    expectInterface(IAudioProcessor::iid);
    expectInterface(IEditController::iid);
    expectInterface(IEditController2::iid);
    expectInterface(IPluginBase::iid);
    expectInterface(IConnectionPoint::iid);
    expectInterface(IProcessContextRequirements::iid);
    expectInterface(FUnknown::iid);
    // The editor is a separate object that createView returns, so the plug-in must not claim to be
    // a view.
    EXPECT_EQ(plugin->queryInterface(IPlugView::iid, &object), kNoInterface);
}

TEST (VST3Plugin, KnowsItsTypeName)
{
    PluginFixture fixture;
    const VST3Plugin& plugin = *fixture.plugin;
    EXPECT_STREQ(plugin.isA(), "VST3Plugin");
    EXPECT_STREQ(VST3Plugin::getFClassID(), "VST3Plugin");
    EXPECT_TRUE(plugin.isA("VST3Plugin"));
    // isA with a name compares the object's own class only, so even the direct base is refused.
    // isTypeOf climbs to the base classes when its second argument is true, which is also the
    // default used below.
    EXPECT_FALSE(plugin.isA("SingleComponentEffect"));
    EXPECT_TRUE(plugin.isTypeOf("VST3Plugin", false));
    EXPECT_FALSE(plugin.isTypeOf("SingleComponentEffect", false));
    EXPECT_TRUE(plugin.isTypeOf("SingleComponentEffect", true));
    EXPECT_TRUE(plugin.isTypeOf("EditControllerEx1"));
    EXPECT_TRUE(plugin.isTypeOf("FObject"));
    EXPECT_FALSE(plugin.isTypeOf("PeakParameter"));
}

TEST (VST3Plugin, MapsNoMidiController)
{
    PluginFixture fixture;
    ASSERT_EQ(fixture.initialize(), kResultOk);
    ParamID id = 1234;
    EXPECT_EQ(fixture.plugin->getMidiControllerAssignment(0, 0, 7, id), kResultFalse);
    // The output is overwritten although the answer is kResultFalse, so a caller has to go by the
    // result and not by the ID. Bus 0 yields 0 and any other bus tried here yields kNoParamId.
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(fixture.plugin->getMidiControllerAssignment(1, 0, 7, id), kResultFalse);
    EXPECT_EQ(id, kNoParamId);
}

TEST (VST3Plugin, AcceptsBlocksOnceItHasACore)
{
    PluginFixture fixture;
    ASSERT_EQ(fixture.initialize(), kResultOk);
    Vst3Harness::ProcessBlock block({2}, {2}, 64);
    // The counterpart of the test without a core, where the same kind of call returns
    // kResultFalse.
    EXPECT_EQ(block.process(fixture.plugin, 64), kResultOk);
}

//--- descriptor texts and the class ID ------------------------------------------------------------

TEST (VST3Plugin, PassesOnTheCoresTexts)
{
    // These getters are static and are called here with no plug-in object, as a factory needs them
    // before it creates one.
    EXPECT_STREQ(VST3Plugin::getPluginName(), "Tavelmoor");
    EXPECT_STREQ(VST3Plugin::getVendorName(), "Brindlecraft");
    EXPECT_STREQ(VST3Plugin::getVendorURL(), kVendorURL);
    EXPECT_STREQ(VST3Plugin::getVendorEmail(), kVendorEmail);
    EXPECT_STREQ(VST3Plugin::getPluginType(), "Fx");
}

TEST (VST3Plugin, NamesTheSubCategoryOfEveryCoreType)
{
    EXPECT_STREQ(Morvel::subCategoriesForPluginType(kEffectPlugin), "Fx");
    EXPECT_STREQ(Morvel::subCategoriesForPluginType(kInstrumentPlugin), "Instrument|Synth");
    // Values other than the two known types fall back to "Fx"; 2 and the largest 32-bit number
    // stand for them.
    EXPECT_STREQ(Morvel::subCategoriesForPluginType(2), "Fx");
    EXPECT_STREQ(Morvel::subCategoriesForPluginType(0xFFFFFFFF), "Fx");
}

TEST (VST3Plugin, MakesAClassIdObjectOfTheSameValueEveryTime)
{
    // Copied by value, so the comparison does not depend on the object behind the first pointer
    // surviving the second call.
    const FUID first = *VST3Plugin::getFUID();
    const FUID* second = VST3Plugin::getFUID();
    EXPECT_EQ(Morvel::VST3PluginCID, second);
    EXPECT_TRUE(first == *second);
    FUID expected;
    // Hosts recognise the plug-in by this ID, also in saved projects, so the literal pins the
    // value.
    ASSERT_TRUE(expected.fromRegistryString("{98f3e91a-faa7-3c29-8d57-c7d6015a71c5}"));
    EXPECT_TRUE(*second == expected);
    // The first and last of the four 32-bit words are the first and last eight hex digits of the
    // string; they would differ if the bytes were put together in another order.
    EXPECT_EQ(second->getLong1(), 0x98F3E91Au);
    EXPECT_EQ(second->getLong4(), 0x015A71C5u);
}

//--- the bundle folder ----------------------------------------------------------------------------

TEST (VST3Plugin, FindsNoBundleFolderOutsideABundle)
{
    EXPECT_EQ(VST3Plugin::getMyComponentDirectory(nullptr), nullptr);
    // This test program is not inside a .vst3 bundle.
    EXPECT_EQ(VST3Plugin::getMyComponentDirectory("developer.vst3.tavelmoor.bundleID"), nullptr);
}

TEST (VST3Plugin, AnswersTheFolderThatHoldsTheBundle)
{
    // The answer is the path without its last four parts: file, architecture folder, Contents and
    // the bundle. A bundle directly under the root gives "/" and not an empty string. A path that
    // begins with the bundle has no folder to name and gives null. The other null rows each break
    // the layout somewhere, for example with a bundle named just ".vst3" or no file name at the
    // end.
    const struct
    {
        const char* modulePath;
        const char* folder; // null: no bundle layout
    } cases[] = {
        {"/home/user/.vst3/Tavelmoor.vst3/Contents/x86_64-linux/Tavelmoor.so", "/home/user/.vst3"},
        {"/Tavelmoor.vst3/Contents/x86_64-linux/Tavelmoor.so", "/"},
        {"/opt/a b/Other.vst3/Contents/aarch64-linux/Other.so", "/opt/a b"},
        {"relative/Tavelmoor.vst3/Contents/x86_64-linux/Tavelmoor.so", "relative"},
        {"Tavelmoor.vst3/Contents/x86_64-linux/Tavelmoor.so", nullptr},
        {"/usr/lib/Tavelmoor.so", nullptr},
        {"/x/Tavelmoor/Contents/x86_64-linux/Tavelmoor.so", nullptr},
        {"/x/Tavelmoor.vst3/Resources/x86_64-linux/Tavelmoor.so", nullptr},
        {"/x/Tavelmoor.vst3/Contents/MacOS/Tavelmoor", nullptr},
        {"/x/Tavelmoor.vst3/Contents/x86_64-linux/", nullptr},
        {"/x/.vst3/Contents/x86_64-linux/Tavelmoor.so", nullptr},
        {"", nullptr},
        {nullptr, nullptr},
    };
    for (const auto& c : cases)
    {
        // The caller owns the returned array, which must be freed with delete[]; the array form of
        // unique_ptr does that.
        std::unique_ptr<char[]> folder(VST3Plugin::componentDirectoryFromModulePath(c.modulePath));
        // A std::string must not be built from a null pointer, and one row passes null.
        const std::string label = c.modulePath ? c.modulePath : "(null)";
        if (!c.folder)
        {
            EXPECT_EQ(folder, nullptr) << label;
            // Skips the checks below, which would read through the null result.
            continue;
        }
        ASSERT_NE(folder, nullptr) << label;
        EXPECT_STREQ(folder.get(), c.folder) << label;
    }
}

} // namespace
