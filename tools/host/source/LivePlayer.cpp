/*
 * Drives a plug-in with white noise on a background thread until told to stop. `start` launches
 * the thread, `run` picks a float or double buffer from the settings, and `play` fills, processes
 * and paces that one buffer in a loop. `stop` ends the loop, and `blocksPlayed` carries progress
 * to other threads.
 */
#include "LivePlayer.h"

namespace
{
    constexpr double swingDb = 12.0, swingSeconds = 4.0;
}

LivePlayer::LivePlayer (juce::AudioPluginInstance& i, const OfflineRenderer::Settings& s, double level, juce::int64 seed)
    : juce::Thread ("corvel-host audio"), instance (i), settings (s), levelDb (level), random (seed)
{
}

LivePlayer::~LivePlayer()
{
    // The loop uses members of this object, so it has to end before they are destroyed.
    stop();
}

void LivePlayer::start()
{
    startThread (juce::Thread::Priority::high);
}

void LivePlayer::stop()
{
    stopThread (2000);
}

template <typename Sample>
void LivePlayer::play (juce::AudioBuffer<Sample>& block)
{
    juce::MidiBuffer midi;
    const auto blockMilliseconds = 1000.0 * block.getNumSamples() / settings.sampleRate;
    auto due = juce::Time::getMillisecondCounterHiRes();
    juce::int64 samplesPlayed = 0;

    while (! threadShouldExit())
    {
        const auto seconds = (double) samplesPlayed / settings.sampleRate;
        // The cosine runs from 1 to -1 and back: the swing is 0 dB at 0 s, -12 dB at 2 s and 0 dB
        // again at 4 s.
        const auto swing = -0.5 * swingDb * (1.0 - std::cos (juce::MathConstants<double>::twoPi * seconds / swingSeconds));
        const auto amplitude = (Sample) juce::Decibels::decibelsToGain (levelDb + swing, -400.0);

        for (int ch = 0; ch < block.getNumChannels(); ++ch)
            for (int n = 0; n < block.getNumSamples(); ++n)
                block.setSample (ch, n, amplitude * (Sample) (2.0f * random.nextFloat() - 1.0f));

        midi.clear();
        instance.processBlock (block, midi);
        samplesPlayed += block.getNumSamples();
        ++blocksPlayed;

        // Real time, not as fast as possible: a late block is not made up by a burst.
        due = juce::jmax (due + blockMilliseconds, juce::Time::getMillisecondCounterHiRes() - blockMilliseconds);
        // A block of 512 samples at 48000 Hz is due 10.67 ms after the last.
        const auto wait = due - juce::Time::getMillisecondCounterHiRes();
        if (wait > 0.0)
            juce::Thread::wait ((int) std::ceil (wait));
    }
}

void LivePlayer::run()
{
    if (settings.doublePrecision)
    {
        juce::AudioBuffer<double> block (settings.channels, settings.blockSize);
        play (block);
    }
    else
    {
        juce::AudioBuffer<float> block (settings.channels, settings.blockSize);
        play (block);
    }
}
