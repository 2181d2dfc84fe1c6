#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class PluginProcessor;

/*  Stand-in for the version ("About") window: a dark panel with the version on it and the
    fields the editor window shows and hides it by. The options-menu work replaces this file.
*/
class VersionWindowGui : public juce::AudioProcessorEditor
{
public:
    explicit VersionWindowGui (PluginProcessor& processor);
    ~VersionWindowGui() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::HyperlinkButton link;
    const juce::String versionText { "2.0.4" };

    // Non-zero asks the editor to show the window; shownState is what the editor applied last.
    int showRequest = 0;
    int shownState = -1;

    const int designWidth = 480, designHeight = 250;

private:
    PluginProcessor* processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VersionWindowGui)
};
