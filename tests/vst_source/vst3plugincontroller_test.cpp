// The edit-controller side in-process: parameter edits reaching the kernel, factory presets
// through 'prst', the program list answered from it, registered program lists and their notices,
// text conversions at the edges, MIDI mapping and text messages.

#include "vst3plugin.h"

#include "customparameters.h"
#include "hosttext.h"
#include "testcores.h"
#include "testplugin.h"

#include "plugincore.h"

#include "base/source/updatehandler.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"
#include "pluginterfaces/vst/ivstmidicontrollers.h"
#include "pluginterfaces/vst/ivstunits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using VstSourceTest::TestPlugin;
using Vst3Harness::fieldText;

// IDs as the host passes them. In the default core 0 is a two-entry list and 131077 a six-entry
// list whose plain values are the indexes 0 to 5.
constexpr ParamID kLoad01Id = 0;
constexpr ParamID kScaleGUIId = 131077;
constexpr ParamID kBypassId = 131072;
// Serves both as the ID of the preset parameter and, cast to the signed ProgramListID, as the ID
// of the program list. The value lies below 2^31, so the cast keeps it unchanged.
constexpr ParamID kPresetsId = 0x70727374;
// A program attribute as hosts ask for it.
constexpr Steinberg::Vst::CString kInstrumentAttribute = "MusicalInstrument";

// A component handler that is also the host's unit handler, recording program-list notices.
class UnitHandlerRecorder final : public IComponentHandler, public IUnitHandler
{
public:
    // The edit callbacks accept everything and record nothing; tests that count edits use the
    // recorder that TestPlugin brings along instead.
    tresult PLUGIN_API beginEdit(ParamID) override { return kResultOk; }
    tresult PLUGIN_API performEdit(ParamID, ParamValue) override { return kResultOk; }
    tresult PLUGIN_API endEdit(ParamID) override { return kResultOk; }
    tresult PLUGIN_API restartComponent(int32) override { return kResultOk; }
    tresult PLUGIN_API notifyUnitSelection(UnitID) override { return kResultOk; }
    tresult PLUGIN_API notifyProgramListChange(ProgramListID listId, int32 programIndex) override
    {
        // Recorded before the answer is returned, so a notice counts even when the test makes the
        // handler refuse it.
        notices.emplace_back(listId, programIndex);
        return answer;
    }

    // The plug-in receives this object as an IComponentHandler and can reach the unit handler by
    // querying for it. Both bases derive from FUnknown, so a request for FUnknown is answered
    // through IComponentHandler to keep the cast unambiguous.
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
    {
        QUERY_INTERFACE(iid, obj, FUnknown::iid, IComponentHandler)
        QUERY_INTERFACE(iid, obj, IComponentHandler::iid, IComponentHandler)
        QUERY_INTERFACE(iid, obj, IUnitHandler::iid, IUnitHandler)
        *obj = nullptr;
        return kNoInterface;
    }
    // No reference counting: the recorder lives on the test's stack, and a release must not delete
    // it. In exchange, a test has to take it away from a longer-lived plug-in with
    // setComponentHandler(nullptr) before it goes out of scope.
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

    // What the next notice returns. Tests change it to see whether the plug-in hands the host's
    // result on unchanged.
    tresult answer = kResultOk;
    // List ID and program index of each notice, in order of arrival.
    std::vector<std::pair<ProgramListID, int32>> notices;
};

// Gives each test its own initialized plug-in with the default core, so edits in one test can't
// show up in another. When initialize fails, the ASSERT in SetUp keeps the test body from running.
class ProductController : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(plugin.initialize(), kResultOk); }

    TestPlugin plugin;
};

//--- parameter edits ----------------------------------------------------------------------------

TEST_F (ProductController, SetsTheObjectAndTheKernelToTheObjectsPlainValue)
{
    // The object keeps the normalized value as given, while the kernel gets the list index, min(5,
    // int(value * 6)): 0.5 gives 3, and 0.3 gives int(1.8) = 1. The 0.5 is not snapped to the
    // entry's own position 3/5.
    EXPECT_EQ(plugin->setParamNormalized(kScaleGUIId, 0.5), kResultTrue);
    EXPECT_EQ(plugin->getParamNormalized(kScaleGUIId), 0.5);
    EXPECT_EQ(plugin.kernelValue(kScaleGUIId), 3.0) << "the list object's index for 0.5";
    EXPECT_EQ(plugin->setParamNormalized(kScaleGUIId, 0.3), kResultTrue);
    EXPECT_EQ(plugin.kernelValue(kScaleGUIId), 1.0);
    EXPECT_EQ(plugin->setParamNormalized(kLoad01Id, 1.0), kResultTrue);
    EXPECT_EQ(plugin.kernelValue(kLoad01Id), 1.0);
}

