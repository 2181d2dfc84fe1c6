#include "EditorTestHelpers.h"
#include "ProcessorTestHelpers.h"

#include "processing/Identifiers.h"
#include "processing/PluginProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <utility>

using namespace testing_helpers;

namespace
{
    // What one host session does between two preparations.
    struct HostSetup
    {
        double sampleRate;
        int blockSize;
        int channels;
    };

    // Every rate with every block size, both layouts; the order changes rate, size and
    // layout from one preparation to the next, so every buffer is resized each time.
    std::vector<HostSetup> hostSetups()
    {
        std::vector<HostSetup> setups;
        for (int channels : { 2, 1 })
            for (int blockSize : { 1, 64, 511, 4096 })
                for (double rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
                    setups.push_back ({ rate, blockSize, channels });
        return setups;
    }

    bool setLayout (PluginProcessor& processor, int channels)
    {
        const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
        auto layout = processor.getBusesLayout();
        layout.inputBuses.getReference (0) = set;
        layout.outputBuses.getReference (0) = set;
        return processor.setBusesLayout (layout);
    }

    // A few host blocks in both precisions, one longer than announced, and host bypass.
    bool playSomeBlocks (PluginProcessor& processor, const HostSetup& setup, juce::Random& random)
    {
        juce::MidiBuffer midi;
        const auto n = setup.blockSize;
        auto doubles = noise (setup.channels, n, random.nextInt(), 0.5);
        juce::AudioBuffer<float> floats (setup.channels, n);
        for (int ch = 0; ch < setup.channels; ++ch)
            for (int i = 0; i < n; ++i)
                floats.setSample (ch, i, (float) doubles.getSample (ch, i));

        const auto blocks = juce::jlimit (1, 8, 1024 / n);
        bool finite = true;
        for (int b = 0; b < blocks; ++b)
        {
            processor.processBlock (doubles, midi);
            processor.processBlock (floats, midi);
            finite = finite && allFinite (doubles);
        }

        processor.processBlockBypassed (floats, midi);
        auto longer = noise (setup.channels, n + 3, random.nextInt(), 0.5);
        processor.processBlock (longer, midi);
        return finite && allFinite (longer);
    }
}

/*  The processor's threads as a host drives them. A host thread prepares, plays and
    releases again and again with every rate, block size and layout; an automation thread
    moves parameters (the latency ones included) and saves and restores the state; the
    message thread meanwhile runs the processor's own timers at their own pace (meters,
    holds, latency, response curve, change tracking, the drift timers) and reads what the
    editor reads. Nothing may crash, race or produce non-finite samples. Run under
    ThreadSanitizer and AddressSanitizer too.
*/
TEST (ProcessorConcurrency, HostThreadsAgainstTheMessageThreadTimers)
{
    PluginProcessor processor;
    processor.startChangeTracking();

    juce::MemoryBlock savedState;
    processor.getStateInformation (savedState);

    // At least two passes over every setup, and about two seconds of overlap in all.
    const auto setups = hostSetups();
    constexpr int minimumPasses = 2, maximumPasses = 40;
    constexpr juce::uint32 minimumMilliseconds = 2000;
    std::atomic<bool> hostDone { false }, allFinite { true }, layoutRefused { false };
    std::atomic<int> passesDone { 0 };

    std::thread host ([&]
    {
        juce::Random random (7);
        int channels = 2;
        const auto start = juce::Time::getMillisecondCounter();

        while (passesDone < maximumPasses
               && (passesDone < minimumPasses || juce::Time::getMillisecondCounter() - start < minimumMilliseconds))
        {
            for (const auto& setup : setups)
            {
                if (setup.channels != channels)
                {
                    layoutRefused = layoutRefused || ! setLayout (processor, setup.channels);
                    channels = setup.channels;
                }

                processor.setNonRealtime (random.nextBool());
                processor.prepareToPlay (setup.sampleRate, setup.blockSize);

                if (! playSomeBlocks (processor, setup, random))
                    allFinite = false;

                processor.releaseResources();
            }

            ++passesDone;
        }

        hostDone = true;
    });

    std::thread automation ([&]
    {
        juce::Random random (11);
        const juce::String latencyIds[] { ids::oversampling, ids::hammerActive, ids::bypass };

        while (! hostDone.load())
        {
            const auto& id = random.nextInt (3) == 0 ? latencyIds[random.nextInt (3)]
                                                     : processor.parameterIds[random.nextInt (processor.parameterIds.size())];
            processor.getParameters().getParameter (id)->setValueNotifyingHost (random.nextFloat());

            if (random.nextInt (20) == 0)
            {
                juce::MemoryBlock block;
                processor.getStateInformation (block);
                if (random.nextBool())
                    processor.setStateInformation (savedState.getData(), (int) savedState.getSize());
                else
                    processor.setStateInformation (block.getData(), (int) block.getSize());
            }

            juce::Thread::sleep (random.nextInt (2));
        }
    });

    // The message thread: the timers fire while it pumps, and in between it reads as the
    // editor's meters, response view and spectrum views do.
    float levels = 0.0f;
    while (! hostDone.load())
    {
        pumpMessages (2);

        for (int which : { 0, 1 })
            levels += processor.getFastMeterLevel (which) + processor.getHoldMeterLevel (which);

        const auto magnitudes = processor.getResponseMagnitudes();
        levels += magnitudes.empty() ? 0.0f : (float) magnitudes[1];

        for (auto* fifo : { &processor.inputFifo, &processor.outputFifo })
            processor.readSpectrumBlocks (*fifo, [&] (const float* samples, int n) { levels += samples[n - 1]; });

        levels += (float) (int) processor.getStateValue (ids::redDotState, ids::extraType);
    }

    host.join();
    automation.join();
    processor.stopChangeTracking();

    EXPECT_GE (passesDone.load(), minimumPasses);
    EXPECT_FALSE (layoutRefused.load());
    EXPECT_TRUE (allFinite.load());
    EXPECT_TRUE (std::isfinite (levels));

    // Afterwards the processor is whole: it prepares, plays and reports its latency.
    ASSERT_TRUE (setLayout (processor, 2));
    processor.prepareToPlay (48000.0, 512);
    EXPECT_EQ (processor.getLatencySamples(), processor.mainEngine.getLatencySamples());
    auto buffer = noise (2, 512, 3, 0.5);
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    EXPECT_TRUE (testing_helpers::allFinite (buffer));
}

/*  The same host thread with the editor open and its preset browser showing: their timers
    (meters, help bar, controls, value labels, response curve, spectrum, the browser's
    modified marker and change tracking) read the processor on the message thread while the
    host prepares, plays, saves, restores and releases on its own.
*/
class EditorConcurrency : public EditorFixture {};

TEST_F (EditorConcurrency, HostThreadAgainstTheEditorAndBrowserTimers)
{
    auto& editor = openEditor();
    editor.gui.presetBrowser.toggleBrowser();

    juce::MemoryBlock savedState;
    processor->getStateInformation (savedState);

    // Every setup once at least, and about two seconds of overlap.
    const auto setups = hostSetups();
    constexpr juce::uint32 minimumMilliseconds = 2000;
    std::atomic<bool> hostDone { false }, allFinite { true }, layoutRefused { false };
    std::atomic<int> setupsDone { 0 };

    std::thread host ([&]
    {
        juce::Random random (13);
        int channels = 2;
        const auto start = juce::Time::getMillisecondCounter();

        for (size_t i = 0; i < setups.size() || juce::Time::getMillisecondCounter() - start < minimumMilliseconds; ++i)
        {
            const auto& setup = setups[i % setups.size()];
            if (setup.channels != channels)
            {
                layoutRefused = layoutRefused || ! setLayout (*processor, setup.channels);
                channels = setup.channels;
            }

            processor->prepareToPlay (setup.sampleRate, setup.blockSize);
            if (! playSomeBlocks (*processor, setup, random))
                allFinite = false;

            juce::MemoryBlock block;
            processor->getStateInformation (block);
            if (random.nextBool())
                processor->setStateInformation (savedState.getData(), (int) savedState.getSize());
            else
                processor->setStateInformation (block.getData(), (int) block.getSize());

            processor->releaseResources();
            ++setupsDone;
        }

        hostDone = true;
    });

    while (! hostDone.load())
        pumpMessages (5);

    host.join();
    pumpMessages (100);

    EXPECT_GE (setupsDone.load(), (int) setups.size());
    EXPECT_FALSE (layoutRefused.load());
    EXPECT_TRUE (allFinite.load());
}

namespace
{
    // Records on which thread, and with which value, the processor tells its host (the
    // plug-in wrapper listens the same way) that the latency changed.
    struct LatencyReports : public juce::AudioProcessorListener
    {
        struct Report { juce::Thread::ThreadID thread; int latency; };

