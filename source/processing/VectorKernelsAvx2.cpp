// AVX2 and FMA forms of the saturation cells' block kernels and of the half-band
// oversampling stages, run only on processors that report both features. Built without
// contraction of separate multiplications and additions: every fused multiply-add here is
// written out, where its rounding is known to be harmless.
//
// Against the baseline: the sine folds are the same operations in the same order (their
// chain amplifies any change in the first sine a hundredfold, so they are not fused), the
// cubic clipper's passes run in single precision with fused steps instead of the baseline's
// exactly rounded double-precision ones (about an ulp apart), the DC blocker's recursion is
// evaluated four samples at a time with powers of its pole (double-precision rounding
// apart), and the half-band stages compute JUCE's exact bits.
//
// Only intrinsics and the plain declarations of VectorKernels.h may be used here: an
// inline function from any other header, compiled in this unit, could be the copy the
// linker keeps for the whole program.

#include "VectorKernels.h"

#include <immintrin.h>

namespace vectorkernels
{
namespace
{
#if defined (_MSC_VER)
 #define CORVEL_ALWAYS_INLINE __forceinline
#else
 #define CORVEL_ALWAYS_INLINE inline __attribute__ ((always_inline))
#endif

    //==========================================================================
    // The cells' shapers on bundles of four registers of eight floats: every step is issued
    // for the four registers in turn, so that the processor works on four independent
    // dependency chains instead of waiting on one long one. The sine folds are the
    // baseline's operations in the baseline's order.

    constexpr int bundleSize = 4;
    constexpr int valuesPerBundle = 8 * bundleSize;

    struct Bundle
    {
        __m256 r[bundleSize];
    };

    template <typename Op>
    CORVEL_ALWAYS_INLINE Bundle each (Bundle a, Bundle b, Op op) noexcept
    {
        for (int k = 0; k < bundleSize; ++k)
            a.r[k] = op (a.r[k], b.r[k]);
        return a;
    }

    CORVEL_ALWAYS_INLINE Bundle splat (float v) noexcept
    {
        const auto x = _mm256_set1_ps (v);
        return { { x, x, x, x } };
    }

    CORVEL_ALWAYS_INLINE Bundle operator* (Bundle a, Bundle b) noexcept { return each (a, b, [] (__m256 x, __m256 y) { return _mm256_mul_ps (x, y); }); }
    CORVEL_ALWAYS_INLINE Bundle operator+ (Bundle a, Bundle b) noexcept { return each (a, b, [] (__m256 x, __m256 y) { return _mm256_add_ps (x, y); }); }
    CORVEL_ALWAYS_INLINE Bundle operator- (Bundle a, Bundle b) noexcept { return each (a, b, [] (__m256 x, __m256 y) { return _mm256_sub_ps (x, y); }); }
    CORVEL_ALWAYS_INLINE Bundle minOf (Bundle a, Bundle b) noexcept     { return each (a, b, [] (__m256 x, __m256 y) { return _mm256_min_ps (x, y); }); }
    CORVEL_ALWAYS_INLINE Bundle maxOf (Bundle a, Bundle b) noexcept     { return each (a, b, [] (__m256 x, __m256 y) { return _mm256_max_ps (x, y); }); }
    CORVEL_ALWAYS_INLINE Bundle operator* (Bundle a, float b) noexcept  { return a * splat (b); }
    CORVEL_ALWAYS_INLINE Bundle operator+ (Bundle a, float b) noexcept  { return a + splat (b); }
    CORVEL_ALWAYS_INLINE Bundle operator- (Bundle a, float b) noexcept  { return a - splat (b); }

    // c - a b, fused.
    CORVEL_ALWAYS_INLINE Bundle negatedMulAdd (Bundle a, float b, float c) noexcept
    {
        const auto bb = _mm256_set1_ps (b), cc = _mm256_set1_ps (c);
        for (int k = 0; k < bundleSize; ++k)
            a.r[k] = _mm256_fnmadd_ps (a.r[k], bb, cc);
        return a;
    }

    CORVEL_ALWAYS_INLINE Bundle clampTo (Bundle v, float low, float high) noexcept
    {
        return minOf (maxOf (v, splat (low)), splat (high));
    }

