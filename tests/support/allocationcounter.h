// Counts heap allocations, to prove that audio-thread code allocates nothing. A test program
// that links the allocation_counter library has the global operator new and delete replaced by
// counting ones (a bundle the program loads allocates through them too); an AllocationCounter
// counts what they allocate, on any thread, while it lives.
#pragma once

namespace TestSupport {

// Counts the allocations of one scope, starting from 0. One at a time.
class AllocationCounter
{
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    int count() const;
};

} // namespace TestSupport
