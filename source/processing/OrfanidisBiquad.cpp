/*
 * Turns a frequency, a bandwidth factor and a linear gain into second-order coefficients and
 * filters each channel with them. prepare() sizes the states and sets the rate constants; design()
 * then reads the public inputs, so a changed input is not heard until design() runs again.
 * process() filters with a local copy of a channel's coefficients and states and writes the states
 * back after the block, while tick() updates the stored states directly.
 */
#include "OrfanidisBiquad.h"

#include <cmath>

namespace
{
    // The design's quotients can meet a zero divisor only in degenerate corners (for instance
    // w0 at Nyquist with a flat band edge); such a quotient counts as 0 instead of producing
    // an infinity that would poison the coefficients.
    double quotient (double numerator, double divisor) noexcept
    {
        return divisor != 0.0 ? numerator / divisor : 0.0;
    }

    double square (double x) noexcept { return x * x; }
}

OrfanidisBiquad::OrfanidisBiquad() = default;

// radiansPerHz has to be set before design(), which derives w0 from it. The frequency limits
// follow the rate, at 48 kHz about 1.95 Hz and 22588 Hz, but design() does not clamp to them
// itself.
void OrfanidisBiquad::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    s1.assign (spec.numChannels, 0.0);
    s2.assign (spec.numChannels, 0.0);
    radiansPerHz = juce::MathConstants<double>::twoPi / sampleRate;
    minimumFrequency = sampleRate / 24576.0;
    maximumFrequency = sampleRate / 2.125;
    reset (0.0);
    design();
}

void OrfanidisBiquad::reset (double value)
{
    std::fill (s1.begin(), s1.end(), value);
    std::fill (s2.begin(), s2.end(), value);
}

void OrfanidisBiquad::design()
{
    constexpr auto pi = juce::MathConstants<double>::pi;
    const auto sqrt2 = std::sqrt (2.0);

    G0 = referenceGain;
    G = gain;

    // The floor keeps a gain of 0 finite in decibels. Dividing decibels by sqrt 2 takes the gain
    // to the power 1 / sqrt 2: a G of 4 (12.04 dB) gives 8.51 dB, so GB is about 2.67.
    const auto gainDb = G > 0.0 ? juce::jmax (-100.0, 20.0 * std::log10 (G)) : -100.0;
    const auto bandwidthDb = gainDb / sqrt2;
    GB = bandwidthDb > -100.0 ? std::pow (10.0, bandwidthDb / 20.0) : 0.0;

    w0 = frequency * radiansPerHz;
    Dw = w0 * q;

    // The general formulas would make F, W2 and A zero at unity gain, hence a1 = -2 and a2 = 1: a
    // double pole on the unit circle at z = 1.
    if (G == GB)
    {
        // Only at unity gain: an exact pass-through.
        a0 = 1.0; a1 = 0.0; a2 = 0.0;
        designB0 = 1.0; designB1 = 0.0; designB2 = 0.0;
    }
    else
    {
        const auto F   = std::abs (square (G) - square (GB));
        const auto G00 = std::abs (square (G) - square (G0));
        const auto F00 = std::abs (square (GB) - square (G0));

        // As w0 nears pi (Nyquist), warp shrinks towards 0 and G1 approaches G; where warp
        // dominates bandTerm, G1 stays close to G0.
        const auto warp = square (square (w0) - square (pi));
        const auto bandTerm = quotient (F00 * square (pi) * square (Dw), F);
        G1SquaredNumerator = square (G0) * warp + square (G) * bandTerm;
        G1SquaredDenominator = warp + bandTerm;
        G1 = std::sqrt (quotient (G1SquaredNumerator, G1SquaredDenominator));

        const auto G01 = std::abs (square (G) - G0 * G1);
        const auto G11 = std::abs (square (G) - square (G1));
        const auto F01 = std::abs (square (GB) - G0 * G1);
        const auto F11 = std::abs (square (GB) - square (G1));

        const auto W2 = std::sqrt (quotient (G11, G00)) * square (std::tan (w0 / 2.0));
        const auto DW = (1.0 + std::sqrt (quotient (F00, F11)) * W2) * std::tan (Dw / 2.0);

        C = F11 * square (DW) - 2.0 * W2 * (F01 - std::sqrt (F00 * F11));
        D = 2.0 * W2 * (G01 - std::sqrt (G00 * G11));
        A = std::sqrt (quotient (C + D, F));
        B = std::sqrt (quotient (square (G) * C + square (GB) * D, F));

        G0W2 = G0 * W2;
        denominator = 1.0 + W2 + A;

        // At z = 1 the b terms sum to 4 G0W2 / denominator and the a terms to 4 W2 / denominator,
        // which leaves G0; at z = -1 the sums are 4 G1 / denominator and 4 / denominator, which
        // leaves G1.
        designB0 = (G1 + G0W2 + B) / denominator;
        designB1 = -2.0 * (G1 - G0W2) / denominator;
        designB2 = (G1 + G0W2 - B) / denominator;
        a0 = 1.0;
        a1 = -2.0 * (1.0 - W2) / denominator;
        a2 = (1.0 + W2 - A) / denominator;
    }

    // Feedback terms are stored negated so that the recursion only adds. The states are left
    // alone, so a redesign between blocks carries on from the running signal.
    b0 = designB0;
    b1 = designB1;
    b2 = designB2;
    minusA1 = -a1;
    minusA2 = -a2;
}