    // Odd minimax polynomial for sin(r) on [-pi/2, pi/2]: the baseline's coefficients.
    CORVEL_ALWAYS_INLINE Bundle sinePolynomial (Bundle r) noexcept
    {
        const auto r2 = r * r;
        auto p = r2 * 2.605780764e-06f + -1.980960224e-04f;
        p = p * r2 + 8.333066478e-03f;
        p = p * r2 + -1.666665971e-01f;
        return r + r * r2 * p;
    }

    // Reduction by the nearest multiple k of pi in three parts, the polynomial, negated for
    // odd k. For |x| <= 1.5, k is 0 and the result is the polynomial's alone.
    CORVEL_ALWAYS_INLINE Bundle fastSine (Bundle x) noexcept
    {
        constexpr float invPi = 0.318309886183790671538f;
        constexpr float roundMagic = 12582912.0f;
        constexpr float piA = 3.140625f, piB = 0.000967502594f, piC = 1.509958025e-07f;
        constexpr float halfPi = 1.57079637f;

        const auto k = (x * invPi + roundMagic) - roundMagic;
        auto r = x - k * piA;
        r = r - k * piB;
        r = r - k * piC;

        const auto halfK = (k * 0.5f + roundMagic) - roundMagic;
        const auto odd = k - halfK * 2.0f;
        const auto sign = splat (1.0f) - odd * odd * 2.0f;

        r = clampTo (r, -halfPi, halfPi);
        return sign * sinePolynomial (r);
    }

    // A fold's input lies in (-pi/2, pi): reflecting about pi/2 is all it needs.
    CORVEL_ALWAYS_INLINE Bundle foldSine (Bundle t) noexcept
    {
        constexpr float piF = 3.14159274f, piLow = -8.74227766e-08f;
        return sinePolynomial (minOf (t, (splat (piF) - t) + piLow));
    }

    // The chain of three sine folds in three steps, each ending where the next begins.
    template <bool smallInput>
    CORVEL_ALWAYS_INLINE Bundle firstFold (Bundle u) noexcept
    {
        const auto s = smallInput ? sinePolynomial (u) : fastSine (u);
        const auto s2 = s * s, s4 = s2 * s2;
        return s4 * s4 + s - 0.1f;
    }

    CORVEL_ALWAYS_INLINE Bundle secondFold (Bundle t) noexcept
    {
        const auto s = foldSine (t);
        const auto q2 = s * s;
        return q2 * q2 + s - 0.1f;
    }

    CORVEL_ALWAYS_INLINE Bundle thirdFold (Bundle t) noexcept
    {
        const auto s = foldSine (t);
        return s * s + s - 0.1f;
    }

    // One pass of t (3 - t^2) / 2 = t (1.5 - t^2 / 2) in single precision: t^2 / 2 is
    // exact, so the pass rounds twice where the baseline rounds once.
    CORVEL_ALWAYS_INLINE Bundle cubicPass (Bundle t) noexcept
    {
        return t * negatedMulAdd (t * t, 0.5f, 1.5f);
    }

    // The amount of sample i as a double.
    inline double amountAt (const CellLane& lane, int i) noexcept
    {
        return (double) (lane.amounts != nullptr ? lane.amounts[i] : lane.amount);
    }

    // Four amounts from sample i on, as doubles.
    inline __m256d amountsAt (const CellLane& lane, int i) noexcept
    {
        return lane.amounts != nullptr ? _mm256_cvtps_pd (_mm_loadu_ps (lane.amounts + i))
                                       : _mm256_set1_pd ((double) lane.amount);
    }

    // u = a x in single precision for samples [i, i + 8).
    CORVEL_ALWAYS_INLINE __m256 shaperInputs (const CellLane& lane, int i) noexcept
    {
        const auto low = _mm256_cvtpd_ps (_mm256_mul_pd (amountsAt (lane, i), _mm256_loadu_pd (lane.samples + i)));
        const auto high = _mm256_cvtpd_ps (_mm256_mul_pd (amountsAt (lane, i + 4), _mm256_loadu_pd (lane.samples + i + 4)));
        return _mm256_set_m128 (high, low);
    }

