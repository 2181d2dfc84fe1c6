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

    juce::AbstractFifo& getFifo() noexcept { return fifo; }
    const juce::AudioBuffer<float>& getSlot (int index) const noexcept { return slots[(size_t) index]; }

private:
    int channel = 0;
    int writePosition = 0;
    std::vector<juce::AudioBuffer<float>> slots;
    juce::AbstractFifo fifo { numSlots };
    juce::AudioBuffer<float> staging;
};
