#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/*  Makes one of two sliders follow the other while modifier keys are held:
    - Shift (without Alt or Ctrl): the follower moves by the opposite amount, so the sum of
      the two values stays as it was when the gesture began;
    - Shift+Alt (without Ctrl): the follower moves by the same amount.
    Ctrl cancels linking. Whichever slider the user moves drives the other. A gesture begins
    at a press with the keys held, or at the first value change after the held keys changed;
    each begin takes both sliders' current values as the references.

    The linker is never shown; it only listens to the sliders' mouse presses and value
    changes. It must not outlive them. Message thread only.
*/
class SliderLinker : public juce::Component,
                     public juce::Slider::Listener
{
public:
    SliderLinker (juce::Slider& firstSlider, juce::Slider& secondSlider);
    ~SliderLinker() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void sliderValueChanged (juce::Slider*) override;

    static bool isOppositeMode (juce::ModifierKeys) noexcept;
    static bool isSameMode (juce::ModifierKeys) noexcept;

private:
    void captureReferences();

    juce::Slider& first;
    juce::Slider& second;
    double firstReference = 0.0, secondReference = 0.0;
    bool lastOppositeMode = false, lastSameMode = false;
    int driver = 0; // 0: the first slider drives, 1: the second

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderLinker)
};