    // The shaper inputs of samples [i, i + valuesPerBundle), those at or past n set to zero.
    CORVEL_ALWAYS_INLINE Bundle bundleOfInputs (const CellLane& lane, int i, int n) noexcept
    {
        Bundle u;

        if (i + valuesPerBundle <= n)
        {
            for (int k = 0; k < bundleSize; ++k)
                u.r[k] = shaperInputs (lane, i + 8 * k);
        }
        else
        {
            alignas (32) float tail[valuesPerBundle] {};
            for (int j = i; j < n; ++j)
                tail[j - i] = (float) (amountAt (lane, j) * lane.samples[j]);
            for (int k = 0; k < bundleSize; ++k)
                u.r[k] = _mm256_load_ps (tail + 8 * k);
        }

        return u;
    }

    // x = (1 - a) x + y for samples [i, i + 4).
    CORVEL_ALWAYS_INLINE void blendFour (const CellLane& lane, int i, __m128 shaped) noexcept
    {
        auto* x = lane.samples + i;
        const auto dryGain = _mm256_sub_pd (_mm256_set1_pd (1.0), amountsAt (lane, i));
        _mm256_storeu_pd (x, _mm256_fmadd_pd (dryGain, _mm256_loadu_pd (x), _mm256_cvtps_pd (shaped)));
    }

    CORVEL_ALWAYS_INLINE void blendOne (const CellLane& lane, int i, float shaped) noexcept
    {
        auto& x = lane.samples[i];
        x = _mm_cvtsd_f64 (_mm_fmadd_sd (_mm_set_sd (1.0 - amountAt (lane, i)), _mm_set_sd (x), _mm_set_sd ((double) shaped)));
    }

    //==========================================================================
    void cubicLane (const CellLane& lane, int n, float level) noexcept
    {
        const auto levels = _mm256_set1_ps (level);

        for (int i = 0; i < n; i += valuesPerBundle)
        {
            auto t = clampTo (bundleOfInputs (lane, i, n), -1.0f, 1.0f);
            t = cubicPass (cubicPass (cubicPass (t)));

            for (int k = 0; k < bundleSize; ++k)
            {
                const auto y = _mm256_mul_ps (t.r[k], levels);
                const auto start = i + 8 * k;

                if (start + 8 <= n)
                {
                    blendFour (lane, start, _mm256_castps256_ps128 (y));
                    blendFour (lane, start + 4, _mm256_extractf128_ps (y, 1));
                }
                else
                {
                    alignas (32) float values[8];
                    _mm256_store_ps (values, y);
                    for (int j = start; j < n; ++j)
                        blendOne (lane, j, values[j - start]);
                }
            }
        }
    }

    void cubic (CellLane* lanes, int numLanes, int numSamples, float level) noexcept
    {
        for (int c = 0; c < numLanes; ++c)
            cubicLane (lanes[c], numSamples, level);
    }

    //==========================================================================
    constexpr float smallSineArgument = 1.5f;

    CORVEL_ALWAYS_INLINE Bundle loadBundle (const float* t) noexcept
    {
        Bundle b;
        for (int k = 0; k < bundleSize; ++k)
            b.r[k] = _mm256_load_ps (t + 8 * k);
        return b;
    }

    CORVEL_ALWAYS_INLINE void storeBundle (float* t, Bundle b) noexcept
    {
        for (int k = 0; k < bundleSize; ++k)
            _mm256_store_ps (t + 8 * k, b.r[k]);
    }

