/*
 * Checks the wording of the help line that explains a control, from hand-made settings up to a
 * live processor. A table of cases builds a ParameterSnapshot by hand and passes it with an entry
 * number to getHelpEntry, which pins the thresholds without a processor. A second table pins how
 * helpIndexForControl turns a component name into that entry number, with -1 for a name that has
 * no text. The fixture tests then run the whole path through composeHelpText: processor state,
 * snapshot, entry number, joined text. The order of the snapshot keys and the numbering of the
 * entries are shared by these tests, so a change to either has to be made here too.
 */
#include "ProcessorTestHelpers.h"
#include "editor/HelpTexts.h"
#include "processing/Identifiers.h"

#include <gtest/gtest.h>

#include <map>

using namespace testing_helpers;

namespace
{
    // The snapshot's identifiers, in their order.
    const char* const snapshotKeys[] {
        "tl_k731_lsfgain_sldr", "tl_k731_lsfreq_sldr", "tl_k731_lsgain_sldr", "tl_k731_hsfreq_sldr",
        "tl_k731_eq1act_btn", "tl_k731_eq2act_btn", "tl_k731_eq3act_btn", "tl_k731_eq4act_btn",
        "tl_k731_eq1gain_sldr", "tl_k731_eq2gain_sldr", "tl_k731_eq3gain_sldr", "tl_k731_eq4gain_sldr",
        "tl_k731_eq1freq_sldr", "tl_k731_eq2freq_sldr", "tl_k731_eq3freq_sldr", "tl_k731_eq4freq_sldr",
        "tl_k731_lbtype_sldr", "tl_k731_lmbtype_sldr", "tl_k731_mhbtype_sldr", "tl_k731_hbtype_sldr",
        "tl_k731_hpactv_btn", "tl_k731_lpactv_btn", "tl_k731_hpf_sldr", "tl_k731_lpf_btn",
        "tl_k731_hpfpos_btn", "tl_k731_hammeractv_btn", "tl_k731_outgain_btn", "tl_k731_trimout_s",
        "tl_k731_voicing_sldr", "tl_k731_trgain_btn", "tl_k731_os_btn", "tl_k731_mix_sldr",
        "tl_k731_pol_btn", "tl_k731_dualmono_btn", "tl_k731_iometermode_btn", "tl_k731_lbstp_btn",
        "tl_k731_lmbstp_btn", "tl_k731_mhbstp_btn", "tl_k731_hbstp_btn", "tl_k860_plotter_btn"
    };

    // Short names for the keys the cases set.
    constexpr auto lsGain = "tl_k731_lsfgain_sldr", lsFreq = "tl_k731_lsfreq_sldr";
    // The two gain keys differ by a single letter: the one with "lsfgain" belongs to the low shelf
    // (entry 8) and the one with "lsgain" to the high shelf (entry 10). Swapping them would still
    // compile and still find a key in the snapshot, so the mistake would show up only as wrong
    // shelf texts.
    constexpr auto hsGain = "tl_k731_lsgain_sldr", hsFreq = "tl_k731_hsfreq_sldr";
    // The keys number the bands from low to high, so eq1 to eq4 stand for lb, lmb, hmb and hb here
    // and in the gain and frequency keys below. These four switches have no help entry of their
    // own, but they are in the snapshot because the texts for gain, frequency and type depend on
    // them.
    constexpr auto lbOn = "tl_k731_eq1act_btn", lmbOn = "tl_k731_eq2act_btn", hmbOn = "tl_k731_eq3act_btn", hbOn = "tl_k731_eq4act_btn";
    constexpr auto lbGain = "tl_k731_eq1gain_sldr", lmbGain = "tl_k731_eq2gain_sldr", hmbGain = "tl_k731_eq3gain_sldr", hbGain = "tl_k731_eq4gain_sldr";
    constexpr auto lbFreq = "tl_k731_eq1freq_sldr", lmbFreq = "tl_k731_eq2freq_sldr", hmbFreq = "tl_k731_eq3freq_sldr", hbFreq = "tl_k731_eq4freq_sldr";
    // The third band is spelled "mhb" in its type key, while its switch, gain and frequency keys
    // use "eq3". The type is a number that is cut into three ranges: 0.49 still counts as the
    // first shape, 0.5 as the second, and 1.5 as the third.
    constexpr auto lbType = "tl_k731_lbtype_sldr", lmbType = "tl_k731_lmbtype_sldr", hmbType = "tl_k731_mhbtype_sldr", hbType = "tl_k731_hbtype_sldr";
    // The ending of a key does not tell what kind of value it carries. lpStep ends in "btn" like
    // the two switches, yet it holds a step number, and the cases run it from 0 to 8. The two
    // filters also count in opposite directions: hpStep is bypassed at 0, lpStep at 8.
    constexpr auto hpOn = "tl_k731_hpactv_btn", lpOn = "tl_k731_lpactv_btn", hpStep = "tl_k731_hpf_sldr", lpStep = "tl_k731_lpf_btn";
    // mainOut ends in "btn" as well but carries a level, which the cases run from -6 to 9. The
    // same goes for tremor on the next line, where any amount above zero, such as 0.5, selects the
    // active text.
    constexpr auto hpfPost = "tl_k731_hpfpos_btn", hammer = "tl_k731_hammeractv_btn", mainOut = "tl_k731_outgain_btn";
    constexpr auto voicing = "tl_k731_voicing_sldr", tremor = "tl_k731_trgain_btn", os = "tl_k731_os_btn", mix = "tl_k731_mix_sldr";
    constexpr auto polarity = "tl_k731_pol_btn", dualMono = "tl_k731_dualmono_btn", meterPeak = "tl_k731_iometermode_btn";
    // visualiserOpen, like meterPeak above, is a view setting kept in the processor's state tree
    // under its own numbering. Inside a snapshot both are plain 0 or 1 flags, so a case sets 1 for
    // "Peak" or "open" and not the stored number.
    constexpr auto lbStep = "tl_k731_lbstp_btn", hbStep = "tl_k731_hbstp_btn", visualiserOpen = "tl_k860_plotter_btn";

    // Every switch off, every gain at zero, the filters at their "OFF" steps.
    ParameterSnapshot baseSnapshot (const std::vector<std::pair<const char*, float>>& settings)
    {
        // Keys that are missing from this map start at zero, which is a meaningful setting for
        // them: switch off, gain flat, first band shape, high-pass step 0, mix fully wet. The
        // low-pass step has to be listed, because its bypassed position is 8 and a zero would mean
        // the heaviest filtering. Cases lean on this: "LPF on, step 8" sets nothing but the
        // switch, and "HS 0" expects an empty hint, which a low-pass step of 0 would replace with
        // one about restrained brightness.
        const std::map<juce::String, float> base {
            { lsFreq, 100.0f }, { hsFreq, 8000.0f }, { lbFreq, 100.0f }, { lmbFreq, 300.0f },
            { hmbFreq, 3000.0f }, { hbFreq, 10000.0f }, { lpStep, 8.0f }
        };

        // A snapshot is an ordered list of key and value pairs. It is filled in the order of
        // snapshotKeys so that it has the same layout as the one refreshParameterSnapshot
        // produces, which a test further down compares key by key.
        ParameterSnapshot snapshot;
        for (auto* key : snapshotKeys)
        {
            // The lookup converts the literal to a juce::String, so keys are matched by their
            // characters and not by pointer. That matters because the short names and the entries
            // of snapshotKeys are separate literals that need not share an address.
            const auto it = base.find (key);
            snapshot.emplace_back (key, it != base.end() ? it->second : 0.0f);
        }

        // Settings replace values in place and never add a key, so the size and order of the
        // snapshot stay fixed. If a case names the same key twice, the later value wins.
        for (const auto& [key, value] : settings)
        {
            // The key is copied into the lambda through an init-capture because C++17 does not let
            // a lambda capture a structured binding by name. The copy also means the conversion to
            // juce::String happens once per setting and not once per compared pair.
            auto it = std::find_if (snapshot.begin(), snapshot.end(), [k = juce::String (key)] (const auto& p) { return p.first == k; });
            // An unknown key, for instance from a typing slip in a case, is reported here instead
            // of being ignored. This has to be an EXPECT, since the ASSERT macros return without a
            // value and do not compile in a function that returns something. The check below is
            // therefore needed to keep the end iterator from being dereferenced.
            EXPECT_NE (it, snapshot.end()) << key;
            if (it != snapshot.end())
                it->second = value;
        }

        return snapshot;
    }

