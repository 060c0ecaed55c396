// The built Tavelmoor.vst3 loaded as a Linux host loads it: dlopen of the binary, ModuleEntry,
// GetPluginFactory; then the factory, the class, one instance through its VST 3 interfaces.

#include "vst3harness.h"

#include "plugincore.h"

#include "public.sdk/source/common/memorystream.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"
#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstmessage.h"
#include "pluginterfaces/vst/ivstunits.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace Vst3Harness;

// Compared byte for byte with memcmp, because a class ID is 16 raw bytes that may hold zeros and
// has no terminator.
const unsigned char kClassID[16] = {0x98, 0xF3, 0xE9, 0x1A, 0xFA, 0xA7, 0x3C, 0x29,
                                    0x8D, 0x57, 0xC7, 0xD6, 0x01, 0x5A, 0x71, 0xC5};

constexpr ParamID kScaleGUIId = 131077;
constexpr ParamID kBypassId = 131072;
constexpr ParamID kPresetsId = 0x70727374;
// The program list carries the same number as its program change parameter. ProgramListID is
// signed and ParamID is not, hence the cast; the value is below 0x80000000 and so stays positive.
constexpr ProgramListID kPresetsListId = static_cast<ProgramListID>(kPresetsId);

// A path that does not exist or cannot be read makes stat fail and counts as no directory. stat
// follows symbolic links, so a link to a folder passes.
bool isDirectory(const std::string& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Loads the bundle anew for each test, so no test depends on what another did to its module
// object.
class TavelmoorBundle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        module = Module::load(TAVELMOOR_BUNDLE_PATH, error);
        // Stops here with the loader's own text when the bundle cannot be opened; the tests then
        // never see a null module.
        ASSERT_TRUE(module) << error;
    }

    // Creates an instance that is not yet initialized. The function returns a value, so it cannot
    // use the fatal ASSERT macros, which need a void function; it returns null after a failure,
    // and each caller asserts the result before using it.
    std::unique_ptr<PluginInstance> makeInstance()
    {
        std::string error;
        std::unique_ptr<PluginInstance> instance = PluginInstance::createAudioEffect(*module, error);
        EXPECT_TRUE(instance) << error;
        return instance;
    }

    // Holds the loaded binary, whose code the instances run. It has to outlive every instance made
    // from it, which holds for locals of a test body and for members of a derived fixture.
    std::unique_ptr<Module> module;
};

TEST_F (TavelmoorBundle, ExportsExactlyTheFiveEntryPoints)
{
    std::string error;
    const std::vector<std::string> symbols = definedDynamicSymbols(TAVELMOOR_BUNDLE_BINARY, error);
    ASSERT_TRUE(error.empty()) << error;
    // An exact list, so one symbol too many fails as well as one missing. The order counts too:
    // capitals sort before small letters, which puts the bundle functions last.
    EXPECT_EQ(symbols, (std::vector<std::string> {"GetPluginFactory", "ModuleEntry", "ModuleExit",
                                                  "bundleEntry", "bundleExit"}));
}

TEST_F (TavelmoorBundle, IsALinuxBundleFolder)
{
    const std::string bundle = TAVELMOOR_BUNDLE_PATH;
    // 15 is the length of "/Tavelmoor.vst3": the slash, nine letters and the five characters of
    // the extension. The slash makes sure that the folder name is complete and not the end of a
    // longer one.
    EXPECT_EQ(bundle.substr(bundle.size() - 15), "/Tavelmoor.vst3");
    EXPECT_EQ(module->binaryPath(), bundle + "/Contents/x86_64-linux/Tavelmoor.so");
    // Ties the path the loader worked out to the one the build passes in, so that the symbol test
    // above looks at the same binary that is loaded here.
    EXPECT_EQ(module->binaryPath(), TAVELMOOR_BUNDLE_BINARY);
    EXPECT_TRUE(isDirectory(bundle + "/Contents/Resources"));
}

