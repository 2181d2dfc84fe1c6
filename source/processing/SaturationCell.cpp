#include "SaturationCell.h"
#include "Identifiers.h"

#include <atomic>
#include <cmath>

//==============================================================================
void SampleRateContext::setSampleRate (double newRate) noexcept
{
    if (newRate > 0.0 && newRate != sampleRate)
        sampleRate = newRate;
}

// The divisor is kept for the components' interface; every rate is used undivided.
void SampleRateContext::setRateDivisor (int) noexcept { rateDivisor = 1; }

//==============================================================================
namespace
{
    // Several processors may be prepared on different threads at once, hence atomic.
    std::atomic<float> lastCutoff { 3.0f };

    // Single-precision sine, written so that the compiler can vectorise loops that use
    // it (no branches, no library calls): reduction by the nearest multiple of pi in
    // three parts, then an odd minimax polynomial on [-pi/2, pi/2]. Within 2 ulp of the
    // correctly rounded sine for arguments up to about 1000; the clamp keeps the result
    // bounded for absurd arguments.
    inline float fastSine (float x) noexcept
    {
        constexpr float invPi = 0.318309886183790671538f;
        constexpr float roundMagic = 12582912.0f; // 1.5 * 2^23: adding and removing it rounds to an integer
        constexpr float piA = 3.140625f, piB = 0.000967502594f, piC = 1.509958025e-07f;
        constexpr float halfPi = 1.57079637f;

        const float k = (x * invPi + roundMagic) - roundMagic;
        float r = x - k * piA;
        r = r - k * piB;
        r = r - k * piC;

        const float halfK = (k * 0.5f + roundMagic) - roundMagic;
        const float odd = k - 2.0f * halfK;           // -1, 0 or 1
        const float sign = 1.0f - 2.0f * odd * odd;

        r = std::min (std::max (r, -halfPi), halfPi);
        const float r2 = r * r;
        float p = 2.605780764e-06f;
        p = p * r2 + -1.980960224e-04f;
        p = p * r2 + 8.333066478e-03f;
        p = p * r2 + -1.666665971e-01f;
        return sign * (r + r * r2 * p);
    }

    // The three sine folds, before the DC blocker.
    inline float sineFolds (float u) noexcept
    {
        auto s = fastSine (u);
        const auto s2 = s * s, s4 = s2 * s2;
        auto t = std::abs (s4 * s4) + s - 0.1f;

        s = fastSine (t);
        const auto q2 = s * s;
        t = std::abs (q2 * q2) + s - 0.1f;

        s = fastSine (t);
        return std::abs (s * s) + s - 0.1f;
    }

    // Three passes of 1.5 t - 0.5 t^3, which keeps [-1, 1] onto itself, then -4 dB.
    inline float cubicShape (float u, float outputLevel) noexcept
    {
        auto t = std::min (std::max (u, -1.0f), 1.0f);

        for (int pass = 0; pass < 3; ++pass)
        {
            const float t2 = t * t;
            t = (float) ((1.0 - (double) t2 / 3.0) * (1.5 * (double) t));
        }

        return t * outputLevel;
    }

    const float silentSine = sineFolds (0.0f);
}

float K_604::silentSineOutput() noexcept { return silentSine; }
float K_604::getLastCutoff() noexcept { return lastCutoff.load (std::memory_order_relaxed); }

//==============================================================================
std::unique_ptr<K_604> K_604::create (SampleRateContext& c) { return std::unique_ptr<K_604> (new K_604 (c)); }

K_604::K_604 (SampleRateContext& c)
    : context (c),
      dcBlockers { { OnePoleLP (c), OnePoleLP (c) } }
{
    for (auto& dc : dcBlockers)
        dc.z = silentSine;
}