    // The numbers are the entry indices that getHelpEntry takes and helpIndexForControl returns,
    // so the order is a contract and not a matter of taste. Counting starts at 0 and runs to 33:
    // hpfEntry comes out as 12 and visualiserEntry as 33. Inserting a name in the middle shifts
    // the later ones, and the literal numbers in the name table below would then disagree.
    enum Entry
    {
        // A gain entry first asks whether the gain is zero, and if so looks only at the band
        // switch. Otherwise sign, switch and shape together choose the text: LB at 0.0002 with the
        // switch on is a boost, at 0.0001 it is still flat. A frequency entry picks a zone by
        // value and lets the switch decide the hint. HB has the most zones, ending at 6000, 6200,
        // 8000 and 13000, so 6200 is still the sweet spot and 6201 already the sibilance zone.
        lbGainEntry = 0, lbFreqEntry, lmbGainEntry, lmbFreqEntry, hmbGainEntry, hmbFreqEntry, hbGainEntry, hbFreqEntry,
        // Shelf gains are graded at 0.1, 0.2, 0.35 and, for boosts, 0.5, with the bound belonging
        // to the milder grade: 0.2 is "fuller", 0.2001 is "heavier". Their hint comes from the
        // step of the neighbouring filter even while that filter is switched off. For the
        // high-pass the hint changes at steps 1, 4 and 8; for the low-pass at 4, 6 and 8. The
        // filters' own entries differ in this: with the switch off they give one general text
        // whatever the step is.
        lsGainEntry, lsFreqEntry, hsGainEntry, hsFreqEntry, hpfEntry, lpfEntry, hammerEntry, hpfPosEntry,
        // Main Out has meaning for the transformer only while Hammer is on, so with Hammer off one
        // text covers its whole range. With Hammer on, levels above 6 are "harder", levels above 0
        // up to 6 are "more", and 0 or below is "reduces". Mix runs from wet at 0 towards dry, and
        // the cases sit on both sides of its changes: 5 and 6, 45 and 46, 55 and 56, 95 and 96.
        mainOutEntry, trimOutEntry, voicingEntry, tremorEntry, osEntry, mixEntry, polarityEntry, dualMonoEntry,
        // The type entries take their main text from the shape alone and, like the frequency
        // entries, use the band switch for the hint. LB at 0.5 and at 1.49 therefore share the
        // Contour X2 text, but with the switch on the hint speaks of sculpting and with it off of
        // character bias.
        meterEntry, lbTypeEntry, lmbTypeEntry, hmbTypeEntry, hbTypeEntry, lbStepEntry, lmbStepEntry, hmbStepEntry,
        hbStepEntry, visualiserEntry
    };

    // One row of the table: what to change from the base snapshot, which entry to ask for, and the
    // two strings expected back. An empty hint is itself an expectation, namely that the entry has
    // nothing to add for these settings.
    struct HelpCase
    {
        // Printed when a check fails. The rows share a single loop and a single source line, so
        // without this label a failure could not be traced to its row.
        const char* what;
        // Kept as an int and not as an Entry so that rows can also ask for numbers outside the
        // enum, as the last two do with -1 and 34.
        int index;
        // Holds just the differences from the base snapshot; an empty list means the base values
        // as they are.
        std::vector<std::pair<const char*, float>> settings;
        const char* state;
        const char* hint;
    };

    // Shared by the frequency rows of the four bands with the switch off. It takes precedence over
    // a hint tied to the zone: HB at 7000 gives the sibilance hint with the band on, but this one
    // with the band off.
    const char* const bandOffHint = "Band off: op-amp character focused in this region";
    const char* const sibilanceHint = "7kHz only when the source tolerates it. 9kHz is cleaner";

