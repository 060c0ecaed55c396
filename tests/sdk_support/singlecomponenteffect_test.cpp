/*
 * Tests SingleComponentEffect through small derived effects that expose what the base class stores
 * or let a test choose its answers. They cover interface identity and reference counts, the shared
 * start and end of component and controller, buses, the processing set-up, state and units. Most
 * tests work on the fixture's fresh ProbeEffect, and many first call declareStandardBuses, whose
 * two audio inputs, one audio output and one event input are the basis of the expected counts and
 * indexes. The fixture also compares the SDK's assertion count before and after each test, so a
 * failed assertion inside the SDK fails the test even when the results look right.
 */
#include "singlecomponenteffect.h"

#include "sdktestassertions.h"

#include "base/source/fstring.h"
#include "pluginterfaces/vst/ivstmidicontrollers.h"
#include "pluginterfaces/gui/iplugview.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

// The smallest effect: it remembers what the stored set-up held at each activation.
class ProbeEffect : public SingleComponentEffect
{
public:
	tresult PLUGIN_API process (ProcessData& /*data*/) override { return kResultOk; }

	tresult PLUGIN_API setActive (TBool state) override
	{
		// Copied before the base class runs, and only when switching on, so the list has one entry
		// per activation and deactivating adds none.
		if (state)
			activations.push_back (processSetup);
		return SingleComponentEffect::setActive (state);
	}

	// Two audio inputs, one audio output and one event input. The side input passes its type and
	// flags itself, as an auxiliary bus that is not active by default; the others take the default
	// arguments, which DescribesDeclaredBuses expects to mean main and active by default.
	void declareStandardBuses ()
	{
		addAudioInput (STR16 ("Main In"), SpeakerArr::kStereo);
		addAudioInput (STR16 ("Side In"), SpeakerArr::kMono, kAux, 0);
		addAudioOutput (STR16 ("Main Out"), SpeakerArr::kStereo);
		addEventInput (STR16 ("Events"), 16);
	}

	void addLevelParameter ()
	{
		// A step count of 0 makes the parameter continuous; 0.5 is its normalized default and 7
		// its id.
		parameters.addParameter (STR16 ("Level"), nullptr, 0, 0.5, ParameterInfo::kCanAutomate, 7);
	}

	// Oldest first; each entry is a copy, so a later setupProcessing does not alter it.
	std::vector<ProcessSetup> activations;
};

// Accepts 64-bit samples too, to show setupProcessing asks the derived class.
class DoublePrecisionEffect : public ProbeEffect
{
public:
	tresult PLUGIN_API canProcessSampleSize (int32 size) override
	{
		return size == kSample32 || size == kSample64 ? kResultTrue : kResultFalse;
	}
};

// Counts its references so tests can see the effect release what the host handed it.
class CountingHandler : public IComponentHandler
{
public:
	tresult PLUGIN_API beginEdit (ParamID) override { return kResultOk; }
	tresult PLUGIN_API performEdit (ParamID, ParamValue) override { return kResultOk; }
	tresult PLUGIN_API endEdit (ParamID) override { return kResultOk; }
	tresult PLUGIN_API restartComponent (int32) override { return kResultOk; }
	tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
	{
		// On a match the macro stores the pointer, adds a reference and returns, so the lines
		// below it run only for an unknown interface.
		QUERY_INTERFACE (iid, obj, FUnknown::iid, IComponentHandler)
		QUERY_INTERFACE (iid, obj, IComponentHandler::iid, IComponentHandler)
		*obj = nullptr;
		return kNoInterface;
	}
	uint32 PLUGIN_API addRef () override { return static_cast<uint32> (++references); }
	// Only counts and never deletes, so a handler can live on a test's stack.
	uint32 PLUGIN_API release () override { return static_cast<uint32> (--references); }

	// Starts at 1 for the test's own hold: 2 means the effect holds one more, and back at 1 means
	// it let go.
	int references = 1;
};

// Converts the UTF-16 bus name so it compares with plain literals. The result is a std::string
// because the text belongs to a temporary String that ends with the statement.
std::string busName (const BusInfo& info)
{
	return String (info.name).text8 ();
}

