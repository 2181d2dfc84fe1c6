/*
 * Builds the editor window, binds its controls to the processor's parameters and lays them out in
 * a fixed design space that is scaled to the window. The constructor runs in a set order:
 * attachments first, then children and listeners, then the placement table that resized() walks.
 * From then on, parameters reach the knobs and switches through the attachments, while the slider
 * and button callbacks handle what no attachment covers: stepped frequencies, type buttons, meter
 * mode and the A/B slots. The four bands share one set of code and differ only in the tables
 * below, which are looked up by band index. In step mode a band's stepped slider covers its
 * frequency knob and drives it, so the parameter is still changed through the knob.
 */
#include "PluginGUI.h"

#include "ArtworkImages.h"
#include "KeyboardModifiers.h"
#include "ViewPreferences.h"
#include "processing/Identifiers.h"
#include "processing/PluginProcessor.h"

namespace
{
    // The rectangles in this file are written in the full design space; toPixels() halves them
    // before dividing by these two numbers.
    constexpr float designWidth = 372.0f, designHeight = 689.0f; // half the 744 x 1378 design space
    constexpr int defaultDragSensitivity = 250;                   // the toolkit's own

    struct BandIdentifiers
    {
        // The entries hold addresses and own nothing, so the identifiers and frequency tables must
        // outlive them.
        const juce::String* active;
        const juce::String* step;
        const juce::String* frequency;
        const juce::String* stepped;
        const juce::String* gain;
        const juce::String* type;
        const float* nominal;
        // Length of the array behind nominal; valid step indices run from 0 to numSteps - 1.
        int numSteps;
    };

    // Built on the first call and shared from then on. An index outside 0 to 3 is clamped, so 7
    // gives the last row instead of reading past the table.
    const BandIdentifiers& bandIdentifiers (int band)
    {
        // Row order is the band index, and bandLayout() and the overlay images follow the same
        // order. Reordering one of them alone would pair a band with another band's parameters or
        // picture.
        static const BandIdentifiers bands[] {
            { &ids::lbActive,  &ids::lbStep,  &ids::lbFreq,  &ids::lbStepFreq,  &ids::lbGain,  &ids::lbType,
              tables::lbNominalFrequencies.data(),  (int) tables::lbNominalFrequencies.size() },
            { &ids::lmbActive, &ids::lmbStep, &ids::lmbFreq, &ids::lmbStepFreq, &ids::lmbGain, &ids::lmbType,
              tables::lmbNominalFrequencies.data(), (int) tables::lmbNominalFrequencies.size() },
            { &ids::hmbActive, &ids::hmbStep, &ids::hmbFreq, &ids::hmbStepFreq, &ids::hmbGain, &ids::hmbType,
              tables::hmbNominalFrequencies.data(), (int) tables::hmbNominalFrequencies.size() },
            { &ids::hbActive,  &ids::hbStep,  &ids::hbFreq,  &ids::hbStepFreq,  &ids::hbGain,  &ids::hbType,
              tables::hbNominalFrequencies.data(),  (int) tables::hbNominalFrequencies.size() },
        };
        return bands[juce::jlimit (0, 3, band)];
    }

    // Design rectangles of one band's controls: the on/off switch, the frequency knob (and
    // the stepped slider over it), the type slider (its three buttons split it in thirds),
    // the gain fader and the step switch.
    struct BandLayout
    {
        juce::Rectangle<float> activeSwitch, frequency, type, gain, stepSwitch;
        // Fractions, not design units: it goes straight to the switch's setHitRectangle() and must
        // not pass through toPixels().
        juce::Rectangle<float> activeHitArea;
    };

    const BandLayout& bandLayout (int band)
    {
        static const BandLayout layouts[] {
            { { 310, 803, 120, 54 }, { 283, 861, 177, 219 }, { 538, 808, 120, 42 }, { 557, 843, 124, 236 }, { 655, 931, 45, 45 }, { 0.1f, 0.2f, 0.7f, 0.6f } },
            { { 297, 564, 120, 54 }, { 294, 623, 155, 192 }, { 517, 569, 120, 42 }, { 532, 605, 119, 214 }, { 625, 683, 45, 45 }, { 0.1f, 0.2f, 0.83f, 0.6f } },
            { { 300, 341, 120, 54 }, { 300, 398, 143, 176 }, { 496, 346, 120, 42 }, { 506, 381, 121, 203 }, { 598, 452, 45, 45 }, { 0.1f, 0.2f, 0.83f, 0.6f } },
            { { 306, 130, 120, 54 }, { 307, 187, 129, 160 }, { 477, 133, 120, 42 }, { 483, 165, 119, 194 }, { 575, 235, 45, 45 }, { 0.1f, 0.2f, 0.7f, 0.6f } },
        };
        return layouts[juce::jlimit (0, 3, band)];
    }

