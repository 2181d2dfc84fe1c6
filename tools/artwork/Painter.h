#pragma once

#include <juce_graphics/juce_graphics.h>

// The drawing vocabulary of the faceplate: its colours, its lettering and the parts every
// control is built of (knobs, keys, lamps, fader caps). Flat tones and few gradients, so
// that the pictures stay small once compressed.
namespace painter
{
    namespace colours
    {
        inline const juce::Colour plate      { 0xff2b2c2e };
        inline const juce::Colour plateDark  { 0xff222325 };
        inline const juce::Colour inset      { 0xff252628 };
        inline const juce::Colour bevelLight { 0xff3d3e41 };
        inline const juce::Colour bevelDark  { 0xff161718 };
        inline const juce::Colour legend     { 0xffede5cf };
        inline const juce::Colour legendDim  { 0xffa39d8f };
        inline const juce::Colour amber      { 0xffffb236 };
        inline const juce::Colour amberOff   { 0xff4a3c27 };
        inline const juce::Colour red        { 0xffff4b3a };
        inline const juce::Colour keyFace    { 0xff3a3b3e };
        inline const juce::Colour keyEdge    { 0xff111112 };
        inline const juce::Colour metalLight { 0xffd7dade };
        inline const juce::Colour metalDark  { 0xff7b7f85 };
        inline const juce::Colour knobCap    { 0xff121213 };
        inline const juce::Colour pointer    { 0xfff7f3e8 };
        inline const juce::Colour groove     { 0xff0c0c0d };
    }

    // The one typeface every legend is set in; must be set before anything is drawn.
    void setTypeface (juce::Typeface::Ptr face);

    juce::Font font (float height, float horizontalScale = 1.0f);

    enum class Align { centre, left, right };

    // Lettering as filled outlines, so that it looks the same whatever the renderer's text
    // hinting; weight > 0 thickens the strokes by that many units.
    void text (juce::Graphics& g, const juce::String& s, juce::Point<float> anchor, float height, juce::Colour colour,
               float weight = 0.0f, float horizontalScale = 1.0f, Align align = Align::centre);
    float textWidth (const juce::String& s, float height, float horizontalScale = 1.0f);

    // A black knob with a metal skirt and a bright pointer; angle clockwise from twelve
    // o'clock. The accent colours a thin ring on the cap.
    void knob (juce::Graphics& g, juce::Point<float> centre, float radius, float angle, juce::Colour accent);

    // A rectangular key cap. When lit, the lamp (and the legend, if any) glows in lampColour.
    enum class Lamp { none, top, left, right };
    void key (juce::Graphics& g, juce::Rectangle<float> area, bool lit, juce::Colour lampColour,
              const juce::String& legend, float legendHeight, Lamp lampPlace = Lamp::top);

    void lamp (juce::Graphics& g, juce::Point<float> centre, float radius, bool lit, juce::Colour colour);

    // A fader handle lying across its track: travelAngle is the track's direction at the
    // handle (radians, atan2 convention), length the size across the track.
    void faderCap (juce::Graphics& g, juce::Point<float> centre, float travelAngle, float length, float thickness,
                   juce::Colour accent, bool lit);

    // A recessed slot along a path (fader tracks).
    void groove (juce::Graphics& g, const juce::Path& track, float width);

    juce::Colour dimmed (juce::Colour c, float amount);
}
