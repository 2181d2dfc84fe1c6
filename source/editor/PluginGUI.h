#pragma once

#include "ButtonLAF.h"
#include "IOMeter.h"
#include "MSlider.h"
#include "MToggleButton.h"
#include "SliderLAF.h"
#include "SliderLinker.h"
#include "editor/browser/MPresetManager.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class PluginProcessor;

/*  The main panel: the left-hand part of the window with every knob, selector and switch
    of the equaliser over one background picture, the level readout, the A/B state buttons
    and the preset browser on top. Each control is drawn by a look-and-feel of its own
    (two shared ones: the invisible click zones and the four step switches), is named with
    its parameter or state identifier and, where it stands for a host parameter, bound to
    it by an attachment.

    Layout is in design units of the 744 x 1378 background, scaled to the panel's size.
    Timer 1 applies the value-label preference; timer 0 follows the switches, automation
    and the Ctrl+Alt stage gesture, timer 7 lets the frequency-hunting banner breathe
    (PluginGUIGestures.cpp, with the mouse handlers). Message thread only.
*/
class PluginGUI : public juce::AudioProcessorEditor,
                  public juce::Button::Listener,
                  public juce::Slider::Listener,
                  public juce::MultiTimer
{
public:
    enum TimerIds { controlsTimer = 0, valueLabelTimer = 1, huntingBannerTimer = 7 };

    static constexpr int numBands = 4;      // LB, LMB, HMB, HB
    static constexpr int numStageGroups = 11;

    explicit PluginGUI (PluginProcessor& processor);
    ~PluginGUI() override;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override {}
    void resized() override;
    void buttonClicked (juce::Button*) override;
    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;
    void timerCallback (int timerID) override;

    // Shows the 19 value labels when the preference (Default preset, else this instance's
    // state) asks for them or while Shift is held; hides them otherwise.
    void updateValueLabels();

    // The looks of the 19 sliders with a value label, Mix first.
    std::array<LAFs::SliderLAF*, 19> valueLabelLooks();

    // Band 0 ... 3 (LB, LMB, HMB, HB): the index of the nominal step nearest to the
    // frequency in Hz; the first on a tie.
    float stepIndexForFrequency (int band, int frequency);

    // Sets every band's stepped slider to the step nearest its frequency knob, and shows
    // it exactly while its step switch is on, without writing anything to the parameters:
    // a loaded frequency between two steps stays as loaded, and nothing marks the preset
    // modified. Used when the panel is built, after a preset load and after an A/B switch.
    void syncSteppedFrequencySliders();

    juce::Slider& steppedFrequencySlider (int band);
    juce::Slider& frequencySlider (int band);

    // The two halves of the meter-mode switch (0 and 1); setting either with notification
    // acts like a click on it.
    juce::Button& meterModeToggle (int half);

    // Where the pointer is, relative to the panel, while it is over the panel or dragging
    // from it; nothing while it is elsewhere, over another instance's editor included.
    // Tests set `pointerPositionOverride`.
    std::optional<juce::Point<int>> pointerPosition();
    std::function<std::optional<juce::Point<int>>()> pointerPositionOverride;

    //==============================================================================
    // One equaliser band's controls with the looks that are its own.
    struct Band
    {
        explicit Band (int bandIndex);

        const int index;
        const juce::String& activeId;
        const juce::String& stepId;
        const juce::String& frequencyId;
        const juce::String& steppedId;
        const juce::String& gainId;
        const juce::String& typeId;
        const float* nominalFrequencies;
        const int numSteps;

        LAFs::ButtonLAF activeLook;
        LAFs::SliderLAF frequencyLook, steppedLook { 0 }, typeLook { 14 }, gainLook;

        MToggleButton activeSwitch;
        MSlider frequency, stepped, type, gain;
        std::array<MToggleButton, 3> typeButtons;
        MToggleButton stepSwitch;

        // While the stepped slider is dragged in step mode, the frequency knob is "dragged"
        // with it, so that the host sees one change gesture of the frequency around its moves.
        std::unique_ptr<juce::Slider::ScopedDragNotification> steppedDrag;

        JUCE_DECLARE_NON_COPYABLE (Band)
    };

    //==============================================================================
    MPresetManager presetBrowser;
    PluginProcessor& processor;
    juce::Image background;

    // Looks shared by alike controls: the invisible click zones (band-type buttons, the
    // hidden "Dump Info" toggle) and the four step switches.
    LAFs::ButtonLAF invisibleLook { 0 }, stepSwitchLook { 12 };

    LAFs::ButtonLAF bypassLook { 2 }, osLook { 4 }, abLook { 16 }, copyLook { 17, true }, lpActiveLook { 8 },
                    polarityLook { 3 }, meterModeFirstLook { 24 }, meterModeSecondLook { 25 },
                    hpActiveLook { 9 }, lsActiveLook { 10 }, hsActiveLook { 11 }, dualMonoLook { 5 }, hammerLook { 15 };
    LAFs::SliderLAF lpFreqLook { 11 }, voicingLook { 9 }, mixLook { 9 }, mainOutLook { 13 }, trimOutLook { 19 },
                    hpFreqLook { 10 }, tremorLook { 12 }, lsGainLook { 16 }, lsFreqLook { 15 }, hsFreqLook { 17 },
                    hsGainLook { 18 };

    MToggleButton bypassButton, osButton, lpActiveButton;
    MSlider lpFreqSlider;
    Band lb { 0 }, lmb { 1 }, hmb { 2 }, hb { 3 };
    MSlider voicingSlider, mixSlider;
    MToggleButton polarityButton;
    MSlider mainOutSlider, trimOutSlider;
    IOMeter levelMeter;
    std::array<MToggleButton, 2> meterModeButtons;
    MToggleButton hpActiveButton;
    MSlider hpFreqSlider, tremorSlider;
    MToggleButton lsActiveButton;
    MSlider lsGainSlider, lsFreqSlider, hsFreqSlider;
    MToggleButton hsActiveButton;
    MSlider hsGainSlider;
    MToggleButton dualMonoButton, hammerButton;

    SliderLinker outputLink { mainOutSlider, trimOutSlider };
    MToggleButton abSwitch, copyButton;

    // LB, LMB, HMB, HB.
    std::array<juce::Image, numBands> bandOverlays;

    // Bound to "Dump Info"; never given a size, so never seen or clicked.
    MToggleButton dumpInfoToggle;

    // Declared after every control, so destroyed first.
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>> buttonAttachments;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>> sliderAttachments;

    // Frequency hunting, read by the editor window's banner.
    bool huntingActive = false;
    float huntingBannerAlpha = 1.0f;
    bool huntingBannerFalling = true;

    std::array<Band*, numBands> bands { &lb, &lmb, &hmb, &hb };

    // The eleven sections the Ctrl+Alt gesture switches, in processing order; each
    // control's name is also its stage flag's identifier.
    std::array<std::vector<juce::Component*>, numStageGroups> stageGroups;

private:
    struct Placement
    {
        juce::Component* component;
        juce::Rectangle<float> design;
        LAFs::ButtonLAF* buttonLook;
        LAFs::SliderLAF* sliderLook;
    };

    void attachControls();
    void addControls();
    void setUpButton (MToggleButton&, LAFs::ButtonLAF&);
    void setUpSlider (MSlider&, LAFs::SliderLAF&);
    void buildPlacements();
    void buildStageGroups();
    juce::Rectangle<int> toPixels (juce::Rectangle<float> design) const;
    static void applySliderStyleLayout (MSlider&, int lookStyle);
    bool isStepSwitchOn (const Band&) const;
    void setFrequencyToStep (Band&);
    void switchABSlot (bool toSecond);

    // Timer 0's steps and the gestures (PluginGUIGestures.cpp).
    void updateSectionLooks();
    void followStepSwitches();
    void updateStageGesture();
    bool isInBandArea (const Band&, juce::Point<int>) const;
    void setBandWheelEnabled (bool enabled);
    void leaveFrequencyHunting();
    void restoreStageFlags();
    void forwardToFrequencyLook (const juce::MouseEvent&, void (juce::MouseListener::*) (const juce::MouseEvent&));

    std::vector<Placement> placements;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginGUI)
};
