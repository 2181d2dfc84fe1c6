#pragma once

#include <juce_dsp/juce_dsp.h>

#include <memory>

// The sample rate shared by every saturation cell of one processor (both engines).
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
// according to a smoothed amount. Shapers: 0 cubic soft clipper, 1 chain of sine folds.
class K_604
{
public:
    static std::unique_ptr<K_604> create (SampleRateContext& context);
    virtual ~K_604() = default;

    void prepare (const juce::dsp::ProcessSpec& spec);
    void setAmount (float newAmount);
    void setShaperMode (int mode);
    void setCutoff (float cutoffHz);
    void processSample (double& sample, int channel) noexcept;

    float getAmount() const noexcept { return amount; }
    int getShaperMode() const noexcept { return shaperMode; }

private:
    explicit K_604 (SampleRateContext& context);

    SampleRateContext& context;
    float amount = 0.5f;
    int shaperMode = 0;
};