    // The table is built on the first call and lives until the program ends, so the returned
    // reference stays valid and callers can loop over it without a copy. The rows store bare
    // character pointers, which is sound because they point to string literals.
    const std::vector<HelpCase>& helpCases()
    {
        // Rows come in pairs around a threshold, one on the bound and one just past it, so moving
        // a limit or changing "less than" to "less or equal" makes at least one of them fail. When
        // a limit is changed on purpose, both rows of the pair need a look. The last two rows ask
        // for the numbers just outside 0 to 33 and expect two empty strings. That result matters
        // because -1 is what helpIndexForControl returns for a control without a text.
        static const std::vector<HelpCase> cases {
            // Band gains: zero within 0.0001, sign, band switch and shape.
            { "LB +3 dB, on, Punchx1", lbGainEntry, { { lbGain, 3.0f }, { lbOn, 1.0f } },
              "Boosts with paired dip sculpted automaticall.", "Complementary dip sculpted automatically -- adds without congesting" },
            { "LB 0 dB, off", lbGainEntry, {}, "+ve: adds low-end color", "-ve: cleans up" },
            { "LB 0.0001 dB counts as zero", lbGainEntry, { { lbGain, 0.0001f } }, "+ve: adds low-end color", "-ve: cleans up" },
            { "LB -0.0001 dB counts as zero, on", lbGainEntry, { { lbGain, -0.0001f }, { lbOn, 1.0f } }, "Boost: lifts weight", "Cut: removes buildup" },
            { "LB 0.0002 dB boosts", lbGainEntry, { { lbGain, 0.0002f }, { lbOn, 1.0f } },
              "Boosts with paired dip sculpted automaticall.", "Complementary dip sculpted automatically -- adds without congesting" },
            { "LB -0.0002 dB cuts", lbGainEntry, { { lbGain, -0.0002f }, { lbOn, 1.0f } },
              "Cuts with Contour shaping. Dip protects surrounding area.", "Complementary dip sculpted automatically -- adds without congesting" },
            { "LB -3 dB, off, Peak", lbGainEntry, { { lbGain, -3.0f }, { lbType, 2.0f } },
              "Moving toward cleaner, more hi-fi character.", "Bell -- most neutral op-amp fingerprint of the three shapes" },
            { "LMB 0 dB, off", lmbGainEntry, {}, "+ve: adds body color", "-ve: cleans up" },
            { "LMB 0 dB, on", lmbGainEntry, { { lmbOn, 1.0f } }, "Boost: adds body", "Cut: reduces buildup" },
            { "LMB +3 dB, off, Punchx2", lmbGainEntry, { { lmbGain, 3.0f }, { lmbType, 1.0f } },
              "Strongest op-amp body color. Density most assertive.", "X2 is the most assertive shape bias in saturation mode" },
            { "LMB -3 dB, off, Punchx1", lmbGainEntry, { { lmbGain, -3.0f } },
              "Pulling back the body character bias. Region cleaner.", "Contour leaves a shaped character fingerprint even with EQ off" },
            { "HMB 0 dB, on", hmbGainEntry, { { hmbOn, 1.0f } }, "Boost: adds presence", "Cut: reduces bite" },
            { "HMB -3 dB, on, Peak", hmbGainEntry, { { hmbGain, -3.0f }, { hmbOn, 1.0f }, { hmbType, 2.0f } },
              "Cuts upper-mid bite with a focused bell response.", "Q narrows as gain rises -- broad at low levels, precise when pushed" },
            { "HMB +3 dB, off, Punchx1", hmbGainEntry, { { hmbGain, 3.0f } },
              "Op-amp color with Contour bias. Presence & forwardness.", "Contour leaves a shaped character fingerprint even with EQ off" },
            { "HB 0 dB, off", hbGainEntry, {}, "+ve: adds top-end color", "-ve: cleans up" },
            { "HB 0 dB, on", hbGainEntry, { { hbOn, 1.0f } }, "Boost: lifts brightness", "Cut: reduces harshness" },
            { "HB +3 dB, on, type 0.5 is Punchx2", hbGainEntry, { { hbGain, 3.0f }, { hbOn, 1.0f }, { hbType, 0.5f } },
              "Adds brightness with deeper shaping. Bold & assertive lift.", "X2 deepens the complementary shaping -- bolder & more dramatic" },
            { "HB +3 dB, on, type 1.5 is Peak", hbGainEntry, { { hbGain, 3.0f }, { hbOn, 1.0f }, { hbType, 1.5f } },
              "Boosts with a focused bell. Avoid 7-8kHz for sibilance.", "Q narrows as gain rises -- broad at low levels, precise when pushed" },
            { "HB -3 dB, off, Punchx2", hbGainEntry, { { hbGain, -3.0f }, { hbType, 1.0f } },
              "Reducing assertive top-end character. X2 bias recedes.", "X2 is the most assertive shape bias in saturation mode" },

            // Band types: < 0.5 Punchx1 ("Contour"), < 1.5 Punchx2, else Peak ("Bell").
            { "LB type 0.49, on", lbTypeEntry, { { lbType, 0.49f }, { lbOn, 1.0f } },
              "Contour: boost & paired dip happen simultaneously", "Brevan-inspired -- adds focus without congesting the mix" },
            { "LB type 0.5, on", lbTypeEntry, { { lbType, 0.5f }, { lbOn, 1.0f } },
              "Contour X2: deeper, bolder paired shaping", "More dramatic than Contour. Use for assertive sculpting" },
            { "LB type 1.49, off", lbTypeEntry, { { lbType, 1.49f } },
              "Contour X2: deeper, bolder paired shaping", "With band off: strongest character bias of the three" },
            { "LB type 1.5, on", lbTypeEntry, { { lbType, 1.5f }, { lbOn, 1.0f } },
              "Bell: proportional Q -- narrows as gain increases", "Broad & musical at gentle levels, precise when pushed" },
            { "LMB type 0, off", lmbTypeEntry, {}, "Contour: boost & paired dip happen simultaneously", "With band off: leaves a shaped character fingerprint" },
            { "HMB type 2, off", hmbTypeEntry, { { hmbType, 2.0f } }, "Bell: proportional Q -- narrows as gain increases", "With band off: most neutral op-amp fingerprint" },
            { "HB type 1, on", hbTypeEntry, { { hbType, 1.0f }, { hbOn, 1.0f } },
              "Contour X2: deeper, bolder paired shaping", "More dramatic than Contour. Use for assertive sculpting" },

            // Band frequencies: each zone includes its upper bound.
            { "LB 60 Hz", lbFreqEntry, { { lbFreq, 60.0f } }, "Sub-bass floor. Physical weight below the fundamental", bandOffHint },
            { "LB 61 Hz", lbFreqEntry, { { lbFreq, 61.0f } }, "Bass fundamental zone. Core note weight & power", bandOffHint },
            { "LB 150 Hz, on", lbFreqEntry, { { lbFreq, 150.0f }, { lbOn, 1.0f } }, "Bass fundamental zone. Core note weight & power", "" },
            { "LB 151 Hz", lbFreqEntry, { { lbFreq, 151.0f } }, "Upper bass zone. Warmth & body", bandOffHint },
            { "LB 280 Hz", lbFreqEntry, { { lbFreq, 280.0f } }, "Upper bass zone. Warmth & body", bandOffHint },
            { "LB 281 Hz", lbFreqEntry, { { lbFreq, 281.0f } }, "Low-mid overlap zone. Can affect boxiness here", bandOffHint },
            { "LMB 200 Hz", lmbFreqEntry, { { lmbFreq, 200.0f } }, "Low body zone. Weight & warmth", bandOffHint },
            { "LMB 201 Hz", lmbFreqEntry, { { lmbFreq, 201.0f } }, "Core body & warmth zone. Density & fullness", bandOffHint },
            { "LMB 450 Hz", lmbFreqEntry, { { lmbFreq, 450.0f } }, "Core body & warmth zone. Density & fullness", bandOffHint },
            { "LMB 700 Hz", lmbFreqEntry, { { lmbFreq, 700.0f } }, "Low presence zone. Forwardness & projection", bandOffHint },
            { "LMB 701 Hz, on", lmbFreqEntry, { { lmbFreq, 701.0f }, { lmbOn, 1.0f } }, "Upper body into midrange. Punch & forwardness", "" },
            { "HMB 2000 Hz", hmbFreqEntry, { { hmbFreq, 2000.0f } }, "Lower presence zone. Forwardness & definition", bandOffHint },
            { "HMB 4000 Hz", hmbFreqEntry, { { hmbFreq, 4000.0f } }, "Core presence zone. Attack & cut-through", bandOffHint },
            { "HMB 7000 Hz, on", hmbFreqEntry, { { hmbFreq, 7000.0f }, { hmbOn, 1.0f } }, "Upper presence zone. Crack, bite, & definition", "" },
            { "HMB 7001 Hz", hmbFreqEntry, { { hmbFreq, 7001.0f } }, "Presence-to-air zone. Sheen & top-end detail", bandOffHint },
            { "HB 6000 Hz, on", hbFreqEntry, { { hbFreq, 6000.0f }, { hbOn, 1.0f } }, "Lower HIGH zone. Definition & edge", "" },
            { "HB 6001 Hz, on", hbFreqEntry, { { hbFreq, 6001.0f }, { hbOn, 1.0f } }, "Presence sweet spot. Clarity without sibilance", "" },
            { "HB 6200 Hz, on", hbFreqEntry, { { hbFreq, 6200.0f }, { hbOn, 1.0f } }, "Presence sweet spot. Clarity without sibilance", "" },
            { "HB 6201 Hz, on", hbFreqEntry, { { hbFreq, 6201.0f }, { hbOn, 1.0f } }, "Sibilance zone. Use with care on vocals & hats", sibilanceHint },
            { "HB 7000 Hz, on", hbFreqEntry, { { hbFreq, 7000.0f }, { hbOn, 1.0f } }, "Sibilance zone. Use with care on vocals & hats", sibilanceHint },
            { "HB 8000 Hz, on", hbFreqEntry, { { hbFreq, 8000.0f }, { hbOn, 1.0f } }, "Sibilance zone. Use with care on vocals & hats", sibilanceHint },
            { "HB 7000 Hz, off", hbFreqEntry, { { hbFreq, 7000.0f } }, "Sibilance zone. Use with care on vocals & hats", bandOffHint },
            { "HB 8001 Hz, on", hbFreqEntry, { { hbFreq, 8001.0f }, { hbOn, 1.0f } }, "Sheen & air zone. Openness & shimmer", "" },
            { "HB 13000 Hz, on", hbFreqEntry, { { hbFreq, 13000.0f }, { hbOn, 1.0f } }, "Sheen & air zone. Openness & shimmer", "" },
            { "HB 13001 Hz, on", hbFreqEntry, { { hbFreq, 13001.0f }, { hbOn, 1.0f } }, "Extreme air zone. Shimmer at the very top", "" },

            // Low shelf gain, and the high-pass step hints of the low shelf.
            { "LS 0", lsGainEntry, {}, "+ve: adds foundation. -ve: lightens lows", "" },
            { "LS 0.0001", lsGainEntry, { { lsGain, 0.0001f } }, "+ve: adds foundation. -ve: lightens lows", "" },
            { "LS -0.0001", lsGainEntry, { { lsGain, -0.0001f } }, "+ve: adds foundation. -ve: lightens lows", "" },
            { "LS 0.0002", lsGainEntry, { { lsGain, 0.0002f } }, "Adds a touch of foundation", "" },
            { "LS 0.1", lsGainEntry, { { lsGain, 0.1f } }, "Adds a touch of foundation", "" },
            { "LS 0.1001", lsGainEntry, { { lsGain, 0.1001f } }, "Builds fuller low-end weight", "" },
            { "LS 0.2", lsGainEntry, { { lsGain, 0.2f } }, "Builds fuller low-end weight", "" },
            { "LS 0.2001", lsGainEntry, { { lsGain, 0.2001f } }, "Pushes the tone toward a heavier, broader footing", "" },
            { "LS 0.3, HPF step 2", lsGainEntry, { { lsGain, 0.3f }, { hpStep, 2.0f } },
              "Pushes the tone toward a heavier, broader footing", "HPF is trimming the sub floor" },
            { "LS 0.35", lsGainEntry, { { lsGain, 0.35f } }, "Pushes the tone toward a heavier, broader footing", "" },
            { "LS 0.3501", lsGainEntry, { { lsGain, 0.3501f } }, "Bold low-end voicing", "" },
            { "LS 0.5", lsGainEntry, { { lsGain, 0.5f } }, "Bold low-end voicing", "" },
            { "LS 0.5001", lsGainEntry, { { lsGain, 0.5001f } }, "Extreme macro coloration in the low end", "" },
            { "LS -0.0002", lsGainEntry, { { lsGain, -0.0002f } }, "Subtle low-end restraint", "" },
            { "LS -0.1", lsGainEntry, { { lsGain, -0.1f } }, "Subtle low-end restraint", "" },
            { "LS -0.1001", lsGainEntry, { { lsGain, -0.1001f } }, "Practical low-end cleanup", "" },
            { "LS -0.2", lsGainEntry, { { lsGain, -0.2f } }, "Practical low-end cleanup", "" },
            { "LS -0.2001", lsGainEntry, { { lsGain, -0.2001f } }, "Strong contour reduction in the lows", "" },
            { "LS -0.35", lsGainEntry, { { lsGain, -0.35f } }, "Strong contour reduction in the lows", "" },
            { "LS -0.3501", lsGainEntry, { { lsGain, -0.3501f } }, "Maximum inverse low-end shaping", "" },
            { "HPF step 1, HP SW off", lsGainEntry, { { hpStep, 1.0f } }, "+ve: adds foundation. -ve: lightens lows", "HPF is trimming the sub floor" },
            { "HPF step 3", lsGainEntry, { { hpStep, 3.0f } }, "+ve: adds foundation. -ve: lightens lows", "HPF is trimming the sub floor" },
            { "HPF step 4", lsGainEntry, { { hpStep, 4.0f } }, "+ve: adds foundation. -ve: lightens lows", "HPF is tightening the low end & shifting weight upward" },
            { "HPF step 7", lsGainEntry, { { hpStep, 7.0f }, { hpOn, 1.0f } }, "+ve: adds foundation. -ve: lightens lows", "HPF is tightening the low end & shifting weight upward" },
            { "HPF step 8", lsGainEntry, { { hpStep, 8.0f } }, "+ve: adds foundation. -ve: lightens lows", "HPF is strongly limiting bass foundation" },
            { "HPF step 12", lsGainEntry, { { hpStep, 12.0f } }, "+ve: adds foundation. -ve: lightens lows", "HPF is strongly limiting bass foundation" },

            // High shelf gain, and the low-pass step hints of the high shelf.
            { "HS 0", hsGainEntry, {}, "+ve: opens air. -ve: softens brightness", "" },
            { "HS 0.1", hsGainEntry, { { hsGain, 0.1f } }, "Adds a touch of openness", "" },
            { "HS 0.2", hsGainEntry, { { hsGain, 0.2f } }, "Adds clear air & brightness", "" },
            { "HS 0.35", hsGainEntry, { { hsGain, 0.35f } }, "Pushes the tone into a brighter, more open voicing", "" },
            { "HS 0.5", hsGainEntry, { { hsGain, 0.5f } }, "Bold top-end voicing", "" },
            { "HS 1", hsGainEntry, { { hsGain, 1.0f } }, "Extreme macro coloration at the top", "" },
            { "HS -0.1", hsGainEntry, { { hsGain, -0.1f } }, "Softens the top slightly", "" },
            { "HS -0.2", hsGainEntry, { { hsGain, -0.2f } }, "Practical top-end cleanup", "" },
            { "HS -0.35", hsGainEntry, { { hsGain, -0.35f } }, "Strong top-end restraint", "" },
            { "HS -0.5", hsGainEntry, { { hsGain, -0.5f } }, "Maximum inverse top-end shaping", "" },
            { "LPF step 0", hsGainEntry, { { lpStep, 0.0f } }, "+ve: opens air. -ve: softens brightness", "LPF is heavily restraining brightness & extension" },
            { "LPF step 1", hsGainEntry, { { lpStep, 1.0f } }, "+ve: opens air. -ve: softens brightness", "LPF is heavily restraining brightness & extension" },
            { "LPF step 2", hsGainEntry, { { lpStep, 2.0f } }, "+ve: opens air. -ve: softens brightness", "LPF is heavily restraining brightness & extension" },
            { "LPF step 3", hsGainEntry, { { lpStep, 3.0f } }, "+ve: opens air. -ve: softens brightness", "LPF is heavily restraining brightness & extension" },
            { "LPF step 4", hsGainEntry, { { lpStep, 4.0f } }, "+ve: opens air. -ve: softens brightness", "LPF is clearly softening & curating the top end" },
            { "LPF step 5", hsGainEntry, { { lpStep, 5.0f } }, "+ve: opens air. -ve: softens brightness", "LPF is clearly softening & curating the top end" },
            { "LPF step 6", hsGainEntry, { { lpStep, 6.0f } }, "+ve: opens air. -ve: softens brightness", "LPF is gently smoothing the final top edge" },
            { "LPF step 7", hsGainEntry, { { lpStep, 7.0f } }, "+ve: opens air. -ve: softens brightness", "LPF is gently smoothing the final top edge" },
            { "LPF step 8", hsGainEntry, { { lpStep, 8.0f } }, "+ve: opens air. -ve: softens brightness", "" },

            // Shelf frequencies.
            { "LS Freq, gain zero", lsFreqEntry, { { hpStep, 8.0f } }, "This sets where the shelf will begin acting", "HPF is strongly limiting bass foundation" },
            { "LS Freq 80, boost", lsFreqEntry, { { lsFreq, 80.0f }, { lsGain, 0.2f } }, "The lift begins low, focusing on deep foundation", "" },
            { "LS Freq 81, boost", lsFreqEntry, { { lsFreq, 81.0f }, { lsGain, 0.2f } }, "The lift reaches upward into bass body", "" },
            { "LS Freq 140, boost", lsFreqEntry, { { lsFreq, 140.0f }, { lsGain, 0.2f } }, "The lift reaches upward into bass body", "" },
            { "LS Freq 141, boost", lsFreqEntry, { { lsFreq, 141.0f }, { lsGain, 0.2f } }, "The lift begins high enough to affect broader low-end weight", "" },
            { "LS Freq 80, cut", lsFreqEntry, { { lsFreq, 80.0f }, { lsGain, -0.2f } }, "The restraint begins low, trimming deep foundation first", "" },
            { "LS Freq 140, cut", lsFreqEntry, { { lsFreq, 140.0f }, { lsGain, -0.2f } }, "The restraint reaches into bass body & bloom", "" },
            { "LS Freq 141, cut", lsFreqEntry, { { lsFreq, 141.0f }, { lsGain, -0.2f } }, "The restraint begins high enough to pull back broader low-end weight", "" },
            { "HS Freq, gain zero", hsFreqEntry, { { lpStep, 6.0f } }, "This sets where the shelf will begin acting", "LPF is gently smoothing the final top edge" },
            { "HS Freq 5000, boost", hsFreqEntry, { { hsFreq, 5000.0f }, { hsGain, 0.2f } }, "The lift begins low enough to affect presence as well as air", "" },
            { "HS Freq 5001, boost", hsFreqEntry, { { hsFreq, 5001.0f }, { hsGain, 0.2f } }, "The lift is focused more on sheen & openness", "" },
            { "HS Freq 10000, boost", hsFreqEntry, { { hsFreq, 10000.0f }, { hsGain, 0.2f } }, "The lift is focused more on sheen & openness", "" },
            { "HS Freq 10001, boost", hsFreqEntry, { { hsFreq, 10001.0f }, { hsGain, 0.2f } }, "The lift is concentrated at the extreme top", "" },
            { "HS Freq 5000, cut", hsFreqEntry, { { hsFreq, 5000.0f }, { hsGain, -0.2f } }, "The restraint begins low enough to soften presence as well as air", "" },
            { "HS Freq 10000, cut", hsFreqEntry, { { hsFreq, 10000.0f }, { hsGain, -0.2f } }, "The restraint is focused more on sheen & top-end openness", "" },
            { "HS Freq 10001, cut", hsFreqEntry, { { hsFreq, 10001.0f }, { hsGain, -0.2f } }, "The restraint is concentrated at the extreme top", "" },

            // High-pass filter.
            { "HPF off", hpfEntry, { { hpStep, 5.0f } }, "Rolls off low end with a resonant peak at cutoff", "Resonant peak travels with the cutoff as you sweep" },
            { "HPF on, step 0", hpfEntry, { { hpOn, 1.0f } }, "HPF is effectively bypassed", "" },
            { "HPF on, step 1", hpfEntry, { { hpOn, 1.0f }, { hpStep, 1.0f } },
              "Trims the sub floor. Resonant peak adds boundary punch", "TREMOR pairs well here -- adds weight above the floor" },
            { "HPF on, step 3", hpfEntry, { { hpOn, 1.0f }, { hpStep, 3.0f } },
              "Trims the sub floor. Resonant peak adds boundary punch", "TREMOR pairs well here -- adds weight above the floor" },
            { "HPF on, step 4", hpfEntry, { { hpOn, 1.0f }, { hpStep, 4.0f } }, "Tightens the low end. Resonant peak at the cutoff", "" },
            { "HPF on, step 7", hpfEntry, { { hpOn, 1.0f }, { hpStep, 7.0f } }, "Tightens the low end. Resonant peak at the cutoff", "" },
            { "HPF on, step 8", hpfEntry, { { hpOn, 1.0f }, { hpStep, 8.0f } }, "Strongly limits bass. Resonant peak defines the boundary", "" },
            { "HPF on, step 3, Hammer, post", hpfEntry, { { hpOn, 1.0f }, { hpStep, 3.0f }, { hammer, 1.0f }, { hpfPost, 1.0f } },
              "Trims the sub floor. Resonant peak adds boundary punch", "Hammer drives full signal first, then HPF cleans" },
            { "HPF on, step 8, Hammer, pre", hpfEntry, { { hpOn, 1.0f }, { hpStep, 8.0f }, { hammer, 1.0f } },
              "Strongly limits bass. Resonant peak defines the boundary", "Signal tightened before reaching the output transformer" },

            // Low-pass filter.
            { "LPF off", lpfEntry, { { lpStep, 3.0f } }, "Rolls off high frequencies above the cutoff point", "Musically active even at 20kHz -- not fully transparent" },
            { "LPF on, step 8", lpfEntry, { { lpOn, 1.0f } }, "LPF is effectively bypassed", "" },
            { "LPF on, step 7", lpfEntry, { { lpOn, 1.0f }, { lpStep, 7.0f } },
              "Smooths the final top edge. Not transparent at 20kHz", "A small Hi Shelf boost restores air with the smoother top" },
            { "LPF on, step 6", lpfEntry, { { lpOn, 1.0f }, { lpStep, 6.0f } },
              "Light rolloff. Gentle polish at the very top", "Subtle enough to be invisible in many contexts" },
            { "LPF on, step 5", lpfEntry, { { lpOn, 1.0f }, { lpStep, 5.0f } },
              "Clearly softens & curates the top end", "Effective on harsh digital sources or brittle transients" },
            { "LPF on, step 4", lpfEntry, { { lpOn, 1.0f }, { lpStep, 4.0f } },
              "Clearly softens & curates the top end", "Effective on harsh digital sources or brittle transients" },
            { "LPF on, step 3", lpfEntry, { { lpOn, 1.0f }, { lpStep, 3.0f } },
              "Heavily restrains brightness & extension", "Warm & vintage character. Presence & air reduced" },
            { "LPF on, step 2", lpfEntry, { { lpOn, 1.0f }, { lpStep, 2.0f } },
              "Heavily restrains brightness & extension", "Warm & vintage character. Presence & air reduced" },
            { "LPF on, step 1", lpfEntry, { { lpOn, 1.0f }, { lpStep, 1.0f } },
              "Heavily restrains brightness & extension", "Warm & vintage character. Presence & air reduced" },
            { "LPF on, step 0", lpfEntry, { { lpOn, 1.0f }, { lpStep, 0.0f } },
              "Heavy filtering. Lo-fi or creative coloration territory", "At 800Hz the LPF becomes a strong character tool" },

            // Output stage.
            { "Hammer off", hammerEntry, {}, "Adds transformer weight, density, harmonic color", "Drive with OUT, then level-match with TRIM OUT" },
            { "Hammer on", hammerEntry, { { hammer, 1.0f } }, "Output transformer inserted into the signal path", "Adds weight, density, & harmonic reshaping" },
            { "HPF Pos, Hammer off", hpfPosEntry, { { hpfPost, 1.0f } }, "This setting matters when Hammer is active", "" },
            { "HPF Pos post, Hammer on", hpfPosEntry, { { hpfPost, 1.0f }, { hammer, 1.0f } },
              "Hammer drives the full signal first, then HPF cleans", "Richer, weightier, more baked-in character. Default" },
            { "HPF Pos pre, Hammer on", hpfPosEntry, { { hammer, 1.0f } },
              "HPF tightens the signal before reaching Hammer", "Cleaner harmonics, more control, more headroom" },
            { "Main Out, Hammer off", mainOutEntry, { { mainOut, 9.0f } }, "Adjusts output level before MIX. No transformer effect", "" },
            { "Main Out 6.01", mainOutEntry, { { mainOut, 6.01f }, { hammer, 1.0f } },
              "Drives the output transformer harder", "Strong coloration. Use TRIM OUT to level-match" },
            { "Main Out 6", mainOutEntry, { { mainOut, 6.0f }, { hammer, 1.0f } },
              "Pushes more level into the output transformer", "Use TRIM OUT to level-match for a fair comparison" },
            { "Main Out 0.01", mainOutEntry, { { mainOut, 0.01f }, { hammer, 1.0f } },
              "Pushes more level into the output transformer", "Use TRIM OUT to level-match for a fair comparison" },
            { "Main Out 0", mainOutEntry, { { hammer, 1.0f } },
              "Reduces drive into the output transformer", "Lighter coloration while Hammer stays active" },
            { "Main Out -6", mainOutEntry, { { mainOut, -6.0f }, { hammer, 1.0f } },
              "Reduces drive into the output transformer", "Lighter coloration while Hammer stays active" },
            { "Trim Out, Hammer on, Main Out 0.01", trimOutEntry, { { hammer, 1.0f }, { mainOut, 0.01f } },
              "Compensates level after Hammer. Judge tone, not loudness.", "Drive with OUT, level-match with TRIM OUT" },
            { "Trim Out, Hammer on, Main Out 0", trimOutEntry, { { hammer, 1.0f } },
              "Compensates level after Hammer. Judge tone, not loudness.", "" },
            { "Trim Out, Hammer off", trimOutEntry, { { mainOut, 3.0f } },
              "Compensates level after Hammer. Judge tone, not loudness.", "Enable Hammer & drive OUT to put this control to use" },

            // Colour stages and switches.
            { "Voicing 0", voicingEntry, {}, "+ve: drives input transformer harder.", "-ve: backs it off for cleaner harmonics & depth" },
            { "Voicing 0.1", voicingEntry, { { voicing, 0.1f } }, "Drives the input transformer harder.", "Sound comes forward, more harmonically assertive" },
            { "Voicing -0.1", voicingEntry, { { voicing, -0.1f } }, "Backs off the input transformer.", "Cleaner harmonic signal & more depth" },
            { "Tremor 0", tremorEntry, {}, "Increases sub-bass resonance, energizing EQ bands above", "Pairs with LOW band attenuation to sculpt the result" },
            { "Tremor 0.5", tremorEntry, { { tremor, 0.5f } }, "Adds infrasonic foundation before the EQ bands", "Sub-bass energy feeds & excites the circuit above it" },
            { "OS on", osEntry, { { os, 1.0f } }, "Tidies Hammer harmonics at 88.2kHz & below", "Cleaner nonlinear result without changing the voicing" },
            { "OS off", osEntry, {}, "Hammer runs at session sample rate", "Enable for a slightly cleaner harmonic result" },
            { "Mix 0", mixEntry, {}, "Fully wet signal. No dry signal blended", "Turn right to blend in the dry signal" },
            { "Mix 5", mixEntry, { { mix, 5.0f } }, "Fully wet signal. No dry signal blended", "Turn right to blend in the dry signal" },
            { "Mix 6", mixEntry, { { mix, 6.0f } }, "Light parallel blend. Processing character preserved", "Visualizer is for wet signal only" },
            { "Mix 45", mixEntry, { { mix, 45.0f } }, "Light parallel blend. Processing character preserved", "Visualizer is for wet signal only" },
            { "Mix 46", mixEntry, { { mix, 46.0f } }, "Equal wet & dry blend. Parallel processing at 50/50", "Constant Power mode maintains consistent loudness" },
            { "Mix 55", mixEntry, { { mix, 55.0f } }, "Equal wet & dry blend. Parallel processing at 50/50", "Constant Power mode maintains consistent loudness" },
            { "Mix 56", mixEntry, { { mix, 56.0f } }, "Dry signal dominant. Processing adds character to taste", "Visualizer is for wet signal only" },
            { "Mix 95", mixEntry, { { mix, 95.0f } }, "Dry signal dominant. Processing adds character to taste", "Visualizer is for wet signal only" },
            { "Mix 96", mixEntry, { { mix, 96.0f } }, "Dry signal only. Plugin has no audible effect", "Turn left to bring in the processing" },
            { "Polarity on", polarityEntry, { { polarity, 1.0f } }, "Polarity inverted -- 180 degree phase flip active.", "Use to correct polarity in multi-mic setups" },
            { "Polarity off", polarityEntry, {}, "Polarity normal. Signal phase is unchanged.", "Click to invert -- useful for multi-mic alignment" },
            { "Dual Mono on", dualMonoEntry, { { dualMono, 1.0f } },
              "L/R randomization active -- emulates true stereo hardware", "Not a mono tool. Creates natural width via unit variation" },
            { "Dual Mono off", dualMonoEntry, {}, "Both channels processed identically", "Enable for bus, group, ensemble, or overhead contexts" },
            { "Meter Peak", meterEntry, { { meterPeak, 1.0f } }, "Instantaneous level detection", "Click to switch to RMS metering" },
            { "Meter RMS", meterEntry, {}, "Averaged level, reflects perceived loudness", "Click to switch to Peak metering" },
            { "LB step on", lbStepEntry, { { lbStep, 1.0f } },
              "Stepped mode -- designer-curated frequency sweet spots", "Each step placed by ear where instruments actually live" },
            { "LMB step off", lmbStepEntry, {}, "Continuous mode -- full frequency range freedom", "Use to chase a resonance the stepped positions miss" },
            { "HB step on", hbStepEntry, { { hbStep, 1.0f } },
              "Stepped mode -- designer-curated frequency sweet spots", "Each step placed by ear where instruments actually live" },
            { "HB step off, LB on", hbStepEntry, { { lbStep, 1.0f } },
              "Continuous mode -- full frequency range freedom", "Use to chase a resonance the stepped positions miss" },
            { "Visualiser open", visualiserEntry, { { visualiserOpen, 1.0f } },
              "Closes the spectrum visualizer", "Zoom level is a global preference, not saved per preset" },
            { "Visualiser closed", visualiserEntry, {}, "Opens the spectrum visualizer", "Shows EQ curve plus real-time input & output spectrum" },

            { "below the entries", -1, {}, "", "" },
            { "past the entries", 34, {}, "", "" }
        };

        return cases;
    }

