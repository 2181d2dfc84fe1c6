#include "FilterSection.h"

FilterSection::FilterSection (int k) : kind (k) {}
void FilterSection::prepare (const juce::dsp::ProcessSpec& spec) { sampleRate = spec.sampleRate; maximumBlockSize = (int) spec.maximumBlockSize; numChannels = (int) spec.numChannels; }
void FilterSection::setFrequency (float l, float r) { frequencyLeft = l > 0 ? l : 5.0f; frequencyRight = r > 0 ? r : frequencyLeft; }
void FilterSection::setQ (float l, float r) { qLeft = l; qRight = r > 0 ? r : l; }
void FilterSection::setGain (float l, float r) { gainLeft = l; gainRight = r > 0 ? r : l; }
void FilterSection::update() {}
void FilterSection::process (juce::AudioBuffer<double>&) {}
