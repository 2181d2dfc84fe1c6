#pragma once

#include "presets/MPresetManager.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>
#include <vector>

class PluginProcessor;

/*  Stand-in for the main panel: it draws the panel's background picture and holds, hidden,
    the few controls the editor window drives (the bands' frequency knobs and stepped
    sliders, the two meter-mode halves) with the behaviour the window relies on. The main
    panel work replaces this file and keeps the public surface below.
*/
class PluginGUI : public juce::AudioProcessorEditor,
                  public juce::Button::Listener,
                  public juce::Slider::Listener,
                  public juce::MultiTimer
{
public:
    explicit PluginGUI (PluginProcessor& processor);
    ~PluginGUI() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;
    void sliderValueChanged (juce::Slider*) override;
    void timerCallback (int timerID) override;

    // Band 0 ... 3 (LB, LMB, HMB, HB): the index of the nominal step nearest to the
    // frequency in Hz; the first on a tie.
    float stepIndexForFrequency (int band, int frequency);

    // Sets every band's stepped slider to the step nearest its frequency knob without
    // writing anything to the parameters: a loaded frequency between two steps stays as
    // loaded, and nothing marks the preset modified. Used after a preset load and when the
    // panel is built.
    void syncSteppedFrequencySliders();

    // Applies the value-label preference now (the stand-in has no value labels).
    void updateValueLabels();

    juce::Slider& steppedFrequencySlider (int band);
    juce::Slider& frequencySlider (int band);

    // The two halves of the meter-mode switch (0 and 1); setting either with notification
    // acts like a click on it.
    juce::Button& meterModeToggle (int half);

    MPresetManager presetBrowser;
    PluginProcessor& processor;

    // Frequency hunting, read by the editor window's banner.
    bool huntingActive = false;
    float huntingBannerAlpha = 1.0f;
    bool huntingBannerFalling = true;

private:
    static constexpr int numBands = 4;

    juce::Image background;
    std::array<juce::Slider, numBands> frequencyKnobs, steppedSliders;
    std::array<juce::ToggleButton, 2> meterModeButtons;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginGUI)
};
