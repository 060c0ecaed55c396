// Proves that the audio-thread operations of the update queue and the MIDI event queue allocate
// nothing: this binary links the allocation counter, which replaces the global operator new, and
// counts every allocation made while it counts.

#include "vstmidieventqueue.h"
#include "vstparamupdatequeue.h"

#include "eventlist.h"
#include "parameterchanges.h"
#include "plugincore.h"

#include "allocationcounter.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::AllocationCounter;
using Steinberg::int32;
using Steinberg::Vst::Morvel::VSTMIDIEventQueue;
using Steinberg::Vst::Morvel::VSTParamUpdateQueue;

TEST (VstQueuesAllocation, UpdateQueueEvaluationAllocatesNothing)
{
    // Both host queue and parameter queue are built before the counter starts, so whatever their
    // setup allocates stays out of the count.
    uint32_t granularity = 4;
    VSTParamUpdateQueue queue;
    queue.initialize(0.0, 0.0, 1.0, &granularity);
    Vst3Harness::ParamValueQueue hostQueue(16);
    hostQueue.reset(3);
    int32 index = 0;
    // Eight points at offsets 0 to 224 whose values alternate between 0 and 0.5, so neighbouring
    // points differ.
    for (int32 offset = 0; offset < 256; offset += 32)
        hostQueue.addPoint(offset, (offset % 64) / 64.0, index);

    int produced = 0;
    AllocationCounter counter;
    for (int block = 0; block < 4; ++block)
    {
        queue.setParamValueQueue(&hostQueue, 256);
        for (int frame = 0; frame < 512; ++frame) // also past the block's end
        {
            double value = 0.0;
            // Counting the frames that yielded a value guards against a hollow pass: a queue that
            // produced nothing would also allocate nothing.
            produced += queue.getNextValue(value) ? 1 : 0;
        }
        double value = 0.0;
        queue.getValueAtOffset(100, 0.0, value);
        queue.getParameterIndex();
    }
    EXPECT_EQ(counter.count(), 0);
    EXPECT_GT(produced, 0);
}

// The sink only increments a counter, so delivery itself adds no allocation to the measurement.
class CountingCore : public PluginCore
{
public:
    bool processMIDIEvent(midiEvent& /*event*/) override
    {
        ++delivered;
        return true;
    }
    int delivered = 0;
};

TEST (VstQueuesAllocation, FiringMidiEventsAllocatesNothing)
{
    CountingCore core;
    VSTMIDIEventQueue queue(&core);
    Vst3Harness::EventList events;
    // Offsets run 0, 3, ... 126, giving 43 steps and 129 events in ascending order. The last
    // note-off falls on frame 127, still inside the 128 frames fired below.
    for (int32 offset = 0; offset < 128; offset += 3)
    {
        events.addNoteOn(offset, 0, 60, 0.8f);
        events.addPolyPressure(offset, 0, 60, 0.4f);
        events.addNoteOff(offset + 1, 0, 60, 0.1f);
    }

    AllocationCounter counter;
    for (int block = 0; block < 4; ++block)
    {
        // Setting the same list again starts it over, so four blocks deliver 4 * 129 = 516 events.
        queue.setEventList(&events);
        queue.getEventCount();
        for (unsigned int frame = 0; frame < 128; ++frame)
            queue.fireMidiEvents(frame);
    }
    EXPECT_EQ(counter.count(), 0);
    EXPECT_EQ(core.delivered, 4 * events.size());
}

} // namespace
