/*
 * Hands a block's host note events to the plugin core at the sample where each falls. Setting a
 * list rewinds to its start and reads one event ahead; each later call for a sample offset
 * converts and delivers the pending events at that offset, then leaves the next one waiting.
 * Offsets must therefore be visited in ascending order without gaps, since a pending event whose
 * offset is passed over holds back those behind it.
 */
#include "vstmidieventqueue.h"

#include "plugincore.h"

namespace Steinberg {
namespace Vst {
namespace Morvel {

namespace {

constexpr uint32_t kNoteOnStatus = 0x90;
constexpr uint32_t kNoteOffStatus = 0x80;
constexpr uint32_t kPolyPressureStatus = 0xA0;

// 0..1 onto 0..127, truncated toward zero; out-of-range and not-a-number values from a host
// saturate (or give 0) instead of overflowing the conversion.
uint32_t toMidiData(float value)
{
    // A velocity of 0.5 gives 63.5 and so 63; only 1.0 or more reaches 127.
    return static_cast<uint32_t>(toBoundInt(static_cast<double>(value) * 127.0));
}

uint32_t widenWithSign(int16 value)
{
    // Sign extension keeps negative values recognisable: -1 becomes 0xFFFFFFFF, not 0xFFFF.
    return static_cast<uint32_t>(static_cast<int32_t>(value));
}

// False for event types the core does not take.
bool convert(const Event& event, midiEvent& converted)
{
    switch (event.type)
    {
    case Event::kNoteOnEvent:
        // The status carries no channel bits; the channel travels in its own field.
        converted.midiMessage = kNoteOnStatus;
        converted.midiChannel = widenWithSign(event.noteOn.channel);
        converted.midiData1 = widenWithSign(event.noteOn.pitch);
        converted.midiData2 = toMidiData(event.noteOn.velocity);
        break;
    case Event::kNoteOffEvent:
        converted.midiMessage = kNoteOffStatus;
        converted.midiChannel = widenWithSign(event.noteOff.channel);
        converted.midiData1 = widenWithSign(event.noteOff.pitch);
        converted.midiData2 = toMidiData(event.noteOff.velocity);
        break;
    case Event::kPolyPressureEvent:
        converted.midiMessage = kPolyPressureStatus;
        converted.midiChannel = widenWithSign(event.polyPressure.channel);
        converted.midiData1 = widenWithSign(event.polyPressure.pitch);
        converted.midiData2 = toMidiData(event.polyPressure.pressure);
        break;
    default:
        return false;
    }
    converted.midiSampleOffset = static_cast<uint32_t>(event.sampleOffset);
    return true;
}

} // namespace

VSTMIDIEventQueue::VSTMIDIEventQueue(PluginCore* pluginCore) : core(pluginCore) {}

void VSTMIDIEventQueue::setEventList(IEventList* eventList)
{
    events = eventList;
    // Events are fetched lazily, so the list must stay valid until the block's events have been
    // fired.
    readPosition = 0;
    hasPendingEvent = false;
    const int32 count = events ? events->getEventCount() : 0;
    eventCount = count > 0 ? static_cast<uint32_t>(count) : 0;
    // An empty list is not asked for its first event.
    if (eventCount > 0)
        readPendingEvent();
}

void VSTMIDIEventQueue::readPendingEvent()
{
    hasPendingEvent = events->getEvent(static_cast<int32>(readPosition), pendingEvent) == kResultOk;
}

uint32_t VSTMIDIEventQueue::getEventCount()
{
    return eventCount;
}

bool VSTMIDIEventQueue::fireMidiEvents(unsigned int sampleOffset)
{
    bool converted = false;
    while (hasPendingEvent &&
           static_cast<int64_t>(pendingEvent.sampleOffset) == static_cast<int64_t>(sampleOffset))
    {
        midiEvent message;
        if (convert(pendingEvent, message))
        {
            converted = true;
            if (core)
                core->processMIDIEvent(message);
        }
        // Unsupported types are stepped over too, or they would block the queue; a failed read
        // ends delivery for this list.
        ++readPosition;
        readPendingEvent();
    }
    return converted;
}

} // namespace Morvel
} // namespace Vst
} // namespace Steinberg
