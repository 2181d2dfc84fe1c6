#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class PluginProcessor;

/*  Stand-in for the preset browser: the top bar shows the current preset's name and the
    modified marker, and the calls the editor window makes are real (the Default preset
    for AAX hosts, the modified marker with its change tracking, the loaded-preset flag).
    There is no browsing, loading or saving yet; the browser work replaces this file.
*/
class MPresetManager : public juce::Component,
                       public juce::MultiTimer
{
public:
    explicit MPresetManager (PluginProcessor& processor);
    ~MPresetManager() override;

    void paint (juce::Graphics&) override;
    void timerCallback (int timerID) override;

    // The name from the state's "tl_k731_presetname" entry.
    void refreshPresetName();

    // Clears the red dot and pauses change tracking for a second, so that the parameter
    // changes a load causes are not counted as edits.
    void clearModifiedMarker();

    // AAX hosts: the Default preset is loaded here, into a state that has no entries yet.
    void loadDefaultPresetIfNoState();

    // The stand-in has no browser panel to open: these only keep the state the main panel
    // asks about (closed, no inline panel shown).
    void setBrowserVisible (bool visible);

    // After the main panel replaced the state: the name follows the state's preset.
    void showPresetFromState();

    struct WarningInlinePanel : public juce::Component {};
    struct SaveAsInlinePanel : public juce::Component {};

    // 1 once a preset was loaded or saved through the browser; the editor clears it.
    int presetLoadedFlag = 0;
    juce::File currentPresetFile;

    // Its visibility is the open state of the browser panel.
    juce::ToggleButton closeButton;
    WarningInlinePanel overwritePanel, deletePanel, renameWarningPanel;
    SaveAsInlinePanel saveAsPanel, renamePanel;

private:
    juce::Rectangle<int> nameButtonBounds() const;

    PluginProcessor* processor;
    juce::String presetNameText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MPresetManager)
};
