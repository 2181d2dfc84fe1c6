/*
 * Runs a two-pole state-variable filter in place on blocks of one or two channels, either alone or
 * as two filters in one pass over the samples. The setters and prepare() store their values and
 * derive the coefficients g, R2 and h at once, so processing only reads them. Processing picks the
 * loop for the filter types once per block, runs it on local copies of the coefficients and
 * states, then stores the states back for the next block. When the library filter exists, it does
 * the audio work and receives each setting too.
 */
#include "TptFilter.h"

// `second` may be null. Every channel of both filters in one loop over the samples.
template <TptFilter::Type firstType, TptFilter::Type secondType>
void runSeries (TptFilter& first, TptFilter* second, juce::dsp::AudioBlock<double>& block) noexcept
{
    using Lane = TptFilter::Lane;
    const auto channels = first.channelsOf (block);
    const auto n = block.getNumSamples();
    const auto laneOf = [] (const TptFilter& f, size_t ch) { return Lane { f.g, f.h, f.R2, f.s1[ch], f.s2[ch] }; };

    // Locals, because the samples are doubles like the filter members: writing a sample could
    // alias a state and force a reload each time. With no second filter, b stays zeroed and is
    // never ticked.
    Lane a[TptFilter::maximumChannels], b[TptFilter::maximumChannels];
    for (size_t ch = 0; ch < channels; ++ch)
    {
        a[ch] = laneOf (first, ch);
        b[ch] = second != nullptr ? laneOf (*second, ch) : Lane {};
    }

    if (channels == 2)
    {
        auto* left = block.getChannelPointer (0);
        auto* right = block.getChannelPointer (1);

        for (size_t i = 0; i < n; ++i)
        {
            auto l = a[0].tick<firstType> (left[i]);
            auto r = a[1].tick<firstType> (right[i]);
            if (second != nullptr)
            {
                l = b[0].tick<secondType> (l);
                r = b[1].tick<secondType> (r);
            }
            left[i] = l;
            right[i] = r;
        }
    }
    else if (channels == 1)
    {
        auto* samples = block.getChannelPointer (0);

        for (size_t i = 0; i < n; ++i)
        {
            auto x = a[0].tick<firstType> (samples[i]);
            if (second != nullptr)
                x = b[0].tick<secondType> (x);
            samples[i] = x;
        }
    }

    // Without this the next block would resume from old states and click at the boundary.
    for (size_t ch = 0; ch < channels; ++ch)
    {
        first.s1[ch] = a[ch].s1;
        first.s2[ch] = a[ch].s2;
        if (second != nullptr)
        {
            second->s1[ch] = b[ch].s1;
            second->s2[ch] = b[ch].s2;
        }
    }

    first.snapToZero();
    if (second != nullptr)
        second->snapToZero();
}

namespace
{
    // Turns the runtime type into a compile-time constant, so tick() has no type branch per
    // sample. A value outside the three cases runs as low-pass, matching the final branch of
    // tick().
    template <typename Function>
    void forType (TptFilter::Type type, Function&& f)
    {
        using Type = TptFilter::Type;
        switch (type)
        {
            case Type::bandpass: f (std::integral_constant<Type, Type::bandpass> {}); break;
            case Type::highpass: f (std::integral_constant<Type, Type::highpass> {}); break;
            case Type::lowpass:
            default:             f (std::integral_constant<Type, Type::lowpass> {}); break;
        }
    }
}

//==============================================================================
TptFilter::TptFilter (bool useLibrary)
{
    if (useLibrary)
        library = std::make_unique<juce::dsp::StateVariableTPTFilter<double>>();

    // The coefficients start at zero; this derives them from the default cutoff and resonance.
    update();
}

TptFilter::~TptFilter() = default;

void TptFilter::setType (Type newType)
{
    // The type only selects which output tick() returns, so coefficients and states stay valid.
    filterType = newType;
    if (library != nullptr)
        library->setType (newType);
}

void TptFilter::setCutoffFrequency (double newCutoffFrequencyHz)
{
    jassert (juce::isPositiveAndBelow (newCutoffFrequencyHz, sampleRate * 0.5));
    cutoffFrequency = newCutoffFrequencyHz;
    update();
    if (library != nullptr)
        library->setCutoffFrequency (newCutoffFrequencyHz);
}

void TptFilter::setResonance (double newResonance)
{
    jassert (newResonance > 0.0);
    resonance = newResonance;
    update();
    if (library != nullptr)
        library->setResonance (newResonance);
}

void TptFilter::prepare (const juce::dsp::ProcessSpec& spec)
{
    jassert (spec.sampleRate > 0 && spec.numChannels > 0 && spec.numChannels <= maximumChannels);
    sampleRate = spec.sampleRate;
    numChannels = juce::jlimit ((size_t) 1, maximumChannels, (size_t) spec.numChannels);
    // Clears the states, which belong to the previous stream; update() then needs the new sample
    // rate stored above.
    reset();
    update();

    if (library != nullptr)
        library->prepare (spec);
}

void TptFilter::reset() noexcept
{
    s1.fill (0.0);
    s2.fill (0.0);
    if (library != nullptr)
        library->reset();
}

void TptFilter::update() noexcept
{
    // For example, 1000 Hz at 44100 Hz with resonance 0.7071 gives g = 0.0714, R2 = 1.414 and h =
    // 1 / 1.106 = 0.904.
    g  = std::tan (juce::MathConstants<double>::pi * cutoffFrequency / sampleRate);
    R2 = 1.0 / resonance;
    h  = 1.0 / (1.0 + R2 * g + g * g);
}

void TptFilter::snapToZero() noexcept
{
   #if JUCE_DSP_ENABLE_SNAP_TO_ZERO
    for (size_t ch = 0; ch < numChannels; ++ch)
    {
        juce::dsp::util::snapToZero (s1[ch]);
        juce::dsp::util::snapToZero (s2[ch]);
    }
   #endif
}

size_t TptFilter::channelsOf (const juce::dsp::AudioBlock<double>& block) const noexcept
{
    jassert (block.getNumChannels() <= numChannels);
    // Limits the loop to channels that have state; further channels pass through unfiltered.
    return juce::jmin (block.getNumChannels(), numChannels);
}

void TptFilter::process (juce::dsp::AudioBlock<double> block) noexcept
{
    if (library != nullptr)
    {
        library->process (juce::dsp::ProcessContextReplacing<double> (block));
        return;
    }

    forType (filterType, [&] (auto t) { runSeries<decltype (t)::value, decltype (t)::value> (*this, nullptr, block); });
}

void TptFilter::processInSeries (TptFilter& first, TptFilter& second, juce::dsp::AudioBlock<double> block) noexcept
{
    // One filter passed twice would start both lanes from the same states, and the second store
    // would overwrite the first.
    jassert (&first != &second);

    // The shared loop takes its channel count from the first filter alone, so differing counts run
    // one after the other.
    if (first.library != nullptr || second.library != nullptr || first.numChannels != second.numChannels)
    {
        first.process (block);
        second.process (block);
        return;
    }

    // Nested, so each pair of types gets its own loop.
    forType (first.filterType, [&] (auto a)
    {
        forType (second.filterType, [&] (auto b) { runSeries<decltype (a)::value, decltype (b)::value> (first, &second, block); });
    });
}
