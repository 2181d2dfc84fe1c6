/*
 * Runs the fade as a chain of timers: each stage stops its own timer and starts the next, while
 * paintOverChildren draws black at whatever alpha the stages have reached.
 */
#include "TransitionComponent.h"

TransitionComponent::TransitionComponent()
{
    // The overlay itself lets clicks through, while a child placed in it could still receive them.
    setInterceptsMouseClicks (false, true);
    setOpaque (false);

    stopTimer (fadeInTimer);
    stopTimer (fadeOutTimer);
    stopTimer (coveredTimer);
}

TransitionComponent::~TransitionComponent() = default;

void TransitionComponent::timerCallback (int timerID)
{
    switch (timerID)
    {
        case fadeInTimer:
            alpha += 0.1f;
            // Repeated float additions need not land on exactly 1, hence the comparison and the
            // clamp.
            if (alpha >= 1.0f)
            {
                stopTimer (fadeInTimer);
                startTimer (coveredTimer, 10);
                alpha = 1.0f;
            }
            repaint();
            break;

        case coveredTimer:
            stopTimer (coveredTimer);
            // Timer callbacks share the message thread, so the first clearing step cannot run
            // before onCovered returns.
            startTimer (fadeOutTimer, 20);
            if (onCovered)
                onCovered();
            repaint();
            break;

        case fadeOutTimer:
            alpha -= 0.1f;
            if (alpha <= 0.0f)
            {
                stopTimer (fadeOutTimer);
                alpha = 0.0f;
            }
            repaint();
            break;

        default:
            break;
    }
}

void TransitionComponent::paintOverChildren (juce::Graphics& g)
{
    if (alpha <= 0.0f)
        return;

    // The cast selects the 0 to 255 overload of withAlpha: an alpha of 0.2 becomes 51.
    const auto alphaByte = alpha >= 1.0f ? (juce::uint8) 255 : (juce::uint8) juce::roundToInt (alpha * 255.0f);
    g.fillAll (juce::Colours::black.withAlpha (alphaByte));
}
