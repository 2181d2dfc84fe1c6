#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/*  Makes one of two sliders follow the other while modifier keys are held:
    - Shift (without Alt or Ctrl): the follower moves by the opposite amount, so the sum of
      the two values stays as it was when the gesture began;
    - Shift+Alt (without Ctrl): the follower moves by the same amount.
    Ctrl cancels linking. Whichever slider the user moves drives the other. A gesture begins
    at a press with the keys held, or at the first value change after the held keys changed;
    each begin takes both sliders' current values as the references.

    Only the user's own edits of a slider drive: a drag, a double click, a wheel turn or a
    typed value, each of which the slider brackets with its drag notifications. A value that
    arrives from the host, a preset or an A/B switch moves nothing else. The follower's
    moves during one such edit form one drag of the follower too, so that its attachment
    hands the host one begin and one end of a change gesture around them.

    The linker is never shown; it only listens to the sliders' mouse presses, drags and value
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
    void sliderDragStarted (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;

    static bool isOppositeMode (juce::ModifierKeys) noexcept;
    static bool isSameMode (juce::ModifierKeys) noexcept;

private:
    void captureReferences();
    void beginEdit (juce::Slider&);
    void moveFollower (juce::Slider& follower, double value);

    juce::Slider& first;
    juce::Slider& second;
    double firstReference = 0.0, secondReference = 0.0;
    bool lastOppositeMode = false, lastSameMode = false;
    int driver = 0; // 0: the first slider drives, 1: the second

    // The slider the user is editing now (null between edits), and the follower's drag
    // while the linker moves it during that edit.
    juce::Slider* edited = nullptr;
    std::unique_ptr<juce::Slider::ScopedDragNotification> followerDrag;
    bool openingFollowerDrag = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderLinker)
};
