#include "IRGraph.h"

IRGraph::IRGraph (PluginProcessor& p, ResponseProvider provider)
    : processor (&p), responseProvider (std::move (provider))
{
}

IRGraph::~IRGraph() = default;

void IRGraph::updateResponsePath()
{
    if (responseProvider == nullptr || getWidth() <= 0)
        return;

    responseSize = responseProvider().size();
}

void IRGraph::setDecibelRange (float bottom, float top)
{
    bottomLevel = bottom;
    topLevel = top;
    repaint();
}

void IRGraph::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xFF1C1C1C));

    const auto plot = juce::Rectangle<float> (0.07f * (float) getWidth(), 0.1f * (float) getHeight(),
                                              0.85f * (float) getWidth(), 0.8f * (float) getHeight());
    g.setColour (juce::Colour (0xFF0A0A0A));
    g.fillRoundedRectangle (plot, 5.0f);
    g.setColour (juce::Colour (0xFF555555));
    g.drawRoundedRectangle (plot, 5.0f, 1.0f);

    g.setColour (juce::Colours::white.withAlpha (0.6f));
    g.setFont (0.03f * plot.getWidth());
    g.drawFittedText ("Response-curve view: stand-in\n"
                          + juce::String (bottomLevel, 0) + " ... +" + juce::String (topLevel, 0) + " dB, "
                          + juce::String (sampleRate / 1000.0f, 1) + " kHz",
                      plot.toNearestInt(), juce::Justification::centred, 2, 0.8f);
}
