#pragma once

#include <juce_dsp/juce_dsp.h>

#include <vector>

// Two-channel integer delay that keeps the dry and bypassed signals aligned with the
// engine's latency. Channels beyond the first two are left alone.
//
// Write and read positions move backwards together, so reading `delay` places ahead of the
// read position returns the sample pushed `delay` calls earlier. No interpolation and no
// allocation after prepare().
class CompensationDelay
{
public:
    // Capacity before preparation is max (4, maximumDelay + 1); prepare() makes it one
    // second of samples.
    explicit CompensationDelay (int maximumDelay);

    void prepare (const juce::dsp::ProcessSpec& spec);

    // The delay is kept within [0, capacity - 1]; channel -1 sets both channels, any channel
    // other than -1, 0 and 1 sets nothing. Only the integer part is used.
    void setDelay (double newDelay, int channel);
    double getDelay (int channel) const;
    int getCapacity() const noexcept { return capacity; }
    double getSampleRate() const noexcept { return sampleRate; }

    void push (int channel, double sample) noexcept;
    double pop (int channel) noexcept;

    // In place, channels 0 and 1 only: each sample is pushed, then replaced by pop().
    void process (juce::AudioBuffer<double>& buffer) noexcept;

private:
    int numDelayChannels() const noexcept;

    double sampleRate = 44100.0;
    juce::AudioBuffer<double> delayBuffer;
    std::vector<int> writePositions, readPositions;
    int capacity = 4;
    double delays[2] {};
};
