/*
 * Supplies the panel's geometry: where each control sits, where a knob's centre lies inside its
 * slider, and how a fader's travel maps onto a curve. A style number and a slider rectangle go
 * through knobFor() to give a knob's centre and radius. A fader's value goes through
 * curveFraction() and then Curve::pointAt(), which measures by distance along the curve. The
 * tables of bands and controls are built on first use and stay unchanged afterwards; their order
 * matters, because bands are addressed by index.
 */
#include "PanelLayout.h"

#include "Identifiers.h"
#include "ParameterRanges.h"

namespace layout
{
    // The picture's centre sits at this factor times half the slider's height. 1 centres it; 0.8
    // puts it at 40 % of the height, leaving the rest free below.
    float frameCentreFactor (int style)
    {
        switch (style)
        {
            case 1: case 2: case 3: case 4: case 9: case 12: case 13: return 0.8f;
            case 15: case 17: return 0.75f;
            case 19: return 0.5f;
            default: return 1.0f;
        }
    }

    // The frame is flush with the slider's left edge. For style 9 in a slider at y = 435, 125
    // high, a 74-unit frame starts at 435 + 50 - 37 = 448.
    Point frameOrigin (int style, Rect slider, float frameHeight)
    {
        return { slider.getX(), slider.getY() + frameCentreFactor (style) * slider.getHeight() * 0.5f - frameHeight * 0.5f };
    }

    //==============================================================================
    Curve::Curve (int k, float w, float h) : kind (k)
    {
        // Control points scale with the slider and are relative to its top-left corner. Kinds 0
        // and 1 run from top to bottom, bowing left and right; the other runs from left to right
        // with its middle hanging below its ends, as y grows downward.
        switch (kind)
        {
            case 0:  p0 = { 0.8f * w, 0.05f * h }; p1 = { 0.3f * w, 0.2f * h };  p2 = { 0.3f * w, 0.6f * h };  p3 = { 0.7f * w, 0.85f * h }; break;
            case 1:  p0 = { 0.2f * w, 0.05f * h }; p1 = { 0.7f * w, 0.2f * h };  p2 = { 0.7f * w, 0.6f * h };  p3 = { 0.3f * w, 0.85f * h }; break;
            default: p0 = { 0.1f * w, 0.15f * h }; p1 = { 0.3f * w, 0.55f * h }; p2 = { 0.7f * w, 0.55f * h }; p3 = { 0.93f * w, 0.2f * h }; break;
        }

        // lengths[i] holds the distance from the start to t = i / 512, summed from short chords.
        // It never decreases, which the binary search in parameterFor() depends on. The control
        // points must be set before this loop.
        constexpr int steps = 512;
        lengths.resize (steps + 1);
        lengths[0] = 0.0f;
        auto previous = p0;
        for (int i = 1; i <= steps; ++i)
        {
            auto p = bezier ((float) i / steps);
            lengths[(size_t) i] = lengths[(size_t) i - 1] + p.getDistanceFrom (previous);
            previous = p;
        }
    }

    Point Curve::bezier (float t) const
    {
        const float u = 1.0f - t;
        return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
    }

    // Equal steps of t do not cover equal distances on a Bezier curve, so this looks up the t at
    // which the given share of the length is reached. Fractions outside 0 to 1 are clamped.
    float Curve::parameterFor (float fraction) const
    {
        const float target = juce::jlimit (0.0f, 1.0f, fraction) * lengths.back();
        auto it = std::lower_bound (lengths.begin(), lengths.end(), target);
        // A target of 0 matches the first entry, which has no predecessor to interpolate from.
        if (it == lengths.begin())
            return 0.0f;
        if (it == lengths.end())
            return 1.0f;
        const auto i = (size_t) std::distance (lengths.begin(), it);
        const float a = lengths[i - 1], b = lengths[i];
        // The target lies between entries i - 1 and i. Halfway between entries 128 and 129, local
        // is 0.5 and the result is 128.5 / 512, about 0.251.
        const float local = b > a ? (target - a) / (b - a) : 0.0f;
        return ((float) (i - 1) + local) / (float) (lengths.size() - 1);
    }

    Point Curve::pointAt (float fraction) const { return bezier (parameterFor (fraction)); }

    // Takes the direction from the curve's derivative at the same t that pointAt() uses. It
    // follows the curve from p0 to p3, so on kinds 0 and 1 it points down the track, towards lower
    // values.
    float Curve::tangentAngle (float fraction) const
    {
        const float t = parameterFor (fraction);
        const float u = 1.0f - t;
        const auto d = (p1 - p0) * (3.0f * u * u) + (p2 - p1) * (6.0f * u * t) + (p3 - p2) * (3.0f * t * t);
        return std::atan2 (d.y, d.x);
    }