    // The listed looks follow vertical drags only, and they include the gain looks 5 to 8. The
    // other looks follow horizontal drags as well.
    juce::Slider::SliderStyle sliderStyleForLook (int lookStyle)
    {
        switch (lookStyle)
        {
            case 5: case 6: case 7: case 8: case 10: case 11: case 16: case 18:
                return juce::Slider::RotaryVerticalDrag;
            default:
                return juce::Slider::RotaryHorizontalVerticalDrag;
        }
    }

    const juce::Rectangle<float> defaultLabelProportions { 0.1f, 0.8f, 0.8f, 0.2f };
}

//==============================================================================
PluginGUI::Band::Band (int bandIndex)
    : index (bandIndex),
      activeId (*bandIdentifiers (bandIndex).active),
      stepId (*bandIdentifiers (bandIndex).step),
      frequencyId (*bandIdentifiers (bandIndex).frequency),
      steppedId (*bandIdentifiers (bandIndex).stepped),
      gainId (*bandIdentifiers (bandIndex).gain),
      typeId (*bandIdentifiers (bandIndex).type),
      nominalFrequencies (bandIdentifiers (bandIndex).nominal),
      numSteps (bandIdentifiers (bandIndex).numSteps),
      activeLook (bandIndex < 2 ? 14 : 13),
      frequencyLook (1 + bandIndex),
      gainLook (5 + bandIndex),
      activeSwitch (activeId),
      frequency (frequencyId),
      stepped (steppedId),
      type (typeId),
      gain (gainId),
      stepSwitch (stepId)
{
    // All three buttons carry the name of the one type parameter, since they are three ways of
    // setting the same value.
    for (auto& button : typeButtons)
        button.setName (typeId);
}

//==============================================================================
PluginGUI::PluginGUI (PluginProcessor& p)
    : juce::AudioProcessorEditor (p),
      presetBrowser (p),
      processor (p),
      bypassButton (ids::bypass),
      osButton (ids::oversampling),
      lpActiveButton (ids::lpActive),
      lpFreqSlider (ids::lpFreq),
      voicingSlider (ids::voicing),
      mixSlider (ids::mix),
      polarityButton (ids::polarity),
      mainOutSlider (ids::mainOut),
      trimOutSlider (ids::trimOut),
      levelMeter ([this] { return processor.getFastMeterLevel (0); },
                  [this] { return processor.getHoldMeterLevel (0); },
                  [this] { return processor.getFastMeterLevel (1); },
                  [this] { return processor.getHoldMeterLevel (1); }),
      hpActiveButton (ids::hpActive),
      hpFreqSlider (ids::hpFreq),
      tremorSlider (ids::tremorGain),
      lsActiveButton (ids::lsActive),
      lsGainSlider (ids::lsGain),
      lsFreqSlider (ids::lsFreq),
      hsFreqSlider (ids::hsFreq),
      hsActiveButton (ids::hsActive),
      hsGainSlider (ids::hsGain),
      dualMonoButton (ids::dualMono),
      hammerButton (ids::hammerActive)
{
    for (auto& half : meterModeButtons)
        half.setName (ids::ioMeterMode);

    // Comes before addControls(): each attachment sets its control to the current parameter value
    // when created, and this editor is not yet a listener, so those initial values trigger none of
    // its callbacks. The stepped sliders are later derived from the frequencies set here.
    attachControls();

    huntingActive = false;
    huntingBannerAlpha = 1.0f;
    huntingBannerFalling = true;

    background = artwork::loadImage (artwork::panel (artwork::Panel::background));

    // With true, the mouse events of nested children arrive here too, whichever control lies under
    // the pointer.
    addMouseListener (this, true);

    // Intervals are in milliseconds. The callbacks come through the message loop, so starting the
    // timers before the controls are added does not let a tick see a half-built editor.
    startTimer (controlsTimer, 100);
    startTimer (huntingBannerTimer, 30);
    startTimer (valueLabelTimer, 500);

    addControls();

    // Stored as 1 for RMS and 2 for peak, as buttonClicked() writes it. Any other value, such as
    // one never stored, counts as peak.
    const auto meterMode = (int) processor.getStateValue (ids::ioMeterMode, ids::extraType);
    for (auto& half : meterModeButtons)
        half.setToggleState (meterMode != 1, juce::dontSendNotification);
    levelMeter.setMode (meterMode == 1 ? IOMeter::rmsMode : IOMeter::peakMode);

    // Set silently: a notification would reach buttonClicked() and run a real slot switch, saving
    // and loading states just because the editor was opened.
    abSwitch.setToggleState (processor.abSlot != 0, juce::dontSendNotification);
    copyLook.selectImageVariant (processor.abSlot != 0);

    // Runs the click handler without a click, so that each gain fader starts with the interval and
    // text that fit its step switch. It changes no switch.
    for (auto* band : bands)
        buttonClicked (&band->stepSwitch);

    updateValueLabels();

    // Indexed by Band::index in paint().
    bandOverlays[0] = artwork::loadImage (artwork::panel (artwork::Panel::lbOverlay));
    bandOverlays[1] = artwork::loadImage (artwork::panel (artwork::Panel::lmbOverlay));
    bandOverlays[2] = artwork::loadImage (artwork::panel (artwork::Panel::hmbOverlay));
    bandOverlays[3] = artwork::loadImage (artwork::panel (artwork::Panel::hbOverlay));

    presetBrowser.setVisible (true);
    addAndMakeVisible (presetBrowser);

    // The window must get its size after this point: resized() works from the table filled here,
    // and an earlier call would position only the preset browser.
    buildPlacements();
    buildStageGroups();
}

