// Base class for a plug-in whose one object is the VST 3 component, the audio processor and the
// edit controller at once (no separate controller class, no connection between two objects).
//
// Thread contract: the host calls everything on its main (UI) thread while processing is off,
// except process () (audio thread) and setProcessing () (audio or main thread). The bus lists and
// the stored processSetup are written only on the main thread while the plug-in is inactive, so
// process () may read them without locks.
#pragma once

#include "public.sdk/source/vst/vstbus.h"
#include "public.sdk/source/vst/vsteditcontroller.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"

#include <atomic>

namespace Steinberg {
namespace Vst {

class SingleComponentEffect : public EditControllerEx1,
                              public IComponent,
                              public IAudioProcessor,
                              public IProcessContextRequirements
{
public:
	/** Host defaults until the first setupProcessing (): real-time, 32-bit samples, 1024 samples
	    per block, 44100 Hz. */
	SingleComponentEffect ();
	~SingleComponentEffect () override;

	//--- Bus declaration (main thread, plug-in inactive) -------------------------------------
	/** Appends an audio input bus and returns it (owned by the bus list). */
	AudioBus* addAudioInput (const TChar* name, SpeakerArrangement arrangement,
	                         BusType busType = kMain, int32 flags = BusInfo::kDefaultActive);
	/** Appends an audio output bus and returns it (owned by the bus list). */
	AudioBus* addAudioOutput (const TChar* name, SpeakerArrangement arrangement,
	                          BusType busType = kMain, int32 flags = BusInfo::kDefaultActive);
	/** Appends an event input bus with the given number of (MIDI) channels. */
	EventBus* addEventInput (const TChar* name, int32 channels = 16, BusType busType = kMain,
	                         int32 flags = BusInfo::kDefaultActive);
	/** Appends an event output bus with the given number of (MIDI) channels. */
	EventBus* addEventOutput (const TChar* name, int32 channels = 16, BusType busType = kMain,
	                          int32 flags = BusInfo::kDefaultActive);

	/** Removes every audio input and output bus; event buses stay. */
	tresult removeAudioBusses ();
	/** Removes every event input and output bus; audio buses stay. */
	tresult removeEventBusses ();
	/** Removes every bus. */
	tresult removeAllBusses ();
	/** Renames a bus. The host learns of it only through restartComponent (kIoTitlesChanged). */
	tresult renameBus (MediaType type, BusDirection dir, int32 index, const String128 newName);

	/** The bus list of a media type and direction; null for an unknown media type. */
	BusList* getBusList (MediaType type, BusDirection dir);
	/** The audio bus at an index, or null when there is none. */
	AudioBus* getAudioBus (BusDirection dir, int32 index);

	/** The processing set-up stored by the last accepted setupProcessing (). */
	const ProcessSetup& getProcessSetup () const { return processSetup; }

	/** [any thread] A number that changes with every change of the bus lists made through this
	    class (a bus added or removed, an arrangement, an activation, a name), so that processing
	    may keep what it derives from the buses until the number changes. Whoever changes the
	    lists or a bus directly (through getBusList (), getAudioBus () or the protected lists)
	    calls busesChanged (). */
	uint32 getBusesVersion () const { return busesVersion.load (std::memory_order_acquire); }
	/** [main thread, plug-in inactive] Counts a change of the bus lists or of a bus. */
	void busesChanged () { busesVersion.fetch_add (1, std::memory_order_acq_rel); }

	//--- IPluginBase (shared by the component and the edit controller) -----------------------
	/** Refused (kResultFalse) when already initialized. */
	tresult PLUGIN_API initialize (FUnknown* context) SMTG_OVERRIDE;
	/** Removes all buses, then releases units, program lists, parameters and host interfaces. */
	tresult PLUGIN_API terminate () SMTG_OVERRIDE;

	//--- IComponent --------------------------------------------------------------------------
	/** kResultFalse: there is no separate controller class. */
	tresult PLUGIN_API getControllerClassId (TUID classId) SMTG_OVERRIDE;
	tresult PLUGIN_API setIoMode (IoMode mode) SMTG_OVERRIDE;
	int32 PLUGIN_API getBusCount (MediaType type, BusDirection dir) SMTG_OVERRIDE;
	tresult PLUGIN_API getBusInfo (MediaType type, BusDirection dir, int32 index,
	                               BusInfo& bus) SMTG_OVERRIDE;
	tresult PLUGIN_API getRoutingInfo (RoutingInfo& inInfo, RoutingInfo& outInfo) SMTG_OVERRIDE;
	tresult PLUGIN_API activateBus (MediaType type, BusDirection dir, int32 index,
	                                TBool state) SMTG_OVERRIDE;
	/** kResultOk; derived classes prepare for processing here (from processSetup). */
	tresult PLUGIN_API setActive (TBool state) SMTG_OVERRIDE;
	/** One state for component and controller (both interfaces reach these). kNotImplemented. */
	tresult PLUGIN_API setState (IBStream* state) SMTG_OVERRIDE;
	tresult PLUGIN_API getState (IBStream* state) SMTG_OVERRIDE;

	//--- IAudioProcessor ---------------------------------------------------------------------
	/** Accepts up to as many arrangements as there are audio buses in each direction and applies
	    them to the buses in order (kResultTrue); more than that is refused unchanged
	    (kResultFalse); a negative count or a missing array is kInvalidArgument. */
	tresult PLUGIN_API setBusArrangements (SpeakerArrangement* inputs, int32 numIns,
	                                       SpeakerArrangement* outputs,
	                                       int32 numOuts) SMTG_OVERRIDE;
	/** The arrangement of an audio bus; for a bus that does not exist the answer is
	    kInvalidArgument and arr is set to the empty arrangement. */
	tresult PLUGIN_API getBusArrangement (BusDirection dir, int32 index,
	                                      SpeakerArrangement& arr) SMTG_OVERRIDE;
	/** kResultTrue for 32-bit samples, kResultFalse otherwise. */
	tresult PLUGIN_API canProcessSampleSize (int32 symbolicSampleSize) SMTG_OVERRIDE;
	/** 0 samples. */
	uint32 PLUGIN_API getLatencySamples () SMTG_OVERRIDE;
	/** Asks canProcessSampleSize () for the set-up's sample size: refused, the answer is
	    kResultFalse and nothing is stored; otherwise the set-up is stored in processSetup and the
	    answer is kResultOk. */
	tresult PLUGIN_API setupProcessing (ProcessSetup& setup) SMTG_OVERRIDE;
	/** [audio or main thread] kResultOk. */
	tresult PLUGIN_API setProcessing (TBool state) SMTG_OVERRIDE;
	/** [audio thread] One block; every effect implements it. */
	tresult PLUGIN_API process (ProcessData& data) SMTG_OVERRIDE = 0;
	/** kNoTail. */
	uint32 PLUGIN_API getTailSamples () SMTG_OVERRIDE;

	//--- IProcessContextRequirements ---------------------------------------------------------
	/** The processContextRequirements field (asked once, between initialize and setActive). */
	uint32 PLUGIN_API getProcessContextRequirements () SMTG_OVERRIDE;

	//--- IUnitInfo ---------------------------------------------------------------------------
	/** The base's answer for an existing unit index; kResultFalse for any other index (the
	    base's unit vector would throw). */
	tresult PLUGIN_API getUnitInfo (int32 unitIndex, UnitInfo& info) SMTG_OVERRIDE;

	//--- FUnknown / FObject ------------------------------------------------------------------
	/** IComponent, IAudioProcessor and IProcessContextRequirements here; IEditController,
	    IEditController2, IUnitInfo, IPluginBase, IConnectionPoint, IDependent and FUnknown
	    through the edit controller base. All answer this one object with one reference count. */
	tresult PLUGIN_API queryInterface (const TUID iid, void** obj) SMTG_OVERRIDE;
	REFCOUNT_METHODS (EditControllerEx1)
	OBJ_METHODS (SingleComponentEffect, EditControllerEx1)

protected:
	ProcessSetup processSetup;
	BusList audioInputs;
	BusList audioOutputs;
	BusList eventInputs;
	BusList eventOutputs;
	/** IProcessContextRequirements flags; tempo, time signature and transport state unless a
	    derived class asks for more or less before the host's first query. */
	uint32 processContextRequirements;

private:
	std::atomic<uint32> busesVersion {0};
};

} // namespace Vst
} // namespace Steinberg
