#pragma once

#include "HostOptions.h"

#include <juce_audio_basics/juce_audio_basics.h>

/*  The audio a render starts from: a WAV file or one of the generated test signals. */
struct SignalSource
{
    juce::AudioBuffer<float> audio;
    double sampleRate = 48000.0;
    juce::String description;   // for the "render" line
    juce::String error;         // empty when the signal is ready

    // Reads the file (when the options name one) so that its rate and channel count can
    // become the render's defaults; a generated signal only fixes its settings here.
    static SignalSource prepare (const HostOptions& options);

    // Generates the signal at the final rate and channel count; a file is adapted to the
    // channel count (mono duplicated, stereo averaged).
    bool finish (const HostOptions& options, double rate, int channels);
};