// Each attachment keeps a reference to its control, so the attachments must be destroyed before
// the controls. The stepped sliders and type buttons have none: they act through the frequency and
// type sliders, which do.
void PluginGUI::attachControls()
{
    auto& state = processor.getParameters();
    const auto attachButton = [&] (const juce::String& id, juce::Button& button)
    {
        buttonAttachments.push_back (std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, id, button));
    };
    const auto attachSlider = [&] (const juce::String& id, juce::Slider& slider)
    {
        sliderAttachments.push_back (std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, id, slider));
    };

    attachButton (ids::infoDump, dumpInfoToggle);
    attachButton (ids::bypass, bypassButton);
    attachButton (ids::polarity, polarityButton);
    attachButton (ids::oversampling, osButton);
    for (auto* band : bands)
        attachButton (band->activeId, band->activeSwitch);
    for (auto* band : bands)
        attachButton (band->stepId, band->stepSwitch);
    for (auto* band : bands)
        attachSlider (band->frequencyId, band->frequency);
    for (auto* band : bands)
        attachSlider (band->gainId, band->gain);
    attachSlider (ids::voicing, voicingSlider);
    attachButton (ids::hammerActive, hammerButton);
    attachButton (ids::hpActive, hpActiveButton);
    attachSlider (ids::hpFreq, hpFreqSlider);
    attachButton (ids::lpActive, lpActiveButton);
    attachSlider (ids::lpFreq, lpFreqSlider);
    attachSlider (ids::tremorGain, tremorSlider);
    attachSlider (ids::mainOut, mainOutSlider);
    attachSlider (ids::trimOut, trimOutSlider);
    for (auto* band : bands)
        attachSlider (band->typeId, band->type);
    attachButton (ids::lsActive, lsActiveButton);
    attachSlider (ids::lsFreq, lsFreqSlider);
    attachSlider (ids::lsGain, lsGainSlider);
    attachButton (ids::hsActive, hsActiveButton);
    attachSlider (ids::hsFreq, hsFreqSlider);
    attachSlider (ids::hsGain, hsGainSlider);
    attachSlider (ids::mix, mixSlider);
    attachButton (ids::dualMono, dualMonoButton);
}

void PluginGUI::setUpButton (MToggleButton& button, LAFs::ButtonLAF& look)
{
    // Buttons with look style 0 are drawn at half opacity.
    if (look.getStyle() == 0)
        button.setAlpha (0.5f);

    // The button flips its state before listeners are told, so buttonClicked() reads the new
    // state, not the old one.
    button.setClickingTogglesState (true);
    // The button only points at the look and does not own it. The look must outlive the button or
    // be detached from it first.
    button.setLookAndFeel (&look);
    addAndMakeVisible (button);
    button.addListener (this);
}

void PluginGUI::setUpSlider (MSlider& slider, LAFs::SliderLAF& look)
{
    if (look.getStyle() == 14)
        look.setTextBoxShown (false);

    // The style depends on the look number alone, so a slider's drag behaviour is changed by
    // changing its look.
    slider.setSliderStyle (sliderStyleForLook (look.getStyle()));
    slider.setLookAndFeel (&look);
    slider.addListener (this);
    addAndMakeVisible (slider);
}

