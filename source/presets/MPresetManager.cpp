/*
 * Shows the current preset's name and a red modified dot in the top bar, both taken from the
 * processor. The name comes from a state entry, from which the preset's file path is also worked
 * out. The dot follows an atomic flag and is redrawn by a repeating timer, while a second timer
 * switches change tracking on after a delay. Clearing the marker resets the flag, stops tracking
 * and starts that delay again.
 */
#include "MPresetManager.h"

#include "PresetFolder.h"
#include "processing/Identifiers.h"
#include "processing/PluginProcessor.h"

namespace
{
    enum TimerIds { markerRepaintTimer = 0, trackingRestartTimer = 3 };
}

MPresetManager::MPresetManager (PluginProcessor& p)
    : processor (&p)
{
    // Clicks on the empty area reach the main panel beneath.
    setOpaque (false);
    setInterceptsMouseClicks (false, true);

    for (auto* hidden : std::initializer_list<juce::Component*> { &closeButton, &overwritePanel, &deletePanel, &renameWarningPanel,
                                                                  &saveAsPanel, &renamePanel })
        addChildComponent (hidden);

    startTimer (markerRepaintTimer, 500);
    startTimer (trackingRestartTimer, 1000);

    // A state that was stored with its marker set shows the dot again as soon as this component
    // exists.
    processor->stateModified.store (processor->getStateValue (ids::redDotState, ids::extraType).toString().getIntValue() != 0);
    refreshPresetName();
}

MPresetManager::~MPresetManager() = default;

juce::Rectangle<int> MPresetManager::nameButtonBounds() const
{
    // The area scales with the component: at a width of 1167 it starts at x = 233 and is 515 wide.
    // The casts drop fractions.
    const auto w = (float) getWidth(), h = (float) getHeight();
    return { (int) (233.0f * 0.5f * w / 583.5f), 0, (int) (515.0f * 0.5f * w / 583.5f), (int) (h * 19.0f / 246.2963f) };
}

void MPresetManager::paint (juce::Graphics& g)
{
    const auto name = nameButtonBounds();
    if (name.isEmpty())
        return;

    g.setColour (juce::Colour (0xFF2A2A2A));
    g.fillRoundedRectangle (name.toFloat(), (float) name.getHeight() * 0.3f);
    g.setColour (juce::Colours::lightgrey);
    g.setFont ((float) name.getHeight() * 0.45f);
    g.drawFittedText (presetNameText + "  (preset browser: stand-in)", name.reduced (name.getHeight() / 4, 0),
                      juce::Justification::centred, 1, 0.8f);

    if (processor->stateModified.load())
    {
        const auto d = (float) name.getHeight() / 2.5f;
        g.setColour (juce::Colours::red);
        g.fillEllipse ((float) name.getX(), (float) name.getY(), d, d);
    }
}

void MPresetManager::timerCallback (int timerID)
{
    if (timerID == markerRepaintTimer)
    {
        // Redrawing just the dot's square twice a second lets a flag set elsewhere appear without
        // a call to this class. The size has to match the one in paint.
        const auto name = nameButtonBounds();
        const auto d = (int) ((float) name.getHeight() / 2.5f);
        repaint (name.getX(), name.getY(), d, d);
    }
    else if (timerID == trackingRestartTimer)
    {
        // MultiTimer timers repeat, so this one stops itself at its first tick.
        stopTimer (trackingRestartTimer);
        processor->startChangeTracking();
    }
}

void MPresetManager::refreshPresetName()
{
    const auto name = processor->getStateValue (ids::presetName, ids::extraType).toString();
    // A stored name may hold folders: "Pads\Warm" is shown as "Warm", while the file below becomes
    // "Pads/Warm" plus the extension inside the presets folder.
    const auto shown = name.fromLastOccurrenceOf ("\\", false, false).fromLastOccurrenceOf ("/", false, false);
    if (shown.isEmpty())
        return;

    presetNameText = shown;
    const auto folder = getPresetsFolder();
    if (folder != juce::File())
        currentPresetFile = folder.getChildFile (name.replaceCharacter ('\\', '/') + ids::presetExtension);
    repaint();
}

void MPresetManager::setBrowserVisible (bool visible)
{
    closeButton.setVisible (visible);
    if (! visible)
        for (auto* panel : std::initializer_list<juce::Component*> { &saveAsPanel, &overwritePanel, &deletePanel, &renamePanel, &renameWarningPanel })
            panel->setVisible (false);
    repaint();
}

void MPresetManager::showPresetFromState()
{
    refreshPresetName();
}

void MPresetManager::clearModifiedMarker()
{
    processor->setStateValue (0, ids::redDotState, ids::extraType);
    processor->stateModified.store (false);
    processor->stopChangeTracking();
    // Starting a running timer restarts its countdown, so a second load within that second
    // lengthens the pause.
    startTimer (trackingRestartTimer, 1000);
    processor->stateChanged.store (false);
    repaint();
}

void MPresetManager::loadDefaultPresetIfNoState()
{
    if (! processor->wrapperTypeName.equalsIgnoreCase ("AAX") || PluginProcessor::hasExtraTree (processor->getParameters()))
        return;

    processor->presetFolder.valueTreeState = &processor->getParameters();
    processor->presetFolder.undoManager = &processor->getUndoManager();
    loadDefaultPreset (processor->presetFolder, *processor);
    refreshPresetName();
}
