// The test bundle loaded as a host loads it: dlopen, ModuleEntry, GetPluginFactory, one instance.

#include "vst3harness.h"

#include "pluginterfaces/vst/ivstmessage.h"
#include "pluginterfaces/vst/ivstmidicontrollers.h"
#include "pluginterfaces/vst/ivstunits.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace Vst3Harness;

// These ids restate TestEffect::ParameterIds and must keep the same values.
constexpr ParamID kGainId = 1;
constexpr ParamID kBypassId = 2;
constexpr ParamID kPeakId = 3;

// Reads the whole file. One that can't be opened gives an empty string, not an error.
std::string fileText (const std::string& path)
{
	std::ifstream stream (path);
	std::stringstream text;
	text << stream.rdbuf ();
	return text.str ();
}

// Loads a fresh module for each test. Instances run code from that module, so they must be gone
// before it is unloaded; the tests keep them in locals, which end before the fixture does.
class Vst3BundleTest : public ::testing::Test
{
protected:
	void SetUp () override
	{
		std::string error;
		module = Module::load (TEST_BUNDLE_PATH, error);
		ASSERT_TRUE (module) << error;
	}

	// Uses EXPECT because ASSERT can't return from a function with a result. On failure the
	// pointer is null, so callers assert it before use.
	std::unique_ptr<PluginInstance> makeInstance ()
	{
		std::string error;
		std::unique_ptr<PluginInstance> instance = PluginInstance::createAudioEffect (*module, error);
		EXPECT_TRUE (instance) << error;
		return instance;
	}

	std::unique_ptr<Module> module;
};

TEST_F (Vst3BundleTest, ExportsExactlyTheFiveEntryPoints)
{
	std::string error;
	const std::vector<std::string> symbols = definedDynamicSymbols (TEST_BUNDLE_BINARY, error);
	ASSERT_TRUE (error.empty ()) << error;
	// The comparison is exact and ordered, so an extra exported symbol fails it as well as a
	// missing one. Capitals sort before small letters.
	EXPECT_EQ (symbols, (std::vector<std::string> {"GetPluginFactory", "ModuleEntry", "ModuleExit",
	                                               "bundleEntry", "bundleExit"}));
}

TEST_F (Vst3BundleTest, LaysOutTheBundleFolderWithItsResources)
{
	const std::string bundle = TEST_BUNDLE_PATH;
	EXPECT_EQ (bundleBinaryPath (bundle), bundle + "/Contents/x86_64-linux/SdkTestEffect.so");
	EXPECT_EQ (module->binaryPath (), TEST_BUNDLE_BINARY);

	const std::string sources = TEST_BUNDLE_SOURCES;
	const std::string resources = bundle + "/Contents/Resources/";
	// Comparing contents with the sources shows that the files were copied and that the nested
	// folder kept its place.
	EXPECT_EQ (fileText (resources + "hello.txt"), fileText (sources + "/resources/hello.txt"));
	EXPECT_EQ (fileText (resources + "nested/inner.txt"),
	           fileText (sources + "/resources/nested/inner.txt"));
	// This file lies outside the source's resources folder but ends up in the same bundle folder.
	EXPECT_EQ (fileText (resources + "extra.txt"), fileText (sources + "/extra.txt"));
}

TEST_F (Vst3BundleTest, DescribesTheFactory)
{
	PFactoryInfo info;
	ASSERT_EQ (module->factory ()->getFactoryInfo (&info), kResultOk);
	EXPECT_STREQ (info.vendor, "Tavelmoor Test Vendor");
	EXPECT_STREQ (info.url, "https://example.com/test");
	EXPECT_STREQ (info.email, "mailto:test@example.com");
	// The factory passes kDefaultFactoryFlags, which has to amount to the Unicode flag alone.
	EXPECT_EQ (info.flags, PFactoryInfo::kUnicode);
	EXPECT_TRUE (module->factory2 ());
	EXPECT_TRUE (module->factory3 ());
	EXPECT_EQ (module->factory ()->countClasses (), 1);
}

