#pragma once

#include <juce_dsp/juce_dsp.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <vector>

// Topology-preserving state-variable filter whose output gain drifts slowly at random,
// as an analogue circuit's would.
//
// Output by type: 0 low-pass, 1 high-pass, 2 low shelf (x + k lp / Q), 3 high shelf
// (x + k hp / Q), 4 band-pass, 5 and any other a bell (x + k bp / Q, or / 3Q for a cut),
// where k is the drifted gain. With Q 0.5 a shelf gain of -0.5 cancels the shelf band and
// 1 triples it; the bell's gain at its centre is 1 + k, or 1 + k/3 for negative k.
//
// Threading: the drift timer runs on the message thread and only flags that a tick is
// due; the tick itself runs on the processing thread, at the start of the next process()
// call. Everything else - setGain(), driftTick(), the public settings - belongs to the
// processing thread (or to prepare).
template <typename SampleType>
class Velk9100 : public juce::MultiTimer
{
public:
    explicit Velk9100 (const juce::String& name);
    ~Velk9100() override;

    void prepare (const juce::dsp::ProcessSpec& spec);
    void setGain (double newGain);
    void updateCoefficients() noexcept;
    void driftTick();
    void restartDriftTimer (int periodMs);
    void finishRamps() noexcept; // the smoothed gain at its target at once
    SampleType processSample (int channel, SampleType input) noexcept;
    void process (juce::AudioBuffer<SampleType>& buffer) noexcept;

    // first.process (buffer) then second.process (buffer), with the same results, in one
    // loop over the samples: each filter's recursion waits on its own previous sample, and
    // the processor overlaps the independent ones.
    static void processInSeries (Velk9100& first, Velk9100& second, juce::AudioBuffer<SampleType>& buffer) noexcept;

    // Written directly by the owner; after a frequency or Q change the owner calls
    // updateCoefficients().
    int type = 5;
    double frequency = 1000.0;
    double q = 0.5;
    double driftPercent = 0.0;
    double driftPeriod = 10000.0;
    bool smoothing = false;   // true: the output follows the ramped gain, false: the drifted gain

    double getGain() const noexcept { return gain; }
    double getDriftedGain() const noexcept { return driftedGain; }
    double getSmoothedGain() const noexcept { return smoothedGain.getCurrentValue(); }
    double getSmoothedGainTarget() const noexcept { return smoothedGain.getTargetValue(); }
    bool isDriftTickPending() const noexcept { return driftTickPending.load(); }
    const juce::String& getName() const noexcept { return name; }

    // Steps of the smoothed gain after each drift tick (a quarter second at 44.1 kHz),
    // counted in calls of processSample, so once per channel per sample.
    static constexpr int smoothingSteps = 11025;
    static constexpr int driftTimerId = 1;

    // The coefficients use at most this fraction of the sample rate as the frequency (the
    // field keeps the value set, for a later preparation at a higher rate).
    static constexpr double maximumFrequencyRatio = 0.476;

private:
    template <int outputType> struct Runner;

public:
    /*  One block of this filter as a stage of a series loop (StaggeredSeries.h): built on
        a filter of output type `outputType`, or on none to stand for a stage that is off.
        left() takes the samples of a one-channel block in order, both() those of channels
        0 and 1 of a stereo block, side by side in one register; finish() ends the block as
        process() does. The results are process()'s.
    */
    template <int outputType>
    struct SeriesStage;

private:
    void timerCallback (int timerID) override;
    void beginBlock() noexcept;
    void endBlock() noexcept;
    int channelsOf (const juce::AudioBuffer<SampleType>& buffer) const noexcept;

    double g = 0.0, h = 0.0, r2 = 0.0;
    std::vector<double> s1, s2;
    double sampleRate = 44100.0;
    int rampStepsPerSample = 1;
    double gain = 1.0, driftedGain = 1.0;
    juce::SmoothedValue<double, juce::ValueSmoothingTypes::Linear> smoothedGain;
    std::atomic<bool> driftTickPending { false };
    juce::String name;
    const bool inlineMono; // a mono block runs in one inline loop, unless the baseline was chosen
};

template <typename SampleType>
template <int outputType>
struct Velk9100<SampleType>::Runner
{
    using Ramp = juce::SmoothedValue<double, juce::ValueSmoothingTypes::Linear>;

    struct Outputs { double hp, bp, lp; };

    // One state-variable step on one channel's states.
    forcedinline static Outputs svfStep (double x, double g, double r2, double h, double& z1, double& z2) noexcept
    {
        const auto hp = (x - (g + r2) * z1 - z2) * h;
        const auto bp = g * hp + z1;
        z1 = g * hp + bp;
        const auto lp = g * bp + z2;
        z2 = g * bp + lp;
        return { hp, bp, lp };
    }

    forcedinline static double output (double x, Outputs o, double k, double q) noexcept
    {
        if constexpr (outputType == 0) return k * o.lp;
        else if constexpr (outputType == 1) return k * o.hp;
        else if constexpr (outputType == 2) return x + k * o.lp / q;
        else if constexpr (outputType == 3) return x + k * o.hp / q;
        else if constexpr (outputType == 4) return k * o.bp;
        else return x + k * o.bp / (k >= 0.0 ? q : 3.0 * q);
    }

