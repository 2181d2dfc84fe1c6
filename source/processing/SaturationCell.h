#pragma once

#include "VectorKernels.h"

#include <juce_dsp/juce_dsp.h>

#include <memory>

// The sample rate shared by every saturation cell of one processor (both engines).
// Set by the processor before the engines are prepared.
class SampleRateContext
{
public:
    void setSampleRate (double newRate) noexcept;
    void setRateDivisor (int newDivisor) noexcept;
    double getSampleRate() const noexcept { return sampleRate; }
    int getRateDivisor() const noexcept { return rateDivisor; }

private:
    double sampleRate = 44100.0;
    int rateDivisor = 1;
};

namespace stk
{
    // Base of the sample-rate-aware components.
    class DSPClient
    {
    public:
        explicit DSPClient (SampleRateContext& c) : context (&c) {}
        virtual ~DSPClient() = default;
        virtual void sampleRateChanged() {}

    protected:
        SampleRateContext* context;
    };
}

// One-pole low-pass used as a DC blocker; its owner filters inline.
class OnePoleLP : public stk::DSPClient
{
public:
    using stk::DSPClient::DSPClient;
    double a = 1.0;
    double z = 0.0;
};

// The elementary saturation cell: blends the dry sample with a waveshaped copy of it
// according to a smoothed amount. Shapers: 0 cubic soft clipper, 1 chain of sine folds
// followed by a DC blocker.
//
// processSample() and the baseline block forms (processBlock, processStereo, process)
// give the same results: the block forms only split the work into passes (amount ramp,
// shaper, DC-blocker recursion, blend) so that the shaper runs over many samples at once,
// in SIMD registers. They flush denormals while they run, since the sine folds' high powers
// produce them on quiet signals and they are very slow on x86; that alters nothing above
// the denormal range. Channels 0 and 1 have their own ramp and DC blocker; any other
// channel is left untouched.
//
// When the wide kernels of VectorKernels.h were chosen as the cell was built, the block
// forms run those instead. Their sine folds give the baseline's bits; their cubic passes
// round differently and their DC blocker sums its recursion in another order, so a cell's
// output may move by up to two units in the last place of its shaper's single-precision
// output.
class K_604
{
public:
    static std::unique_ptr<K_604> create (SampleRateContext& context);
    virtual ~K_604() = default;

    void prepare (const juce::dsp::ProcessSpec& spec);
    void setAmount (float newAmount);
    void setShaperMode (int mode);
    void setCutoff (float cutoffHz);
    void finishRamps() noexcept; // both channels' amounts at their target at once
    void processSample (double& sample, int channel) noexcept;
    void processBlock (double* samples, int numSamples, int channel) noexcept;
    void processStereo (double* left, double* right, int numSamples) noexcept; // channels 0 and 1
    void process (juce::dsp::AudioBlock<double> block) noexcept;                 // every channel, as processSample would

    float getAmount() const noexcept { return amount; }
    int getShaperMode() const noexcept { return shaperMode; }
    double getDcBlockerState (int channel) const noexcept { return dcBlockers[(size_t) channel].z; }
    double getDcBlockerCoefficient (int channel) const noexcept { return dcBlockers[(size_t) channel].a; }
    int getRampLength() const noexcept { return rampLength; }

    // The sine chain's output for a silent input; the DC blockers start from it so that
    // silence gives no DC step.
    static float silentSineOutput() noexcept;

    // The cut-off most recently set on any cell; a cell's preparation starts from it.
    static float getLastCutoff() noexcept;

    // Samples the block form handles per pass (its scratch is on the stack).
    static constexpr int chunkSize = 64;

private:
    explicit K_604 (SampleRateContext& context);

    using Ramp = juce::SmoothedValue<double, juce::ValueSmoothingTypes::Linear>;

    bool isActive (int channel) const noexcept;
    static void fillAmounts (Ramp& ramp, float* amounts, int numSamples) noexcept;
    template <size_t numChannels>
    void processChunks (double* const* channels, const int* channelIndices, int numSamples) noexcept;
    template <size_t numChannels>
    void processWithKernels (double* const* channels, const int* channelIndices, int numSamples) noexcept;

    SampleRateContext& context;
    float amount = 0.5f;
    bool blending = false;      // no-op until the first setAmount()
    bool sineShaper = false;
    int shaperMode = 0;
    std::array<OnePoleLP, 2> dcBlockers;
    int sampleRate = 44100;
    int rampLength = 0;
    std::array<Ramp, 2> ramps;
    const vectorkernels::CellKernels* wideKernels = nullptr; // null: the baseline passes
};