    // Takes a view setting out of the processor's state altogether, which is a different condition
    // from storing 0 in it. If no child has the given id, nothing changes; if several do, they are
    // all removed.
    void removeExtraEntry (PluginProcessor& processor, const juce::String& key)
    {
        // A juce::ValueTree is a handle to shared, reference-counted data. This local variable is
        // therefore the same tree the processor holds, and removing a child through it changes the
        // processor's state.
        auto state = processor.getParameters().state;
        // Walking from the last child to the first keeps the indices still to be visited valid
        // after a removal. Going forwards, the child that moves up into the freed place would be
        // skipped. With no children the loop body does not run. The null argument below means the
        // removal is not recorded for undo.
        for (int i = state.getNumChildren(); --i >= 0;)
            if (state.getChild (i).getType().toString() == ids::extraType && state.getChild (i).getProperty ("id").toString() == key)
                state.removeChild (i, nullptr);
    }
}

//==============================================================================
TEST (HelpTexts, EntriesFollowTheSettingsAndTheirThresholds)
{
    // The checks inside are EXPECTs, so a wrong row does not stop the loop and one run lists the
    // failures of the whole table.
    for (const auto& c : helpCases())
    {
        // The snapshot is built anew for each row, so a setting from one row cannot leak into the
        // next and rows can be added, dropped or reordered freely. getHelpEntry receives
        // everything it judges through its two arguments, which is why this test needs no
        // processor.
        const auto entry = getHelpEntry (baseSnapshot (c.settings), c.index);
        // State text and hint are compared separately here; how the two are joined into one line
        // is left to the fixture tests. The expected literal is wrapped in a juce::String so that
        // both sides compare by content.
        EXPECT_EQ (entry.stateText, juce::String (c.state)) << c.what;
        EXPECT_EQ (entry.hint, juce::String (c.hint)) << c.what;
    }
}

