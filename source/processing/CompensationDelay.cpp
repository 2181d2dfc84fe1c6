#include "CompensationDelay.h"

CompensationDelay::CompensationDelay (int maximumDelay) : capacity (juce::jmax (4, maximumDelay + 1)) {}
void CompensationDelay::prepare (const juce::dsp::ProcessSpec& spec) { sampleRate = spec.sampleRate; }
void CompensationDelay::setDelay (double newDelay, int channel) { if (channel == -1 || channel == 0) delays[0] = newDelay; if (channel == -1 || channel == 1) delays[1] = newDelay; }
double CompensationDelay::getDelay (int channel) const { return delays[juce::jlimit (0, 1, channel)]; }
void CompensationDelay::push (int, double) {}
double CompensationDelay::pop (int) { return 0.0; }
void CompensationDelay::process (juce::AudioBuffer<double>&) {}
