#include "MToggleButton.h"

MToggleButton::MToggleButton() = default;

MToggleButton::MToggleButton (const juce::String& name)
{
    // The name only: the button's text stays empty, its look draws images.
    setName (name);
}

MToggleButton::~MToggleButton() = default;

bool MToggleButton::hitTest (int xi, int yi)
{
    const auto x = (float) xi, y = (float) yi;
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto left = w * hitRectangle.getX(), top = h * hitRectangle.getY();

    return x >= left && y >= top
        && left + w * hitRectangle.getWidth() > x
        && top + h * hitRectangle.getHeight() > y;
}

void MToggleButton::paint (juce::Graphics& g)
{
    // The base button's painting: paintButton with the over and down states.
    juce::ToggleButton::paint (g);
}