// Adds the children in their stacking order, bottom first: each stepped slider lies above
// its band's frequency knob and each band's type buttons above its type slider.
void PluginGUI::addControls()
{
    for (auto* band : bands)
        band->activeSwitch.setHitRectangle (bandLayout (band->index).activeHitArea);

    const auto addSteppedSlider = [this] (Band& band)
    {
        setUpSlider (band.stepped, band.steppedLook);
        // The value is an index into the band's nominal frequencies, not a frequency. A band with
        // 5 steps gets the range 0 to 4 in whole steps.
        band.stepped.setRange (0.0, (double) (band.numSteps - 1), 1.0);
        band.stepped.setDoubleClickReturnValue (true, 0.0);
        // Stays hidden: this look is not among valueLabelLooks(), so updateValueLabels() never
        // turns its text back on.
        band.steppedLook.setTextBoxShown (false);
    };

    // Kept apart from addTypeButtons() because other children may come in between, as the tremor
    // slider does for the last band added.
    const auto addBandUpToStepSwitch = [&] (Band& band)
    {
        setUpButton (band.activeSwitch, band.activeLook);
        setUpSlider (band.gain, band.gainLook);
        setUpSlider (band.frequency, band.frequencyLook);
        addSteppedSlider (band);
        setUpSlider (band.type, band.typeLook);
        setUpButton (band.stepSwitch, stepSwitchLook);
    };

    // These must come after the band's type slider: the child added later lies on top and gets the
    // click first.
    const auto addTypeButtons = [this] (Band& band)
    {
        for (auto& button : band.typeButtons)
            setUpButton (button, invisibleLook);
    };

    setUpButton (dumpInfoToggle, invisibleLook);
    setUpSlider (mixSlider, mixLook);
    setUpSlider (lpFreqSlider, lpFreqLook);
    setUpButton (lpActiveButton, lpActiveLook);

    addBandUpToStepSwitch (hb);
    addTypeButtons (hb);
    setUpSlider (voicingSlider, voicingLook);
    addBandUpToStepSwitch (hmb);
    addTypeButtons (hmb);

    setUpSlider (mainOutSlider, mainOutLook);
    setUpSlider (trimOutSlider, trimOutLook);
    addAndMakeVisible (levelMeter);
    setUpButton (meterModeButtons[0], meterModeFirstLook);
    setUpButton (meterModeButtons[1], meterModeSecondLook);

    addBandUpToStepSwitch (lmb);
    addTypeButtons (lmb);
    setUpButton (hpActiveButton, hpActiveLook);
    setUpSlider (hpFreqSlider, hpFreqLook);
    addBandUpToStepSwitch (lb);
    setUpSlider (tremorSlider, tremorLook);
    addTypeButtons (lb);

    setUpSlider (lsGainSlider, lsGainLook);
    setUpSlider (lsFreqSlider, lsFreqLook);
    setUpButton (lsActiveButton, lsActiveLook);
    setUpSlider (hsFreqSlider, hsFreqLook);
    setUpSlider (hsGainSlider, hsGainLook);
    setUpButton (hsActiveButton, hsActiveLook);
    setUpButton (bypassButton, bypassLook);
    setUpButton (polarityButton, polarityLook);
    setUpButton (osButton, osLook);
    setUpButton (hammerButton, hammerLook);
    setUpButton (dualMonoButton, dualMonoLook);
    setUpButton (abSwitch, abLook);
    setUpButton (copyButton, copyLook);

    // Opening the editor must not change the sound: the stepped sliders start at the step
    // nearest each band's frequency without writing it back, and are shown at once where
    // the step switch is on, so that no later tick finds them hidden and snaps.
    syncSteppedFrequencySliders();
}

