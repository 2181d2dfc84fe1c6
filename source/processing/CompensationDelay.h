#pragma once

#include <juce_dsp/juce_dsp.h>

// Two-channel integer delay that keeps the dry and bypassed signals aligned with the
// engine's latency. Channels beyond the first two are left alone.
class CompensationDelay
{
public:
    explicit CompensationDelay (int maximumDelay);

    void prepare (const juce::dsp::ProcessSpec& spec);
    void setDelay (double newDelay, int channel); // channel -1 sets both
    double getDelay (int channel) const;
    int getCapacity() const noexcept { return capacity; }

    void push (int channel, double sample);
    double pop (int channel);
    void process (juce::AudioBuffer<double>& buffer);

private:
    double sampleRate = 44100.0;
    juce::AudioBuffer<double> delayBuffer;
    std::vector<int> writePositions, readPositions;
    int capacity = 4;
    double delays[2] {};
};
