#include "FilterSection.h"

#include <cmath>

namespace
{
    // The second-order recursion of juce::dsp::IIR::Filter, in its arithmetic order, held in
    // local variables for the block loops below.
    struct JuceLane
    {
        double b0, b1, b2, a1, a2;
        double lv1, lv2;

        double tick (double input) noexcept
        {
            const auto output = (input * b0) + lv1;
            lv1 = (input * b1) - (output * a1) + lv2;
            lv2 = (input * b2) - (output * a2);
            return output;
        }
    };

    // Each recursion waits on its own previous sample, so independent lanes ticked in the
    // same loop overlap in the processor instead of running one after the other.
    template <typename Lane>
    void filter (double* samples, int n, Lane& lane) noexcept
    {
        for (int i = 0; i < n; ++i)
            samples[i] = lane.tick (samples[i]);
    }

    template <typename Lane>
    void filter (double* left, double* right, int n, Lane& l, Lane& r) noexcept
    {
        for (int i = 0; i < n; ++i)
        {
            left[i] = l.tick (left[i]);
            right[i] = r.tick (right[i]);
        }
    }

    template <typename Lane>
    void filterCascade (double* samples, int n, Lane& first, Lane& second) noexcept
    {
        for (int i = 0; i < n; ++i)
            samples[i] = second.tick (first.tick (samples[i]));
    }

    template <typename Lane>
    void filterCascade (double* left, double* right, int n, Lane& l1, Lane& r1, Lane& l2, Lane& r2) noexcept
    {
        for (int i = 0; i < n; ++i)
        {
            const auto l = l1.tick (left[i]);
            const auto r = r1.tick (right[i]);
            left[i] = l2.tick (l);
            right[i] = r2.tick (r);
        }
    }
}

FilterSection::FilterSection (int k) : kind (k)
{
    resetRamps();
}

void FilterSection::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    maximumBlockSize = (int) spec.maximumBlockSize;
    numChannels = (int) spec.numChannels;

    for (auto& biquad : biquads)
        biquad.prepare (spec);

    resetRamps();
    update();
    juceFilterStates = {};
}

int FilterSection::getRampLength() const noexcept
{
    return (int) std::floor (sampleRate * rampTime);
}

int FilterSection::getRampStepsPerBlock() const noexcept
{
    return (int) (std::pow (2.0, rampAdvanceExponent) * rampAdvance * sampleRate);
}

float& FilterSection::setting (int index) noexcept
{
    switch (index)
    {
        case frequencyL: return frequencyLeft;
        case frequencyR: return frequencyRight;
        case qL:         return qLeft;
        case qR:         return qRight;
        case gainL:      return gainLeft;
        default:         return gainRight;
    }
}

void FilterSection::resetRamps()
{
    for (int i = 0; i < numSettings; ++i)
    {
        auto& ramp = ramps[(size_t) i];
        ramp.reset (sampleRate, rampTime);
        ramp.setCurrentAndTargetValue (setting (i));
    }
}

void FilterSection::applySettingPair (Setting leftIndex, float left, float right)
{
    const auto rightIndex = leftIndex + 1;

    if (rampEnabled)
    {
        ramps[(size_t) leftIndex].setTargetValue (left);
        ramps[(size_t) rightIndex].setTargetValue (right);
    }
    else
    {
        setting (leftIndex) = left;
        setting (rightIndex) = right;

        // Keep the ramps on the settings: process() then sees nothing to follow, and a ramp
        // switched on later starts from where the filter is.
        ramps[(size_t) leftIndex].setCurrentAndTargetValue (left);
        ramps[(size_t) rightIndex].setCurrentAndTargetValue (right);
    }

    update();
}

void FilterSection::setFrequency (float left, float right)
{
    const auto l = left > 0.0f ? left : 5.0f;
    applySettingPair (frequencyL, l, right > 0.0f ? right : l);
}

void FilterSection::setQ (float left, float right)
{
    applySettingPair (qL, left, right > 0.0f ? right : left);
}

void FilterSection::setGain (float left, float right)
{
    applySettingPair (gainL, left, right > 0.0f ? right : left);
}

void FilterSection::updateCoefficients (Coefficients& coefficients, float frequency, float q, float gain)
{
    using Array = juce::dsp::IIR::ArrayCoefficients<double>;
    const auto f = (double) frequency, Q = (double) q;

    // Assigning an array into the existing coefficients object normalises it by a0 and
    // rewrites its storage in place (it always has room for eight values), so no allocation
    // happens here.
    switch (kind)
    {
        case lowPass:  coefficients = Array::makeLowPass (sampleRate, f, Q); break;
        case highPass: coefficients = Array::makeHighPass (sampleRate, f, Q); break;
        default:       coefficients = Array::makePeakFilter (sampleRate, f, Q, (double) gain); break;
    }
}

