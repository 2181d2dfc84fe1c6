#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/*  A slider whose clickable area follows the knob drawn on it, and whose step size can be
    changed while the user drags it. Drawing is the look-and-feel's, as for any slider.

    Hit shapes (the panel sets them, with their parameters, at every layout):
    - wholeBounds: the slider's whole bounds (also any unknown value);
    - rectangle:   a rectangle given in proportions of the slider's size;
    - circle:      a circle centred at (w/2 * centre x scale, h/2 * centre y scale) with radius
                   min (w/2, h/2) * radius scale, plus the label rectangle;
    - curve:       a 20-pixel band around one of three Bézier arcs, plus the label rectangle.
*/
class MSlider : public juce::Slider
{
public:
    enum HitShape
    {
        wholeBounds = 0,
        rectangle   = 1,
        circle      = 2,
        curve       = 4
    };

    enum CurveKind
    {
        arcBulgingLeft  = 0, // high- and low-pass selectors
        arcBulgingRight = 1, // band gains
        archOpeningUp   = 2  // "Tremor Gain"
    };

    MSlider();
    explicit MSlider (const juce::String& componentName);
    ~MSlider() override;

    void setHitShape (int newShape) noexcept                { hitShape = newShape; }
    int getHitShape() const noexcept                        { return hitShape; }

    void setCurveKind (int newKind) noexcept                { curveKind = newKind; }
    int getCurveKind() const noexcept                       { return curveKind; }

    void setCircle (float centreXScale, float centreYScale, float radiusScale) noexcept;

    // Proportions of the slider's width and height.
    void setHitRectangle (juce::Rectangle<float> proportions) noexcept    { hitRectangle = proportions; }
    void setLabelProportions (juce::Rectangle<float> proportions) noexcept { labelProportions = proportions; }
    juce::Rectangle<float> getLabelProportions() const noexcept           { return labelProportions; }

    // The value label's area in pixels, as the last circle or curve hit test computed it.
    juce::Rectangle<float> getLabelRectangle() const noexcept             { return labelRectangle; }

    // From the next drag step on, the slider moves in steps of this interval; -1 = none.
    void setIntervalOverride (float newInterval) noexcept   { intervalOverride = newInterval; }
    float getIntervalOverride() const noexcept              { return intervalOverride; }

    static constexpr float noIntervalOverride = -1.0f;

    //==============================================================================
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics&) override;
    double snapValue (double attemptedValue, DragMode) override;

private:
    bool hitsLabel (float x, float y) const noexcept;
    bool hitsCircle (float x, float y) const noexcept;
    bool hitsCurve (float x, float y) const;

    int hitShape = wholeBounds;
    int curveKind = arcBulgingLeft;
    float circleCentreXScale = 1.0f, circleCentreYScale = 1.0f, circleRadiusScale = 1.0f;
    juce::Rectangle<float> hitRectangle { 0.0f, 0.0f, 1.0f, 1.0f };
    juce::Rectangle<float> labelRectangle;
    juce::Rectangle<float> labelProportions { 0.1f, 0.8f, 0.8f, 0.2f };
    float intervalOverride = noIntervalOverride;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MSlider)
};
