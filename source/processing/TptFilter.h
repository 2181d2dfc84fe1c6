#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <memory>

/*  The topology-preserving state-variable filter of juce::dsp::StateVariableTPTFilter<double>:
    the same settings, coefficients, recursion in the same arithmetic order and the same
    denormal handling, so the same output bits. JUCE calls its per-sample function out of
    line, one channel after the other; here the recursion is inline, both channels run in
    one loop, and two filters in series can share it (processInSeries), so that the
    processor overlaps the independent recursions.

    Built with `useLibrary` (the baseline choice of VectorKernels.h), it runs JUCE's filter
    itself, the reference it is tested against. Channels: at most two.
*/
class TptFilter
{
public:
    using Type = juce::dsp::StateVariableTPTFilterType;

    explicit TptFilter (bool useLibrary);
    ~TptFilter();

    void setType (Type newType);
    void setCutoffFrequency (double newCutoffFrequencyHz);
    void setResonance (double newResonance);

    Type getType() const noexcept { return filterType; }
    double getCutoffFrequency() const noexcept { return cutoffFrequency; }
    double getResonance() const noexcept { return resonance; }

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset() noexcept;

    void process (juce::dsp::AudioBlock<double> block) noexcept;

    // first.process (block) then second.process (block), with the same results.
    static void processInSeries (TptFilter& first, TptFilter& second, juce::dsp::AudioBlock<double> block) noexcept;

    static constexpr size_t maximumChannels = 2;

    // One channel of one filter: JUCE's recursion in its arithmetic order.
    struct Lane
    {
        double g, h, R2, s1, s2;

        template <Type type>
        forcedinline double tick (double input) noexcept
        {
            const auto yHP = h * (input - s1 * (g + R2) - s2);
            const auto yBP = yHP * g + s1;
            s1 = yHP * g + yBP;
            const auto yLP = yBP * g + s2;
            s2 = yBP * g + yLP;

            if constexpr (type == Type::bandpass) return yBP;
            else if constexpr (type == Type::highpass) return yHP;
            else return yLP;
        }
    };

    /*  One block of a filter of type `type` as a stage of a series loop (StaggeredSeries.h),
        or of none (null) for a stage that is off; only for a filter that runs inline
        (runsInline()). left() and right() take channels 0 and 1 in order, finish() stores
        the states back. The results are process()'s.
    */
    template <Type type>
    struct SeriesStage
    {
        SeriesStage (TptFilter* f, int numChannels) noexcept
            : active (f != nullptr), filter (f), stereo (numChannels > 1)
        {
            if (f == nullptr)
                return;

            jassert (f->filterType == type && f->runsInline() && (size_t) numChannels <= f->numChannels);
            for (size_t ch = 0; ch < (stereo ? 2u : 1u); ++ch)
                lanes[ch] = Lane { f->g, f->h, f->R2, f->s1[ch], f->s2[ch] };
        }

        forcedinline double left (double x) noexcept  { return lanes[0].tick<type> (x); }
        forcedinline double right (double x) noexcept { return lanes[1].tick<type> (x); }

        void finish() noexcept
        {
            if (! active)
                return;

            for (size_t ch = 0; ch < (stereo ? 2u : 1u); ++ch)
            {
                filter->s1[ch] = lanes[ch].s1;
                filter->s2[ch] = lanes[ch].s2;
            }
            filter->snapToZero();
        }

        const bool active;

    private:
        TptFilter* const filter;
        const bool stereo;
        Lane lanes[maximumChannels] {};
    };

    bool runsInline() const noexcept { return library == nullptr; }

private:
    template <Type firstType, Type secondType>
    friend void runSeries (TptFilter&, TptFilter*, juce::dsp::AudioBlock<double>&) noexcept;

    void update() noexcept;
    void snapToZero() noexcept;
    size_t channelsOf (const juce::dsp::AudioBlock<double>& block) const noexcept;

    double g = 0.0, h = 0.0, R2 = 0.0;
    std::array<double, maximumChannels> s1 {}, s2 {};
    size_t numChannels = maximumChannels;

    double sampleRate = 44100.0;
    Type filterType = Type::lowpass;
    double cutoffFrequency = 1000.0, resonance = 1.0 / std::sqrt (2.0);

    std::unique_ptr<juce::dsp::StateVariableTPTFilter<double>> library;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TptFilter)
};
