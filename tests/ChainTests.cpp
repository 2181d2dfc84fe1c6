#include "ProcessorTestHelpers.h"

#include "processing/Identifiers.h"
#include "processing/PluginProcessor.h"

#include <gtest/gtest.h>

using namespace testing_helpers;

namespace
{


    bool hasSubnormal (const juce::AudioBuffer<double>& buffer)
    {
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                if (std::fpclassify (buffer.getSample (ch, i)) == FP_SUBNORMAL)
                    return true;
        return false;
    }

    double maxAbs (const juce::AudioBuffer<double>& buffer)
    {
        double m = 0.0;
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                m = std::max (m, std::abs (buffer.getSample (ch, i)));
        return m;
    }
}

// With every stage at its defaults the plug-in is close to transparent at any rate and
// block size, and never produces NaN, infinity or subnormal samples.
TEST (WholeChain, DefaultsAreNearlyTransparent)
{
    for (auto rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        const int prepared = 1024;
        for (auto blockSize : { 1, 17, 512, prepared })
        {
            PluginProcessor processor;
            processor.prepareToPlay (rate, prepared);

            auto signal = sine (2, (int) rate, 1000.0, rate, 0.5); // one second
            const auto inputRms = signal.getRMSLevel (0, (int) rate / 2, (int) rate / 2);
            run (processor, signal, blockSize);

            const auto label = juce::String (rate) + " Hz, block " + juce::String (blockSize);
            ASSERT_TRUE (allFinite (signal)) << label;
            EXPECT_FALSE (hasSubnormal (signal)) << label;

            const auto levelDb = juce::Decibels::gainToDecibels (signal.getRMSLevel (0, (int) rate / 2, (int) rate / 2) / inputRms);
            EXPECT_NEAR (levelDb, 0.0, 0.5) << label; // the always-on colour stages and band tolerances
        }
    }
}

TEST (WholeChain, FullDriveStaysFiniteAndBounded)
{
    for (auto rate : { 44100.0, 96000.0 })
    {
        PluginProcessor processor;
        processor.prepareToPlay (rate, 512);
        setPlain (processor, ids::voicing, 100.0f);
        setPlain (processor, ids::hammerActive, 1.0f);
        setPlain (processor, ids::oversampling, 1.0f);

        auto signal = sine (2, (int) rate * 2, 100.0, rate, 1.0);
        run (processor, signal, 512);

        ASSERT_TRUE (allFinite (signal)) << rate;
        EXPECT_LT (maxAbs (signal), 4.0) << rate; // +12 dB at most
    }
}

// The response engine draws no variation: its tremor peak sits exactly on the control's values.
TEST (ComponentDrift, ResponseEngineHasNoVariation)
{
    PluginProcessor processor;
    processor.prepareToPlay (48000, 512);
    setPlain (processor, ids::tremorGain, 0.5f);
    setPlain (processor, ids::hpFreq, 4.0f);
    setPlain (processor, ids::lpFreq, 2.0f);

    auto block = impulse (1, 512);
    for (int i = 0; i < 40; ++i)
    {
        processor.responseEngine.process (block);
        juce::Thread::sleep (5); // let the drift periods elapse
    }

    auto& tremor = processor.responseEngine.getTremorSection();
    EXPECT_FLOAT_EQ (tremor.getFrequency (0), 7.83f + 15.57f * 0.5f);
    EXPECT_FLOAT_EQ (tremor.getGain (0), 1.5f);
    EXPECT_FLOAT_EQ (tremor.getQ (1), 0.9f);
    EXPECT_NEAR (processor.responseEngine.getHighPass().getResonance(), tables::hpfQ[4], 1e-6);
    EXPECT_NEAR (processor.responseEngine.getLowPass().getResonance(), tables::lpfQ[2], 1e-6);
    EXPECT_FLOAT_EQ (processor.responseEngine.getSubsonicHighPass().getFrequency (0), 4.92f);

    for (int b = 0; b < SubProcessor::numBands; ++b)
    {
        EXPECT_EQ (processor.responseEngine.getBand (b).toleranceLeft, 0.0f);
        EXPECT_EQ (processor.responseEngine.getBand (b).toleranceRight, 0.0f);
    }
}

