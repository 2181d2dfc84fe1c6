/*
 * Plays constant-level blocks through a PluginProcessor and checks how its fast and peak-hold
 * meters rise, hold and fall. Blocks raise the meters, meterDecay ticks move the ramps, and the
 * hold timers release a hold, so the order of play, tick and holdTimersRunOut in a test is what it
 * tests. The last test plays blocks in both precisions and counts heap allocations.
 */
#include "AllocationCounter.h"
#include "processing/Identifiers.h"
#include "processing/PluginProcessor.h"

#include <gtest/gtest.h>

namespace
{
    constexpr double sampleRate = 44100.0;
    constexpr int blockSize = 512;

    // Passed straight to the processor's timerCallback, so these values have to match its own
    // timer ids.
    enum MeterTimers { meterDecay = 4, holdChannel0 = 5, holdChannel1 = 6 };

    void setParameter (PluginProcessor& processor, const juce::String& id, float plainValue)
    {
        auto* parameter = processor.getParameters().getParameter (id);
        ASSERT_NE (parameter, nullptr);
        // The host-side setter takes a value from 0 to 1, so the plain value is converted by the
        // parameter's own range.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }
}

// The timers are driven by calling the callbacks directly: one meterDecay tick stands for
// 50 ms of wall time, a call of a hold timer for its 1000 ms running out.
class MeterSequence : public ::testing::Test
{
protected:
    void prepare (int channels)
    {
        if (channels == 1)
        {
            // The layout is changed before prepareToPlay, so that the processor prepares for one
            // channel. A failing ASSERT leaves only this helper, not the test, which is why the
            // mono test checks the channel count again.
            auto layout = processor.getBusesLayout();
            layout.inputBuses.getReference (0) = juce::AudioChannelSet::mono();
            layout.outputBuses.getReference (0) = juce::AudioChannelSet::mono();
            ASSERT_TRUE (processor.setBusesLayout (layout));
        }

        processor.prepareToPlay (sampleRate, blockSize);

        // Output equals input, so no tail of the engine can raise the shared hold again.
        setParameter (processor, ids::bypass, 1.0f);
    }

    void play (double level, int blocks = 1)
    {
        juce::AudioBuffer<double> buffer (processor.getTotalNumInputChannels(), blockSize);
        for (int b = 0; b < blocks; ++b)
        {
            // Refilled for each block because processBlock writes its output into the same buffer.
            // All samples being equal, peak and RMS are both the level itself: 0.5 gives -6.02 dB.
            for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
                juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), level, blockSize);
            processor.processBlock (buffer, midi);
        }
    }

    void tick (int count = 1)
    {
        for (int i = 0; i < count; ++i)
            processor.timerCallback (meterDecay);
    }

    void holdTimersRunOut()
    {
        processor.timerCallback (holdChannel0);
        processor.timerCallback (holdChannel1);
    }

    PluginProcessor processor;
    juce::MidiBuffer midi;
};

TEST_F (MeterSequence, PeakHoldJumpsHoldsUntilAfterTheLastRaiseThenFallsToTheFloor)
{
    prepare (2);

    play (0.5);
    EXPECT_NEAR (processor.getHoldMeterLevel (0), -6.0206, 1e-4);
    tick();

    // A raise that the hold timer sees before meterDecay has restarted it must not be let go.
    play (1.0);
    EXPECT_EQ (processor.getHoldMeterLevel (0), 0.0f);
    EXPECT_EQ (processor.getHoldMeterLevel (1), 0.0f);
    holdTimersRunOut();

    play (0.0, 10);
    // Ten ticks are half a second, enough for the fast meter to reach silence while the hold stays
    // at 0.
    tick (10);
    EXPECT_EQ (processor.getHoldMeterLevel (0), 0.0f);
    EXPECT_EQ (processor.getHoldMeterLevel (1), 0.0f);
    EXPECT_EQ (processor.getFastMeterLevel (0), -100.0f);

    // One full second without a raise: the hold ends and the 4 s ramp runs at double speed.
    holdTimersRunOut();
    play (0.0);
    // Double speed turns the 4 s ramp into 2 s, or 40 ticks for the 60 dB down to the floor, 1.5
    // dB each. After 20 ticks the hold is at -30, after 39 at -58.5, and the fortieth lands
    // exactly on -60.
    tick (20);
    EXPECT_NEAR (processor.getHoldMeterLevel (0), -30.0, 1e-6);
    EXPECT_NEAR (processor.getHoldMeterLevel (1), -30.0, 1e-6);
    EXPECT_NEAR (processor.inputRms[0].getCurrentValue(), -60.0, 1e-6);

    tick (19);
    EXPECT_GT (processor.getHoldMeterLevel (0), -60.0f);
    tick();
    EXPECT_EQ (processor.getHoldMeterLevel (0), -60.0f);
    EXPECT_EQ (processor.getHoldMeterLevel (1), -60.0f);
}

