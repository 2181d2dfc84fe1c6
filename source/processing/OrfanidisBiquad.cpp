#include "OrfanidisBiquad.h"

OrfanidisBiquad::OrfanidisBiquad() {}
void OrfanidisBiquad::prepare (const juce::dsp::ProcessSpec& spec) { sampleRate = spec.sampleRate; s1.assign (spec.numChannels, 0.0); s2.assign (spec.numChannels, 0.0); }
void OrfanidisBiquad::reset (double value) { std::fill (s1.begin(), s1.end(), value); std::fill (s2.begin(), s2.end(), value); }
void OrfanidisBiquad::design() {}
double OrfanidisBiquad::tick (int, double input) noexcept { return input; }
void OrfanidisBiquad::process (const juce::dsp::ProcessContextReplacing<double>&) noexcept {}
