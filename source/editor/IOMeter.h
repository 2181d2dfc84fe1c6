#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/*  The main panel's level readout: the input level on the left and the output level on the
    right, as numbers in dB over the panel's artwork. Peak mode shows the held peak levels;
    RMS mode shows the RMS levels plus 3 dB with a hold of its own: it rises at once to a new
    maximum, stays there for a second and then falls back towards the current reading. The
    number turns red while its side's peak is at or above 0 dB, in either mode.

    The four levels come from providers (each returns dB). Message thread only; timer 0
    polls every 50 ms, timers 1 and 2 end the input's and the output's hold time.
*/
class IOMeter : public juce::Component,
                public juce::MultiTimer
{
public:
    using LevelProvider = std::function<float()>;

    enum Mode
    {
        peakMode = 0,
        rmsMode  = 1
    };

    enum Side
    {
        input  = 0,
        output = 1
    };

    enum TimerIds
    {
        pollTimer       = 0,
        inputHoldTimer  = 1,
        outputHoldTimer = 2
    };

    IOMeter (LevelProvider inputRms, LevelProvider inputPeak, LevelProvider outputRms, LevelProvider outputPeak);
    ~IOMeter() override;

    void setMode (int newMode);
    int getMode() const noexcept                   { return mode; }

    // What the meter shows for one side: the number's text and colour.
    juce::String getText (Side) const;
    juce::Colour getTextColour (Side) const;

    float getRmsReading (Side side) const noexcept  { return sides[side].rmsReading; }
    float getPeakReading (Side side) const noexcept { return sides[side].peakReading; }
    float getRmsHold (Side side) const noexcept     { return sides[side].rmsHold.getCurrentValue(); }
    bool isHoldReleased (Side side) const noexcept  { return sides[side].holdReleased; }

    void paint (juce::Graphics&) override;
    void timerCallback (int timerID) override;

    static constexpr int rampSampleRate = 44100;

private:
    struct SideState
    {
        LevelProvider rms, peak;
        float rmsReading = -100.0f;
        juce::SmoothedValue<float> rmsHold;
        bool holdReleased = true;
        float peakReading = -60.0f;
    };

    void update (SideState&, int holdTimer);

    SideState sides[2];
    int mode = peakMode;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IOMeter)
};
