#pragma once

#include <juce_core/juce_core.h>

class PluginProcessor;

// The help bar's text for the control with the given component name (empty for none).
juce::String composeHelpText (PluginProcessor& processor, const juce::String& componentName);