TEST_F (TavelmoorBundle, DescribesTheFactoryWithTheCoresVendorTexts)
{
    PFactoryInfo info;
    ASSERT_EQ(module->factory()->getFactoryInfo(&info), kResultOk);
    EXPECT_STREQ(info.vendor, "Brindlecraft");
    EXPECT_STREQ(info.url, kVendorURL);
    EXPECT_STREQ(info.email, kVendorEmail);
    EXPECT_EQ(info.flags, 16);
    // The later factory interfaces are optional for a plug-in, and the next test calls through
    // both of them without a check.
    EXPECT_TRUE(module->factory2());
    EXPECT_TRUE(module->factory3());
    EXPECT_EQ(module->factory()->countClasses(), 1);
}

TEST_F (TavelmoorBundle, DescribesTheOneClassInEveryForm)
{
    // The factory describes a class in three structures of growing detail, and a host may read
    // whichever it knows, so the shared fields are checked in each of them.
    PClassInfo info1;
    ASSERT_EQ(module->factory()->getClassInfo(0, &info1), kResultOk);
    EXPECT_EQ(std::memcmp(info1.cid, kClassID, 16), 0);
    EXPECT_EQ(info1.cardinality, 0x7FFFFFFF);
    EXPECT_STREQ(info1.category, "Audio Module Class");
    EXPECT_STREQ(info1.name, "Tavelmoor");

    PClassInfo2 info2;
    ASSERT_EQ(module->factory2()->getClassInfo2(0, &info2), kResultOk);
    EXPECT_EQ(std::memcmp(info2.cid, kClassID, 16), 0);
    EXPECT_EQ(info2.cardinality, 0x7FFFFFFF);
    EXPECT_STREQ(info2.category, "Audio Module Class");
    EXPECT_STREQ(info2.name, "Tavelmoor");
    EXPECT_EQ(info2.classFlags, 0u);
    EXPECT_STREQ(info2.subCategories, "Fx");
    EXPECT_STREQ(info2.vendor, "");
    EXPECT_STREQ(info2.version, "1.0.0.001");
    EXPECT_STREQ(info2.sdkVersion, "VST 3.6.13");

    // In this form the name, vendor and version fields are 16-bit text and go through fieldText
    // before the comparison. The category and subcategory fields stay 8-bit and compare as C
    // strings.
    const std::vector<PClassInfoW> unicode = module->unicodeClassInfos();
    ASSERT_EQ(unicode.size(), 1u);
    EXPECT_EQ(std::memcmp(unicode[0].cid, kClassID, 16), 0);
    EXPECT_EQ(unicode[0].cardinality, 0x7FFFFFFF);
    EXPECT_STREQ(unicode[0].category, "Audio Module Class");
    EXPECT_EQ(fieldText(unicode[0].name), "Tavelmoor");
    EXPECT_EQ(unicode[0].classFlags, 0u);
    EXPECT_STREQ(unicode[0].subCategories, "Fx");
    EXPECT_EQ(fieldText(unicode[0].vendor), "");
    EXPECT_EQ(fieldText(unicode[0].version), "1.0.0.001");
    EXPECT_EQ(fieldText(unicode[0].sdkVersion), "VST 3.6.13");
}

TEST_F (TavelmoorBundle, AnswersTheSameFactoryWithOneMoreReference)
{
    // The first call fetches the exported function and the second pair of parentheses calls it.
    // Each such call hands out a reference that the caller has to release.
    IPluginFactory* again = module->getPluginFactory()();
    EXPECT_EQ(again, module->factory());
    // release answers the count that remains. A result of 0 would mean that the factory was
    // destroyed under the module, a larger one that a reference leaked.
    EXPECT_EQ(again->release(), 1u) << "the module still holds its own reference";
}

TEST_F (TavelmoorBundle, CreatesInstancesOfItsClassOnly)
{
    void* object = nullptr;
    // The factory takes the class ID as a char pointer but reads 16 raw bytes from it, so the
    // array is cast and not turned into text.
    ASSERT_EQ(module->factory()->createInstance(reinterpret_cast<const char*>(kClassID),
                                                IAudioProcessor::iid, &object),
              kResultOk);
    ASSERT_NE(object, nullptr);
    // The pointer was asked for as IAudioProcessor, which is what makes the cast from void* valid.
    // A count of 0 also means that the object is gone after this line.
    EXPECT_EQ(static_cast<IAudioProcessor*>(object)->release(), 0u) << "created with one reference";

    // One byte of 1 followed by fifteen zeros, an ID that differs from the only class in the
    // factory.
    const char otherClass[16] = {1};
    EXPECT_EQ(module->factory()->createInstance(otherClass, IAudioProcessor::iid, &object), kNoInterface);
    // The variable still held the address of the released instance before the call, so this shows
    // that a refused request clears the output rather than leaving a dangling pointer.
    EXPECT_EQ(object, nullptr);
}

