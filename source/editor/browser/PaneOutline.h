#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The browser's tree and list panes share one thin grey outline. It is drawn wider than the
// pane, so that the right edge falls outside it: where the panes meet only one line shows.
inline void paintPaneOutline (juce::Graphics& g, const juce::Component& pane)
{
    g.setColour (juce::Colour (0x80d3d3d3));
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, (float) pane.getWidth() * 1.1f, (float) pane.getHeight()), 1.0f);
}