    // The folds of samples [0, n) into `t`, padded with the folds of zero to whole bundles.
    // Each fold's chain of dependent steps is long; one pass works on three bundles at once,
    // a different fold of each (the third fold of bundle j - 2, the second of j - 1, the
    // first of j), so that the processor always has independent work at hand.
    void sineFoldsOfLane (const CellLane& lane, int n, float* t) noexcept
    {
        const auto magnitude = _mm256_castsi256_ps (_mm256_set1_epi32 (0x7fffffff));
        const auto small = _mm256_set1_ps (smallSineArgument);
        const auto numBundles = (n + valuesPerBundle - 1) / valuesPerBundle;

        for (int j = 0; j < numBundles + 2; ++j)
        {
            if (j >= 2)
            {
                auto* third = t + (j - 2) * valuesPerBundle;
                storeBundle (third, thirdFold (loadBundle (third)));
            }

            if (j >= 1 && j <= numBundles)
            {
                auto* second = t + (j - 1) * valuesPerBundle;
                storeBundle (second, secondFold (loadBundle (second)));
            }

            if (j < numBundles)
            {
                const auto u = bundleOfInputs (lane, j * valuesPerBundle, n);

                auto largest = _mm256_and_ps (u.r[0], magnitude);
                for (int k = 1; k < bundleSize; ++k)
                    largest = _mm256_max_ps (largest, _mm256_and_ps (u.r[k], magnitude));

                // Both forms give the same bits for small arguments; the short one skips
                // the reduction.
                const auto large = _mm256_cmp_ps (largest, small, _CMP_GT_OQ);
                storeBundle (t + j * valuesPerBundle, _mm256_testz_ps (large, large) ? firstFold<true> (u) : firstFold<false> (u));
            }
        }
    }

    // The DC blockers z = (1 - a) t + a z of both lanes side by side; t becomes t - z
    // rounded to single precision. With w = (1 - a) t, four steps at once are
    //   z[k] = (w[k] + a w[k-1] + ... + a^k w[0]) + a^(k+1) z[-1],   k = 0..3,
    // so the recursion carried from one group of four to the next is one fused step
    // instead of four dependent ones.
    struct DcBlockPair
    {
        __m128d a1, a2, a3, a4, gain, z;

        DcBlockPair (double pole0, double pole1, double state0, double state1) noexcept
        {
            a1 = _mm_set_pd (pole1, pole0);
            a2 = _mm_mul_pd (a1, a1);
            a3 = _mm_mul_pd (a2, a1);
            a4 = _mm_mul_pd (a2, a2);
            gain = _mm_sub_pd (_mm_set1_pd (1.0), a1);
            z = _mm_set_pd (state1, state0);
        }

        // Four samples of both lanes; in[k] holds sample k of lanes 0 and 1.
        inline void four (const __m128d* in, __m128d* out) noexcept
        {
            const auto p0 = _mm_mul_pd (gain, in[0]);
            const auto p1 = _mm_fmadd_pd (a1, p0, _mm_mul_pd (gain, in[1]));
            const auto p2 = _mm_fmadd_pd (a1, p1, _mm_mul_pd (gain, in[2]));
            const auto p3 = _mm_fmadd_pd (a1, p2, _mm_mul_pd (gain, in[3]));
            out[0] = _mm_sub_pd (in[0], _mm_fmadd_pd (a1, z, p0));
            out[1] = _mm_sub_pd (in[1], _mm_fmadd_pd (a2, z, p1));
            out[2] = _mm_sub_pd (in[2], _mm_fmadd_pd (a3, z, p2));
            z = _mm_fmadd_pd (a4, z, p3);
            out[3] = _mm_sub_pd (in[3], z);
        }

        inline __m128d one (__m128d in) noexcept
        {
            z = _mm_fmadd_pd (a1, z, _mm_mul_pd (gain, in));
            return _mm_sub_pd (in, z);
        }
    };

