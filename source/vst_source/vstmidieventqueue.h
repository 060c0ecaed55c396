// The VST 3 input events of one block, delivered to the plug-in core frame by frame: at the
// start of each frame the core asks for that frame's events, and every note-on, note-off and
// polyphonic-pressure event stamped with the frame's offset reaches the core's processMIDIEvent
// as a midiEvent (status 0x90, 0x80 or 0xA0, channel, pitch, and velocity or pressure scaled to
// 0..127). Other event types are passed over.
//
// The queue relies on the host's list being ordered by sample offset, as VST 3 event lists are:
// an event whose offset is never asked for stays at the read position and holds back the rest of
// its block. It also relies on the list staying as it is during the block (the host's input list
// does): the count and the event at the read position are read from the list once and kept, so a
// frame without a due event costs one comparison and no call into the host.
//
// Thread contract: setEventList, getEventCount and fireMidiEvents run on the audio thread inside
// one process call; they take no lock and allocate nothing. Construction and destruction on the
// main thread.
#pragma once

#include "pluginstructures.h"

#include "pluginterfaces/vst/ivstevents.h"

#include <cstdint>

class PluginCore;

namespace Steinberg {
namespace Vst {
namespace Morvel {

class VSTMIDIEventQueue final : public IMidiEventQueue
{
public:
    // The core is borrowed and may be null (events are then converted and dropped).
    explicit VSTMIDIEventQueue(PluginCore* pluginCore);
    virtual ~VSTMIDIEventQueue() = default;

    VSTMIDIEventQueue(const VSTMIDIEventQueue&) = delete;
    VSTMIDIEventQueue& operator=(const VSTMIDIEventQueue&) = delete;

    // The block's input events (borrowed for the process call; may be null). Reading starts
    // again at the list's first event.
    void setEventList(IEventList* eventList);

    // The list's event count as setEventList found it; 0 without a list.
    uint32_t getEventCount() override;

    // Delivers, in list order, every event at the read position whose offset is sampleOffset.
    // True when at least one note-on, note-off or poly-pressure event was converted.
    bool fireMidiEvents(unsigned int sampleOffset) override;

private:
    // Reads the event at the read position into pendingEvent; hasPendingEvent tells whether
    // there was one.
    void readPendingEvent();

    PluginCore* core;
    IEventList* events = nullptr;
    uint32_t eventCount = 0;
    uint32_t readPosition = 0;
    bool hasPendingEvent = false;
    Event pendingEvent {};
};

} // namespace Morvel
} // namespace Vst
} // namespace Steinberg
