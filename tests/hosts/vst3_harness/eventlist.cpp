/*
 * Keeps the events of one block in a vector sized at construction, with count marking how many
 * leading slots are in use. The note helpers fill in an event and pass it to add, which addEvent
 * also uses for the plug-in, so the capacity limit is enforced in one place. Events stay in the
 * order they were added; nothing sorts them by sample offset.
 */
#include "eventlist.h"

namespace Vst3Harness {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

Event blankEvent (int32 sampleOffset, uint16 type)
{
	// The empty braces zero the fields that neither this function nor its callers set.
	Event event {};
	event.busIndex = 0;
	event.sampleOffset = sampleOffset;
	event.type = type;
	return event;
}

} // namespace

// A capacity of zero or less becomes 1. The vector starts at full size, so add only overwrites
// existing slots.
EventList::EventList (int32 capacity) : events (static_cast<size_t> (capacity > 0 ? capacity : 1))
{
}

bool EventList::add (const Event& event)
{
	if (count == static_cast<int32> (events.size ()))
		return false;
	events[static_cast<size_t> (count++)] = event;
	return true;
}

bool EventList::addNoteOn (int32 sampleOffset, int16 channel, int16 pitch, float velocity,
                           int32 noteId)
{
	Event event = blankEvent (sampleOffset, Event::kNoteOnEvent);
	event.noteOn.channel = channel;
	event.noteOn.pitch = pitch;
	event.noteOn.tuning = 0.f;
	event.noteOn.velocity = velocity;
	event.noteOn.length = 0;
	event.noteOn.noteId = noteId;
	return add (event);
}

bool EventList::addNoteOff (int32 sampleOffset, int16 channel, int16 pitch, float velocity,
                            int32 noteId)
{
	Event event = blankEvent (sampleOffset, Event::kNoteOffEvent);
	event.noteOff.channel = channel;
	event.noteOff.pitch = pitch;
	event.noteOff.velocity = velocity;
	event.noteOff.noteId = noteId;
	event.noteOff.tuning = 0.f;
	return add (event);
}

bool EventList::addPolyPressure (int32 sampleOffset, int16 channel, int16 pitch, float pressure,
                                 int32 noteId)
{
	Event event = blankEvent (sampleOffset, Event::kPolyPressureEvent);
	event.polyPressure.channel = channel;
	event.polyPressure.pitch = pitch;
	event.polyPressure.pressure = pressure;
	event.polyPressure.noteId = noteId;
	return add (event);
}

void EventList::clear ()
{
	// The old events stay in their slots, but getEvent no longer reaches them.
	count = 0;
}

const Event& EventList::at (int32 index) const
{
	// The bound checked here is the capacity, not count: with 3 events in 512 slots, index 5
	// returns an unused slot, while 512 or a negative index throws std::out_of_range.
	return events.at (static_cast<size_t> (index));
}

int32 PLUGIN_API EventList::getEventCount ()
{
	return count;
}

tresult PLUGIN_API EventList::getEvent (int32 index, Event& e)
{
	if (index < 0 || index >= count)
		return kInvalidArgument;
	e = events[static_cast<size_t> (index)];
	return kResultOk;
}

tresult PLUGIN_API EventList::addEvent (Event& e)
{
	return add (e) ? kResultOk : kResultFalse;
}

tresult PLUGIN_API EventList::queryInterface (const TUID iid, void** obj)
{
	// On a match the macro stores the pointer, calls addRef and returns, so the lines below run
	// only for an unknown interface.
	QUERY_INTERFACE (iid, obj, FUnknown::iid, IEventList)
	QUERY_INTERFACE (iid, obj, IEventList::iid, IEventList)
	*obj = nullptr;
	return kNoInterface;
}

} // namespace Vst3Harness