    // One lane's DC blocker with the same arithmetic as lane 0 of DcBlockPair, so the same
    // bits: the register's two halves take two groups of four samples, whose sums over the
    // group run side by side; only the two fused steps that carry z wait on each other.
    void dcBlockOneLane (CellLane& lane, float* t, int n) noexcept
    {
        DcBlockPair filter (lane.dcCoefficient, lane.dcCoefficient, lane.dcState, lane.dcState);
        const auto a1 = filter.a1, a2 = filter.a2, a3 = filter.a3, a4 = filter.a4, gain = filter.gain;
        auto z = filter.z; // the state, in both halves
        int i = 0;

        for (; i + 8 <= n; i += 8)
        {
            const auto a = _mm_load_ps (t + i), b = _mm_load_ps (t + i + 4);
            const auto low = _mm_unpacklo_ps (a, b), high = _mm_unpackhi_ps (a, b);  // t0 t4 t1 t5, t2 t6 t3 t7
            const __m128d in[4] { _mm_cvtps_pd (low), _mm_cvtps_pd (_mm_movehl_ps (low, low)),
                                  _mm_cvtps_pd (high), _mm_cvtps_pd (_mm_movehl_ps (high, high)) };

            const auto p0 = _mm_mul_pd (gain, in[0]);
            const auto p1 = _mm_fmadd_pd (a1, p0, _mm_mul_pd (gain, in[1]));
            const auto p2 = _mm_fmadd_pd (a1, p1, _mm_mul_pd (gain, in[2]));
            const auto p3 = _mm_fmadd_pd (a1, p2, _mm_mul_pd (gain, in[3]));

            // The state before each group: z, then z after the first group.
            const auto zFirst = _mm_fmadd_pd (a4, z, p3);
            const auto zs = _mm_unpacklo_pd (z, zFirst);
            const auto zEnd = _mm_fmadd_pd (a4, zFirst, _mm_unpackhi_pd (p3, p3));
            z = _mm_unpacklo_pd (zEnd, zEnd);

            const __m128d out[4] { _mm_sub_pd (in[0], _mm_fmadd_pd (a1, zs, p0)),
                                   _mm_sub_pd (in[1], _mm_fmadd_pd (a2, zs, p1)),
                                   _mm_sub_pd (in[2], _mm_fmadd_pd (a3, zs, p2)),
                                   _mm_sub_pd (in[3], _mm_fmadd_pd (a4, zs, p3)) };

            const auto first = _mm256_cvtpd_ps (_mm256_set_m128d (out[1], out[0]));   // o0 o4 o1 o5
            const auto next = _mm256_cvtpd_ps (_mm256_set_m128d (out[3], out[2]));    // o2 o6 o3 o7
            _mm_store_ps (t + i, _mm_shuffle_ps (first, next, _MM_SHUFFLE (2, 0, 2, 0)));
            _mm_store_ps (t + i + 4, _mm_shuffle_ps (first, next, _MM_SHUFFLE (3, 1, 3, 1)));
        }

        filter.z = z;

        for (; i + 4 <= n; i += 4)
        {
            const __m128d in[4] { _mm_set1_pd ((double) t[i]), _mm_set1_pd ((double) t[i + 1]),
                                  _mm_set1_pd ((double) t[i + 2]), _mm_set1_pd ((double) t[i + 3]) };
            __m128d out[4];
            filter.four (in, out);
            for (int k = 0; k < 4; ++k)
                t[i + k] = (float) _mm_cvtsd_f64 (out[k]);
        }

        for (; i < n; ++i)
            t[i] = (float) _mm_cvtsd_f64 (filter.one (_mm_set1_pd ((double) t[i])));

        lane.dcState = _mm_cvtsd_f64 (filter.z);
    }

    // t0 and t1 are the two lanes' shaped samples (t1 may be a scratch copy for one lane).
    void dcBlock (CellLane* lanes, int numLanes, float* t0, float* t1, int n) noexcept
    {
        const auto& second = lanes[numLanes > 1 ? 1 : 0];
        DcBlockPair filter (lanes[0].dcCoefficient, second.dcCoefficient, lanes[0].dcState, second.dcState);
        int i = 0;

        for (; i + 4 <= n; i += 4)
        {
            const auto a = _mm_load_ps (t0 + i), b = _mm_load_ps (t1 + i);
            const auto low = _mm_unpacklo_ps (a, b), high = _mm_unpackhi_ps (a, b);  // l0 r0 l1 r1, l2 r2 l3 r3
            const __m128d in[4] { _mm_cvtps_pd (low), _mm_cvtps_pd (_mm_movehl_ps (low, low)),
                                  _mm_cvtps_pd (high), _mm_cvtps_pd (_mm_movehl_ps (high, high)) };
            __m128d out[4];
            filter.four (in, out);

            const auto first = _mm256_cvtpd_ps (_mm256_set_m128d (out[1], out[0]));   // l0 r0 l1 r1
            const auto next = _mm256_cvtpd_ps (_mm256_set_m128d (out[3], out[2]));    // l2 r2 l3 r3
            _mm_store_ps (t0 + i, _mm_shuffle_ps (first, next, _MM_SHUFFLE (2, 0, 2, 0)));
            _mm_store_ps (t1 + i, _mm_shuffle_ps (first, next, _MM_SHUFFLE (3, 1, 3, 1)));
        }

        for (; i < n; ++i)
        {
            const auto out = _mm_cvtpd_ps (filter.one (_mm_set_pd ((double) t1[i], (double) t0[i])));
            t0[i] = _mm_cvtss_f32 (out);
            t1[i] = _mm_cvtss_f32 (_mm_shuffle_ps (out, out, _MM_SHUFFLE (1, 1, 1, 1)));
        }

        lanes[0].dcState = _mm_cvtsd_f64 (filter.z);
        if (numLanes > 1)
            lanes[1].dcState = _mm_cvtsd_f64 (_mm_unpackhi_pd (filter.z, filter.z));
    }

