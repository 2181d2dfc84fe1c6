#include "AudioBlockFifo.h"

AudioBlockFifo::AudioBlockFifo() : slots ((size_t) numSlots) {}
void AudioBlockFifo::reset() {}
void AudioBlockFifo::push (const juce::AudioBuffer<float>&) {}