// Pins the step from a component's name to its entry number. The numbers are written out instead
// of using the enum names, so that an accidental reordering of the enum does not carry the
// expectations along with it.
TEST (HelpTexts, IndexByComponentName)
{
    // Thirty-six names lead to thirty-four entries, because each filter's switch and step control
    // share one: 12 for the high-pass, 13 for the low-pass. These names together with the four
    // band switches are the forty keys of the snapshot. The upper-case row fixes that the match is
    // case-sensitive, and the empty name stands for a component that was never given one.
    const std::pair<const char*, int> names[] {
        { "tl_k731_eq1gain_sldr", 0 },  { "tl_k731_eq1freq_sldr", 1 },  { "tl_k731_eq2gain_sldr", 2 },
        { "tl_k731_eq2freq_sldr", 3 },  { "tl_k731_eq3gain_sldr", 4 },  { "tl_k731_eq3freq_sldr", 5 },
        { "tl_k731_eq4gain_sldr", 6 },  { "tl_k731_eq4freq_sldr", 7 },  { "tl_k731_lsfgain_sldr", 8 },
        { "tl_k731_lsfreq_sldr", 9 },   { "tl_k731_lsgain_sldr", 10 },  { "tl_k731_hsfreq_sldr", 11 },
        { "tl_k731_hpactv_btn", 12 },   { "tl_k731_hpf_sldr", 12 },     { "tl_k731_lpactv_btn", 13 },
        { "tl_k731_lpf_btn", 13 },      { "tl_k731_hammeractv_btn", 14 }, { "tl_k731_hpfpos_btn", 15 },
        { "tl_k731_outgain_btn", 16 },  { "tl_k731_trimout_s", 17 },    { "tl_k731_voicing_sldr", 18 },
        { "tl_k731_trgain_btn", 19 },   { "tl_k731_os_btn", 20 },       { "tl_k731_mix_sldr", 21 },
        { "tl_k731_pol_btn", 22 },      { "tl_k731_dualmono_btn", 23 }, { "tl_k731_iometermode_btn", 24 },
        { "tl_k731_lbtype_sldr", 25 },  { "tl_k731_lmbtype_sldr", 26 }, { "tl_k731_mhbtype_sldr", 27 },
        { "tl_k731_hbtype_sldr", 28 },  { "tl_k731_lbstp_btn", 29 },    { "tl_k731_lmbstp_btn", 30 },
        { "tl_k731_mhbstp_btn", 31 },   { "tl_k731_hbstp_btn", 32 },    { "tl_k860_plotter_btn", 33 },

        // No entry: the switches without one, the stepped sliders (the editor asks with the
        // band's frequency name), other case, unnamed.
        { "tl_k731_bypass_btn", -1 },   { "tl_k731_eq1act_btn", -1 },   { "tl_k731_eq4act_btn", -1 },
        { "tl_k731_lsactv_btn", -1 },   { "tl_k731_hsactv_btn", -1 },   { "tl_k731_eq1stpfreq_sldr", -1 },
        { "tl_k731_eq4stpfreq_sldr", -1 }, { "TL_K731_EQ1GAIN_SLDR", -1 }, { "", -1 }
    };

    // The name goes along with a failure because the expected number alone would not identify the
    // row, with -1 and the filter entries appearing more than once.
    for (const auto& [name, index] : names)
        EXPECT_EQ (helpIndexForControl (name), index) << name;
}

