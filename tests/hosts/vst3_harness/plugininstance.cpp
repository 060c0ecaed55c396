/*
 * Creates a plug-in object through a module's factory and takes it through the calls of a host
 * session. create () gets the component and queries the processor and controller from that same
 * object; the caller then initializes, sets up and activates it. The initialized and active flags
 * record how far this got, so that teardown undoes just the steps that succeeded. Bus and
 * parameter lists are read from the plug-in anew on each call, and state travels as bytes through
 * memory streams.
 */
#include "plugininstance.h"

#include "public.sdk/source/common/memorystream.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"

namespace Vst3Harness {

using namespace Steinberg;
using namespace Steinberg::Vst;

std::unique_ptr<PluginInstance> PluginInstance::create (Module& module, const TUID classId,
                                                        std::string& error)
{
	std::unique_ptr<PluginInstance> instance (new PluginInstance);
	IComponent* component = nullptr;
	const tresult created = module.factory ()->createInstance (
	    classId, IComponent::iid, reinterpret_cast<void**> (&component));
	if (created != kResultOk || !component)
	{
		error = "createInstance did not answer an IComponent";
		return nullptr;
	}
	// owned () takes over the reference that createInstance () handed out without adding another.
	// The two FUnknownPtr queries leave a null pointer when the object lacks the interface.
	instance->componentPtr = owned (component);
	instance->processorPtr = FUnknownPtr<IAudioProcessor> (component);
	instance->controllerPtr = FUnknownPtr<IEditController> (component);
	// On this early return the destructor runs with initialized still false, so it skips terminate
	// (), which would use the missing controller.
	if (!instance->processorPtr || !instance->controllerPtr)
	{
		error = "the instance is not IAudioProcessor and IEditController in one object";
		return nullptr;
	}
	instance->host = std::make_unique<HostApplication> ();
	instance->handler = owned (new ComponentHandlerRecorder);
	return instance;
}

std::unique_ptr<PluginInstance> PluginInstance::createAudioEffect (Module& module,
                                                                   std::string& error)
{
	TUID classId;
	if (!module.findClass (kVstAudioEffectClass, classId))
	{
		error = "the factory has no class of category " + std::string (kVstAudioEffectClass);
		return nullptr;
	}
	return create (module, classId, error);
}

PluginInstance::~PluginInstance ()
{
	// Members are destroyed in reverse order of declaration, which would release handler and host
	// before the interface pointers. The resets below turn that order round.
	if (initialized)
		terminate ();
	// The plug-in goes first: it may still hold the host context until it is destroyed.
	controllerPtr = nullptr;
	processorPtr = nullptr;
	componentPtr = nullptr;
}

FUnknown* PluginInstance::hostApplication () const
{
	return host.get ();
}

tresult PluginInstance::initialize (FUnknown* hostContext)
{
	const tresult result = componentPtr->initialize (hostContext ? hostContext : hostApplication ());
	// After a failure initialized stays false, so the destructor does not terminate a component
	// that never started.
	if (result != kResultOk)
		return result;
	initialized = true;
	controllerPtr->setComponentHandler (handler);
	return result;
}

tresult PluginInstance::terminate ()
{
	if (active)
		deactivate ();
	controllerPtr->setComponentHandler (nullptr);
	// Cleared whatever the component answers next, so the destructor does not terminate it a
	// second time.
	initialized = false;
	return componentPtr->terminate ();
}

tresult PluginInstance::setupProcessing (double sampleRate, int32 maxSamplesPerBlock,
                                         int32 symbolicSampleSize, int32 processMode)
{
	// The fields follow the order of ProcessSetup, which is not the order of this method's
	// parameters.
	ProcessSetup setup {processMode, symbolicSampleSize, maxSamplesPerBlock, sampleRate};
	return processorPtr->setupProcessing (setup);
}

tresult PluginInstance::activate ()
{
	// Covers four lists: audio in, audio out, event in and event out. The buses are switched
	// before setActive (true), so the component knows them when it starts.
	for (MediaType type : {MediaType (kAudio), MediaType (kEvent)})
	{
		for (BusDirection direction : {BusDirection (kInput), BusDirection (kOutput)})
		{
			const std::vector<BusInfo> buses = busInfos (type, direction);
			for (size_t index = 0; index < buses.size (); ++index)
			{
				if (buses[index].flags & BusInfo::kDefaultActive)
					componentPtr->activateBus (type, direction, static_cast<int32> (index), true);
			}
		}
	}
	const tresult result = componentPtr->setActive (true);
	// When setActive () fails, processing is not started and active stays false, so terminate ()
	// will not call deactivate ().
	if (result == kResultOk)
	{
		active = true;
		processorPtr->setProcessing (true);
	}
	return result;
}

tresult PluginInstance::deactivate ()
{
	// Reverses the order of activate (): processing stops before the component goes inactive.
	processorPtr->setProcessing (false);
	active = false;
	return componentPtr->setActive (false);
}

std::vector<BusInfo> PluginInstance::busInfos (MediaType type, BusDirection direction) const
{
	std::vector<BusInfo> buses;
	const int32 count = componentPtr->getBusCount (type, direction);
	for (int32 index = 0; index < count; ++index)
	{
		// Starts zeroed, so a field the plug-in leaves alone reads as 0. An entry it refuses to
		// describe is left out of the list.
		BusInfo info {};
		if (componentPtr->getBusInfo (type, direction, index, info) == kResultOk)
			buses.push_back (info);
	}
	return buses;
}

std::vector<ParameterInfo> PluginInstance::parameterInfos () const
{
	std::vector<ParameterInfo> parameters;
	const int32 count = controllerPtr->getParameterCount ();
	for (int32 index = 0; index < count; ++index)
	{
		ParameterInfo info {};
		if (controllerPtr->getParameterInfo (index, info) == kResultOk)
			parameters.push_back (info);
	}
	return parameters;
}

bool PluginInstance::saveState (std::vector<char>& bytes) const
{
	IPtr<MemoryStream> stream = owned (new MemoryStream);
	if (componentPtr->getState (stream) != kResultOk)
		return false;
	// Reached only after getState () succeeded, so a refusal leaves the caller's bytes as they
	// were. A stream without data gives empty bytes and still answers true.
	bytes.clear ();
	if (const char* data = stream->getData ())
		bytes.assign (data, data + stream->getSize ());
	return true;
}

tresult PluginInstance::loadState (const std::vector<char>& bytes)
{
	// The stream reads straight from the caller's bytes, without a copy; the cast is there because
	// its constructor takes a non-const pointer.
	IPtr<MemoryStream> forComponent =
	    owned (new MemoryStream (const_cast<char*> (bytes.data ()), static_cast<TSize> (bytes.size ())));
	const tresult componentResult = componentPtr->setState (forComponent);
	if (componentResult != kResultOk)
		return componentResult;
	// setState () has moved the read position of the first stream, so the controller gets its own,
	// starting at byte 0.
	IPtr<MemoryStream> forController =
	    owned (new MemoryStream (const_cast<char*> (bytes.data ()), static_cast<TSize> (bytes.size ())));
	return controllerPtr->setComponentState (forController);
}

} // namespace Vst3Harness
