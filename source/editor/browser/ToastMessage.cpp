/*
 * Draws a centred notice and runs its fade with three timers that hand over to one another: fade
 * in, hold, fade out. The timers change `alpha`, which painting uses for both box and text;
 * painting in turn sets `box`, the area that the timer ticks repaint.
 */
#include "ToastMessage.h"

ToastMessage::ToastMessage()
{
    setInterceptsMouseClicks (false, true);
    setOpaque (false);
}

ToastMessage::~ToastMessage()
{
    stopTimer (fadeInTimer);
    stopTimer (fadeOutTimer);
    stopTimer (holdTimer);
}

void ToastMessage::paintOverChildren (juce::Graphics& g)
{
    if (! showing)
        return;

    juce::AttributedString attributed;
    attributed.append (text, juce::Font());
    juce::TextLayout layout;
    // The huge width limit keeps the text on one line, so the layout gives its full width.
    layout.createLayout (attributed, 1.0e7f);
    const auto textWidth = layout.getWidth();

    // Twice as wide as the text, centred.
    box = { (int) ((float) getWidth() * 0.5f - textWidth),
            (int) ((float) getHeight() * 0.5f - 12.5f),
            (int) (2.0f * textWidth),
            25 };

    // The fill keeps the context's current colour (opaque black unless the caller set one).
    g.setOpacity (alpha * 0.8f);
    g.fillRoundedRectangle (box.toFloat(), 5.0f);

    g.setColour (juce::Colour (0xffffffff).withMultipliedAlpha (alpha));
    g.setFont (juce::Font (17.5f, juce::Font::plain));
    g.drawText (text, box, juce::Justification::centred, true);
}

// Each fade takes five ticks of 0.2. Fading out ends at 0.1 rather than 0, so rounding cannot add
// a tick. The final repaint, with `showing` false, clears the box.
void ToastMessage::timerCallback (int timerID)
{
    switch (timerID)
    {
        case fadeInTimer:
            alpha += 0.2f;
            if (alpha >= 1.0f)
            {
                stopTimer (fadeInTimer);
                startTimer (holdTimer, holdMilliseconds);
                alpha = 1.0f;
            }
            break;

        case holdTimer:
            stopTimer (holdTimer);
            startTimer (fadeOutTimer, fadeOutMilliseconds);
            break;

        case fadeOutTimer:
            alpha -= 0.2f;
            if (alpha <= 0.1f)
            {
                stopTimer (fadeOutTimer);
                showing = false;
                text.clear();
                alpha = 0.0f;
            }
            break;

        default:
            return;
    }

    repaint (box);
}