// Pairs each component with its design rectangle and with the look that needs to know its size.
// The order here has no effect on stacking, which addControls() decides. A component missing from
// this table gets no bounds from resized().
void PluginGUI::buildPlacements()
{
    const auto button = [this] (juce::Component& c, juce::Rectangle<float> r, LAFs::ButtonLAF& look)
    {
        placements.push_back ({ &c, r, &look, nullptr });
    };
    const auto slider = [this] (juce::Component& c, juce::Rectangle<float> r, LAFs::SliderLAF& look)
    {
        placements.push_back ({ &c, r, nullptr, &look });
    };
    const auto band = [&] (Band& b)
    {
        const auto& r = bandLayout (b.index);
        button (b.activeSwitch, r.activeSwitch, b.activeLook);
        slider (b.frequency, r.frequency, b.frequencyLook);
        // Same rectangle as the frequency knob, so the stepped slider covers it exactly when
        // visible and leaves it reachable when hidden.
        slider (b.stepped, r.frequency, b.steppedLook);
        slider (b.type, r.type, b.typeLook);
        // The type sliders are all 120 units wide, so each button takes 40. A slider at x 477 gets
        // buttons at 477, 517 and 557.
        for (int i = 0; i < 3; ++i)
            button (b.typeButtons[(size_t) i], { r.type.getX() + 40.0f * (float) i, r.type.getY(), 40.0f, r.type.getHeight() }, invisibleLook);
        slider (b.gain, r.gain, b.gainLook);
        button (b.stepSwitch, r.stepSwitch, stepSwitchLook);
    };

    button (bypassButton, { 8, 7, 45, 38 }, bypassLook);
    button (osButton, { 56, 7, 45, 38 }, osLook);
    button (abSwitch, { 524, 7, 80, 38 }, abLook);
    button (copyButton, { 609, 7, 56, 38 }, copyLook);
    button (lpActiveButton, { 166, 136, 65, 38 }, lpActiveLook);
    slider (lpFreqSlider, { 141, 164, 119, 194 }, lpFreqLook);
    band (hb);
    slider (voicingSlider, { 67, 435, 100, 125 }, voicingLook);
    slider (mixSlider, { 163, 435, 100, 125 }, mixLook);
    button (polarityButton, { 88, 335, 56, 56 }, polarityLook);
    band (hmb);
    slider (mainOutSlider, { 67, 574, 100, 125 }, mainOutLook);
    slider (trimOutSlider, { 161, 595, 70, 70 }, trimOutLook);
    // The meter has neither kind of look here, so resized() sets its bounds and nothing else.
    placements.push_back ({ &levelMeter, { 82, 720, 170, 48 }, nullptr, nullptr });
    button (meterModeButtons[0], { 84, 700, 69, 53 }, meterModeFirstLook);
    button (meterModeButtons[1], { 179, 700, 69, 53 }, meterModeSecondLook);
    band (lmb);
    button (hpActiveButton, { 101, 810, 65, 38 }, hpActiveLook);
    slider (hpFreqSlider, { 59, 838, 124, 236 }, hpFreqLook);
    band (lb);
    slider (tremorSlider, { 260, 1079, 214, 135 }, tremorLook);
    button (lsActiveButton, { 68, 1102, 160, 38 }, lsActiveLook);
    slider (lsGainSlider, { 39, 1130, 109, 161 }, lsGainLook);
    slider (lsFreqSlider, { 148, 1149, 105, 140 }, lsFreqLook);
    slider (hsFreqSlider, { 491, 1149, 104, 140 }, hsFreqLook);
    button (hsActiveButton, { 518, 1103, 160, 38 }, hsActiveLook);
    slider (hsGainSlider, { 596, 1130, 109, 161 }, hsGainLook);
    button (dualMonoButton, { 8, 1295, 45, 38 }, dualMonoLook);
    button (hammerButton, { 8, 1336, 45, 38 }, hammerLook);
}

// The pointers own nothing. The band groups run from hb to lb, while bandIdentifiers() lists the
// bands from lb to hb, so a band index is not a position in this array. Type sliders and switches
// belong to no group.
void PluginGUI::buildStageGroups()
{
    const auto bandGroup = [] (Band& b) { return std::vector<juce::Component*> { &b.frequency, &b.stepped, &b.gain }; };

    stageGroups = { {
        { &lpFreqSlider },
        bandGroup (hb),
        bandGroup (hmb),
        bandGroup (lmb),
        bandGroup (lb),
        { &hpFreqSlider },
        { &lsFreqSlider, &lsGainSlider },
        { &hsFreqSlider, &hsGainSlider },
        { &tremorSlider },
        { &mixSlider },
        { &voicingSlider },
    } };
}

//==============================================================================
juce::Rectangle<int> PluginGUI::toPixels (juce::Rectangle<float> d) const
{
    const auto W = (float) getWidth(), H = (float) getHeight();
    return { (int) (d.getX() * 0.5f * W / designWidth), (int) (d.getY() * 0.5f * H / designHeight),
             (int) (d.getWidth() * 0.5f * W / designWidth), (int) (d.getHeight() * 0.5f * H / designHeight) };
}