TEST_F (TavelmoorBundle, InitializesWithAHostContext)
{
    auto instance = makeInstance();
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->initialize(), kResultOk);
    EXPECT_EQ(instance->initialize(), kResultFalse) << "already initialized";
}

TEST_F (TavelmoorBundle, PublishesItsParameters)
{
    auto instance = makeInstance();
    ASSERT_TRUE(instance);
    ASSERT_EQ(instance->initialize(), kResultOk);

    struct Expected
    {
        ParamID id;
        const char* title;
        int32 flags;
        int32 stepCount;
        // Default and starting value alike: the kernel's default ("normal" is 3 of 0..5).
        double defaultNormalized;
    };
    const Expected expected[] = {{0, "Load01", ParameterInfo::kCanAutomate | ParameterInfo::kIsList, 1, 0.0},
                                 {kScaleGUIId, "Scale GUI", ParameterInfo::kCanAutomate | ParameterInfo::kIsList, 5, 0.6},
                                 {kBypassId, "Bypass", ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass, 0, 0.0},
                                 {kPresetsId, "Factory Presets",
                                  ParameterInfo::kIsProgramChange | ParameterInfo::kIsList, 0, 0.0}};
    const std::vector<ParameterInfo> parameters = instance->parameterInfos();
    ASSERT_EQ(parameters.size(), 4u);
    for (size_t index = 0; index < parameters.size(); ++index)
    {
        SCOPED_TRACE(expected[index].title);
        EXPECT_EQ(parameters[index].id, expected[index].id);
        EXPECT_EQ(fieldText(parameters[index].title), expected[index].title);
        EXPECT_EQ(fieldText(parameters[index].shortTitle), "");
        EXPECT_EQ(fieldText(parameters[index].units), "");
        EXPECT_EQ(parameters[index].flags, expected[index].flags);
        EXPECT_EQ(parameters[index].stepCount, expected[index].stepCount);
        EXPECT_EQ(parameters[index].defaultNormalizedValue, expected[index].defaultNormalized);
        EXPECT_EQ(parameters[index].unitId, 0);
        EXPECT_EQ(instance->controller()->getParamNormalized(expected[index].id), expected[index].defaultNormalized);
    }

    String128 text {};
    ASSERT_EQ(instance->controller()->getParamStringByValue(0, 1.0, text), kResultTrue);
    EXPECT_EQ(fieldText(text), "SWITCH ON");
    ASSERT_EQ(instance->controller()->getParamStringByValue(kScaleGUIId, 0.0, text), kResultTrue);
    EXPECT_EQ(fieldText(text), "tiny");
    // What a host shows for a fresh instance and offers as the default.
    ASSERT_EQ(instance->controller()->getParamStringByValue(
                  kScaleGUIId, instance->controller()->getParamNormalized(kScaleGUIId), text),
              kResultTrue);
    EXPECT_EQ(fieldText(text), "normal");
    ASSERT_EQ(instance->controller()->getParamStringByValue(kScaleGUIId, parameters[1].defaultNormalizedValue, text),
              kResultTrue);
    EXPECT_EQ(fieldText(text), "normal");
    ASSERT_EQ(instance->controller()->getParamStringByValue(kPresetsId, 0.0, text), kResultTrue);
    EXPECT_EQ(fieldText(text), "Factory Preset");

    const IPtr<IUnitInfo> units = instance->query<IUnitInfo>();
    ASSERT_TRUE(units);
    EXPECT_EQ(units->getUnitCount(), 0) << "units are not published";
}

