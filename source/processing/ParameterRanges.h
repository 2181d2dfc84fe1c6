#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Ranges of the continuous and stepped host parameters. The parameter layout and the
// artwork generator (whose scales must match the controls) both build from these.
namespace parameterRanges
{
    using Range = juce::NormalisableRange<float>;

    inline Range lbFrequency()   { return { 20.0f, 420.0f, 1.0f, 0.4f }; }
    inline Range lmbFrequency()  { return { 70.0f, 1000.0f, 1.0f, 0.5f }; }
    inline Range hmbFrequency()  { return { 800.0f, 11500.0f, 1.0f, 0.65f }; }
    inline Range hbFrequency()   { return { 2500.0f, 18500.0f, 1.0f, 0.7f }; }
    inline Range bandGain (float minimum = -12.0f, float maximum = 12.0f) { return { minimum, maximum, 0.01f, 0.6f, true }; }
    inline Range voicing (float minimum = -100.0f, float maximum = 100.0f) { return { minimum, maximum, 0.1f, 1.0f }; }
    inline Range hpFrequencyStep() { return { 0.0f, 12.0f, 1.0f, 1.0f }; }
    inline Range lpFrequencyStep() { return { 0.0f, 8.0f, 1.0f, 1.0f }; }
    inline Range tremorGain()    { return { 0.0f, 1.0f, 0.001f, 1.0f }; }
    inline Range outputGain()    { return { -12.0f, 12.0f, 0.01f, 1.0f }; } // "Main Out" and "Trim Out"
    inline Range bandType()      { return { 0.0f, 2.0f, 1.0f, 1.0f }; }
    inline Range lsFrequency()   { return { 20.0f, 5000.0f, 1.0f, 0.6f }; }
    inline Range hsFrequency()   { return { 60.0f, 18000.0f, 1.0f, 1.0f }; }
    inline Range shelfGain()     { return { -0.5f, 1.0f, 0.0001f, 0.6f }; }
    inline Range mix()           { return { 0.0f, 100.0f, 1.0f, 1.0f }; }
}
