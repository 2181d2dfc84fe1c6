#include "processing/Identifiers.h"
#include "processing/PluginProcessor.h"
#include "processing/SaturationCell.h"
#include "ProcessorTestHelpers.h"
#include "VectorKernelChoice.h"
#include "processing/VectorKernels.h"
#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using vectorkernels::InstructionSet;

namespace
{
    constexpr double rate = 48000.0;
    constexpr int cubic = 0, sine = 1;

    // The wide cubic clipper rounds each of its three single-precision passes twice where
    // the baseline rounds once, and the wide DC blocker sums its recursion in another order
    // (which can move the single-precision rounding of the sine chain's output by one unit).
    // Either way a cell's output stays within two units in the last place of its shaper's
    // single-precision output at the levels used here; the cells' own block and per-sample
    // forms are held to 1e-6 of each other.
    constexpr double bound = 2.5e-7;

    using ScopedChoice = testing_helpers::ScopedKernelChoice;

    struct KernelFixture : ::testing::Test
    {
        SampleRateContext context;

        void SetUp() override
        {
            if (vectorkernels::widestSupported() == InstructionSet::baseline)
                GTEST_SKIP() << "this processor runs only the baseline kernels";
            context.setSampleRate (rate);
        }

        // A prepared cell ramps its amount over 50 ms; an unprepared one applies it at once.
        std::unique_ptr<K_604> makeCell (InstructionSet set, int mode, float amount, float cutoff, bool prepared)
        {
            const ScopedChoice choice (set);
            auto cell = K_604::create (context);
            if (prepared)
                cell->prepare ({ rate, 512, 2 });
            cell->setShaperMode (mode);
            cell->setCutoff (cutoff);
            cell->setAmount (amount);
            return cell;
        }

        // The largest difference between the baseline and the widest kernels on `input`, run
        // in blocks of `blockSize` through processStereo (or processBlock for one channel).
        // Ramping: the amount ramps up from 0, and ramps again to half of it from the first
        // block past sample 1200, before the first ramp has ended.
        double largestDifference (const juce::AudioBuffer<double>& input, int mode, float amount, int blockSize, bool ramping)
        {
            auto baseline = makeCell (InstructionSet::baseline, mode, amount, 20.0f, ramping);
            auto wide = makeCell (vectorkernels::widestSupported(), mode, amount, 20.0f, ramping);
            bool changed = false;

            auto a = input, b = input;
            const auto numChannels = input.getNumChannels();

            for (int start = 0; start < input.getNumSamples(); start += blockSize)
            {
                const auto n = juce::jmin (blockSize, input.getNumSamples() - start);
                if (ramping && start >= 1200 && ! changed)
                {
                    baseline->setAmount (amount * 0.5f);
                    wide->setAmount (amount * 0.5f);
                    changed = true;
                }

                if (numChannels == 2)
                {
                    baseline->processStereo (a.getWritePointer (0) + start, a.getWritePointer (1) + start, n);
                    wide->processStereo (b.getWritePointer (0) + start, b.getWritePointer (1) + start, n);
                }
                else
                {
                    baseline->processBlock (a.getWritePointer (0) + start, n, 0);
                    wide->processBlock (b.getWritePointer (0) + start, n, 0);
                }
            }

            double largest = 0.0;
            for (int ch = 0; ch < numChannels; ++ch)
                for (int i = 0; i < input.getNumSamples(); ++i)
                {
                    const auto d = std::abs (a.getSample (ch, i) - b.getSample (ch, i));
                    if (! (d <= largest)) // also catches NaN
                        largest = d;
                }

            if (mode == sine)
            {
                for (int ch = 0; ch < juce::jmin (2, numChannels); ++ch)
                {
                    EXPECT_NEAR (wide->getDcBlockerState (ch), baseline->getDcBlockerState (ch), 1e-12);
                }
            }

            return largest;
        }
    };

