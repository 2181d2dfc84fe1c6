/*
 * Filters audio blocks in place with a two-state recursion per channel, then applies a gain that
 * is redrawn with random variation. The timer only raises a flag; beginBlock() turns it into new
 * gains, a Runner copies coefficients, states and the gain ramp for its loop, and its finish()
 * stores states and ramp back before endBlock() clears tiny states. prepare() has to come first,
 * since it sizes the per-channel states. All channels share one gain ramp, so the order in which
 * they advance it is part of the result.
 */
#include "Velk9100.h"
#include "RandomTolerance.h"
#include "VectorKernels.h"

#include <cmath>

template <typename SampleType>
Velk9100<SampleType>::Velk9100 (const juce::String& n)
    : inlineMono (vectorkernels::chosen() != vectorkernels::InstructionSet::baseline)
{
    // These first coefficients use a q of about 0.707 (r2 about 1.414), while the field ends at
    // 0.5. The field's value reaches r2 at the next updateCoefficients(), which prepare() and
    // setGain() both call.
    q = 1.0 / std::sqrt (2.0);
    updateCoefficients();
    q = 0.5;

    smoothedGain.reset (smoothingSteps);
    name = n;
    startTimer (driftTimerId, (int) driftPeriod);
}

template <typename SampleType>
Velk9100<SampleType>::~Velk9100()
{
    // Stopped while this class's timerCallback() still exists; the base destructor would run too
    // late for that.
    stopTimer (driftTimerId);
}

template <typename SampleType>
void Velk9100<SampleType>::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    // The length of these vectors is also the channel limit that channelsOf() applies.
    s1.assign (spec.numChannels, 0.0);
    s2.assign (spec.numChannels, 0.0);
    // At 44.1 kHz the product is 0.441, which truncates to 0 and is raised to 1; it stays 1 below
    // 200 kHz. A step of 0 would freeze the ramp.
    rampStepsPerSample = juce::jmax (1, (int) (sampleRate * 0.00001));
    updateCoefficients();
}

template <typename SampleType>
void Velk9100<SampleType>::setGain (double newGain)
{
    gain = newGain;
    // Processing reads only the ramped and the drifted gain, so a new gain is not heard until a
    // tick derives both from it.
    driftTick();
    updateCoefficients();
}

template <typename SampleType>
void Velk9100<SampleType>::updateCoefficients() noexcept
{
    // At half the rate tan() has its pole and beyond it turns negative, which makes the
    // recursion run away: the frequency is held below, at the limit the engine's other
    // state-variable filters keep to. Frequencies under it are used as they are.
    const auto f = juce::jmin (frequency, maximumFrequencyRatio * sampleRate);
    g = std::tan (juce::MathConstants<double>::pi * f / sampleRate);
    // q must not be 0: it divides here and in the shelf and bell outputs.
    r2 = 1.0 / q;
    // Solves the feedback loop within one sample, so svfStep() gets hp directly. For 1 kHz at 44.1
    // kHz and q 0.5, g is about 0.0714, r2 is 2 and h about 0.871.
    h = 1.0 / (1.0 + r2 * g + g * g);
}

// The ramped gain and the immediate gain each draw their own variation.
template <typename SampleType>
void Velk9100<SampleType>::driftTick()
{
    // The tolerance acts as a fraction: 0.01 on a gain of 2 gives 2.02.
    const auto r1 = randomTolerance (driftPercent);
    smoothedGain.setTargetValue ((r1 + 1.0) * gain);
    const auto r2Drift = randomTolerance (driftPercent);
    driftedGain = (r2Drift + 1.0) * gain;
}

template <typename SampleType>
void Velk9100<SampleType>::finishRamps() noexcept
{
    // Also ends the ramp's countdown, so the next Runner finds it settled and uses one constant
    // gain.
    smoothedGain.setCurrentAndTargetValue (smoothedGain.getTargetValue());
}

template <typename SampleType>
void Velk9100<SampleType>::restartDriftTimer (int periodMs)
{
    startTimer (driftTimerId, juce::jmax (1, periodMs));
}

namespace
{
    // Turns the runtime type into a compile-time constant, so that the output formula is picked
    // once per block in the Runner loops instead of once per sample. Values outside 0 to 4, such
    // as -1 or 9, become 5.
    template <typename Function>
    forcedinline void forType (int type, Function&& f)
    {
        switch (type)
        {
            case 0:  f (std::integral_constant<int, 0>{}); break;
            case 1:  f (std::integral_constant<int, 1>{}); break;
            case 2:  f (std::integral_constant<int, 2>{}); break;
            case 3:  f (std::integral_constant<int, 3>{}); break;
            case 4:  f (std::integral_constant<int, 4>{}); break;
            default: f (std::integral_constant<int, 5>{}); break;
        }
    }
}

