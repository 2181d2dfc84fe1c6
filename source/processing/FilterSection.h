#pragma once

#include "OrfanidisBiquad.h"

#include <array>

/*  Stereo second-order filter with separate left/right settings and short parameter ramps.
    Kinds: 0 low-pass, 1 high-pass, 2 peak (JUCE IIR coefficients), 3 Orfanidis peaking biquad.

    Only channels 0 and 1 of a block are filtered; further channels pass untouched.
    With ramps on, a set call moves the ramp targets and the coefficients follow once per
    block: a ramp of about 1 ms advanced by about 0.1 ms of steps per block, so a change
    arrives in about 11 blocks whatever the block size. Single-threaded: setters, update()
    and process() run on the processing thread.
*/
class FilterSection
{
public:
    enum Kind { lowPass = 0, highPass = 1, peak = 2, orfanidisPeak = 3 };

    explicit FilterSection (int kind);

    void prepare (const juce::dsp::ProcessSpec& spec);

    // A right value that is not above 0 follows the left one; a left frequency
    // that is not above 0 becomes 5 Hz.
    void setFrequency (float left, float right);
    void setQ (float left, float right);
    void setGain (float left, float right);
    void update();

    // Moves every ramp to its target at once and updates, for settings that should not
    // glide (for instance the first ones after prepare(), which would otherwise sweep from
    // the construction settings).
    void finishRamps();

    void process (juce::AudioBuffer<double>& buffer);

    // first.process (buffer) then second.process (buffer), with identical results, but both
    // sections run in one loop over the samples when they are of the same family (kinds 0-2
    // or kind 3), which is nearly twice as fast: each filter's recursion waits on its own
    // previous sample, and independent ones overlap in the processor.
    static void processInSeries (FilterSection& first, FilterSection& second, juce::AudioBuffer<double>& buffer);

    // sections[0] to sections[count - 1] in turn, with the same results; neighbours of one
    // family share loops over the samples.
    static void processInSeries (FilterSection* const* sections, int count, juce::AudioBuffer<double>& buffer);

    float getFrequency (int channel) const noexcept { return channel == 0 ? frequencyLeft : frequencyRight; }
    float getQ (int channel) const noexcept { return channel == 0 ? qLeft : qRight; }
    float getGain (int channel) const noexcept { return channel == 0 ? gainLeft : gainRight; }
    int getKind() const noexcept { return kind; }
    double getSampleRate() const noexcept { return sampleRate; }

    // The biquads of kind 3: index 0 first left, 1 first right, 2 second left, 3 second right.
    const OrfanidisBiquad& getBiquad (int index) const noexcept { return biquads[(size_t) index]; }

    bool cascade = false;      // kind 3: run a second identical biquad per channel
    bool rampEnabled = true;   // glide settings over a few blocks

    // Ramp length in samples and the steps each block advances it by, at the prepared rate.
    int getRampLength() const noexcept;
    int getRampStepsPerBlock() const noexcept;

private:
    using Coefficients = juce::dsp::IIR::Coefficients<double>;
    using Ramp = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    enum Setting { frequencyL, frequencyR, qL, qR, gainL, gainR, numSettings };

    void resetRamps();
    void applySettingPair (Setting leftIndex, float left, float right);
    float& setting (int index) noexcept;
    void updateCoefficients (Coefficients& coefficients, float frequency, float q, float gain);
    void updateBiquad (OrfanidisBiquad& biquad, float frequency, float q, float gain);

    // The second-order recursion of juce::dsp::IIR::Filter, in its arithmetic order.
    template <typename Value>
    struct JuceLaneOf
    {
        Value b0, b1, b2, a1, a2;
        Value lv1, lv2;