TEST_F (TavelmoorBundle, DeclaresItsBuses)
{
    auto instance = makeInstance();
    ASSERT_TRUE(instance);
    ASSERT_EQ(instance->initialize(), kResultOk);

    const auto inputs = instance->busInfos(kAudio, kInput);
    const auto outputs = instance->busInfos(kAudio, kOutput);
    const auto eventInputs = instance->busInfos(kEvent, kInput);
    ASSERT_EQ(inputs.size(), 1u) << "no side chain for this core";
    ASSERT_EQ(outputs.size(), 1u);
    ASSERT_EQ(eventInputs.size(), 1u);
    EXPECT_TRUE(instance->busInfos(kEvent, kOutput).empty());

    EXPECT_EQ(fieldText(inputs[0].name), "Stereo Input");
    EXPECT_EQ(fieldText(outputs[0].name), "Stereo Output");
    EXPECT_EQ(fieldText(eventInputs[0].name), "Event Input");
    // Loops over addresses so that both main buses share the checks without copying the
    // structures.
    for (const BusInfo* bus : {&inputs[0], &outputs[0]})
    {
        EXPECT_EQ(bus->mediaType, kAudio);
        EXPECT_EQ(bus->channelCount, 2);
        EXPECT_EQ(bus->busType, kMain);
        EXPECT_EQ(bus->flags, static_cast<uint32>(BusInfo::kDefaultActive));
    }
    EXPECT_EQ(eventInputs[0].mediaType, kEvent);
    // For an event bus the channel count is the number of event channels, not of audio channels.
    EXPECT_EQ(eventInputs[0].channelCount, 16);
    EXPECT_EQ(eventInputs[0].busType, kMain);
    EXPECT_EQ(eventInputs[0].flags, static_cast<uint32>(BusInfo::kDefaultActive));

    for (BusDirection direction : {kInput, kOutput})
    {
        // Starts as the empty arrangement, so the stereo value below must have been written by the
        // call.
        SpeakerArrangement arrangement = 0;
        EXPECT_EQ(instance->processor()->getBusArrangement(direction, 0, arrangement), kResultTrue);
        EXPECT_EQ(arrangement, SpeakerArr::kStereo);
    }
}

TEST_F (TavelmoorBundle, AnswersTheInterfacesOfOneObject)
{
    auto instance = makeInstance();
    ASSERT_TRUE(instance);
    // These queries run before initialize: the interfaces belong to the object from its creation
    // and do not wait for the core.
    EXPECT_TRUE(instance->query<IPluginBase>());
    EXPECT_TRUE(instance->query<IComponent>());
    EXPECT_TRUE(instance->query<IAudioProcessor>());
    EXPECT_TRUE(instance->query<IProcessContextRequirements>());
    EXPECT_TRUE(instance->query<IEditController>());
    EXPECT_TRUE(instance->query<IEditController2>());
    EXPECT_TRUE(instance->query<IConnectionPoint>());
    EXPECT_FALSE(instance->query<IPlugView>());

    const IPtr<IMidiMapping> midiMapping = instance->query<IMidiMapping>();
    const IPtr<IUnitInfo> unitInfo = instance->query<IUnitInfo>();
    ASSERT_TRUE(midiMapping);
    ASSERT_TRUE(unitInfo);
    // One object: every interface leads back to the same identity.
    const FUnknownPtr<FUnknown> fromMapping(midiMapping.get());
    const FUnknownPtr<FUnknown> fromUnits(unitInfo.get());
    const FUnknownPtr<FUnknown> fromComponent(instance->component());
    // The pointers to different interfaces of one object may differ in address, so they cannot be
    // compared directly. Asking each for FUnknown has to give the same pointer, which is how a
    // host recognizes one object.
    EXPECT_EQ(fromMapping.get(), fromComponent.get());
    EXPECT_EQ(fromUnits.get(), fromComponent.get());

    TUID controllerClass {};
    // Component and controller are the same object here, so there is no separate controller class
    // to name, and the host has to query the component for its controller.
    EXPECT_EQ(instance->component()->getControllerClassId(controllerClass), kResultFalse);

    ASSERT_EQ(instance->initialize(), kResultOk);
    // 1234 is an arbitrary mark that shows whether the call wrote the ID. Bus 0 writes 0, a bus
    // that does not exist writes kNoParamId, and both calls answer false, so a caller has to go by
    // the result and not by the ID.
    ParamID id = 1234;
    EXPECT_EQ(midiMapping->getMidiControllerAssignment(0, 0, 7, id), kResultFalse);
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(midiMapping->getMidiControllerAssignment(1, 0, 7, id), kResultFalse);
    EXPECT_EQ(id, kNoParamId);
}

