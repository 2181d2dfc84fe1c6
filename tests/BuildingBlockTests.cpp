/*
 * Checks four small audio parts against results that can be worked out by hand: a per-channel
 * delay, a gain ramp, a dry/wet blend and a random tolerance. The first three process buffers in
 * place, so tests keep a copy of the input or rebuild it from the same noise seed. Where samples
 * are only moved or scaled by two the comparison is exact, while computed mixes and ramps get a
 * tiny tolerance. The delay and the mixer carry state from block to block, so most signals are fed
 * in pieces, and settings are applied after prepare().
 */
#include "processing/CompensationDelay.h"
#include "processing/DryWetStage.h"
#include "processing/RampedGain.h"
#include "processing/RandomTolerance.h"

#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <thread>

using namespace testing_helpers;

namespace
{
    // Casts the sizes to the unsigned type that ProcessSpec uses, since braces would reject the
    // narrowing from a plain int.
    juce::dsp::ProcessSpec spec (double sampleRate, int blockSize, int channels)
    {
        return { sampleRate, (juce::uint32) blockSize, (juce::uint32) channels };
    }
}

//==============================================================================
TEST (CompensationDelay, DelaysEachChannelByItsOwnWholeSamplesAcrossBlocks)
{
    struct Case { double delayLeft, delayRight; int blockSize; };
    // Covers no delay, a fraction that is cut off (3.9 delays by 3), and a delay of 17 that
    // reaches back over several blocks of 5.
    const Case cases[] { { 0.0, 0.0, 64 }, { 3.0, 3.0, 7 }, { 3.9, 17.0, 5 }, { 480.0, 1.0, 512 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.delayLeft) + " / " + juce::String (c.delayRight));

        CompensationDelay delay (500);
        delay.prepare (spec (48000.0, 512, 2));
        delay.setDelay (c.delayLeft, 0);
        delay.setDelay (c.delayRight, 1);

        const auto input = noise (2, 2000, 11);
        auto output = input;
        processInBlocks (output, c.blockSize, [&] (auto& block) { delay.process (block); });

        for (int ch = 0; ch < 2; ++ch)
        {
            const auto d = (int) (ch == 0 ? c.delayLeft : c.delayRight);
            // The first d outputs are the zeros of an empty delay line. With d = 3, output 3 is
            // input 0.
            for (int i = 0; i < output.getNumSamples(); ++i)
                ASSERT_EQ (output.getSample (ch, i), i < d ? 0.0 : input.getSample (ch, i - d)) << "channel " << ch << " sample " << i;
        }
    }
}

// process() equals push() then pop() per sample, also where a block is longer than the
// capacity, the delay is near it, the delay changes between blocks, and pushes without
// pops have moved the read position away from the write position.
TEST (CompensationDelay, BlockProcessingMatchesPushAndPop)
{
    struct Case { int delay, blockSize, extraPushes; };
    // Blocks of 300 and 250 exceed the 100-sample capacity, 99 is the longest delay it allows, and
    // 95 extra pushes bring the write position almost once round before the first block.
    const Case cases[] { { 0, 64, 0 }, { 5, 300, 0 }, { 60, 100, 0 }, { 99, 37, 0 }, { 3, 250, 0 },
                         { 10, 64, 7 }, { 0, 64, 95 }, { 40, 20, 70 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.delay) + ", blocks of " + juce::String (c.blockSize) + ", " + juce::String (c.extraPushes) + " extra pushes");

        CompensationDelay block (500), single (500);
        for (auto* d : { &block, &single })
        {
            d->prepare (spec (100.0, 512, 2)); // a capacity of 100 samples
            // Channel -1 sets both channels at once.
            d->setDelay (c.delay, -1);
            for (int i = 0; i < c.extraPushes; ++i)
                for (int ch = 0; ch < 2; ++ch)
                    d->push (ch, 0.001 * i + ch);
        }

        auto a = noise (2, 1200, 12), b = a;
        int blocks = 0;
        processInBlocks (a, c.blockSize, [&] (auto& piece)
        {
            // The delay changes just before the fourth block. The remainder keeps it in 0 to 99: a
            // delay of 60 becomes 91, and 99 becomes 30. With 1200 samples, even blocks of 300
            // have a fourth one.
            if (++blocks == 4)
                block.setDelay ((c.delay + 31) % 100, -1);
            block.process (piece);
        });
        // Counting starts over so that the second pass changes its delay at the same sample as the
        // first.
        blocks = 0;
        processInBlocks (b, c.blockSize, [&] (auto& piece)
        {
            if (++blocks == 4)
                single.setDelay ((c.delay + 31) % 100, -1);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < piece.getNumSamples(); ++i)
                {
                    // The push comes first, so that a delay of 0 returns the sample just written.
                    single.push (ch, piece.getSample (ch, i));
                    piece.setSample (ch, i, single.pop (ch));
                }
        });

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < a.getNumSamples(); ++i)
                ASSERT_EQ (a.getSample (ch, i), b.getSample (ch, i)) << "channel " << ch << " sample " << i;
    }
}

