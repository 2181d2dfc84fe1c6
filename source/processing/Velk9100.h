#pragma once

#include <juce_dsp/juce_dsp.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <vector>

// Topology-preserving state-variable filter whose output gain drifts slowly at random,
// as an analogue circuit's would.
//
// Output by type: 0 low-pass, 1 high-pass, 2 low shelf (x + k lp / Q), 3 high shelf
// (x + k hp / Q), 4 band-pass, 5 and any other a bell (x + k bp / Q, or / 3Q for a cut),
// where k is the drifted gain. With Q 0.5 a shelf gain of -0.5 cancels the shelf band and
// 1 triples it; the bell's gain at its centre is 1 + k, or 1 + k/3 for negative k.
//
// Threading: the drift timer runs on the message thread and only flags that a tick is
// due; the tick itself runs on the processing thread, at the start of the next process()
// call. Everything else - setGain(), driftTick(), the public settings - belongs to the
// processing thread (or to prepare).
template <typename SampleType>
class Velk9100 : public juce::MultiTimer
{
public:
    explicit Velk9100 (const juce::String& name);
    ~Velk9100() override;

    void prepare (const juce::dsp::ProcessSpec& spec);
    void setGain (double newGain);
    void updateCoefficients() noexcept;
    void driftTick();
    void restartDriftTimer (int periodMs);
    SampleType processSample (int channel, SampleType input) noexcept;
    void process (juce::AudioBuffer<SampleType>& buffer) noexcept;

    // first.process (buffer) then second.process (buffer), with the same results, in one
    // loop over the samples: each filter's recursion waits on its own previous sample, and
    // the processor overlaps the independent ones.
    static void processInSeries (Velk9100& first, Velk9100& second, juce::AudioBuffer<SampleType>& buffer) noexcept;

    // Written directly by the owner; after a frequency or Q change the owner calls
    // updateCoefficients().
    int type = 5;
    double frequency = 1000.0;
    double q = 0.5;
    double driftPercent = 0.0;
    double driftPeriod = 10000.0;
    bool smoothing = false;   // true: the output follows the ramped gain, false: the drifted gain

    double getGain() const noexcept { return gain; }
    double getDriftedGain() const noexcept { return driftedGain; }
    double getSmoothedGain() const noexcept { return smoothedGain.getCurrentValue(); }
    double getSmoothedGainTarget() const noexcept { return smoothedGain.getTargetValue(); }
    bool isDriftTickPending() const noexcept { return driftTickPending.load(); }
    const juce::String& getName() const noexcept { return name; }

    // Steps of the smoothed gain after each drift tick (a quarter second at 44.1 kHz),
    // counted in calls of processSample, so once per channel per sample.
    static constexpr int smoothingSteps = 11025;
    static constexpr int driftTimerId = 1;

private:
    void timerCallback (int timerID) override;
    template <int outputType> struct Runner;
    void beginBlock() noexcept;
    void endBlock() noexcept;
    int channelsOf (const juce::AudioBuffer<SampleType>& buffer) const noexcept;

    double g = 0.0, h = 0.0, r2 = 0.0;
    std::vector<double> s1, s2;
    double sampleRate = 44100.0;
    int rampStepsPerSample = 1;
    double gain = 1.0, driftedGain = 1.0;
    juce::SmoothedValue<double, juce::ValueSmoothingTypes::Linear> smoothedGain;
    std::atomic<bool> driftTickPending { false };
    juce::String name;
    const bool inlineMono; // a mono block runs in one inline loop, unless the baseline was chosen
};

extern template class Velk9100<double>;