void K_604::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = (int) spec.sampleRate;

    const auto fc = (double) getLastCutoff();
    for (auto& dc : dcBlockers)
        dc.a = std::exp (-2.0 * juce::MathConstants<double>::pi * fc / (context.getSampleRate() / context.getRateDivisor()));

    rampLength = (int) std::floor (spec.sampleRate * 0.05);
    for (auto& ramp : ramps)
    {
        ramp.setCurrentAndTargetValue (0.0);
        ramp.reset (rampLength);
    }
}

void K_604::setAmount (float y)
{
    amount = y <= 0.0001f ? 0.0f : juce::jmin (1.0f, y);
    blending = true;

    for (auto& ramp : ramps)
        ramp.setTargetValue (amount);
}

void K_604::setShaperMode (int m)
{
    if (m == 0 || m == 1)
        sineShaper = (m == 1);

    shaperMode = m;
}

void K_604::setCutoff (float fc)
{
    lastCutoff.store (fc, std::memory_order_relaxed);

    for (auto& dc : dcBlockers)
        dc.a = std::exp (-2.0 * juce::MathConstants<double>::pi * (double) fc / (context.getSampleRate() / context.getRateDivisor()));
}

//==============================================================================
void K_604::processSample (double& x, int channel) noexcept
{
    if (! blending || (unsigned) channel > 1u)
        return;

    auto& ramp = ramps[(size_t) channel];

    // A settled zero amount on the cubic shaper is an exact identity.
    if (! sineShaper && ! ramp.isSmoothing() && ramp.getTargetValue() == 0.0)
        return;

    const auto a = (float) ramp.getNextValue();
    const auto u = (float) (a * x);
    float y;

    if (sineShaper)
    {
        auto& dc = dcBlockers[(size_t) channel];
        const auto t = sineFolds (u);
        dc.z = (1.0 - dc.a) * t + dc.a * dc.z;
        y = (float) (t - dc.z) * levels::plus4dB;
    }
    else
    {
        y = cubicShape (u, levels::minus4dB);
    }

    x = (1.0 - a) * x + y;
}

void K_604::processBlock (double* samples, int numSamples, int channel) noexcept
{
    if (! blending || (unsigned) channel > 1u)
        return;

    const auto& ramp = ramps[(size_t) channel];
    if (! sineShaper && ! ramp.isSmoothing() && ramp.getTargetValue() == 0.0)
        return;

    for (int start = 0; start < numSamples; start += chunkSize)
        processChunk (samples + start, juce::jmin (chunkSize, numSamples - start), channel);
}

void K_604::fillAmounts (Ramp& ramp, float* amounts, int numSamples) noexcept
{
    int i = 0;

    for (; i < numSamples && ramp.isSmoothing(); ++i)
        amounts[i] = (float) ramp.getNextValue();

    const auto settled = (float) ramp.getTargetValue();
    for (; i < numSamples; ++i)
        amounts[i] = settled;
}

// The same arithmetic as processSample(), pass by pass; the shaper passes have no
// loop-carried state, so they vectorise.
void K_604::processChunk (double* x, int n, int channel) noexcept
{
    float a[chunkSize], y[chunkSize];
    fillAmounts (ramps[(size_t) channel], a, n);

    if (sineShaper)
    {
        for (int i = 0; i < n; ++i)
            y[i] = sineFolds ((float) (a[i] * x[i]));

        auto& dc = dcBlockers[(size_t) channel];
        const auto coefficient = dc.a, complement = 1.0 - dc.a;
        auto z = dc.z;

        for (int i = 0; i < n; ++i)
        {
            z = complement * y[i] + coefficient * z;
            y[i] = (float) (y[i] - z);
        }

        dc.z = z;

        const auto level = levels::plus4dB;
        for (int i = 0; i < n; ++i)
            x[i] = (1.0 - a[i]) * x[i] + y[i] * level;
    }
    else
    {
        const auto level = levels::minus4dB;
        for (int i = 0; i < n; ++i)
            x[i] = (1.0 - a[i]) * x[i] + cubicShape ((float) (a[i] * x[i]), level);
    }
}