TEST_F (TavelmoorBundle, TerminatesAndStartsAgain)
{
    auto instance = makeInstance();
    ASSERT_TRUE(instance);
    ASSERT_EQ(instance->initialize(), kResultOk);
    ASSERT_EQ(instance->terminate(), kResultOk);
    // terminate empties the object but does not destroy it: the interfaces still answer, with no
    // parameters and no buses.
    EXPECT_EQ(instance->controller()->getParameterCount(), 0);
    EXPECT_EQ(instance->component()->getBusCount(kAudio, kInput), 0);
    EXPECT_EQ(instance->component()->getBusCount(kEvent, kInput), 0);
    ParamID id = 1234;
    // The queried interface is a temporary that lives until the end of the statement, long enough
    // for the call.
    EXPECT_EQ(instance->query<IMidiMapping>()->getMidiControllerAssignment(0, 0, 7, id), kResultFalse);
    EXPECT_EQ(id, 1234u) << "no core after terminate";

    ASSERT_EQ(instance->initialize(), kResultOk);
    // Still 4 and not 8: the second start builds the parameters afresh instead of adding them to
    // old ones.
    EXPECT_EQ(instance->controller()->getParameterCount(), 4);
}

TEST_F (TavelmoorBundle, RunsSeveralInstancesSideBySide)
{
    auto first = makeInstance();
    auto second = makeInstance();
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    ASSERT_EQ(first->initialize(), kResultOk);
    ASSERT_EQ(second->initialize(), kResultOk);
    ASSERT_EQ(first->terminate(), kResultOk);
    // Ending one instance must not take away anything the other uses, as it would if they shared a
    // core or a parameter list.
    EXPECT_EQ(second->controller()->getParameterCount(), 4);
}

//--- state, presets and the program list through the loaded bundle ----------------------------------

// The component state of "Load01", "Scale GUI" and the bypass flag, as the plug-in writes it.
std::vector<char> stateOf(double load01, double scaleGUI, uint16_t bypassFlag)
{
    // Eight zero bytes lead the stream. With two doubles of eight bytes and a two-byte flag this
    // makes 8 + 16 + 2 = 26 bytes, with the values at offsets 8 and 16 and the flag at 24.
    std::vector<char> bytes(8, 0);
    for (double value : {load01, scaleGUI})
    {
        uint64_t bits = 0;
        // Copies the bit pattern, which keeps negative zero apart from zero; a conversion to an
        // integer would lose both that and the fraction.
        std::memcpy(&bits, &value, sizeof bits);
        // Shifting from the low end writes little-endian bytes whatever the order of the machine.
        // 3.0 is 0x4008000000000000, so it becomes six zero bytes, then 0x08 and 0x40.
        for (int i = 0; i < 8; ++i)
            bytes.push_back(static_cast<char>(bits >> (8 * i)));
    }
    bytes.push_back(static_cast<char>(bypassFlag & 0xFF));
    bytes.push_back(static_cast<char>(bypassFlag >> 8));
    return bytes;
}

// The stream works on the caller's memory and does not copy it, so the vector has to outlive the
// stream and keep its size. The const_cast is needed because the constructor takes a writable
// pointer; the streams made here are only read from. owned takes over the first reference without
// adding one.
IPtr<IBStream> readStream(const std::vector<char>& bytes)
{
    return owned(new MemoryStream(const_cast<char*>(bytes.data()), static_cast<TSize>(bytes.size())));
}

// Adds one initialized instance to the loaded bundle, so each state test starts from the defaults:
// Load01 0.0, Scale GUI 3.0 and bypass off in the processor.
class TavelmoorState : public TavelmoorBundle
{
protected:
    void SetUp() override
    {
        TavelmoorBundle::SetUp();
        instance = makeInstance();
        ASSERT_TRUE(instance);
        ASSERT_EQ(instance->initialize(), kResultOk);
    }

