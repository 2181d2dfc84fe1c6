#pragma once

#include <juce_graphics/juce_graphics.h>

// A review picture of the whole panel at design size: the background with every control
// drawn at its design rectangle the way its look will draw it. Controls alternate between
// their resting and a moved state (every other control of the table is moved, so that each
// kind of control shows up in both), and the LMB band is shown switched off under its
// overlay with its fader dimmed.
namespace contactSheet
{
    juce::Image render();
}