class SingleComponentEffectTest : public ::testing::Test
{
protected:
	// owned adopts the reference that new starts with, so the fixture's pointer is the only holder
	// when a test begins.
	SingleComponentEffectTest () : effect (owned (new ProbeEffect)) {}
	// No SDK assertion fails during the test (counted from its start, so earlier tests in the
	// same process that raise one on purpose do not count).
	~SingleComponentEffectTest () override
	{
		EXPECT_EQ (SdkTestSupport::sdkAssertionCount (), assertionsBefore);
	}

	// Declared before effect and therefore initialized first, so an assertion raised while the
	// effect is constructed counts as well.
	const int assertionsBefore = SdkTestSupport::sdkAssertionCount ();
	IPtr<ProbeEffect> effect;
};

TEST_F (SingleComponentEffectTest, AnswersEveryInterfaceAsOneObjectWithOneReferenceCount)
{
	struct Case
	{
		const char* name;
		const FUID& iid;
	};
	const Case cases[] = {
	    {"FUnknown", FUnknown::iid},
	    {"IPluginBase", IPluginBase::iid},
	    {"IComponent", IComponent::iid},
	    {"IAudioProcessor", IAudioProcessor::iid},
	    {"IProcessContextRequirements", IProcessContextRequirements::iid},
	    {"IEditController", IEditController::iid},
	    {"IEditController2", IEditController2::iid},
	    {"IUnitInfo", IUnitInfo::iid},
	    {"IConnectionPoint", IConnectionPoint::iid},
	    {"IDependent", IDependent::iid},
	};

	// The pointer every interface must lead back to. Interface pointers of one object may differ
	// with multiple inheritance, so identity is judged by the answer for FUnknown.
	FUnknown* identity = nullptr;
	ASSERT_EQ (effect->queryInterface (FUnknown::iid, reinterpret_cast<void**> (&identity)),
	           kResultOk);
	for (const Case& c : cases)
	{
		SCOPED_TRACE (c.name);
		// Taken inside the loop while identity holds a reference: the count goes from 2 to 3 with
		// the answer, to 4 with back, and must be 2 again after both releases.
		const int32 before = effect->getRefCount ();
		FUnknown* answer = nullptr;
		ASSERT_EQ (effect->queryInterface (c.iid, reinterpret_cast<void**> (&answer)), kResultOk);
		ASSERT_NE (answer, nullptr);
		EXPECT_EQ (effect->getRefCount (), before + 1);

		// Asking the answered interface for FUnknown leads back to the same object.
		FUnknown* back = nullptr;
		ASSERT_EQ (answer->queryInterface (FUnknown::iid, reinterpret_cast<void**> (&back)),
		           kResultOk);
		EXPECT_EQ (back, identity);
		back->release ();
		answer->release ();
		EXPECT_EQ (effect->getRefCount (), before);
	}
	identity->release ();
}

TEST_F (SingleComponentEffectTest, RefusesInterfacesItDoesNotHave)
{
	for (const FUID* iid : {&IMidiMapping::iid, &IPlugView::iid, &IEditControllerHostEditing::iid})
	{
		// Starts as a non-null value, so the check for nullptr shows that a refusal clears the
		// output. The pointer is never followed.
		void* answer = reinterpret_cast<void*> (0x1);
		EXPECT_EQ (effect->queryInterface (*iid, &answer), kNoInterface);
		EXPECT_EQ (answer, nullptr);
	}
}

TEST_F (SingleComponentEffectTest, ComponentAndControllerShareOneInitialization)
{
	CountingHandler host; // any FUnknown serves as host context here
	// FUnknownPtr asks for the interface as a host would and holds its own reference. unknownCast
	// picks one FUnknown base, since the effect inherits several.
	FUnknownPtr<IComponent> component (effect->unknownCast ());
	FUnknownPtr<IEditController> controller (effect->unknownCast ());
	ASSERT_TRUE (component && controller);
	EXPECT_EQ (component->initialize (&host), kResultOk);
	// The second start comes through the other interface and is refused, which shows that both
	// share one state.
	EXPECT_EQ (controller->initialize (&host), kResultFalse) << "already initialized";
	// Started through the component and ended through the controller: either side ends the common
	// initialization.
	EXPECT_EQ (controller->terminate (), kResultOk);
	EXPECT_EQ (host.references, 1) << "terminate releases the host context";
	EXPECT_EQ (component->initialize (&host), kResultOk) << "terminate allows a new start";
	// The effect belongs to the fixture and outlives host, so it has to drop its reference before
	// this function returns.
	component->terminate ();
}

