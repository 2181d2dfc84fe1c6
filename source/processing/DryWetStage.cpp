/*
 * Blends a processed signal with its dry original through JUCE's DryWetMixer. Each block passes
 * the mixer in two calls, the dry samples first and the wet ones after, and the mix ends up in the
 * dry buffer or, in the two-buffer form, in the wet one. prepare() has to come before the first
 * block, because it sizes the wet buffer and the mixer's dry storage.
 */
#include "DryWetStage.h"

DryWetStage::DryWetStage()
{
    wetBuffer.clear();
    // setMixingRule recomputes the gains.
    mixer.setWetLatency (0.0);
    mixer.setMixingRule (juce::dsp::DryWetMixingRule::linear);
}

void DryWetStage::prepare (const juce::dsp::ProcessSpec& spec)
{
    wetBuffer.setSize ((int) spec.numChannels, (int) spec.maximumBlockSize);
    wetBuffer.clear();
    mixer.reset();
    mixer.prepare (spec);
}

void DryWetStage::finishRamps()
{
    mixer.reset();
}

void DryWetStage::process (juce::AudioBuffer<double>& dry)
{
    mixer.pushDrySamples (juce::dsp::AudioBlock<const double> (dry.getArrayOfReadPointers(),
                                                               (size_t) dry.getNumChannels(),
                                                               (size_t) dry.getNumSamples()));
    // Mixes over the wet buffer's whole size, whatever the size of the dry block, which is why the
    // dry buffer may need a new shape below.
    mixer.mixWetSamples (juce::dsp::AudioBlock<double> (wetBuffer));

    if (dry.getNumChannels() != wetBuffer.getNumChannels() || dry.getNumSamples() != wetBuffer.getNumSamples())
        dry.setSize (wetBuffer.getNumChannels(), wetBuffer.getNumSamples(), false, false, true);

    if (wetBuffer.hasBeenCleared())
    {
        dry.clear();
        return;
    }

    for (int ch = 0; ch < wetBuffer.getNumChannels(); ++ch)
        dry.copyFrom (ch, 0, wetBuffer, ch, 0, wetBuffer.getNumSamples());
}

void DryWetStage::process (const juce::AudioBuffer<double>& dry, juce::AudioBuffer<double>& wet)
{
    // The mixer copies the dry samples before it scales the wet ones, so both may be one
    // buffer. A wet buffer marked silent gives silence, as the copying form does.
    const bool silent = wet.hasBeenCleared();

    mixer.pushDrySamples (juce::dsp::AudioBlock<const double> (dry.getArrayOfReadPointers(),
                                                               (size_t) dry.getNumChannels(),
                                                               (size_t) dry.getNumSamples()));
    mixer.mixWetSamples (juce::dsp::AudioBlock<double> (wet));

    if (silent)
        wet.clear();
}
