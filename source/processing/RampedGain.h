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

    /*  One block of `numSamples` samples as a stage of a series loop (StaggeredSeries.h),
        or none (null) for a stage that is off: left() and right() take channels 0 and 1 in
        order, finish() moves the gain on as process() does. For a block that is not marked
        clear; the results are process()'s.
    */
    struct SeriesStage
    {
        SeriesStage (RampedGain* g, int numSamples) noexcept
            : active (g != nullptr), gain (g)
        {
            if (g == nullptr)
                return;

            newTarget = g->target.load();
            if (numSamples <= 0)
                return;

            const auto a = newTarget * g->scale;
            start = g->current.load() * g->scale;
            step = (a - start) / (double) numSamples;
        }

        forcedinline double left (double x) noexcept  { return x * (start + (double) leftIndex++ * step); }
        forcedinline double right (double x) noexcept { return x * (start + (double) rightIndex++ * step); }

        void finish() noexcept
        {
            if (active)
                gain->current.store (newTarget);
        }

        const bool active;

    private:
        RampedGain* const gain;
        double newTarget = 0.0, start = 0.0, step = 0.0;
        int leftIndex = 0, rightIndex = 0;
    };

private:
    double scale = 1.0;
    std::atomic<double> target { 0.0 }, current { 0.0 };
};
