#include "ProcessorTestHelpers.h"

#include "processing/Identifiers.h"
#include "processing/PluginProcessor.h"

#include <gtest/gtest.h>

#include <thread>

using namespace testing_helpers;

namespace
{


    int peakIndex (const juce::AudioBuffer<double>& buffer, int channel)
    {
        int best = 0;
        for (int i = 1; i < buffer.getNumSamples(); ++i)
            if (std::abs (buffer.getSample (channel, i)) > std::abs (buffer.getSample (channel, best)))
                best = i;
        return best;
    }

    int oversamplerLatency (int factorIndex)
    {
        juce::dsp::Oversampling<double> os (2, (size_t) factorIndex, juce::dsp::Oversampling<double>::filterHalfBandPolyphaseIIR, true, false);
        return (int) os.getLatencyInSamples();
    }
}

// "OS" x "Hammer SW" x the colour stage flags x sample rate -> oversampling factor and latency,
// and the latency is exactly the delay of the dry path and of the host-bypass path.
TEST (EngineLatency, OversamplingChoiceAndReportedLatency)
{
    const double rates[] { 44100, 48000, 88200, 96000, 176400 };

    for (auto rate : rates)
    {
        const auto expectedIndex = rate < 88200 ? 2 : rate <= 96000 ? 1 : 0;

        for (int os = 0; os < 2; ++os)
        for (int hammer = 0; hammer < 2; ++hammer)
        for (int colourFlags = 0; colourFlags < 2; ++colourFlags)
        {
            PluginProcessor processor;
            processor.setStageFlag (ids::voicing, colourFlags);
            processor.setStageFlag (ids::tremorGain, colourFlags);
            processor.prepareToPlay (rate, 512);
            setPlain (processor, ids::oversampling, (float) os);
            setPlain (processor, ids::hammerActive, (float) hammer);

            int expectedLatency = 0;
            if (os != 0)
            {
                if (hammer != 0)
                    expectedLatency += oversamplerLatency (expectedIndex);
                if (colourFlags != 0)
                    expectedLatency += oversamplerLatency (expectedIndex);
            }

            const auto label = juce::String (rate) + " os " + juce::String (os) + " hammer " + juce::String (hammer) + " flags " + juce::String (colourFlags);
            EXPECT_EQ (processor.mainEngine.getOversamplingIndex(), os != 0 ? expectedIndex : 0) << label;
            EXPECT_EQ (processor.mainEngine.getLatencySamples(), expectedLatency) << label;
            EXPECT_EQ (processor.getLatencySamples(), expectedLatency) << label; // reported at once

            if (os == 0 || expectedLatency == 0 || rate != 48000)
                continue;

            // Mix 100 leaves only the latency-aligned dry copy: an impulse arrives after exactly the latency.
            setPlain (processor, ids::mix, 100.0f);
            auto warmUp = noise (2, 48000, 1, 0.0);
            run (processor, warmUp, 512); // let the mixer's gains glide to dry only
            auto impulseBuffer = impulse (2, 4096);
            run (processor, impulseBuffer, 512);
            EXPECT_EQ (peakIndex (impulseBuffer, 0), expectedLatency) << label;
            EXPECT_NEAR (impulseBuffer.getSample (0, expectedLatency), 1.0, 1e-9) << label;

            // Host bypass delays by the same amount while "OS" is on.
            auto bypassed = impulse (2, 4096);
            juce::MidiBuffer midi;
            processInBlocks (bypassed, 512, [&] (juce::AudioBuffer<double>& block) { processor.processBlockBypassed (block, midi); });
            EXPECT_EQ (peakIndex (bypassed, 1), expectedLatency) << label;
            EXPECT_EQ (bypassed.getSample (1, expectedLatency), 1.0) << label;
        }
    }
}

// The stage gesture holds the Voicing and Tremor Gain stages off while "OS" is switched on:
// once they are back the colour oversampler's latency counts again, in the dry copy's
// delay and in what the host is told.
TEST (EngineLatency, FollowsTheColourStageFlags)
{
    PluginProcessor processor;
    processor.prepareToPlay (48000, 512);
    setPlain (processor, ids::mix, 100.0f); // only the latency-aligned dry copy

    processor.setStageFlag (ids::voicing, 0);
    processor.setStageFlag (ids::tremorGain, 0);
    setPlain (processor, ids::oversampling, 1.0f);
    EXPECT_EQ (processor.getLatencySamples(), 0);

    processor.setStageFlag (ids::voicing, 1);
    processor.setStageFlag (ids::tremorGain, 1);
    const auto expected = oversamplerLatency (2);
    EXPECT_EQ (processor.mainEngine.getLatencySamples(), expected);
    EXPECT_EQ (processor.getLatencySamples(), expected); // reported at once

    auto buffer = impulse (2, 4096);
    run (processor, buffer, 512);
    EXPECT_EQ (peakIndex (buffer, 0), expected);
}

