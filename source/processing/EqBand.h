#pragma once

#include "FilterSection.h"

// One of the four peaking bands: a main peak at the band frequency and, for the two
// "Punch" types, a counter peak of opposite sign at the frequency over the golden ratio.
class EqBand
{
public:
    EqBand (int kind, const juce::String& name);

    void prepare (const juce::dsp::ProcessSpec& spec);
    void update();
    void process (juce::AudioBuffer<double>& buffer);

    FilterSection mainSection, counterSection;

    // Written directly by the engine.
    int type = 2;               // 0 "Punchx1", 1 "Punchx2", 2 "Peak"
    bool dual = true;           // "Dual Mono"
    bool driftEnabled = true;
    bool off = false;
    float frequency = 10.0f;    // Hz
    float gain = -2.0f;         // dB
    float toleranceLeft = 0.0f, toleranceRight = -1.0f;
    float driftJitter = 0.0f;
    float driftPeriod = 46.97f; // ms

    int getKind() const noexcept { return kind; }
    const juce::String& getName() const noexcept { return name; }

private:
    int kind;
    juce::uint32 lastDriftTime = 0;
    double sampleRate = 44100.0;
    int maximumBlockSize = 512;
    int numChannels = 2;
    juce::String name;
};
