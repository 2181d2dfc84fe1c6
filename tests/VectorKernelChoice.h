#pragma once

#include "processing/VectorKernels.h"

namespace testing_helpers
{
    // Builds what follows under a given kernel choice and puts the earlier choice back.
    struct ScopedKernelChoice
    {
        explicit ScopedKernelChoice (vectorkernels::InstructionSet set) : previous (vectorkernels::chosen()) { vectorkernels::choose (set); }
        ~ScopedKernelChoice() { vectorkernels::choose (previous); }
        vectorkernels::InstructionSet previous;
    };
}