void PluginGUI::applySliderStyleLayout (MSlider& slider, int lookStyle)
{
    // The height already set by resized(), so this has to run after setBounds() and again after
    // every size change.
    const auto h = slider.getHeight();
    // The sensitivity is the drag distance in pixels for the whole range, which must stay above
    // zero even while the slider has no height.
    const auto sensitivity = [] (int pixels) { return juce::jmax (1, pixels); };

    switch (lookStyle)
    {
        case 0: case 1: case 2: case 3: case 4:
            // The full range takes a drag of twice the knob's height, so the feel scales with the
            // window: a knob 219 pixels high needs 438.
            slider.setMouseDragSensitivity (sensitivity (2 * h));
            slider.setHitShape (MSlider::circle);
            slider.setCircle (1.0f, 0.816f, 1.0f);
            slider.setLabelProportions (defaultLabelProportions);
            break;

        case 5: case 6: case 7: case 8:
            // The curved faders use a fixed drag distance that does not change with the window
            // size.
            slider.setMouseDragSensitivity (defaultDragSensitivity);
            slider.setHitShape (MSlider::curve);
            slider.setCurveKind (MSlider::arcBulgingRight);
            slider.setLabelProportions (defaultLabelProportions);
            break;

        case 9: case 13:
            slider.setMouseDragSensitivity (sensitivity (3 * h));
            slider.setHitShape (MSlider::circle);
            slider.setCircle (1.0f, 0.816f, 0.8f);
            slider.setLabelProportions ({ 0.05f, 0.72f, 0.9f, 0.3f });
            break;

        case 10: case 11:
            slider.setMouseDragSensitivity (defaultDragSensitivity);
            slider.setHitShape (MSlider::curve);
            slider.setCurveKind (MSlider::arcBulgingLeft);
            slider.setLabelProportions (defaultLabelProportions);
            break;

        case 12:
            slider.setMouseDragSensitivity (defaultDragSensitivity);
            slider.setHitShape (MSlider::curve);
            slider.setCurveKind (MSlider::archOpeningUp);
            slider.setLabelProportions ({ 0.25f, 0.6f, 0.5f, 0.3f });
            break;

        case 15: case 17:
            slider.setMouseDragSensitivity (sensitivity (2 * h));
            slider.setHitShape (MSlider::circle);
            slider.setCircle (1.0f, 0.8f, 1.0f);
            slider.setLabelProportions ({ 0.1f, 0.75f, 0.8f, 0.25f });
            break;

        case 19:
            slider.setMouseDragSensitivity (sensitivity (3 * h));
            slider.setHitShape (MSlider::circle);
            slider.setCircle (1.0f, 0.5f, 0.6f);
            slider.setLabelProportions ({ 0.0f, 0.5f, 1.0f, 0.5f });
            break;

        // Label proportions are left as they were.
        default: // 14, 16, 18
            slider.setMouseDragSensitivity (defaultDragSensitivity);
            slider.setHitShape (MSlider::wholeBounds);
            break;
    }
}

void PluginGUI::resized()
{
    presetBrowser.setBounds (toPixels ({ 0, 8, 744, 482 }));

    for (const auto& placement : placements)
    {
        auto& c = *placement.component;
        // The bounds come first, because the geometry and layout calls below read the component's
        // new size.
        c.setBounds (toPixels (placement.design));

        // Some looks serve several buttons and are updated once for each. The buttons sharing one
        // have equal design sizes, 45 by 45 for the step switches and 40 by 42 for the type
        // buttons, so it does not matter which comes last.
        if (placement.buttonLook != nullptr)
            placement.buttonLook->updateGeometry ((float) c.getWidth(), (float) c.getHeight(), 0, 0, 0, 0);

        if (placement.sliderLook != nullptr)
        {
            placement.sliderLook->updateGeometry ((float) c.getWidth(), (float) c.getHeight(), 0, 0, 0, 0);
            // The cast is unchecked. It holds because every component placed with a slider look
            // also went through setUpSlider(), which accepts only an MSlider; a new entry must
            // keep to that.
            applySliderStyleLayout (static_cast<MSlider&> (c), placement.sliderLook->getStyle());
        }
    }
}

