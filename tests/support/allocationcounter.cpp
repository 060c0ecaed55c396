// The replaced global operator new and delete. Built as an object library, so that each test
// program that links it gets these definitions exactly once, whether it names the counter or not.
#include "allocationcounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Global because operator new can't be handed a counter object, which is also why two counters
// can't overlap.
std::atomic<bool> countingAllocations {false};
std::atomic<int> allocationCount {0};

void countAllocation()
{
    // Relaxed order is enough: the number alone matters and no other data is published through it.
    if (countingAllocations.load(std::memory_order_relaxed))
        allocationCount.fetch_add(1, std::memory_order_relaxed);
}

void* countedAllocation(std::size_t size)
{
    countAllocation();
    // malloc may answer null for size 0, which would look like exhausted memory, so at least one
    // byte is requested.
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void* countedAlignedAllocation(std::size_t size, std::align_val_t alignment)
{
    // Counts before allocating, so a request that fails is counted too.
    countAllocation();
    const std::size_t align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a multiple of the alignment: 20 bytes at alignment 16 become 35 / 16 *
    // 16 = 32, and 0 bytes become 16.
    const std::size_t rounded = ((size == 0 ? 1 : size) + align - 1) / align * align;
    if (void* memory = std::aligned_alloc(align, rounded))
        return memory;
    throw std::bad_alloc();
}

void* countedAllocationOrNull(std::size_t size) noexcept
{
    // The nothrow operators must answer null, so the bad_alloc is caught here.
    try
    {
        return countedAllocation(size);
    }
    catch (...)
    {
        return nullptr;
    }
}

} // namespace

namespace TestSupport {

AllocationCounter::AllocationCounter()
{
    // Zeroed before counting starts. The other way round, an allocation on another thread could be
    // counted and then wiped.
    allocationCount.store(0);
    countingAllocations.store(true);
}

AllocationCounter::~AllocationCounter()
{
    // Only stops the counting; the number stays until the next counter resets it.
    countingAllocations.store(false);
}

int AllocationCounter::count() const
{
    return allocationCount.load();
}

} // namespace TestSupport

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
    return countedAllocationOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return countedAllocationOrNull(size);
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
    // Fits every form of new above, because malloc and aligned_alloc memory both go back through
    // free. Null is accepted, and releases aren't counted.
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
