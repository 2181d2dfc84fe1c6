#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

/*  Runs a prepared input through a plug-in instance block by block, as a host's audio
    thread would, and measures what came out. Offline and single-threaded: the process
    calls run on the calling thread, one after the other.
*/
class OfflineRenderer
{
public:
    struct Settings
    {
        double sampleRate = 48000.0;
        int blockSize = 512;
        int channels = 2;
        bool doublePrecision = false;
        bool offline = false;
    };

    struct Levels
    {
        float peak = 0.0f;
        int peakIndex = -1;   // first sample (any channel) that reaches the peak; -1 when silent
        double rms = 0.0;
        juce::int64 nonFiniteSamples = 0;
    };

    struct Measurement
    {
        double frequency = 0.0;
        int channel = 0;
        double inputDb = 0.0, outputDb = 0.0;
    };

    // Sets the bus layout and precision and prepares the instance; false with a reason
    // when the plug-in refuses them.
    static bool activate (juce::AudioPluginInstance&, const Settings&, juce::String& error);

    // Heap allocations and frees made on the rendering thread during the process calls
    // (the host's own VST3 glue and the plug-in's code alike): a real-time safe plug-in may
    // allocate in its first block at most.
    struct AllocationCounts
    {
        bool available = false;    // false in sanitizer builds, whose allocators are their own
        juce::int64 blocks = 0;
        juce::int64 firstBlockAllocations = 0, firstBlockFrees = 0;
        juce::int64 laterBlocksThatAllocated = 0, laterAllocations = 0, laterFrees = 0;
    };

    // Processes `audio` in place; returns the CPU seconds the process calls took. With
    // `allocations`, each call is counted into it.
    static double process (juce::AudioPluginInstance&, const Settings&, juce::AudioBuffer<float>& audio,
                           AllocationCounts* allocations = nullptr);

    static Levels measureLevels (const juce::AudioBuffer<float>& audio);

    // Level at one frequency, Hann-windowed single-frequency DFT over the second half, so
    // that the plug-in's latency and settling are left out and a sine's own level reads
    // as its peak amplitude in dBFS.
    static double levelDbAt (const juce::AudioBuffer<float>& audio, int channel, double frequency, double sampleRate);

    // Gain at one frequency as |Y(f)| / |X(f)| of the whole output and input (rectangular
    // window): for an impulse input, the magnitude response, wherever the impulse lies and
    // whatever the latency, once the response has decayed within the render. -400 dB when
    // the input has no energy there.
    static double responseDbAt (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output,
                                int channel, double frequency, double sampleRate);

    static bool writeWav (const juce::File&, const juce::AudioBuffer<float>&, double sampleRate, juce::String& error);
};
