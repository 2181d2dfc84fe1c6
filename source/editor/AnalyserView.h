#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class AudioBlockFifo;
class PluginProcessor;

/*  One signal's live spectrum: the latest N = 2^order samples from one of the processor's
    spectrum FIFOs, one Blackman-Harris windowed transform per tick, a gentle tilt (0.7 dB
    per octave, neutral at 5 kHz), smoothing across frequency, instant rise and a linear
    fall, turned into an outline on the plot's logarithmic frequency axis (from 10 Hz to half
    the rate, as the grid and the response curve). Message thread only.
*/
class SpectrumAnalyser
{
public:
    // Every tick analyses at most one frame and builds at most one path, so the two queues
    // between the steps of a tick never need room for more than that.
    static constexpr int framesPerTick = 1;

    explicit SpectrumAnalyser (AudioBlockFifo& source);

    // Reallocates the transform, the window and the queues for N = 2^order and clears
    // the signal: the spectrum starts again from silence.
    void setOrder (int newOrder);

    // Appends samples to the sliding window (only the last N are kept).
    void appendSamples (const float* samples, int numSamples);

    // Levels in dB of bins 0 ... N/2 - 1 of the window, tilted, into the first N/2
    // values of analysisData.
    void analyseFrame (float floorDb, float rate);

    // Smooths `levels` (N/2 values) across frequency and in time and returns the outline
    // for an area of `area`'s size. The shown levels replace the values in `levels`.
    juce::Path buildPath (std::vector<float>& levels, juce::Rectangle<float> area, int fftSize, float binWidth,
                          float floorDb, float rate);

    int getFftSize() const noexcept { return 1 << order; }

    struct BinState
    {
        float current = -90.0f, target = -90.0f;
        int countdown = 0;
        float step = 0.0f;
        int releaseLength = 0;
    };

    juce::AudioBuffer<float> windowBuffer;
    int order = 12;
    std::unique_ptr<juce::dsp::FFT> fft;
    std::vector<float> window;
    std::vector<float> analysisData;
    juce::AbstractFifo spectrumFifo { framesPerTick + 1 };
    std::vector<std::vector<float>> spectrumSlots;
    float sampleRate = 44100.0f;
    AudioBlockFifo* fifoSource;
    std::vector<BinState> binStates;
    int binStatesSampleRate = 0;
    juce::AbstractFifo pathFifo { framesPerTick + 1 };
    std::vector<juce::Path> pathSlots;
    float minimumFrequency = 10.0f;
    juce::Path latestPath;

private:
    void prepareBinStates (size_t numBins, int rate);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpectrumAnalyser)
};

/*  The live input and output spectra as two translucent areas over the response curve's
    plot: yellow for the input, blue-green for the output. Its owner gives it the plot's
    bounds, sets the hide flags from its switches and repaints it; presses go through to
    the owner. Its own timer only analyses.
*/
class SpectAnalyserComponent : public juce::Component,
                               public juce::AudioProcessorParameter::Listener,
                               public juce::Timer
{
public:
    static constexpr int tickMilliseconds = 33;
    static constexpr float floorDb = -90.0f;

    explicit SpectAnalyserComponent (PluginProcessor& processor);
    ~SpectAnalyserComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override {}
    void timerCallback() override;
    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int, bool) override {}

    // Takes every waiting block of the analyser's FIFO, analyses once when any arrived
    // and makes the newest outline the one to paint.
    int drainAndAnalyse (SpectrumAnalyser& analyser, juce::Rectangle<float> area, float rate, int maximumBlocks);

    PluginProcessor* processor;
    bool hideInput = true, hideOutput = true;
    SpectrumAnalyser inputAnalyser, outputAnalyser;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpectAnalyserComponent)
};