    // Returns the component state as it is at this moment. A failed save is reported without
    // ending the test, because the function returns a value.
    std::vector<char> saved() const
    {
        std::vector<char> bytes;
        EXPECT_TRUE(instance->saveState(bytes));
        return bytes;
    }

    // A member of the derived class, so it is destroyed before the module in the base class, while
    // the plug-in's code is still loaded.
    std::unique_ptr<PluginInstance> instance;
};

TEST_F (TavelmoorState, WritesTheTwentySixByteStream)
{
    // Normalized 1.0 and 0.6 select "SWITCH ON" (1) and "normal" (3).
    ASSERT_EQ(instance->controller()->setParamNormalized(0, 1.0), kResultTrue);
    ASSERT_EQ(instance->controller()->setParamNormalized(kScaleGUIId, 0.6), kResultTrue);
    // Written out by hand: eight zero bytes, 1.0 as 0x3FF0000000000000, 3.0 as 0x4008000000000000,
    // both low byte first, then the bypass flag.
    const std::vector<unsigned char> expected = {0, 0, 0, 0, 0, 0, 0, 0,
                                                 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F,
                                                 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x40,
                                                 0x00, 0x00};
    const std::vector<char> bytes = saved();
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.end()), expected);
    // Checks the helper against the hand-written bytes as well, since the other state tests
    // compare only with what stateOf builds.
    EXPECT_EQ(bytes, stateOf(1.0, 3.0, 0));
}

TEST_F (TavelmoorState, RestoresValuesAndBypassOnBothSides)
{
    std::vector<char> bytes = stateOf(1.0, 4.0, 0);
    bytes[24] = 0x02; // any non-zero flag is on
    ASSERT_EQ(instance->loadState(bytes), kResultOk);
    // The flag went in as 2 and comes out as 1: the plug-in keeps only on or off, not the number
    // it read.
    EXPECT_EQ(saved(), stateOf(1.0, 4.0, 1));
    EXPECT_EQ(instance->controller()->getParamNormalized(0), 1.0);
    EXPECT_EQ(instance->controller()->getParamNormalized(kScaleGUIId), 0.8);
    EXPECT_EQ(instance->controller()->getParamNormalized(kBypassId), 1.0) << "the host's switch follows";

    // Loads an off flag over a bypass that is on, so the restore is shown to clear the switch and
    // not just to set it.
    ASSERT_EQ(instance->loadState(stateOf(0.0, 3.0, 0)), kResultOk);
    EXPECT_EQ(instance->controller()->getParamNormalized(kBypassId), 0.0);
    EXPECT_EQ(saved(), stateOf(0.0, 3.0, 0));
}

TEST_F (TavelmoorState, AnswersFalseForEveryShortStreamAndKeepsWhatWasRead)
{
    // Each value differs from the one loaded at the start of a round, so every field shows whether
    // it was read or kept.
    const std::vector<char> full = stateOf(1.0, 5.0, 0);
    for (size_t length = 0; length < full.size(); ++length)
    {
        SCOPED_TRACE(length);
        // Resets both sides before each cut, because the cut before it has already changed some of
        // the values.
        ASSERT_EQ(instance->loadState(stateOf(0.0, 3.0, 1)), kResultOk);
        const std::vector<char> cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
        // The component and the controller each get a stream of their own, since reading moves the
        // position and the second reader would otherwise start where the first stopped.
        EXPECT_EQ(instance->component()->setState(readStream(cut)), kResultFalse);
        EXPECT_EQ(instance->controller()->setComponentState(readStream(cut)), kResultFalse);

        // A value counts only when all its eight bytes are there. At length 20 Load01 is complete
        // (8 + 8 = 16) and becomes 1.0, while Scale GUI has four of its bytes and stays 3.0 with
        // the bypass still on. From length 24 both values are new and the bypass goes off.
        const double load01 = length >= 16 ? 1.0 : 0.0;
        const double scaleGUI = length >= 24 ? 5.0 : 3.0;
        const uint16_t bypassFlag = length >= 24 ? 0 : 1; // a missing flag reads as off
        EXPECT_EQ(saved(), stateOf(load01, scaleGUI, bypassFlag));
        EXPECT_EQ(instance->controller()->getParamNormalized(0), load01);
        EXPECT_EQ(instance->controller()->getParamNormalized(kScaleGUIId), scaleGUI / 5.0);
        EXPECT_EQ(instance->controller()->getParamNormalized(kBypassId), bypassFlag ? 1.0 : 0.0);
    }
}

