/*
 * Holds the parameter changes of one block in a fixed set of queues, each with a fixed set of
 * points. A queue slot goes through a cycle: it starts retired, addQueue resets it for a
 * parameter, points are inserted in offset order, and clear retires it again. The slots outlive
 * the block, so a plug-in that keeps a queue pointer too long still reaches a live object, which
 * counts the access. The host-side readers bypass that count.
 */
#include "parameterchanges.h"

namespace Vst3Harness {

using namespace Steinberg;
using namespace Steinberg::Vst;

ParamValueQueue::ParamValueQueue (int32 capacity)
: points (static_cast<size_t> (capacity > 0 ? capacity : 1))
{
}

void ParamValueQueue::reset (ParamID id)
{
	// lateAccesses is deliberately not reset here, so the tally survives reuse of the slot.
	parameterId = id;
	count = 0;
	retired = false;
}

void ParamValueQueue::retire ()
{
	retired = true;
	// With no points left, a late getPoint fails, while parameterId keeps its old value.
	count = 0;
}

int32 ParamValueQueue::offsetAt (int32 index) const
{
	// The check is against the capacity, so an index between count and the capacity returns an
	// unused slot rather than throwing.
	return points.at (static_cast<size_t> (index)).sampleOffset;
}

ParamValue ParamValueQueue::valueAt (int32 index) const
{
	return points.at (static_cast<size_t> (index)).value;
}

void ParamValueQueue::noteAccess ()
{
	// The four queue methods of the interface call this first; queryInterface, addRef and release
	// do not.
	if (retired)
		++lateAccesses;
}

ParamID PLUGIN_API ParamValueQueue::getParameterId ()
{
	noteAccess ();
	return parameterId;
}

int32 PLUGIN_API ParamValueQueue::getPointCount ()
{
	noteAccess ();
	return count;
}

tresult PLUGIN_API ParamValueQueue::getPoint (int32 index, int32& sampleOffset, ParamValue& value)
{
	noteAccess ();
	if (index < 0 || index >= count)
		return kResultFalse;
	sampleOffset = points[static_cast<size_t> (index)].sampleOffset;
	value = points[static_cast<size_t> (index)].value;
	return kResultTrue;
}

tresult PLUGIN_API ParamValueQueue::addPoint (int32 sampleOffset, ParamValue value, int32& index)
{
	noteAccess ();
	int32 position = 0;
	// Finds the first point not earlier than the new one: with offsets 0 and 64 in the queue,
	// offset 32 stops at position 1.
	while (position < count && points[static_cast<size_t> (position)].sampleOffset < sampleOffset)
		++position;
	// This comes before the test for a full queue, so an existing point can still be changed when
	// no slot is free.
	if (position < count && points[static_cast<size_t> (position)].sampleOffset == sampleOffset)
	{
		points[static_cast<size_t> (position)].value = value;
		index = position;
		return kResultTrue;
	}
	if (count == capacity ())
		return kResultFalse;
	// Moving from the end backwards keeps each point from being overwritten before it is copied.
	for (int32 k = count; k > position; --k)
		points[static_cast<size_t> (k)] = points[static_cast<size_t> (k - 1)];
	points[static_cast<size_t> (position)] = {sampleOffset, value};
	++count;
	index = position;
	return kResultTrue;
}

tresult PLUGIN_API ParamValueQueue::queryInterface (const TUID iid, void** obj)
{
	QUERY_INTERFACE (iid, obj, FUnknown::iid, IParamValueQueue)
	QUERY_INTERFACE (iid, obj, IParamValueQueue::iid, IParamValueQueue)
	*obj = nullptr;
	return kNoInterface;
}

ParameterChanges::ParameterChanges (int32 maxQueues, int32 maxPointsPerQueue)
{
	// The vector never grows after construction, so pointers to its queues stay valid for the life
	// of this object.
	queues.reserve (static_cast<size_t> (maxQueues > 0 ? maxQueues : 1));
	for (int32 k = 0; k < (maxQueues > 0 ? maxQueues : 1); ++k)
	{
		queues.emplace_back (maxPointsPerQueue);
		queues.back ().retire ();
	}
}

ParamValueQueue* ParameterChanges::addQueue (ParamID id)
{
	// Reusing the existing queue keeps each parameter to a single entry in the list.
	if (ParamValueQueue* existing = findQueue (id))
		return existing;
	if (count == static_cast<int32> (queues.size ()))
		return nullptr;
	ParamValueQueue& slot = queues[static_cast<size_t> (count++)];
	slot.reset (id);
	return &slot;
}

bool ParameterChanges::addChange (ParamID id, int32 sampleOffset, ParamValue value)
{
	// addQueue resets a slot before handing it out, so adding a point here does not count as a
	// late access.
	ParamValueQueue* target = addQueue (id);
	int32 index = 0;
	return target && target->addPoint (sampleOffset, value, index) == kResultTrue;
}

void ParameterChanges::clear ()
{
	// Covers the unused slots as well, which are already retired, so the loop needs no bound from
	// count.
	for (ParamValueQueue& slot : queues)
		slot.retire ();
	count = 0;
}

ParamValueQueue* ParameterChanges::findQueue (ParamID id)
{
	// Slots past count are skipped because they keep the ID of an earlier block and could match
	// wrongly.
	for (int32 k = 0; k < count; ++k)
	{
		ParamValueQueue& slot = queues[static_cast<size_t> (k)];
		if (slot.id () == id)
			return &slot;
	}
	return nullptr;
}

ParamValueQueue* ParameterChanges::queue (int32 index)
{
	if (index < 0 || index >= count)
		return nullptr;
	return &queues[static_cast<size_t> (index)];
}

int32 ParameterChanges::accessesWhileRetired () const
{
	int32 total = 0;
	// Goes over all slots, not just those in use, because late accesses mostly fall on queues that
	// clear has taken out of the list.
	for (const ParamValueQueue& slot : queues)
		total += slot.accessesWhileRetired ();
	return total;
}

int32 PLUGIN_API ParameterChanges::getParameterCount ()
{
	return count;
}

IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData (int32 index)
{
	return queue (index);
}

IParamValueQueue* PLUGIN_API ParameterChanges::addParameterData (const ParamID& id, int32& index)
{
	ParamValueQueue* target = addQueue (id);
	if (!target)
	{
		index = -1;
		return nullptr;
	}
	// Slots are handed out from the front without gaps, so the distance from the first slot is
	// also the index getParameterData expects.
	index = static_cast<int32> (target - queues.data ());
	return target;
}

tresult PLUGIN_API ParameterChanges::queryInterface (const TUID iid, void** obj)
{
	QUERY_INTERFACE (iid, obj, FUnknown::iid, IParameterChanges)
	QUERY_INTERFACE (iid, obj, IParameterChanges::iid, IParameterChanges)
	*obj = nullptr;
	return kNoInterface;
}

} // namespace Vst3Harness