//==============================================================================
class HelpTextsWithProcessor : public ::testing::Test
{
protected:
    // Runs the full path for one control on the fixture's processor. The current state is read at
    // the time of the call, so a test can change a parameter and ask again straight away.
    juce::String textFor (const juce::String& name) { return composeHelpText (processor, name); }

    // GoogleTest constructs a new fixture object for each test, so each one begins with its own
    // processor at its initial values and nothing set in one test is seen by another.
    PluginProcessor processor;
};

// Covers the step that the hand-built snapshots skip: how values in a real processor become key
// and value pairs. Gains, frequencies and steps are passed on as plain numbers, switches become 0
// or 1, and the two view settings are translated from their stored numbers.
TEST_F (HelpTextsWithProcessor, SnapshotHoldsTheFortyKeysByTheirRules)
{
    // The values differ from zero, so an entry that was left at zero or filled from the wrong
    // parameter cannot match by chance. The step of 5 on the next line is expected back as 5,
    // which shows that the snapshot holds plain values and not positions scaled to 0 to 1.
    setPlain (processor, ids::lbGain, 3.5f);
    setPlain (processor, ids::hpFreq, 5.0f);
    setPlain (processor, ids::lbActive, 1.0f);
    setPlain (processor, ids::hbStep, 1.0f);
    setPlain (processor, ids::mainOut, -4.25f);
    // The two view settings are written with setStateValue because they live as children of the
    // state tree, the same ones removeExtraEntry looks for. Their stored numbers do not match the
    // flags in the snapshot: 1 here has to become 0, and 2 on the next line has to become 1.
    processor.setStateValue (1, ids::ioMeterMode, ids::extraType);
    processor.setStateValue (2, ids::plotterOpen, ids::extraType);

    // The snapshot starts with a foreign key on purpose. A refresh has to replace the old content:
    // if it appended instead, the size would be 41 and the first key would be "stale".
    ParameterSnapshot snapshot { { "stale", 1.0f } };
    refreshParameterSnapshot (processor, snapshot);

    // This has to be an ASSERT, since the loop below indexes snapshotKeys by the snapshot's size
    // and would read beyond the array if the snapshot were longer.
    ASSERT_EQ (snapshot.size(), std::size (snapshotKeys));
    std::map<juce::String, float> values;
    // Position matters as well as presence, so keys are compared index by index. The map filled
    // along the way lets the checks that follow look a value up by its id instead of by position.
    for (size_t i = 0; i < snapshot.size(); ++i)
    {
        EXPECT_EQ (snapshot[i].first, juce::String (snapshotKeys[i])) << i;
        values[snapshot[i].first] = snapshot[i].second;
    }

    // Reading a std::map with square brackets creates a zero for an absent key. The checks for
    // non-zero values would notice that, but the zero expected for the meter mode further down
    // relies on the key comparison in the loop above to prove that the key was there.
    EXPECT_FLOAT_EQ (values[ids::lbGain], 3.5f);
    EXPECT_FLOAT_EQ (values[ids::hpFreq], 5.0f);
    EXPECT_FLOAT_EQ (values[ids::mainOut], -4.25f);
    EXPECT_FLOAT_EQ (values[ids::lbActive], 1.0f);
    // This switch was not touched, so the expectation is derived from the processor's current
    // value and holds whatever the default is. It also states the rule for switches: a plain value
    // of 0.5 or more becomes exactly 1, anything lower exactly 0.
    EXPECT_FLOAT_EQ (values[ids::hmbActive], plainValue (processor, ids::hmbActive) >= 0.5f ? 1.0f : 0.0f);
    EXPECT_FLOAT_EQ (values[ids::hbStep], 1.0f);
    // Another untouched parameter, this time a continuous one, which has to arrive without any
    // rounding to a switch value.
    EXPECT_FLOAT_EQ (values[ids::lsFreq], plainValue (processor, ids::lsFreq));
    EXPECT_FLOAT_EQ (values[ids::ioMeterMode], 0.0f) << "1 = RMS";
    EXPECT_FLOAT_EQ (values[ids::plotterOpen], 1.0f) << "2 = open";
}

