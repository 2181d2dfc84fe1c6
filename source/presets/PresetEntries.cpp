#include "processing/PluginProcessor.h"

void PluginProcessor::setDefaultPresetValue (const juce::var&, const juce::String&, const juce::String&) {}
juce::var PluginProcessor::getDefaultPresetValue (const juce::String&, const juce::String&) { return "InvalidTree"; }
void PluginProcessor::setValueInAllPresets (const juce::var&, const juce::String&, const juce::String&) {}
