#include "processing/StereoOversampler.h"
#include "TestHelpers.h"
#include "VectorKernelChoice.h"

#include <gtest/gtest.h>

using vectorkernels::InstructionSet;
using Library = juce::dsp::Oversampling<double>;

namespace
{
    constexpr int maximumBlock = 512;

    double largestDifference (const juce::dsp::AudioBlock<double>& a, const juce::dsp::AudioBlock<double>& b)
    {
        double largest = 0.0;
        for (size_t ch = 0; ch < a.getNumChannels(); ++ch)
            for (size_t i = 0; i < a.getNumSamples(); ++i)
            {
                const auto d = std::abs (a.getSample ((int) ch, (int) i) - b.getSample ((int) ch, (int) i));
                if (! (d <= largest))
                    largest = d;
            }
        return largest;
    }

    // Up-samples `input` with both oversamplers in blocks of varying sizes, bends the
    // up-sampled signal the same way in both (so that the down-sampler sees new content),
    // down-samples, and returns the largest difference of the up- and the down-sampled
    // signals.
    std::pair<double, double> compare (Library& reference, StereoOversampler& stereo, const juce::AudioBuffer<double>& input)
    {
        auto a = input, b = input;
        const int blockSizes[] { 512, 37, 1, 300, 64, 511 };
        double up = 0.0, down = 0.0;
        int start = 0;

        for (int k = 0; start < input.getNumSamples(); ++k)
        {
            const auto n = juce::jmin (blockSizes[k % 6], input.getNumSamples() - start);
            auto blockA = juce::dsp::AudioBlock<double> (a).getSubBlock ((size_t) start, (size_t) n);
            auto blockB = juce::dsp::AudioBlock<double> (b).getSubBlock ((size_t) start, (size_t) n);

            auto upA = reference.processSamplesUp (blockA);
            auto upB = stereo.processSamplesUp (blockB);
            // JUCE's later stages keep two channels whatever the input has; the stereo
            // oversampler hands back only the input's.
            EXPECT_EQ (upA.getNumSamples(), upB.getNumSamples());
            EXPECT_EQ (upB.getNumChannels(), input.getNumChannels());
            up = juce::jmax (up, largestDifference (upB, upA));

            for (auto* block : { &upA, &upB })
                for (size_t ch = 0; ch < block->getNumChannels(); ++ch)
                    for (size_t i = 0; i < block->getNumSamples(); ++i)
                        block->setSample ((int) ch, (int) i, std::tanh (2.0 * block->getSample ((int) ch, (int) i)));

            reference.processSamplesDown (blockA);
            stereo.processSamplesDown (blockB);
            start += n;
        }

        down = largestDifference (juce::dsp::AudioBlock<double> (a), juce::dsp::AudioBlock<double> (b));
        return { up, down };
    }
}

// At both factors the engine selects (2x, 4x) and at 8x, on one and two channels, with the
// baseline and the widest kernels.
TEST (StereoOversampler, MatchesJuceStagesUpAndDown)
{
    for (auto set : { InstructionSet::baseline, vectorkernels::widestSupported() })
        for (size_t factorIndex : { 1u, 2u, 3u })
            for (int channels : { 2, 1 })
            {
                const testing_helpers::ScopedKernelChoice choice (set);
                const auto label = juce::String (vectorkernels::getName (set)) + ", factor " + juce::String (1 << factorIndex)
                                 + ", " + juce::String (channels) + " channel(s)";

                Library reference (2, factorIndex, Library::filterHalfBandPolyphaseIIR, true, false);
                StereoOversampler stereo (factorIndex, false);
                ASSERT_FALSE (stereo.usesLibraryStages()) << label;

                reference.numChannels = (size_t) channels;
                stereo.setNumChannels ((size_t) channels);
                reference.initProcessing (maximumBlock);
                stereo.initProcessing (maximumBlock);

                EXPECT_EQ (stereo.getLatencyInSamples(), reference.getLatencyInSamples()) << label;
                EXPECT_EQ (stereo.getOversamplingFactor(), reference.getOversamplingFactor()) << label;

                // Noise, then an impulse whose tails decay through the stages' flush to zero.
                auto signal = testing_helpers::noise (channels, 3000, 5, 0.9);
                auto impulse = testing_helpers::impulse (channels, 40000);
                for (auto* input : { &signal, &impulse })
                {
                    const auto [up, down] = compare (reference, stereo, *input);
                    EXPECT_LE (up, 1e-12) << label;
                    EXPECT_LE (down, 1e-12) << label;
                }

                // After a reset both start again from silence.
                reference.reset();
                stereo.reset();
                const auto [up, down] = compare (reference, stereo, signal);
                EXPECT_LE (up, 1e-12) << label << ", after reset";
                EXPECT_LE (down, 1e-12) << label << ", after reset";
            }
}

// Factor 1 and the baseline choice run JUCE's own stages.
TEST (StereoOversampler, LibraryStagesWhereAsked)
{
    EXPECT_TRUE (StereoOversampler (0, false).usesLibraryStages());
    EXPECT_TRUE (StereoOversampler (2, true).usesLibraryStages());
    EXPECT_EQ (StereoOversampler (2, true).getLatencyInSamples(),
               Library (2, 2, Library::filterHalfBandPolyphaseIIR, true, false).getLatencyInSamples());
}
