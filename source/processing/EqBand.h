#pragma once

#include "FilterSection.h"

/*  One of the four peaking bands: a main peak at the band frequency and, for the two
    "Punch" types, a counter peak of opposite sign at the frequency over the golden ratio.
    LB and LMB use JUCE peak filters (kind 2), whose Q follows the gain; MHB and HB use
    Orfanidis biquads (kind 3), whose Q rises towards the top of the spectrum at base rates.

    The engine writes the public fields directly and calls update() after changing the
    frequency, gain or type; process() re-applies the settings at the band's drift period
    so that freshly drawn gain tolerances reach the filters. Single-threaded, like the
    sections it owns.
*/
class EqBand
{
public:
    enum Type { punchx1 = 0, punchx2 = 1, peakOnly = 2 };

    static constexpr double goldenRatio = 1.618033988749895;

    EqBand (int kind, const juce::String& name);

    void prepare (const juce::dsp::ProcessSpec& spec);
    void update();
    void process (juce::AudioBuffer<double>& buffer);

    // Applies the settings and the tolerances last drawn, moves both sections there at
    // once and starts the drift period afresh.
    void finishRamps();

    // bands[0] to bands[count - 1] in turn, with the same results; neighbouring sections of
    // one family share loops over the samples (unless the baseline was chosen).
    static void processInSeries (EqBand* const* bands, int count, juce::AudioBuffer<double>& buffer);

    FilterSection mainSection, counterSection;

    // Written directly by the engine.
    int type = peakOnly;        // 0 "Punchx1", 1 "Punchx2", 2 "Peak"
    bool dual = true;           // "Dual Mono"
    bool driftEnabled = true;
    bool off = false;
    float frequency = 10.0f;    // Hz
    float gain = -2.0f;         // dB
    float toleranceLeft = 0.0f, toleranceRight = -1.0f; // fractions
    float driftJitter = 0.0f;
    float driftPeriod = 46.97f; // ms

    int getKind() const noexcept { return kind; }
    const juce::String& getName() const noexcept { return name; }

    // The Q both sections get for the current frequency, gain and sample rate.
    float computeQ() const noexcept;
    // The gain of the main peak in dB before tolerances, by kind and type.
    float computeMainGainDb() const noexcept;

private:
    void driftIfDue();
    int appendSections (FilterSection** sections) noexcept;

    int kind;
    juce::uint32 lastDriftTime = 0;
    double sampleRate = 44100.0;
    int maximumBlockSize = 512;
    int numChannels = 2;
    juce::String name;
    const bool sharedLoops;
};