    void sineBlendLane (const CellLane& lane, const float* shaped, int n, float level) noexcept
    {
        const auto levels = _mm_set1_ps (level);
        int i = 0;

        for (; i + 4 <= n; i += 4)
            blendFour (lane, i, _mm_mul_ps (_mm_load_ps (shaped + i), levels));

        for (; i < n; ++i)
            blendOne (lane, i, shaped[i] * level);
    }

    void sine (CellLane* lanes, int numLanes, int numSamples, float level) noexcept
    {
        alignas (32) float shaped[2][maxCellSamples + valuesPerBundle];
        const auto n = numSamples < maxCellSamples ? numSamples : maxCellSamples;

        for (int c = 0; c < numLanes; ++c)
            sineFoldsOfLane (lanes[c], n, shaped[c]);

        if (numLanes == 2)
        {
            dcBlock (lanes, 2, shaped[0], shaped[1], n);
        }
        else
        {
            dcBlockOneLane (lanes[0], shaped[0], n);
        }

        for (int c = 0; c < numLanes; ++c)
            sineBlendLane (lanes[c], shaped[c], n, level);
    }

    //==========================================================================
    // Half-band stages: one register holds the direct path's left and right samples and
    // the delayed path's left and right samples; the two paths of a stage are independent.
    // Multiplications and additions are separate, in JUCE's order, so every lane computes
    // the same bits as JUCE's stage.

    template <int direct, int delayed>
    struct HalfBand
    {
        static constexpr int common = direct < delayed ? direct : delayed;
        static constexpr int total = direct + delayed;

        static constexpr unsigned pairedSize = common > 0 ? (unsigned) common : 1u;
        static constexpr unsigned restSize = total - 2 * common > 0 ? (unsigned) (total - 2 * common) : 1u;

        __m256d alpha[pairedSize], state[pairedSize];
        __m128d alphaRest[restSize], stateRest[restSize];

        // Coefficient index of the k-th unpaired section.
        static int restIndex (int k) noexcept { return direct > delayed ? common + k : direct + common + k; }

        explicit HalfBand (const HalfBandStage& stage) noexcept
        {
            for (int k = 0; k < common; ++k)
            {
                alpha[k] = _mm256_set_pd (stage.coefficients[direct + k], stage.coefficients[direct + k], stage.coefficients[k], stage.coefficients[k]);
                state[k] = _mm256_set_m128d (_mm_loadu_pd (stage.states + 2 * (direct + k)), _mm_loadu_pd (stage.states + 2 * k));
            }

            for (int k = 0; k < total - 2 * common; ++k)
            {
                alphaRest[k] = _mm_set1_pd (stage.coefficients[restIndex (k)]);
                stateRest[k] = _mm_loadu_pd (stage.states + 2 * restIndex (k));
            }
        }

        void store (HalfBandStage& stage) const noexcept
        {
            for (int k = 0; k < common; ++k)
            {
                _mm_storeu_pd (stage.states + 2 * k, _mm256_castpd256_pd128 (state[k]));
                _mm_storeu_pd (stage.states + 2 * (direct + k), _mm256_extractf128_pd (state[k], 1));
            }

            for (int k = 0; k < total - 2 * common; ++k)
                _mm_storeu_pd (stage.states + 2 * restIndex (k), stateRest[k]);
        }

