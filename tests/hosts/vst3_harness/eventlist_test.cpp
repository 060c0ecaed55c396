/*
 * Exercises the event list from both sides: events added by the host helpers are read back through
 * the interface, and events added through the interface fill the list to its limit.
 */
#include "eventlist.h"

#include <gtest/gtest.h>

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using Vst3Harness::EventList;

TEST (EventListTest, DeliversTheEventsAHostAdded)
{
	EventList events;
	events.addNoteOn (3, 1, 60, 0.5f, 11);
	events.addNoteOff (9, 1, 60, 0.25f, 11);
	// No note ID is passed, so the default of -1 is expected when this event is read back.
	events.addPolyPressure (12, 2, 64, 0.75f);
	ASSERT_EQ (events.getEventCount (), 3);

	Event event {};
	ASSERT_EQ (events.getEvent (0, event), kResultOk);
	EXPECT_EQ (event.type, Event::kNoteOnEvent);
	EXPECT_EQ (event.sampleOffset, 3);
	EXPECT_EQ (event.busIndex, 0);
	EXPECT_EQ (event.noteOn.channel, 1);
	EXPECT_EQ (event.noteOn.pitch, 60);
	EXPECT_FLOAT_EQ (event.noteOn.velocity, 0.5f);
	EXPECT_EQ (event.noteOn.noteId, 11);

	ASSERT_EQ (events.getEvent (1, event), kResultOk);
	EXPECT_EQ (event.type, Event::kNoteOffEvent);
	EXPECT_FLOAT_EQ (event.noteOff.velocity, 0.25f);

	ASSERT_EQ (events.getEvent (2, event), kResultOk);
	EXPECT_EQ (event.type, Event::kPolyPressureEvent);
	EXPECT_EQ (event.polyPressure.pitch, 64);
	EXPECT_FLOAT_EQ (event.polyPressure.pressure, 0.75f);
	EXPECT_EQ (event.polyPressure.noteId, -1);

	// With three events the valid indexes are 0 to 2, so 3 and -1 probe just outside each end.
	EXPECT_EQ (events.getEvent (3, event), kInvalidArgument);
	EXPECT_EQ (events.getEvent (-1, event), kInvalidArgument);
}

TEST (EventListTest, TakesPluginEventsUpToItsCapacity)
{
	// Two slots make the third addEvent the first to be refused.
	EventList events (2);
	Event event {};
	event.type = Event::kNoteOnEvent;
	EXPECT_EQ (events.addEvent (event), kResultOk);
	EXPECT_EQ (events.addEvent (event), kResultOk);
	EXPECT_EQ (events.addEvent (event), kResultFalse);
	events.clear ();
	EXPECT_EQ (events.getEventCount (), 0);
	// Clearing makes the slots available again, so a list that was full accepts events once more.
	EXPECT_EQ (events.addEvent (event), kResultOk);
}

} // namespace