        void audioProcessorChanged (juce::AudioProcessor* processor, const ChangeDetails& details) override
        {
            if (details.latencyChanged)
            {
                const std::lock_guard<std::mutex> lock (mutex);
                reports.push_back ({ juce::Thread::getCurrentThreadId(), processor->getLatencySamples() });
            }
        }

        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}

        std::vector<Report> taken()
        {
            const std::lock_guard<std::mutex> lock (mutex);
            return std::exchange (reports, {});
        }

        std::mutex mutex;
        std::vector<Report> reports;
    };
}

// The frequency-hunting gestures ask for a new response curve from the message thread
// while a host thread may be preparing the response source: whether it is ready is read
// safely there, and the request is served once the preparations are done.
TEST (ProcessorConcurrency, FrequencyHuntingWhileTheHostPrepares)
{
    PluginProcessor processor;
    std::atomic<bool> hostDone { false };

    std::thread host ([&]
    {
        for (int i = 0; i < 40; ++i)
            processor.prepareToPlay (i % 2 == 0 ? 96000.0 : 44100.0, i % 3 == 0 ? 256 : 512);
        hostDone = true;
    });

    int gestures = 0;
    while (! hostDone.load())
    {
        processor.enterFrequencyHunting (1 + gestures % 4, gestures % 2);
        processor.mainEngine.leaveFrequencyHunting();
        processor.responseEngine.leaveFrequencyHunting();
        ++gestures;
    }
    host.join();

    processor.enterFrequencyHunting (2, 0);
    EXPECT_TRUE (processor.responseDirty.load());
    pumpMessages (200);
    EXPECT_FALSE (processor.responseDirty.load()) << gestures << " gestures"; // served by the latency timer
    processor.mainEngine.leaveFrequencyHunting();
    processor.responseEngine.leaveFrequencyHunting();
}

