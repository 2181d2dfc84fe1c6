#include "ProcessorTestHelpers.h"

#include "processing/Identifiers.h"
#include "processing/PluginProcessor.h"

#include <gtest/gtest.h>

using namespace testing_helpers;

namespace
{
    double maxAbs (const juce::AudioBuffer<double>& buffer, int start = 0)
    {
        double m = 0.0;
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = start; i < buffer.getNumSamples(); ++i)
                m = std::max (m, std::abs (buffer.getSample (ch, i)));
        return m;
    }

    juce::AudioBuffer<double> input (int kind, int channels, int length, double rate)
    {
        switch (kind)
        {
            case 0:  { juce::AudioBuffer<double> b (channels, length); b.clear(); return b; }
            case 1:  return noise (channels, length, 11, 1.0);
            case 2:  { juce::AudioBuffer<double> b (channels, length); for (int ch = 0; ch < channels; ++ch) juce::FloatVectorOperations::fill (b.getWritePointer (ch), ch == 0 ? 1.0 : -1.0, length); return b; }
            default: return sine (channels, length, 20000.0, rate, 1.0);
        }
    }
}

// Random values for all parameters, changed between and within sub-blocks of random size,
// on every kind of input: the output stays finite and below +40 dBFS.
TEST (BadInput, ParameterFuzz)
{
    constexpr double bound = 100.0;

    for (auto rate : { 44100.0, 96000.0, 192000.0 })
    {
        for (int kind = 0; kind < 4; ++kind)
        {
            juce::Random random ((juce::int64) rate + kind);
            PluginProcessor processor;
            processor.prepareToPlay (rate, 512);

            auto signal = input (kind, 2, (int) rate * 2, rate);
            juce::MidiBuffer midi;

            for (int start = 0; start < signal.getNumSamples();)
            {
                const auto n = juce::jmin (1 + random.nextInt (512), signal.getNumSamples() - start);

                for (int k = random.nextInt (4); k > 0; --k)
                {
                    auto& id = processor.parameterIds[random.nextInt (processor.parameterIds.size())];
                    processor.getParameters().getParameter (id)->setValueNotifyingHost (random.nextFloat());
                }

                juce::AudioBuffer<double> block (signal.getArrayOfWritePointers(), 2, start, n);
                processor.processBlock (block, midi);
                start += n;
            }

            const auto label = juce::String (rate) + " input " + juce::String (kind);
            ASSERT_TRUE (allFinite (signal)) << label;
            EXPECT_LT (maxAbs (signal), bound) << label;
        }
    }
}

TEST (BadInput, PrepareAgainInAnyOrder)
{
    PluginProcessor processor;
    juce::MidiBuffer midi;
    juce::Random random (9);

    const std::pair<double, int> preparations[] { { 48000, 512 }, { 44100, 64 }, { 192000, 2048 }, { 88200, 1 }, { 96000, 333 } };

    for (int round = 0; round < 3; ++round)
    {
        for (auto [rate, block] : preparations)
        {
            processor.prepareToPlay (rate, block);
            processor.getParameters().getParameter (ids::oversampling)->setValueNotifyingHost ((float) (round % 2));
            processor.getParameters().getParameter (ids::hammerActive)->setValueNotifyingHost (1.0f);

            auto signal = noise (2, 3000, random.nextInt(), 0.5);
            processInBlocks (signal, block, [&] (juce::AudioBuffer<double>& b) { processor.processBlock (b, midi); });
            ASSERT_TRUE (allFinite (signal)) << rate << " " << block;

            processor.releaseResources();
            auto after = noise (2, block, 3, 0.5);
            processor.processBlock (after, midi);
            ASSERT_TRUE (allFinite (after));
        }
    }
}

// NaN and infinity in the host's input must not latch the recursive filters.
TEST (BadInput, NonFiniteInputDoesNotLatch)
{
    PluginProcessor processor;
    processor.prepareToPlay (48000, 256);
    processor.getParameters().getParameter (ids::oversampling)->setValueNotifyingHost (1.0f);
    processor.getParameters().getParameter (ids::hammerActive)->setValueNotifyingHost (1.0f);
    processor.getParameters().getParameter (ids::hmbGain)->setValueNotifyingHost (1.0f);

    auto signal = sine (2, 48000, 440.0, 48000.0, 0.5);
    for (int i = 1000; i < 1100; ++i)
    {
        signal.setSample (0, i, std::numeric_limits<double>::quiet_NaN());
        signal.setSample (1, i, i % 2 == 0 ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity());
    }

    juce::MidiBuffer midi;
    processInBlocks (signal, 256, [&] (juce::AudioBuffer<double>& b) { processor.processBlock (b, midi); });

    // Finite from the first bad sample on, and the signal comes back.
    EXPECT_TRUE (allFinite (signal));
    EXPECT_GT (signal.getRMSLevel (0, 24000, 24000), 0.1);
}

