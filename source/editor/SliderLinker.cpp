#include "SliderLinker.h"

#include "KeyboardModifiers.h"

SliderLinker::SliderLinker (juce::Slider& firstSlider, juce::Slider& secondSlider)
    : first (firstSlider), second (secondSlider)
{
    second.addListener (this);
    first.addListener (this);

    // Nested children too, so a press on a slider's text box counts as well.
    first.addMouseListener (this, true);
    second.addMouseListener (this, true);
}

SliderLinker::~SliderLinker()
{
    second.removeMouseListener (this);
    first.removeMouseListener (this);
    first.removeListener (this);
    second.removeListener (this);
}

bool SliderLinker::isOppositeMode (juce::ModifierKeys mods) noexcept
{
    return mods.isShiftDown() && ! mods.isAltDown() && ! mods.isCtrlDown();
}

bool SliderLinker::isSameMode (juce::ModifierKeys mods) noexcept
{
    return mods.isShiftDown() && mods.isAltDown() && ! mods.isCtrlDown();
}

void SliderLinker::captureReferences()
{
    firstReference = first.getValue();
    secondReference = second.getValue();
}

void SliderLinker::mouseDown (const juce::MouseEvent& e)
{
    const auto mods = KeyboardModifiers::getCurrent();
    const auto opposite = isOppositeMode (mods), same = isSameMode (mods);
    const auto onFirst = e.eventComponent == &first, onSecond = e.eventComponent == &second;

    if (opposite || same)
    {
        captureReferences();

        if (onFirst)
            driver = 0;
        else if (onSecond)
            driver = 1;
    }

    // A press on a slider begins its gesture in the mode held now. Otherwise the drag's
    // first value change would see a "new" mode, take the already moved value as its
    // reference and lose that step, and a plain press would leave an earlier gesture's
    // references in use once Shift is pressed.
    if (onFirst || onSecond)
    {
        lastOppositeMode = opposite;
        lastSameMode = same;
    }
}

void SliderLinker::mouseUp (const juce::MouseEvent&)
{
    // The references stay until the next press or mode change replaces them.
}

void SliderLinker::sliderValueChanged (juce::Slider* s)
{
    if (s != &first && s != &second)
        return;

    const auto mods = KeyboardModifiers::getCurrent();
    const auto opposite = isOppositeMode (mods), same = isSameMode (mods);

    if (opposite != lastOppositeMode || same != lastSameMode)
    {
        captureReferences();
        driver = (s == &first) ? 0 : 1;
    }

    lastOppositeMode = opposite;
    lastSameMode = same;

    if (! opposite && ! same)
        return;

    const auto sign = same ? 1.0 : -1.0;
    const auto delta = s->getValue() - (s == &first ? firstReference : secondReference);

    // The follower's own notification comes back here and stops at the driver test.
    if (s == &first && driver == 0)
        second.setValue (secondReference + sign * delta, juce::sendNotification);
    else if (s == &second && driver == 1)
        first.setValue (firstReference + sign * delta, juce::sendNotification);
}
