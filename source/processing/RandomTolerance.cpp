#include "RandomTolerance.h"

#include <juce_core/juce_core.h>

double randomTolerance (double percent)
{
    static thread_local juce::Random generator;
    return generator.nextInt (10000) / 10000.0 / 100.0 * percent;
}