TEST_F (ProductController, BypassChangesOnlyItsObject)
{
    // The saved state is compared around the edit because it is written from the processor's side.
    // No block with a bypass change is processed here, so neither the flag nor the state may move.
    const VstSourceTest::Bytes before = plugin.getState();
    EXPECT_EQ(plugin->setParamNormalized(kBypassId, 1.0), kResultTrue);
    EXPECT_EQ(plugin->getParamNormalized(kBypassId), 1.0);
    EXPECT_FALSE(plugin->isBypassed()) << "the processor's flag follows the processor side";
    EXPECT_EQ(plugin.getState(), before);
}

TEST_F (ProductController, AnIdWithoutObjectChangesNothing)
{
    // Unknown IDs are answered with kResultFalse, unlike NaN, which gets kInvalidArgument.
    const VstSourceTest::Bytes before = plugin.getState();
    EXPECT_EQ(plugin->setParamNormalized(4711, 0.5), kResultFalse);
    EXPECT_EQ(plugin.getState(), before);
}

TEST_F (ProductController, TakesValuesBeyondTheRangeAtTheNearerEnd)
{
    // Clamping has to come before the conversion to an index. Unclamped, -0.3 would become
    // int(-1.8) = -1; clamped, it is 0.0 and index 0. At the other end 1.7 becomes 1.0, and min(5,
    // 6) gives the last index 5.
    EXPECT_EQ(plugin->setParamNormalized(kScaleGUIId, 1.7), kResultTrue);
    EXPECT_EQ(plugin->getParamNormalized(kScaleGUIId), 1.0);
    EXPECT_EQ(plugin.kernelValue(kScaleGUIId), 5.0);
    EXPECT_EQ(plugin->setParamNormalized(kScaleGUIId, -0.3), kResultTrue);
    EXPECT_EQ(plugin->getParamNormalized(kScaleGUIId), 0.0);
    EXPECT_EQ(plugin.kernelValue(kScaleGUIId), 0.0) << "not the index -1";
}

TEST_F (ProductController, RefusesAValueThatIsNoNumber)
{
    // Sets a known value first, 0.4 and thus index int(2.4) = 2, so that the checks at the end can
    // tell "left alone" from "reset to a default".
    ASSERT_EQ(plugin->setParamNormalized(kScaleGUIId, 0.4), kResultTrue);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN has no nearer end to clamp to, so it is refused outright. The preset parameter is tried
    // as well because its edits take another path, loading a preset instead of storing a value.
    EXPECT_EQ(plugin->setParamNormalized(kScaleGUIId, nan), kInvalidArgument);
    EXPECT_EQ(plugin->setParamNormalized(kPresetsId, nan), kInvalidArgument);
    EXPECT_EQ(plugin->getParamNormalized(kScaleGUIId), 0.4);
    EXPECT_EQ(plugin.kernelValue(kScaleGUIId), 2.0);
}

TEST (ControllerCurves, TheKernelReceivesTheObjectsCurveNotItsOwnTaper)
{
    TestPlugin plugin(VstSourceTest::makeConnectorCore);
    ASSERT_EQ(plugin.initialize(), kResultOk);
    ASSERT_EQ(plugin->setParamNormalized(VstSourceTest::kLogFrequencyId, 0.5), kResultTrue);
    // A separate object with the range 20 to 20000 serves as the reference for the kernel's value.
    const Morvel::LogParameter curve(STR16("x"), 0, nullptr, 20.0, 20000.0, 20.0, 0, 1, 0);
    EXPECT_FLOAT_EQ(plugin.kernelValue(VstSourceTest::kLogFrequencyId), curve.toPlain(0.5));
    // The fixed number pins the curve itself; the comparison above would still pass if the
    // plug-in's object and the reference changed together. It is far from 10010, the middle of the
    // range, so a linear mapping would fail too.
    EXPECT_NEAR(plugin.kernelValue(VstSourceTest::kLogFrequencyId), 17510.02, 0.01);
}

TEST (ControllerCurves, ASmoothedParameterTakesTheEditAsItsTarget)
{
    using VstSourceTest::kSmoothedId;
    TestPlugin plugin(VstSourceTest::makeSmoothedCore);
    ASSERT_EQ(plugin.initialize(), kResultOk);
    ASSERT_EQ(plugin->setParamNormalized(kSmoothedId, 0.5), kResultTrue);
    // Reads the core's parameter directly to see both of its values. The edit 0.5 arrives as the
    // target 5.0, while the control value stays at 2.0, as no block has run that could move it
    // towards the target.
    const PluginParameter* smoothed = plugin.core().getPluginParameterByControlID(kSmoothedId);
    EXPECT_EQ(smoothed->getControlValue(), 2.0);
    EXPECT_EQ(smoothed->getSmoothedTargetValue(), 5.0);
}

