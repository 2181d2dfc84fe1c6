#pragma once

#include <juce_core/juce_core.h>

#include <array>

// The plug-in's fixed vocabulary. Every identifier below is at the same time the host
// parameter's ID, the "id" of its entry in the state tree, the component name of the
// control bound to it and the key by which the engines receive its value, so it exists
// exactly once, here. All of it is built when the library loads and never changes.
namespace ids
{
    // Host parameters, in host order.
    inline const juce::String infoDump      { "tl_k731_infodump_btn" };
    inline const juce::String bypass        { "tl_k731_bypass_btn" };
    inline const juce::String polarity      { "tl_k731_pol_btn" };
    inline const juce::String oversampling  { "tl_k731_os_btn" };
    inline const juce::String lbActive      { "tl_k731_eq1act_btn" };
    inline const juce::String lmbActive     { "tl_k731_eq2act_btn" };
    inline const juce::String hmbActive     { "tl_k731_eq3act_btn" };
    inline const juce::String hbActive      { "tl_k731_eq4act_btn" };
    inline const juce::String lbStep        { "tl_k731_lbstp_btn" };
    inline const juce::String lmbStep       { "tl_k731_lmbstp_btn" };
    inline const juce::String hmbStep       { "tl_k731_mhbstp_btn" };
    inline const juce::String hbStep        { "tl_k731_hbstp_btn" };
    inline const juce::String lbFreq        { "tl_k731_eq1freq_sldr" };
    inline const juce::String lmbFreq       { "tl_k731_eq2freq_sldr" };
    inline const juce::String hmbFreq       { "tl_k731_eq3freq_sldr" };
    inline const juce::String hbFreq        { "tl_k731_eq4freq_sldr" };
    inline const juce::String lbGain        { "tl_k731_eq1gain_sldr" };
    inline const juce::String lmbGain       { "tl_k731_eq2gain_sldr" };
    inline const juce::String hmbGain       { "tl_k731_eq3gain_sldr" };
    inline const juce::String hbGain        { "tl_k731_eq4gain_sldr" };
    inline const juce::String hammerActive  { "tl_k731_hammeractv_btn" };
    inline const juce::String voicing       { "tl_k731_voicing_sldr" };
    inline const juce::String hpActive      { "tl_k731_hpactv_btn" };
    inline const juce::String hpFreq        { "tl_k731_hpf_sldr" };
    inline const juce::String lpActive      { "tl_k731_lpactv_btn" };
    inline const juce::String lpFreq        { "tl_k731_lpf_btn" };
    inline const juce::String tremorGain    { "tl_k731_trgain_btn" };
    inline const juce::String mainOut       { "tl_k731_outgain_btn" };
    inline const juce::String trimOut       { "tl_k731_trimout_s" };
    inline const juce::String lbType        { "tl_k731_lbtype_sldr" };
    inline const juce::String lmbType       { "tl_k731_lmbtype_sldr" };
    inline const juce::String hmbType       { "tl_k731_mhbtype_sldr" };
    inline const juce::String hbType        { "tl_k731_hbtype_sldr" };
    inline const juce::String lsActive      { "tl_k731_lsactv_btn" };
    inline const juce::String lsFreq        { "tl_k731_lsfreq_sldr" };
    inline const juce::String lsGain        { "tl_k731_lsfgain_sldr" }; // low-shelf gain (sic)
    inline const juce::String hsActive      { "tl_k731_hsactv_btn" };
    inline const juce::String hsFreq        { "tl_k731_hsfreq_sldr" };
    inline const juce::String hsGain        { "tl_k731_lsgain_sldr" };  // high-shelf gain (sic)
    inline const juce::String mix           { "tl_k731_mix_sldr" };
    inline const juce::String dualMono      { "tl_k731_dualmono_btn" };
    inline const juce::String hpfPosition   { "tl_k731_hpfpos_btn" };

    inline constexpr int numHostParameters = 42;