TEST_F (Vst3BundleTest, DescribesTheClassInEveryForm)
{
	// The four words of TestEffect::classId, each with its highest byte first: 0x5E1F0C2A gives 5E
	// 1F 0C 2A.
	const unsigned char expectedId[16] = {0x5E, 0x1F, 0x0C, 0x2A, 0x93, 0xB4, 0x4D, 0x7E,
	                                      0xA1, 0xC8, 0xE3, 0xF2, 0x6B, 0x0D, 0x4A, 0x19};
	PClassInfo info1;
	ASSERT_EQ (module->factory ()->getClassInfo (0, &info1), kResultOk);
	EXPECT_EQ (std::memcmp (info1.cid, expectedId, 16), 0);
	EXPECT_STREQ (info1.category, "Audio Module Class");
	EXPECT_STREQ (info1.name, "SDK Test Effect");
	// This is the value of kManyInstances, with which the class was registered.
	EXPECT_EQ (info1.cardinality, 0x7FFFFFFF);

	PClassInfo2 info2;
	ASSERT_EQ (module->factory2 ()->getClassInfo2 (0, &info2), kResultOk);
	EXPECT_EQ (std::memcmp (info2.cid, expectedId, 16), 0);
	EXPECT_STREQ (info2.subCategories, "Fx");
	// The class was registered with a null vendor. It stays empty and isn't filled in from the
	// factory's vendor.
	EXPECT_STREQ (info2.vendor, "");
	EXPECT_STREQ (info2.version, "1.2.3.4");
	EXPECT_STREQ (info2.sdkVersion, kVstVersionString);
	EXPECT_EQ (info2.classFlags, 0u);

	// In this form the name, vendor, version and SDK version are UTF-16 and need fieldText, while
	// category and subcategories stay 8-bit and compare directly.
	const std::vector<PClassInfoW> unicode = module->unicodeClassInfos ();
	ASSERT_EQ (unicode.size (), 1u);
	EXPECT_EQ (std::memcmp (unicode[0].cid, expectedId, 16), 0);
	EXPECT_EQ (fieldText (unicode[0].name), "SDK Test Effect");
	EXPECT_EQ (fieldText (unicode[0].vendor), "");
	EXPECT_EQ (fieldText (unicode[0].version), "1.2.3.4");
	EXPECT_EQ (fieldText (unicode[0].sdkVersion), kVstVersionString);
	EXPECT_STREQ (unicode[0].category, "Audio Module Class");
	EXPECT_STREQ (unicode[0].subCategories, "Fx");
	EXPECT_EQ (unicode[0].cardinality, 0x7FFFFFFF);
}

TEST_F (Vst3BundleTest, AnswersTheSameFactoryWithAnotherReference)
{
	// The first call fetches the exported function's address, the second calls it.
	IPluginFactory* again = module->getPluginFactory () ();
	EXPECT_EQ (again, module->factory ());
	// release returns what remains: two references before it, one after.
	EXPECT_EQ (again->release (), 1u) << "the module still holds its own reference";
}

TEST_F (Vst3BundleTest, CountsModuleEntriesAndRefusesAnUnbalancedExit)
{
	// The harness has already entered once, so the count runs 2, 1, 0, then a refused exit, then 1
	// again. The last entry leaves the single one that unloading has to balance.
	EXPECT_TRUE (module->moduleEntry () (module->handle ()));
	EXPECT_TRUE (module->moduleExit () ());
	EXPECT_TRUE (module->moduleExit () ()) << "balances the harness's own entry";
	EXPECT_FALSE (module->moduleExit () ());
	EXPECT_TRUE (module->moduleEntry () (module->handle ())) << "re-entered for the unload";
}

TEST_F (Vst3BundleTest, AnswersEveryInterfaceOfASingleComponentPlugin)
{
	auto instance = makeInstance ();
	ASSERT_TRUE (instance);
	// One object has to answer for component, processor and controller alike, and it does so
	// before initialize.
	EXPECT_TRUE (instance->query<IPluginBase> ());
	EXPECT_TRUE (instance->query<IComponent> ());
	EXPECT_TRUE (instance->query<IAudioProcessor> ());
	EXPECT_TRUE (instance->query<IProcessContextRequirements> ());
	EXPECT_TRUE (instance->query<IEditController> ());
	EXPECT_TRUE (instance->query<IEditController2> ());
	EXPECT_TRUE (instance->query<IUnitInfo> ());
	EXPECT_TRUE (instance->query<IConnectionPoint> ());
	// TestEffect doesn't implement MIDI mapping, so the query must fail and not hand out some
	// other interface.
	EXPECT_FALSE (instance->query<IMidiMapping> ());

	TUID controllerClass {};
	// The component is its own controller, so there is no separate class to name.
	EXPECT_EQ (instance->component ()->getControllerClassId (controllerClass), kResultFalse);
	// TestEffect doesn't override this, so the three flags come from its base class.
	EXPECT_EQ (instance->query<IProcessContextRequirements> ()->getProcessContextRequirements (),
	           IProcessContextRequirements::kNeedTempo |
	               IProcessContextRequirements::kNeedTimeSignature |
	               IProcessContextRequirements::kNeedTransportState);
}