//--- factory presets through 'prst' ---------------------------------------------------------------

TEST_F (ProductController, LoadsTheFactoryPresetIntoKernelAndObjects)
{
    // Moves both parameters away from what the preset sets (1 against 0, index 5 against 3), so
    // that the checks below can't pass without a load.
    ASSERT_EQ(plugin->setParamNormalized(kLoad01Id, 1.0), kResultTrue);
    ASSERT_EQ(plugin->setParamNormalized(kScaleGUIId, 1.0), kResultTrue);
    Parameter* presets = plugin->getParameterObject(kPresetsId);
    ASSERT_NE(presets, nullptr);
    // Written on the parameter object itself, because setParamNormalized of the plug-in would load
    // a preset. The 0.25 is a marker: loading must not overwrite it with the 0.0 of the request.
    presets->setNormalized(0.25);

    EXPECT_EQ(plugin->setParamNormalized(kPresetsId, 0.0), kResultTrue);
    EXPECT_EQ(plugin.kernelValue(kLoad01Id), 0.0);
    EXPECT_EQ(plugin.kernelValue(kScaleGUIId), 3.0);
    EXPECT_EQ(plugin->getParamNormalized(kLoad01Id), 0.0);
    // The preset holds the plain index 3, which becomes 3/5 = 0.6 in the object. This differs from
    // an edit to 0.5, which gives the same index but leaves 0.5 in the object.
    EXPECT_EQ(plugin->getParamNormalized(kScaleGUIId), 0.6);
    EXPECT_EQ(plugin->getParamNormalized(kPresetsId), 0.25) << "'prst' keeps its earlier value";
    using Kind = Vst3Harness::ComponentHandlerRecorder::Kind;
    // The count takes in the two edits at the top as well: values set through setParamNormalized
    // come from the host and are not reported back to it. The single restartComponent call asks
    // the host to read the parameter values again.
    ASSERT_EQ(plugin.handler().calls().size(), 1u) << "no edit is reported, only the re-read";
    const auto restarts = plugin.handler().callsOf(Kind::kRestartComponent);
    ASSERT_EQ(restarts.size(), 1u);
    EXPECT_EQ(restarts[0].flags, kParamValuesChanged);
}

TEST (FactoryPresets, ChoosesThePresetByTheListIndexOfTheValue)
{
    TestPlugin plugin(VstSourceTest::makePresetsCore);
    ASSERT_EQ(plugin.initialize(), kResultOk);

    // With three presets the index is min(2, int(value * 3)): 0.5 gives int(1.5) = 1, 0.0 gives 0,
    // and 1.0 gives 2, capped from 3.
    EXPECT_EQ(plugin->setParamNormalized(kPresetsId, 0.5), kResultTrue);
    EXPECT_EQ(plugin.kernelValue(kScaleGUIId), 5.0) << "\"Second\"";
    EXPECT_EQ(plugin.kernelValue(kLoad01Id), 0.0);

    EXPECT_EQ(plugin->setParamNormalized(kPresetsId, 0.0), kResultTrue);
    EXPECT_EQ(plugin.kernelValue(kScaleGUIId), 0.0) << "\"First\"";
    EXPECT_EQ(plugin.kernelValue(kLoad01Id), 1.0);
    EXPECT_EQ(plugin->getParamNormalized(kLoad01Id), 1.0);

    // Taken after "First" was loaded, so the state holds values that a wrongly applied preset
    // would disturb. A preset that sets nothing counts as not loaded and returns kResultFalse.
    const VstSourceTest::Bytes before = plugin.getState();
    EXPECT_EQ(plugin->setParamNormalized(kPresetsId, 1.0), kResultFalse) << "\"Empty\" sets nothing";
    EXPECT_EQ(plugin.getState(), before);
}

TEST (FactoryPresets, ACoreWithoutPresetsHasNoProgramList)
{
    TestPlugin plugin(VstSourceTest::makeFullTableCore);
    ASSERT_EQ(plugin.initialize(), kResultOk);
    // Without presets the list is missing altogether instead of being present and empty: the count
    // is 0, index 0 is refused, and the 'prst' ID is unknown to the name query and to edits.
    EXPECT_EQ(plugin->getProgramListCount(), 0);
    ProgramListInfo info {};
    EXPECT_EQ(plugin->getProgramListInfo(0, info), kResultFalse);
    String128 name {};
    EXPECT_EQ(plugin->getProgramName(static_cast<ProgramListID>(kPresetsId), 0, name), kResultFalse);
    EXPECT_EQ(plugin->setParamNormalized(kPresetsId, 0.0), kResultFalse);
}

