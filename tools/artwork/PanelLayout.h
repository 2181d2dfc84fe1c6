#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// The panel's geometry in design units (the 744 x 1378 background). Everything that both
// a control's picture and the background must agree on lives here: where each control's
// frame lands on the panel, the knobs' centres, radii and pointer arc, the curved faders'
// tracks, and the value-to-position mapping of every scale.
namespace layout
{
    using Rect = juce::Rectangle<float>;
    using Point = juce::Point<float>;

    inline constexpr float panelWidth = 744.0f, panelHeight = 1378.0f;

    // Knob pointer arc, clockwise from twelve o'clock, in radians.
    inline constexpr float arcStart = -140.0f * juce::MathConstants<float>::pi / 180.0f;
    inline constexpr float arcEnd   =  140.0f * juce::MathConstants<float>::pi / 180.0f;
    inline float pointerAngle (float proportion) { return arcStart + proportion * (arcEnd - arcStart); }

    // A point at the given angle (clockwise from twelve o'clock) and distance from a centre.
    inline Point polar (Point centre, float radius, float angle)
    {
        return { centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle) };
    }

    // Where a slider look draws its frame inside the slider at design size: frames are as
    // wide as the slider and are placed vertically around a fraction of its centre line.
    float frameCentreFactor (int sliderStyle);
    Point frameOrigin (int sliderStyle, Rect slider, float frameHeight);

    // The cubic Bezier of a shaped slider's hit area, in the slider's own coordinates:
    // kind 0 bulges left (HP/LP selectors), 1 right (band gains), 2 is an upward-opening arch.
    struct Curve
    {
        Curve (int kind, float width, float height);

        // Positions by arc length, 0 = the curve's start point, 1 = its end point.
        Point pointAt (float fraction) const;
        float tangentAngle (float fraction) const; // direction of travel, radians, atan2 (dy, dx)
        // Unit direction towards the side the scale is printed on: left of the band gain
        // and HP/LP tracks (the band gains' right is taken by the step switches), and inside
        // the Tremor arch (its value label sits below it).
        Point scaleNormal (float fraction) const;
        juce::Path path() const;

        int kind;
        Point p0, p1, p2, p3;

    private:
        Point bezier (float t) const;
        float parameterFor (float fraction) const;
        std::vector<float> lengths; // cumulative arc length at equally spaced t
    };

    // Where on its curve a fader's handle sits for a proportion of the range. Faders that
    // are dragged vertically have their minimum at the bottom; the arch runs left to right.
    float curveFraction (int curveKind, float proportion);

    struct Band
    {
        const char* name;
        juce::Colour accent;
        int freqStyle;
        Rect freqSlider, gainSlider, bandSwitch, typeSlider, stepSwitch, region;
        juce::NormalisableRange<float> frequencyRange;
        std::vector<float> nominalFrequencies;
        float knobRadius;
    };

    // LB, LMB, HMB, HB.
    const std::vector<Band>& bands();

    struct Knob
    {
        int style;
        Rect slider;
        float frameWidth, frameHeight;
        float radius;
        Point centre() const; // on the panel
    };

    Knob knobFor (int sliderStyle, Rect slider);

    // Everything the panel places, for the contact sheet: a control's design rectangle and
    // how its look draws it.
    struct Control
    {
        bool isSlider;
        int style;
        Rect rect;
        float resting, moved;  // sliders: proportions of the range; buttons: 0 off, 1 on
        int band;              // -1 when the control belongs to no band
    };

    const std::vector<Control>& controls();

    // Fixed rectangles of the panel.
    inline const Rect meterWindow { 82.0f, 720.0f, 170.0f, 48.0f };
    inline const Rect presetBar { 0.0f, 8.0f, 744.0f, 45.0f };
    inline const Rect hpfPosButton { 168.0f, 791.0f, 56.0f, 84.0f };
    inline const Rect visualiserButton { 692.0f, 607.0f, 26.0f, 82.0f };
    inline const Rect tremorSlider { 260.0f, 1079.0f, 214.0f, 135.0f };

    // The shelf gain faders' straight track, in the slider's own coordinates; it ends above
    // the slider's value label.
    inline constexpr float shelfTrackTop = 16.0f, shelfTrackBottom = 116.0f;

    // Knob radii of the single knobs outside the bands.
    float knobRadius (int sliderStyle);
}