//==============================================================================
void PluginGUI::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();
    g.drawImage (background, area, juce::RectanglePlacement::stretchToFit);

    // A band switched out shows its overlay, the stronger the higher its gain is set.
    for (auto* band : bands)
    {
        if (band->activeSwitch.getToggleState())
            continue;

        // Position along the fader's travel from 0 to 1, not the gain itself. Halfway up gives an
        // opacity of 0.4 + 0.6 * 0.5 = 0.7; the bottom still gives 0.4.
        const auto p = (float) band->gain.valueToProportionOfLength (band->gain.getValue());
        g.setOpacity (0.4f + 0.6f * p);
        g.drawImage (bandOverlays[(size_t) band->index], area, juce::RectanglePlacement::stretchToFit);
        g.setOpacity (1.0f);
    }
}

//==============================================================================
bool PluginGUI::isStepSwitchOn (const Band& band) const
{
    return band.stepSwitch.getToggleState();
}

// Finds the step nearest to a frequency by scanning the whole table. With steps at 100 and 200, a
// frequency of 160 gives index 1.
float PluginGUI::stepIndexForFrequency (int bandIndex, int frequency)
{
    const auto& band = *bands[(size_t) juce::jlimit (0, numBands - 1, bandIndex)];
    // The result if no step comes closer than the starting distance below: the slider then stays
    // where it is.
    auto best = (float) band.stepped.getValue();
    auto bestDistance = 99999.0f;

    for (int i = 0; i < band.numSteps; ++i)
    {
        const auto d = std::abs (band.nominalFrequencies[i] - (float) frequency);
        // Strictly less, so on a tie the lower index wins: 150 between steps at 100 and 200 gives
        // the step at 100.
        if (d < bestDistance)
        {
            best = (float) i;
            bestDistance = d;
        }
    }

    return best;
}

// Moves the stepped sliders to match the frequencies, never the other way round, and shows each
// one only in step mode.
void PluginGUI::syncSteppedFrequencySliders()
{
    for (int i = numBands; --i >= 0;)
    {
        auto& band = *bands[(size_t) i];
        // Silent on purpose: a notification would lead through sliderValueChanged() to
        // setFrequencyToStep() and snap the frequency. A stored 160 would turn into its nearest
        // step. The cast drops any fraction before the search.
        band.stepped.setValue (stepIndexForFrequency (i, (int) band.frequency.getValue()), juce::dontSendNotification);
        band.stepped.setVisible (isStepSwitchOn (band));
    }
}

juce::Slider& PluginGUI::steppedFrequencySlider (int band) { return bands[(size_t) juce::jlimit (0, numBands - 1, band)]->stepped; }
juce::Slider& PluginGUI::frequencySlider (int band)        { return bands[(size_t) juce::jlimit (0, numBands - 1, band)]->frequency; }
juce::Button& PluginGUI::meterModeToggle (int half)        { return meterModeButtons[(size_t) juce::jlimit (0, 1, half)]; }

// An override, when set, replaces the real pointer query completely, including when it returns no
// position.
std::optional<juce::Point<int>> PluginGUI::pointerPosition()
{
    return pointerPositionOverride ? pointerPositionOverride() : KeyboardModifiers::pointerWithin (*this);
}

void PluginGUI::sliderValueChanged (juce::Slider* slider)
{
    for (auto* band : bands)
    {
        // The stepped slider drives its band's frequency while the band is in step mode.
        if (slider == &band->stepped && isStepSwitchOn (*band))
            setFrequencyToStep (*band);

        // The overlay of a band switched out follows its gain.
        if (slider == &band->gain)
            repaint();
    }
}

// At once, not asynchronously: the frequency must change inside the gesture that the
// stepped slider's drag (or the caller) holds open on it.
void PluginGUI::setFrequencyToStep (Band& band)
{
    // Clamped because it indexes a raw array that has no bounds check of its own.
    const auto step = juce::jlimit (0, band.numSteps - 1, (int) band.stepped.getValue());
    band.frequency.setValue (band.nominalFrequencies[step], juce::sendNotificationSync);
}

// Every edit of a stepped slider (a drag, a double click or Alt+click, a wheel turn) comes
// between these two; in step mode it is the frequency parameter's change gesture.
void PluginGUI::sliderDragStarted (juce::Slider* slider)
{
    for (auto* band : bands)
        if (slider == &band->stepped && isStepSwitchOn (*band) && band->steppedDrag == nullptr)
            band->steppedDrag = std::make_unique<juce::Slider::ScopedDragNotification> (band->frequency);
}

void PluginGUI::sliderDragEnded (juce::Slider* slider)
{
    for (auto* band : bands)
        if (slider == &band->stepped)
            band->steppedDrag.reset();
}