TEST_F (TavelmoorState, TheBypassObjectAloneLeavesTheProcessorAsItWas)
{
    ASSERT_EQ(instance->controller()->setParamNormalized(kBypassId, 1.0), kResultTrue);
    EXPECT_EQ(instance->controller()->getParamNormalized(kBypassId), 1.0);
    // Setting the controller's object does not reach the processor. The saved state comes from the
    // processor, so it still has the flag at 0; a block's parameter change or a loaded state is
    // what switches it.
    EXPECT_EQ(saved(), stateOf(0.0, 3.0, 0));
}

TEST_F (TavelmoorState, LoadsTheFactoryPresetThroughTheProgramChangeParameter)
{
    // Both values start away from those of the preset, so each one has to be changed by loading
    // it.
    ASSERT_EQ(instance->loadState(stateOf(1.0, 5.0, 0)), kResultOk);
    // 0.0 is the only value of a list with one entry and also the one the parameter starts with,
    // so setting it has to load the preset even though the number stays the same.
    EXPECT_EQ(instance->controller()->setParamNormalized(kPresetsId, 0.0), kResultTrue);
    // The preset stores "Load01" as negative zero.
    EXPECT_EQ(saved(), stateOf(-0.0, 3.0, 0));
    // Negative zero compares equal to 0.0, so this check accepts either sign; only the byte
    // comparison above tells them apart.
    EXPECT_EQ(instance->controller()->getParamNormalized(0), 0.0);
    EXPECT_EQ(instance->controller()->getParamNormalized(kScaleGUIId), 0.6);
    EXPECT_EQ(instance->controller()->getParamNormalized(kPresetsId), 0.0);
    // No edit is reported; the host is only asked to re-read every value.
    const auto& calls = instance->componentHandler().calls();
    // Fatal, because the next lines read the first call.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, Vst3Harness::ComponentHandlerRecorder::Kind::kRestartComponent);
    EXPECT_EQ(calls[0].flags, kParamValuesChanged);
}

TEST_F (TavelmoorState, AnswersTheProgramListPresets)
{
    const IPtr<IUnitInfo> units = instance->query<IUnitInfo>();
    ASSERT_TRUE(units);
    EXPECT_EQ(units->getUnitCount(), 0);
    // The list is there although no unit is, so a host finds it by counting the lists and not by
    // way of a unit.
    ASSERT_EQ(units->getProgramListCount(), 1);
    ProgramListInfo info {};
    ASSERT_EQ(units->getProgramListInfo(0, info), kResultOk);
    EXPECT_EQ(info.id, kPresetsListId);
    EXPECT_EQ(fieldText(info.name), "Presets");
    EXPECT_EQ(info.programCount, 1);
    // With one list, index 1 is the first that does not exist.
    EXPECT_EQ(units->getProgramListInfo(1, info), kResultFalse);
    EXPECT_EQ(units->getProgramListInfo(-1, info), kResultFalse);

    String128 name {};
    ASSERT_EQ(units->getProgramName(kPresetsListId, 0, name), kResultOk);
    EXPECT_EQ(fieldText(name), "Factory Preset");
    EXPECT_EQ(units->getProgramName(kPresetsListId, 1, name), kResultFalse);
    EXPECT_EQ(units->getProgramName(kPresetsListId, -1, name), kResultFalse);
    // 1 is no list ID here. Lists are named by their ID and not by their position, unlike in
    // getProgramListInfo above.
    EXPECT_EQ(units->getProgramName(1, 0, name), kResultFalse);
    EXPECT_EQ(units->hasProgramPitchNames(kPresetsListId, 0), kResultFalse);
    EXPECT_EQ(units->getProgramPitchName(kPresetsListId, 0, 60, name), kResultFalse);
    EXPECT_EQ(units->getProgramInfo(kPresetsListId, 0, "MusicalInstrument", name), kResultFalse);
}