    juce::AudioBuffer<double> constant (int channels, int length, double value)
    {
        juce::AudioBuffer<double> buffer (channels, length);
        for (int ch = 0; ch < channels; ++ch)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), value, length);
        return buffer;
    }

    // A logarithmic sweep from 20 Hz to 20 kHz at full scale.
    juce::AudioBuffer<double> sweep (int channels, int length)
    {
        juce::AudioBuffer<double> buffer (channels, length);
        const auto ratio = std::log (1000.0);
        for (int i = 0; i < length; ++i)
        {
            const auto t = i / rate, duration = length / rate;
            const auto phase = 2.0 * juce::MathConstants<double>::pi * 20.0 * duration / ratio * (std::exp (t / duration * ratio) - 1.0);
            for (int ch = 0; ch < channels; ++ch)
                buffer.setSample (ch, i, std::sin (phase + ch));
        }
        return buffer;
    }

    // Values on both sides of the places where the shaper's arithmetic changes course: the
    // short path for small arguments (|u| <= 1.5), the reduction's steps at odd multiples
    // of pi/2, the clipper's limits at +-1, and zero.
    juce::AudioBuffer<double> reductionEdges (int channels)
    {
        std::vector<double> values;
        const auto halfPi = juce::MathConstants<double>::halfPi;

        for (double edge : { 0.0, 1.0, 1.5, halfPi, 3.0 * halfPi, 5.0 * halfPi, 7.0 * halfPi, 21.0 * halfPi, 201.0 * halfPi })
            for (double sign : { 1.0, -1.0 })
            {
                const auto centre = (float) (sign * edge);
                auto below = centre, above = centre;
                for (int step = 0; step < 6; ++step)
                {
                    values.push_back (below);
                    values.push_back (above);
                    below = std::nextafter (below, -1000.0f);
                    above = std::nextafter (above, 1000.0f);
                }
                for (double offset : { 1e-4, 1e-3, 1e-2 })
                {
                    values.push_back (sign * edge + offset);
                    values.push_back (sign * edge - offset);
                }
            }

        juce::AudioBuffer<double> buffer (channels, (int) values.size());
        for (int ch = 0; ch < channels; ++ch)
            for (size_t i = 0; i < values.size(); ++i)
                buffer.setSample (ch, (int) i, values[(i + (size_t) ch * 7) % values.size()]);
        return buffer;
    }

    struct Signal
    {
        const char* name;
        std::function<juce::AudioBuffer<double> (int channels)> make;
    };

    const Signal signals[] {
        { "full-scale noise",   [] (int channels) { return testing_helpers::noise (channels, 6000, 3, 1.0); } },
        { "hot noise",          [] (int channels) { return testing_helpers::noise (channels, 6000, 4, 40.0); } },
        { "DC",                 [] (int channels) { return constant (channels, 3000, 0.7); } },
        { "negative DC",        [] (int channels) { return constant (channels, 3000, -1.3); } },
        { "sweep",              [] (int channels) { return sweep (channels, 24000); } },
        { "reduction edges",    [] (int channels) { return reductionEdges (channels); } },
    };
}

// Both shapers, one and two channels, settled and ramping amounts, block sizes that cross
// the kernels' passes and their register widths.
TEST_F (KernelFixture, WideKernelsMatchTheBaseline)
{
    for (const auto& signal : signals)
        for (int channels : { 1, 2 })
        {
            const auto input = signal.make (channels);

            for (int mode : { cubic, sine })
                for (float amount : { 1.0f, 0.3f })
                    for (int blockSize : { 512, 37, 1, 300 })
                    {
                        const auto label = juce::String (signal.name) + ", " + juce::String (channels) + " channel(s), "
                                         + (mode == sine ? "sine" : "cubic") + ", amount " + juce::String (amount)
                                         + ", blocks of " + juce::String (blockSize);

                        const auto settled = largestDifference (input, mode, amount, blockSize, false);
                        const auto ramping = largestDifference (input, mode, amount, blockSize, true);

                        EXPECT_LE (settled, bound) << label;
                        EXPECT_LE (ramping, bound) << label;
                    }
        }

}

