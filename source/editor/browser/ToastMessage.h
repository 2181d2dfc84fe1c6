#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A short notice drawn over a component's children: it fades in, stays for a second and
// fades out. To show one, set `text` and `showing`, start timer fadeInTimer at a period of
// your choice and repaint the whole component once (`box` is only known after a paint;
// the timer ticks repaint only `box`).
class ToastMessage : public juce::Component,
                     public juce::MultiTimer
{
public:
    enum TimerIds
    {
        fadeInTimer  = 10,
        fadeOutTimer = 11,
        holdTimer    = 12
    };

    static constexpr int holdMilliseconds = 1000;
    static constexpr int fadeOutMilliseconds = 25;

    ToastMessage();
    ~ToastMessage() override;

    void paintOverChildren (juce::Graphics&) override;
    void timerCallback (int timerID) override;

    bool showing = false;
    float alpha = 0.0f;
    juce::String text;
    juce::Rectangle<int> box;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToastMessage)
};