        // Both paths of one step: `directIn` and `delayedIn` hold left and right.
        inline void run (__m128d directIn, __m128d delayedIn, __m128d& directOut, __m128d& delayedOut) noexcept
        {
            auto v = _mm256_set_m128d (delayedIn, directIn);

            for (int k = 0; k < common; ++k)
            {
                const auto output = _mm256_add_pd (_mm256_mul_pd (alpha[k], v), state[k]);
                state[k] = _mm256_sub_pd (v, _mm256_mul_pd (alpha[k], output));
                v = output;
            }

            auto rest = direct > delayed ? _mm256_castpd256_pd128 (v) : _mm256_extractf128_pd (v, 1);
            for (int k = 0; k < total - 2 * common; ++k)
            {
                const auto output = _mm_add_pd (_mm_mul_pd (alphaRest[k], rest), stateRest[k]);
                stateRest[k] = _mm_sub_pd (rest, _mm_mul_pd (alphaRest[k], output));
                rest = output;
            }

            directOut = direct > delayed ? rest : _mm256_castpd256_pd128 (v);
            delayedOut = direct > delayed ? _mm256_extractf128_pd (v, 1) : rest;
        }
    };

    template <int direct, int delayed>
    void upFixed (HalfBandStage& stage, const double* inLeft, const double* inRight,
                  double* outLeft, double* outRight, int numSamples) noexcept
    {
        HalfBand<direct, delayed> filter (stage);

        for (int i = 0; i < numSamples; ++i)
        {
            const auto x = _mm_unpacklo_pd (_mm_load_sd (inLeft + i), _mm_load_sd (inRight + i));
            __m128d even, odd;
            filter.run (x, x, even, odd);
            _mm_storeu_pd (outLeft + 2 * i, _mm_unpacklo_pd (even, odd));
            _mm_storeu_pd (outRight + 2 * i, _mm_unpackhi_pd (even, odd));
        }

        filter.store (stage);
    }

    template <int direct, int delayed>
    void downFixed (HalfBandStage& stage, const double* inLeft, const double* inRight,
                    double* outLeft, double* outRight, int numSamples) noexcept
    {
        HalfBand<direct, delayed> filter (stage);
        auto delay = _mm_loadu_pd (stage.delayed);
        const auto half = _mm_set1_pd (0.5);

        for (int i = 0; i < numSamples; ++i)
        {
            const auto left = _mm_loadu_pd (inLeft + 2 * i), right = _mm_loadu_pd (inRight + 2 * i);
            __m128d directOut, delayedOut;
            filter.run (_mm_unpacklo_pd (left, right), _mm_unpackhi_pd (left, right), directOut, delayedOut);
            const auto y = _mm_mul_pd (_mm_add_pd (delay, directOut), half);
            _mm_storel_pd (outLeft + i, y);
            _mm_storeh_pd (outRight + i, y);
            delay = delayedOut;
        }

        _mm_storeu_pd (stage.delayed, delay);
        filter.store (stage);
    }

    // The table of fixed stage counts, without any library template.
    template <int direct, int delayed>
    struct Entry
    {
        static HalfBandKernels get (int numDirect, int numDelayed) noexcept
        {
            if (numDirect == direct && numDelayed == delayed)
                return { upFixed<direct, delayed>, downFixed<direct, delayed> };

            if constexpr (delayed > 0)
                return Entry<direct, delayed - 1>::get (numDirect, numDelayed);
            else if constexpr (direct > 0)
                return Entry<direct - 1, maxHalfBandPathStages>::get (numDirect, numDelayed);
            else
                return { nullptr, nullptr };
        }
    };
}

const CellKernels& avx2CellKernels() noexcept
{
    static const CellKernels kernels { sine, cubic };
    return kernels;
}

HalfBandKernels avx2HalfBandKernels (int numDirect, int numDelayed) noexcept
{
    return Entry<maxHalfBandPathStages, maxHalfBandPathStages>::get (numDirect, numDelayed);
}
}
