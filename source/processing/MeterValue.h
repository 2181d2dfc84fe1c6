#pragma once

#include <atomic>

/*  A meter level in dB that ramps linearly, with the semantics of a linear
    juce::SmoothedValue<double>. The audio thread sets it from each block while the message
    thread advances the ramp and the editor reads it, so every field is an atomic: a reader
    may see one step of a concurrent update (a momentary glitch on screen) but never a
    torn number, and no access is a data race.
*/
class MeterValue
{
public:
    void reset (int numSteps) noexcept
    {
        stepsToTarget.store (numSteps, std::memory_order_relaxed);
        setCurrentAndTargetValue (getTargetValue());
    }

    void setCurrentAndTargetValue (double value) noexcept
    {
        target.store (value, std::memory_order_relaxed);
        current.store (value, std::memory_order_relaxed);
        countdown.store (0, std::memory_order_relaxed);
    }

    void setTargetValue (double value) noexcept
    {
        if (value == getTargetValue())
            return;

        const auto steps = stepsToTarget.load (std::memory_order_relaxed);
        if (steps <= 0)
        {
            setCurrentAndTargetValue (value);
            return;
        }

        target.store (value, std::memory_order_relaxed);
        countdown.store (steps, std::memory_order_relaxed);
        step.store ((value - getCurrentValue()) / (double) steps, std::memory_order_relaxed);
    }

    double skip (int numSamples) noexcept
    {
        const auto remaining = countdown.load (std::memory_order_relaxed);
        if (numSamples >= remaining)
        {
            setCurrentAndTargetValue (getTargetValue());
            return getTargetValue();
        }

        const auto value = getCurrentValue() + step.load (std::memory_order_relaxed) * (double) numSamples;
        current.store (value, std::memory_order_relaxed);
        countdown.store (remaining - numSamples, std::memory_order_relaxed);
        return value;
    }

    double getCurrentValue() const noexcept { return current.load (std::memory_order_relaxed); }
    double getTargetValue() const noexcept  { return target.load (std::memory_order_relaxed); }
    bool isSmoothing() const noexcept       { return countdown.load (std::memory_order_relaxed) > 0; }

private:
    std::atomic<double> current { 0.0 }, target { 0.0 }, step { 0.0 };
    std::atomic<int> countdown { 0 }, stepsToTarget { 0 };
};
