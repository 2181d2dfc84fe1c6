/*
 * Runs TptFilter and JUCE's state variable filter side by side on the same signal and demands
 * equal samples. Both kinds get the same settings in the same order through configure and then
 * process their own copy of the input in place, block by block. Filter state carries over from
 * block to block, so a deviation in one block can also show in later ones.
 */
#include "processing/TptFilter.h"
#include "TestHelpers.h"

#include <gtest/gtest.h>

namespace
{
    using Type = juce::dsp::StateVariableTPTFilterType;
    using Library = juce::dsp::StateVariableTPTFilter<double>;

    // A template, so that the reference and the filter under test go through the very same calls.
    template <typename Filter>
    void configure (Filter& filter, Type type, double cutoff, double resonance, int channels)
    {
        filter.setType (type);
        filter.prepare ({ 48000.0, 512, (juce::uint32) channels });
        filter.setCutoffFrequency (cutoff);
        filter.setResonance (resonance);
    }
}

// The same bits as JUCE's filter: each type, one and two channels, settings changed between
// blocks, one filter and two in series, and an impulse decaying through the flush to zero.
TEST (TptFilter, MatchesJuceFilterExactly)
{
    for (auto type : { Type::lowpass, Type::highpass, Type::bandpass })
        for (int channels : { 1, 2 })
            for (bool series : { false, true })
            {
                const auto label = juce::String ((int) type) + ", " + juce::String (channels) + " channel(s)" + (series ? ", in series" : "");
                // New filters for every combination, so no state is left from the one before.
                Library referenceA, referenceB;
                TptFilter a (false), b (false);
                configure (referenceA, type, 1200.0, 0.9, channels);
                configure (a, type, 1200.0, 0.9, channels);
                configure (referenceB, Type::lowpass, 300.0, 2.0, channels);
                configure (b, Type::lowpass, 300.0, 2.0, channels);
                EXPECT_EQ (a.getCutoffFrequency(), referenceA.getCutoffFrequency());
                EXPECT_EQ (a.getResonance(), referenceA.getResonance());

                auto signal = testing_helpers::noise (channels, 4000, 9, 1.0);
                // Replaces the second half of the noise with a single 1 at sample 2000 and silence
                // after it, which lets the filters ring out over the last 2000 samples.
                for (int i = 2000; i < 4000; ++i)
                    for (int ch = 0; ch < channels; ++ch)
                        signal.setSample (ch, i, i == 2000 ? 1.0 : 0.0);
                auto expected = signal, actual = signal;

                int start = 0;
                // The sizes add up to the 4000 samples, with blocks starting at 0, 512, 549, 550,
                // 1550 and 2000. The last therefore begins right at the impulse.
                for (int n : { 512, 37, 1, 1000, 450, 2000 })
                {
                    // Reached only because a block starts exactly at 1550; with other sizes the
                    // settings would silently stay unchanged. Nothing is reset here, so the new
                    // settings act on the state already built up.
                    if (start == 1550)
                    {
                        referenceA.setCutoffFrequency (5000.0);
                        a.setCutoffFrequency (5000.0);
                        referenceB.setResonance (0.6);
                        b.setResonance (0.6);
                    }

                    auto e = juce::dsp::AudioBlock<double> (expected).getSubBlock ((size_t) start, (size_t) n);
                    auto x = juce::dsp::AudioBlock<double> (actual).getSubBlock ((size_t) start, (size_t) n);
                    referenceA.process (juce::dsp::ProcessContextReplacing<double> (e));
                    if (series)
                    {
                        // The reference runs the second filter over the finished output of the
                        // first, while processInSeries takes both in one call and must arrive at
                        // the same samples.
                        referenceB.process (juce::dsp::ProcessContextReplacing<double> (e));
                        TptFilter::processInSeries (a, b, x);
                    }
                    else
                    {
                        a.process (x);
                    }
                    start += n;
                }

                for (int ch = 0; ch < channels; ++ch)
                    for (int i = 0; i < signal.getNumSamples(); ++i)
                        ASSERT_EQ (actual.getSample (ch, i), expected.getSample (ch, i)) << label << ", sample " << i;
            }
}
