#include "DryWetStage.h"

DryWetStage::DryWetStage() {}
void DryWetStage::prepare (const juce::dsp::ProcessSpec& spec) { wetBuffer.setSize ((int) spec.numChannels, (int) spec.maximumBlockSize); }
void DryWetStage::process (juce::AudioBuffer<double>& dry)
{
    for (int ch = 0; ch < juce::jmin (dry.getNumChannels(), wetBuffer.getNumChannels()); ++ch)
        dry.copyFrom (ch, 0, wetBuffer, ch, 0, juce::jmin (dry.getNumSamples(), wetBuffer.getNumSamples()));
}
