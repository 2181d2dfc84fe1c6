#pragma once

#include <juce_core/juce_core.h>

#include <tuple>
#include <type_traits>
#include <utility>

/*  Recursive filters in series, run in one software-pipelined loop.

    Each second-order recursion waits on its own previous output (some 12 to 25 cycles a
    sample), so a chain of them in one plain loop is as slow as the sum of its recursions
    unless the processor can overlap consecutive samples, which takes far more instructions
    in flight than it holds once the chain has more than two or three stages. Here stage k
    works on sample i - k in loop step i: the stages of one step are independent of each
    other, every recursion runs in parallel with the others, and a step costs about as much
    as the slowest recursion alone.

    Every stage sees exactly the samples it would see in a loop of its own, in the same
    order, so the results are bit for bit those of running the stages one after the other.
*/
namespace staggered
{
    template <typename Function, size_t... ks>
    forcedinline void forEachDescending (Function& f, std::index_sequence<ks...>) noexcept
    {
        constexpr size_t count = sizeof... (ks);
        (f (std::integral_constant<size_t, count - 1 - ks> {}), ...);
    }

    /*  Runs `numStages` stages in series over the samples 0 .. n - 1. `load (i)` gives the
        input sample i, `store (i, v)` takes the output sample i (it may write where load
        reads: sample i is stored only after it has been loaded), `tick (stage, v)` runs
        stage `stage` (a std::integral_constant<size_t, k>) on one value and returns its
        output. Value is any copyable type (double, or a vector of doubles).
    */
    template <size_t numStages, typename Value, typename Load, typename Store, typename Tick>
    forcedinline void run (int n, Load&& load, Store&& store, Tick&& tick) noexcept
    {
        static_assert (numStages > 0);

        if constexpr (numStages == 1)
        {
            for (int i = 0; i < n; ++i)
                store (i, tick (std::integral_constant<size_t, 0> {}, load (i)));
        }
        else
        {
            constexpr int depth = (int) numStages - 1;
            Value carry[numStages] {}; // carry[k]: stage k's output of the previous step

            // Stages are issued from the last to the first, so that each one reads the
            // previous step's output of the stage before it.
            const auto step = [&] (int i, auto guarded)
            {
                const auto stage = [&] (auto index)
                {
                    constexpr size_t k = decltype (index)::value;
                    const int sample = i - (int) k;

                    if constexpr (std::decay_t<decltype (guarded)>::value)
                        if (sample < 0 || sample >= n)
                            return;

                    if constexpr (k == 0)
                        carry[0] = tick (index, load (sample));
                    else
                        carry[k] = tick (index, carry[k - 1]);

                    if constexpr (k == numStages - 1)
                        store (sample, carry[k]);
                };

                forEachDescending (stage, std::make_index_sequence<numStages> {});
            };

            int i = 0;
            for (; i < depth; ++i)
                step (i, std::true_type {});
            for (; i < n; ++i)
                step (i, std::false_type {});
            for (; i < n + depth; ++i)
                step (i, std::true_type {});
        }
    }
}

namespace staggered
{
    /*  Samples between neighbouring stages in runInPlace(): a stage's output takes longer
        than one loop step to compute (a division, or a filter's whole path from input to
        output), so the next stage works that many samples behind it.
    */
    constexpr int lag = 4;

    constexpr int countBits (unsigned mask) noexcept
    {
        int count = 0;
        for (; mask != 0; mask &= mask - 1)
            ++count;
        return count;
    }

    /*  Stages in series over the samples of one or two channels, in place, as in run():
        the stages named by the bits of `mask` (bit k for the k-th stage given) run, each
        `lag` samples behind the one before; the others are left out of the loop. Each stage
        has left (x) and right (x) for the samples of channels 0 and 1 in order (or, for a
        stereo block, both (left, right) for the two at once, if it has that), and
        finish(), called here after the loop for every stage given. The stages are copied,
        so that the compiler can keep their states in registers.
    */
    // Stages that take both channels' samples at once have both (left, right).
    template <typename Stage, typename = void>
    struct TakesBoth : std::false_type {};

