/*
 * Keeps the four bus lists of a plug-in (audio and event, input and output) and answers the host's
 * component and processor calls from them, leaving controller and unit work to EditControllerEx1.
 * A bus request goes through getBusList, which picks the list, and isValidIndex, which guards the
 * access; getAudioBus joins the two for audio. Changes to the lists or their buses call
 * busesChanged, while refused requests return before it and leave the version as it was.
 * setupProcessing replaces the constructor's default processSetup once the sample size is
 * accepted. Calls with nothing to do at this level give a fixed answer that derived effects may
 * override.
 */
#include "singlecomponenteffect.h"

namespace Steinberg {
namespace Vst {

namespace {

// The returned pointer carries no reference of its own: it dangles once the bus leaves the list,
// unless the caller has added one.
template <class BusClass>
BusClass* appendBus (BusList& list, BusClass* bus)
{
	list.emplace_back (bus, false); // the list takes over the creation reference
	return bus;
}

// Also takes the null that getBusList gives for an unknown type or direction, so callers need one
// test before at (). With 2 buses, indexes 0 and 1 pass while -1 and 2 fail; an empty list has no
// valid index.
bool isValidIndex (const BusList* list, int32 index)
{
	return list && index >= 0 && index < static_cast<int32> (list->size ());
}

} // namespace

// Each list is built with the same media type and direction under which getBusList hands it out;
// the two places must stay in step.
SingleComponentEffect::SingleComponentEffect ()
: audioInputs (kAudio, kInput)
, audioOutputs (kAudio, kOutput)
, eventInputs (kEvent, kInput)
, eventOutputs (kEvent, kOutput)
, processContextRequirements (IProcessContextRequirements::kNeedTempo |
                              IProcessContextRequirements::kNeedTimeSignature |
                              IProcessContextRequirements::kNeedTransportState)
{
	processSetup.processMode = kRealtime;
	processSetup.symbolicSampleSize = kSample32;
	processSetup.maxSamplesPerBlock = 1024;
	processSetup.sampleRate = 44100.0;
}

SingleComponentEffect::~SingleComponentEffect () = default;

AudioBus* SingleComponentEffect::addAudioInput (const TChar* name, SpeakerArrangement arrangement,
                                                BusType busType, int32 flags)
{
	busesChanged ();
	return appendBus (audioInputs, new AudioBus (name, busType, flags, arrangement));
}

AudioBus* SingleComponentEffect::addAudioOutput (const TChar* name, SpeakerArrangement arrangement,
                                                 BusType busType, int32 flags)
{
	busesChanged ();
	return appendBus (audioOutputs, new AudioBus (name, busType, flags, arrangement));
}

EventBus* SingleComponentEffect::addEventInput (const TChar* name, int32 channels, BusType busType,
                                                int32 flags)
{
	busesChanged ();
	return appendBus (eventInputs, new EventBus (name, busType, flags, channels));
}

EventBus* SingleComponentEffect::addEventOutput (const TChar* name, int32 channels, BusType busType,
                                                 int32 flags)
{
	busesChanged ();
	return appendBus (eventOutputs, new EventBus (name, busType, flags, channels));
}

tresult SingleComponentEffect::removeAudioBusses ()
{
	busesChanged ();
	audioInputs.clear ();
	audioOutputs.clear ();
	return kResultOk;
}

tresult SingleComponentEffect::removeEventBusses ()
{
	busesChanged ();
	eventInputs.clear ();
	eventOutputs.clear ();
	return kResultOk;
}

// Both steps count a change, even on empty lists, so one call raises the version by 2. Compare the
// version for equality only; it is not a count of calls.
tresult SingleComponentEffect::removeAllBusses ()
{
	removeAudioBusses ();
	removeEventBusses ();
	return kResultOk;
}

tresult SingleComponentEffect::renameBus (MediaType type, BusDirection dir, int32 index,
                                          const String128 newName)
{
	BusList* list = getBusList (type, dir);
	// Tested before busesChanged, so a refused rename does not make processing rebuild what it
	// derived from the buses.
	if (!isValidIndex (list, index) || !newName)
		return kInvalidArgument;
	busesChanged ();
	list->at (static_cast<size_t> (index))->setName (newName);
	return kResultTrue;
}

BusList* SingleComponentEffect::getBusList (MediaType type, BusDirection dir)
{
	// Without this test the conditionals below would take an unknown direction for an output.
	if (dir != kInput && dir != kOutput)
		return nullptr;
	if (type == kAudio)
		return dir == kInput ? &audioInputs : &audioOutputs;
	if (type == kEvent)
		return dir == kInput ? &eventInputs : &eventOutputs;
	return nullptr;
}

AudioBus* SingleComponentEffect::getAudioBus (BusDirection dir, int32 index)
{
	BusList* list = getBusList (kAudio, dir);
	if (!isValidIndex (list, index))
		return nullptr;
	// FCast checks the object's class at run time and gives null for a bus that is not an
	// AudioBus, so callers must test the result even for an index within the list.
	return FCast<AudioBus> (list->at (static_cast<size_t> (index)).get ());
}

tresult PLUGIN_API SingleComponentEffect::initialize (FUnknown* context)
{
	return EditControllerEx1::initialize (context);
}

tresult PLUGIN_API SingleComponentEffect::terminate ()
{
	// Bus pointers kept from the add methods are no longer valid after this unless they hold their
	// own reference. It must run before the base's terminate only in the sense that the lists
	// belong to this class; the base does not know them.
	removeAllBusses ();
	return EditControllerEx1::terminate ();
}

tresult PLUGIN_API SingleComponentEffect::getControllerClassId (TUID /*classId*/)
{
	return kResultFalse;
}

tresult PLUGIN_API SingleComponentEffect::setIoMode (IoMode /*mode*/)
{
	return kNotImplemented;
}

int32 PLUGIN_API SingleComponentEffect::getBusCount (MediaType type, BusDirection dir)
{
	const BusList* list = getBusList (type, dir);
	// The result is a count, not a status, so an unknown type or direction reads as 0 buses.
	return list ? static_cast<int32> (list->size ()) : 0;
}

tresult PLUGIN_API SingleComponentEffect::getBusInfo (MediaType type, BusDirection dir,
                                                      int32 index, BusInfo& bus)
{
	BusList* list = getBusList (type, dir);
	if (!isValidIndex (list, index))
		return kInvalidArgument;
	// The list, not the bus, determines type and direction, so they are filled in here; getInfo
	// adds what the bus itself knows. A bad index leaves the record untouched.
	bus.mediaType = type;
	bus.direction = dir;
	return list->at (static_cast<size_t> (index))->getInfo (bus) ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API SingleComponentEffect::getRoutingInfo (RoutingInfo& /*inInfo*/,
                                                          RoutingInfo& /*outInfo*/)
{
	return kNotImplemented;
}

tresult PLUGIN_API SingleComponentEffect::activateBus (MediaType type, BusDirection dir,
                                                       int32 index, TBool state)
{
	BusList* list = getBusList (type, dir);
	if (!isValidIndex (list, index))
		return kInvalidArgument;
	// Counted even when the bus already has the requested state.
	busesChanged ();
	list->at (static_cast<size_t> (index))->setActive (state);
	return kResultTrue;
}

tresult PLUGIN_API SingleComponentEffect::setActive (TBool /*state*/)
{
	return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::setState (IBStream* /*state*/)
{
	return kNotImplemented;
}

tresult PLUGIN_API SingleComponentEffect::getState (IBStream* /*state*/)
{
	return kNotImplemented;
}

tresult PLUGIN_API SingleComponentEffect::setBusArrangements (SpeakerArrangement* inputs,
                                                              int32 numIns,
                                                              SpeakerArrangement* outputs,
                                                              int32 numOuts)
{
	// A null array is accepted as long as its count is 0.
	if (numIns < 0 || numOuts < 0 || (numIns > 0 && !inputs) || (numOuts > 0 && !outputs))
		return kInvalidArgument;
	// Check every bus first: a refused request leaves all arrangements as they were.
	for (int32 i = 0; i < numIns; ++i)
	{
		// With one input bus and numIns 2, index 1 finds no bus and the request ends here. Asking
		// for fewer than exist passes, and the remaining buses keep their arrangements.
		if (!getAudioBus (kInput, i))
			return kResultFalse;
	}
	for (int32 i = 0; i < numOuts; ++i)
	{
		if (!getAudioBus (kOutput, i))
			return kResultFalse;
	}
	busesChanged ();
	// The pointers need no second null test, since both directions were checked above and nothing
	// in between removes a bus.
	for (int32 i = 0; i < numIns; ++i)
		getAudioBus (kInput, i)->setArrangement (inputs[i]);
	for (int32 i = 0; i < numOuts; ++i)
		getAudioBus (kOutput, i)->setArrangement (outputs[i]);
	return kResultTrue;
}

tresult PLUGIN_API SingleComponentEffect::getBusArrangement (BusDirection dir, int32 index,
                                                             SpeakerArrangement& arr)
{
	if (AudioBus* bus = getAudioBus (dir, index))
	{
		arr = bus->getArrangement ();
		return kResultTrue;
	}
	// Written on failure too, so a caller that ignores the result does not read an old value.
	arr = SpeakerArr::kEmpty;
	return kInvalidArgument;
}

tresult PLUGIN_API SingleComponentEffect::canProcessSampleSize (int32 symbolicSampleSize)
{
	return symbolicSampleSize == kSample32 ? kResultTrue : kResultFalse;
}

uint32 PLUGIN_API SingleComponentEffect::getLatencySamples ()
{
	return 0;
}

tresult PLUGIN_API SingleComponentEffect::setupProcessing (ProcessSetup& setup)
{
	// Goes through the virtual method, so a derived class that accepts further sample sizes only
	// overrides canProcessSampleSize. Sample rate and block size are stored as given.
	if (canProcessSampleSize (setup.symbolicSampleSize) != kResultTrue)
		return kResultFalse;
	processSetup = setup;
	return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::setProcessing (TBool /*state*/)
{
	return kResultOk;
}

uint32 PLUGIN_API SingleComponentEffect::getTailSamples ()
{
	return kNoTail;
}

uint32 PLUGIN_API SingleComponentEffect::getProcessContextRequirements ()
{
	return processContextRequirements;
}

tresult PLUGIN_API SingleComponentEffect::getUnitInfo (int32 unitIndex, UnitInfo& info)
{
	// With 2 units, indexes 0 and 1 reach the base, while -1 and 2 are refused and leave info
	// untouched.
	if (unitIndex < 0 || unitIndex >= getUnitCount ())
		return kResultFalse;
	return EditControllerEx1::getUnitInfo (unitIndex, info);
}

tresult PLUGIN_API SingleComponentEffect::queryInterface (const TUID iid, void** obj)
{
	// Each interface base has its own address inside the object, so the pointer must be cast to
	// the interface asked for. FUnknown is reachable through several bases; leaving it to
	// EditControllerEx1 gives the same pointer for every such query.
	QUERY_INTERFACE (iid, obj, IComponent::iid, IComponent)
	QUERY_INTERFACE (iid, obj, IAudioProcessor::iid, IAudioProcessor)
	QUERY_INTERFACE (iid, obj, IProcessContextRequirements::iid, IProcessContextRequirements)
	return EditControllerEx1::queryInterface (iid, obj);
}

} // namespace Vst
} // namespace Steinberg
