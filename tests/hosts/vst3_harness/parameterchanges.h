// The host's parameter changes of one block: IParameterChanges holding IParamValueQueues.
// Fixed capacity: all storage is allocated at construction, so a plug-in adding output changes
// on the audio thread allocates nothing through these objects.
//
// Thread contract: the host side (addQueue, addChange, clear) and the plug-in side (the
// interface methods) run on one thread at a time, as inside a host's process call.
#pragma once

#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <vector>

namespace Vst3Harness {

/** One parameter's points of a block, kept in sample-offset order. Not reference counted: it
    lives inside its ParameterChanges (addRef and release only answer 1). */
class ParamValueQueue : public Steinberg::Vst::IParamValueQueue
{
public:
	explicit ParamValueQueue (Steinberg::int32 capacity);

	/** Host side: (re)use for a parameter with no points. */
	void reset (Steinberg::Vst::ParamID id);
	/** Host side: the block is over; from now on every interface call by the plug-in is counted
	    in accessesWhileRetired () until the queue is reset for another block. */
	void retire ();
	bool isRetired () const { return retired; }
	/** Host-side reads (not counted as plug-in accesses). */
	Steinberg::Vst::ParamID id () const { return parameterId; }
	Steinberg::int32 pointCount () const { return count; }
	/** Sample offset and value of a point; index must be below pointCount (). */
	Steinberg::int32 offsetAt (Steinberg::int32 index) const;
	Steinberg::Vst::ParamValue valueAt (Steinberg::int32 index) const;
	Steinberg::int32 accessesWhileRetired () const { return lateAccesses; }
	Steinberg::int32 capacity () const { return static_cast<Steinberg::int32> (points.size ()); }

	//--- IParamValueQueue
	Steinberg::Vst::ParamID PLUGIN_API getParameterId () override;
	Steinberg::int32 PLUGIN_API getPointCount () override;
	/** kResultFalse for an index outside 0 .. count - 1. */
	Steinberg::tresult PLUGIN_API getPoint (Steinberg::int32 index, Steinberg::int32& sampleOffset,
	                                        Steinberg::Vst::ParamValue& value) override;
	/** Inserts in sample-offset order; a point at an offset already present replaces its value.
	    kResultFalse when the queue is full. */
	Steinberg::tresult PLUGIN_API addPoint (Steinberg::int32 sampleOffset,
	                                        Steinberg::Vst::ParamValue value,
	                                        Steinberg::int32& index) override;

	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
	Steinberg::uint32 PLUGIN_API addRef () override { return 1; }
	Steinberg::uint32 PLUGIN_API release () override { return 1; }

private:
	struct Point
	{
		Steinberg::int32 sampleOffset;
		Steinberg::Vst::ParamValue value;
	};

	void noteAccess ();

	Steinberg::Vst::ParamID parameterId = 0;
	std::vector<Point> points; // capacity slots, count used
	Steinberg::int32 count = 0;
	bool retired = false;
	Steinberg::int32 lateAccesses = 0;
};

/** The changes of a block, input or output. Not reference counted (owned by the test). */
class ParameterChanges : public Steinberg::Vst::IParameterChanges
{
public:
	explicit ParameterChanges (Steinberg::int32 maxQueues = 64,
	                           Steinberg::int32 maxPointsPerQueue = 64);

	/** Host side: an empty queue for the parameter (the existing one when there is one); null
	    when all queues are used. Lets a test send a queue without points. */
	ParamValueQueue* addQueue (Steinberg::Vst::ParamID id);
	/** Host side: one point for the parameter; false when the queues or the points are full. */
	bool addChange (Steinberg::Vst::ParamID id, Steinberg::int32 sampleOffset,
	                Steinberg::Vst::ParamValue value);
	/** Ends the block: retires every queue and empties the list (storage is kept). */
	void clear ();

	/** The queue of a parameter, null when it has none (to read a plug-in's output). */
	ParamValueQueue* findQueue (Steinberg::Vst::ParamID id);
	ParamValueQueue* queue (Steinberg::int32 index);
	/** Total of accessesWhileRetired () over every queue slot. */
	Steinberg::int32 accessesWhileRetired () const;

	//--- IParameterChanges
	Steinberg::int32 PLUGIN_API getParameterCount () override;
	/** Null for an index outside 0 .. count - 1. */
	Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData (Steinberg::int32 index) override;
	/** The queue of the parameter (an existing one or a new empty one) and its index; null and
	    index -1 when all queues are used. */
	Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData (const Steinberg::Vst::ParamID& id,
	                                                               Steinberg::int32& index) override;

	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
	Steinberg::uint32 PLUGIN_API addRef () override { return 1; }
	Steinberg::uint32 PLUGIN_API release () override { return 1; }

private:
	std::vector<ParamValueQueue> queues; // all slots; the first count are in use
	Steinberg::int32 count = 0;
};

} // namespace Vst3Harness
