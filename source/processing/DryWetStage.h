#pragma once

#include <juce_dsp/juce_dsp.h>

// The engine's dry/wet mixer: the wet signal is copied into the stage's own buffer first,
// then process() mixes it with the given dry signal (linear rule, no wet latency) and copies
// the result into the dry buffer.
class DryWetStage
{
public:
    DryWetStage();

    void prepare (const juce::dsp::ProcessSpec& spec);

    // The engine sets the wet proportion here; changes glide with the mixer's own smoothing.
    juce::dsp::DryWetMixer<double>& getMixer() noexcept { return mixer; }
    juce::AudioBuffer<double>& getWetBuffer() noexcept { return wetBuffer; }

    // The mixer's gains at the proportion set, at once; for a stage that has mixed nothing
    // since its preparation (its dry delay and queue start empty again).
    void finishRamps();

    // dry := dry x (1 - proportion) + wet x proportion. No allocation while the block fits
    // the prepared size.
    void process (juce::AudioBuffer<double>& dry);

    // The same mix without the copies: wet := dry x (1 - proportion) + wet x proportion,
    // in place in `wet`, which may be the same buffer as `dry`.
    void process (const juce::AudioBuffer<double>& dry, juce::AudioBuffer<double>& wet);

private:
    juce::AudioBuffer<double> wetBuffer { 1, 4096 };
    juce::dsp::DryWetMixer<double> mixer { 0 };
};
