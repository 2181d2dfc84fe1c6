#include "processing/RealTransform.h"
#include "TestHelpers.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

namespace
{
    using Bins = std::vector<std::complex<double>>;

    // The transform by its definition, in long double, with exact twiddle indices.
    Bins directTransform (const std::vector<std::complex<float>>& x)
    {
        const auto n = x.size();
        std::vector<std::complex<long double>> twiddles (n);
        for (size_t m = 0; m < n; ++m)
        {
            const auto angle = -2.0L * 3.141592653589793238462643383279L * (long double) m / (long double) n;
            twiddles[m] = { std::cos (angle), std::sin (angle) };
        }

        Bins result (n);
        for (size_t k = 0; k < n; ++k)
        {
            std::complex<long double> sum = 0.0L;
            for (size_t i = 0; i < n; ++i)
                sum += (long double) x[i].real() * twiddles[(k * i) % n];
            result[k] = { (double) sum.real(), (double) sum.imag() };
        }
        return result;
    }

    double peakOf (const Bins& bins)
    {
        double peak = 0.0;
        for (auto& b : bins)
            peak = std::max (peak, std::abs (b));
        return peak;
    }

    // A response-like signal: a unit sample into a decaying resonance plus a little noise.
    std::vector<std::complex<float>> testSignal (int size, int seed)
    {
        juce::Random random (seed);
        std::vector<std::complex<float>> x ((size_t) size);
        for (int i = 0; i < size; ++i)
        {
            const auto ring = std::exp (-0.002 * i) * std::cos (0.07 * i);
            x[(size_t) i] = { (float) ((i == 0 ? 1.0 : 0.0) + 0.3 * ring + 0.01 * (2.0 * random.nextDouble() - 1.0)), 0.0f };
        }
        return x;
    }
}

// Each bin is the exact transform of the given samples rounded once to single precision:
// within 2^-23 of its magnitude (both parts rounded), plus the double-precision passes'
// error, far below 1e-12 of the peak. Sizes from 2 up to the response curve's, whose
// smallest ones take their own first passes.
TEST (RealTransform, EveryBinIsTheExactTransformRoundedToSinglePrecision)
{
    for (int order : { 1, 2, 3, 4, 5, 13 })
    {
        SCOPED_TRACE ("order " + juce::String (order));
        const auto size = 1 << order;
        const auto x = testSignal (size, order);
        const auto reference = directTransform (x);
        const auto peak = peakOf (reference);

        RealTransform transform (order);
        ASSERT_EQ (transform.getSize(), size);
        std::vector<std::complex<float>> output ((size_t) size);
        transform.perform (x.data(), output.data());

        for (size_t k = 0; k < (size_t) size; ++k)
        {
            const std::complex<double> bin (output[k].real(), output[k].imag());
            ASSERT_LE (std::abs (bin - reference[k]), std::ldexp (std::abs (reference[k]), -23) + 1e-12 * peak) << "bin " << k;
        }
    }
}

// The response curve's transform used to be JUCE's single-precision complex FFT. The
// magnitudes it draws now differ from those only by that transform's own rounding, and
// are at least as close to the exact ones.
TEST (RealTransform, ResponseMagnitudesMatchTheSinglePrecisionFftWithinItsRounding)
{
    constexpr int order = 13, size = 1 << order;
    const auto x = testSignal (size, 7);
    const auto reference = directTransform (x);
    const auto peak = peakOf (reference);

    std::vector<std::complex<float>> ours ((size_t) size), juces ((size_t) size);
    RealTransform transform (order);
    transform.perform (x.data(), ours.data());
    juce::dsp::FFT fft (order);
    fft.perform (x.data(), juces.data(), false);

    double worstDifference = 0.0, worstOurs = 0.0, worstJuce = 0.0;
    for (size_t k = 0; k < (size_t) size / 2; ++k)
    {
        const auto exact = std::abs (reference[k]);
        const auto a = (double) std::hypot (ours[k].real(), ours[k].imag());
        const auto b = (double) std::hypot (juces[k].real(), juces[k].imag());
        worstDifference = std::max (worstDifference, std::abs (a - b));
        worstOurs = std::max (worstOurs, std::abs (a - exact));
        worstJuce = std::max (worstJuce, std::abs (b - exact));
    }

    EXPECT_LE (worstDifference, 2e-7 * peak);
    EXPECT_LE (worstOurs, worstJuce);
}
