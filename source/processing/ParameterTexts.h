#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// Value-to-text and text-to-value functions of the host parameters.
namespace parameterText
{
    using ToText = std::function<juce::String (float value, int maximumLength)>;
    using FromText = std::function<float (const juce::String& text)>;

    double textToFrequency (const juce::String& text);
    int nearestLpfStep (double frequency);

    // Value to text.
    juce::String blank (float, int);
    juce::String onOff (float value, int);
    juce::String shelfOnOff (float value, int);
    juce::String hammerPosition (float value, int);
    juce::String frequency (float value, int);
    juce::String bandGain (float value, bool stepSwitchOn);
    juce::String oneDecimal (float value, int);
    juce::String twoDecimals (float value, int);
    juce::String decibels (float value, int);
    juce::String hpfLabel (float value, int);
    juce::String lpfLabel (float value, int);
    juce::String bandType (float value, int);
    juce::String percent (float value, int);
    juce::String mix (float value, int);

    // Text to value.
    float number (const juce::String& text);
    float frequencyValue (const juce::String& text);
    float percentValue (const juce::String& text);
    float hpfStep (const juce::String& text);
    float lpfStep (const juce::String& text);
    float bandTypeValue (const juce::String& text);

    // A switch reads its own two texts (any case) and otherwise the number in the text.
    FromText switchValue (juce::String onText, juce::String offText);
}
