/*
 * Checks how audio blocks of varying length become fixed slots for a spectrum display, first on
 * the queue alone and then inside the whole processor. Tests push ramps or process stereo blocks,
 * then call drain(), which plays the reader: it takes the waiting slots, joins them into one
 * signal and frees them. A ramp whose sample values equal their positions makes a lost, repeated
 * or reordered sample visible. The processor tests empty both queues in SetUp(), because
 * prepareToPlay() puts silence there that would otherwise precede the samples under test.
 */
#include "processing/AudioBlockFifo.h"
#include "processing/Identifiers.h"
#include "processing/PluginProcessor.h"

#include <gtest/gtest.h>

namespace
{
    // Takes every waiting slot through the reader's protocol, in order, as one signal.
    std::vector<float> drain (AudioBlockFifo& blocks)
    {
        auto& fifo = blocks.getFifo();
        int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
        // The queue is a ring, so waiting slots can run past its end and come back as two ranges.
        // The second has size 0 when nothing wraps, and its loop then does nothing.
        fifo.prepareToRead (fifo.getNumReady(), start1, size1, start2, size2);

        std::vector<float> samples;
        for (auto [start, size] : { std::pair { start1, size1 }, std::pair { start2, size2 } })
        {
            for (int i = start; i < start + size; ++i)
            {
                const auto& slot = blocks.getSlot (i);
                EXPECT_EQ (slot.getNumSamples(), AudioBlockFifo::blockSize);
                samples.insert (samples.end(), slot.getReadPointer (0), slot.getReadPointer (0) + slot.getNumSamples());
            }
        }

        // Only this call gives the slots back to the writer, so it must follow the copying.
        // Without it the next drain() would return the same samples again.
        fifo.finishedRead (size1 + size2);
        return samples;
    }

    // Builds a mono ramp: counting (3, 10) holds 10, 11, 12. These whole numbers are small enough
    // for a float to hold exactly, so tests can compare with equality.
    juce::AudioBuffer<float> counting (int length, int offset)
    {
        juce::AudioBuffer<float> buffer (1, length);
        for (int i = 0; i < length; ++i)
            buffer.setSample (0, i, (float) (offset + i));
        return buffer;
    }

    void setParameter (PluginProcessor& processor, const juce::String& id, float plainValue)
    {
        auto* parameter = processor.getParameters().getParameter (id);
        // A fatal assertion returns from this helper only, so the test itself goes on with the
        // parameter unset, though already marked as failed.
        ASSERT_NE (parameter, nullptr);
        // The host-facing setter takes a normalised value, hence the conversion from the plain
        // one.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }
}

TEST (AudioBlockFifo, RegroupsAnyBlockSizeIntoWholeSlotsInOrder)
{
    // A push shorter than a slot, one exactly as long, and one that spans several slots and ends
    // inside another.
    for (int pushSize : { 100, 256, 1000 })
    {
        SCOPED_TRACE (pushSize);
        AudioBlockFifo blocks;

        const int total = 3000;   // 11 whole slots; the last 184 samples wait in staging
        for (int start = 0; start < total; start += pushSize)
            blocks.push (counting (juce::jmin (pushSize, total - start), start));

        const auto samples = drain (blocks);
        ASSERT_EQ ((int) samples.size(), (total / AudioBlockFifo::blockSize) * AudioBlockFifo::blockSize);
        for (int i = 0; i < (int) samples.size(); ++i)
            ASSERT_EQ (samples[(size_t) i], (float) i) << "at sample " << i;

        // The staged remainder leads the next slot.
        blocks.push (counting (AudioBlockFifo::blockSize, total));
        // The 184 staged samples and the 256 new ones make 440, enough for one slot, with 184
        // staged again. Its first sample is therefore number 2816, the count already drained.
        const auto next = drain (blocks);
        ASSERT_EQ ((int) next.size(), AudioBlockFifo::blockSize);
        EXPECT_EQ (next.front(), (float) (samples.size()));
    }
}

TEST (AudioBlockFifo, FullFifoDropsNewBlocksAndKeepsTheWaitingOnes)
{
    AudioBlockFifo blocks;
    // Pushes six blocks more than fit, since the ring keeps one slot free to tell full from empty.
    for (int b = 0; b < AudioBlockFifo::numSlots + 5; ++b)
        blocks.push (counting (AudioBlockFifo::blockSize, b * AudioBlockFifo::blockSize));

    EXPECT_EQ (blocks.getFifo().getNumReady(), AudioBlockFifo::numSlots - 1);

    const auto samples = drain (blocks);
    ASSERT_EQ ((int) samples.size(), (AudioBlockFifo::numSlots - 1) * AudioBlockFifo::blockSize);
    // The last value equals its own position only if the late blocks were dropped and the oldest
    // ones stayed untouched.
    EXPECT_EQ (samples.back(), (float) (samples.size() - 1));

    // Room again after reading: the next block goes in.
    blocks.push (counting (AudioBlockFifo::blockSize, 7));
    // A front value of 7 also shows that the dropped blocks left no samples behind in staging.
    const auto next = drain (blocks);
    ASSERT_EQ ((int) next.size(), AudioBlockFifo::blockSize);
    EXPECT_EQ (next.front(), 7.0f);
}

class ProcessorSpectrumFeed : public ::testing::Test
{
protected:
    void SetUp() override
    {
        processor.prepareToPlay (44100.0, 512);
        drain (processor.inputFifo);
        drain (processor.outputFifo);
    }