TEST (EngineBypass, WithoutLatencyIsBitIdentical)
{
    PluginProcessor processor;
    processor.prepareToPlay (48000, 256);
    setPlain (processor, ids::bypass, 1.0f);
    setPlain (processor, ids::hmbGain, 9.0f);
    setPlain (processor, ids::hammerActive, 1.0f);

    const auto input = noise (2, 5000, 7);
    auto output = input;
    run (processor, output, 256);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < input.getNumSamples(); ++i)
            ASSERT_EQ (output.getSample (ch, i), input.getSample (ch, i));

    // Host bypass with "OS" off passes the block untouched as well.
    setPlain (processor, ids::bypass, 0.0f);
    auto hostBypassed = input;
    juce::MidiBuffer midi;
    processor.processBlockBypassed (hostBypassed, midi);
    for (int i = 0; i < input.getNumSamples(); ++i)
        ASSERT_EQ (hostBypassed.getSample (0, i), input.getSample (0, i));
}

TEST (ProcessorLayouts, MonoAndStereoOnly)
{
    PluginProcessor processor;
    using Set = juce::AudioChannelSet;

    const auto layout = [] (Set in, Set out)
    {
        juce::AudioProcessor::BusesLayout l;
        l.inputBuses.add (in);
        l.outputBuses.add (out);
        return l;
    };

    EXPECT_TRUE (processor.checkBusesLayoutSupported (layout (Set::mono(), Set::mono())));
    EXPECT_TRUE (processor.checkBusesLayoutSupported (layout (Set::stereo(), Set::stereo())));
    EXPECT_FALSE (processor.checkBusesLayoutSupported (layout (Set::mono(), Set::stereo())));
    EXPECT_FALSE (processor.checkBusesLayoutSupported (layout (Set::stereo(), Set::mono())));
    EXPECT_FALSE (processor.checkBusesLayoutSupported (layout (Set::createLCR(), Set::createLCR())));
    EXPECT_FALSE (processor.checkBusesLayoutSupported (layout (Set::quadraphonic(), Set::quadraphonic())));
}

TEST (ProcessorBlocks, HostBlocksLargerThanPreparedAreProcessedInPieces)
{
    PluginProcessor processor;
    processor.prepareToPlay (44100, 64);
    setPlain (processor, ids::bypass, 1.0f); // no latency: the output must equal the input

    auto input = noise (2, 1000, 3);
    auto output = input;
    juce::MidiBuffer midi;
    processor.processBlock (output, midi); // 1000 > 64

    for (int i = 0; i < input.getNumSamples(); ++i)
        ASSERT_EQ (output.getSample (1, i), input.getSample (1, i));

    juce::AudioBuffer<float> floats (2, 1000);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 1000; ++i)
            floats.setSample (ch, i, (float) input.getSample (ch, i));
    processor.processBlock (floats, midi);
    for (int i = 0; i < input.getNumSamples(); ++i)
        ASSERT_EQ (floats.getSample (0, i), (float) input.getSample (0, i));
}

TEST (EngineParameters, StepSwitchSnapsToActualFrequencies)
{
    PluginProcessor processor;
    processor.prepareToPlay (44100, 512);
    juce::AudioBuffer<double> block (2, 64);
    block.clear();

    setPlain (processor, ids::lbFreq, 100.0f);
    setPlain (processor, ids::lmbFreq, 125.0f);
    run (processor, block, 64);
    EXPECT_FLOAT_EQ (processor.mainEngine.getBand (0).frequency, 99.0f);
    EXPECT_FLOAT_EQ (processor.mainEngine.getBand (1).frequency, 124.0f);

    setPlain (processor, ids::lbStep, 0.0f);
    run (processor, block, 64);
    EXPECT_FLOAT_EQ (processor.mainEngine.getBand (0).frequency, 100.0f);
    EXPECT_FLOAT_EQ (processor.responseEngine.params.bandStep[0].load(), 0.0f);
}

TEST (EngineParameters, FrequencyHuntingForcesAndRestoresGains)
{
    PluginProcessor processor;
    processor.prepareToPlay (44100, 512);
    juce::AudioBuffer<double> block (2, 64);
    block.clear();

    setPlain (processor, ids::lbGain, 3.0f);
    setPlain (processor, ids::hbGain, -4.0f);
    processor.enterFrequencyHunting (1, 0);
    setPlain (processor, ids::hbGain, -5.0f); // automation while hunting: forced as well
    run (processor, block, 64);
    EXPECT_FLOAT_EQ (processor.mainEngine.getBand (0).gain, 12.0f);
    EXPECT_FLOAT_EQ (processor.mainEngine.getBand (3).gain, 12.0f);
    EXPECT_EQ (processor.mainEngine.getHuntingBand(), 1);

    processor.enterFrequencyHunting (1, 1);
    run (processor, block, 64);
    EXPECT_FLOAT_EQ (processor.mainEngine.getBand (0).gain, -12.0f);

    processor.mainEngine.leaveFrequencyHunting();
    processor.responseEngine.leaveFrequencyHunting();
    run (processor, block, 64);
    EXPECT_FLOAT_EQ (processor.mainEngine.getBand (0).gain, 3.0f);
    EXPECT_FLOAT_EQ (processor.mainEngine.getBand (3).gain, -5.0f);
    EXPECT_EQ (processor.mainEngine.getHuntingBand(), -1);
    EXPECT_EQ (processor.mainEngine.getHuntingMode(), 2);
}

