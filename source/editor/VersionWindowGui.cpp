#include "VersionWindowGui.h"

#include "processing/PluginProcessor.h"

VersionWindowGui::VersionWindowGui (PluginProcessor& p)
    : juce::AudioProcessorEditor (p), processor (&p)
{
    setSize (designWidth, designHeight);
    addAndMakeVisible (link);
}

VersionWindowGui::~VersionWindowGui() = default;

void VersionWindowGui::resized()
{
    const auto w = (int) (0.9 * getWidth()), h = (int) (0.06 * getHeight());
    link.setBounds ((int) (0.5 * getWidth()) - w / 2, (int) (0.95 * getHeight()) - h / 2, w, h);
}

void VersionWindowGui::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::black.withAlpha (0.8f));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 0.02f * (float) getWidth());
    g.setColour (juce::Colours::white);
    g.setFont ((float) getHeight() * 12.0f / (float) designHeight);
    g.drawFittedText ("K731 Corvel " + versionText + "\n(version window: stand-in)", getLocalBounds(),
                      juce::Justification::centred, 2);
}