    // Positions in host order, which is also the processor's parameter index: the audio
    // path dispatches by these instead of comparing identifier strings.
    enum HostParameter
    {
        infoDumpIndex, bypassIndex, polarityIndex, oversamplingIndex,
        lbActiveIndex, lmbActiveIndex, hmbActiveIndex, hbActiveIndex,
        lbStepIndex, lmbStepIndex, hmbStepIndex, hbStepIndex,
        lbFreqIndex, lmbFreqIndex, hmbFreqIndex, hbFreqIndex,
        lbGainIndex, lmbGainIndex, hmbGainIndex, hbGainIndex,
        hammerActiveIndex, voicingIndex, hpActiveIndex, hpFreqIndex, lpActiveIndex, lpFreqIndex,
        tremorGainIndex, mainOutIndex, trimOutIndex,
        lbTypeIndex, lmbTypeIndex, hmbTypeIndex, hbTypeIndex,
        lsActiveIndex, lsFreqIndex, lsGainIndex, hsActiveIndex, hsFreqIndex, hsGainIndex,
        mixIndex, dualMonoIndex, hpfPositionIndex
    };

    inline const juce::String* const hostParameterOrder[numHostParameters] {
        &infoDump, &bypass, &polarity, &oversampling,
        &lbActive, &lmbActive, &hmbActive, &hbActive,
        &lbStep, &lmbStep, &hmbStep, &hbStep,
        &lbFreq, &lmbFreq, &hmbFreq, &hbFreq,
        &lbGain, &lmbGain, &hmbGain, &hbGain,
        &hammerActive, &voicing, &hpActive, &hpFreq, &lpActive, &lpFreq,
        &tremorGain, &mainOut, &trimOut,
        &lbType, &lmbType, &hmbType, &hbType,
        &lsActive, &lsFreq, &lsGain, &hsActive, &hsFreq, &hsGain,
        &mix, &dualMono, &hpfPosition
    };

    // The host-order position of an identifier, or -1.
    inline int hostParameterIndex (const juce::String& id)
    {
        for (int i = 0; i < numHostParameters; ++i)
            if (id == *hostParameterOrder[i])
                return i;
        return -1;
    }

    // Editor controls that are not parameters: the bands' stepped-frequency sliders.
    inline const juce::String lbStepFreq    { "tl_k731_eq1stpfreq_sldr" };
    inline const juce::String lmbStepFreq   { "tl_k731_eq2stpfreq_sldr" };
    inline const juce::String hmbStepFreq   { "tl_k731_eq3stpfreq_sldr" };
    inline const juce::String hbStepFreq    { "tl_k731_eq4stpfreq_sldr" };

    // "EXTRA" state keys.
    inline const juce::String version       { "tl_k731_version" };
    inline const juce::String redDotState   { "tl_k731_reddotstate" };
    inline const juce::String presetName    { "tl_k731_presetname" };
    inline const juce::String windowWidth   { "tl_k731_wwidth" };
    inline const juce::String windowHeight  { "tl_k731_wheight" };
    inline const juce::String tooltip       { "tl_k731_tooltip_b" };
    inline const juce::String globalLabels  { "tl_k731_glbl_btn" };
    inline const juce::String ioMeterMode   { "tl_k731_iometermode_btn" };
    inline const juce::String iirRange      { "tl_k731_iirrange_sldr" };
    inline const juce::String plotterOpen   { "tl_k860_plotter_btn" };
    inline const juce::String inputPlot     { "tl_k860_inplot_btn" };
    inline const juce::String outputPlot    { "tl_k860_outplot_btn" };

    // Engine-internal settings, never stored.
    inline const juce::String txEmulationType { "tl_k731_txemutype_sldr" };
    inline const juce::String txEmulation     { "tl_k731_txemu_sldr" };

    // Other fixed strings.
    inline const juce::String mainEngineName     { "main" };
    inline const juce::String responseEngineName { "iir" };
    inline const juce::String stateRootType      { "K731" };
    inline const juce::String extraType          { "EXTRA" };
    inline const juce::String productName        { "K731 Corvel" };
    inline const juce::String presetExtension    { ".K731Preset" };
    inline const juce::String companyName        { "Tarvik Labs" };
    inline const juce::String productVersion     { "2.0.4" };
}

// Level constants of the saturation model: -4 dB and +4 dB, in single precision.
namespace levels
{
    inline const float minus4dB = std::pow (10.0f, -0.2f);
    inline const float plus4dB  = std::pow (10.0f, 0.2f);
}

// Step tables. Values are exactly as the hardware calibration gave them.
namespace tables
{
    template <typename T, size_t N>
    using Table = std::array<T, N>;