    template <typename Stage>
    struct TakesBoth<Stage, std::void_t<decltype (std::declval<Stage&>().both (std::declval<double&>(), std::declval<double&>()))>>
        : std::true_type {};

    template <bool stereo, unsigned mask, bool guarded, size_t k, typename Tuple>
    forcedinline void tickStage (Tuple& all, double* left, double* right, int i, int n) noexcept
    {
        if constexpr ((mask & (1u << k)) != 0)
        {
            auto& s = std::get<k> (all);
            constexpr int position = countBits (mask & ((1u << k) - 1u));
            const int sample = i - position * lag;

            if constexpr (guarded)
                if (sample < 0 || sample >= n)
                    return;

            if constexpr (! stereo)
                left[sample] = s.left (left[sample]);
            else if constexpr (TakesBoth<std::decay_t<decltype (s)>>::value)
                s.both (left[sample], right[sample]);
            else
            {
                left[sample] = s.left (left[sample]);
                right[sample] = s.right (right[sample]);
            }
        }
    }

    // One loop step; stages from the last to the first.
    template <bool stereo, unsigned mask, bool guarded, typename Tuple, size_t... ks>
    forcedinline void tickStages (Tuple& all, double* left, double* right, int i, int n, std::index_sequence<ks...>) noexcept
    {
        constexpr size_t count = sizeof... (ks);
        (tickStage<stereo, mask, guarded, count - 1 - ks> (all, left, right, i, n), ...);
    }

    template <bool stereo, unsigned mask, typename... Stages>
    forcedinline void runInPlace (double* left, double* right, int n, Stages... stages) noexcept
    {
        constexpr int numRunning = countBits (mask);
        constexpr int depth = numRunning > 0 ? (numRunning - 1) * lag : 0;
        using Indices = std::make_index_sequence<sizeof... (Stages)>;

        // Copies whose addresses never leave this function (every finish() is inline), so
        // that stores to the samples cannot alias the states.
        std::tuple<Stages...> all { stages... };

        if constexpr (numRunning > 0)
        {
            int i = 0;
            for (; i < juce::jmin (depth, n + depth); ++i)
                tickStages<stereo, mask, true> (all, left, right, i, n, Indices {});
            for (; i < n; ++i)
                tickStages<stereo, mask, false> (all, left, right, i, n, Indices {});
            for (; i < n + depth; ++i)
                tickStages<stereo, mask, true> (all, left, right, i, n, Indices {});
        }

        std::apply ([] (auto&... s) { (s.finish(), ...); }, all);
    }

    /*  Calls f with std::integral_constant<unsigned, m> for m = `mask` when `mask` is one of
        the masks made of `base` and any of the `groups` (each group a set of bits that are
        on or off together); returns false, without calling f, for any other mask. So only
        the loops of the combinations the owner expects are compiled.
    */
    template <unsigned base, unsigned... groups>
    struct MaskChoice
    {
        template <typename Function>
        static bool call (unsigned mask, Function&& f)
        {
            return choose<base, groups...> (mask, f);
        }

    private:
        template <unsigned chosen, unsigned first, unsigned... rest, typename Function>
        static bool chooseNext (unsigned mask, Function& f)
        {
            if ((mask & first) == first)
                return choose<chosen | first, rest...> (mask, f);
            if ((mask & first) == 0)
                return choose<chosen, rest...> (mask, f);
            return false;
        }

        template <unsigned chosen, unsigned... rest, typename Function>
        static bool choose (unsigned mask, Function& f)
        {
            if constexpr (sizeof... (rest) == 0)
            {
                if (mask != chosen)
                    return false;
                f (std::integral_constant<unsigned, chosen> {});
                return true;
            }
            else
            {
                return chooseNext<chosen, rest...> (mask, f);
            }
        }
    };

    // A constant gain, as juce::AudioBuffer::applyGain multiplies (for gains other than 0).
    struct GainStage
    {
        double gain;

        forcedinline double left (double x) const noexcept  { return x * gain; }
        forcedinline double right (double x) const noexcept { return x * gain; }
        void finish() const noexcept {}
    };
}
