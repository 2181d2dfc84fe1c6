#include "PluginGUI.h"

#include "KeyboardModifiers.h"
#include "processing/PluginProcessor.h"

#include <algorithm>

namespace
{
    constexpr float bannerStep = 0.035f;
    constexpr float dimmedAlpha = 0.6f, stageOffAlpha = 0.5f;
    constexpr float bandOffGainAlpha = 0.95f, litThreshold = 0.97f;
}

PluginGUI::~PluginGUI()
{
    // A window closed in the middle of a gesture (right button held while hunting, Ctrl+Alt
    // held with sections switched off, a stepped slider dragged) must not leave the engines
    // in that state, nor the host inside a change gesture.
    if (huntingActive)
        leaveFrequencyHunting();

    restoreStageFlags();

    for (auto* band : bands)
        band->steppedDrag.reset();
}

//==============================================================================
void PluginGUI::timerCallback (int timerID)
{
    switch (timerID)
    {
        case controlsTimer:
            updateSectionLooks();
            followStepSwitches();
            updateStageGesture();
            break;

        case valueLabelTimer:
            updateValueLabels();
            break;

        case huntingBannerTimer:
            if (! huntingActive)
                break;

            if (huntingBannerFalling)
            {
                huntingBannerAlpha -= bannerStep;
                if (huntingBannerAlpha <= 0.0f)
                {
                    huntingBannerAlpha = 0.0f;
                    huntingBannerFalling = false;
                }
            }
            else
            {
                huntingBannerAlpha += bannerStep;
                if (huntingBannerAlpha >= 1.0f)
                {
                    huntingBannerAlpha = 1.0f;
                    huntingBannerFalling = true;
                }
            }

            // The editor draws the banner over the help bar, below the browser.
            repaint (0, presetBrowser.getBottom(), getWidth(), getHeight() - presetBrowser.getBottom());
            break;

        default:
            break;
    }
}

// Timer 0, steps 1 to 4: dimming of switched-out sections, the "Dump Info" relay, the lit
// looks of the filter selectors and of the band gains.
void PluginGUI::updateSectionLooks()
{
    const auto dim = [] (juce::Button& sectionSwitch) { return sectionSwitch.getToggleState() ? 1.0f : dimmedAlpha; };
    lpFreqSlider.setAlpha (dim (lpActiveButton));
    hpFreqSlider.setAlpha (dim (hpActiveButton));
    lsFreqSlider.setAlpha (dim (lsActiveButton));
    lsGainSlider.setAlpha (dim (lsActiveButton));
    hsFreqSlider.setAlpha (dim (hsActiveButton));
    hsGainSlider.setAlpha (dim (hsActiveButton));

    // Editor actions that change only "EXTRA" entries flip the hidden "Dump Info"
    // parameter, so that the host registers the state as changed.
    if (processor.extraChangePending.exchange (false))
        dumpInfoToggle.triggerClick();

    // The selectors are lit while their filter is in and not at its "OFF" step.
    const auto lpLit = lpActiveButton.getToggleState() && (int) lpFreqSlider.getValue() != (int) lpFreqSlider.getMaximum();
    if (lpLit != (lpFreqLook.getImageVariant() != 0))
        lpFreqLook.setImageVariant (lpLit);

    const auto hpLit = hpActiveButton.getToggleState() && (int) hpFreqSlider.getValue() != (int) hpFreqSlider.getMinimum();
    if (hpLit != (hpFreqLook.getImageVariant() != 0))
        hpFreqLook.setImageVariant (hpLit);

    // A section switched off by the stage gesture keeps the gesture's own look.
    for (auto* band : { &hb, &hmb, &lmb, &lb })
    {
        auto& gain = band->gain;
        const auto on = band->activeSwitch.getToggleState();
        const auto stageOn = processor.getStageFlag (gain.getName());

        if (on && gain.getAlpha() < litThreshold && stageOn)
        {
            band->gainLook.setImageVariant (true);
            gain.setAlpha (1.0f);
            repaint();
        }
        else if (! on && gain.getAlpha() > litThreshold && stageOn)
        {
            band->gainLook.setImageVariant (false);
            gain.setAlpha (bandOffGainAlpha);
            repaint();
        }
    }
}

