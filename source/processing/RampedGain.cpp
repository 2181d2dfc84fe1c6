#include "RampedGain.h"

void RampedGain::process (juce::AudioBuffer<double>& buffer) noexcept
{
    // Read the target once so the ramp and the value stored afterwards agree even when
    // another thread moves the target meanwhile.
    const auto newTarget = target.load();
    const auto a = newTarget * scale;
    const auto b = current.load() * scale;
    const auto n = buffer.getNumSamples();

    if (n > 0 && ! buffer.hasBeenCleared())
    {
        const auto step = (a - b) / (double) n;

        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        {
            auto* data = buffer.getWritePointer (ch);

            for (int k = 0; k < n; ++k)
                data[k] *= b + (double) k * step;
        }
    }

    current.store (newTarget);
}
