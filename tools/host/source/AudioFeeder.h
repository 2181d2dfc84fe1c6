#pragma once

#include "OfflineRenderer.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

/*  Plays white noise through a prepared instance on a thread of its own, block by block at
    the pace of the sample rate, as a DAW's audio thread does while the user looks at the
    editor: so that the editor's meters and spectrum show live signal. Each channel gets
    its own noise (peak `levelDb` dBFS); the thread runs from construction to destruction.
*/
class AudioFeeder : private juce::Thread
{
public:
    AudioFeeder (juce::AudioPluginInstance& instance, const OfflineRenderer::Settings& settings,
                 double levelDb, juce::int64 seed);
    ~AudioFeeder() override;

    juce::int64 getBlocksProcessed() const noexcept { return blocksProcessed.load(); }

private:
    void run() override;
    template <typename Sample> void feed();

    juce::AudioPluginInstance& instance;
    const OfflineRenderer::Settings settings;
    const float amplitude;
    juce::Random random;
    std::atomic<juce::int64> blocksProcessed { 0 };
};
