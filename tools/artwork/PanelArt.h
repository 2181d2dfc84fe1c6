#pragma once

#include "ArtworkCatalogue.h"

#include <juce_graphics/juce_graphics.h>

// The whole-panel pictures: the faceplate with every legend and scale, the band overlays
// that darken a switched-off band, and the logo.
namespace panelArt
{
    juce::Image background();
    juce::Image bandOverlay (int band); // 0 = LB ... 3 = HB
    juce::Image logo();

    juce::Image render (artwork::Panel which);
}