TEST_F (Vst3BundleTest, DeclaresBusesAndParametersAtInitialize)
{
	auto instance = makeInstance ();
	ASSERT_TRUE (instance);
	ASSERT_EQ (instance->initialize (), kResultOk);

	// The buses exist only after initialize, where TestEffect adds them.
	const auto inputs = instance->busInfos (kAudio, kInput);
	const auto outputs = instance->busInfos (kAudio, kOutput);
	const auto events = instance->busInfos (kEvent, kInput);
	ASSERT_EQ (inputs.size (), 1u);
	ASSERT_EQ (outputs.size (), 1u);
	ASSERT_EQ (events.size (), 1u);
	EXPECT_EQ (fieldText (inputs[0].name), "Stereo In");
	EXPECT_EQ (inputs[0].channelCount, 2);
	EXPECT_EQ (inputs[0].busType, kMain);
	EXPECT_EQ (inputs[0].flags, static_cast<uint32> (BusInfo::kDefaultActive));
	EXPECT_EQ (fieldText (outputs[0].name), "Stereo Out");
	EXPECT_EQ (fieldText (events[0].name), "Event In");
	// For an event bus this is the number of event channels passed to addEventInput.
	EXPECT_EQ (events[0].channelCount, 16);

	SpeakerArrangement arrangement = 0;
	EXPECT_EQ (instance->processor ()->getBusArrangement (kOutput, 0, arrangement), kResultTrue);
	EXPECT_EQ (arrangement, SpeakerArr::kStereo);

	const auto parameters = instance->parameterInfos ();
	// Parameters are listed in the order initialize added them, so the indexes below depend on
	// that order.
	ASSERT_EQ (parameters.size (), 3u);
	EXPECT_EQ (parameters[0].id, kGainId);
	EXPECT_EQ (fieldText (parameters[0].title), "Gain");
	// Plain 1.0 in the range 0 to 2.
	EXPECT_DOUBLE_EQ (parameters[0].defaultNormalizedValue, 0.5);
	EXPECT_EQ (parameters[1].id, kBypassId);
	EXPECT_EQ (parameters[1].flags, ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass);
	EXPECT_EQ (parameters[2].id, kPeakId);
	EXPECT_EQ (parameters[2].flags, ParameterInfo::kIsReadOnly);
}

TEST_F (Vst3BundleTest, UsesTheStoredSetupWhenActivated)
{
	auto instance = makeInstance ();
	ASSERT_TRUE (instance);
	ASSERT_EQ (instance->initialize (), kResultOk);
	EXPECT_EQ (instance->processor ()->canProcessSampleSize (kSample32), kResultTrue);
	// process works on channelBuffers32 only, so 64-bit samples have to be refused.
	EXPECT_EQ (instance->processor ()->canProcessSampleSize (kSample64), kResultFalse);

	ASSERT_EQ (instance->setupProcessing (48000.0, 256), kResultOk);
	// getTailSamples uses the rate that setActive copied, which is still 0 after the set-up alone.
	EXPECT_EQ (instance->processor ()->getTailSamples (), 0u) << "not activated yet";
	ASSERT_EQ (instance->activate (), kResultOk);
	// A quarter of 48000.
	EXPECT_EQ (instance->processor ()->getTailSamples (), 12000u);
	instance->deactivate ();

	EXPECT_EQ (instance->setupProcessing (96000.0, 256, kSample64), kResultFalse);
	instance->activate ();
	// The second activation copies the stored set-up again. Had the refused one been kept, the
	// tail would be 24000.
	EXPECT_EQ (instance->processor ()->getTailSamples (), 12000u) << "the refused set-up was not kept";
}

