// Baseline forms of the half-band oversampling stages: both channels in one SSE2 register
// (every x86-64 processor has it), or plain doubles elsewhere. Each lane performs exactly
// the multiplications and additions of JUCE's polyphase IIR stages in the same order, so
// the results are the same bits.

#include "VectorKernels.h"

#include <utility>

#if defined (__SSE2__) || defined (_M_X64) || (defined (_M_IX86_FP) && _M_IX86_FP >= 2)
 #include <emmintrin.h>
 // Selects which of the two forms of Pair below is compiled; the kernels after them use only the
 // shared helper functions and operators, so they are written once for both.
 #define CORVEL_SSE2_LANES 1
#else
 #define CORVEL_SSE2_LANES 0
#endif

namespace vectorkernels
{
namespace
{
   #if CORVEL_SSE2_LANES
    // Lane 0 holds the left channel and lane 1 the right, an order that load, store, gather and
    // scatter all keep.
    struct Pair
    {
        __m128d v;
    };

    // Unaligned access, so the state arrays need no 16-byte alignment; p[0] is left and p[1] is
    // right.
    inline Pair load (const double* p) noexcept                        { return { _mm_loadu_pd (p) }; }
    inline void store (double* p, Pair x) noexcept                      { _mm_storeu_pd (p, x.v); }
    inline Pair gather (const double* left, const double* right) noexcept { return { _mm_unpacklo_pd (_mm_load_sd (left), _mm_load_sd (right)) }; }
    inline void scatter (double* left, double* right, Pair x) noexcept  { _mm_storel_pd (left, x.v); _mm_storeh_pd (right, x.v); }
    inline Pair splat (double x) noexcept                               { return { _mm_set1_pd (x) }; }
    inline Pair operator+ (Pair a, Pair b) noexcept                     { return { _mm_add_pd (a.v, b.v) }; }
    inline Pair operator- (Pair a, Pair b) noexcept                     { return { _mm_sub_pd (a.v, b.v) }; }
    inline Pair operator* (Pair a, Pair b) noexcept                     { return { _mm_mul_pd (a.v, b.v) }; }
   #else
    // The same interface on two plain doubles; the member order matches the left, right layout of
    // the stored states.
    struct Pair
    {
        double l, r;
    };

    inline Pair load (const double* p) noexcept                        { return { p[0], p[1] }; }
    inline void store (double* p, Pair x) noexcept                      { p[0] = x.l; p[1] = x.r; }
    inline Pair gather (const double* left, const double* right) noexcept { return { *left, *right }; }
    inline void scatter (double* left, double* right, Pair x) noexcept  { *left = x.l; *right = x.r; }
    inline Pair splat (double x) noexcept                               { return { x, x }; }
    inline Pair operator+ (Pair a, Pair b) noexcept                     { return { a.l + b.l, a.r + b.r }; }
    inline Pair operator- (Pair a, Pair b) noexcept                     { return { a.l - b.l, a.r - b.r }; }
    inline Pair operator* (Pair a, Pair b) noexcept                     { return { a.l * b.l, a.r * b.r }; }
   #endif

    // One cascade of first-order all-passes in z^2, as JUCE writes them.
    template <int first, int count>
    inline Pair allPasses (Pair input, const Pair* alpha, Pair* state) noexcept
    {
        // The range indexes both arrays, so two cascades can share them without touching each
        // other's sections. With count 0 the input is returned unchanged.
        for (int n = first; n < first + count; ++n)
        {
            // The new state needs both the old input and the new output, so input is replaced
            // last. With alpha 0.5 and state 0, an input of 1 gives output 0.5 and state 0.75; a
            // following input of 0 gives output 0.75 and state -0.375.
            const auto output = alpha[n] * input + state[n];
            state[n] = input - alpha[n] * output;
            input = output;
        }
        return input;
    }

