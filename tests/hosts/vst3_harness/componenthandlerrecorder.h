// The host's component handler, recording every call a plug-in makes on it.
//
// Thread contract: any thread may call the handler (calls are recorded under a lock); read the
// record from the test's thread.
#pragma once

#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <atomic>
#include <cstddef>
#include <mutex>
#include <vector>

namespace Vst3Harness {

class ComponentHandlerRecorder : public Steinberg::Vst::IComponentHandler,
                                 public Steinberg::Vst::IComponentHandler2
{
public:
	enum class Kind
	{
		kBeginEdit,
		kPerformEdit,
		kEndEdit,
		kRestartComponent,
		kSetDirty,
		kRequestOpenEditor,
		kStartGroupEdit,
		kFinishGroupEdit
	};

	struct Call
	{
		Kind kind;
		Steinberg::Vst::ParamID id;       // the edits
		Steinberg::Vst::ParamValue value; // performEdit
		Steinberg::int32 flags;           // restartComponent; setDirty: 1 or 0
	};

	/** Heap object with one reference (use through IPtr). */
	ComponentHandlerRecorder () = default;

	std::vector<Call> calls () const;
	size_t count (Kind kind) const;
	/** The calls of one kind, in order. */
	std::vector<Call> callsOf (Kind kind) const;
	void clear ();

	//--- IComponentHandler
	Steinberg::tresult PLUGIN_API beginEdit (Steinberg::Vst::ParamID id) override;
	Steinberg::tresult PLUGIN_API performEdit (Steinberg::Vst::ParamID id,
	                                           Steinberg::Vst::ParamValue valueNormalized) override;
	Steinberg::tresult PLUGIN_API endEdit (Steinberg::Vst::ParamID id) override;
	Steinberg::tresult PLUGIN_API restartComponent (Steinberg::int32 flags) override;

	//--- IComponentHandler2
	Steinberg::tresult PLUGIN_API setDirty (Steinberg::TBool state) override;
	Steinberg::tresult PLUGIN_API requestOpenEditor (Steinberg::FIDString name) override;
	Steinberg::tresult PLUGIN_API startGroupEdit () override;
	Steinberg::tresult PLUGIN_API finishGroupEdit () override;

	//--- FUnknown
	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
	Steinberg::uint32 PLUGIN_API addRef () override;
	Steinberg::uint32 PLUGIN_API release () override;

private:
	virtual ~ComponentHandlerRecorder () = default;
	Steinberg::tresult record (Kind kind, Steinberg::Vst::ParamID id = 0,
	                           Steinberg::Vst::ParamValue value = 0.0, Steinberg::int32 flags = 0);

	std::atomic<Steinberg::int32> references {1};
	mutable std::mutex lock;
	std::vector<Call> record_;
};

} // namespace Vst3Harness
