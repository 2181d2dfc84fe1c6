#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>

// A gain that moves linearly across one block from its current value to its target:
// the first sample gets the old gain, the next block starts at the new one.
// Target and current are atomics because the target may be set from another thread than
// the one that runs process().
class RampedGain
{
public:
    void setTarget (double g) noexcept { target.store (g); }
    void setCurrentAndTarget (double g) noexcept { current.store (g); target.store (g); }
    double getTarget() const noexcept { return target.load(); }
    double getCurrent() const noexcept { return current.load(); }

    void process (juce::AudioBuffer<double>& buffer) noexcept;

private:
    double scale = 1.0;
    std::atomic<double> target { 0.0 }, current { 0.0 };
};