// Timer 0, step 5: the stepped slider takes the mouse while its band is in step mode and
// follows the frequency when the host or a preset moves it.
void PluginGUI::followStepSwitches()
{
    for (auto* band : bands)
    {
        auto& stepped = band->stepped;
        const auto stepOn = isStepSwitchOn (*band);

        if (stepOn && ! stepped.isVisible())
        {
            // The step switch was just turned on: the frequency snaps to the nearest step.
            // While a loaded preset waits for the window's re-sync the switch came with the
            // preset, whose frequency is kept as it was stored.
            if (presetBrowser.presetLoadedFlag != 0)
            {
                syncSteppedFrequencySliders();
                continue;
            }

            // The snap is an edit of the frequency: the host sees it as one change gesture,
            // and no later notification of the stepped slider writes it again outside one.
            stepped.setValue (stepIndexForFrequency (band->index, (int) band->frequency.getValue()), juce::dontSendNotification);
            stepped.setVisible (true);
            const auto step = juce::jlimit (0, band->numSteps - 1, (int) stepped.getValue());
            if (band->frequency.getValue() != (double) band->nominalFrequencies[step])
            {
                const juce::Slider::ScopedDragNotification gesture (band->frequency);
                setFrequencyToStep (*band);
            }
            repaint();
        }
        else if (! stepOn && stepped.isVisible())
        {
            stepped.setVisible (false);
            repaint();
        }
        else if (stepOn)
        {
            const auto index = stepIndexForFrequency (band->index, (int) band->frequency.getValue());
            if ((int) stepped.getValue() != (int) index)
                stepped.setValue ((int) index, juce::dontSendNotification);
        }
    }
}

// Timer 0, steps 6 and 7: holding Ctrl+Alt over a section switches its processing stages
// off until both keys are released. The keys are read from the keyboard itself: a release
// outside the plug-in's window never reaches it as an event.
void PluginGUI::updateStageGesture()
{
    const auto mods = KeyboardModifiers::getCurrent();
    const auto ctrl = mods.isCtrlDown(), alt = mods.isAltDown();

    if (ctrl && alt)
    {
        const auto pointer = pointerPosition();

        for (auto& group : stageGroups)
        {
            const auto pointed = pointer.has_value()
                              && std::any_of (group.begin(), group.end(), [&] (auto* c) { return c->getBounds().contains (*pointer); });
            const auto anyOn = std::any_of (group.begin(), group.end(), [this] (auto* c) { return processor.getStageFlag (c->getName()); });
            if (! pointed || ! anyOn)
                continue;

            for (auto* c : group)
            {
                processor.setStageFlag (c->getName(), 0);
                c->setAlpha (stageOffAlpha);
                c->setEnabled (false);
                c->repaint();
            }
        }
    }

    if (! ctrl && ! alt)
    {
        for (auto& group : stageGroups)
        {
            const auto allOn = std::all_of (group.begin(), group.end(), [this] (auto* c) { return processor.getStageFlag (c->getName()); });
            if (allOn)
                continue;

            for (auto* c : group)
            {
                processor.setStageFlag (c->getName(), 1);
                c->setAlpha (1.0f);
                c->setEnabled (true);
                c->repaint();
            }
        }
    }
}

void PluginGUI::restoreStageFlags()
{
    for (auto& group : stageGroups)
        for (auto* c : group)
            if (! processor.getStageFlag (c->getName()))
                processor.setStageFlag (c->getName(), 1);
}

//==============================================================================
bool PluginGUI::isInBandArea (const Band& band, juce::Point<int> p) const
{
    return band.frequency.getBounds().contains (p) || band.stepped.getBounds().contains (p) || band.gain.getBounds().contains (p);
}

