#pragma once

#include <cstddef>

#if defined (__SANITIZE_ADDRESS__) || defined (__SANITIZE_THREAD__)
 #define CORVEL_ALLOCATION_COUNTING 0
#else
 #define CORVEL_ALLOCATION_COUNTING 1
#endif

/*  Counts heap allocations and deallocations made on the current thread while at least one
    ScopedAllocationCounter is alive on it. The test binary replaces the global operator
    new and delete (AllocationCounter.cpp), so every allocation of the process passes
    through the counter; other threads and unarmed stretches are not counted.

        ScopedAllocationCounter counter;
        processor.processBlock (buffer, midi);
        EXPECT_EQ (counter.getAllocations(), 0u);
*/
class ScopedAllocationCounter
{
public:
    ScopedAllocationCounter() noexcept;
    ~ScopedAllocationCounter() noexcept;

    // False in sanitizer builds, where nothing is counted.
    static bool isAvailable() noexcept;

    // Counts since this scope was armed (nested scopes each see their own span).
    std::size_t getAllocations() const noexcept;
    std::size_t getDeallocations() const noexcept;

    ScopedAllocationCounter (const ScopedAllocationCounter&) = delete;
    ScopedAllocationCounter& operator= (const ScopedAllocationCounter&) = delete;

private:
    std::size_t allocationsAtStart, deallocationsAtStart;
};
