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

private:
    struct Lane;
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