TEST_F (SingleComponentEffectTest, ReportsItsTypeNames)
{
	// ProbeEffect declares no type name of its own, so the base class's name is what comes back.
	EXPECT_STREQ (effect->isA (), "SingleComponentEffect");
	EXPECT_TRUE (effect->isTypeOf ("SingleComponentEffect", false));
	EXPECT_TRUE (effect->isTypeOf ("EditControllerEx1", true));
	EXPECT_TRUE (effect->isTypeOf ("EditController", true));
	// The second argument says whether base classes are searched; with false only the object's own
	// type name matches, so the name accepted above is refused here.
	EXPECT_FALSE (effect->isTypeOf ("EditControllerEx1", false));
}

TEST_F (SingleComponentEffectTest, DescribesDeclaredBuses)
{
	effect->declareStandardBuses ();

	EXPECT_EQ (effect->getBusCount (kAudio, kInput), 2);
	EXPECT_EQ (effect->getBusCount (kAudio, kOutput), 1);
	EXPECT_EQ (effect->getBusCount (kEvent, kInput), 1);
	EXPECT_EQ (effect->getBusCount (kEvent, kOutput), 0);
	// kNumMediaTypes is one past the last media type, so no list belongs to it and the count is 0
	// rather than an error.
	EXPECT_EQ (effect->getBusCount (kNumMediaTypes, kInput), 0);

	struct Case
	{
		MediaType type;
		BusDirection direction;
		int32 index;
		const char* name;
		int32 channels;
		BusType busType;
		uint32 flags;
	};
	// Mirrors declareStandardBuses row by row. For the event bus, channels is the 16 passed to
	// addEventInput; for audio buses it follows from the speaker arrangement, so stereo gives 2
	// and mono 1.
	const Case cases[] = {
	    {kAudio, kInput, 0, "Main In", 2, kMain, BusInfo::kDefaultActive},
	    {kAudio, kInput, 1, "Side In", 1, kAux, 0},
	    {kAudio, kOutput, 0, "Main Out", 2, kMain, BusInfo::kDefaultActive},
	    {kEvent, kInput, 0, "Events", 16, kMain, BusInfo::kDefaultActive},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE (c.name);
		BusInfo info {};
		ASSERT_EQ (effect->getBusInfo (c.type, c.direction, c.index, info), kResultTrue);
		EXPECT_EQ (info.mediaType, c.type);
		EXPECT_EQ (info.direction, c.direction);
		EXPECT_EQ (busName (info), c.name);
		EXPECT_EQ (info.channelCount, c.channels);
		EXPECT_EQ (info.busType, c.busType);
		EXPECT_EQ (info.flags, c.flags);
	}
}

TEST_F (SingleComponentEffectTest, RejectsBusQueriesOutsideTheLists)
{
	effect->declareStandardBuses ();
	BusInfo info {};
	// Two inputs occupy indexes 0 and 1, so 2 is the first one outside the list.
	EXPECT_EQ (effect->getBusInfo (kAudio, kInput, 2, info), kInvalidArgument);
	EXPECT_EQ (effect->getBusInfo (kAudio, kInput, -1, info), kInvalidArgument);
	EXPECT_EQ (effect->getBusInfo (kEvent, kOutput, 0, info), kInvalidArgument);
	EXPECT_EQ (effect->getBusInfo (kNumMediaTypes, kInput, 0, info), kInvalidArgument);
	// 7 is neither kInput nor kOutput, so the direction is checked too and not only the index.
	EXPECT_EQ (effect->getBusInfo (kAudio, 7, 0, info), kInvalidArgument);
	// The only output has index 0. The refused call comes first, then the accepted one, whose
	// effect is read from the bus itself.
	EXPECT_EQ (effect->activateBus (kAudio, kOutput, 1, true), kInvalidArgument);
	EXPECT_EQ (effect->activateBus (kAudio, kOutput, 0, true), kResultTrue);
	EXPECT_TRUE (effect->getAudioBus (kOutput, 0)->isActive ());
	EXPECT_EQ (effect->getAudioBus (kOutput, 1), nullptr);
}