void FilterSection::updateBiquad (OrfanidisBiquad& biquad, float frequency, float q, float gain)
{
    const auto f = juce::jlimit (biquad.getMinimumFrequency(), biquad.getMaximumFrequency(), (double) frequency);
    const auto bandwidth = 1.0 / (double) juce::jlimit (1.0f, 5.0f, q);
    const auto g = (double) juce::jlimit (0.01f, 5.0f, gain);

    if (f != biquad.frequency || bandwidth != biquad.q || g != biquad.gain)
    {
        biquad.frequency = f;
        biquad.q = bandwidth;
        biquad.gain = g;
        biquad.design();
    }
}

void FilterSection::update()
{
    if (rampEnabled)
        for (int i = 0; i < numSettings; ++i)
            setting (i) = ramps[(size_t) i].getCurrentValue();

    const auto frequencyLimit = (float) (0.476 * sampleRate);
    frequencyLeft = juce::jmin (frequencyLeft, frequencyLimit);
    frequencyRight = juce::jmin (frequencyRight, frequencyLimit);

    if (kind == orfanidisPeak)
    {
        updateBiquad (biquads[0], frequencyLeft, qLeft, gainLeft);
        updateBiquad (biquads[1], frequencyRight, qRight, gainRight);
        updateBiquad (biquads[2], frequencyLeft, qLeft, gainLeft);
        updateBiquad (biquads[3], frequencyRight, qRight, gainRight);
    }
    else
    {
        updateCoefficients (leftCoefficients, frequencyLeft, qLeft, gainLeft);
        updateCoefficients (rightCoefficients, frequencyRight, qRight, gainRight);
    }
}

void FilterSection::finishRamps()
{
    for (auto& ramp : ramps)
        ramp.setCurrentAndTargetValue (ramp.getTargetValue());

    update();
}

void FilterSection::process (juce::AudioBuffer<double>& buffer)
{
    const auto steps = getRampStepsPerBlock();
    for (auto& ramp : ramps)
        ramp.skip (steps);

    const auto channels = juce::jmin (2, buffer.getNumChannels());

    if (channels > 0)
    {
        auto* const* data = buffer.getArrayOfWritePointers();
        auto* right = channels > 1 ? data[1] : nullptr;

        if (kind == orfanidisPeak)
            processBiquads (data[0], right, buffer.getNumSamples());
        else
            processJuceKind (data[0], right, buffer.getNumSamples());
    }

    for (int i = 0; i < numSettings; ++i)
    {
        if (setting (i) != ramps[(size_t) i].getTargetValue())
        {
            update();
            break;
        }
    }
}

void FilterSection::processJuceKind (double* left, double* right, int n) noexcept
{
    const auto makeLane = [this] (const Coefficients& coefficients, int channel)
    {
        const auto* c = coefficients.getRawCoefficients();
        const auto& state = juceFilterStates[(size_t) channel];
        return JuceLane { c[0], c[1], c[2], c[3], c[4], state.lv1, state.lv2 };
    };

    // Like juce::dsp::IIR::Filter, states are snapped to zero once per block.
    const auto storeLane = [this] (const JuceLane& lane, int channel)
    {
        auto& state = juceFilterStates[(size_t) channel];
        state.lv1 = lane.lv1;
        state.lv2 = lane.lv2;
        juce::dsp::util::snapToZero (state.lv1);
        juce::dsp::util::snapToZero (state.lv2);
    };

    auto l = makeLane (leftCoefficients, 0);

    if (right == nullptr)
    {
        filter (left, n, l);
    }
    else
    {
        auto r = makeLane (rightCoefficients, 1);
        filter (left, right, n, l, r);
        storeLane (r, 1);
    }

    storeLane (l, 0);
}

void FilterSection::processBiquads (double* left, double* right, int n) noexcept
{
    // Unprepared biquads have no states and pass the signal, as their own process() would.
    if (biquads[0].getNumChannels() == 0)
        return;

    // Each biquad filters a single channel, so it keeps that channel's state in its slot 0.
    auto l1 = biquads[0].getLane (0);
    auto l2 = biquads[2].getLane (0);

    if (right == nullptr)
    {
        if (cascade)
            filterCascade (left, n, l1, l2);
        else
            filter (left, n, l1);
    }
    else
    {
        auto r1 = biquads[1].getLane (0);
        auto r2 = biquads[3].getLane (0);

        if (cascade)
        {
            filterCascade (left, right, n, l1, r1, l2, r2);
            biquads[3].storeLane (0, r2);
        }
        else
        {
            filter (left, right, n, l1, r1);
        }

        biquads[1].storeLane (0, r1);
    }

    biquads[0].storeLane (0, l1);

    if (cascade)
        biquads[2].storeLane (0, l2);
}
