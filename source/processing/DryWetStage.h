#pragma once

#include <juce_dsp/juce_dsp.h>

// The engine's dry/wet mixer: the wet signal is copied into the stage's own buffer first,
// then process() mixes it with the given dry signal and leaves the result in that buffer.
class DryWetStage
{
public:
    DryWetStage();

    void prepare (const juce::dsp::ProcessSpec& spec);
    juce::dsp::DryWetMixer<double>& getMixer() noexcept { return mixer; }
    juce::AudioBuffer<double>& getWetBuffer() noexcept { return wetBuffer; }

    void process (juce::AudioBuffer<double>& dry);

private:
    juce::AudioBuffer<double> wetBuffer { 1, 4096 };
    juce::dsp::DryWetMixer<double> mixer { 0 };
};
