#pragma once

#include <juce_core/juce_core.h>

#include <cmath>

// Closed forms that the DSP tests compare the processing against, in double precision.
namespace reference
{
    // The saturation cell's chain of three sine folds, before its DC blocker.
    inline double sineFolds (double u)
    {
        auto s = std::sin (u);
        auto t = std::pow (s, 8) + s - 0.1;
        s = std::sin (t);
        t = std::pow (s, 4) + s - 0.1;
        s = std::sin (t);
        return s * s + s - 0.1;
    }

    // The Nyquist gain that the Orfanidis peak design prescribes: that of the analogue peak
    // with the same centre w0, bandwidth Dw (at the gain GB = G^(1/sqrt 2)) and reference
    // gain 1, at w = pi.
    inline double prescribedNyquistGain (double G, double w0, double Dw)
    {
        constexpr auto pi = juce::MathConstants<double>::pi;
        const auto GB2 = std::pow (G, std::sqrt (2.0));
        const auto F = std::abs (G * G - GB2), F00 = std::abs (GB2 - 1.0);
        const auto warp = std::pow (w0 * w0 - pi * pi, 2.0);
        const auto band = F00 * pi * pi * Dw * Dw / F;
        return std::sqrt ((warp + G * G * band) / (warp + band));
    }
}
