#pragma once

#include <juce_dsp/juce_dsp.h>
#include <juce_events/juce_events.h>

#include <atomic>

// Topology-preserving state-variable filter whose output gain drifts slowly at random.
// The drift timer runs on the message thread and only flags that a tick is due; the
// tick itself runs on the processing thread, at the start of the next process() call.
template <typename SampleType>
class Velk9100 : private juce::MultiTimer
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

    // Written directly by the owner.
    int type = 5;
    double frequency = 1000.0;
    double q = 0.5;
    double driftPercent = 0.0;
    double driftPeriod = 10000.0;
    bool smoothing = false;

    double getGain() const noexcept { return gain; }
    double getDriftedGain() const noexcept { return driftedGain; }
    const juce::String& getName() const noexcept { return name; }

private:
    void timerCallback (int timerID) override;

    double gain = 1.0, driftedGain = 1.0;
    double sampleRate = 44100.0;
    std::atomic<bool> driftTickPending { false };
    juce::String name;
};

template <typename SampleType>
Velk9100<SampleType>::Velk9100 (const juce::String& n) : name (n) {}
template <typename SampleType>
Velk9100<SampleType>::~Velk9100() { stopTimer (1); }
template <typename SampleType>
void Velk9100<SampleType>::prepare (const juce::dsp::ProcessSpec& spec) { sampleRate = spec.sampleRate; }
template <typename SampleType>
void Velk9100<SampleType>::setGain (double g) { gain = g; driftTick(); }
template <typename SampleType>
void Velk9100<SampleType>::updateCoefficients() noexcept {}
template <typename SampleType>
void Velk9100<SampleType>::driftTick() { driftedGain = gain; }
template <typename SampleType>
void Velk9100<SampleType>::restartDriftTimer (int ms) { startTimer (1, juce::jmax (1, ms)); }
template <typename SampleType>
SampleType Velk9100<SampleType>::processSample (int, SampleType x) noexcept { return x; }
template <typename SampleType>
void Velk9100<SampleType>::process (juce::AudioBuffer<SampleType>&) noexcept {}
template <typename SampleType>
void Velk9100<SampleType>::timerCallback (int id) { if (id == 1) driftTickPending.store (true); }