TEST_F (SingleComponentEffectTest, AnswersBusArrangementsOfAudioBuses)
{
	effect->declareStandardBuses ();
	SpeakerArrangement arrangement = 0;
	EXPECT_EQ (effect->getBusArrangement (kInput, 0, arrangement), kResultTrue);
	EXPECT_EQ (arrangement, SpeakerArr::kStereo);
	EXPECT_EQ (effect->getBusArrangement (kInput, 1, arrangement), kResultTrue);
	EXPECT_EQ (arrangement, SpeakerArr::kMono);

	// Filled with a real arrangement first, so that the reset to kEmpty by the failed query can be
	// seen.
	arrangement = SpeakerArr::k51;
	EXPECT_EQ (effect->getBusArrangement (kOutput, 1, arrangement), kInvalidArgument);
	EXPECT_EQ (arrangement, SpeakerArr::kEmpty) << "a missing bus reads as no channels";
}

TEST_F (SingleComponentEffectTest, AppliesRequestedArrangementsToTheBusesInOrder)
{
	effect->declareStandardBuses ();
	// One arrangement for two inputs: a request may cover fewer buses than exist, and those beyond
	// it keep what they had.
	SpeakerArrangement inputs[] = {SpeakerArr::kMono};
	SpeakerArrangement outputs[] = {SpeakerArr::k51};
	EXPECT_EQ (effect->setBusArrangements (inputs, 1, outputs, 1), kResultTrue);

	SpeakerArrangement arrangement = 0;
	effect->getBusArrangement (kInput, 0, arrangement);
	EXPECT_EQ (arrangement, SpeakerArr::kMono);
	// The side input was declared mono, so mono here means it was left alone, not that it took the
	// first entry.
	effect->getBusArrangement (kInput, 1, arrangement);
	EXPECT_EQ (arrangement, SpeakerArr::kMono) << "the side chain was not asked for";
	effect->getBusArrangement (kOutput, 0, arrangement);
	EXPECT_EQ (arrangement, SpeakerArr::k51);
	BusInfo info {};
	effect->getBusInfo (kAudio, kOutput, 0, info);
	// The channel count must follow the new arrangement: 5.1 has six speakers, while the bus was
	// declared with two.
	EXPECT_EQ (info.channelCount, 6);
}

TEST_F (SingleComponentEffectTest, RefusesArrangementRequestsItCannotApply)
{
	effect->declareStandardBuses ();
	SpeakerArrangement three[] = {SpeakerArr::kMono, SpeakerArr::kMono, SpeakerArr::kMono};
	SpeakerArrangement one[] = {SpeakerArr::kMono};

	// Three arrangements for two inputs. Too many is kResultFalse, a well-formed request that
	// cannot be met, unlike the malformed ones below, which are kInvalidArgument.
	EXPECT_EQ (effect->setBusArrangements (three, 3, one, 1), kResultFalse);
	// The input half could be applied here; only the output count, 2 for one bus, is too high. The
	// checks below show that the input stayed stereo, so nothing was applied halfway.
	EXPECT_EQ (effect->setBusArrangements (one, 1, three, 2), kResultFalse);
	EXPECT_EQ (effect->setBusArrangements (one, -1, one, 1), kInvalidArgument);
	EXPECT_EQ (effect->setBusArrangements (nullptr, 1, one, 1), kInvalidArgument);
	EXPECT_EQ (effect->setBusArrangements (one, 1, nullptr, 1), kInvalidArgument);

	SpeakerArrangement arrangement = 0;
	effect->getBusArrangement (kInput, 0, arrangement);
	EXPECT_EQ (arrangement, SpeakerArr::kStereo) << "refused requests change nothing";
	effect->getBusArrangement (kOutput, 0, arrangement);
	EXPECT_EQ (arrangement, SpeakerArr::kStereo);
	// A null array is refused only together with a count above 0; with nothing to read, the
	// request succeeds.
	EXPECT_EQ (effect->setBusArrangements (nullptr, 0, nullptr, 0), kResultTrue);
}

