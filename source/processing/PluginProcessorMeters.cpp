#include "PluginProcessor.h"

void PluginProcessor::resetMeters() {}
void PluginProcessor::setMetersToFloor() {}
void PluginProcessor::updateInputMeters (const juce::AudioBuffer<double>&) {}
void PluginProcessor::updateOutputMeters (const juce::AudioBuffer<double>&) {}
void PluginProcessor::advanceMeters (int) {}
float PluginProcessor::getFastMeterLevel (int) const { return -100.0f; }
float PluginProcessor::getHoldMeterLevel (int) const { return meterFloorDb; }
void PluginProcessor::pushSpectrumBlock (const juce::AudioBuffer<double>&, AudioBlockFifo&) {}
void PluginProcessor::updateSpectrumOrder() {}
int PluginProcessor::spectrumOrderForBlockSize (int n) { return n <= 512 ? 9 : n <= 1024 ? 10 : n <= 2048 ? 11 : n <= 4096 ? 12 : 13; }