TEST (CompensationDelay, ClampsDelaysToCapacityAndSelectsChannels)
{
    CompensationDelay delay (500);
    // Before prepare() the capacity is one more than the longest delay asked for, as a delay of
    // 500 needs the current sample and 500 older ones. A request of 0 still gets four places.
    EXPECT_EQ (delay.getCapacity(), 501);
    EXPECT_EQ (CompensationDelay (0).getCapacity(), 4);

    delay.setDelay (1000.0, -1);
    EXPECT_EQ (delay.getDelay (0), 500.0);
    EXPECT_EQ (delay.getDelay (1), 500.0);

    // Preparing resizes the line to one second of samples, so the limit becomes 44100 - 1 = 44099
    // and no longer depends on the constructor's 500.
    delay.prepare (spec (44100.0, 512, 2));
    EXPECT_EQ (delay.getCapacity(), 44100);

    delay.setDelay (1.0e6, -1);
    EXPECT_EQ (delay.getDelay (0), 44099.0);
    // Negative delays become 0, and naming channel 1 leaves channel 0 at its limit.
    delay.setDelay (-3.0, 1);
    EXPECT_EQ (delay.getDelay (1), 0.0);
    EXPECT_EQ (delay.getDelay (0), 44099.0);

    delay.setDelay (7.0, 2); // not a channel of the delay: nothing changes
    EXPECT_EQ (delay.getDelay (0), 44099.0);
    EXPECT_EQ (delay.getDelay (1), 0.0);
}

TEST (CompensationDelay, LeavesFurtherChannelsAndUnpreparedChannelsAlone)
{
    CompensationDelay stereo (500);
    stereo.prepare (spec (44100.0, 64, 2));
    stereo.setDelay (2.0, -1);

    const auto input = noise (3, 64, 5);
    auto output = input;
    // The buffer has three channels and the delay two, so the third must pass through unchanged.
    stereo.process (output);
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ (output.getSample (2, i), input.getSample (2, i));
    EXPECT_EQ (output.getSample (0, 2), input.getSample (0, 0));

    // Prepared for one channel, it must not touch (or overrun into) a second.
    CompensationDelay mono (500);
    mono.prepare (spec (44100.0, 64, 1));
    // Sets the delay for both channels although only one was prepared. It is the prepared count
    // that decides which channels process() touches.
    mono.setDelay (2.0, -1);
    auto stereoBlock = noise (2, 64, 6);
    const auto copy = stereoBlock;
    mono.process (stereoBlock);
    // A zero at the start shows that channel 0 really was delayed, so the unchanged channel 1 is
    // not the result of a call that did nothing.
    EXPECT_EQ (stereoBlock.getSample (0, 0), 0.0);
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ (stereoBlock.getSample (1, i), copy.getSample (1, i));
}

TEST (CompensationDelay, PrepareClearsTheStoredSamples)
{
    CompensationDelay delay (500);
    delay.prepare (spec (44100.0, 64, 2));
    delay.setDelay (10.0, -1);
    auto loud = noise (2, 64, 9);
    delay.process (loud);

    // Without clearing here, the first ten outputs below would be the last ten loud samples,
    // numbers 54 to 63.
    delay.prepare (spec (44100.0, 64, 2));
    auto silence = juce::AudioBuffer<double> (2, 64);
    // A new AudioBuffer does not zero its samples, so the silence has to be made explicitly.
    silence.clear();
    delay.process (silence);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 64; ++i)
            ASSERT_EQ (silence.getSample (ch, i), 0.0);
}

//==============================================================================
TEST (RampedGain, RampsLinearlyFromCurrentToTargetOverOneBlock)
{
    RampedGain gain;
    gain.setCurrentAndTarget (1.0);
    gain.setTarget (2.0);

    juce::AudioBuffer<double> ones (2, 4);
    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::fill (ones.getWritePointer (ch), 1.0, 4);

    gain.process (ones);
    // The step is (2 - 1) / 4 = 0.25, starting at the old gain. The target itself is not reached
    // inside the block but becomes the current value after it, so the next block continues without
    // a jump or a repeated gain.
    const double expected[] { 1.0, 1.25, 1.5, 1.75 };
    for (int ch = 0; ch < 2; ++ch)
        for (int k = 0; k < 4; ++k)
            EXPECT_DOUBLE_EQ (ones.getSample (ch, k), expected[k]);
    EXPECT_EQ (gain.getCurrent(), 2.0);

    // Target reached: the next block is a constant multiply by it.
    auto signal = noise (2, 100, 3);
    const auto input = signal;
    gain.process (signal);
    for (int ch = 0; ch < 2; ++ch)
        for (int k = 0; k < 100; ++k)
            ASSERT_EQ (signal.getSample (ch, k), input.getSample (ch, k) * 2.0);
}

