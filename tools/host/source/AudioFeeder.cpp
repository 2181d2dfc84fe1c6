/*
 * Fills a block with fresh noise, runs it through the instance in place and sleeps until that
 * block would have finished playing, again and again on a thread of its own. The thread uses the
 * instance from construction until the destructor has stopped it, so the instance has to stay
 * alive and prepared for that whole time.
 */
#include "AudioFeeder.h"

AudioFeeder::AudioFeeder (juce::AudioPluginInstance& i, const OfflineRenderer::Settings& s, double levelDb, juce::int64 seed)
    : juce::Thread ("corvel-host audio"),
      instance (i),
      settings (s),
      amplitude ((float) juce::Decibels::decibelsToGain (levelDb, -400.0)),
      random (seed)
{
    startThread (juce::Thread::Priority::highest);
}

AudioFeeder::~AudioFeeder()
{
    stopThread (5000);
}

void AudioFeeder::run()
{
    if (settings.doublePrecision)
        feed<double>();
    else
        feed<float>();
}

template <typename Sample>
void AudioFeeder::feed()
{
    juce::AudioBuffer<Sample> block (settings.channels, settings.blockSize);
    juce::MidiBuffer midi;
    const auto blockMilliseconds = 1000.0 * settings.blockSize / settings.sampleRate;
    const auto start = juce::Time::getMillisecondCounterHiRes();

    while (! threadShouldExit())
    {
        for (int ch = 0; ch < block.getNumChannels(); ++ch)
            for (int n = 0; n < block.getNumSamples(); ++n)
                block.setSample (ch, n, (Sample) (amplitude * (2.0f * random.nextFloat() - 1.0f)));

        midi.clear();
        instance.processBlock (block, midi);
        const auto done = blocksProcessed.fetch_add (1) + 1;

        // Real time: the next block is due when the ones so far have played.
        const auto due = start + (double) done * blockMilliseconds;
        // Due times count from the start, so a late block shortens the next sleep instead of
        // delaying all that follow. With 480 samples at 48000 Hz, the third block is followed by a
        // sleep until 30 ms.
        const auto wait = due - juce::Time::getMillisecondCounterHiRes();
        if (wait >= 1.0)
            juce::Thread::wait ((int) wait);
    }
}
