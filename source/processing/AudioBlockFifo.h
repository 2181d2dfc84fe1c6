#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Lock-free queue of 256-sample mono blocks from the audio thread to the spectrum view.
class AudioBlockFifo
{
public:
    static constexpr int numSlots = 1000;
    static constexpr int blockSize = 256;

    AudioBlockFifo();
    void reset();
    void push (const juce::AudioBuffer<float>& buffer);

    // Whether a push of numSamples would find a slot for every block it completes.
    bool hasRoomFor (int numSamples) const noexcept
    {
        return fifo.getFreeSpace() >= (writePosition + numSamples) / blockSize;
    }

    // Reader side: reader (const float* samples, int numSamples) for every waiting block,
    // oldest first, at most maximumBlocks of them when that is not negative; returns how
    // many there were. The editor goes through PluginProcessor::readSpectrumBlocks, which
    // keeps it clear of reset().
    template <typename Reader>
    int read (Reader&& reader, int maximumBlocks = -1)
    {
        const auto ready = fifo.getNumReady();
        int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
        fifo.prepareToRead (maximumBlocks < 0 ? ready : juce::jmin (ready, maximumBlocks), start1, size1, start2, size2);

        for (int i = 0; i < size1 + size2; ++i)
        {
            const auto& slot = slots[(size_t) (i < size1 ? start1 + i : start2 + i - size1)];
            reader (slot.getReadPointer (0), slot.getNumSamples());
        }

        fifo.finishedRead (size1 + size2);
        return size1 + size2;
    }

    juce::AbstractFifo& getFifo() noexcept { return fifo; }
    const juce::AudioBuffer<float>& getSlot (int index) const noexcept { return slots[(size_t) index]; }

private:
    int channel = 0;
    int writePosition = 0;
    std::vector<juce::AudioBuffer<float>> slots;
    juce::AbstractFifo fifo { numSlots };
    juce::AudioBuffer<float> staging;
};
