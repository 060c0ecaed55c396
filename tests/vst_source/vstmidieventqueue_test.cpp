// The MIDI event queue fired frame by frame, as the core fires it, over the harness's host event
// list, delivering into a core that records what it receives.

#include "vstmidieventqueue.h"

#include "eventlist.h"
#include "testcores.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using Steinberg::Vst::Event;
using Steinberg::Vst::Morvel::VSTMIDIEventQueue;
using Vst3Harness::EventList;
using VstSourceTest::RecordingCore;

// The frames (of a block of blockSize) whose fireMidiEvents answered true.
std::vector<unsigned int> fireBlock(VSTMIDIEventQueue& queue, unsigned int blockSize)
{
    // Frames are asked for once each and in rising order, which the queue relies on. A frame is
    // listed once however many events it delivered, so counts of events come from core.received.
    std::vector<unsigned int> framesWithEvents;
    for (unsigned int frame = 0; frame < blockSize; ++frame)
    {
        if (queue.fireMidiEvents(frame))
            framesWithEvents.push_back(frame);
    }
    return framesWithEvents;
}

// The braces zero the whole event, so the fields that are not set here hold no random bytes.
Event dataEvent(Steinberg::int32 sampleOffset)
{
    Event event {};
    event.type = Event::kDataEvent;
    event.sampleOffset = sampleOffset;
    return event;
}

TEST (VSTMIDIEventQueue, DeliversNothingWithoutAList)
{
    RecordingCore core;
    // Three states must behave alike: no list set yet, a list without events, and a list taken
    // away again with nullptr. In each of them every frame answers false and the core receives
    // nothing.
    VSTMIDIEventQueue queue(&core);
    EXPECT_EQ(queue.getEventCount(), 0u);
    EXPECT_TRUE(fireBlock(queue, 32).empty());

    EventList empty;
    queue.setEventList(&empty);
    EXPECT_EQ(queue.getEventCount(), 0u);
    EXPECT_TRUE(fireBlock(queue, 32).empty());
    queue.setEventList(nullptr);
    EXPECT_TRUE(fireBlock(queue, 32).empty());
    EXPECT_TRUE(core.received.empty());
}

TEST (VSTMIDIEventQueue, DeliversEachFramesEventsInListOrder)
{
    RecordingCore core;
    VSTMIDIEventQueue queue(&core);
    EventList events;
    // Two events share frame 5, so one call has to deliver both, in list order, before it returns
    // true. The call for frame 10 then delivers the third.
    events.addNoteOn(5, 0, 60, 1.0f);
    events.addNoteOn(5, 0, 64, 1.0f);
    events.addNoteOn(10, 0, 67, 1.0f);
    queue.setEventList(&events);
    EXPECT_EQ(queue.getEventCount(), 3u);

    for (unsigned int frame = 0; frame < 5; ++frame)
        EXPECT_FALSE(queue.fireMidiEvents(frame)) << frame;
    EXPECT_TRUE(queue.fireMidiEvents(5));
    ASSERT_EQ(core.received.size(), 2u);
    EXPECT_EQ(core.received[0].midiData1, 60u);
    EXPECT_EQ(core.received[1].midiData1, 64u);
    for (unsigned int frame = 6; frame < 10; ++frame)
        EXPECT_FALSE(queue.fireMidiEvents(frame)) << frame;
    EXPECT_TRUE(queue.fireMidiEvents(10));
    ASSERT_EQ(core.received.size(), 3u);
    EXPECT_EQ(core.received[2].midiData1, 67u);
    // The record carries the frame of its event, so the core can still place it within the block.
    EXPECT_EQ(core.received[2].midiSampleOffset, 10u);
    for (unsigned int frame = 11; frame < 32; ++frame)
        EXPECT_FALSE(queue.fireMidiEvents(frame)) << frame;
}

struct ConversionCase
{
    // The name becomes the suffix of the test's name, so it must be unique and made of letters,
    // digits or underscores, as GoogleTest demands.
    std::string name;
    Event event;
    midiEvent expected;
};

// The sample offset stays 0 here because the test sets its own. A note ID of -1 is the VST 3 way
// to say that the host gives none.
Event noteOn(Steinberg::int16 channel, Steinberg::int16 pitch, float velocity)
{
    Event event {};
    event.type = Event::kNoteOnEvent;
    event.noteOn.channel = channel;
    event.noteOn.pitch = pitch;
    event.noteOn.velocity = velocity;
    event.noteOn.noteId = -1;
    return event;
}

Event noteOff(Steinberg::int16 channel, Steinberg::int16 pitch, float velocity)
{
    Event event {};
    event.type = Event::kNoteOffEvent;
    event.noteOff.channel = channel;
    event.noteOff.pitch = pitch;
    event.noteOff.velocity = velocity;
    event.noteOff.noteId = -1;
    return event;
}

