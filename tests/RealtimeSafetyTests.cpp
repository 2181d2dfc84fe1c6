/*
 * Plays a prepared processor under three groups of parameter settings and expects a count of zero
 * allocations. Construction, preparation, parameter changes and sample storage come before the
 * counter's scope opens, so what is counted is the process calls and the buffer views made for
 * them.
 */
#include "AllocationCounter.h"
#include "ProcessorTestHelpers.h"

#include "processing/Identifiers.h"
#include "processing/PluginProcessor.h"

#include <gtest/gtest.h>

using namespace testing_helpers;

namespace
{

    enum Setting { defaults, boosted, boostedColoured };

    // Each setting builds on the one before: boostedColoured gets the boosted values first and
    // then its own three.
    void apply (PluginProcessor& processor, Setting setting)
    {
        if (setting == defaults)
            return;

        for (auto* id : { &ids::lbGain, &ids::lmbGain, &ids::hmbGain, &ids::hbGain })
            setPlain (processor, *id, 9.0f);
        setPlain (processor, ids::lsGain, 0.5f);
        setPlain (processor, ids::hsGain, 0.5f);
        setPlain (processor, ids::hpFreq, 6.0f);
        setPlain (processor, ids::lpFreq, 6.0f);
        setPlain (processor, ids::lpActive, 1.0f);

        if (setting == boostedColoured)
        {
            setPlain (processor, ids::oversampling, 1.0f);
            setPlain (processor, ids::hammerActive, 1.0f);
            setPlain (processor, ids::voicing, 50.0f);
        }
    }
}

// Once prepared, nothing on the audio path allocates: every setting, every block size up to
// the prepared one, host blocks beyond it, both precisions and host bypass.
TEST (RealtimeSafety, ProcessBlockAllocatesNothingOncePrepared)
{
    if (! ScopedAllocationCounter::isAvailable())
        GTEST_SKIP() << "allocations are not counted in sanitizer builds";

    constexpr int prepared = 256;

    for (auto setting : { defaults, boosted, boostedColoured })
    {
        PluginProcessor processor;
        // Preparation comes before the settings and is not repeated, so whatever the coloured
        // setting needs has to be in place already; otherwise its first blocks would allocate
        // inside the counted scope.
        processor.prepareToPlay (48000, prepared);
        apply (processor, setting);

        juce::MidiBuffer midi;
        auto doubles = noise (2, 4 * prepared, 1, 0.5);
        juce::AudioBuffer<float> floats (2, 4 * prepared);
        floats.clear();

        {
            ScopedAllocationCounter counter;

            for (int n = 1; n <= prepared; ++n)
            {
                // These buffers refer to the first n samples of the storage above instead of
                // owning any, so each size from 1 to 256 reuses the same memory, and each call
                // works on what the previous one left.
                juce::AudioBuffer<double> d (doubles.getArrayOfWritePointers(), 2, n);
                juce::AudioBuffer<float> f (floats.getArrayOfWritePointers(), 2, n);
                processor.processBlock (d, midi);
                processor.processBlock (f, midi);
                processor.processBlockBypassed (d, midi);
                processor.processBlockBypassed (f, midi);
            }

            processor.processBlock (doubles, midi); // four times the prepared size
            processor.processBlock (floats, midi);
            processor.processBlockBypassed (floats, midi);

            EXPECT_EQ (counter.getAllocations(), 0u) << "setting " << (int) setting;
        }
    }
}
