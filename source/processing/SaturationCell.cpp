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

    // The shapers are written once for plain floats and once more for SIMD registers of
    // floats, with the same operations in the same order, so the per-sample and block
    // forms agree bit for bit.
    using FloatRegister = juce::dsp::SIMDRegister<float>;

    forcedinline float splat (float v, float) noexcept { return v; }
    forcedinline FloatRegister splat (float v, FloatRegister) noexcept { return FloatRegister::expand (v); }
    forcedinline float minOf (float a, float b) noexcept { return a < b ? a : b; }
    forcedinline float maxOf (float a, float b) noexcept { return a > b ? a : b; }
    forcedinline FloatRegister minOf (FloatRegister a, FloatRegister b) noexcept { return FloatRegister::min (a, b); }
    forcedinline FloatRegister maxOf (FloatRegister a, FloatRegister b) noexcept { return FloatRegister::max (a, b); }

    // Several registers side by side: every operation is issued for all of them in turn,
    // so the processor works on independent dependency chains at once instead of waiting
    // on one long chain.
    constexpr int bundleSize = 8;

    struct Bundle
    {
        FloatRegister r[bundleSize];
    };

    #define CORVEL_BUNDLE_OPERATOR(op) \
        forcedinline Bundle operator op (Bundle a, Bundle b) noexcept { for (int i = 0; i < bundleSize; ++i) a.r[i] = a.r[i] op b.r[i]; return a; } \
        forcedinline Bundle operator op (Bundle a, float b) noexcept  { for (int i = 0; i < bundleSize; ++i) a.r[i] = a.r[i] op b; return a; }
    CORVEL_BUNDLE_OPERATOR (+)
    CORVEL_BUNDLE_OPERATOR (-)
    CORVEL_BUNDLE_OPERATOR (*)
    #undef CORVEL_BUNDLE_OPERATOR

    forcedinline Bundle splat (float v, Bundle) noexcept { Bundle b; for (auto& r : b.r) r = FloatRegister::expand (v); return b; }
    forcedinline Bundle minOf (Bundle a, Bundle b) noexcept { for (int i = 0; i < bundleSize; ++i) a.r[i] = FloatRegister::min (a.r[i], b.r[i]); return a; }
    forcedinline Bundle maxOf (Bundle a, Bundle b) noexcept { for (int i = 0; i < bundleSize; ++i) a.r[i] = FloatRegister::max (a.r[i], b.r[i]); return a; }

    template <typename V>
    forcedinline V clampToUnit (V v) noexcept { return minOf (maxOf (v, splat (-1.0f, v)), splat (1.0f, v)); }

    // Odd minimax polynomial for sin(r) on [-pi/2, pi/2], within 0.05 ulp before rounding.
    template <typename V>
    forcedinline V sinePolynomial (V r) noexcept
    {
        const V r2 = r * r;
        V p = r2 * 2.605780764e-06f + -1.980960224e-04f;
        p = p * r2 + 8.333066478e-03f;
        p = p * r2 + -1.666665971e-01f;
        return r + r * r2 * p;
    }

    // Single-precision sine without branches or library calls: reduction by the nearest
    // multiple k of pi in three parts, then the polynomial, negated for odd k. Within 2 ulp
    // of the correctly rounded sine for arguments up to about 1000; the clamp keeps the
    // result bounded for absurd arguments. For |x| <= 1.5, k is 0 and the reduction leaves
    // x as it is, so the polynomial alone gives the same bits.
    template <typename V>
    forcedinline V fastSine (V x) noexcept
    {
        constexpr float invPi = 0.318309886183790671538f;
        constexpr float roundMagic = 12582912.0f; // 1.5 * 2^23: adding and removing it rounds to an integer
        constexpr float piA = 3.140625f, piB = 0.000967502594f, piC = 1.509958025e-07f;
        constexpr float halfPi = 1.57079637f;

        const V k = (x * invPi + roundMagic) - roundMagic;
        V r = x - k * piA;
        r = r - k * piB;
        r = r - k * piC;

        const V halfK = (k * 0.5f + roundMagic) - roundMagic;
        const V odd = k - halfK * 2.0f;               // -1, 0 or 1
        const V sign = splat (1.0f, x) - odd * odd * 2.0f;

        r = minOf (maxOf (r, splat (-halfPi, x)), splat (halfPi, x));
        return sign * sinePolynomial (r);
    }

    constexpr float smallSineArgument = 1.5f;

    // The sine of a fold's input. Folds map [-1, 1] into [-0.75, 1.9], inside (-pi/2, pi),
    // so reflecting about pi/2 is all the reduction they need.
    template <typename V>
    forcedinline V foldSine (V t) noexcept
    {
        constexpr float piF = 3.14159274f, piLow = -8.74227766e-08f; // pi = piF + piLow
        return sinePolynomial (minOf (t, (splat (piF, t) - t) + piLow));
    }

    // The three sine folds, before the DC blocker. The even powers are never negative,
    // so they need no magnitude. `smallInput`: every |u| <= smallSineArgument.
    template <typename V, bool smallInput = false>
    forcedinline V sineFolds (V u) noexcept
    {
        V s = smallInput ? sinePolynomial (u) : fastSine (u);
        const V s2 = s * s, s4 = s2 * s2;
        V t = s4 * s4 + s - 0.1f;

        s = foldSine (t);
        const V q2 = s * s;
        t = q2 * q2 + s - 0.1f;

        s = foldSine (t);
        return s * s + s - 0.1f;
    }

    // One pass of 1.5 t - 0.5 t^3 = (1 - t^2/3) 1.5 t, which keeps [-1, 1] onto itself.
    // With t^2 in single precision, (3 - t^2) t / 2 is exact in double (at most 50
    // significant bits), so the pass is the exact value rounded once to single precision,
    // and needs no division.
    forcedinline float cubicPass (float t) noexcept
    {
        const float t2 = t * t;
        return (float) ((3.0 - (double) t2) * (double) t * 0.5);
    }

    forcedinline float cubicShape (float u, float outputLevel) noexcept
    {
        return cubicPass (cubicPass (cubicPass (clampToUnit (u)))) * outputLevel;
    }

    constexpr int valuesPerBundle = bundleSize * (int) FloatRegister::SIMDNumElements;

    // Runs `shape` on values[0, n) a bundle of registers at a time, padding the tail with
    // zeros.
    template <Bundle (*shape) (Bundle)>
    forcedinline void shapeInBundles (float* values, int n) noexcept
    {
        constexpr int width = (int) FloatRegister::SIMDNumElements;
        const auto padded = (n + valuesPerBundle - 1) / valuesPerBundle * valuesPerBundle;

        for (int i = n; i < padded; ++i)
            values[i] = 0.0f;

        for (int i = 0; i < padded; i += valuesPerBundle)
        {
            Bundle b;
            for (int j = 0; j < bundleSize; ++j)
                b.r[j] = FloatRegister::fromRawArray (values + i + j * width);

            b = shape (b);

            for (int j = 0; j < bundleSize; ++j)
                b.r[j].copyToRawArray (values + i + j * width);
        }
    }

    // The largest |value| of values[0, n); the tail up to a whole register is set to zero.
    forcedinline float largestMagnitude (float* values, int n) noexcept
    {
        constexpr int width = (int) FloatRegister::SIMDNumElements;
        const auto padded = (n + width - 1) / width * width;

        for (int i = n; i < padded; ++i)
            values[i] = 0.0f;

        auto largest = FloatRegister::expand (0.0f);
        for (int i = 0; i < padded; i += width)
            largest = FloatRegister::max (largest, FloatRegister::abs (FloatRegister::fromRawArray (values + i)));

        float result = 0.0f;
        for (size_t lane = 0; lane < FloatRegister::SIMDNumElements; ++lane)
            result = juce::jmax (result, largest.get (lane));
        return result;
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
    if (vectorkernels::chosen() == vectorkernels::InstructionSet::avx2)
        wideKernels = &vectorkernels::avx2CellKernels();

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

void K_604::finishRamps() noexcept
{
    for (auto& ramp : ramps)
        ramp.setCurrentAndTargetValue (ramp.getTargetValue());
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
    if (! isActive (channel))
        return;

    const auto a = (float) ramps[(size_t) channel].getNextValue();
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
    if (isActive (channel))
    {
        const juce::ScopedNoDenormals noDenormals;
        processChunks<1> (&samples, &channel, numSamples);
    }
}

void K_604::processStereo (double* left, double* right, int numSamples) noexcept
{
    const bool leftActive = isActive (0), rightActive = isActive (1);

    if (leftActive && rightActive)
    {
        const juce::ScopedNoDenormals noDenormals;
        double* channels[] { left, right };
        const int indices[] { 0, 1 };
        processChunks<2> (channels, indices, numSamples);
    }
    else if (leftActive)
    {
        processBlock (left, numSamples, 0);
    }
    else if (rightActive)
    {
        processBlock (right, numSamples, 1);
    }
}

void K_604::process (juce::dsp::AudioBlock<double> block) noexcept
{
    const auto n = (int) block.getNumSamples();

    if (block.getNumChannels() >= 2)
        processStereo (block.getChannelPointer (0), block.getChannelPointer (1), n);
    else if (block.getNumChannels() == 1)
        processBlock (block.getChannelPointer (0), n, 0);
}

// Whether a channel needs any work: a settled zero amount on the cubic shaper is an
// exact identity.
bool K_604::isActive (int channel) const noexcept
{
    if (! blending || (unsigned) channel > 1u)
        return false;

    const auto& ramp = ramps[(size_t) channel];
    return sineShaper || ramp.isSmoothing() || ramp.getTargetValue() != 0.0;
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

namespace
{
    // Runs `body` with the chunk's amounts as a function of the sample index: a plain
    // constant while the ramp is settled, which is most of the time, so that the
    // compiler needs no per-sample amount loads.
    template <typename Body>
    forcedinline void withAmounts (bool settled, float settledAmount, const float* amounts, Body&& body) noexcept
    {
        if (settled)
            body ([settledAmount] (int) { return settledAmount; });
        else
            body ([amounts] (int i) { return amounts[i]; });
    }
}

// The same arithmetic as processSample(), pass by pass. Only the DC-blocker recursion
// carries state from sample to sample; running the channels' recursions side by side
// overlaps their latencies.
template <size_t numChannels>
void K_604::processChunks (double* const* x, const int* channels, int numSamples) noexcept
{
    if (wideKernels != nullptr)
    {
        processWithKernels<numChannels> (x, channels, numSamples);
        return;
    }

    static_assert (chunkSize % valuesPerBundle == 0, "the shaper passes work in whole bundles of registers");
    alignas (FloatRegister::SIMDRegisterSize) float a[numChannels][chunkSize];
    alignas (FloatRegister::SIMDRegisterSize) float y[numChannels][chunkSize];
    bool settled[numChannels];
    float settledAmount[numChannels];

    for (int start = 0; start < numSamples; start += chunkSize)
    {
        const auto n = juce::jmin (chunkSize, numSamples - start);

        for (size_t c = 0; c < numChannels; ++c)
        {
            auto& ramp = ramps[(size_t) channels[c]];
            settled[c] = ! ramp.isSmoothing();
            settledAmount[c] = (float) ramp.getTargetValue();

            if (! settled[c])
                fillAmounts (ramp, a[c], n);

            const auto* in = x[c] + start;
            auto* u = y[c];
            withAmounts (settled[c], settledAmount[c], a[c], [&] (auto amountAt)
            {
                for (int i = 0; i < n; ++i)
                    u[i] = (float) (amountAt (i) * in[i]);
            });
        }

        if (sineShaper)
        {
            double coefficient[numChannels], complement[numChannels], z[numChannels];

            for (size_t c = 0; c < numChannels; ++c)
            {
                if (largestMagnitude (y[c], n) <= smallSineArgument)
                    shapeInBundles<sineFolds<Bundle, true>> (y[c], n);
                else
                    shapeInBundles<sineFolds<Bundle>> (y[c], n);
                const auto& dc = dcBlockers[(size_t) channels[c]];
                coefficient[c] = dc.a;
                complement[c] = 1.0 - dc.a;
                z[c] = dc.z;
            }

            for (int i = 0; i < n; ++i)
                for (size_t c = 0; c < numChannels; ++c)
                {
                    z[c] = complement[c] * y[c][i] + coefficient[c] * z[c];
                    y[c][i] = (float) (y[c][i] - z[c]);
                }

            const auto level = levels::plus4dB;
            for (size_t c = 0; c < numChannels; ++c)
            {
                dcBlockers[(size_t) channels[c]].z = z[c];
                auto* out = x[c] + start;
                const auto* shaped = y[c];
                withAmounts (settled[c], settledAmount[c], a[c], [&] (auto amountAt)
                {
                    for (int i = 0; i < n; ++i)
                        out[i] = (1.0 - amountAt (i)) * out[i] + shaped[i] * level;
                });
            }
        }
        else
        {
            const auto level = levels::minus4dB;
            for (size_t c = 0; c < numChannels; ++c)
            {
                shapeInBundles<clampToUnit<Bundle>> (y[c], n);
                auto* out = x[c] + start;
                const auto* clipped = y[c];
                withAmounts (settled[c], settledAmount[c], a[c], [&] (auto amountAt)
                {
                    for (int i = 0; i < n; ++i)
                        out[i] = (1.0 - amountAt (i)) * out[i] + cubicPass (cubicPass (cubicPass (clipped[i]))) * level;
                });
            }
        }
    }
}

// The same passes in the chosen wide kernels, a stretch of samples at a time; the ramps
// stay here.
template <size_t numChannels>
void K_604::processWithKernels (double* const* x, const int* channels, int numSamples) noexcept
{
    constexpr int stretch = vectorkernels::maxCellSamples;
    float amounts[numChannels][stretch];
    const auto kernel = sineShaper ? wideKernels->sine : wideKernels->cubic;
    const auto level = sineShaper ? levels::plus4dB : levels::minus4dB;

    for (int start = 0; start < numSamples; start += stretch)
    {
        const auto n = juce::jmin (stretch, numSamples - start);
        vectorkernels::CellLane lanes[numChannels];

        for (size_t c = 0; c < numChannels; ++c)
        {
            auto& ramp = ramps[(size_t) channels[c]];
            const auto& dc = dcBlockers[(size_t) channels[c]];
            const bool settled = ! ramp.isSmoothing();
            lanes[c] = { x[c] + start, settled ? nullptr : amounts[c], (float) ramp.getTargetValue(), dc.a, dc.z };

            if (! settled)
                fillAmounts (ramp, amounts[c], n);
        }

        kernel (lanes, (int) numChannels, n, level);

        if (sineShaper)
            for (size_t c = 0; c < numChannels; ++c)
                dcBlockers[(size_t) channels[c]].z = lanes[c].dcState;
    }
}
