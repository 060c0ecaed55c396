// A small effect built on SingleComponentEffect, loaded as a real bundle by the tests: stereo in
// and out plus an event input, "Gain" (0 to 2, default 1), "Bypass" and a read-only "Peak" meter
// that reports each block's output peak to the host.
//
// Thread contract: process () on the audio thread; everything else on the main thread. The
// processing values are atomics because setState () may run while processing.
#pragma once

#include "singlecomponenteffect.h"

#include <atomic>

namespace SdkTestBundle {

class TestEffect : public Steinberg::Vst::SingleComponentEffect
{
public:
	enum ParameterIds : Steinberg::Vst::ParamID
	{
		kGainId = 1,
		kBypassId = 2,
		kPeakId = 3
	};

	static const Steinberg::FUID classId;
	static Steinberg::FUnknown* createInstance (void* context);

	Steinberg::tresult PLUGIN_API initialize (Steinberg::FUnknown* context) override;
	Steinberg::tresult PLUGIN_API setActive (Steinberg::TBool state) override;
	Steinberg::tresult PLUGIN_API process (Steinberg::Vst::ProcessData& data) override;
	/** A quarter second at the sample rate the last activation found in the stored set-up. */
	Steinberg::uint32 PLUGIN_API getTailSamples () override;
	Steinberg::tresult PLUGIN_API setState (Steinberg::IBStream* state) override;
	Steinberg::tresult PLUGIN_API getState (Steinberg::IBStream* state) override;
	Steinberg::tresult PLUGIN_API setComponentState (Steinberg::IBStream* state) override;

	OBJ_METHODS (TestEffect, SingleComponentEffect)

private:
	void applyChanges (Steinberg::Vst::IParameterChanges* changes);

	std::atomic<double> gain {1.0};
	std::atomic<bool> bypass {false};
	double activeSampleRate = 0.0;
	Steinberg::int32 activeMaxBlock = 0;
};

} // namespace SdkTestBundle