//--- the program list "Presets" ---------------------------------------------------------------------

TEST_F (ProductController, AnswersOneProgramListNamedPresets)
{
    EXPECT_EQ(plugin->getProgramListCount(), 1);
    ProgramListInfo info {};
    ASSERT_EQ(plugin->getProgramListInfo(0, info), kResultOk);
    // The list's ID is the parameter's ID, not its position. getProgramListInfo takes the position
    // 0, whereas getProgramName takes this ID.
    EXPECT_EQ(info.id, static_cast<ProgramListID>(kPresetsId));
    EXPECT_EQ(fieldText(info.name), "Presets");
    EXPECT_EQ(info.programCount, 1);

    String128 name {};
    ASSERT_EQ(plugin->getProgramName(info.id, 0, name), kResultOk);
    EXPECT_EQ(fieldText(name), "Factory Preset");
}

TEST_F (ProductController, RefusesListsAndProgramsItDoesNotHave)
{
    ProgramListInfo info {};
    // One list exists, so 0 is the sole valid index: 1 is the first past the end, -1 the last
    // before the start.
    for (int32 listIndex : {1, -1, 100})
        EXPECT_EQ(plugin->getProgramListInfo(listIndex, info), kResultFalse) << listIndex;

    const auto prst = static_cast<ProgramListID>(kPresetsId);
    String128 name {};
    for (int32 programIndex : {1, -1, 1000})
        EXPECT_EQ(plugin->getProgramName(prst, programIndex, name), kResultFalse) << programIndex;
    // Here 0 is meant as a list ID. It is a valid list index, but no list has it as its ID.
    EXPECT_EQ(plugin->getProgramName(0, 0, name), kResultFalse);
    EXPECT_EQ(plugin->getProgramName(kNoProgramListId, 0, name), kResultFalse);
    // A null buffer gets kResultFalse here, whereas getParamStringByValue answers one with
    // kInvalidArgument.
    EXPECT_EQ(plugin->getProgramName(prst, 0, nullptr), kResultFalse);

    // These answer from registered program-list objects only.
    String128 value {};
    EXPECT_EQ(plugin->getProgramInfo(prst, 0, kInstrumentAttribute, value), kResultFalse);
    EXPECT_EQ(plugin->hasProgramPitchNames(prst, 0), kResultFalse);
    EXPECT_EQ(plugin->getProgramPitchName(prst, 0, 60, value), kResultFalse);
    EXPECT_EQ(plugin->setProgramName(prst, 0, STR16("Renamed")), kResultFalse);
    // Reads the name again, since the refused rename must not have taken effect either.
    ASSERT_EQ(plugin->getProgramName(prst, 0, name), kResultOk);
    EXPECT_EQ(fieldText(name), "Factory Preset");
}

TEST (FactoryPresets, ListsOneProgramPerPresetInOrder)
{
    TestPlugin plugin(VstSourceTest::makePresetsCore);
    ASSERT_EQ(plugin.initialize(), kResultOk);
    ProgramListInfo info {};
    ASSERT_EQ(plugin->getProgramListInfo(0, info), kResultOk);
    // An ASSERT, because the loop below asks for three programs by index and its results mean
    // little with another count.
    ASSERT_EQ(info.programCount, 3);
    const char* expected[] = {"First", "Second", "Empty"};
    for (int32 index = 0; index < 3; ++index)
    {
        String128 name {};
        ASSERT_EQ(plugin->getProgramName(info.id, index, name), kResultOk);
        EXPECT_EQ(fieldText(name), expected[index]);
    }
    // Outside the list: no name is made up, and no entry before the first is looked up.
    String128 name {};
    EXPECT_EQ(plugin->getProgramName(info.id, 3, name), kResultFalse);
    EXPECT_EQ(plugin->getProgramName(info.id, -1, name), kResultFalse);
}

//--- registered program lists and notices ---------------------------------------------------------