// Fixes how the two strings become one line: a single space between them, and no trailing space
// when the hint is empty. The other examples are picked because their hint is empty for three
// different controls.
TEST_F (HelpTextsWithProcessor, JoinsStateAndHintWithOneSpace)
{
    // Switch, gain and shape are all set explicitly, because the three together select this text
    // and the test should not depend on the defaults. With the band on, +3 and shape 0 it is the
    // same result as the table's first row, now as one joined line.
    setPlain (processor, ids::lbActive, 1.0f);
    setPlain (processor, ids::lbGain, 3.0f);
    setPlain (processor, ids::lbType, 0.0f);
    EXPECT_EQ (textFor (ids::lbGain),
               "Boosts with paired dip sculpted automaticall. Complementary dip sculpted automatically -- adds without congesting");

    // With Hammer off, Main Out has a state text but no hint, so the line has to end right after
    // the full stop. A join that always added the space would fail here.
    setPlain (processor, ids::hammerActive, 0.0f);
    EXPECT_EQ (textFor (ids::mainOut), "Adjusts output level before MIX. No transformer effect");

    // Trim Out has an empty hint in just one situation among the table's rows: Hammer on and Main
    // Out not above 0. Both are set for that reason; a Main Out of 0.01 would already bring the
    // hint about driving with OUT.
    setPlain (processor, ids::hammerActive, 1.0f);
    setPlain (processor, ids::mainOut, 0.0f);
    EXPECT_EQ (textFor (ids::trimOut), "Compensates level after Hammer. Judge tone, not loudness.");

    // Step 8 is the low-pass filter's bypassed position, which has no hint. Asking once by the
    // switch and once by the step control shows that both names lead to the same entry through the
    // whole path.
    setPlain (processor, ids::lpActive, 1.0f);
    setPlain (processor, ids::lpFreq, 8.0f);
    EXPECT_EQ (textFor (ids::lpActive), "LPF is effectively bypassed");
    EXPECT_EQ (textFor (ids::lpFreq), "LPF is effectively bypassed");

    // The processor owns a snapshot that composeHelpText fills while it works. Finding all forty
    // keys in it after the calls above shows that the texts were built from that member and not
    // from a temporary one.
    EXPECT_EQ (processor.helpSnapshot.size(), std::size (snapshotKeys)) << "composed from the processor's snapshot";
}

