#pragma once

#include <juce_dsp/juce_dsp.h>

// Peaking biquad designed by Orfanidis' method (prescribed gain at Nyquist), run in
// transposed direct form II. Owned and used by one thread at a time: the engine derives
// every setting on the thread that processes.
class OrfanidisBiquad
{
public:
    OrfanidisBiquad();

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset (double value = 0.0);
    void design();
    double tick (int channel, double input) noexcept;
    void process (const juce::dsp::ProcessContextReplacing<double>& context) noexcept;

    // Design inputs, written by the owning section before design().
    double frequency = 20.0;
    double q = 0.5;      // bandwidth factor: the owner stores 1 / Q here
    double gain = 0.0;   // linear

    double getMinimumFrequency() const noexcept { return minimumFrequency; }
    double getMaximumFrequency() const noexcept { return maximumFrequency; }

    // Running coefficients, normalised by a0.
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, minusA1 = 0.0, minusA2 = 0.0;

private:
    double sampleRate = 44100.0;
    double minimumFrequency = 20.0, maximumFrequency = 20000.0;
    std::vector<double> s1, s2;
};