TEST_F (ProductController, AnswersRegisteredListsThroughTheirObjects)
{
    // The raw pointer carries the one reference that addProgramList takes over, so the test
    // doesn't release it. The pointer stays usable below because the fixture's plug-in holds the
    // list until the test ends.
    auto* list = new ProgramList(STR16("Extra"), 7, kRootUnitId);
    list->addProgram(STR16("A"));
    list->addProgram(STR16("B"));
    // Set on program 1 alone, so reading it back also shows that the program index reaches the
    // list.
    list->setProgramInfo(1, kInstrumentAttribute, STR16("Piano"));
    // A null list is refused with false and leaves nothing registered.
    EXPECT_FALSE(plugin->addProgramList(nullptr));
    ASSERT_TRUE(plugin->addProgramList(list));
    EXPECT_EQ(plugin->getProgramList(7), list);
    EXPECT_EQ(plugin->getProgramList(8), nullptr);

    String128 value {};
    ASSERT_EQ(plugin->getProgramInfo(7, 1, kInstrumentAttribute, value), kResultTrue);
    EXPECT_EQ(fieldText(value), "Piano");
    // A plain ProgramList has no pitch names, so kResultFalse here is the list's own answer.
    EXPECT_EQ(plugin->hasProgramPitchNames(7, 0), kResultFalse);
    EXPECT_EQ(plugin->getProgramPitchName(7, 0, 60, value), kResultFalse);
    EXPECT_EQ(plugin->setProgramName(7, 1, STR16("C")), kResultTrue);
    String128 name {};
    // Asks the list object directly, which shows that the rename went into the registered object
    // and not into a copy.
    ASSERT_EQ(list->getProgramName(1, name), kResultTrue);
    EXPECT_EQ(fieldText(name), "C");
    EXPECT_EQ(plugin->getProgramListCount(), 1) << "the host's list count comes from 'prst'";
}

TEST_F (ProductController, PassesProgramListNoticesToTheUnitHandler)
{
    EXPECT_EQ(plugin->notifyPogramListChange(7, 2), kResultFalse) << "the recorder is no unit handler";

    UnitHandlerRecorder unitHandler;
    ASSERT_EQ(plugin->setComponentHandler(&unitHandler), kResultTrue);
    unitHandler.answer = kResultTrue;
    EXPECT_EQ(plugin->notifyPogramListChange(7, 2), kResultTrue);
    // This differs both from success and from the kResultFalse that the plug-in gives without a
    // unit handler, so receiving it proves that the handler's answer is passed on.
    unitHandler.answer = kNotImplemented;
    // Leaving out the program index means the whole list: the notice arrives with
    // kAllProgramInvalid.
    EXPECT_EQ(plugin->notifyPogramListChange(static_cast<ProgramListID>(kPresetsId)), kNotImplemented);
    EXPECT_EQ(unitHandler.notices, (std::vector<std::pair<ProgramListID, int32>> {
                                       {7, 2}, {static_cast<ProgramListID>(kPresetsId), kAllProgramInvalid}}));
    // Must happen before the recorder on the stack is destroyed, as the fixture's plug-in outlives
    // it. It also brings back the case without a unit handler, checked next.
    plugin->setComponentHandler(nullptr);
    EXPECT_EQ(plugin->notifyPogramListChange(7, 2), kResultFalse);
}

TEST_F (ProductController, ReportsAChangedProgramListAsAllProgramsChanged)
{
    UnitHandlerRecorder unitHandler;
    plugin->setComponentHandler(&unitHandler);
    // owned takes over the reference from new without adding one, so the pointer deletes the list
    // at the end. The list is never registered: update goes by the type of the object it is given.
    IPtr<ProgramList> list = owned(new ProgramList(STR16("Extra"), 9, kRootUnitId));
    plugin->update(list, IDependent::kChanged);
    IPtr<Parameter> notAList = owned(new RangeParameter(STR16("x"), 1, nullptr, 0.0, 1.0, 0.0));
    // A parameter can arrive through the same callback, and so can null. Neither is a program
    // list, so the one notice expected below is the one for list 9.
    plugin->update(notAList, IDependent::kChanged);
    plugin->update(nullptr, IDependent::kChanged);
    EXPECT_EQ(unitHandler.notices, (std::vector<std::pair<ProgramListID, int32>> {{9, kAllProgramInvalid}}));
    plugin->setComponentHandler(nullptr);
}

TEST (ProgramListNotices, ReachTheHostThroughTheDependencyAndStopWithThePlugin)
{
    // The edit controller base makes the SDK's update handler, through which dependents hear
    // of changes.
    ASSERT_NE(UpdateHandler::instance(), nullptr);
    UnitHandlerRecorder unitHandler;
    // Created outside the inner scope so that it can still announce a change after the plug-in is
    // destroyed.
    IPtr<ProgramList> list = owned(new ProgramList(STR16("Extra"), 11, kRootUnitId));
    {
        TestPlugin plugin;
        ASSERT_EQ(plugin.initialize(), kResultOk);
        plugin->setComponentHandler(&unitHandler);
        // Two owners need two references: this pointer and the plug-in. Without the extra one, the
        // plug-in's release at the end of the scope would delete the list that is still used
        // below.
        list->addRef(); // the plug-in takes over this reference
        ASSERT_TRUE(plugin->addProgramList(list));
        // Goes through the update handler to the plug-in's update method and from there to the
        // unit handler, all before changed returns, so the notice can be counted right away.
        list->changed();
        EXPECT_EQ(unitHandler.notices.size(), 1u);
        plugin->setComponentHandler(nullptr);
    }
    // The list outlives the plug-in, which is no longer its dependent.
    list->changed();
    EXPECT_EQ(unitHandler.notices.size(), 1u);
}