TEST_F (TavelmoorState, AcceptsTextMessagesAndChangesNothing)
{
    const IPtr<IConnectionPoint> connection = instance->query<IConnectionPoint>();
    ASSERT_TRUE(connection);
    // A message class from the SDK's hosting code stands for the host's own; owned releases it at
    // the end of the test.
    IPtr<HostMessage> message = owned(new HostMessage);
    // The SDK's own component base recognizes a text message by this ID and reads its text from
    // the attribute "Text".
    message->setMessageID("TextMessage");
    message->getAttributes()->setString("Text", STR16("hello"));
    EXPECT_EQ(connection->notify(message), kResultOk);
    EXPECT_EQ(saved(), stateOf(0.0, 3.0, 0));
}

// Through the bundle's own interfaces, as a host calls them: an exception crossing them would end
// the host (this program, here). Malformed text is refused by every parameter, a text message of
// any UTF-16 is taken.
TEST_F (TavelmoorState, TakesHostileTextWithoutThrowing)
{
    const IPtr<IConnectionPoint> connection = instance->query<IConnectionPoint>();
    ASSERT_TRUE(connection);
    const std::vector<ParameterInfo> parameters = instance->parameterInfos();
    for (const HostTextCase& c : hostileTexts())
    {
        SCOPED_TRACE(c.label);
        for (const ParameterInfo& info : parameters)
        {
            SCOPED_TRACE(fieldText(info.title));
            std::u16string text = c.text;
            ParamValue value = 0.125;
            tresult result = kInternalError;
            EXPECT_NO_THROW(result = instance->controller()->getParamValueByString(info.id, text.data(), value));
            if (!c.wellFormed)
            {
                EXPECT_EQ(result, kResultFalse);
                EXPECT_EQ(value, 0.125);
            }
        }
        tresult result = kInternalError;
        EXPECT_NO_THROW(result = connection->notify(textMessage(c.text)));
        EXPECT_EQ(result, kResultOk);
    }
    EXPECT_EQ(saved(), stateOf(0.0, 3.0, 0)) << "nothing changed";
}

// A project saved right after inserting the plug-in, loaded into a new instance: no parameter
// object moves (the host would otherwise mark the project changed, or show a jump).
TEST_F (TavelmoorState, AFreshStateLoadsIntoAFreshInstanceWithoutChangingAnyObject)
{
    const std::vector<char> fresh = saved();
    auto other = makeInstance();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->initialize(), kResultOk);
    const auto valuesOf = [] (PluginInstance& plugin) {
        std::vector<ParamValue> values;
        for (const ParameterInfo& info : plugin.parameterInfos())
            values.push_back(plugin.controller()->getParamNormalized(info.id));
        return values;
    };
    const std::vector<ParamValue> before = valuesOf(*other);
    EXPECT_EQ(before, (std::vector<ParamValue> {0.0, 0.6, 0.0, 0.0}));
    ASSERT_EQ(other->loadState(fresh), kResultOk);
    EXPECT_EQ(valuesOf(*other), before);
}

// A project file's garbage: what is no number keeps the value, what is beyond the range lands at
// the nearer end, on both sides, and the saved state holds only what the plug-in can work with.
TEST_F (TavelmoorState, LoadsGarbageValuesAsNoneOrAtTheNearerEnd)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    ASSERT_EQ(instance->loadState(stateOf(1.0, 4.0, 0)), kResultOk);
    ASSERT_EQ(instance->loadState(stateOf(nan, std::numeric_limits<double>::infinity(), 0)), kResultOk);
    EXPECT_EQ(saved(), stateOf(1.0, 4.0, 0));
    EXPECT_EQ(instance->controller()->getParamNormalized(0), 1.0);
    EXPECT_EQ(instance->controller()->getParamNormalized(kScaleGUIId), 0.8);

    ASSERT_EQ(instance->loadState(stateOf(5.0, -1e300, 0)), kResultOk);
    EXPECT_EQ(saved(), stateOf(1.0, 0.0, 0));
    EXPECT_EQ(instance->controller()->getParamNormalized(0), 1.0);
    EXPECT_EQ(instance->controller()->getParamNormalized(kScaleGUIId), 0.0);
}

} // namespace