TEST (EngineParameters, StageFlags)
{
    PluginProcessor processor;
    EXPECT_TRUE (processor.getStageFlag (ids::bypass)); // no such flag
    EXPECT_TRUE (processor.getStageFlag ("nonsense"));
    processor.setStageFlag (ids::lbStepFreq, 0);
    EXPECT_FALSE (processor.getStageFlag (ids::lbStepFreq));
    EXPECT_FALSE (processor.responseEngine.getStageFlag (ids::lbStepFreq));
    processor.setStageFlag (ids::bypass, 0); // ignored
    EXPECT_TRUE (processor.getStageFlag (ids::bypass));
}

// The Mix stage flag cleared: the output is the processed signal whatever "Mix" says.
TEST (EngineParameters, MixClampsAndItsStageFlag)
{
    const auto outputWith = [] (float mix, bool mixFlag)
    {
        PluginProcessor processor;
        processor.prepareToPlay (48000, 512);
        processor.setStageFlag (ids::mix, mixFlag ? 1 : 0);
        setPlain (processor, ids::mainOut, -12.0f);
        processor.mainEngine.setParameter (ids::mix, mix); // beyond the host range on purpose
        auto warmUp = noise (2, 48000, 2, 0.0);
        run (processor, warmUp, 512);
        auto signal = sine (2, 4800, 1000.0, 48000.0, 0.5);
        run (processor, signal, 512);
        return signal.getRMSLevel (0, 2400, 2400);
    };

    const auto dryRms = 0.5 / std::sqrt (2.0);
    EXPECT_NEAR (outputWith (150.0f, true), dryRms, 1e-3);           // clamped to dry only
    EXPECT_NEAR (outputWith (-20.0f, true), dryRms * 0.2512, 2e-2);   // clamped to processed only: -12 dB
    EXPECT_NEAR (outputWith (100.0f, false), dryRms * 0.2512, 2e-2);  // flag off: processed
}

// Parameters change from two threads while a third processes; run under ThreadSanitizer too.
TEST (EngineConcurrency, ParametersFromTwoThreadsWhileProcessing)
{
    PluginProcessor processor;
    processor.prepareToPlay (48000, 256);

    std::atomic<bool> stop { false };
    const auto changer = [&] (int seed)
    {
        juce::Random random (seed);
        while (! stop.load())
        {
            auto& id = processor.parameterIds[random.nextInt (processor.parameterIds.size())];
            if (id == ids::bypass)
                continue;
            processor.getParameters().getParameter (id)->setValueNotifyingHost (random.nextFloat());
            if (random.nextInt (50) == 0)
                processor.setStageFlag (processor.parameterIds[random.nextInt (processor.parameterIds.size())], random.nextInt (2));
        }
    };

    std::thread a (changer, 1), b (changer, 2);
    std::thread audio ([&]
    {
        auto buffer = noise (2, 256, 5, 0.5);
        juce::MidiBuffer midi;
        for (int i = 0; i < 400; ++i)
        {
            processor.processBlock (buffer, midi);
            for (int ch = 0; ch < 2; ++ch)
                for (int s = 0; s < 256; ++s)
                    if (! std::isfinite (buffer.getSample (ch, s)))
                        buffer.setSample (ch, s, 0.0);
        }
    });

    // The message thread meanwhile runs the drift timers, the processor's timers and the
    // response engine, as the response curve's timers do.
    auto response = impulse (1, 256);
    for (int i = 0; i < 100; ++i)
    {
        processor.responseEngine.process (response);
        pumpMessages (3);
    }

    audio.join();
    stop.store (true);
    a.join();
    b.join();
    SUCCEED();
}

