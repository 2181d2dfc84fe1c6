#include "EqBand.h"

EqBand::EqBand (int k, const juce::String& n) : mainSection (k), counterSection (k), kind (k), name (n) {}
void EqBand::prepare (const juce::dsp::ProcessSpec& spec) { sampleRate = spec.sampleRate; mainSection.prepare (spec); counterSection.prepare (spec); update(); }
void EqBand::update() {}
void EqBand::process (juce::AudioBuffer<double>&) {}
