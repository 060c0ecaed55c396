// One plug-in instance driven the way a host drives it: created through the module's factory as
// IComponent, initialized with a host context, given a recording component handler, set up and
// activated, and terminated and released at the end.
//
// Single-component plug-ins only: the edit controller is the component object itself (queried
// from it), as with Tavelmoor.
//
// Thread contract: one thread; the test plays the host's main and audio threads in turn.
#pragma once

#include "componenthandlerrecorder.h"
#include "module.h"

#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <memory>
#include <string>
#include <vector>

namespace Steinberg {
namespace Vst {
class HostApplication;
}
} // namespace Steinberg

namespace Vst3Harness {

class PluginInstance
{
public:
	/** Creates the class through the factory (createInstance for IComponent) and queries its
	    IAudioProcessor and IEditController. Null, with the reason in error, when any is
	    missing. The module must outlive the instance. */
	static std::unique_ptr<PluginInstance> create (Module& module,
	                                               const Steinberg::TUID classId,
	                                               std::string& error);
	/** The same for the module's first class of category "Audio Module Class". */
	static std::unique_ptr<PluginInstance> createAudioEffect (Module& module, std::string& error);

	/** Deactivates when active, terminates when initialized, releases everything. */
	~PluginInstance ();
	PluginInstance (const PluginInstance&) = delete;
	PluginInstance& operator= (const PluginInstance&) = delete;

	/** IComponent::initialize with the context (the harness's own HostApplication when null),
	    then IEditController::setComponentHandler with the recorder. Answers initialize's
	    result; the handler is only set when that is kResultOk. */
	Steinberg::tresult initialize (Steinberg::FUnknown* hostContext = nullptr);
	/** Deactivates when active, clears the component handler and calls terminate (). */
	Steinberg::tresult terminate ();
	bool isInitialized () const { return initialized; }

	Steinberg::Vst::IComponent* component () const { return componentPtr; }
	Steinberg::Vst::IAudioProcessor* processor () const { return processorPtr; }
	Steinberg::Vst::IEditController* controller () const { return controllerPtr; }
	/** Any other interface of the instance (null when it does not have it). */
	template <class Interface>
	Steinberg::IPtr<Interface> query () const
	{
		return Steinberg::FUnknownPtr<Interface> (componentPtr.get ());
	}

	ComponentHandlerRecorder& componentHandler () { return *handler; }
	/** The harness's host context (a Steinberg::Vst::HostApplication, which is not reference
	    counted: the instance owns it). */
	Steinberg::FUnknown* hostApplication () const;

	/** IAudioProcessor::setupProcessing with that set-up. */
	Steinberg::tresult setupProcessing (double sampleRate, Steinberg::int32 maxSamplesPerBlock,
	                                    Steinberg::int32 symbolicSampleSize = Steinberg::Vst::kSample32,
	                                    Steinberg::int32 processMode = Steinberg::Vst::kRealtime);
	/** As a host starts processing: activates every bus flagged kDefaultActive, then
	    setActive (true) and setProcessing (true). Answers setActive's result. */
	Steinberg::tresult activate ();
	/** setProcessing (false), setActive (false). */
	Steinberg::tresult deactivate ();
	bool isActive () const { return active; }

	std::vector<Steinberg::Vst::BusInfo> busInfos (Steinberg::Vst::MediaType type,
	                                               Steinberg::Vst::BusDirection direction) const;
	std::vector<Steinberg::Vst::ParameterInfo> parameterInfos () const;

	/** IComponent::getState into bytes; false when the plug-in refuses. */
	bool saveState (std::vector<char>& bytes) const;
	/** As a host restores a project: IComponent::setState, then
	    IEditController::setComponentState with the same bytes. Answers the first failure. */
	Steinberg::tresult loadState (const std::vector<char>& bytes);

private:
	PluginInstance () = default;

	Steinberg::IPtr<Steinberg::Vst::IComponent> componentPtr;
	Steinberg::IPtr<Steinberg::Vst::IAudioProcessor> processorPtr;
	Steinberg::IPtr<Steinberg::Vst::IEditController> controllerPtr;
	std::unique_ptr<Steinberg::Vst::HostApplication> host;
	Steinberg::IPtr<ComponentHandlerRecorder> handler;
	bool initialized = false;
	bool active = false;
};

} // namespace Vst3Harness