//--- host queries at the edges --------------------------------------------------------------------

TEST_F (ProductController, RefusesParameterIndexesItDoesNotHave)
{
    ParameterInfo info {};
    // The default core shows four parameters, indexes 0 to 3, so 4 is the first past the end. The
    // largest int32 catches a bounds check that adds to the index and overflows.
    for (const int32 index : {-1, 4, std::numeric_limits<int32>::max()})
        EXPECT_EQ(plugin->getParameterInfo(index, info), kResultFalse) << index;
    ASSERT_EQ(plugin->getParameterInfo(3, info), kResultTrue);
    EXPECT_EQ(info.id, kPresetsId);
}

TEST_F (ProductController, ConvertsNormalizedValuesBeyondTheRangeAtTheNearerEnd)
{
    const double infinity = std::numeric_limits<double>::infinity();
    // Same conversion as for edits, min(5, int(value * 6)), after clamping to 0..1. Clamping first
    // matters for 1e300 too, since a double that large can't be converted to an int.
    EXPECT_EQ(plugin->normalizedParamToPlain(kScaleGUIId, 0.5), 3.0);
    EXPECT_EQ(plugin->normalizedParamToPlain(kScaleGUIId, -0.5), 0.0) << "not the index -3";
    EXPECT_EQ(plugin->normalizedParamToPlain(kScaleGUIId, 1e300), 5.0);
    EXPECT_EQ(plugin->normalizedParamToPlain(kLoad01Id, -infinity), 0.0);
    EXPECT_EQ(plugin->normalizedParamToPlain(kBypassId, 2.0), 1.0);
    // This call returns a bare value and has no result code to refuse with, so NaN comes back as
    // NaN.
    EXPECT_TRUE(std::isnan(plugin->normalizedParamToPlain(kScaleGUIId, std::nan(""))));
    // The clamp applies even without an object to convert with: 7.0 comes back as 1.0.
    EXPECT_EQ(plugin->normalizedParamToPlain(4711, 7.0), 1.0) << "without an object the value itself";
}

//--- text conversions at the edges ----------------------------------------------------------------

TEST_F (ProductController, ShowsValuesBeyondTheRangeAsTheNearerEnd)
{
    String128 text {};
    // The two entries split the range at 0.5. Clamped to 0.0 and 1.0, the values give the indexes
    // 0 and min(1, 2) = 1.
    ASSERT_EQ(plugin->getParamStringByValue(kLoad01Id, -0.5, text), kResultTrue);
    EXPECT_EQ(fieldText(text), "SWITCH OFF");
    ASSERT_EQ(plugin->getParamStringByValue(kLoad01Id, 1.5, text), kResultTrue);
    EXPECT_EQ(fieldText(text), "SWITCH ON");
    ASSERT_EQ(plugin->getParamStringByValue(kPresetsId, -3.0, text), kResultTrue);
    EXPECT_EQ(fieldText(text), "Factory Preset");
    // Arguments that can't be used, NaN or a null buffer, get kInvalidArgument; an ID without an
    // object gets kResultFalse.
    EXPECT_EQ(plugin->getParamStringByValue(kLoad01Id, std::numeric_limits<double>::quiet_NaN(), text),
              kInvalidArgument);
    EXPECT_EQ(plugin->getParamStringByValue(kLoad01Id, 0.0, nullptr), kInvalidArgument);
    EXPECT_EQ(plugin->getParamStringByValue(4711, 0.0, text), kResultFalse);
}

TEST_F (ProductController, ParsesListEntriesAndRefusesANullText)
{
    // Starts outside 0..1, so the 1.0 checked below must have been written by the call.
    ParamValue value = -1.0;
    TChar on[] = {'S', 'W', 'I', 'T', 'C', 'H', ' ', 'O', 'N', 0};
    ASSERT_EQ(plugin->getParamValueByString(kLoad01Id, on, value), kResultTrue);
    EXPECT_EQ(value, 1.0);
    EXPECT_EQ(plugin->getParamValueByString(kLoad01Id, nullptr, value), kInvalidArgument);
    // Text that matches no entry is refused; no closest entry is chosen.
    TChar unknown[] = {'x', 0};
    EXPECT_EQ(plugin->getParamValueByString(kLoad01Id, unknown, value), kResultFalse);
}