TEST_F (SingleComponentEffectTest, RemovesAudioAndEventBusesSeparately)
{
	effect->declareStandardBuses ();
	EXPECT_EQ (effect->removeAudioBusses (), kResultOk);
	EXPECT_EQ (effect->getBusCount (kAudio, kInput), 0);
	EXPECT_EQ (effect->getBusCount (kAudio, kOutput), 0);
	EXPECT_EQ (effect->getBusCount (kEvent, kInput), 1);

	// Puts an audio bus back beside the event input that is still there, so removeAllBusses has
	// one of each kind to remove.
	effect->addAudioOutput (STR16 ("Again"), SpeakerArr::kMono);
	EXPECT_EQ (effect->removeAllBusses (), kResultOk);
	EXPECT_EQ (effect->getBusCount (kAudio, kOutput), 0);
	EXPECT_EQ (effect->getBusCount (kEvent, kInput), 0);
}

TEST_F (SingleComponentEffectTest, EveryChangeOfTheBusesChangesTheirVersion)
{
	// Processing keeps what it derives from the buses until the version changes: every change
	// must show, a query or a refused request must not.
	String128 name {};
	// At most 127 characters go into the 128 of a String128, which leaves the zeroed last one as
	// terminator.
	String ("Renamed").copyTo16 (name, 0, 127);
	SpeakerArrangement mono = SpeakerArr::kMono;
	struct Step
	{
		const char* what;
		bool changes;
		std::function<void (ProbeEffect&)> apply;
	};
	// The steps run in order on one effect, and each builds on the state the earlier ones left.
	// The side chain needs the declared buses, for instance, and the final removal still finds the
	// output added after the audio buses were removed. A new step has to fit the buses present at
	// its place. The lambdas refer to mono and name, which outlive the table.
	const Step steps[] = {
	    {"buses declared", true, [] (ProbeEffect& e) { e.declareStandardBuses (); }},
	    {"queries", false,
	     [] (ProbeEffect& e) {
		     BusInfo info {};
		     e.getBusInfo (kAudio, kInput, 0, info);
		     SpeakerArrangement arrangement = 0;
		     e.getBusArrangement (kOutput, 0, arrangement);
		     e.getBusCount (kAudio, kInput);
	     }},
	    {"side chain activated", true, [] (ProbeEffect& e) { e.activateBus (kAudio, kInput, 1, true); }},
	    {"activation of a bus that does not exist", false, [] (ProbeEffect& e) { e.activateBus (kAudio, kInput, 5, true); }},
	    {"arrangement", true, [&mono] (ProbeEffect& e) { e.setBusArrangements (&mono, 1, &mono, 1); }},
	    {"refused arrangement", false, [&mono] (ProbeEffect& e) { e.setBusArrangements (&mono, 3, &mono, 1); }},
	    {"rename", true, [&name] (ProbeEffect& e) { e.renameBus (kAudio, kOutput, 0, name); }},
	    {"audio buses removed", true, [] (ProbeEffect& e) { e.removeAudioBusses (); }},
	    {"output added", true, [] (ProbeEffect& e) { e.addAudioOutput (STR16 ("Out"), SpeakerArr::kStereo); }},
	    {"event output added", true, [] (ProbeEffect& e) { e.addEventOutput (STR16 ("Out"), 16); }},
	    {"event buses removed", true, [] (ProbeEffect& e) { e.removeEventBusses (); }},
	    {"all removed", true, [] (ProbeEffect& e) { e.removeAllBusses (); }},
	};
	for (const Step& step : steps)
	{
		SCOPED_TRACE (step.what);
		const uint32 before = effect->getBusesVersion ();
		step.apply (*effect);
		// Only whether the version differs is tested, not by how much, since a single step such as
		// declaring the buses makes several changes.
		EXPECT_EQ (effect->getBusesVersion () != before, step.changes);
	}
}

