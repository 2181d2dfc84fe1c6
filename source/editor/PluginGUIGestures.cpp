#include "PluginGUI.h"

#include "processing/PluginProcessor.h"

PluginGUI::~PluginGUI() = default;

void PluginGUI::timerCallback (int timerID)
{
    if (timerID == valueLabelTimer)
        updateValueLabels();
}

void PluginGUI::mouseMove (const juce::MouseEvent&) {}
void PluginGUI::mouseEnter (const juce::MouseEvent&) {}
void PluginGUI::mouseExit (const juce::MouseEvent&) {}
void PluginGUI::mouseDown (const juce::MouseEvent&) {}
void PluginGUI::mouseUp (const juce::MouseEvent&) {}

void PluginGUI::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    juce::Component::mouseWheelMove (e, wheel);
}