// Pressure takes the place that velocity has in the note events and is scaled the same way: 0.75 *
// 127 = 95.25 becomes 95 in the second data byte.
Event polyPressure(Steinberg::int16 channel, Steinberg::int16 pitch, float pressure)
{
    Event event {};
    event.type = Event::kPolyPressureEvent;
    event.polyPressure.channel = channel;
    event.polyPressure.pitch = pitch;
    event.polyPressure.pressure = pressure;
    event.polyPressure.noteId = -1;
    return event;
}

// The sample offset is not set here. The test compares it with its fixed frame 3 instead, so it
// must not be read from the expected record.
midiEvent expectedEvent(uint32_t message, uint32_t channel, uint32_t data1, uint32_t data2)
{
    midiEvent event;
    event.midiMessage = message;
    event.midiChannel = channel;
    event.midiData1 = data1;
    event.midiData2 = data2;
    return event;
}

class MidiConversion : public ::testing::TestWithParam<ConversionCase>
{
};

TEST_P (MidiConversion, ConvertsTheEventIntoAMidiRecord)
{
    const ConversionCase& c = GetParam();
    RecordingCore core;
    VSTMIDIEventQueue queue(&core);
    EventList events;
    // GetParam returns a const reference, so the event is copied before its offset is changed. A
    // frame other than 0 also shows that the offset is passed on.
    Event event = c.event;
    event.sampleOffset = 3;
    events.add(event);
    queue.setEventList(&events);

    EXPECT_TRUE(queue.fireMidiEvents(3));
    ASSERT_EQ(core.received.size(), 1u);
    const midiEvent& received = core.received[0];
    EXPECT_EQ(received.midiMessage, c.expected.midiMessage);
    EXPECT_EQ(received.midiChannel, c.expected.midiChannel);
    EXPECT_EQ(received.midiData1, c.expected.midiData1);
    EXPECT_EQ(received.midiData2, c.expected.midiData2);
    EXPECT_EQ(received.midiSampleOffset, 3u);
}

INSTANTIATE_TEST_SUITE_P(
    VSTMIDIEventQueue, MidiConversion,
    ::testing::Values(
        ConversionCase {"NoteOnFullVelocity", noteOn(0, 60, 1.0f), expectedEvent(0x90, 0, 60, 127)},
        ConversionCase {"NoteOnHalfVelocityTruncates", noteOn(3, 61, 0.5f), expectedEvent(0x90, 3, 61, 63)},
        ConversionCase {"NoteOnAlmostFull", noteOn(15, 127, 0.999f), expectedEvent(0x90, 15, 127, 126)},
        // A note on with velocity 0 stays a note on.
        ConversionCase {"NoteOnZeroVelocity", noteOn(1, 62, 0.0f), expectedEvent(0x90, 1, 62, 0)},
        ConversionCase {"NoteOffOwnVelocity", noteOff(2, 63, 0.25f), expectedEvent(0x80, 2, 63, 31)},
        ConversionCase {"PolyPressure", polyPressure(4, 64, 0.75f), expectedEvent(0xA0, 4, 64, 95)},
        // Signed 16-bit values keep their sign when widened.
        ConversionCase {"NegativeChannelAndPitch", noteOn(-1, -2, 1.0f),
                        expectedEvent(0x90, 0xFFFFFFFFu, 0xFFFFFFFEu, 127)},
        // A host's out-of-range values saturate instead of overflowing the conversion.
        ConversionCase {"NotANumberVelocity", noteOn(0, 60, std::numeric_limits<float>::quiet_NaN()),
                        expectedEvent(0x90, 0, 60, 0)},
        ConversionCase {"HugeVelocity", noteOn(0, 60, 1e30f),
                        expectedEvent(0x90, 0, 60, static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))}),
    [] (const ::testing::TestParamInfo<ConversionCase>& info) { return info.param.name; });

TEST (VSTMIDIEventQueue, PassesOverOtherEventTypes)
{
    RecordingCore core;
    VSTMIDIEventQueue queue(&core);
    EventList events;
    // Two events of types without a conversion stand ahead of the note off. The queue has to step
    // over them, or they would block frame 8, and frame 4 must answer false because nothing was
    // delivered there.
    events.add(dataEvent(4));
    Event expression {};
    expression.type = Event::kNoteExpressionValueEvent;
    expression.sampleOffset = 4;
    events.add(expression);
    events.addNoteOff(8, 0, 60, 0.0f);
    queue.setEventList(&events);

    EXPECT_EQ(fireBlock(queue, 16), (std::vector<unsigned int> {8}));
    ASSERT_EQ(core.received.size(), 1u);
    EXPECT_EQ(core.received[0].midiMessage, 0x80u);
}