TEST_F (Vst3BundleTest, ProcessesBlocksWithParameterChangesAndReportsOutputChanges)
{
	auto instance = makeInstance ();
	ASSERT_TRUE (instance);
	ASSERT_EQ (instance->initialize (), kResultOk);
	ASSERT_EQ (instance->setupProcessing (48000.0, 64), kResultOk);
	ASSERT_EQ (instance->activate (), kResultOk);

	// The block has room for 128 samples while the effect is set up for 64, which the last check
	// needs.
	ProcessBlock block ({2}, {2}, 128, 48000.0);
	// Start and step of the ramp: channel 0 rises by 0.01 per sample and channel 1 stays at -0.2.
	block.inputs ().fillRamp (0, 0, 0.f, 0.01f);
	block.inputs ().fillRamp (0, 1, -0.2f, 0.f);
	block.inputChanges ().addChange (kGainId, 0, 0.1);
	block.inputChanges ().addChange (kGainId, 20, 0.25); // the last point wins: gain 0.5
	ASSERT_EQ (block.process (instance->processor (), 64), kResultOk);

	// Sample 10 is 0.1 on input, halved to 0.05. If the first point had won, the gain would be 0.2
	// and the result 0.02.
	EXPECT_FLOAT_EQ (block.outputs ().channel (0, 0)[10], 0.05f);
	EXPECT_FLOAT_EQ (block.outputs ().channel (0, 1)[63], -0.1f);
	ParamValueQueue* peak = block.outputChanges ().findQueue (kPeakId);
	ASSERT_NE (peak, nullptr);
	ASSERT_EQ (peak->pointCount (), 1);
	EXPECT_EQ (peak->offsetAt (0), 0);
	// Channel 0 ends at 63 times 0.01, which is 0.63, and halved gives 0.315. That is above
	// channel 1's constant 0.1.
	EXPECT_NEAR (peak->valueAt (0), 0.63 * 0.5, 1e-6);

	block.nextBlock ();
	// Bypass makes the factor 1 although the gain is still 0.5, so sample 10 comes out as 0.1.
	block.inputChanges ().addChange (kBypassId, 0, 1.0);
	ASSERT_EQ (block.process (instance->processor (), 64), kResultOk);
	EXPECT_FLOAT_EQ (block.outputs ().channel (0, 0)[10], 0.1f) << "bypassed: input unchanged";
	EXPECT_EQ (block.inputChanges ().accessesWhileRetired (), 0);

	EXPECT_EQ (block.process (instance->processor (), 128), kInvalidArgument)
	    << "longer than the activated maximum block";
}

TEST_F (Vst3BundleTest, RestoresItsStateIntoAnotherInstance)
{
	auto first = makeInstance ();
	ASSERT_TRUE (first);
	ASSERT_EQ (first->initialize (), kResultOk);
	first->setupProcessing (44100.0, 32);
	first->activate ();
	ProcessBlock block ({2}, {2}, 32, 44100.0);
	// Normalized 0.75 is gain 1.5. The change reaches the stored gain only through process, so a
	// block has to run before the state is saved.
	block.inputChanges ().addChange (kGainId, 0, 0.75);
	block.process (first->processor (), 32);

	std::vector<char> state;
	ASSERT_TRUE (first->saveState (state));

	auto second = makeInstance ();
	ASSERT_TRUE (second);
	ASSERT_EQ (second->initialize (), kResultOk);
	ASSERT_EQ (second->loadState (state), kResultOk);
	// The stream holds 1.5, so 0.75 here shows that setComponentState ran and halved it.
	EXPECT_DOUBLE_EQ (second->controller ()->getParamNormalized (kGainId), 0.75);

	second->setupProcessing (44100.0, 32);
	second->activate ();
	block.nextBlock ();
	block.inputs ().fill (0.5f);
	block.process (second->processor (), 32);
	// Input 0.5 times 1.5. The controller's value doesn't reach the audio, so this shows
	// separately that setState restored the processor.
	EXPECT_FLOAT_EQ (block.outputs ().channel (0, 0)[0], 0.75f) << "gain 1.5 restored";
}

TEST_F (Vst3BundleTest, TerminateReleasesBusesAndParameters)
{
	auto instance = makeInstance ();
	ASSERT_TRUE (instance);
	ASSERT_EQ (instance->initialize (), kResultOk);
	ASSERT_EQ (instance->terminate (), kResultOk);
	// initialize adds the same buses and parameters each time. Unless terminate empties the lists,
	// starting again would duplicate them.
	EXPECT_EQ (instance->component ()->getBusCount (kAudio, kInput), 0);
	EXPECT_EQ (instance->component ()->getBusCount (kEvent, kInput), 0);
	EXPECT_EQ (instance->controller ()->getParameterCount (), 0);
	EXPECT_EQ (instance->initialize (), kResultOk) << "a terminated instance starts again";
}

} // namespace
