#include "FilterSection.h"

#include <cmath>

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
    leftFilter.prepare (spec);
    rightFilter.prepare (spec);
    update();
    leftFilter.reset();
    rightFilter.reset();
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

void FilterSection::updateDuplicator (Duplicator& duplicator, float frequency, float q, float gain)
{
    using Array = juce::dsp::IIR::ArrayCoefficients<double>;
    const auto f = (double) frequency, Q = (double) q;

    // Assigning an array into the existing coefficients object rewrites its storage in
    // place (it always has room for eight values), so no allocation happens here.
    auto& coefficients = *duplicator.state;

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
        updateDuplicator (leftFilter, frequencyLeft, qLeft, gainLeft);
        updateDuplicator (rightFilter, frequencyRight, qRight, gainRight);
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
        juce::dsp::AudioBlock<double> block (buffer);

        for (int ch = 0; ch < channels; ++ch)
        {
            auto channelBlock = block.getSingleChannelBlock ((size_t) ch);
            juce::dsp::ProcessContextReplacing<double> context (channelBlock);

            if (kind == orfanidisPeak)
            {
                biquads[(size_t) ch].process (context);
                if (cascade)
                    biquads[(size_t) ch + 2].process (context);
            }
            else
            {
                (ch == 0 ? leftFilter : rightFilter).process (context);
            }
        }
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