TEST (RampedGain, ClearedOrEmptyBuffersOnlyAdvanceTheCurrentValue)
{
    RampedGain gain;
    gain.setCurrentAndTarget (0.5);
    gain.setTarget (3.0);

    juce::AudioBuffer<double> cleared (2, 32);
    cleared.clear();
    gain.process (cleared);
    // The cleared flag must survive, which means that process() did not take write access to the
    // samples. The ramp still ends at its target.
    EXPECT_TRUE (cleared.hasBeenCleared());
    EXPECT_EQ (gain.getCurrent(), 3.0);

    gain.setTarget (0.25);
    // This buffer has no samples to spread a ramp over, so the current value goes straight to the
    // target.
    juce::AudioBuffer<double> noChannels;
    gain.process (noChannels);
    EXPECT_EQ (gain.getCurrent(), 0.25);
}

//==============================================================================
TEST (DryWetStage, MixesDryAndWetLinearlyByTheWetProportion)
{
    const double proportions[] { 0.0, 0.25, 1.0 };

    for (const auto p : proportions)
    {
        SCOPED_TRACE (p);
        DryWetStage stage;
        stage.prepare (spec (44100.0, 256, 2));
        stage.getMixer().setWetMixProportion (p);

        // Past the mixer's gain smoothing (50 ms), the mix is exact.
        juce::AudioBuffer<double> dry, wet;
        // Twelve blocks are 3072 samples, while the 50 ms glide takes 2205 and ends within the
        // ninth block. The last block is therefore mixed at a settled proportion.
        for (int block = 0; block < 12; ++block)
        {
            dry = noise (2, 256, 100 + block);
            wet = noise (2, 256, 200 + block);
            // process() takes its wet signal from this buffer, so it must be filled before each
            // call. The second argument keeps the existing memory where it is large enough.
            stage.getWetBuffer().makeCopyOf (wet, true);
            stage.process (dry);
        }

        // process() has overwritten the dry signal, so it is made again from the last block's
        // seed, 100 + 11.
        const auto lastDry = noise (2, 256, 111);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 256; ++i)
                ASSERT_NEAR (dry.getSample (ch, i), lastDry.getSample (ch, i) * (1.0 - p) + wet.getSample (ch, i) * p, 1.0e-15);
    }
}

TEST (DryWetStage, ProportionChangesGlideAndShortBlocksKeepTheirLength)
{
    DryWetStage stage;
    stage.prepare (spec (44100.0, 512, 1));
    stage.getMixer().setWetMixProportion (0.0); // from the mixer's initial all-wet

    juce::AudioBuffer<double> dry (1, 100), wet (1, 100);
    // With dry at 1 and wet at 0, each output sample equals the dry gain. The first is already one
    // step up, 1 / 2205, and the hundredth is 100 / 2205, about 0.045.
    for (int i = 0; i < 100; ++i)
    {
        dry.setSample (0, i, 1.0);
        wet.setSample (0, i, 0.0);
    }

    stage.getWetBuffer().makeCopyOf (wet, true);
    stage.process (dry);

    // The stage's buffer took the short block's size and so does the result.
    ASSERT_EQ (dry.getNumSamples(), 100);

    // The dry share rises linearly over the mixer's 50 ms (2205 samples at 44.1 kHz).
    for (int k = 0; k < 100; ++k)
        ASSERT_NEAR (dry.getSample (0, k), (k + 1) / 2205.0, 1.0e-12) << k;
}

//==============================================================================
TEST (RandomTolerance, StaysWithinZeroAndPercentOverHundredOnTheStepGrid)
{
    const double percents[] { 0.0, 0.15, 5.18, 30.0 };

    for (const auto percent : percents)
    {
        SCOPED_TRACE (percent);
        // For 5.18 percent the results stay below 0.0518 and are multiples of 0.00000518, which
        // makes 10000 possible values, zero included.
        const auto limit = percent / 100.0;
        const auto step = percent / 1.0e6;
        double largest = 0.0;

        for (int i = 0; i < 20000; ++i)
        {
            const auto t = randomTolerance (percent);
            ASSERT_GE (t, 0.0);
            // With 0 percent the step is 0 as well, so the grid check below would divide by zero.
            // The only valid result is 0 itself.
            if (percent == 0.0)
                ASSERT_EQ (t, 0.0);
            else
            {
                ASSERT_LT (t, limit);
                ASSERT_NEAR (t / step, std::round (t / step), 1.0e-6);
            }
            largest = juce::jmax (largest, t);
        }

        // Draws cover the range rather than sticking to one value.
        EXPECT_GE (largest, limit * 0.99);
    }
}

TEST (RandomTolerance, EachThreadHasAWorkingGenerator)
{
    std::set<double> fromOtherThreads;
    for (int t = 0; t < 8; ++t)
    {
        // Starts outside the valid range, so a thread that failed to write its draw would fail the
        // check below.
        double value = -1.0;
        // Joining at once makes the write visible here before the value is read, and it also lets
        // each thread end before the next starts.
        std::thread ([&value] { value = randomTolerance (50.0); }).join();
        ASSERT_GE (value, 0.0);
        ASSERT_LT (value, 0.5);
        fromOtherThreads.insert (value);
    }

    // Seeded from the system, new threads do not all start from the same draw.
    EXPECT_GT (fromOtherThreads.size(), 1u);
}