TEST_F (ProductController, ReadsNoNumberFromTheTextNan)
{
    // C-style number parsers accept "nan" and "inf" as numbers. Here "nan" must fail and leave
    // 0.25 in place, while "inf" is a number beyond the range and is taken as 1.0.
    TChar nan[] = {'n', 'a', 'n', 0};
    ParamValue value = 0.25;
    EXPECT_EQ(plugin->getParamValueByString(kBypassId, nan, value), kResultFalse);
    EXPECT_EQ(value, 0.25);
    TChar half[] = {'0', '.', '5', 0};
    ASSERT_EQ(plugin->getParamValueByString(kBypassId, half, value), kResultTrue);
    EXPECT_EQ(value, 0.5);
    TChar beyond[] = {'i', 'n', 'f', 0};
    ASSERT_EQ(plugin->getParamValueByString(kBypassId, beyond, value), kResultTrue);
    EXPECT_EQ(value, 1.0) << "the nearer end";
}

// What a host types into a parameter's field may be any UTF-16. Malformed text (an unpaired
// surrogate) is no value of any parameter, whatever its kind; nothing is thrown into the host
// (the SDK's number parsers convert with a converter that throws on it) and the value is untouched.
TEST (HostText, EveryParameterRefusesMalformedTextWithoutThrowing)
{
    // The null pointer is converted explicitly because both elements of the list need the same
    // type for the loop to deduce one.
    for (auto makeCore : {Morvel::VST3Plugin::PluginCoreFactory(nullptr), VstSourceTest::makeFullTableCore})
    {
        TestPlugin plugin(makeCore);
        ASSERT_EQ(plugin.initialize(), kResultOk);
        IEditController* controller = &plugin.object();
        for (int32 index = 0; index < controller->getParameterCount(); ++index)
        {
            ParameterInfo info {};
            ASSERT_EQ(controller->getParameterInfo(index, info), kResultTrue);
            for (const Vst3Harness::HostTextCase& c : Vst3Harness::hostileTexts())
            {
                SCOPED_TRACE(fieldText(info.title) + ": " + c.label);
                // A copy, because the interface takes a pointer to non-const characters. data() is
                // null-terminated, as the call expects.
                std::u16string text = c.text;
                // Both are markers: 0.125 shows whether a refused text wrote to the value, and
                // kInternalError remains if the call never returned a result.
                ParamValue value = 0.125;
                tresult result = kInternalError;
                EXPECT_NO_THROW(result = controller->getParamValueByString(info.id, text.data(), value));
                if (!c.wellFormed || c.text.empty())
                {
                    EXPECT_EQ(result, kResultFalse);
                    EXPECT_EQ(value, 0.125);
                }
                else if (result == kResultTrue)
                {
                    // Well-formed text may be accepted or refused, depending on the kind of
                    // parameter. If it is accepted, the value must already be normalized.
                    EXPECT_GE(value, 0.0);
                    EXPECT_LE(value, 1.0);
                }
            }
        }
    }
}

// A core may declare a list without entries; its SDK object has no text for any value and would
// throw std::out_of_range for one.
PluginCore* makeEmptyListCore()
{
    auto* core = new PluginCore;
    // The vector is the list of entries and is empty. The separate text "none" is not one of them,
    // so parsing it must fail as well.
    core->addPluginParameter(new PluginParameter(30, "Empty", std::vector<std::string> {}, "none"));
    core->initPluginParameterArray();
    return core;
}

TEST (HostText, AListWithoutEntriesHasNoTextAndThrowsNothing)
{
    TestPlugin plugin(makeEmptyListCore);
    ASSERT_EQ(plugin.initialize(), kResultOk);
    // Both ends and the middle, as no value has an entry behind it: even 0.0, index 0 in any other
    // list, lies past the end here.
    for (double normalized : {0.0, 0.5, 1.0})
    {
        String128 text {};
        tresult result = kInternalError;
        EXPECT_NO_THROW(result = plugin->getParamStringByValue(30, normalized, text));
        EXPECT_EQ(result, kResultFalse);
    }
    // The text given to the parameter next to its empty list, tried here to show that it doesn't
    // pass for an entry.
    TChar entry[] = {'n', 'o', 'n', 'e', 0};
    ParamValue value = 0.25;
    EXPECT_EQ(plugin->getParamValueByString(30, entry, value), kResultFalse);
    EXPECT_EQ(value, 0.25);
}