void PluginGUI::setBandWheelEnabled (bool enabled)
{
    for (auto* band : bands)
    {
        band->frequency.setScrollWheelEnabled (enabled);
        band->stepped.setScrollWheelEnabled (enabled);
        band->gain.setScrollWheelEnabled (enabled);
    }
}

void PluginGUI::leaveFrequencyHunting()
{
    processor.mainEngine.leaveFrequencyHunting();
    processor.responseEngine.leaveFrequencyHunting();

    if (processor.responseSource.isReady())
        processor.responseDirty.store (true);
}

// The stepped sliders draw nothing: the knob beneath shows their hover and press.
void PluginGUI::forwardToFrequencyLook (const juce::MouseEvent& e, void (juce::MouseListener::*handler) (const juce::MouseEvent&))
{
    for (auto* band : bands)
    {
        if (e.eventComponent != &band->stepped)
            continue;

        auto& look = band->frequencyLook;
        const juce::Point<float> centre ((float) (int) ((float) look.getWidth() * 0.5f), (float) (int) ((float) look.getHeight() * 0.5f));
        const auto now = juce::Time::getCurrentTime();
        const juce::MouseEvent made (juce::Desktop::getInstance().getMainMouseSource(), centre, e.mods, e.pressure,
                                     e.orientation, e.rotation, e.tiltX, e.tiltY, &look, &look, now, centre, now,
                                     e.getNumberOfClicks(), false);
        (look.*handler) (made);
        return;
    }
}

void PluginGUI::mouseMove (const juce::MouseEvent& e)  { forwardToFrequencyLook (e, &juce::MouseListener::mouseMove); }
void PluginGUI::mouseEnter (const juce::MouseEvent& e) { forwardToFrequencyLook (e, &juce::MouseListener::mouseEnter); }
void PluginGUI::mouseExit (const juce::MouseEvent& e)  { forwardToFrequencyLook (e, &juce::MouseListener::mouseExit); }

void PluginGUI::mouseDown (const juce::MouseEvent& e)
{
    forwardToFrequencyLook (e, &juce::MouseListener::mouseDown);

    const auto p = e.getEventRelativeTo (this).getPosition();

    // Right button over a band: the band is boosted (Shift: cut) by 12 dB while its
    // frequency is swept, until the button is released.
    auto huntingRequested = false;
    if (e.mods.isRightButtonDown())
    {
        const auto cut = KeyboardModifiers::getCurrent().isShiftDown();
        for (auto* band : bands)
        {
            if (isInBandArea (*band, p))
            {
                processor.enterFrequencyHunting (band->index + 1, cut ? 1 : 0);
                huntingRequested = true;
            }
        }
    }

    if (huntingRequested && ! huntingActive)
    {
        huntingActive = true;
        huntingBannerAlpha = 1.0f;
        huntingBannerFalling = true;
        setBandWheelEnabled (false);
        repaint();
    }

    // A press outside the open browser closes it, unless it is asking for something.
    auto& browser = presetBrowser;
    if (browser.closeButton.isVisible() && ! browser.getBounds().contains (p)
        && ! browser.saveAsPanel.isVisible() && ! browser.renamePanel.isVisible() && ! browser.overwritePanel.isVisible()
        && ! browser.deletePanel.isVisible() && ! browser.renameWarningPanel.isVisible())
        browser.setBrowserVisible (false);
}

void PluginGUI::mouseUp (const juce::MouseEvent&)
{
    if (! huntingActive)
        return;

    leaveFrequencyHunting();
    huntingActive = false;
    huntingBannerAlpha = 1.0f;
    huntingBannerFalling = true;

    // The wheel comes back after the events already queued, so that a wheel turn of the
    // same gesture does not reach the band controls.
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<PluginGUI> (this)]
    {
        if (auto* gui = safe.getComponent())
        {
            gui->setBandWheelEnabled (true);
            gui->repaint();
        }
    });

    repaint();
}

void PluginGUI::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (huntingActive && e.mods.isRightButtonDown())
        return;

    juce::Component::mouseWheelMove (e, wheel);
}
