/*
 * Checks the allocation counter against operator new, JUCE buffer memory, another thread's
 * allocations and an idle scope. Each block opens a fresh scope, so its counts start from 0.
 */
#include "AllocationCounter.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

// The counter is only worth something if it sees the allocations the audio path could
// make: operator new, and the malloc behind JUCE's buffers.
TEST (AllocationCounter, CountsOperatorNewAndBufferAllocationsOnThisThreadOnly)
{
    if (! ScopedAllocationCounter::isAvailable())
        GTEST_SKIP() << "allocations are not counted in sanitizer builds";

    {
        ScopedAllocationCounter counter;
        auto value = std::make_unique<int> (3);
        EXPECT_EQ (counter.getAllocations(), 1u);
        value.reset();
        EXPECT_EQ (counter.getDeallocations(), 1u);
    }

    {
        ScopedAllocationCounter counter;
        juce::AudioBuffer<float> buffer (2, 512);
        // A lower bound, since how many allocations a buffer makes is JUCE's affair.
        EXPECT_GE (counter.getAllocations(), 1u);

        const auto before = counter.getAllocations();
        // The last argument asks JUCE to keep the existing memory when it is large enough, so
        // shrinking must not allocate.
        buffer.setSize (2, 256, false, false, true);
        EXPECT_EQ (counter.getAllocations(), before);
    }

    {
        ScopedAllocationCounter counter;
        std::thread other ([] { std::vector<int> v (100); (void) v; });
        // Starting a thread may allocate on this one, so the baseline is taken afterwards.
        const auto afterStart = counter.getAllocations();
        other.join();
        EXPECT_EQ (counter.getAllocations(), afterStart);
    }

    ScopedAllocationCounter idle;
    EXPECT_EQ (idle.getAllocations(), 0u);
}
