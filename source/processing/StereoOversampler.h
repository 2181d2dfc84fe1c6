#pragma once

#include "VectorKernels.h"

#include <juce_dsp/juce_dsp.h>

#include <memory>
#include <vector>

/*  Oversampling by 1x, 2x, 4x or 8x with JUCE's polyphase IIR half-band stages at maximum
    quality and fractional latency: the same designs, the same coefficients, the same
    structure and denormal handling, and so the same output and latency as
    juce::dsp::Oversampling<double> built with filterHalfBandPolyphaseIIR, maximum quality
    on and integer latency off.

    JUCE runs its stages one channel and one sample at a time; here each all-pass section
    holds the two channels' samples in one register (and, with the wide kernels, both paths
    of a stage as well), with the states kept in registers for the whole block.

    With the baseline kernels chosen when it is built, it runs JUCE's own stages instead:
    that is the reference the stereo stages are measured against.

    Channels: one or two. A mono block runs in the left lane.
*/
class StereoOversampler
{
public:
    StereoOversampler (size_t factorIndex, bool useLibraryStages);
    ~StereoOversampler();

    void setNumChannels (size_t newNumChannels);     // 1 or 2, before initProcessing()
    void initProcessing (size_t maximumNumberOfSamplesBeforeOversampling);
    void reset() noexcept;

    double getLatencyInSamples() const noexcept { return latency; }
    size_t getOversamplingFactor() const noexcept { return factor; }
    bool usesLibraryStages() const noexcept { return library != nullptr && stages.empty(); }

    juce::dsp::AudioBlock<double> processSamplesUp (const juce::dsp::AudioBlock<const double>& inputBlock) noexcept;
    void processSamplesDown (juce::dsp::AudioBlock<double>& outputBlock) noexcept;

private:
    struct Path
    {
        std::vector<double> coefficients;   // direct path first, then the delayed path
        int numDirect = 0, numDelayed = 0;
        std::vector<double> states;         // left and right per coefficient
        double delayed[2] {};               // down-sampling: the delayed path's last output
        vectorkernels::HalfBandStage view() noexcept;
    };

    struct Stage
    {
        Path up, down;
        vectorkernels::HalfBandUpKernel upKernel = nullptr;
        vectorkernels::HalfBandDownKernel downKernel = nullptr;
        juce::AudioBuffer<double> buffer;   // this stage's output at its rate, two channels
    };

    void snapStatesToZero (Path& path) noexcept;
    juce::dsp::AudioBlock<double> stageOutput (Stage& stage, size_t numSamples) noexcept;

    std::unique_ptr<juce::dsp::Oversampling<double>> library;
    std::vector<Stage> stages;
    std::vector<double> discardedRight;     // the unused right lane of mono blocks
    size_t factor = 1, numChannels = 2;
    double latency = 0.0;
    bool ready = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StereoOversampler)
};