TEST_F (SingleComponentEffectTest, RenamesABus)
{
	effect->declareStandardBuses ();
	String128 name {};
	String ("Renamed").copyTo16 (name, 0, 127);
	EXPECT_EQ (effect->renameBus (kAudio, kOutput, 0, name), kResultTrue);
	BusInfo info {};
	effect->getBusInfo (kAudio, kOutput, 0, info);
	EXPECT_EQ (busName (info), "Renamed");
	// There is a single output, so index 3 names no bus.
	EXPECT_EQ (effect->renameBus (kAudio, kOutput, 3, name), kInvalidArgument);
}

TEST_F (SingleComponentEffectTest, StartsWithTheHostDefaultSetup)
{
	// Read before any setupProcessing call, so these are the values the constructor leaves.
	const ProcessSetup& setup = effect->getProcessSetup ();
	EXPECT_EQ (setup.processMode, kRealtime);
	EXPECT_EQ (setup.symbolicSampleSize, kSample32);
	EXPECT_EQ (setup.maxSamplesPerBlock, 1024);
	EXPECT_DOUBLE_EQ (setup.sampleRate, 44100.0);
}

TEST_F (SingleComponentEffectTest, StoresTheSetupThatTheNextActivationUses)
{
	ProcessSetup first {kRealtime, kSample32, 512, 48000.0};
	// Differs from first in mode, block size and rate, so the recorded activation shows which of
	// the two was used.
	ProcessSetup second {kOffline, kSample32, 64, 96000.0};
	EXPECT_EQ (effect->setupProcessing (first), kResultOk);
	EXPECT_EQ (effect->setupProcessing (second), kResultOk);
	EXPECT_EQ (effect->setActive (true), kResultOk);
	EXPECT_EQ (effect->setActive (false), kResultOk);

	// Two set-ups and one on and off cycle leave one record: storing a set-up does not activate,
	// and switching off is not recorded. The assertion also guards the reads of entry 0 below.
	ASSERT_EQ (effect->activations.size (), 1u);
	EXPECT_EQ (effect->activations[0].processMode, kOffline);
	EXPECT_EQ (effect->activations[0].maxSamplesPerBlock, 64);
	EXPECT_DOUBLE_EQ (effect->activations[0].sampleRate, 96000.0);
}

TEST_F (SingleComponentEffectTest, RefusesAndDoesNotStoreASampleSizeItCannotProcess)
{
	ProcessSetup accepted {kRealtime, kSample32, 256, 48000.0};
	// Block size and rate differ from the accepted set-up as well, so storing even a part of the
	// refused one would show.
	ProcessSetup refused {kRealtime, kSample64, 128, 192000.0};
	ASSERT_EQ (effect->setupProcessing (accepted), kResultOk);
	EXPECT_EQ (effect->setupProcessing (refused), kResultFalse);
	EXPECT_EQ (effect->getProcessSetup ().symbolicSampleSize, kSample32);
	EXPECT_EQ (effect->getProcessSetup ().maxSamplesPerBlock, 256);
	EXPECT_DOUBLE_EQ (effect->getProcessSetup ().sampleRate, 48000.0);
}

TEST_F (SingleComponentEffectTest, AsksTheDerivedClassWhichSampleSizesItProcesses)
{
	// Uses an effect of its own, because the fixture's ProbeEffect would refuse 64-bit samples.
	// The call goes through the base class's setupProcessing, so success means the override was
	// asked.
	IPtr<DoublePrecisionEffect> wide = owned (new DoublePrecisionEffect);
	ProcessSetup setup {kRealtime, kSample64, 128, 88200.0};
	EXPECT_EQ (wide->setupProcessing (setup), kResultOk);
	EXPECT_EQ (wide->getProcessSetup ().symbolicSampleSize, kSample64);
}

TEST_F (SingleComponentEffectTest, ProcessesOnly32BitSamplesByDefault)
{
	EXPECT_EQ (effect->canProcessSampleSize (kSample32), kResultTrue);
	EXPECT_EQ (effect->canProcessSampleSize (kSample64), kResultFalse);
	// 7 is neither sample size constant; an unknown value is refused just like the 64-bit size.
	EXPECT_EQ (effect->canProcessSampleSize (7), kResultFalse);
}