TEST (VSTMIDIEventQueue, ConvertsWithoutACore)
{
    VSTMIDIEventQueue queue(nullptr);
    EventList events;
    events.addNoteOn(0, 0, 60, 1.0f);
    queue.setEventList(&events);
    // With no core the event is still consumed and reported as true. The answer tells that an
    // event was due, not that somebody received it.
    EXPECT_TRUE(queue.fireMidiEvents(0));
}

TEST (VSTMIDIEventQueue, AnEventThatIsNeverAskedForHoldsBackTheRestOfItsBlock)
{
    RecordingCore core;
    VSTMIDIEventQueue queue(&core);
    EventList events;
    // The queue looks at one next event at a time and fires it when its offset equals the frame
    // asked for. After frame 5 the next event has offset 3, which does not come up again, so the
    // event at 8 waits behind it and is not delivered.
    events.addNoteOn(5, 0, 60, 1.0f);
    events.addNoteOn(3, 0, 61, 1.0f); // below a frame already passed
    events.addNoteOn(8, 0, 62, 1.0f);
    queue.setEventList(&events);
    EXPECT_EQ(fireBlock(queue, 16), (std::vector<unsigned int> {5}));

    EventList late;
    // Offset 20 is not reached in a block of 16 frames, so both events stay undelivered and the
    // count of received records remains at 1 from the first list.
    late.addNoteOn(20, 0, 60, 1.0f); // not below the block length
    late.addNoteOn(20, 0, 61, 1.0f);
    queue.setEventList(&late);
    EXPECT_TRUE(fireBlock(queue, 16).empty());
    EXPECT_EQ(core.received.size(), 1u);
}

TEST (VSTMIDIEventQueue, ANewListStartsAtItsFirstEvent)
{
    RecordingCore core;
    VSTMIDIEventQueue queue(&core);
    EventList first;
    first.addNoteOn(2, 0, 60, 1.0f);
    first.addNoteOn(12, 0, 61, 1.0f);
    queue.setEventList(&first);
    // The event at frame 12 is still pending when the new list arrives. It must be dropped with
    // its list, which is why the second record below has to be pitch 70 and not 61.
    fireBlock(queue, 8); // the block ends before the second event
    EventList second;
    second.addNoteOn(0, 0, 70, 1.0f);
    queue.setEventList(&second);
    EXPECT_EQ(fireBlock(queue, 8), (std::vector<unsigned int> {0}));
    ASSERT_EQ(core.received.size(), 2u);
    EXPECT_EQ(core.received[1].midiData1, 70u);

    // The same list again also starts over.
    queue.setEventList(&first);
    // Both events fire although the first was already delivered from this list. Setting a list
    // resets the position even when the pointer is one the queue has seen before.
    EXPECT_EQ(fireBlock(queue, 16), (std::vector<unsigned int> {2, 12}));
}

// A host list that counts what the queue asks of it.
class CountingEventList : public EventList
{
public:
    // The override counts the call and forwards it, so the queue sees an ordinary list and the
    // test can read how often it was asked.
    Steinberg::int32 PLUGIN_API getEventCount() override
    {
        ++countCalls;
        return EventList::getEventCount();
    }
    Steinberg::tresult PLUGIN_API getEvent(Steinberg::int32 index, Event& e) override
    {
        ++eventCalls;
        return EventList::getEvent(index, e);
    }
    int countCalls = 0;
    int eventCalls = 0;
};

TEST (VSTMIDIEventQueue, AsksTheHostListForItsCountOncePerBlockAndForNoEventOfAnEmptyList)
{
    RecordingCore core;
    VSTMIDIEventQueue queue(&core);
    CountingEventList empty;
    queue.setEventList(&empty);
    EXPECT_EQ(queue.getEventCount(), 0u);
    EXPECT_EQ(queue.getEventCount(), 0u);
    EXPECT_TRUE(fireBlock(queue, 64).empty());
    // Two calls of getEventCount and 64 polled frames lead to one call on the host list, so the
    // queue must keep the count it got. A count of 0 also has to stop it from reading an event.
    EXPECT_EQ(empty.countCalls, 1);
    EXPECT_EQ(empty.eventCalls, 0);

    CountingEventList events;
    events.addNoteOn(3, 0, 60, 1.0f);
    queue.setEventList(&events);
    EXPECT_EQ(queue.getEventCount(), 1u);
    EXPECT_EQ(fireBlock(queue, 64), (std::vector<unsigned int> {3}));
    EXPECT_EQ(events.countCalls, 1);
    // The first read fetches the note for frame 3. After it is delivered the queue tries the next
    // index once, fails, and must not try again on the 60 frames that remain.
    EXPECT_EQ(events.eventCalls, 2) << "the event, then the failed read past it";
}

} // namespace