// A host that prepares with a rate of 0, a negative rate or NaN and plays a block must not
// leave the instance silent or NaN for good: the next valid preparation plays normally.
TEST (BadInput, InvalidSampleRateDoesNotPoisonLaterPreparations)
{
    for (auto rate : { 0.0, -48000.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
    {
        PluginProcessor processor;
        processor.prepareToPlay (rate, 512);
        auto first = noise (2, 512, 1, 0.5);
        run (processor, first, 512);
        EXPECT_TRUE (allFinite (first)) << rate;

        processor.prepareToPlay (48000.0, 512);
        auto signal = noise (2, 24000, 2, 0.5);
        run (processor, signal, 512);
        ASSERT_TRUE (allFinite (signal)) << rate;
        EXPECT_GT (signal.getRMSLevel (0, 12000, 12000), 0.1) << rate;
    }
}

// A signal that decays into the subnormal range leaves no subnormal sample anywhere.
TEST (BadInput, DecayIntoSubnormalRange)
{
    PluginProcessor processor;
    processor.prepareToPlay (44100, 512);

    auto signal = sine (2, 44100, 50.0, 44100.0, 1.0);
    for (int i = 0; i < signal.getNumSamples(); ++i)
        for (int ch = 0; ch < 2; ++ch)
            signal.setSample (ch, i, signal.getSample (ch, i) * std::pow (10.0, -330.0 * i / signal.getNumSamples()));

    juce::MidiBuffer midi;
    processInBlocks (signal, 512, [&] (juce::AudioBuffer<double>& b) { processor.processBlock (b, midi); });

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < signal.getNumSamples(); ++i)
            ASSERT_NE (std::fpclassify (signal.getSample (ch, i)), FP_SUBNORMAL) << i;
}

// Every frequency control at the top and at the bottom of its range, every gain at one
// end, the colour stages at either extreme and the tremor at full, at the rates a host may
// use: every filter stays stable, also where a control lies at or above half the rate.
TEST (BadInput, ExtremeSettingsAtEveryRate)
{
    struct Setting { const juce::String& id; float bottom, top; };
    const Setting frequencies[] {
        { ids::lbFreq, 20.0f, 420.0f },    { ids::lmbFreq, 70.0f, 1000.0f }, { ids::hmbFreq, 800.0f, 11500.0f },
        { ids::hbFreq, 2500.0f, 18500.0f }, { ids::lsFreq, 20.0f, 5000.0f },  { ids::hsFreq, 60.0f, 18000.0f },
        { ids::hpFreq, 1.0f, 12.0f },       { ids::lpFreq, 0.0f, 7.0f },
    };
    const Setting gains[] {
        { ids::lbGain, -12.0f, 12.0f }, { ids::lmbGain, -12.0f, 12.0f }, { ids::hmbGain, -12.0f, 12.0f },
        { ids::hbGain, -12.0f, 12.0f }, { ids::lsGain, -0.5f, 1.0f },    { ids::hsGain, -0.5f, 1.0f },
        { ids::mainOut, -12.0f, 12.0f }, { ids::trimOut, -12.0f, 12.0f },
    };

    for (auto rate : { 8000.0, 22050.0, 32000.0, 44100.0, 48000.0, 96000.0 })
    for (int topFrequencies = 0; topFrequencies < 2; ++topFrequencies)
    for (int topGains = 0; topGains < 2; ++topGains)
    for (int colour = 0; colour < 2; ++colour)
    {
        PluginProcessor processor;
        for (auto* step : { &ids::lbStep, &ids::lmbStep, &ids::hmbStep, &ids::hbStep })
            setPlain (processor, *step, 0.0f);
        for (auto* type : { &ids::lbType, &ids::lmbType, &ids::hmbType, &ids::hbType })
            setPlain (processor, *type, 1.0f); // "Punchx2", the strongest shape
        for (auto* on : { &ids::hpActive, &ids::lpActive, &ids::lsActive, &ids::hsActive })
            setPlain (processor, *on, 1.0f);
        for (auto& s : frequencies)
            setPlain (processor, s.id, topFrequencies != 0 ? s.top : s.bottom);
        for (auto& s : gains)
            setPlain (processor, s.id, topGains != 0 ? s.top : s.bottom);
        setPlain (processor, ids::oversampling, (float) colour);
        setPlain (processor, ids::hammerActive, (float) colour);
        setPlain (processor, ids::voicing, colour != 0 ? 100.0f : -100.0f);
        setPlain (processor, ids::tremorGain, 1.0f);
        processor.prepareToPlay (rate, 512);

        auto signal = noise (2, (int) rate / 2, 5, 0.25);
        run (processor, signal, 512);

        const auto label = juce::String (rate) + " Hz, frequencies " + (topFrequencies != 0 ? "top" : "bottom")
                         + ", gains " + (topGains != 0 ? "top" : "bottom") + ", colour " + juce::String (colour);
        ASSERT_TRUE (allFinite (signal)) << label;
        // The top gains stack to about +74 dB where bands meet near the top of a low rate
        // (a peak of about 1300 at 22.05 kHz); a filter running away passes 1e6 within
        // this half second.
        EXPECT_LT (maxAbs (signal), 4000.0) << label;
    }
}