TEST_F (SingleComponentEffectTest, AnswersTheDefaultsOfAnEffectWithoutSpecialNeeds)
{
	TUID controllerClass {};
	EXPECT_EQ (effect->getControllerClassId (controllerClass), kResultFalse);
	EXPECT_EQ (effect->getLatencySamples (), 0u);
	EXPECT_EQ (effect->getTailSamples (), kNoTail);
	EXPECT_EQ (effect->setProcessing (true), kResultOk);
	// Compares the whole mask, so one flag more or less in the default answer fails the test.
	EXPECT_EQ (effect->getProcessContextRequirements (),
	           IProcessContextRequirements::kNeedTempo |
	               IProcessContextRequirements::kNeedTimeSignature |
	               IProcessContextRequirements::kNeedTransportState);
	RoutingInfo in {}, out {};
	EXPECT_EQ (effect->getRoutingInfo (in, out), kNotImplemented);
	EXPECT_EQ (effect->setIoMode (kSimple), kNotImplemented);
	// The default state calls are expected to answer kNotImplemented even when there is no stream.
	EXPECT_EQ (effect->getState (nullptr), kNotImplemented);
	EXPECT_EQ (effect->setState (nullptr), kNotImplemented);
}

TEST_F (SingleComponentEffectTest, ComponentAndControllerStateReachTheSameOverride)
{
	struct StatefulEffect : ProbeEffect
	{
		// IComponent and IEditController both declare getState with this signature, so this one
		// function overrides both.
		tresult PLUGIN_API getState (IBStream*) override
		{
			++calls;
			return kResultOk;
		}
		int calls = 0;
	};
	IPtr<StatefulEffect> stateful = owned (new StatefulEffect);
	// Each temporary pointer holds its interface until the end of the statement. The two calls
	// enter through different interfaces, so a count of 2 means both arrived at the override.
	FUnknownPtr<IComponent> (stateful->unknownCast ())->getState (nullptr);
	FUnknownPtr<IEditController> (stateful->unknownCast ())->getState (nullptr);
	EXPECT_EQ (stateful->calls, 2);
}

TEST_F (SingleComponentEffectTest, TerminateRemovesBusesParametersAndHostReferences)
{
	CountingHandler handler;
	ASSERT_EQ (effect->initialize (nullptr), kResultOk);
	effect->declareStandardBuses ();
	FUnknownPtr<IEditController> controller (effect->unknownCast ());
	controller->setComponentHandler (&handler);
	// One reference is the test's own, the other the effect's.
	EXPECT_EQ (handler.references, 2);

	effect->addLevelParameter ();
	ASSERT_EQ (controller->getParameterCount (), 1);
	// Must undo the buses, the parameter and the handler in one call. The handler is a local that
	// the fixture's effect outlives, so its reference has to be gone by the end of the test.
	EXPECT_EQ (effect->terminate (), kResultOk);

	EXPECT_EQ (effect->getBusCount (kAudio, kInput), 0);
	EXPECT_EQ (effect->getBusCount (kEvent, kInput), 0);
	EXPECT_EQ (controller->getParameterCount (), 0);
	EXPECT_EQ (handler.references, 1) << "the host's handler is released";
}

TEST_F (SingleComponentEffectTest, ReportsNoUnitForAnIndexOutsideTheList)
{
	UnitInfo info {};
	EXPECT_EQ (effect->getUnitCount (), 0);
	EXPECT_EQ (effect->getUnitInfo (0, info), kResultFalse);
	EXPECT_EQ (effect->getUnitInfo (-1, info), kResultFalse);

	// The unit's id is 1 while its index in the list is 0, so the checks below tell the two apart:
	// index 0 finds id 1, and index 1 finds nothing.
	effect->addUnit (new Unit (STR16 ("Root"), 1, kNoParentUnitId));
	ASSERT_EQ (effect->getUnitInfo (0, info), kResultTrue);
	EXPECT_EQ (info.id, 1);
	EXPECT_EQ (effect->getUnitInfo (1, info), kResultFalse);
}

} // namespace
