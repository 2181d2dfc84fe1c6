#pragma once

#include "OrfanidisBiquad.h"

// Stereo second-order filter with separate left/right settings and short parameter ramps.
// Kinds: 0 low-pass, 1 high-pass, 2 peak (JUCE IIR), 3 Orfanidis peaking biquad.
class FilterSection
{
public:
    enum Kind { lowPass = 0, highPass = 1, peak = 2, orfanidisPeak = 3 };

    explicit FilterSection (int kind);

    void prepare (const juce::dsp::ProcessSpec& spec);

    // A right value that is not above 0 follows the left one; a left frequency
    // that is not above 0 becomes 5 Hz.
    void setFrequency (float left, float right);
    void setQ (float left, float right);
    void setGain (float left, float right);
    void update();

    void process (juce::AudioBuffer<double>& buffer);

    float getFrequency (int channel) const noexcept { return channel == 0 ? frequencyLeft : frequencyRight; }
    float getQ (int channel) const noexcept { return channel == 0 ? qLeft : qRight; }
    float getGain (int channel) const noexcept { return channel == 0 ? gainLeft : gainRight; }
    int getKind() const noexcept { return kind; }

    bool cascade = false;      // kind 3: run a second identical biquad per channel
    bool rampEnabled = true;   // glide settings over a few blocks

private:
    int kind;
    double sampleRate = 44100.0;
    int maximumBlockSize = 512;
    int numChannels = 1;
    float frequencyLeft = 100.0f, frequencyRight = 100.0f;
    float qLeft = 0.707f, qRight = 0.707f;
    float gainLeft = 1.0f, gainRight = 1.0f;
};
