#include "processing/Identifiers.h"
#include "processing/PluginProcessor.h"
#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <numeric>
#include <thread>

namespace
{
    constexpr double sampleRate = 44100.0;

    // Passed straight to timerCallback, so the values must match the timer ids the processor tests
    // for.
    enum ResponseTimers { latencyAndPending = 7, countdown = 8 };

    void setParameter (PluginProcessor& processor, const juce::String& id, float plainValue)
    {
        auto* parameter = processor.getParameters().getParameter (id);
        // A failed ASSERT here leaves only this helper; the calling test carries on.
        ASSERT_NE (parameter, nullptr);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }

    // Reads the nearest bin without interpolating: with 8192 points, 1000 Hz gives 185.76 and so
    // bin 186, about 1001.3 Hz. The curve stops below half the sample rate, and at() throws for a
    // frequency beyond it.
    double dbAtBin (const std::vector<double>& magnitudes, double frequency)
    {
        const auto bin = (size_t) std::lround (frequency * IRProcessor::fftSize / sampleRate);
        return 20.0 * std::log10 (magnitudes.at (bin));
    }
}

class ResponseCurve : public ::testing::Test
{
protected:
    void SetUp() override
    {
        processor.prepareToPlay (sampleRate, 512);
        ASSERT_TRUE (processor.responseSource.isReady());
        setParameter (processor, ids::hpActive, 0.0f);
    }

    // The saturation cells glide to their amounts over 50 ms after preparation, so the
    // first curves still move; the countdown's repeated runs let the curve settle.
    std::vector<double> settledCurve()
    {
        for (int i = 0; i < 3; ++i)
            processor.timerCallback (countdown);
        return processor.responseSource.getMagnitudes();
    }

    PluginProcessor processor;
};

TEST_F (ResponseCurve, FlatSettingsReadUnityWithinTheColourOfTheAlwaysOnStages)
{
    const auto magnitudes = settledCurve();
    ASSERT_EQ (magnitudes.size(), (size_t) IRProcessor::fftSize / 2);

    for (double frequency : { 60.0, 200.0, 1000.0, 4000.0, 12000.0 })
        EXPECT_NEAR (dbAtBin (magnitudes, frequency), 0.0, 0.1) << frequency << " Hz";
}

// Needs the real band filters: with pass-through bands the boost is missing.
TEST_F (ResponseCurve, PeakBandAtPlusSixDbReadsSixDbAtItsFrequency)
{
    const struct { juce::String step, frequencyId, gainId, typeId; double frequency; } bands[] = {
        { ids::lbStep,  ids::lbFreq,  ids::lbGain,  ids::lbType,  100.0 },
        { ids::lmbStep, ids::lmbFreq, ids::lmbGain, ids::lmbType, 500.0 },
        { ids::hmbStep, ids::hmbFreq, ids::hmbGain, ids::hmbType, 2000.0 },
        { ids::hbStep,  ids::hbFreq,  ids::hbGain,  ids::hbType,  8000.0 },
    };

    constexpr float peakType = 2.0f;

    for (const auto& band : bands)
    {
        SCOPED_TRACE (band.frequencyId);
        setParameter (processor, band.step, 0.0f);
        setParameter (processor, band.frequencyId, (float) band.frequency);
        setParameter (processor, band.typeId, peakType);
        // Taken after step, frequency and type are set, so that only the gain differs between the
        // two readings.
        const auto flat = dbAtBin (settledCurve(), band.frequency);

        setParameter (processor, band.gainId, 6.0f);
        const auto boosted = dbAtBin (settledCurve(), band.frequency);

        EXPECT_NEAR (boosted, 6.0, 0.1);
        // The tighter limit works because the colour of the always-on stages is in both readings
        // and cancels out.
        EXPECT_NEAR (boosted - flat, 6.0, 0.05);

        // Back to flat, or this band's skirt would lift the next band's readings.
        setParameter (processor, band.gainId, 0.0f);
    }
}

// Host automation arrives on the audio thread: it may only flag the request, which the
// message thread's timers then serve.
TEST_F (ResponseCurve, AudioThreadNeverRunsTheResponseEngine)
{
    const auto before = settledCurve();

    std::atomic<int> runs { 0 };
    // A copy taken before the replacement, so the counting wrapper can still forward to the real
    // engine.
    auto engineRun = processor.responseSource.processCallback;
    processor.responseSource.processCallback = [&] (juce::AudioBuffer<double>& buffer)
    {
        ++runs;
        engineRun (buffer);
    };

    std::thread audioThread ([this]
    {
        juce::MidiBuffer midi;
        auto buffer = testing_helpers::noise (2, 512, 17, 0.5);
        setParameter (processor, ids::hmbGain, 6.0f);
        for (int b = 0; b < 20; ++b)
            processor.processBlock (buffer, midi);
    });
    // Joining first ensures that the thread's work is complete before the checks read its results.
    audioThread.join();

    EXPECT_EQ (runs.load(), 0);
    EXPECT_EQ (processor.responseSource.getMagnitudes(), before);

    // Shows that the change really was flagged; without this, zero runs above could also mean a
    // lost request.
    processor.timerCallback (latencyAndPending);
    EXPECT_GT (runs.load(), 0);
}

// The engine takes at most its prepared block size per call; the 8192-sample unit-sample
// response must reach it in such pieces, whole and in order.
TEST (IRProcessor, FeedsTheEngineInPreparedSizePiecesAndTransformsTheWholeResponse)
{
    IRProcessor source;
    EXPECT_FALSE (source.isReady());
    source.prepare ({ sampleRate, 512, 1 });
    ASSERT_TRUE (source.isReady());

    std::vector<int> pieces;
    int samplesSeen = 0;
    source.processCallback = [&] (juce::AudioBuffer<double>& piece)
    {
        pieces.push_back (piece.getNumSamples());
        // samplesSeen carries on across pieces, so only the first sample of the whole response is
        // halved. Were the pieces out of order, the halving would miss the unit sample and the
        // bins would read 1.0.
        for (int i = 0; i < piece.getNumSamples(); ++i, ++samplesSeen)
            piece.setSample (0, i, piece.getSample (0, i) * (samplesSeen == 0 ? 0.5 : 1.0));
    };

    source.computeResponse();

    EXPECT_EQ (std::accumulate (pieces.begin(), pieces.end(), 0), IRProcessor::fftSize);
    EXPECT_LE (*std::max_element (pieces.begin(), pieces.end()), 512);

    // A halved unit sample has magnitude 0.5 in every bin.
    const auto magnitudes = source.getMagnitudes();
    ASSERT_EQ (magnitudes.size(), (size_t) IRProcessor::fftSize / 2);
    for (size_t k = 0; k < magnitudes.size(); ++k)
        ASSERT_NEAR (magnitudes[k], 0.5, 1e-6) << "bin " << k;
}