    // The fraction is ignored. The result must keep unit length, because faderScale() multiplies
    // it by distances.
    Point Curve::scaleNormal (float) const
    {
        // Straight across rather than along the curve's normal, so that the legends stand
        // in a tidy column beside the track and do not fan out past its ends.
        return kind == 2 ? Point { 0.0f, -1.0f } : Point { -1.0f, 0.0f };
    }

    // The complete curve, including the short ends beyond the handle's travel.
    juce::Path Curve::path() const
    {
        juce::Path p;
        p.startNewSubPath (p0);
        p.cubicTo (p1, p2, p3);
        return p;
    }

    // Kinds 0 and 1 begin at the top, so their proportion is reversed to make higher values stand
    // higher: on kind 1, 0.25 gives 0.94 - 0.25 * 0.88 = 0.72. Kind 2 runs forwards, and 0.5 gives
    // 0.5.
    float curveFraction (int curveKind, float proportion)
    {
        // Keep the handle a little inside the ends of the curve, so that it stays inside
        // its frame at both ends of the range. The HP/LP selectors' curves start right
        // under their on/off switches: their travel starts lower, leaving room for legends.
        const float first = curveKind == 0 ? 0.16f : 0.06f, last = 0.94f;
        const float p = juce::jlimit (0.0f, 1.0f, proportion);
        if (curveKind == 2)
            return first + p * (last - first);
        return last - p * (last - first);
    }

    //==============================================================================
    namespace
    {
        template <size_t N>
        std::vector<float> toVector (const std::array<float, N>& table) { return { table.begin(), table.end() }; }
    }

    // Ordered from lowest to highest band; knobRadius(), the overlays and the band column of
    // controls() rely on these indices. The five control rectangles of each band also appear in
    // controls(), so both tables must be edited together.
    const std::vector<Band>& bands()
    {
        static const std::vector<Band> all {
            { "LB",  juce::Colour (0xffe2674f), 1,
              { 283, 861, 177, 219 }, { 557, 843, 124, 236 }, { 310, 803, 120, 54 }, { 538, 808, 120, 42 }, { 655, 931, 45, 45 },
              { 288, 800, 440, 276 }, parameterRanges::lbFrequency(), toVector (tables::lbNominalFrequencies), 51.0f },
            { "LMB", juce::Colour (0xffe8b04b), 2,
              { 294, 623, 155, 192 }, { 532, 605, 119, 214 }, { 297, 564, 120, 54 }, { 517, 569, 120, 42 }, { 625, 683, 45, 45 },
              { 288, 562, 440, 234 }, parameterRanges::lmbFrequency(), toVector (tables::lmbNominalFrequencies), 46.0f },
            { "HMB", juce::Colour (0xff6cc38a), 3,
              { 300, 398, 143, 176 }, { 506, 381, 121, 203 }, { 300, 341, 120, 54 }, { 496, 346, 120, 42 }, { 598, 452, 45, 45 },
              { 288, 338, 440, 220 }, parameterRanges::hmbFrequency(), toVector (tables::hmbNominalFrequencies), 43.0f },
            { "HB",  juce::Colour (0xff5aa9e6), 4,
              { 307, 187, 129, 160 }, { 483, 165, 119, 194 }, { 306, 130, 120, 54 }, { 477, 133, 120, 42 }, { 575, 235, 45, 45 },
              { 288, 124, 440, 210 }, parameterRanges::hbFrequency(), toVector (tables::hbNominalFrequencies), 40.0f },
        };
        return all;
    }

    // Band knobs take their radius from the band table, where style 1 is index 0. A style without
    // a knob gives 0.
    float knobRadius (int style)
    {
        switch (style)
        {
            case 1: return bands()[0].knobRadius;
            case 2: return bands()[1].knobRadius;
            case 3: return bands()[2].knobRadius;
            case 4: return bands()[3].knobRadius;
            case 9: case 13: return 27.0f;
            case 15: case 17: return 32.0f;
            case 19: return 13.0f;
            default: return 0.0f;
        }
    }

    // The frame height cancels out, so only the slider and the style's factor decide the centre.
    // For HB it is (307 + 64.5, 187 + 64), or (371.5, 251).
    Point Knob::centre() const
    {
        const auto origin = frameOrigin (style, slider, frameHeight);
        return { origin.x + frameWidth * 0.5f, origin.y + frameHeight * 0.5f };
    }

    // The frame is as wide as the slider, and its height depends on the style. Unlisted styles get
    // a height and radius of 0.
    Knob knobFor (int style, Rect slider)
    {
        float frameHeight = 0.0f;
        switch (style)
        {
            case 1: frameHeight = 178; break;
            case 2: frameHeight = 156; break;
            case 3: frameHeight = 142; break;
            case 4: frameHeight = 129; break;
            case 9: case 13: frameHeight = 74; break;
            case 15: case 17: frameHeight = 105; break;
            case 19: frameHeight = 34; break;
            default: break;
        }
        return { style, slider, slider.getWidth(), frameHeight, knobRadius (style) };
    }

