#include "MSlider.h"

namespace
{
    // Half-open containment, x and y in pixels, r in pixels.
    bool inside (juce::Rectangle<float> r, float x, float y) noexcept
    {
        return x >= r.getX() && y >= r.getY() && x < r.getX() + r.getWidth() && y < r.getY() + r.getHeight();
    }

    juce::Rectangle<float> scaled (juce::Rectangle<float> proportions, float w, float h) noexcept
    {
        return { w * proportions.getX(), h * proportions.getY(), w * proportions.getWidth(), h * proportions.getHeight() };
    }

    // The arc the knob's artwork draws, as start, two control points and end in proportions.
    struct CurvePoints { float sx, sy, c1x, c1y, c2x, c2y, ex, ey; };

    constexpr CurvePoints curves[] {
        { 0.8f, 0.05f, 0.3f, 0.2f, 0.3f, 0.6f, 0.7f, 0.85f },   // bulging to the left
        { 0.2f, 0.05f, 0.7f, 0.2f, 0.7f, 0.6f, 0.3f, 0.85f },   // bulging to the right
        { 0.1f, 0.15f, 0.3f, 0.55f, 0.7f, 0.55f, 0.93f, 0.2f }  // arch opening upward
    };
}

MSlider::MSlider() : MSlider (juce::String()) {}

MSlider::MSlider (const juce::String& name)
{
    setName (name);
}

MSlider::~MSlider() = default;

void MSlider::setCircle (float centreXScale, float centreYScale, float radiusScale) noexcept
{
    circleCentreXScale = centreXScale;
    circleCentreYScale = centreYScale;
    circleRadiusScale = radiusScale;
}

//==============================================================================
bool MSlider::hitTest (int xi, int yi)
{
    const auto x = (float) xi, y = (float) yi;
    const auto w = (float) getWidth(), h = (float) getHeight();

    switch (hitShape)
    {
        case rectangle:
            return inside (scaled (hitRectangle, w, h), x, y);

        case circle:
            labelRectangle = scaled (labelProportions, w, h);
            return hitsCircle (x, y) || hitsLabel (x, y);

        case curve:
            labelRectangle = scaled (labelProportions, w, h);
            return hitsCurve (x, y) || hitsLabel (x, y);

        default:
            // Deliberately not the base class's test: the interception flags are not consulted.
            return true;
    }
}

bool MSlider::hitsLabel (float x, float y) const noexcept
{
    return inside (labelRectangle, x, y);
}

bool MSlider::hitsCircle (float x, float y) const noexcept
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto cx = (double) (w * 0.5f * circleCentreXScale);
    const auto cy = (double) (h * 0.5f * circleCentreYScale);
    const auto radius = (double) ((float) juce::jmin (getHeight() / 2, getWidth() / 2) * circleRadiusScale);

    const auto dx = (double) x - cx, dy = (double) y - cy;
    return dy * dy + dx * dx <= radius * radius;
}

bool MSlider::hitsCurve (float x, float y) const
{
    if (curveKind < 0 || curveKind >= (int) std::size (curves))
        return false;

    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto& c = curves[curveKind];

    juce::Path centreLine;
    centreLine.startNewSubPath (c.sx * w, c.sy * h);
    centreLine.cubicTo (c.c1x * w, c.c1y * h, c.c2x * w, c.c2y * h, c.ex * w, c.ey * h);

    juce::Path band;
    juce::PathStrokeType (20.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createStrokedPath (band, centreLine, {}, 1.0f);

    return band.contains (x, y, 1.0f);
}

void MSlider::paint (juce::Graphics& g)
{
    // The base slider's drawing: the look's drawRotarySlider or drawLinearSlider.
    juce::Slider::paint (g);
}

double MSlider::snapValue (double attemptedValue, DragMode)
{
    // Changing the range here, inside the drag, makes the very value being set snap to the
    // new interval; the skew is kept by setRange.
    if (intervalOverride != noIntervalOverride && (double) intervalOverride != getInterval())
        setRange (getMinimum(), getMaximum(), (double) intervalOverride);

    return attemptedValue;
}
