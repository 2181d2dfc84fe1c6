#include "VectorKernels.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

#if defined (_MSC_VER) && (defined (_M_X64) || defined (_M_IX86))
 #include <intrin.h>
 #include <immintrin.h>
#endif

namespace vectorkernels
{
namespace
{
    bool processorRunsAvx2() noexcept
    {
       #if ! CORVEL_HAS_AVX2_KERNELS
        return false;
       #elif defined (__GNUC__)
        // Also checks that the system saves the wide registers across task switches.
        __builtin_cpu_init();
        return __builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma");
       #elif defined (_MSC_VER)
        int info[4] {};
        __cpuid (info, 0);
        if (info[0] < 7)
            return false;

        __cpuid (info, 1);
        const bool fma = (info[2] & (1 << 12)) != 0;
        const bool osSavesRegisters = (info[2] & (1 << 27)) != 0;
        const bool avx = (info[2] & (1 << 28)) != 0;
        if (! (fma && osSavesRegisters && avx))
            return false;

        if ((_xgetbv (0) & 0x6) != 0x6) // XMM and YMM state enabled by the system
            return false;

        __cpuidex (info, 7, 0);
        return (info[1] & (1 << 5)) != 0;
       #else
        return false;
       #endif
    }

    InstructionSet detectWidest() noexcept
    {
        return processorRunsAvx2() ? InstructionSet::avx2 : InstructionSet::baseline;
    }

    InstructionSet initialChoice() noexcept
    {
        const auto widest = detectWidest();
        const char* forced = std::getenv ("CORVEL_KERNELS");

        if (forced != nullptr && std::strcmp (forced, "baseline") == 0)
            return InstructionSet::baseline;

        return widest;
    }

    struct Choice
    {
        const InstructionSet widest = detectWidest();
        std::atomic<InstructionSet> current { initialChoice() };
    };

    // Made on first use, whichever unit asks first; the initialiser below makes sure that
    // happens while the library loads (reading the environment there), never later on an
    // audio thread.
    Choice& choice() noexcept
    {
        static Choice made;
        return made;
    }

    [[maybe_unused]] const bool madeAtLoad = (choice(), true);
}

InstructionSet widestSupported() noexcept { return choice().widest; }
InstructionSet chosen() noexcept { return choice().current.load (std::memory_order_relaxed); }

InstructionSet choose (InstructionSet wanted) noexcept
{
    const auto set = (int) wanted <= (int) choice().widest ? wanted : choice().widest;
    choice().current.store (set, std::memory_order_relaxed);
    return set;
}

const char* getName (InstructionSet set) noexcept
{
    return set == InstructionSet::avx2 ? "avx2+fma" : "baseline (sse2)";
}

HalfBandKernels halfBandKernels (int numDirect, int numDelayed) noexcept
{
    return chosen() == InstructionSet::avx2 ? avx2HalfBandKernels (numDirect, numDelayed)
                                            : baselineHalfBandKernels (numDirect, numDelayed);
}

#if ! CORVEL_HAS_AVX2_KERNELS
// Builds without the wide unit (other processors) fall back on the baseline forms.
const CellKernels& avx2CellKernels() noexcept
{
    static const CellKernels none { nullptr, nullptr };
    return none;
}

HalfBandKernels avx2HalfBandKernels (int numDirect, int numDelayed) noexcept { return baselineHalfBandKernels (numDirect, numDelayed); }
#endif
}
