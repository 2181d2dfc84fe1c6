#pragma once

#include <juce_graphics/juce_graphics.h>

// The colours of the visualiser's two spectra. The plot fills them translucently, and the
// "IN" and "OUT" switches that show and hide them light their lamps in the same colours
// (their artwork is drawn from these at build time).
namespace analyserColours
{
    inline const juce::Colour input { 0xFFFFFF00 };   // yellow
    inline const juce::Colour output { 0xFF04C5ED };  // blue-green
    inline constexpr juce::uint8 fillAlpha = 166;
}
