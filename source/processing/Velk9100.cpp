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

template <typename SampleType>
SampleType Velk9100<SampleType>::processSample (int channel, SampleType x) noexcept
{
    smoothedGain.skip (rampStepsPerSample);

    auto& z1 = s1[(size_t) channel];
    auto& z2 = s2[(size_t) channel];
    const auto hp = (x - (g + r2) * z1 - z2) * h;
    const auto bp = g * hp + z1;
    z1 = g * hp + bp;
    const auto lp = g * bp + z2;
    z2 = g * bp + lp;

    const auto k = smoothing ? smoothedGain.getCurrentValue() : driftedGain;

    switch (type)
    {
        case 0:  return (SampleType) (k * lp);
        case 1:  return (SampleType) (k * hp);
        case 2:  return (SampleType) (x + k * lp / q);
        case 3:  return (SampleType) (x + k * hp / q);
        case 4:  return (SampleType) (k * bp);
        default: return (SampleType) (x + k * bp / (k >= 0.0 ? q : 3.0 * q));
    }
}

template <typename SampleType>
void Velk9100<SampleType>::process (juce::AudioBuffer<SampleType>& buffer) noexcept
{
    if (driftTickPending.exchange (false))
        driftTick();

    jassert ((size_t) buffer.getNumChannels() <= s1.size());
    const auto numChannels = juce::jmin (buffer.getNumChannels(), (int) s1.size());

    for (int ch = 0; ch < numChannels; ++ch)
    {
        auto* samples = buffer.getWritePointer (ch);
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            samples[i] = processSample (ch, samples[i]);
    }

    // Let decayed states fall to zero rather than into denormals.
    for (auto* state : { &s1, &s2 })
        for (auto& value : *state)
            if (std::abs (value) <= 1e-8)
                value = 0.0;
}

template <typename SampleType>
void Velk9100<SampleType>::timerCallback (int timerID)
{
    if (timerID == driftTimerId)
        driftTickPending.store (true);
}

template class Velk9100<double>;
