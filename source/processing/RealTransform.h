#pragma once

#include <complex>
#include <vector>

/*  Forward discrete Fourier transform of 2^order real samples, with the sign and scale of
    juce::dsp::FFT::perform (forward, unscaled): X[k] = sum of x[n] e^(-2 pi i k n / N).

    The samples are taken as the real and imaginary parts of a complex signal of half the
    length, whose transform (radix 2, in double precision) is then split into the spectra
    of the even and odd samples and combined; that is about a quarter of the work of a
    complex transform of the whole length. Every step runs in double precision, so each
    result is the exact transform of the given samples rounded once to single precision.

    The tables are built by the constructor; perform() does not allocate. One thread at a
    time.
*/
class RealTransform
{
public:
    explicit RealTransform (int order);

    int getSize() const noexcept { return size; }

    // `input`: the real parts of `size` values (the imaginary parts are ignored; a real
    // signal has none). `output`: all `size` bins, the upper half the complex conjugates of
    // the lower, as a complex transform gives them for real input.
    void perform (const std::complex<float>* input, std::complex<float>* output) noexcept;

private:
    int size, half;
    std::vector<int> bitReversed;            // per index of the half-length transform
    std::vector<double> twiddleRe, twiddleIm; // stage of half span h: entries h .. 2h - 1
    std::vector<double> splitRe, splitIm;     // e^(-2 pi i k / size), k = 0 .. half
    std::vector<double> re, im;               // the half-length signal, transformed in place
};