// The main engine's band tolerances stay inside the percentage of their gain range.
TEST (ComponentDrift, MainEngineTolerancesFollowTheTables)
{
    struct Case { int band; const juce::String& id; float gain; double percent; };
    const Case cases[] {
        { 0, ids::lbGain, 0.0f, 0.35 },  { 0, ids::lbGain, 3.0f, 0.25 }, { 1, ids::lmbGain, 10.0f, 0.4 },
        { 2, ids::hmbGain, 9.5f, 0.5 },  { 3, ids::hbGain, 3.5f, 2.0 },  { 3, ids::hbGain, 12.0f, 8.0 },
    };

    PluginProcessor processor;
    processor.prepareToPlay (48000, 64);
    juce::AudioBuffer<double> block (2, 64);

    for (auto& c : cases)
    {
        setPlain (processor, c.id, c.gain);
        double largest = 0.0;
        for (int i = 0; i < 300; ++i)
        {
            block.clear();
            run (processor, block, 64);
            auto& band = processor.mainEngine.getBand (c.band);
            EXPECT_GE (band.toleranceLeft, 0.0f);
            EXPECT_LT (band.toleranceLeft, c.percent / 100.0);
            EXPECT_LT (band.toleranceRight, c.percent / 100.0);
            largest = std::max (largest, (double) band.toleranceLeft);
        }
        EXPECT_GT (largest, c.percent / 100.0 * 0.5) << c.id << " " << c.gain; // draws do span the range
    }

    // Outside every range: 30 percent.
    processor.mainEngine.setParameter (ids::lbGain, 100.0f);
    double largest = 0.0;
    for (int i = 0; i < 300; ++i)
    {
        block.clear();
        processor.mainEngine.process (block);
        largest = std::max (largest, (double) processor.mainEngine.getBand (0).toleranceLeft);
    }
    EXPECT_GT (largest, 0.03);
    EXPECT_LT (largest, 0.3);
}

// Preparing must not start the fixed filters at their construction settings and glide
// from there: the first blocks at 96 kHz would pass through a 100 Hz low-pass.
TEST (WholeChain, FirstBlockAfterPrepareIsNotMuffled)
{
    PluginProcessor processor;
    processor.prepareToPlay (96000, 512);

    auto signal = sine (2, 512, 10000.0, 96000.0, 0.5);
    const auto inputRms = signal.getRMSLevel (0, 128, 384);
    run (processor, signal, 512);
    // A low-pass starting at 100 Hz would take tens of dB.
    EXPECT_NEAR (juce::Decibels::gainToDecibels (signal.getRMSLevel (0, 128, 384) / inputRms), 0.0, 3.0);
}

// From its first block a fresh instance, and one the host prepares again at another rate,
// sounds on both channels as an instance that has run for a while: nothing glides in from
// where preparation left it (the bands' construction settings, an undrawn right-channel
// tolerance, the shelves' and cells' gains at 0, the hammer drive at 0 dB, the mix fully
// wet). Each instance draws its own component tolerances, some 45 dB down.
TEST (WholeChain, FirstBlocksSoundAsOnceSettled)
{
    using Settings = std::vector<std::pair<const juce::String*, float>>;
    const std::pair<const char*, Settings> cases[] {
        { "Punch band", { { &ids::lbGain, 9.0f }, { &ids::lbStep, 0.0f }, { &ids::lbFreq, 100.0f } } },
        { "Peak band",  { { &ids::hmbGain, -9.0f }, { &ids::hmbType, 2.0f } } },
        { "shelves",    { { &ids::lsGain, 1.0f }, { &ids::hsGain, 1.0f } } },
        { "mix",        { { &ids::mix, 40.0f }, { &ids::lmbGain, 4.0f } } },
        { "hammer",     { { &ids::hammerActive, 1.0f }, { &ids::oversampling, 1.0f }, { &ids::voicing, 20.0f } } },
    };

    constexpr double rate = 48000.0;
    constexpr int window = 480, windows = 20;
    const auto input = noise (2, window * windows, 3, 0.25);

    const auto render = [&] (const Settings& settings, double firstRate, int settleSamples)
    {
        PluginProcessor processor;
        for (auto& [id, value] : settings)
            setPlain (processor, *id, value);

        if (firstRate > 0.0)
        {
            processor.prepareToPlay (firstRate, 512);
            auto played = noise (2, (int) firstRate / 4, 4, 0.25);
            run (processor, played, 512);
        }

        processor.prepareToPlay (rate, 512);
        juce::AudioBuffer<double> silence (2, settleSamples);
        silence.clear();
        run (processor, silence, 512);

        auto output = input;
        run (processor, output, 512);
        return output;
    };

    for (auto& [name, settings] : cases)
    {
        const auto settled = render (settings, 0.0, (int) rate * 5 / 2); // past the 2 s hammer drive ramp

        for (auto firstRate : { 0.0, 44100.0 })
        {
            const auto output = render (settings, firstRate, 0);

            for (int ch = 0; ch < 2; ++ch)
            {
                for (int w = 0; w < windows; ++w)
                {
                    double difference = 0.0, level = 0.0;
                    for (int i = w * window; i < (w + 1) * window; ++i)
                    {
                        difference += juce::square (output.getSample (ch, i) - settled.getSample (ch, i));
                        level += juce::square (settled.getSample (ch, i));
                    }

                    const auto db = 10.0 * std::log10 (difference / level);
                    EXPECT_LT (db, -30.0) << name << (firstRate > 0.0 ? ", prepared again" : ", fresh")
                                          << ", channel " << ch << ", " << w * 10 << " ms";
                }
            }
        }
    }
}