    // Channel by channel, the gain ramp moves through all of channel 0's samples before
    // channel 1's; a copy of the ramp that starts where channel 1's would start lets both
    // channels' recursions run side by side with exactly the gains they would get.
    // `f` null: a stage that is off (nothing is read or written).
    Runner (Velk9100* f, int numChannels, int n) noexcept
        : filter (f), stereo (numChannels > 1),
          leftRamp (f != nullptr ? f->smoothedGain : Ramp {}), rightRamp (leftRamp),
          g (f != nullptr ? f->g : 0.0), r2 (f != nullptr ? f->r2 : 0.0), h (f != nullptr ? f->h : 0.0),
          q (f != nullptr ? f->q : 1.0), driftedGain (f != nullptr ? f->driftedGain : 0.0),
          step (f != nullptr ? f->rampStepsPerSample : 1), smoothing (f != nullptr && f->smoothing)
    {
        if (f == nullptr)
            return;

        if (stereo)
            for (int i = 0; i < n && rightRamp.isSmoothing(); ++i)
                rightRamp.skip (step);

        z1L = f->s1[0]; z2L = f->s2[0];
        if (stereo) { z1R = f->s1[1]; z2R = f->s2[1]; }

        settled = ! leftRamp.isSmoothing() && ! rightRamp.isSmoothing();
        settledGain = smoothing ? leftRamp.getTargetValue() : driftedGain;
    }

    forcedinline SampleType left (SampleType x) noexcept  { return tick (leftRamp, z1L, z2L, x); }
    forcedinline SampleType right (SampleType x) noexcept { return tick (rightRamp, z1R, z2R, x); }

    void finish() noexcept
    {
        filter->s1[0] = z1L; filter->s2[0] = z2L;
        if (stereo) { filter->s1[1] = z1R; filter->s2[1] = z2R; }
        filter->smoothedGain = stereo ? rightRamp : leftRamp;
    }

    // A settled ramp stays where it is (skipping it only sets it to its target again), so
    // its gain is taken once.
    forcedinline SampleType tick (Ramp& ramp, double& z1, double& z2, SampleType input) noexcept
    {
        if (! settled)
            ramp.skip (step);
        const auto x = (double) input;
        const auto o = svfStep (x, g, r2, h, z1, z2);
        const auto k = settled ? settledGain : (smoothing ? ramp.getCurrentValue() : driftedGain);
        return (SampleType) output (x, o, k, q);
    }

    // Read by SeriesStage::both(), which runs the same recursion on both channels at once.
    Velk9100* const filter;
    const bool stereo;
    Ramp leftRamp, rightRamp;
    const double g, r2, h, q, driftedGain;
    const int step;
    const bool smoothing;
    bool settled = false;
    double settledGain = 0.0;
    double z1L = 0.0, z2L = 0.0, z1R = 0.0, z2R = 0.0;
};

template <typename SampleType>
template <int outputType>
struct Velk9100<SampleType>::SeriesStage
{
    SeriesStage (Velk9100* f, int numChannels, int n) noexcept
        : active (f != nullptr), runner (start (f), numChannels, n),
          z1P { runner.z1L, runner.z1R }, z2P { runner.z2L, runner.z2R }
    {
        jassert (f == nullptr || f->type == outputType || (outputType == 5 && (f->type < 0 || f->type > 4)));
    }

    forcedinline SampleType left (SampleType x) noexcept  { return runner.left (x); }

    // One sample of each channel of a stereo block: the runner's left() and right() in one
    // register, element-wise IEEE arithmetic, so each channel gets exactly their results.
    forcedinline void both (SampleType& l, SampleType& r) noexcept
    {
        auto& ru = runner;
        Pair k;
        if (ru.settled)
        {
            k = Pair { ru.settledGain, ru.settledGain };
        }
        else
        {
            ru.leftRamp.skip (ru.step);
            ru.rightRamp.skip (ru.step);
            k = ru.smoothing ? Pair { ru.leftRamp.getCurrentValue(), ru.rightRamp.getCurrentValue() }
                             : Pair { ru.driftedGain, ru.driftedGain };
        }

        const Pair x { (double) l, (double) r };
        const auto g = ru.g, h = ru.h, q = ru.q, gr = ru.g + ru.r2;
        const auto hp = (x - gr * z1P - z2P) * h;
        const auto bp = g * hp + z1P;
        z1P = g * hp + bp;
        const auto lp = g * bp + z2P;
        z2P = g * bp + lp;
        pairsUsed = true;

        Pair y;
        if constexpr (outputType == 0) y = k * lp;
        else if constexpr (outputType == 1) y = k * hp;
        else if constexpr (outputType == 2) y = x + k * lp / q;
        else if constexpr (outputType == 3) y = x + k * hp / q;
        else if constexpr (outputType == 4) y = k * bp;
        else y = x + k * bp / Pair { k[0] >= 0.0 ? q : 3.0 * q, k[1] >= 0.0 ? q : 3.0 * q };

        l = (SampleType) y[0];
        r = (SampleType) y[1];
    }

    void finish() noexcept
    {
        if (active)
        {
            if (pairsUsed)
            {
                runner.z1L = z1P[0]; runner.z1R = z1P[1];
                runner.z2L = z2P[0]; runner.z2R = z2P[1];
            }

            runner.finish();
            runner.filter->endBlock();
        }
    }

    const bool active;

private:
    static Velk9100* start (Velk9100* f) noexcept
    {
        if (f != nullptr)
            f->beginBlock();
        return f;
    }

    using Pair = double __attribute__ ((vector_size (16)));

    Runner<outputType> runner;
    Pair z1P, z2P;
    bool pairsUsed = false;
};

extern template class Velk9100<double>;
