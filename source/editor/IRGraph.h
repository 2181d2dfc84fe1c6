#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

class PluginProcessor;

/*  Stand-in for the response-curve view: a dark plot with its decibel range written on it.
    It keeps what the editor window sets and reads (the sample rate, the range and the
    response provider); the visualiser work replaces this file.
*/
class IRGraph : public juce::Component
{
public:
    using ResponseProvider = std::function<std::vector<double>()>;

    IRGraph (PluginProcessor& processor, ResponseProvider provider);
    ~IRGraph() override;

    void paint (juce::Graphics&) override;

    // Rebuilds the curve from the provider; the stand-in only counts the values it got.
    void updateResponsePath();

    // Stores both levels (dB) and repaints.
    void setDecibelRange (float bottom, float top);

    // The rate the frequency axis is drawn for; the editor keeps it at the engine's rate.
    float sampleRate = 44100.0f;

    const float maximumRange = 26.0f;
    float topLevel = 26.0f, bottomLevel = -26.0f;

private:
    PluginProcessor* processor;
    ResponseProvider responseProvider;
    size_t responseSize = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IRGraph)
};
