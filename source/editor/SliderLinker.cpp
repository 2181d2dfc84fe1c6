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
    followerDrag.reset();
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

void SliderLinker::sliderDragStarted (juce::Slider* s)
{
    // The follower's own drag, opened below, is not an edit of the user's.
    if ((s != &first && s != &second) || openingFollowerDrag)
        return;

    beginEdit (*s);
}

void SliderLinker::sliderDragEnded (juce::Slider* s)
{
    if (s != edited)
        return;

    edited = nullptr;
    followerDrag.reset();
}

// The slider's edit begins in the mode held now, exactly as a press on it does: the first
// value change of a typed value, a double click or a wheel turn then counts too.
void SliderLinker::beginEdit (juce::Slider& s)
{
    const auto mods = KeyboardModifiers::getCurrent();
    const auto opposite = isOppositeMode (mods), same = isSameMode (mods);

    edited = &s;
    followerDrag.reset();

    if (opposite || same)
    {
        captureReferences();
        driver = (&s == &first) ? 0 : 1;
    }

    lastOppositeMode = opposite;
    lastSameMode = same;
}

void SliderLinker::moveFollower (juce::Slider& follower, double value)
{
    if (followerDrag == nullptr)
    {
        const juce::ScopedValueSetter<bool> opening (openingFollowerDrag, true);
        followerDrag = std::make_unique<juce::Slider::ScopedDragNotification> (follower);
    }

    // At once, inside the follower's drag: its attachment sets the parameter within the
    // gesture it began.
    follower.setValue (value, juce::sendNotificationSync);
}

void SliderLinker::sliderValueChanged (juce::Slider* s)
{
    // Values from the host, a preset or an A/B switch, and the follower's own echo, move
    // nothing: only the slider the user is editing drives.
    if (s == nullptr || s != edited)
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

    if (s == &first && driver == 0)
        moveFollower (second, secondReference + sign * delta);
    else if (s == &second && driver == 1)
        moveFollower (first, firstReference + sign * delta);
}
