// The host's event list of one block (IEventList), fixed capacity: storage is allocated at
// construction, so a plug-in adding output events on the audio thread allocates nothing here.
//
// Thread contract: host side and plug-in side run on one thread at a time.
#pragma once

#include "pluginterfaces/vst/ivstevents.h"

#include <vector>

namespace Vst3Harness {

/** Not reference counted (owned by the test; addRef and release only answer 1). */
class EventList : public Steinberg::Vst::IEventList
{
public:
	explicit EventList (Steinberg::int32 capacity = 512);

	/** Host side: appends an event; false when the list is full. */
	bool add (const Steinberg::Vst::Event& event);
	bool addNoteOn (Steinberg::int32 sampleOffset, Steinberg::int16 channel, Steinberg::int16 pitch,
	                float velocity, Steinberg::int32 noteId = -1);
	bool addNoteOff (Steinberg::int32 sampleOffset, Steinberg::int16 channel, Steinberg::int16 pitch,
	                 float velocity, Steinberg::int32 noteId = -1);
	bool addPolyPressure (Steinberg::int32 sampleOffset, Steinberg::int16 channel,
	                      Steinberg::int16 pitch, float pressure, Steinberg::int32 noteId = -1);
	void clear ();

	Steinberg::int32 size () const { return count; }
	/** Host-side read; index must be below size (). */
	const Steinberg::Vst::Event& at (Steinberg::int32 index) const;

	//--- IEventList
	Steinberg::int32 PLUGIN_API getEventCount () override;
	/** kInvalidArgument for an index outside 0 .. count - 1. */
	Steinberg::tresult PLUGIN_API getEvent (Steinberg::int32 index,
	                                        Steinberg::Vst::Event& e) override;
	/** kResultFalse when the list is full. */
	Steinberg::tresult PLUGIN_API addEvent (Steinberg::Vst::Event& e) override;

	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
	Steinberg::uint32 PLUGIN_API addRef () override { return 1; }
	Steinberg::uint32 PLUGIN_API release () override { return 1; }

private:
	std::vector<Steinberg::Vst::Event> events; // capacity slots, count used
	Steinberg::int32 count = 0;
};

} // namespace Vst3Harness