// A "TextMessage" reaches the plug-in with any UTF-16, longer than the 256 units read too; it is
// taken (malformed parts replaced) without throwing and without keeping anything (the sanitizer
// build checks for leaks and reads past the buffer).
TEST_F (ProductController, TakesTextMessagesOfAnyUtf16WithoutThrowing)
{
    for (const Vst3Harness::HostTextCase& c : Vst3Harness::hostileTexts())
    {
        SCOPED_TRACE(c.label);
        tresult result = kInternalError;
        EXPECT_NO_THROW(result = plugin->notify(Vst3Harness::textMessage(c.text)));
        // Malformed text is accepted here, in contrast to getParamValueByString, which refuses it.
        EXPECT_EQ(result, kResultOk);
    }
}

TEST_F (ProductController, AnswersOtherMessagesAsNotForIt)
{
    EXPECT_EQ(plugin->notify(nullptr), kInvalidArgument);
    IPtr<HostMessage> message = owned(new HostMessage);
    // One message is built up step by step. The ID "TextMessage" without text is refused, and so
    // is a "Text" attribute under another ID, so the plug-in needs both before it takes a message.
    EXPECT_EQ(plugin->notify(message), kResultFalse) << "no message ID";
    message->setMessageID("TextMessage");
    EXPECT_EQ(plugin->notify(message), kResultFalse) << "no text";
    message->setMessageID("Other");
    message->getAttributes()->setString("Text", u"hello");
    EXPECT_EQ(plugin->notify(message), kResultFalse);
}

// Every parameter's text of a value reads back as a value with the same text. The log and anti-log
// objects are left out: their two curves are not exact inverses of each other.
TEST (ControllerText, EveryEditableParameterRoundTripsItsText)
{
    using namespace VstSourceTest;
    TestPlugin plugin(makeFullTableCore);
    ASSERT_EQ(plugin.initialize(), kResultOk);
    for (int32 index = 0; index < plugin->getParameterCount(); ++index)
    {
        ParameterInfo info {};
        ASSERT_EQ(plugin->getParameterInfo(index, info), kResultTrue);
        // Read-only parameters are skipped because the host doesn't edit them.
        if ((info.flags & ParameterInfo::kIsReadOnly) || info.id == kLogId || info.id == kAntiLogId)
            continue;
        for (double normalized : {0.0, 0.25, 0.5, 0.75, 1.0})
        {
            SCOPED_TRACE(fieldText(info.title) + " " + std::to_string(normalized));
            String128 text {};
            ASSERT_EQ(plugin->getParamStringByValue(info.id, normalized, text), kResultTrue);
            ParamValue parsed = -1.0;
            ASSERT_EQ(plugin->getParamValueByString(info.id, text, parsed), kResultTrue);
            String128 again {};
            ASSERT_EQ(plugin->getParamStringByValue(info.id, parsed, again), kResultTrue);
            // Compares texts, not values, since parsing may land elsewhere within the same entry.
            // In a six-entry list 0.25 shows entry int(1.5) = 1, whose text parses to 1/5 = 0.2,
            // and int(1.2) = 1 shows the same entry again.
            EXPECT_EQ(fieldText(again), fieldText(text));
        }
    }
}

//--- MIDI mapping and text messages ---------------------------------------------------------------

TEST_F (ProductController, MapsNoControllerOnAnyChannel)
{
    for (int16 channel : {0, 1, 15})
    {
        // The lowest and highest controller numbers, a common one between them, and pitch bend,
        // which VST 3 numbers beyond the 128 MIDI controllers.
        for (CtrlNumber controller : {CtrlNumber(0), CtrlNumber(7), CtrlNumber(127), CtrlNumber(kPitchBend)})
        {
            // The marker shows that the ID is overwritten although the call fails. On bus 0 it
            // becomes 0, which is also the ID of a real parameter, so a caller has to go by the
            // result; on bus 1 it becomes kNoParamId.
            ParamID id = 1234;
            EXPECT_EQ(plugin->getMidiControllerAssignment(0, channel, controller, id), kResultFalse);
            EXPECT_EQ(id, 0u);
            EXPECT_EQ(plugin->getMidiControllerAssignment(1, channel, controller, id), kResultFalse);
            EXPECT_EQ(id, kNoParamId);
        }
    }
}

TEST_F (ProductController, AcceptsTextMessagesAndChangesNothing)
{
    const VstSourceTest::Bytes before = plugin.getState();
    EXPECT_EQ(plugin->receiveText("hello"), kResultOk);
    // A null text is accepted like any other, not refused as a null message is in notify.
    EXPECT_EQ(plugin->receiveText(nullptr), kResultOk);
    EXPECT_EQ(plugin.getState(), before);
}

} // namespace