// The 32-bit path runs the same 64-bit chain: the outputs differ by float rounding and by
// the component tolerances that each instance draws at random (around -45 dB here, never
// near -30 dB; a conversion fault would show at 0 dB).
TEST (ProcessorPrecision, SingleAndDoublePrecisionAgree)
{
    const auto input = sine (2, 48000, 1000.0, 48000.0, 0.5);

    PluginProcessor doubles, floats;
    for (auto* p : { &doubles, &floats })
    {
        p->prepareToPlay (48000, 512);
        setPlain (*p, ids::hmbGain, 6.0f);
    }

    auto d = input;
    run (doubles, d, 512);

    juce::AudioBuffer<float> f (2, input.getNumSamples());
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < input.getNumSamples(); ++i)
            f.setSample (ch, i, (float) input.getSample (ch, i));
    juce::MidiBuffer midi;
    for (int start = 0; start < f.getNumSamples(); start += 512)
    {
        juce::AudioBuffer<float> block (f.getArrayOfWritePointers(), 2, start, juce::jmin (512, f.getNumSamples() - start));
        floats.processBlock (block, midi);
    }

    double difference = 0.0, level = 0.0;
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 24000; i < input.getNumSamples(); ++i)
        {
            difference += juce::square (d.getSample (ch, i) - (double) f.getSample (ch, i));
            level += juce::square (d.getSample (ch, i));
        }

    EXPECT_LT (10.0 * std::log10 (difference / level), -30.0);
}

// A 32-bit host block of one channel must not narrow the stereo blocks that follow it:
// with "Polarity" on, both channels of the next block come out inverted.
TEST (ProcessorPrecision, OneChannelFloatBlockLeavesLaterBlocksWhole)
{
    PluginProcessor processor;
    processor.prepareToPlay (48000, 512);
    setPlain (processor, ids::polarity, 1.0f);

    juce::MidiBuffer midi;
    juce::AudioBuffer<float> mono (1, 512);
    mono.clear();
    processor.processBlock (mono, midi);

    const auto input = sine (2, 512, 1000.0, 48000.0, 0.5);
    juce::AudioBuffer<float> stereo (2, 512);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 512; ++i)
            stereo.setSample (ch, i, (float) input.getSample (ch, i));
    processor.processBlock (stereo, midi);

    for (int ch = 0; ch < 2; ++ch)
    {
        double largestError = 0.0;
        for (int i = 0; i < 512; ++i)
            largestError = std::max (largestError, std::abs ((double) stereo.getSample (ch, i) + input.getSample (ch, i)));
        EXPECT_LT (largestError, 0.05) << "channel " << ch; // the colour stages and tolerances move it a little
    }
}

// The modified marker counts parameter changes only while change tracking runs, and never
// "Bypass" or "Dump Info".
TEST (ProcessorTimers, ModifiedMarkerFollowsTrackedChanges)
{
    PluginProcessor processor;
    constexpr int changeTrackingTimer = 0;

    setPlain (processor, ids::lbGain, 2.0f); // not tracked yet
    processor.timerCallback (changeTrackingTimer);
    EXPECT_FALSE (processor.stateModified.load());

    processor.startChangeTracking();
    setPlain (processor, ids::bypass, 1.0f);
    setPlain (processor, ids::infoDump, 1.0f);
    processor.timerCallback (changeTrackingTimer);
    EXPECT_FALSE (processor.stateModified.load());

    setPlain (processor, ids::lbGain, 3.0f);
    processor.timerCallback (changeTrackingTimer);
    EXPECT_TRUE (processor.stateModified.load());
    EXPECT_EQ ((int) processor.getStateValue (ids::redDotState, ids::extraType), 1);
    processor.stopChangeTracking();
}

// A host that prepares again (a new buffer size or rate, an export) edits nothing: the
// parameters the preparation sends to the engines do not mark the preset modified, while
// a change during tracking still does.
TEST (ProcessorTimers, PreparationIsNoEdit)
{
    PluginProcessor processor;
    constexpr int changeTrackingTimer = 0;
    processor.prepareToPlay (44100, 512);

    processor.startChangeTracking();
    processor.prepareToPlay (48000, 256);
    processor.timerCallback (changeTrackingTimer);
    EXPECT_FALSE (processor.stateModified.load());

    setPlain (processor, ids::hmbGain, 3.0f);
    processor.timerCallback (changeTrackingTimer);
    EXPECT_TRUE (processor.stateModified.load());
    processor.stopChangeTracking();
}

TEST (ProcessorPrepare, BothEnginesReceiveValuesSetBeforePreparation)
{
    PluginProcessor processor;
    setPlain (processor, ids::hpFreq, 9.0f);
    setPlain (processor, ids::hbType, 2.0f);
    processor.prepareToPlay (96000, 128);

    // Preparing derives every setting from the values already held, in both engines.
    for (auto* engine : { &processor.mainEngine, &processor.responseEngine })
    {
        EXPECT_NEAR (engine->getHighPass().getCutoffFrequency(), tables::hpfFrequencies[9], 1e-3) << engine->getName();
        EXPECT_EQ (engine->getBand (3).type, 2) << engine->getName();
        EXPECT_FALSE (engine->getBand (3).mainSection.cascade) << engine->getName();
    }
}
