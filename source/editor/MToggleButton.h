#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/*  A toggle button whose clickable area can be a sub-rectangle of its bounds, so that a
    click on the frame drawn around a switch's artwork does not flip it. Drawing is the
    look-and-feel's, as for any toggle button.
*/
class MToggleButton : public juce::ToggleButton
{
public:
    MToggleButton();
    explicit MToggleButton (const juce::String& componentName);
    ~MToggleButton() override;

    // x, y, width and height in proportions of the button's size; (0, 0, 1, 1) by default.
    void setHitRectangle (juce::Rectangle<float> proportions) noexcept { hitRectangle = proportions; }
    juce::Rectangle<float> getHitRectangle() const noexcept            { return hitRectangle; }

    bool hitTest (int x, int y) override;
    void paint (juce::Graphics&) override;

private:
    juce::Rectangle<float> hitRectangle { 0.0f, 0.0f, 1.0f, 1.0f };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MToggleButton)
};
