#pragma once

/*  The engine's inner loops in one form per instruction set, and the choice between them.

    The plug-in binary targets baseline x86-64 (SSE2). The wider forms live in their own
    translation units, compiled for their instruction set alone, and run only when the
    processor reports it: the choice is made once, when the library loads, from the
    processor's features. Setting the environment variable CORVEL_KERNELS to "baseline"
    before the library loads keeps the baseline forms (tests and the benchmark compare the
    two that way); choose() does the same from code, before any engine is built.

    The baseline choice also runs the engine's oversampling through JUCE's own stages, as
    before the wide forms existed, so that a baseline run is the reference in every respect.

    This header declares plain functions over plain types only: a wide translation unit
    includes it and nothing else, so that no inline function of a shared header is ever
    compiled there for an instruction set that another processor may lack.
*/
namespace vectorkernels
{
    enum class InstructionSet { baseline = 0, avx2 = 1 };

    // The widest set this build has kernels for and this processor runs.
    InstructionSet widestSupported() noexcept;

    // The set in use. Engines read it when they are built, cells once per block.
    InstructionSet chosen() noexcept;

    // Selects a set for engines built from now on (limited to widestSupported()); returns
    // the one now in force. For tests and the benchmark.
    InstructionSet choose (InstructionSet wanted) noexcept;

    const char* getName (InstructionSet set) noexcept;

    //==========================================================================
    // One channel of a saturation cell over one stretch of samples.
    struct CellLane
    {
        double* samples;        // processed in place
        const float* amounts;   // the blend amount per sample, or nullptr while settled
        float amount;           // the settled amount
        double dcCoefficient;   // sine shaper: the DC blocker's pole
        double dcState;         // sine shaper: the DC blocker's state, carried in and out
    };

    // The most samples one kernel call takes.
    constexpr int maxCellSamples = 256;

    // Each runs one or two lanes (channels) of `numSamples` samples; `level` is the
    // shaper's output level (+4 dB for the sine chain, -4 dB for the cubic clipper). The
    // caller flushes denormals while they run.
    using CellKernel = void (*) (CellLane* lanes, int numLanes, int numSamples, float level) noexcept;

    struct CellKernels
    {
        CellKernel sine;
        CellKernel cubic;
    };

    // The kernels of the wide sets; the baseline forms stay in SaturationCell.cpp.
    const CellKernels& avx2CellKernels() noexcept;

    //==========================================================================
    // One 2x polyphase half-band stage on two channels at once. `coefficients` holds the
    // all-pass coefficients of the direct path, then those of the delayed path; `states`
    // two doubles (left, right) per coefficient.
    struct HalfBandStage
    {
        const double* coefficients;
        int numDirect, numDelayed;
        double* states;
        double* delayed;        // down-sampling only: the delayed path's last output, left and right
    };

    // Up: `numSamples` input samples per channel become 2 numSamples output samples.
    // Down: 2 numSamples input samples per channel become `numSamples` output samples.
    using HalfBandUpKernel = void (*) (HalfBandStage& stage, const double* inLeft, const double* inRight,
                                       double* outLeft, double* outRight, int numSamples) noexcept;
    using HalfBandDownKernel = void (*) (HalfBandStage& stage, const double* inLeft, const double* inRight,
                                         double* outLeft, double* outRight, int numSamples) noexcept;

    struct HalfBandKernels
    {
        HalfBandUpKernel up;
        HalfBandDownKernel down;
    };

    // Each path has at most this many all-passes in the kernels' tables.
    constexpr int maxHalfBandPathStages = 6;

    // The kernels for a stage with these path lengths, or null ones outside the tables.
    HalfBandKernels baselineHalfBandKernels (int numDirect, int numDelayed) noexcept;
    HalfBandKernels avx2HalfBandKernels (int numDirect, int numDelayed) noexcept;
    HalfBandKernels halfBandKernels (int numDirect, int numDelayed) noexcept; // of the chosen set
}
