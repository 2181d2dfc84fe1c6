#pragma once

#include "ArtworkCatalogue.h"

#include <juce_graphics/juce_graphics.h>

// The pictures of the controls: button states and slider film strips, each at the pixel
// size its catalogue entry gives, states and frames stacked top first.
namespace controlArt
{
    juce::Image button (const artwork::CatalogueEntry& entry);
    juce::Image buttonOverlay (const artwork::CatalogueEntry& entry);
    juce::Image slider (const artwork::CatalogueEntry& entry);

    // One state or frame drawn at the origin, for pictures composed elsewhere.
    void drawButtonState (juce::Graphics& g, int style, int state, float width, float height);
    void drawSliderFrame (juce::Graphics& g, int style, int variant, float proportion, float width, float frameHeight);
}