        forcedinline Value tick (Value input) noexcept
        {
            const auto output = (input * b0) + lv1;
            lv1 = (input * b1) - (output * a1) + lv2;
            lv2 = (input * b2) - (output * a2);
            return output;
        }
    };

public:
    /*  One block of a section of kinds 0-2 as a stage of a series loop (StaggeredSeries.h),
        or of none (null) for a stage that is off. The constructor advances the ramps as
        process() does before it filters, finish() stores the states and follows the ramps
        as it does after. left() takes the samples of a one-channel block in order, both()
        those of a stereo block.
    */
    struct SeriesStage
    {
        SeriesStage (FilterSection* s, int numChannels) noexcept;

        forcedinline double left (double x) noexcept  { return lanes[0].tick (x); }

        // Both channels of a stereo block in one register (element-wise IEEE arithmetic, so
        // each channel gets exactly left()'s results).
        forcedinline void both (double& l, double& r) noexcept
        {
            const auto y = pair.tick (Pair { l, r });
            l = y[0];
            r = y[1];
        }

        void finish()
        {
            if (! active)
                return;

            if (stereo)
            {
                lanes[0].lv1 = pair.lv1[0]; lanes[1].lv1 = pair.lv1[1];
                lanes[0].lv2 = pair.lv2[0]; lanes[1].lv2 = pair.lv2[1];
            }

            section->finishSeriesStage (lanes[0], lanes[1], stereo);
        }

        const bool active;

    private:
        using Pair = double __attribute__ ((vector_size (16)));

        FilterSection* const section;
        const bool stereo;
        JuceLaneOf<double> lanes[2] {};
        JuceLaneOf<Pair> pair {};
    };

private:
    // The filters of one or more sections run in series within one loop (defined in the .cpp).
    using JuceLane = JuceLaneOf<double>;
    using BiquadLane = OrfanidisBiquad::Lane;
    template <typename Lane> struct Chain;
    static constexpr int maximumChainStages = 4;
    int getNumStages() const noexcept; // second-order stages this section adds to a chain

    static void processChain (FilterSection* const* sections, int count, juce::AudioBuffer<double>& buffer);
    static bool processMixedMono (FilterSection* const* sections, int count, juce::AudioBuffer<double>& buffer);
    template <typename Lane>
    static void runChain (FilterSection* const* sections, int count, double* left, double* right, int numSamples) noexcept;
    void advanceRamps() noexcept;
    void finishSeriesStage (JuceLaneOf<double> left, JuceLaneOf<double> right, bool stereo);
    void followRamps();
    void appendStages (Chain<JuceLane>& chain, bool stereo) const noexcept;
    void appendStages (Chain<BiquadLane>& chain, bool stereo) const noexcept;
    void storeStages (const Chain<JuceLane>& chain, int& index, bool stereo) noexcept;
    void storeStages (const Chain<BiquadLane>& chain, int& index, bool stereo) noexcept;

    int kind;
    double sampleRate = 44100.0;
    int maximumBlockSize = 512;
    int numChannels = 1;
    float frequencyLeft = 100.0f, frequencyRight = 100.0f;
    float qLeft = 0.707f, qRight = 0.707f;
    float gainLeft = 1.0f, gainRight = 1.0f;

    // Kinds 0-2: JUCE's normalised second-order coefficients per channel, run by the section
    // itself with the recursion of juce::dsp::IIR::Filter, so that both channels share one
    // loop. Built as pass-throughs with room for eight values, so updates never allocate.
    Coefficients leftCoefficients { 1.0, 0.0, 0.0, 1.0, 0.0, 0.0 };
    Coefficients rightCoefficients { 1.0, 0.0, 0.0, 1.0, 0.0, 0.0 };
    struct JuceFilterState { double lv1 = 0.0, lv2 = 0.0; };
    std::array<JuceFilterState, 2> juceFilterStates;

    std::array<OrfanidisBiquad, 4> biquads;
    std::array<Ramp, numSettings> ramps;

    // Single-precision constants held as doubles, so the sample counts they give are those
    // of the float values (44 and 4 at 44.1 kHz, 48 and 4 at 48 kHz).
    const double rampTime = (double) 0.001f;
    const double rampAdvance = (double) 0.0001f;
    int rampAdvanceExponent = 0;
};