template <typename SampleType>
SampleType Velk9100<SampleType>::processSample (int channel, SampleType x) noexcept
{
    // The ramp moves before it is read, in the same order as Runner::tick(). Pending drift ticks
    // are not taken here; they wait for a block call.
    smoothedGain.skip (rampStepsPerSample);
    const auto k = smoothing ? smoothedGain.getCurrentValue() : driftedGain;
    SampleType y {};

    // The same step and outputs as the block loops, so both paths give the same bits.
    forType (type, [&] (auto t)
    {
        using Step = Runner<decltype (t)::value>;
        const auto o = Step::svfStep (x, g, r2, h, s1[(size_t) channel], s2[(size_t) channel]);
        y = (SampleType) Step::output (x, o, k, q);
    });
    return y;
}

template <typename SampleType>
void Velk9100<SampleType>::beginBlock() noexcept
{
    // Reading and clearing in one atomic step keeps a flag raised in between from being lost.
    // Several timer periods between two blocks collapse into one tick.
    if (driftTickPending.exchange (false))
        driftTick();
}

// Let decayed states fall to zero rather than into denormals.
template <typename SampleType>
void Velk9100<SampleType>::endBlock() noexcept
{
    for (auto* state : { &s1, &s2 })
        for (auto& value : *state)
            if (std::abs (value) <= 1e-8)
                value = 0.0;
}

template <typename SampleType>
int Velk9100<SampleType>::channelsOf (const juce::AudioBuffer<SampleType>& buffer) const noexcept
{
    jassert ((size_t) buffer.getNumChannels() <= s1.size());
    // With states for 2 channels, a 4-channel buffer has only its first two filtered; before
    // prepare() the result is 0.
    return juce::jmin (buffer.getNumChannels(), (int) s1.size());
}

template <typename SampleType>
void Velk9100<SampleType>::process (juce::AudioBuffer<SampleType>& buffer) noexcept
{
    beginBlock();

    const auto numChannels = channelsOf (buffer);
    const auto n = buffer.getNumSamples();

    if (numChannels == 2 || (numChannels == 1 && inlineMono))
    {
        auto* left = buffer.getWritePointer (0);
        auto* right = numChannels == 2 ? buffer.getWritePointer (1) : nullptr;

        forType (type, [&] (auto t)
        {
            Runner<decltype (t)::value> runner (this, numChannels, n);
            if (right != nullptr)
            {
                for (int i = 0; i < n; ++i)
                {
                    left[i] = runner.left (left[i]);
                    right[i] = runner.right (right[i]);
                }
            }
            else
            {
                for (int i = 0; i < n; ++i)
                    left[i] = runner.left (left[i]);
            }
            runner.finish();
        });
    }
    else
    {
        // Channel 0 takes the ramp through its whole block before channel 1 starts. Runner's right
        // ramp reproduces this order, so changing it here would make the paths differ.
        for (int ch = 0; ch < numChannels; ++ch)
        {
            auto* samples = buffer.getWritePointer (ch);
            for (int i = 0; i < n; ++i)
                samples[i] = processSample (ch, samples[i]);
        }
    }

    endBlock();
}

template <typename SampleType>
void Velk9100<SampleType>::processInSeries (Velk9100& first, Velk9100& second, juce::AudioBuffer<SampleType>& buffer) noexcept
{
    // Two runners on one filter would each copy the same states, and the later finish() would
    // overwrite the earlier one's.
    jassert (&first != &second);
    const auto numChannels = first.channelsOf (buffer);

    if (! first.inlineMono || ! second.inlineMono || numChannels == 0 || numChannels != second.channelsOf (buffer))
    {
        // process() does its own beginBlock() and endBlock(), hence the return before the calls
        // below.
        first.process (buffer);
        second.process (buffer);
        return;
    }

    // Each filter's drift tick only touches its own settings, so both may come first.
    first.beginBlock();
    second.beginBlock();

    const auto n = buffer.getNumSamples();
    auto* left = buffer.getWritePointer (0);
    auto* right = numChannels == 2 ? buffer.getWritePointer (1) : nullptr;

    forType (first.type, [&] (auto a)
    {
        forType (second.type, [&] (auto b)
        {
            // Built after both beginBlock() calls, because the constructor copies the gains a tick
            // may just have changed.
            Runner<decltype (a)::value> one (&first, numChannels, n);
            Runner<decltype (b)::value> two (&second, numChannels, n);

            if (right != nullptr)
            {
                for (int i = 0; i < n; ++i)
                {
                    left[i] = two.left (one.left (left[i]));
                    right[i] = two.right (one.right (right[i]));
                }
            }
            else
            {
                for (int i = 0; i < n; ++i)
                    left[i] = two.left (one.left (left[i]));
            }

            one.finish();
            two.finish();
        });
    });

    // Has to follow finish(): endBlock() works on the stored states, which finish() overwrites.
    first.endBlock();
    second.endBlock();
}

template <typename SampleType>
void Velk9100<SampleType>::timerCallback (int timerID)
{
    if (timerID == driftTimerId)
        driftTickPending.store (true);
}

// The member definitions live in this file, so another sample type would need its own
// instantiation here to link.
template class Velk9100<double>;