void PluginGUI::buttonClicked (juce::Button* button)
{
    for (size_t half = 0; half < meterModeButtons.size(); ++half)
    {
        if (button != &meterModeButtons[half])
            continue;

        // Both halves toggle on every click and always show the same state.
        const auto peak = button->getToggleState();
        auto& other = meterModeButtons[1 - half];
        if (other.getToggleState() != peak)
            other.setToggleState (peak, juce::dontSendNotification);

        levelMeter.setMode (peak ? IOMeter::peakMode : IOMeter::rmsMode);
        // Gives 2 for peak and 1 for RMS, the values the constructor reads back.
        processor.setStateValue ((int) peak + 1, ids::ioMeterMode, ids::extraType);
        processor.extraChangePending.store (true);
        return;
    }

    if (button == &abSwitch)
    {
        switchABSlot (abSwitch.getToggleState());
        return;
    }

    if (button == &copyButton)
    {
        // Writes the current state into the slot not in use: while slot 0 is active the copy goes
        // to slot 1, and the next switch loads that same sound.
        processor.getStateInformation (processor.abSlot == 0 ? processor.abMemorySlot1 : processor.abMemorySlot0);
        return;
    }

    for (auto* band : bands)
    {
        for (int i = 0; i < 3; ++i)
        {
            // The button's position is the type value it selects.
            if (button == &band->typeButtons[(size_t) i])
            {
                // One click, one complete change gesture of the type parameter.
                if ((int) band->type.getValue() != i)
                {
                    const juce::Slider::ScopedDragNotification gesture (band->type);
                    band->type.setValue (i, juce::sendNotificationSync);
                }
                return;
            }
        }

        if (button == &band->stepSwitch)
        {
            // In step mode the gain moves in half decibels and shows one decimal.
            band->gain.setIntervalOverride (band->stepSwitch.getToggleState() ? 0.5f : 0.01f);
            band->gain.updateText();

            // A click reaches this listener before the switch's attachment has set the
            // parameter the gain's text reads its decimals from: refresh once more after it.
            juce::MessageManager::callAsync ([gain = juce::Component::SafePointer<juce::Slider> (&band->gain)]
            {
                if (auto* g = gain.getComponent())
                    g->updateText();
            });
            return;
        }
    }
}

void PluginGUI::switchABSlot (bool toSecond)
{
    copyLook.selectImageVariant (toSecond);

    // The slot being left is saved and the slot being entered is loaded. On a first switch with
    // nothing copied, the empty memory leaves the sound alone, so the second slot starts out as
    // the first one sounded.
    auto& save = toSecond ? processor.abMemorySlot0 : processor.abMemorySlot1;
    const auto& load = toSecond ? processor.abMemorySlot1 : processor.abMemorySlot0;

    processor.abSlot = toSecond ? 1 : 0;
    // Must come before the load, which replaces the state being saved here.
    processor.getStateInformation (save);
    // An empty memory (no switch or copy yet) does not parse and changes nothing.
    processor.setStateInformation (load.getData(), (int) load.getSize());

    copyButton.repaint();
    copyLook.repaint();
    presetBrowser.showPresetFromState();

    // The loaded frequencies are kept as they were stored, as after a preset load.
    syncSteppedFrequencySliders();
}

//==============================================================================
std::array<LAFs::SliderLAF*, 19> PluginGUI::valueLabelLooks()
{
    return { &mixLook, &voicingLook, &mainOutLook, &lpFreqLook, &hb.frequencyLook, &hb.gainLook,
             &hmb.frequencyLook, &hmb.gainLook, &lmb.frequencyLook, &lmb.gainLook, &lb.frequencyLook, &lb.gainLook,
             &hpFreqLook, &tremorLook, &lsFreqLook, &lsGainLook, &hsFreqLook, &hsGainLook, &trimOutLook };
}

// Samples the Shift key at the moment of the call, so the labels follow the key only as often as
// this is called.
void PluginGUI::updateValueLabels()
{
    // 1 hides the labels, 2 shows them; a missing preference (read as -1 or 0) shows them.
    const auto preference = (int) viewPreferences::read (processor, ids::globalLabels);
    // Only a preference of 1 gives zero here: 2 gives 1, 0 gives -1 and -1 gives -2, all of which
    // show the labels. Shift shows them even when the preference hides them.
    const auto shown = (int) ((double) preference - 1.0) != 0 || KeyboardModifiers::getCurrent().isShiftDown();

    // The Mix label stands for all of them.
    if (shown == mixLook.isTextBoxShown())
        return;

    for (auto* look : valueLabelLooks())
        look->setTextBoxShown (shown);
}
