#pragma once

#include "OfflineRenderer.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

/*  Plays noise through a prepared plug-in instance on a thread of its own, paced to the
    sample rate as a playing DAW's audio thread would, while the message thread shows the
    editor: the meters and the visualiser then have something to show. The noise's level
    swings between `levelDb` and 12 dB below it every four seconds, so that consecutive
    screenshots differ. It stops (and joins its thread) when destroyed.
*/
class LivePlayer : private juce::Thread
{
public:
    LivePlayer (juce::AudioPluginInstance&, const OfflineRenderer::Settings&, double levelDb, juce::int64 seed);
    ~LivePlayer() override;

    void start();
    void stop();

    juce::int64 getBlocksPlayed() const noexcept { return blocksPlayed.load(); }

private:
    void run() override;

    template <typename Sample>
    void play (juce::AudioBuffer<Sample>& block);

    juce::AudioPluginInstance& instance;
    const OfflineRenderer::Settings settings;
    const double levelDb;
    juce::Random random;
    std::atomic<juce::int64> blocksPlayed { 0 };
};