// A host restores a session and prepares on a thread of its own, then asks for the
// latency: it must be there by then, reported on that thread, with no timer in between
// (the message thread does not run while the host thread works here).
TEST (ProcessorConcurrency, RestoredAndPreparedLatencyIsSetOnTheHostsThread)
{
    juce::MemoryBlock session;
    {
        PluginProcessor saved;
        setPlain (saved, ids::oversampling, 1.0f);
        setPlain (saved, ids::hammerActive, 1.0f);
        saved.getStateInformation (session);
    }

    PluginProcessor processor;
    LatencyReports reports;
    processor.addListener (&reports);

    juce::Thread::ThreadID hostThread {};
    int restored = -1, restoredInEngine = -2, prepared = -1, preparedInEngine = -2;

    std::thread host ([&]
    {
        hostThread = juce::Thread::getCurrentThreadId();
        processor.setStateInformation (session.getData(), (int) session.getSize());
        restored = processor.getLatencySamples();
        restoredInEngine = processor.mainEngine.getLatencySamples();

        processor.prepareToPlay (96000.0, 256);
        prepared = processor.getLatencySamples();
        preparedInEngine = processor.mainEngine.getLatencySamples();
    });
    host.join();

    EXPECT_GT (restored, 0);
    EXPECT_EQ (restored, restoredInEngine);
    EXPECT_EQ (prepared, preparedInEngine);
    EXPECT_NE (prepared, restored);   // 4x at the unprepared 44.1 kHz, 2x at 96 kHz

    const auto taken = reports.taken();
    ASSERT_EQ (taken.size(), 2u);
    for (const auto& report : taken)
        EXPECT_EQ (report.thread, hostThread);
    EXPECT_EQ (taken.back().latency, prepared);

    processor.removeListener (&reports);
}

// Automation of "OS" on the audio thread may not call the host there; the change reaches
// it once, from the message thread, and nothing reports again afterwards.
TEST (ProcessorConcurrency, AudioThreadLatencyChangeReachesTheHostOnceFromTheMessageThread)
{
    PluginProcessor processor;
    processor.prepareToPlay (48000.0, 512);
    LatencyReports reports;
    processor.addListener (&reports);

    std::thread audio ([&]
    {
        setPlain (processor, ids::oversampling, 1.0f);
        auto buffer = noise (2, 512, 4, 0.5);
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
    });
    audio.join();

    EXPECT_TRUE (reports.taken().empty());
    EXPECT_EQ (processor.getLatencySamples(), 0);

    pumpMessages (200);
    const auto taken = reports.taken();
    ASSERT_EQ (taken.size(), 1u);
    EXPECT_EQ (taken[0].thread, juce::Thread::getCurrentThreadId());
    EXPECT_GT (taken[0].latency, 0);
    EXPECT_EQ (processor.getLatencySamples(), processor.mainEngine.getLatencySamples());

    // On the message thread a change is reported at once.
    setPlain (processor, ids::oversampling, 0.0f);
    EXPECT_EQ (processor.getLatencySamples(), 0);
    pumpMessages (100);
    EXPECT_EQ (reports.taken().size(), 1u);

    processor.removeListener (&reports);
}