// One channel runs its own form of the kernels (the DC blocker takes two groups of samples
// side by side instead of two channels); its results are the bits of the left channel of a
// stereo run, ramping or not, in blocks that leave every kind of remainder.
TEST_F (KernelFixture, OneChannelGivesTheBitsOfTheLeftOfTwo)
{
    for (int mode : { cubic, sine })
        for (bool ramping : { false, true })
        {
            auto mono = makeCell (vectorkernels::widestSupported(), mode, 0.8f, 20.0f, ramping);
            auto stereo = makeCell (vectorkernels::widestSupported(), mode, 0.8f, 20.0f, ramping);
            auto one = testing_helpers::noise (1, 5000, 11, 3.0);
            auto two = testing_helpers::noise (2, 5000, 12, 3.0);
            two.copyFrom (0, 0, one, 0, 0, 5000);

            int start = 0;
            for (int n : { 512, 13, 8, 4, 1, 300, 7, 256, 3899 })
            {
                mono->processBlock (one.getWritePointer (0) + start, n, 0);
                stereo->processStereo (two.getWritePointer (0) + start, two.getWritePointer (1) + start, n);
                start += n;
            }

            ASSERT_EQ (start, one.getNumSamples());
            for (int i = 0; i < start; ++i)
                ASSERT_EQ (one.getSample (0, i), two.getSample (0, i)) << (mode == sine ? "sine" : "cubic") << ", sample " << i;
            if (mode == sine)
                EXPECT_EQ (mono->getDcBlockerState (0), stereo->getDcBlockerState (0));
        }
}

// The response engine draws no random variation outside the Hammer stage's transformer
// filters, so without Hammer, engines built under both choices differ only by the cells'
// rounding: every stage, the shared loops, on a unit sample and on noise.
TEST (EngineKernels, ResponseEnginesAgreeUnderBothChoices)
{
    if (vectorkernels::widestSupported() == InstructionSet::baseline)
        GTEST_SKIP() << "this processor runs only the baseline kernels";

    for (bool coloured : { false, true }) // boosted bands, then also Voicing 100 and "OS"
    {
        std::unique_ptr<PluginProcessor> processors[2];
        for (int k = 0; k < 2; ++k)
        {
            const ScopedChoice choice (k == 0 ? InstructionSet::baseline : vectorkernels::widestSupported());
            processors[k] = std::make_unique<PluginProcessor>();
            processors[k]->prepareToPlay (48000.0, 512);

            for (auto* id : { &ids::lbGain, &ids::lmbGain, &ids::hmbGain, &ids::hbGain })
                testing_helpers::setPlain (*processors[k], *id, 9.0f);
            testing_helpers::setPlain (*processors[k], ids::lpActive, 1.0f);
            testing_helpers::setPlain (*processors[k], ids::lpFreq, 6.0f);
            testing_helpers::setPlain (*processors[k], ids::hpFreq, 6.0f);
            if (coloured)
            {
                testing_helpers::setPlain (*processors[k], ids::oversampling, 1.0f);
                testing_helpers::setPlain (*processors[k], ids::voicing, 100.0f);
            }
        }

        for (auto* make : { +[] { return testing_helpers::impulse (1, 8192); }, +[] { return testing_helpers::noise (1, 8192, 8, 0.5); } })
        {
            auto a = make(), b = a;
            testing_helpers::processInBlocks (a, 512, [&] (juce::AudioBuffer<double>& piece) { processors[0]->responseEngine.process (piece); });
            testing_helpers::processInBlocks (b, 512, [&] (juce::AudioBuffer<double>& piece) { processors[1]->responseEngine.process (piece); });

            double largest = 0.0;
            for (int i = 0; i < a.getNumSamples(); ++i)
                largest = std::max (largest, std::abs (a.getSample (0, i) - b.getSample (0, i)));

            EXPECT_LE (largest, 1e-6) << (coloured ? "Voicing and OS" : "boosted bands");
        }
    }
}
