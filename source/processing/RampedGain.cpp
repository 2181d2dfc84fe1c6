#include "RampedGain.h"

void RampedGain::process (juce::AudioBuffer<double>&) { current.store (target.load()); juce::ignoreUnused (scale); }
