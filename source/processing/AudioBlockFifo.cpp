#include "AudioBlockFifo.h"

// Sized here too, so that a push before the first reset collects into real blocks
// instead of an empty staging buffer.
AudioBlockFifo::AudioBlockFifo() : slots ((size_t) numSlots)
{
    reset();
}

void AudioBlockFifo::reset()
{
    staging.setSize (1, blockSize);
    staging.clear();

    for (auto& slot : slots)
    {
        slot.setSize (1, blockSize);
        slot.clear();
    }

    writePosition = 0;
}

// Audio thread. Slots and staging keep the size reset gave them, so nothing allocates.
void AudioBlockFifo::push (const juce::AudioBuffer<float>& buffer)
{
    if (channel >= buffer.getNumChannels())
        return;

    const auto* source = buffer.getReadPointer (channel);
    const auto numSamples = buffer.getNumSamples();
    const auto stagingLength = staging.getNumSamples();

    for (int taken = 0; taken < numSamples;)
    {
        const auto n = juce::jmin (stagingLength - writePosition, numSamples - taken);
        juce::FloatVectorOperations::copy (staging.getWritePointer (0, writePosition), source + taken, n);
        writePosition += n;
        taken += n;

        if (writePosition >= stagingLength)
        {
            int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
            fifo.prepareToWrite (1, start1, size1, start2, size2);

            if (size1 + size2 > 0)
            {
                slots[(size_t) (size1 > 0 ? start1 : start2)].makeCopyOf (staging, true);
                fifo.finishedWrite (size1 + size2);
            }

            writePosition = 0;
        }
    }
}