    // Band frequency steps: the nominal value the editor shows and writes, and the
    // measured frequency of the same step that the engine uses while a step switch is on.
    inline constexpr Table<float, 14> lbNominalFrequencies  { 20, 30, 40, 50, 60, 70, 80, 100, 120, 150, 180, 200, 300, 400 };
    inline constexpr Table<float, 14> lbActualFrequencies   { 21.213f, 30, 42, 49, 59.113f, 69, 81.457f, 99, 117.015f, 144, 173.601f, 191, 298, 420 };
    inline constexpr Table<float, 14> lmbNominalFrequencies { 70, 80, 90, 125, 150, 180, 200, 240, 250, 290, 400, 500, 700, 1000 };
    inline constexpr Table<float, 14> lmbActualFrequencies  { 71, 81.01f, 91.601f, 124, 145, 182, 196.726f, 239.601f, 245.601f, 290.601f, 382.651f, 510, 690, 990 };
    inline constexpr Table<float, 10> hmbNominalFrequencies { 800, 1000, 1500, 2000, 2500, 3000, 5000, 8000, 9500, 11500 };
    inline constexpr Table<float, 10> hmbActualFrequencies  { 800, 1100, 1600, 1956.528f, 2460, 3150, 4980, 8200, 9500, 11500 };
    inline constexpr Table<float, 9>  hbNominalFrequencies  { 2500, 4000, 5000, 6000, 7000, 9000, 12000, 15000, 18000 };
    inline constexpr Table<float, 9>  hbActualFrequencies   { 2520, 3770, 5020, 6240, 6693, 8924, 11898, 14950, 18500 };

    // Band tolerance tables: consecutive (low, high) gain ranges in dB and one percentage per range.
    inline constexpr Table<float, 8>  lbGainRanges  { -100, 3, 3, 6, 6, 9, 9, 100 };
    inline constexpr Table<float, 4>  lbTolerances  { 0.35f, 0.25f, 0.15f, 0.1f };
    inline constexpr Table<float, 6>  lmbGainRanges { -100, 6, 6, 9, 9, 100 };
    inline constexpr Table<float, 3>  lmbTolerances { 0.25f, 0.35f, 0.4f };
    inline constexpr Table<float, 6>  hmbGainRanges { -100, 9, 9, 11, 11, 100 };
    inline constexpr Table<float, 3>  hmbTolerances { 0.4f, 0.5f, 0.65f };
    inline constexpr Table<float, 14> hbGainRanges  { -100, 3, 3, 4, 4, 7, 7, 9, 9, 10, 10, 11, 11, 100 };
    inline constexpr Table<float, 7>  hbTolerances  { 0.63f, 2.0f, 4.5f, 4.8f, 6.0f, 7.0f, 8.0f };

    // High-pass steps (index = "HP Freq").
    inline const Table<juce::String, 13> hpfLabels { "OFF", "20", "30", "40", "50", "70", "80", "90", "125", "160", "190", "250", "400" };
    inline constexpr Table<float, 13> hpfFrequencies { 0, 20, 32, 41, 51, 70, 79.03f, 92.5f, 124, 157.181f, 187.793f, 248.725f, 392 };
    inline constexpr Table<float, 13> hpfQ           { 0.707f, 1.016f, 1.01f, 0.97f, 0.86f, 0.82f, 0.82f, 0.8025f, 0.78f, 0.7275f, 0.715f, 0.715f, 0.7077f };
    inline constexpr Table<float, 13> hpfTolerances  { 0, 1.99f, 1.99f, 1.55f, 1.55f, 1.55f, 1.55f, 1.55f, 0.99f, 0.99f, 0.901f, 0.901f, 0.901f };

    // Low-pass steps (index = "LP Freq"); the last step is "OFF".
    inline const Table<juce::String, 9> lpfLabels { "800", "3.5K", "5K", "6K", "8K", "10K", "15K", "20K", "OFF" };
    inline constexpr Table<float, 9> lpfFrequencies { 815.803f, 3547.531f, 5040.357f, 5972.597f, 7850, 9849.112f, 15100.415f, 19850.211f, 20000 };
    inline constexpr Table<float, 9> lpfQ           { 0.7114f, 0.7135f, 0.71f, 0.7077f, 0.7077f, 0.709f, 0.709f, 0.6965f, 0.707f };
    inline constexpr Table<float, 9> lpfTolerances  { 1.99f, 1.99f, 1.99f, 1.99f, 1.55f, 1.55f, 0.99f, 0.99f, 0.99f };
}
