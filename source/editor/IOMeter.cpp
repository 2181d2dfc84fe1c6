/*
 * Polls four level providers every 50 ms, turns them into clamped dB readings and draws one number
 * per side. Each poll passes both sides through update(), which stores the readings and moves the
 * RMS hold, then repaints; painting only reads that stored state. A one-shot timer per side marks
 * the end of the hold time, and the next poll starts the fall.
 */
#include "IOMeter.h"

namespace
{
    constexpr float rmsOffsetDb = 3.0f;
    constexpr float lowestReading = -60.0f, highestReading = 12.0f;
    constexpr int holdTimeMs = 1000;

    // A new maximum jumps the hold at once (more steps than the whole ramp); a falling hold
    // moves 20 of the ramp's 220 steps per tick.
    constexpr int jumpSteps = 300;
    constexpr int fallSteps = 20;
}

IOMeter::IOMeter (LevelProvider inputRms, LevelProvider inputPeak, LevelProvider outputRms, LevelProvider outputPeak)
{
    sides[input].rms = std::move (inputRms);
    sides[input].peak = std::move (inputPeak);
    sides[output].rms = std::move (outputRms);
    sides[output].peak = std::move (outputPeak);

    for (auto& side : sides)
    {
        side.rmsHold.reset ((double) rampSampleRate, 0.005);
        // Starting at the lowest reading lets the first poll, whatever its level, count as a new
        // maximum.
        side.rmsHold.setCurrentAndTargetValue (-60.0f);
    }

    startTimer (pollTimer, 50);
}

IOMeter::~IOMeter()
{
    stopTimer (pollTimer);
    stopTimer (inputHoldTimer);
    stopTimer (outputHoldTimer);
}

void IOMeter::setMode (int newMode)
{
    if (mode != newMode)
    {
        // Both modes' values are updated on every poll, so a switch shows current numbers at once.
        mode = newMode;
        repaint();
    }
}

void IOMeter::update (SideState& side, int holdTimer)
{
    // The offset goes in before the clamp: -12 dB reads -9, and a missing provider gives -97,
    // which clamps to -60.
    const auto rms = (side.rms != nullptr ? side.rms() : -100.0f) + rmsOffsetDb;
    const auto peak = side.peak != nullptr ? side.peak() : -100.0f;

    side.rmsReading = juce::jmin (highestReading, juce::jmax (lowestReading, rms));
    side.peakReading = juce::jmin (highestReading, juce::jmax (lowestReading, peak));

    // Equality counts too, so a steady level keeps restarting the hold time.
    if (side.rmsReading >= side.rmsHold.getCurrentValue())
    {
        side.rmsHold.setTargetValue (side.rmsReading);
        side.rmsHold.skip (jumpSteps);
        side.holdReleased = false;
        startTimer (holdTimer, holdTimeMs);
    }
    else if (side.holdReleased)
    {
        // A changed target restarts the 220-step ramp from the current value: from -10 towards
        // -32, one tick moves 2 dB to -12. An unchanged target continues the ramp and arrives
        // after 11 ticks.
        side.rmsHold.setTargetValue (side.rmsReading);
        side.rmsHold.skip (fallSteps);
    }
}

void IOMeter::timerCallback (int timerID)
{
    switch (timerID)
    {
        case pollTimer:
            update (sides[input], inputHoldTimer);
            update (sides[output], outputHoldTimer);
            repaint();
            break;

        case inputHoldTimer:
        case outputHoldTimer:
            // Timers repeat until stopped.
            stopTimer (timerID);
            sides[timerID == inputHoldTimer ? input : output].holdReleased = true;
            break;

        default:
            break;
    }
}

juce::String IOMeter::getText (Side side) const
{
    const auto& s = sides[side];
    return juce::String (mode == rmsMode ? s.rmsHold.getCurrentValue() : s.peakReading, 1);
}

juce::Colour IOMeter::getTextColour (Side side) const
{
    // The peak decides, in RMS mode too: red means the signal reaches full scale.
    return sides[side].peakReading >= 0.0f ? juce::Colours::red : juce::Colours::white;
}

void IOMeter::paint (juce::Graphics& g)
{
    const auto width = getWidth(), height = getHeight();

    g.setFont (juce::Font (14.0f).withHorizontalScale (0.8f).withHeight (0.6f * (float) height));
    g.setOpacity (0.75f);

    g.setColour (getTextColour (output));
    // Each number gets 45% of the width: at 200 pixels, input spans 0 to 90 and output 110 to 200.
    g.drawFittedText (getText (output), { (int) ((float) width * 0.55f), 0, (int) ((float) width * 0.45f), height },
                      juce::Justification::centred, 1);

    g.setColour (getTextColour (input));
    g.drawFittedText (getText (input), { 0, 0, (int) ((float) width * 0.45f), height },
                      juce::Justification::centred, 1);
}
