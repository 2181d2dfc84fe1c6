#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/*  The black fade that hides the window while it changes its width for the visualiser:
    timer 0 darkens it in ten 10 ms steps, timer 1 calls onCovered once while it is fully
    opaque, timer 2 clears it again in ten 20 ms steps. It never takes a mouse click, so it
    can stay in front of the window when it is clear.
*/
class TransitionComponent : public juce::Component,
                            public juce::MultiTimer
{
public:
    enum TimerIds { fadeInTimer = 0, coveredTimer = 1, fadeOutTimer = 2 };

    TransitionComponent();
    ~TransitionComponent() override;

    void paintOverChildren (juce::Graphics&) override;
    void timerCallback (int timerID) override;

    // Called once per fade, when the overlay is fully opaque.
    std::function<void()> onCovered;
    float alpha = 0.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TransitionComponent)
};