    PluginProcessor processor;
    juce::MidiBuffer midi;
};

TEST_F (ProcessorSpectrumFeed, PrimedWithSilenceOfThePreparedBlockSize)
{
    // SetUp() has drained the first priming, so the 512 zeros found below come from this second
    // call.
    processor.prepareToPlay (44100.0, 512);

    for (auto* fifo : { &processor.inputFifo, &processor.outputFifo })
    {
        const auto samples = drain (*fifo);
        ASSERT_EQ (samples.size(), 512u);
        EXPECT_TRUE (std::all_of (samples.begin(), samples.end(), [] (float s) { return s == 0.0f; }));
    }
}

TEST_F (ProcessorSpectrumFeed, InputIsTheMonoMixOfBothChannels)
{
    juce::AudioBuffer<double> buffer (2, 512);
    for (int i = 0; i < 512; ++i)
    {
        // At i = 400 the channels hold 0.4 and -0.2, and their mean is 0.1, which is 0.00025 *
        // 400. Unequal channels with opposite signs expose a feed that takes one channel or sums
        // without halving.
        buffer.setSample (0, i, 0.001 * i);
        buffer.setSample (1, i, -0.0005 * i);
    }

    processor.processBlock (buffer, midi);

    const auto samples = drain (processor.inputFifo);
    ASSERT_EQ (samples.size(), 512u);
    for (int i = 0; i < 512; ++i)
        ASSERT_FLOAT_EQ (samples[(size_t) i], (float) (0.00025 * i));
}

TEST_F (ProcessorSpectrumFeed, BypassFeedsSilenceWhileTheMetersFollowTheSignal)
{
    setParameter (processor, ids::bypass, 1.0f);

    juce::AudioBuffer<double> buffer (2, 512);
    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), 0.5, 512);
    processor.processBlock (buffer, midi);

    for (auto* fifo : { &processor.inputFifo, &processor.outputFifo })
    {
        const auto samples = drain (*fifo);
        // Bypass must still queue a full block of zeros. An empty queue would pass the all_of
        // check below, so the size is asserted first.
        ASSERT_EQ (samples.size(), 512u);
        EXPECT_TRUE (std::all_of (samples.begin(), samples.end(), [] (float s) { return s == 0.0f; }));
    }

    // A constant level of 0.5 is 20 * log10 (0.5) = -6.0206 dB, so the meters read the signal and
    // not the silence fed to the queues.
    EXPECT_NEAR (processor.getHoldMeterLevel (0), -6.0206, 1e-4);
    EXPECT_NEAR (processor.getHoldMeterLevel (1), -6.0206, 1e-4);
    EXPECT_NEAR (processor.getFastMeterLevel (0), -6.0206, 1e-4);
}

// The editor closed for longer than the queues hold lets both fill. Its first tick then
// empties the output queue, the audio thread plays a block, and only then does the tick
// empty the input queue: a block whose output copy went in without its input copy would
// shift the two spectra against each other for as long as the editor stays open.
TEST_F (ProcessorSpectrumFeed, FullQueuesTakeEachBlockIntoBothCopiesOrNeither)
{
    juce::AudioBuffer<double> buffer (2, 512);
    // The fixed seed gives the same signal on each run, within -0.25 to 0.25.
    juce::Random random (7);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 512; ++i)
            buffer.setSample (ch, i, 0.25 * (2.0 * random.nextDouble() - 1.0));

    // Each block takes two slots, so this offers twice as many slots as either ring has.
    for (int b = 0; b < AudioBlockFifo::numSlots; ++b)
        processor.processBlock (buffer, midi);
    // No room left for another block of two slots.
    ASSERT_LT (processor.inputFifo.getFifo().getFreeSpace(), 2);
    ASSERT_LT (processor.outputFifo.getFifo().getFreeSpace(), 2);

    drain (processor.outputFifo);
    // Only the output queue has room now, so the block must be refused by both. Had its output
    // copy gone in alone, two slots would be ready there against none in the drained input queue.
    processor.processBlock (buffer, midi);
    drain (processor.inputFifo);
    EXPECT_EQ (processor.inputFifo.getFifo().getNumReady(), processor.outputFifo.getFifo().getNumReady());

    // From there on both queues carry the same blocks, the input's never behind.
    for (int b = 0; b < 3; ++b)
    {
        processor.processBlock (buffer, midi);
        EXPECT_EQ (processor.inputFifo.getFifo().getNumReady(), processor.outputFifo.getFifo().getNumReady());
    }
}

TEST (SpectrumOrder, FollowsThePreparedBlockSize)
{
    // The order is the exponent of the smallest power of two that holds the block: 512 is 2 to the
    // 9th, while 513 needs 1024 and so order 10.
    const struct { int blockSize, order; } cases[] = { { 512, 9 }, { 513, 10 }, { 4096, 12 }, { 4097, 13 } };

    PluginProcessor processor;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.blockSize);
        EXPECT_EQ (PluginProcessor::spectrumOrderForBlockSize (c.blockSize), c.order);

        // The same processor is prepared again for each case, so the order has to follow the
        // latest block size and not keep the first.
        processor.prepareToPlay (44100.0, c.blockSize);
        EXPECT_EQ (processor.spectrumOrder.load(), c.order);
    }
}
