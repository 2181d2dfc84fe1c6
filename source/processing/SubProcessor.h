#pragma once

#include "ColourStages.h"
#include "CompensationDelay.h"
#include "DryWetStage.h"
#include "EqBand.h"
#include "FilterSection.h"
#include "RampedGain.h"
#include "SaturationCell.h"
#include "StereoOversampler.h"
#include "TptFilter.h"
#include "Velk9100.h"

#include <array>
#include <atomic>

/*  The signal-processing engine. Two run per plug-in instance: "main" processes the host's
    audio, "iir" receives the same parameter changes and is run on a unit sample to draw the
    response curve.

    Threading. setParameter(), setStageFlag() and the hunting calls may come from any thread
    while another thread runs process(). They only store atomic values (the parameter floats,
    the effective band frequencies and gains, the stage flags) and set bits in `pendingChanges`.
    Every derived setting - filter coefficients, cell amounts, ramps, delays - belongs to the
    thread that runs process(): it takes the pending bits in one atomic exchange at the start
    of each block and recomputes what they name from the atomics. The per-block component
    drift and the drift ticks run on that same thread. So every coefficient set the audio
    thread uses is whole, nothing on it waits or allocates, and no derived state is shared.
    prepare() is never concurrent with process() (the host guarantees that) and applies
    everything before it returns; the first process() after it starts every ramp on the
    settings then in force instead of gliding there.
*/
class SubProcessor
{
public:
    SubProcessor (SampleRateContext& context, const juce::String& engineName);
    ~SubProcessor();

    void prepare (const juce::dsp::ProcessSpec& spec);
    void process (juce::AudioBuffer<double>& buffer);

    void setParameter (const juce::String& identifier, float value);
    void setHostParameter (int hostIndex, float value); // the same, by position in host order
    void setStageFlag (const juce::String& identifier, int value);
    bool getStageFlag (const juce::String& identifier) const;
    void enterFrequencyHunting (int band, int mode);
    void leaveFrequencyHunting();

    int getLatencySamples() const noexcept { return latencySamples.load(); }
    int getOversamplingIndex() const noexcept { return oversamplingIndex.load(); }
    const juce::String& getName() const noexcept { return name; }
    bool isMainEngine() const noexcept { return isMain; }

    // Runs a block through the bypass delay only (host bypass with latency).
    void processBypassDelay (juce::AudioBuffer<double>& buffer);

    static constexpr int numBands = 4;
    static constexpr int numStageFlags = 21;

    // The engine's parameter values, in their plain units. Construction values are the
    // host parameters' defaults.
    struct Parameters
    {
        std::atomic<float> bypass { 0.0f }, polarity { 0.0f }, oversampling { 0.0f }, bypassCopy { 0.0f };
        std::atomic<float> bandActive[numBands] { 1.0f, 1.0f, 1.0f, 1.0f };
        std::atomic<float> bandStep[numBands] { 1.0f, 1.0f, 1.0f, 1.0f };
        std::atomic<float> bandFrequency[numBands] { 0.0f, 0.0f, 0.0f, 0.0f };
        std::atomic<float> bandGain[numBands] { 0.0f, 0.0f, 0.0f, 0.0f };
        std::atomic<float> tremorGain { 0.0f }, mainOut { 0.0f }, trimOut { 0.0f };
        std::atomic<float> hammer { 0.0f }, voicing { 0.0f };
        std::atomic<float> hpActive { 1.0f }, hpFreq { 0.0f }, lpActive { 0.0f }, lpFreq { 8.0f };
        std::atomic<float> bandType[numBands] { 0.0f, 0.0f, 0.0f, 0.0f };
        std::atomic<float> lsActive { 1.0f }, lsFreq { 100.0f }, lsGain { 0.0f };
        std::atomic<float> hsActive { 1.0f }, hsFreq { 10000.0f }, hsGain { 0.0f };
        std::atomic<float> mix { 0.0f }, dualMono { 1.0f }, hpfPosition { 1.0f };
        std::atomic<float> txEmulation { 0.0f }; // engine-internal: the transformer emulation row
    };

    Parameters params;

    // Read-only views for tests and the editor.
    const EqBand& getBand (int index) const noexcept { return *bands[(size_t) index]; }
    const FilterSection& getTremorSection() const noexcept { return tremorSection; }
    const FilterSection& getSubsonicHighPass() const noexcept { return subsonicHighPass; }
    const FilterSection& getUltrasonicLowPass() const noexcept { return ultrasonicLowPass; }
    const TptFilter& getHighPass() const noexcept { return *highPass; }
    const TptFilter& getLowPass() const noexcept { return *lowPass; }
    int getHuntingBand() const noexcept { return huntingBand.load(); }
    int getHuntingMode() const noexcept { return huntingMode.load(); }

private:
    enum PendingChange : juce::uint32
    {
        bandChanged0   = 1u << 0,  // bands 0..3 use bits 0..3
        latencyChanged = 1u << 4,
        highPassChanged = 1u << 5,
        lowPassChanged = 1u << 6,
        voicingChanged = 1u << 7,
        lowShelfFrequencyChanged = 1u << 8,
        lowShelfGainChanged = 1u << 9,
        highShelfFrequencyChanged = 1u << 10,
        highShelfGainChanged = 1u << 11,
        mixChanged = 1u << 12,
        txEmulationChanged = 1u << 13,
        allChanges = (1u << 14) - 1
    };

