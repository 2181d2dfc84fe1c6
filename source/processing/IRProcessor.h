#pragma once

#include "RealTransform.h"

#include <juce_dsp/juce_dsp.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <complex>
#include <functional>
#include <vector>

// Source of the response curve: the magnitude spectrum of the response engine's
// unit-sample response. Computed and read on the message thread, prepared on the host's
// thread; the processor keeps the two apart with its non-realtime lock. isReady() may be
// asked on any thread without it (the gestures that request a new curve do).
class IRProcessor : public juce::Component
{
public:
    static constexpr int fftOrder = 13;
    static constexpr int fftSize = 1 << fftOrder;

    IRProcessor();
    ~IRProcessor() override;

    void prepare (const juce::dsp::ProcessSpec& spec);
    bool isReady() const;
    void computeResponse();
    std::vector<double> getMagnitudes() const;

    std::function<void (juce::AudioBuffer<double>&)> processCallback;

private:
    juce::AudioBuffer<double> unitSampleBuffer;
    std::vector<std::complex<float>> fftInput, fftOutput;
    juce::dsp::FFT fft { fftOrder };
    juce::dsp::ProcessSpec spec { 44100.0, 256, 1 };
    std::atomic<bool> ready { false }; // published by prepare() once the buffers are sized

    // The transform computeResponse() runs: the input is real, so half the work of fft's
    // complex transform, and in double precision (fft's results, within its rounding).
    RealTransform realTransform { fftOrder };
};
