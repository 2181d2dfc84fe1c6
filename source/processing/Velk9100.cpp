#include "Velk9100.h"
#include "RandomTolerance.h"

#include <cmath>

template <typename SampleType>
Velk9100<SampleType>::Velk9100 (const juce::String& n)
{
    q = 1.0 / std::sqrt (2.0);
    updateCoefficients();
    q = 0.5;

    smoothedGain.reset (smoothingSteps);
    name = n;
    startTimer (driftTimerId, (int) driftPeriod);
}

template <typename SampleType>
Velk9100<SampleType>::~Velk9100()
{
    stopTimer (driftTimerId);
}

template <typename SampleType>
void Velk9100<SampleType>::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    s1.assign (spec.numChannels, 0.0);
    s2.assign (spec.numChannels, 0.0);
    rampStepsPerSample = juce::jmax (1, (int) (sampleRate * 0.00001));
    updateCoefficients();
}

template <typename SampleType>
void Velk9100<SampleType>::setGain (double newGain)
{
    gain = newGain;
    driftTick();
    updateCoefficients();
}

template <typename SampleType>
void Velk9100<SampleType>::updateCoefficients() noexcept
{
    g = std::tan (juce::MathConstants<double>::pi * frequency / sampleRate);
    r2 = 1.0 / q;
    h = 1.0 / (1.0 + r2 * g + g * g);
}

// The ramped gain and the immediate gain each draw their own variation.
template <typename SampleType>
void Velk9100<SampleType>::driftTick()
{
    const auto r1 = randomTolerance (driftPercent);
    smoothedGain.setTargetValue ((r1 + 1.0) * gain);
    const auto r2Drift = randomTolerance (driftPercent);
    driftedGain = (r2Drift + 1.0) * gain;
}

template <typename SampleType>
void Velk9100<SampleType>::restartDriftTimer (int periodMs)
{
    startTimer (driftTimerId, juce::jmax (1, periodMs));
}

namespace
{
    struct SvfOutputs { double hp, bp, lp; };

    // One state-variable step on one channel's states.
    forcedinline SvfOutputs svfStep (double x, double g, double r2, double h, double& z1, double& z2) noexcept
    {
        const auto hp = (x - (g + r2) * z1 - z2) * h;
        const auto bp = g * hp + z1;
        z1 = g * hp + bp;
        const auto lp = g * bp + z2;
        z2 = g * bp + lp;
        return { hp, bp, lp };
    }

    template <int type>
    forcedinline double svfOutput (double x, SvfOutputs o, double k, double q) noexcept
    {
        if constexpr (type == 0) return k * o.lp;
        if constexpr (type == 1) return k * o.hp;
        if constexpr (type == 2) return x + k * o.lp / q;
        if constexpr (type == 3) return x + k * o.hp / q;
        if constexpr (type == 4) return k * o.bp;
        if constexpr (type == 5) return x + k * o.bp / (k >= 0.0 ? q : 3.0 * q);
    }

    template <typename Function>
    forcedinline void forType (int type, Function&& f)
    {
        switch (type)
        {
            case 0:  f (std::integral_constant<int, 0>{}); break;
            case 1:  f (std::integral_constant<int, 1>{}); break;
            case 2:  f (std::integral_constant<int, 2>{}); break;
            case 3:  f (std::integral_constant<int, 3>{}); break;
            case 4:  f (std::integral_constant<int, 4>{}); break;
            default: f (std::integral_constant<int, 5>{}); break;
        }
    }
}

template <typename SampleType>
SampleType Velk9100<SampleType>::processSample (int channel, SampleType x) noexcept
{
    smoothedGain.skip (rampStepsPerSample);
    const auto o = svfStep (x, g, r2, h, s1[(size_t) channel], s2[(size_t) channel]);
    const auto k = smoothing ? smoothedGain.getCurrentValue() : driftedGain;
    SampleType y {};
    forType (type, [&] (auto t) { y = (SampleType) svfOutput<decltype (t)::value> (x, o, k, q); });
    return y;
}

template <typename SampleType>
void Velk9100<SampleType>::process (juce::AudioBuffer<SampleType>& buffer) noexcept
{
    if (driftTickPending.exchange (false))
        driftTick();

    jassert ((size_t) buffer.getNumChannels() <= s1.size());
    const auto numChannels = juce::jmin (buffer.getNumChannels(), (int) s1.size());
    const auto n = buffer.getNumSamples();

    if (numChannels == 2)
    {
        forType (type, [&] (auto t) { processStereo<decltype (t)::value> (buffer.getWritePointer (0), buffer.getWritePointer (1), n); });
    }
    else
    {
        for (int ch = 0; ch < numChannels; ++ch)
        {
            auto* samples = buffer.getWritePointer (ch);
            for (int i = 0; i < n; ++i)
                samples[i] = processSample (ch, samples[i]);
        }
    }

    // Let decayed states fall to zero rather than into denormals.
    for (auto* state : { &s1, &s2 })
        for (auto& value : *state)
            if (std::abs (value) <= 1e-8)
                value = 0.0;
}

// Channel by channel, the gain ramp moves through all of channel 0's samples before
// channel 1's. Running a copy of the ramp that starts where channel 1's would start lets
// both channels' recursions run side by side with exactly the gains they would get.
template <typename SampleType>
template <int outputType>
void Velk9100<SampleType>::processStereo (SampleType* left, SampleType* right, int n) noexcept
{
    auto leftRamp = smoothedGain, rightRamp = smoothedGain;
    for (int i = 0; i < n && rightRamp.isSmoothing(); ++i)
        rightRamp.skip (rampStepsPerSample);

    auto z1L = s1[0], z2L = s2[0], z1R = s1[1], z2R = s2[1];
    const auto step = rampStepsPerSample;

    for (int i = 0; i < n; ++i)
    {
        leftRamp.skip (step);
        rightRamp.skip (step);
        const auto xL = (double) left[i], xR = (double) right[i];
        const auto oL = svfStep (xL, g, r2, h, z1L, z2L);
        const auto oR = svfStep (xR, g, r2, h, z1R, z2R);
        const auto kL = smoothing ? leftRamp.getCurrentValue() : driftedGain;
        const auto kR = smoothing ? rightRamp.getCurrentValue() : driftedGain;
        left[i] = (SampleType) svfOutput<outputType> (xL, oL, kL, q);
        right[i] = (SampleType) svfOutput<outputType> (xR, oR, kR, q);
    }

    s1[0] = z1L; s2[0] = z2L; s1[1] = z1R; s2[1] = z2R;
    smoothedGain = rightRamp;
}

template <typename SampleType>
void Velk9100<SampleType>::timerCallback (int timerID)
{
    if (timerID == driftTimerId)
        driftTickPending.store (true);
}

template class Velk9100<double>;