    void markPending (juce::uint32 bits) noexcept { pendingChanges.fetch_or (bits); }
    void applyPendingChanges();
    void applyBand (int band);
    void applyVoicing();
    void applyTxEmulation (float value);
    void finishRamps();

    void setBandFrequency (int band);
    void setBandGain (int band, float value);
    void updateLatency();

    // What the oversampling factor and the latency follow.
    struct LatencyInputs
    {
        double sampleRate;
        bool oversampling, hammer, colourStages;
        bool operator== (const LatencyInputs& other) const noexcept
        {
            return sampleRate == other.sampleRate && oversampling == other.oversampling
                && hammer == other.hammer && colourStages == other.colourStages;
        }
    };
    LatencyInputs readLatencyInputs() const noexcept;
    void updateHighPass (float tolerance);
    void updateLowPass (float tolerance);
    void updateComponentDrift();

    void advanceHammerDrive (int numSamples);
    void runInputColourStage (bool oversampled);
    void runBands();
    void runShelves();
    void runLowPass();
    void runHammerSaturation (juce::dsp::AudioBlock<double> block);
    void runHammerCore (bool oversampled);
    bool seriesLoopsFit() const noexcept;
    void runLinearBeforeSaturation (bool hammer, int highPassPosition);
    void runLinearAfterSaturation (bool hammer, bool oversampled, int highPassPosition);
    void runHighPassStage();
    void mixDrySignal();
    bool stageFlag (int index) const noexcept { return stageFlags[(size_t) index].load() != 0; }
    static void applyGainDb (juce::AudioBuffer<double>& buffer, float gainDb);

    juce::String name { "No Name" };
    const float voicingMinimum = -100.0f, voicingMaximum = 100.0f;

    double sampleRate = 44100.0;
    std::atomic<double> latencySampleRate { 44100.0 }; // the same, for updateLatency on parameter threads
    int maximumBlockSize = 512;
    int numChannels = 2;

    double subsonicFrequency = 4.92, subsonicQ = 0.707;
    double lastSubsonicTime = 0.0;

    FilterSection tremorSection { FilterSection::peak };
    std::array<std::unique_ptr<EqBand>, numBands> bands;
    FilterSection ultrasonicLowPass { FilterSection::lowPass };
    FilterSection subsonicHighPass { FilterSection::highPass };
    juce::uint32 lastTremorTime = 0;

    ColourStage inputColour;
    ParallelColourStage postBandColour;

    juce::uint32 lastHighPassTime = 0, lastLowPassTime = 0;
    std::unique_ptr<TptFilter> lowPass, highPass;

    Velk9100<double> transformerResonance { "TXTR" }, transformerHighPass { "TXHP" };
    float txEmulationTypeValue = 0.0f, txEmulationValue = 0.0f;
    Velk9100<double> lowShelf { "lowShelf" }, highShelf { "highShelf" };

    std::unique_ptr<RampedGain> driveIn, driveOut;
    juce::SmoothedValue<double, juce::ValueSmoothingTypes::Linear> hammerDrive;
    OutputSaturator outputSaturator;
    PushPullSaturator hammerPushPull;
    std::unique_ptr<K_604> hammerSaturator;

    std::unique_ptr<CompensationDelay> dryDelay, bypassDelay;
    std::array<std::unique_ptr<StereoOversampler>, 4> hammerOversamplers, colourOversamplers;
    std::array<double, 4> hammerOversamplerLatency {}, colourOversamplerLatency {};
    std::atomic<int> oversamplingIndex { 0 };

    std::unique_ptr<DryWetStage> dryWet;
    juce::AudioBuffer<double> bypassBuffer, workBuffer, dryBuffer;

    std::array<std::atomic<int>, numStageFlags> stageFlags;
    std::atomic<int> latencySamples { 0 };
    std::array<std::unique_ptr<TptFilter>, 2> bandLimitLowPasses;

    std::atomic<int> huntingBand { 0 }, huntingMode { 2 };

    // Per band: the frequency and gain the band is to use, derived at setParameter time.
    std::array<std::atomic<float>, numBands> effectiveFrequency {}, effectiveGain {};

    std::atomic<juce::uint32> pendingChanges { 0 };
    bool rampsToFinish = false; // set by prepare(), served by the next process()
    bool isMain = false;
    const bool seriesLoops; // the linear stages around the hammer stage share staggered loops

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SubProcessor)
};