TEST_F (MeterSequence, FastMetersRiseAtOnceAndFallOverATenthOfTheirRampPerTick)
{
    prepare (2);

    play (1.0);
    EXPECT_EQ (processor.getFastMeterLevel (0), 0.0f);
    EXPECT_EQ (processor.getFastMeterLevel (1), 0.0f);

    play (0.0);
    // The fall from 0 to -100 takes four ticks of 25 dB.
    tick();
    EXPECT_NEAR (processor.getFastMeterLevel (0), -25.0, 1e-6);
    EXPECT_NEAR (processor.getFastMeterLevel (1), -25.0, 1e-6);
    tick();
    EXPECT_NEAR (processor.getFastMeterLevel (0), -50.0, 1e-6);

    // 0.1 is -20 dB, above the -50 reached so far, so the meter jumps up in the middle of its fall
    // without waiting for a tick.
    play (0.1);
    EXPECT_NEAR (processor.getFastMeterLevel (0), -20.0, 1e-5);

    play (0.0);
    // The new fall starts from -20 and again takes four ticks, now 20 dB each.
    tick (4);
    EXPECT_EQ (processor.getFastMeterLevel (0), -100.0f);
    EXPECT_EQ (processor.getHoldMeterLevel (0), 0.0f) << "the hold has not run out";
}

TEST_F (MeterSequence, MonoInstanceLeavesChannelOneAtTheFloorAndReportsChannelZero)
{
    prepare (1);
    ASSERT_EQ (processor.getTotalNumInputChannels(), 1);

    play (1.0);
    holdTimersRunOut();
    play (0.25);
    // Four ticks let the fast meter finish its fall from 0 to -12.04 dB, the level of 0.25, while
    // the hold stays at 0.
    tick (4);

    EXPECT_EQ (processor.getHoldMeterLevel (0), 0.0f);
    EXPECT_NEAR (processor.getFastMeterLevel (0), -12.0412, 1e-4);
    EXPECT_EQ (processor.getHoldMeterLevel (0), (float) processor.inputPeak[0].getCurrentValue());

    // The target is checked along with the value: a channel that does not exist must not have a
    // ramp waiting to move it either.
    for (auto* meter : { &processor.inputRms[1], &processor.outputRms[1], &processor.inputPeak[1],
                         &processor.outputPeak[1], &processor.inputFast[1], &processor.outputFast[1] })
    {
        EXPECT_EQ (meter->getCurrentValue(), -60.0);
        EXPECT_EQ (meter->getTargetValue(), -60.0);
    }
}

TEST_F (MeterSequence, ZeroSampleBlockPutsAllTwelveAtTheFloorAtOnce)
{
    prepare (2);

    // One empty block for each sample type, since the two processBlock overloads are separate
    // entries. The meters are raised again before each, or the second would find them already at
    // the floor.
    const std::function<void()> emptyBlocks[] = {
        [this] { juce::AudioBuffer<double> empty (2, 0); processor.processBlock (empty, midi); },
        [this] { juce::AudioBuffer<float> empty (2, 0); processor.processBlock (empty, midi); },
    };

    for (const auto& emptyBlock : emptyBlocks)
    {
        play (1.0);
        play (0.0);   // fast meters now ramping down, hold meters holding at 0 dB

        emptyBlock();

        for (auto* meters : { processor.inputRms, processor.outputRms, processor.inputPeak,
                              processor.outputPeak, processor.inputFast, processor.outputFast })
        {
            for (int c = 0; c < 2; ++c)
            {
                EXPECT_EQ (meters[c].getCurrentValue(), -60.0);
                // A meter that had reached the floor but was still ramping would move with the
                // next tick, so the ramp must have ended as well.
                EXPECT_FALSE (meters[c].isSmoothing());
            }
        }
    }
}

// Raises, holds, falls and spectrum pushes on blocks up to the prepared size, through both
// host precisions: nothing on the audio path may touch the heap (nor the timer list).
TEST (AudioPathAllocation, MetersAndSpectrumPushesAllocateNothingOncePrepared)
{
    if (! ScopedAllocationCounter::isAvailable())
        GTEST_SKIP() << "allocations are not counted in sanitizer builds";

    PluginProcessor processor;
    processor.prepareToPlay (sampleRate, blockSize);
    setParameter (processor, ids::bypass, 1.0f);
    processor.timerCallback (holdChannel0);
    processor.timerCallback (holdChannel1);

    juce::MidiBuffer midi;
    juce::AudioBuffer<double> doubles (2, blockSize);
    juce::AudioBuffer<float> floats (2, blockSize);

    // Starts after the processor, the buffers and the parameter are set up, so that their
    // allocations are not counted.
    ScopedAllocationCounter counter;

    // No size exceeds the prepared one, and full blocks come before and after short ones. At each
    // size the levels rise from 0 to 1 and drop to 0.25, so the meters go through both raises and
    // falls.
    for (int n : { blockSize, 100, 256, blockSize, 1 })
    {
        for (double level : { 0.0, 1.0, 0.25 })
        {
            // These buffers refer to the memory of the two allocated above and own none, so
            // building them inside the counted stretch adds nothing to the count.
            juce::AudioBuffer<double> d (doubles.getArrayOfWritePointers(), 2, n);
            juce::AudioBuffer<float> f (floats.getArrayOfWritePointers(), 2, n);
            for (int ch = 0; ch < 2; ++ch)
            {
                juce::FloatVectorOperations::fill (d.getWritePointer (ch), level, n);
                juce::FloatVectorOperations::fill (f.getWritePointer (ch), (float) level, n);
            }

            processor.processBlock (d, midi);
            processor.processBlock (f, midi);
        }
    }

    EXPECT_EQ (counter.getAllocations(), 0u);
    EXPECT_EQ (counter.getDeallocations(), 0u);
}
