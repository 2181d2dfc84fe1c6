#include "RealTransform.h"

#include <cmath>
#include <emmintrin.h>

RealTransform::RealTransform (int order)
    : size (1 << order), half (size / 2)
{
    const double pi = 3.14159265358979323846;

    bitReversed.resize ((size_t) half);
    for (int i = 0, bits = order - 1; i < half; ++i)
    {
        int r = 0;
        for (int b = 0; b < bits; ++b)
            r |= ((i >> b) & 1) << (bits - 1 - b);
        bitReversed[(size_t) i] = r;
    }

    twiddleRe.assign ((size_t) half, 0.0);
    twiddleIm.assign (twiddleRe.size(), 0.0);
    for (int h = 1; h < half; h <<= 1)
    {
        for (int j = 0; j < h; ++j)
        {
            const auto angle = -pi * (double) j / (double) h;
            twiddleRe[(size_t) (h + j)] = std::cos (angle);
            twiddleIm[(size_t) (h + j)] = std::sin (angle);
        }
    }

    splitRe.resize ((size_t) half + 1);
    splitIm.resize ((size_t) half + 1);
    for (int k = 0; k <= half; ++k)
    {
        const auto angle = -2.0 * pi * (double) k / (double) size;
        splitRe[(size_t) k] = std::cos (angle);
        splitIm[(size_t) k] = std::sin (angle);
    }

    re.resize ((size_t) half);
    im.resize ((size_t) half);
}

void RealTransform::perform (const std::complex<float>* input, std::complex<float>* output) noexcept
{
    if (size < 2)
    {
        if (size == 1)
            output[0] = { input[0].real(), 0.0f };
        return;
    }

    // z[n] = x[2n] + i x[2n + 1], in bit-reversed order for the in-place passes (gathered:
    // scattered loads overlap, scattered stores queue up).
    for (int n = 0; n < half; ++n)
    {
        const auto r = 2 * bitReversed[(size_t) n];
        re[(size_t) n] = (double) input[r].real();
        im[(size_t) n] = (double) input[r + 1].real();
    }

    if (half == 1)
    {
        output[0] = { (float) (re[0] + im[0]), 0.0f };
        output[1] = { (float) (re[0] - im[0]), 0.0f };
        return;
    }

    auto* const zr = re.data();
    auto* const zi = im.data();
    // The first two passes at once: their twiddles are 1 and -i. (The passes after them
    // take two butterflies at a time, so the smallest transforms get a scalar first pass.)
    int firstSpan = 1;

    if (half == 2)
    {
        const auto r0 = zr[0], i0 = zi[0];
        zr[0] = r0 + zr[1]; zi[0] = i0 + zi[1];
        zr[1] = r0 - zr[1]; zi[1] = i0 - zi[1];
        firstSpan = 2;
    }
    else if (half >= 4)
    {
        for (int start = 0; start < half; start += 4)
        {
            auto* r = zr + start;
            auto* i = zi + start;
            const auto s0r = r[0] + r[1], s0i = i[0] + i[1], d0r = r[0] - r[1], d0i = i[0] - i[1];
            const auto s1r = r[2] + r[3], s1i = i[2] + i[3], d1r = r[2] - r[3], d1i = i[2] - i[3];
            r[0] = s0r + s1r; i[0] = s0i + s1i;
            r[2] = s0r - s1r; i[2] = s0i - s1i;
            r[1] = d0r + d1i; i[1] = d0i - d1r;   // d0 + (-i) d1
            r[3] = d0r - d1i; i[3] = d0i + d1r;
        }

        firstSpan = 4;
    }

    // Radix-2 passes; the butterflies of one span are independent, two at a time (SSE2,
    // the same arithmetic per element as the scalar form).
    for (int h = firstSpan; h < half; h <<= 1)
    {
        const auto* wr = twiddleRe.data() + h;
        const auto* wi = twiddleIm.data() + h;

        for (int start = 0; start < half; start += 2 * h)
        {
            auto* ar = zr + start;
            auto* ai = zi + start;
            auto* br = ar + h;
            auto* bi = ai + h;

            for (int j = 0; j < h; j += 2)
            {
                const auto cr = _mm_loadu_pd (wr + j), ci = _mm_loadu_pd (wi + j);
                const auto xr = _mm_loadu_pd (br + j), xi = _mm_loadu_pd (bi + j);
                const auto tr = _mm_sub_pd (_mm_mul_pd (cr, xr), _mm_mul_pd (ci, xi));
                const auto ti = _mm_add_pd (_mm_mul_pd (cr, xi), _mm_mul_pd (ci, xr));
                const auto yr = _mm_loadu_pd (ar + j), yi = _mm_loadu_pd (ai + j);
                _mm_storeu_pd (br + j, _mm_sub_pd (yr, tr));
                _mm_storeu_pd (bi + j, _mm_sub_pd (yi, ti));
                _mm_storeu_pd (ar + j, _mm_add_pd (yr, tr));
                _mm_storeu_pd (ai + j, _mm_add_pd (yi, ti));
            }
        }
    }

    // With A = Z[k] and B = conj Z[half - k], the even samples' spectrum is (A + B) / 2
    // and the odd samples' (A - B) / 2i; X[k] = even + e^(-2 pi i k / size) odd.
    output[0] = { (float) (zr[0] + zi[0]), 0.0f };  // even + odd at k = 0
    output[half] = { (float) (zr[0] - zi[0]), 0.0f };

    for (int k = 1; k < half; ++k)
    {
        const auto m = (size_t) (half - k);
        const auto ar = zr[k], ai = zi[k], br = zr[m], bi = -zi[m];

        const auto evenRe = 0.5 * (ar + br), evenIm = 0.5 * (ai + bi);
        const auto oddRe = 0.5 * (ai - bi), oddIm = -0.5 * (ar - br);
        const auto wr = splitRe[(size_t) k], wi = splitIm[(size_t) k];

        const auto xr = evenRe + (wr * oddRe - wi * oddIm);
        const auto xi = evenIm + (wr * oddIm + wi * oddRe);
        output[k] = { (float) xr, (float) xi };
        output[size - k] = { (float) xr, (float) -xi };
    }
}
