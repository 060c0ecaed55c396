// Proves that the audio-thread operations of the update queue and the MIDI event queue allocate
// nothing: this binary replaces the global operator new and counts every allocation made while
// counting is switched on.

#include "vstmidieventqueue.h"
#include "vstparamupdatequeue.h"

#include "eventlist.h"
#include "parameterchanges.h"
#include "plugincore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> countingAllocations {false};
std::atomic<int> allocationCount {0};

void* countedAllocation(std::size_t size)
{
    if (countingAllocations.load(std::memory_order_relaxed))
        allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void* countedAlignedAllocation(std::size_t size, std::align_val_t alignment)
{
    if (countingAllocations.load(std::memory_order_relaxed))
        allocationCount.fetch_add(1, std::memory_order_relaxed);
    const std::size_t align = static_cast<std::size_t>(alignment);
    const std::size_t rounded = ((size == 0 ? 1 : size) + align - 1) / align * align;
    if (void* memory = std::aligned_alloc(align, rounded))
        return memory;
    throw std::bad_alloc();
}

// Counts the allocations of one scope.
class AllocationCounter
{
public:
    AllocationCounter()
    {
        allocationCount = 0;
        countingAllocations = true;
    }
    ~AllocationCounter() { countingAllocations = false; }
    int count() const { return allocationCount.load(); }
};

} // namespace

void* operator new(std::size_t size)
{
    return countedAllocation(size);
}
void* operator new[](std::size_t size)
{
    return countedAllocation(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return countedAllocation(size);
    }
    catch (...)
    {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return countedAllocation(size);
    }
    catch (...)
    {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return countedAlignedAllocation(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return countedAlignedAllocation(size, alignment);
}
void operator delete(void* memory) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept
{
    std::free(memory);
}

namespace {

using Steinberg::int32;
using Steinberg::Vst::Morvel::VSTMIDIEventQueue;
using Steinberg::Vst::Morvel::VSTParamUpdateQueue;

TEST (VstQueuesAllocation, UpdateQueueEvaluationAllocatesNothing)
{
    uint32_t granularity = 4;
    VSTParamUpdateQueue queue;
    queue.initialize(0.0, 0.0, 1.0, &granularity);
    Vst3Harness::ParamValueQueue hostQueue(16);
    hostQueue.reset(3);
    int32 index = 0;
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
            produced += queue.getNextValue(value) ? 1 : 0;
        }
        double value = 0.0;
        queue.getValueAtOffset(100, 0.0, value);
        queue.getParameterIndex();
    }
    EXPECT_EQ(counter.count(), 0);
    EXPECT_GT(produced, 0);
}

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
    for (int32 offset = 0; offset < 128; offset += 3)
    {
        events.addNoteOn(offset, 0, 60, 0.8f);
        events.addPolyPressure(offset, 0, 60, 0.4f);
        events.addNoteOff(offset + 1, 0, 60, 0.1f);
    }

    AllocationCounter counter;
    for (int block = 0; block < 4; ++block)
    {
        queue.setEventList(&events);
        queue.getEventCount();
        for (unsigned int frame = 0; frame < 128; ++frame)
            queue.fireMidiEvents(frame);
    }
    EXPECT_EQ(counter.count(), 0);
    EXPECT_EQ(core.delivered, 4 * events.size());
}

} // namespace