double OrfanidisBiquad::tick (int channel, double x) noexcept
{
    auto& z1 = s1[(size_t) channel];
    auto& z2 = s2[(size_t) channel];

    // The order matters: z1 needs the old z2, and both states need the new y.
    const auto y = b0 * x + z1;
    z1 = b1 * x + z2 + minusA1 * y;
    z2 = minusA2 * y + b2 * x;
    lastOutput = y;
    return y;
}

OrfanidisBiquad::Lane OrfanidisBiquad::getLane (int channel) const noexcept
{
    return { b0, b1, b2, minusA1, minusA2, s1[(size_t) channel], s2[(size_t) channel], lastOutput };
}

// Coefficients are not copied back, so a lane has to be fetched again after design().
void OrfanidisBiquad::storeLane (int channel, const Lane& lane) noexcept
{
    s1[(size_t) channel] = lane.s1;
    s2[(size_t) channel] = lane.s2;
    lastOutput = lane.lastOutput;
    flushTinyStates ((size_t) channel);
}

void OrfanidisBiquad::flushTinyStates (size_t channel) noexcept
{
    flushNegligibleStates (s1[channel], s2[channel]);
}

void OrfanidisBiquad::flushNegligibleStates (double& z1, double& z2) noexcept
{
    if (std::abs (z1) <= negligibleState && std::abs (z2) <= negligibleState)
        z1 = z2 = 0.0;
}

void OrfanidisBiquad::process (const juce::dsp::ProcessContextReplacing<double>& context) noexcept
{
    const auto& input = context.getInputBlock();
    auto& output = context.getOutputBlock();

    if (context.isBypassed)
    {
        output.copyFrom (input);
        return;
    }

    // Bounding by s1.size() keeps the state index valid; before prepare() it is 0 and the audio
    // passes unfiltered.
    const auto channels = juce::jmin (input.getNumChannels(), output.getNumChannels(), s1.size());
    const auto n = input.getNumSamples();

    for (size_t ch = 0; ch < channels; ++ch)
    {
        const auto* src = input.getChannelPointer (ch);
        auto* dst = output.getChannelPointer (ch);
        auto lane = getLane ((int) ch);

        for (size_t i = 0; i < n; ++i)
            dst[i] = lane.tick (src[i]);

        storeLane ((int) ch, lane);
    }

    // Channels beyond the block's are not filtered but flushed all the same.
    for (auto ch = channels; ch < s1.size(); ++ch)
        flushTinyStates (ch);
}