    //==============================================================================
    const std::vector<Control>& controls()
    {
        // Resting: where a fresh instance shows the control; moved: somewhere along its travel.
        static const std::vector<Control> all {
            { false,  2, {   8,    7,  45,  38 }, 0, 1, -1 },
            { false,  4, {  56,    7,  45,  38 }, 0, 1, -1 },
            { false, 16, { 524,    7,  80,  38 }, 0, 1, -1 },
            { false, 17, { 609,    7,  56,  38 }, 0, 1, -1 },
            { false, 18, { 684,    7,  46,  38 }, 0, 1, -1 },
            { false,  8, { 166,  136,  65,  38 }, 1, 0, -1 },
            { true,  11, { 141,  164, 119, 194 }, 1.0f, 0.375f, -1 },
            { false, 13, { 306,  130, 120,  54 }, 1, 0, 3 },
            { true,   4, { 307,  187, 129, 160 }, 0.5f, 0.8f, 3 },
            { true,  14, { 477,  133, 120,  42 }, 0, 1.0f, 3 },
            { true,   8, { 483,  165, 119, 194 }, 0.5f, 0.85f, 3 },
            { false, 12, { 575,  235,  45,  45 }, 0, 1, 3 },
            { true,   9, {  67,  435, 100, 125 }, 0.5f, 0.75f, -1 },
            { true,   9, { 163,  435, 100, 125 }, 0.0f, 0.3f, -1 },
            { false,  3, {  88,  335,  56,  56 }, 0, 1, -1 },
            { false, 13, { 300,  341, 120,  54 }, 1, 1, 2 },
            { true,   3, { 300,  398, 143, 176 }, 0.5f, 0.2f, 2 },
            { true,  14, { 496,  346, 120,  42 }, 0, 0.5f, 2 },
            { true,   7, { 506,  381, 121, 203 }, 0.5f, 0.2f, 2 },
            { false, 12, { 598,  452,  45,  45 }, 0, 0, 2 },
            { true,  13, {  67,  574, 100, 125 }, 0.5f, 0.62f, -1 },
            { true,  19, { 161,  595,  70,  70 }, 0.5f, 0.3f, -1 },
            { false, 24, {  84,  700,  69,  53 }, 1, 1, -1 },
            { false, 25, { 179,  700,  69,  53 }, 1, 1, -1 },
            { false, 14, { 297,  564, 120,  54 }, 1, 0, 1 },
            { true,   2, { 294,  623, 155, 192 }, 0.5f, 0.65f, 1 },
            { true,  14, { 517,  569, 120,  42 }, 0, 1.0f, 1 },
            { true,   6, { 532,  605, 119, 214 }, 0.5f, 0.7f, 1 },
            { false, 12, { 625,  683,  45,  45 }, 0, 1, 1 },
            { false,  9, { 101,  810,  65,  38 }, 1, 1, -1 },
            { true,  10, {  59,  838, 124, 236 }, 0.0f, 5.0f / 12.0f, -1 },
            { false, 14, { 310,  803, 120,  54 }, 1, 1, 0 },
            { true,   1, { 283,  861, 177, 219 }, 0.5f, 0.25f, 0 },
            { true,  14, { 538,  808, 120,  42 }, 0, 0.5f, 0 },
            { true,   5, { 557,  843, 124, 236 }, 0.5f, 0.1f, 0 },
            { false, 12, { 655,  931,  45,  45 }, 0, 0, 0 },
            { true,  12, { 260, 1079, 214, 135 }, 0.0f, 0.6f, -1 },
            { false, 10, {  68, 1102, 160,  38 }, 1, 1, -1 },
            { true,  16, {  39, 1130, 109, 161 }, 0.517f, 0.8f, -1 },
            { true,  15, { 148, 1149, 105, 140 }, 0.5f, 0.3f, -1 },
            { true,  17, { 491, 1149, 104, 140 }, 0.5f, 0.7f, -1 },
            { false, 11, { 518, 1103, 160,  38 }, 1, 1, -1 },
            { true,  18, { 596, 1130, 109, 161 }, 0.517f, 0.3f, -1 },
            { false,  5, {   8, 1295,  45,  38 }, 0, 1, -1 },
            { false, 15, {   8, 1336,  45,  38 }, 0, 1, -1 },
            { false, 26, { 168,  791,  56,  84 }, 0, 1, -1 },
            { false, 27, { 692,  607,  26,  82 }, 0, 1, -1 },
        };
        // The last column is the index into bands(), or -1 for a control outside them. Sliders and
        // switches number their styles separately, so a style identifies a control's kind only
        // together with the first column.
        return all;
    }
}