    // The stage counts are template arguments so that the compiler keeps every state in a
    // register for the whole block.
    template <int direct, int delayed>
    void upFixed (HalfBandStage& stage, const double* inLeft, const double* inRight,
                  double* outLeft, double* outRight, int numSamples) noexcept
    {
        constexpr int total = direct + delayed;
        // Keeps the arrays at a legal length when both paths have no sections; the loops over
        // total then do nothing.
        constexpr unsigned size = total > 0 ? (unsigned) total : 1u;
        Pair alpha[size], state[size];

        for (int n = 0; n < total; ++n)
        {
            alpha[n] = splat (stage.coefficients[n]);
            state[n] = load (stage.states + 2 * n);
        }

        for (int i = 0; i < numSamples; ++i)
        {
            // Input and output must not overlap: step 0 writes outputs 0 and 1 before input 1 is
            // read.
            const auto x = gather (inLeft + i, inRight + i);
            // Both paths start from the same x. The direct path, sections [0, direct), gives the
            // even output samples and the delayed path, the sections after it, the odd ones.
            scatter (outLeft + 2 * i, outRight + 2 * i, allPasses<0, direct> (x, alpha, state));
            scatter (outLeft + 2 * i + 1, outRight + 2 * i + 1, allPasses<direct, delayed> (x, alpha, state));
        }

        // Carries the states over to the next block, which would otherwise start from stale ones.
        for (int n = 0; n < total; ++n)
            store (stage.states + 2 * n, state[n]);
    }

    template <int direct, int delayed>
    void downFixed (HalfBandStage& stage, const double* inLeft, const double* inRight,
                    double* outLeft, double* outRight, int numSamples) noexcept
    {
        constexpr int total = direct + delayed;
        constexpr unsigned size = total > 0 ? (unsigned) total : 1u;
        Pair alpha[size], state[size];

        for (int n = 0; n < total; ++n)
        {
            alpha[n] = splat (stage.coefficients[n]);
            state[n] = load (stage.states + 2 * n);
        }

        // The delayed path's last output of the previous block, needed by the first output of this
        // one.
        auto delay = load (stage.delayed);
        const auto half = splat (0.5);

        for (int i = 0; i < numSamples; ++i)
        {
            // Each step consumes two input samples per channel, so the inputs must hold 2 *
            // numSamples values: the even sample goes to the direct path, the odd one to the
            // delayed path.
            const auto directOut = allPasses<0, direct> (gather (inLeft + 2 * i, inRight + 2 * i), alpha, state);
            const auto delayedOut = allPasses<direct, delayed> (gather (inLeft + 2 * i + 1, inRight + 2 * i + 1), alpha, state);
            // Averages the direct output with the delayed path's output from one step earlier.
            // With no sections, delay 0 and inputs 1, 2, 3, 4, the outputs are 0.5 and 2.5, and 4
            // is kept for the next block.
            scatter (outLeft + i, outRight + i, (delay + directOut) * half);
            delay = delayedOut;
        }

        store (stage.delayed, delay);
        for (int n = 0; n < total; ++n)
            store (stage.states + 2 * n, state[n]);
    }

    template <int direct, int delayed>
    constexpr HalfBandKernels kernelsFor() noexcept { return { upFixed<direct, delayed>, downFixed<direct, delayed> }; }

    // Turns the run-time delayed count into a template argument: the fold compares it with every
    // value in the sequence, and at most one matches. Without a match both pointers stay null.
    template <int direct, int... delayed>
    HalfBandKernels rowEntry (int numDelayed, std::integer_sequence<int, delayed...>) noexcept
    {
        HalfBandKernels result { nullptr, nullptr };
        ((numDelayed == delayed ? (void) (result = kernelsFor<direct, delayed>()) : (void) 0), ...);
        return result;
    }

    // Does the same for the direct count, then hands the delayed count to that row, so kernels for
    // every pair of counts are instantiated.
    template <int... direct>
    HalfBandKernels tableEntry (int numDirect, int numDelayed, std::integer_sequence<int, direct...>) noexcept
    {
        HalfBandKernels result { nullptr, nullptr };
        ((numDirect == direct ? (void) (result = rowEntry<direct> (numDelayed, std::make_integer_sequence<int, maxHalfBandPathStages + 1> {})) : (void) 0), ...);
        return result;
    }
}

HalfBandKernels baselineHalfBandKernels (int numDirect, int numDelayed) noexcept
{
    // The + 1 makes the sequence run from 0 to maxHalfBandPathStages inclusive; a count outside
    // that range yields two null pointers.
    return tableEntry (numDirect, numDelayed, std::make_integer_sequence<int, maxHalfBandPathStages + 1> {});
}
}