// The meter-mode buttons show Peak unless the entry is 1, and the visualiser is open unless
// the entry is 0 or 1, a missing entry included; the help texts read the entries the same way.
TEST_F (HelpTextsWithProcessor, ViewEntriesReadAsTheirControlsShowThem)
{
    // These are the state text and hint of the table's meter and visualiser rows, already joined
    // by one space. If the wording of such a row changes, the matching string here has to change
    // with it.
    const auto peakText = "Instantaneous level detection Click to switch to RMS metering";
    const auto rmsText = "Averaged level, reflects perceived loudness Click to switch to Peak metering";
    const auto openText = "Closes the spectrum visualizer Zoom level is a global preference, not saved per preset";
    const auto closedText = "Opens the spectrum visualizer Shows EQ curve plus real-time input & output spectrum";

    // Both entries are removed first, so the "missing" condition is met whether or not the
    // processor creates them at construction. This part has to run before the loop below, which
    // writes the entries again.
    removeExtraEntry (processor, ids::ioMeterMode);
    removeExtraEntry (processor, ids::plotterOpen);
    EXPECT_EQ (textFor (ids::ioMeterMode), peakText) << "missing";
    EXPECT_EQ (textFor (ids::plotterOpen), openText) << "missing";

    // The value 0 is where the two settings part ways: the meter treats it like 2 and shows Peak,
    // while the visualiser treats it like 1 and counts as closed. For the visualiser 0 is also not
    // the same as a missing entry, which counts as open, so a reader that falls back to 0 for a
    // missing entry would give the wrong text.
    const struct { int stored; const char* meter; const char* visualiser; } stored[] {
        { 1, rmsText, closedText }, { 2, peakText, openText }, { 0, peakText, closedText }
    };

    // The first pass also shows that setStateValue brings back an entry that was removed, since
    // the RMS text can appear only if the stored 1 is found.
    for (const auto& s : stored)
    {
        // Both entries get the same number in each pass, so one mapping applied by mistake to both
        // settings would be caught by the row with 0.
        processor.setStateValue (s.stored, ids::ioMeterMode, ids::extraType);
        processor.setStateValue (s.stored, ids::plotterOpen, ids::extraType);
        EXPECT_EQ (textFor (ids::ioMeterMode), s.meter) << "stored " << s.stored;
        EXPECT_EQ (textFor (ids::plotterOpen), s.visualiser) << "stored " << s.stored;
    }
}

// Makes sure that a control of the panel does not end up with a blank help line and that the
// others stay silent. The exact wording is checked by the tables above, so a new control with a
// text needs its name added here as well as there.
TEST_F (HelpTextsWithProcessor, EveryPanelControlWithAnEntryHasAText)
{
    // The main panel's named controls; the stepped sliders are asked for by their band's
    // frequency name, the switches below have no entry.
    const char* const withEntry[] {
        "tl_k731_os_btn", "tl_k731_lpactv_btn", "tl_k731_lpf_btn", "tl_k731_eq4freq_sldr", "tl_k731_hbtype_sldr",
        "tl_k731_eq4gain_sldr", "tl_k731_hbstp_btn", "tl_k731_voicing_sldr", "tl_k731_mix_sldr", "tl_k731_pol_btn",
        "tl_k731_eq3freq_sldr", "tl_k731_mhbtype_sldr", "tl_k731_eq3gain_sldr", "tl_k731_mhbstp_btn",
        "tl_k731_outgain_btn", "tl_k731_trimout_s", "tl_k731_iometermode_btn", "tl_k731_eq2freq_sldr",
        "tl_k731_lmbtype_sldr", "tl_k731_eq2gain_sldr", "tl_k731_lmbstp_btn", "tl_k731_hpactv_btn", "tl_k731_hpf_sldr",
        "tl_k731_eq1freq_sldr", "tl_k731_lbtype_sldr", "tl_k731_eq1gain_sldr", "tl_k731_lbstp_btn", "tl_k731_trgain_btn",
        "tl_k731_lsfgain_sldr", "tl_k731_lsfreq_sldr", "tl_k731_hsfreq_sldr", "tl_k731_lsgain_sldr",
        "tl_k731_dualmono_btn", "tl_k731_hammeractv_btn",
        // The editor window's two switches.
        "tl_k731_hpfpos_btn", "tl_k860_plotter_btn"
    };

    // These names have no entry number, so their line has to be empty in both passes. The band
    // switches belong here even though the snapshot contains them: being read for other controls'
    // texts does not give them a text of their own.
    const char* const withoutEntry[] {
        "tl_k731_bypass_btn", "tl_k731_eq1act_btn", "tl_k731_eq2act_btn", "tl_k731_eq3act_btn", "tl_k731_eq4act_btn",
        "tl_k731_lsactv_btn", "tl_k731_hsactv_btn", "tl_k731_eq1stpfreq_sldr", "tl_k731_eq2stpfreq_sldr",
        "tl_k731_eq3stpfreq_sldr", "tl_k731_eq4stpfreq_sldr", ""
    };

    // At the defaults, and with every switch on and every level raised.
    for (const auto raised : { false, true })
    {
        // The defaults have to be tested first, because the same processor is used for both passes
        // and is not reset. In the second pass each host parameter apart from the bypass goes to
        // the upper end of its own range, which turns switches on and puts steps and levels at
        // their maximum. That reaches the last branch of the threshold chains, where a value
        // beyond the highest limit could otherwise be left without a text.
        if (raised)
            for (auto* id : ids::hostParameterOrder)
                if (*id != ids::bypass)
                    setPlain (processor, *id, processor.getParameters().getParameterRange (*id).end);

        // Only the presence of some text is checked, as the wording differs between the two
        // passes. The suffix in the message tells which pass failed.
        for (auto* name : withEntry)
            EXPECT_TRUE (textFor (name).isNotEmpty()) << name << (raised ? ", raised" : ", defaults");

        // Repeated in the raised pass to show that having no text is a property of the name and
        // does not depend on the settings.
        for (auto* name : withoutEntry)
            EXPECT_TRUE (textFor (name).isEmpty()) << name;
    }
}
