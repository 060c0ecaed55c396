/*
 * Stands in for a host's component handler and logs what it is told: each edit, restart, dirty,
 * editor or group call becomes one entry in record_, in order of arrival. The calls all go through
 * record(), which answers kResultOk, so the caller carries on as if a host had agreed. One mutex
 * guards the log, so it can be read while another thread is still reporting. The object's lifetime
 * follows its reference count.
 */
#include "componenthandlerrecorder.h"

namespace Vst3Harness {

using namespace Steinberg;
using namespace Steinberg::Vst;

std::vector<ComponentHandlerRecorder::Call> ComponentHandlerRecorder::calls () const
{
	std::lock_guard<std::mutex> guard (lock);
	return record_;
}

// Takes no lock itself: callsOf() does, and locking a std::mutex twice on one thread is undefined.
size_t ComponentHandlerRecorder::count (Kind kind) const
{
	return callsOf (kind).size ();
}

std::vector<ComponentHandlerRecorder::Call> ComponentHandlerRecorder::callsOf (Kind kind) const
{
	std::lock_guard<std::mutex> guard (lock);
	std::vector<Call> matching;
	for (const Call& call : record_)
	{
		if (call.kind == kind)
			matching.push_back (call);
	}
	// A copy, so later calls or clear() don't affect what the caller holds.
	return matching;
}

void ComponentHandlerRecorder::clear ()
{
	std::lock_guard<std::mutex> guard (lock);
	record_.clear ();
}

tresult ComponentHandlerRecorder::record (Kind kind, ParamID id, ParamValue value, int32 flags)
{
	std::lock_guard<std::mutex> guard (lock);
	record_.push_back ({kind, id, value, flags});
	return kResultOk;
}

tresult PLUGIN_API ComponentHandlerRecorder::beginEdit (ParamID id)
{
	return record (Kind::kBeginEdit, id);
}

tresult PLUGIN_API ComponentHandlerRecorder::performEdit (ParamID id, ParamValue valueNormalized)
{
	return record (Kind::kPerformEdit, id, valueNormalized);
}

tresult PLUGIN_API ComponentHandlerRecorder::endEdit (ParamID id)
{
	return record (Kind::kEndEdit, id);
}

tresult PLUGIN_API ComponentHandlerRecorder::restartComponent (int32 flags)
{
	return record (Kind::kRestartComponent, 0, 0.0, flags);
}

tresult PLUGIN_API ComponentHandlerRecorder::setDirty (TBool state)
{
	// The state travels in the flags field, as 1 or 0.
	return record (Kind::kSetDirty, 0, 0.0, state ? 1 : 0);
}

tresult PLUGIN_API ComponentHandlerRecorder::requestOpenEditor (FIDString /*name*/)
{
	return record (Kind::kRequestOpenEditor);
}

tresult PLUGIN_API ComponentHandlerRecorder::startGroupEdit ()
{
	return record (Kind::kStartGroupEdit);
}

tresult PLUGIN_API ComponentHandlerRecorder::finishGroupEdit ()
{
	return record (Kind::kFinishGroupEdit);
}

tresult PLUGIN_API ComponentHandlerRecorder::queryInterface (const TUID iid, void** obj)
{
	// FUnknown is reached through IComponentHandler because the two handler interfaces each bring
	// their own FUnknown base, and a direct cast would be ambiguous. Using the same one each time
	// also keeps the object's identity stable.
	QUERY_INTERFACE (iid, obj, FUnknown::iid, IComponentHandler)
	QUERY_INTERFACE (iid, obj, IComponentHandler::iid, IComponentHandler)
	QUERY_INTERFACE (iid, obj, IComponentHandler2::iid, IComponentHandler2)
	*obj = nullptr;
	return kNoInterface;
}

uint32 PLUGIN_API ComponentHandlerRecorder::addRef ()
{
	return static_cast<uint32> (++references);
}

uint32 PLUGIN_API ComponentHandlerRecorder::release ()
{
	// The count is kept in a local because the member is gone after delete. The object must
	// therefore come from new.
	const int32 remaining = --references;
	if (remaining == 0)
		delete this;
	return static_cast<uint32> (remaining);
}

} // namespace Vst3Harness
