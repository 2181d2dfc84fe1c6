/*
 * Composes the help line for a control from its current settings. composeHelpText turns a
 * component name into an entry index, copies the parameters and view settings into the processor's
 * snapshot, lets the entry function for that index choose its texts through a Reader, and joins
 * state text and hint. The entry functions see only the snapshot, so a value they need must be
 * listed in snapshotKeys; a missing one reads as 0. Band texts sit in tables indexed by band and
 * shape, so the order of their rows has to match the Band and Shape enums and the numbers in
 * controlIndices.
 */
#include "HelpTexts.h"

#include "processing/Identifiers.h"

#include <limits>

namespace
{
    //==============================================================================
    // The snapshot: every value an entry reads.

    enum class Rule
    {
        plain,       // the parameter's raw value in its own units
        hostSwitch,  // a switch parameter as 0 or 1
        meterMode,   // the meter-mode view entry: 1 = Peak, 0 = RMS
        visualiser   // the visualiser view entry: 1 = open, 0 = closed
    };

    // Pairs an identifier with the way its value is read. Holding the address means that building
    // the table does not read the string, so it does not depend on the identifiers being
    // constructed first.
    struct SnapshotKey
    {
        const juce::String* id;
        Rule rule;
    };

    // The order is free because Reader searches by id, but each id that an entry function reads
    // has to be here. The band step switches use Rule::plain, since isOn applies its own threshold
    // to them.
    const SnapshotKey snapshotKeys[] {
        { &ids::lsGain,       Rule::plain },      { &ids::lsFreq,       Rule::plain },
        { &ids::hsGain,       Rule::plain },      { &ids::hsFreq,       Rule::plain },
        { &ids::lbActive,     Rule::hostSwitch }, { &ids::lmbActive,    Rule::hostSwitch },
        { &ids::hmbActive,    Rule::hostSwitch }, { &ids::hbActive,     Rule::hostSwitch },
        { &ids::lbGain,       Rule::plain },      { &ids::lmbGain,      Rule::plain },
        { &ids::hmbGain,      Rule::plain },      { &ids::hbGain,       Rule::plain },
        { &ids::lbFreq,       Rule::plain },      { &ids::lmbFreq,      Rule::plain },
        { &ids::hmbFreq,      Rule::plain },      { &ids::hbFreq,       Rule::plain },
        { &ids::lbType,       Rule::plain },      { &ids::lmbType,      Rule::plain },
        { &ids::hmbType,      Rule::plain },      { &ids::hbType,       Rule::plain },
        { &ids::hpActive,     Rule::hostSwitch }, { &ids::lpActive,     Rule::hostSwitch },
        { &ids::hpFreq,       Rule::plain },      { &ids::lpFreq,       Rule::plain },
        { &ids::hpfPosition,  Rule::hostSwitch }, { &ids::hammerActive, Rule::hostSwitch },
        { &ids::mainOut,      Rule::plain },      { &ids::trimOut,      Rule::plain },
        { &ids::voicing,      Rule::plain },      { &ids::tremorGain,   Rule::plain },
        { &ids::oversampling, Rule::hostSwitch }, { &ids::mix,          Rule::plain },
        { &ids::polarity,     Rule::hostSwitch }, { &ids::dualMono,     Rule::hostSwitch },
        { &ids::ioMeterMode,  Rule::meterMode },  { &ids::lbStep,       Rule::plain },
        { &ids::lmbStep,      Rule::plain },      { &ids::hmbStep,      Rule::plain },
        { &ids::hbStep,       Rule::plain },      { &ids::plotterOpen,  Rule::visualiser }
    };

    // Adding or removing a key stops the build until this count is changed too.
    static_assert (std::size (snapshotKeys) == 40);

    float rawValue (PluginProcessor& processor, const juce::String& id)
    {
        // The lookup gives null for an id the parameter tree does not know, which then reads as 0.
        // The value is an atomic, so loading it here is well defined while another thread changes
        // it.
        if (auto* raw = processor.getParameters().getRawParameterValue (id))
            return raw->load();

        return 0.0f;
    }

    // The view entries are read as the controls that show them read them, so the help text
    // describes what the user sees: the meter-mode buttons show Peak for anything but 1 (a
    // missing entry, "-1", included); the visualiser is closed for 0 and 1 and open
    // otherwise (a missing entry included).
    float viewSwitch (PluginProcessor& processor, const juce::String& id, Rule rule)
    {
        const auto v = (int) processor.getStateValue (id, ids::extraType);

        // Turns the stored number round: 1 becomes 0 (RMS), while 0 or 2 becomes 1 (Peak), so the
        // entry can test it with isOn.
        if (rule == Rule::meterMode)
            return v != 1 ? 1.0f : 0.0f;

        // A stored 1 counts as closed, so the number cannot serve as a flag itself: 0 and 1 give
        // 0, while 2 and -1 give 1.
        return (v == 0 || v == 1) ? 0.0f : 1.0f;
    }

    float snapshotValue (PluginProcessor& processor, const SnapshotKey& key)
    {
        // Has no default case, so a compiler that checks enum switches can point out a Rule added
        // without its reading.
        switch (key.rule)
        {
            case Rule::plain:      return rawValue (processor, *key.id);
            // Settles the halfway value before Reader sees it: a raw 0.5 is stored as 1 and passes
            // isOn, which by itself would reject 0.5.
            case Rule::hostSwitch: return rawValue (processor, *key.id) >= 0.5f ? 1.0f : 0.0f;
            case Rule::meterMode:
            case Rule::visualiser: return viewSwitch (processor, *key.id, key.rule);
        }

        return 0.0f;
    }

    //==============================================================================
    // Readings shared by the entries.

    class Reader
    {
    public:
        // Keeps a reference, not a copy, so the snapshot has to outlive the Reader; getHelpEntry
        // makes one for the length of a single call.
        explicit Reader (const ParameterSnapshot& s) : snapshot (s) {}

        float value (const juce::String& key) const
        {
            // A linear search that stops at the first match, so a duplicate id later in the
            // snapshot would have no effect.
            for (const auto& [id, v] : snapshot)
                if (id == key)
                    return v;

            return 0.0f;
        }

        bool isOn (const juce::String& key) const   { return value (key) > 0.5f; }
        // Rounds to the nearest whole step, so a raw 3.4 counts as step 3 and 3.6 as step 4.
        int step (const juce::String& key) const    { return juce::roundToInt (value (key)); }

    private:
        const ParameterSnapshot& snapshot;
    };

    // The dead band absorbs tiny float remainders around 0. With isBoost it splits gains three
    // ways: 0.00005 is zero, 0.001 is a boost, and a value that fails both tests, such as -0.001,
    // is a cut.
    bool isZero (float gain) noexcept   { return std::abs (gain) <= 0.0001f; }
    bool isBoost (float gain) noexcept  { return gain > 0.0001f; }

    // The values are column indices into the [band][shape] tables, and row indices into the hint
    // tables and typeTexts.
    enum Shape { contour = 0, contourX2 = 1, bell = 2 };

    // The thresholds lie halfway between the whole type values, so 1.0 and 1.2 both give
    // contourX2. The result stays within 0 to 2 for any input, which keeps the table lookups in
    // range.
    int shapeOf (float typeValue) noexcept
    {
        if (typeValue < 0.5f) return contour;
        if (typeValue < 1.5f) return contourX2;
        return bell;
    }

    // The values index bandKeys and the per-band text tables, and getHelpEntry calculates them
    // from the entry index, so neither the order nor the numbers can change alone.
    enum Band { lb = 0, lmb = 1, hmb = 2, hb = 3 };

    struct BandKeys
    {
        const juce::String* active;
        const juce::String* gain;
        const juce::String* frequency;
        const juce::String* type;
        const juce::String* step;
    };

    const BandKeys bandKeys[4] {
        { &ids::lbActive,  &ids::lbGain,  &ids::lbFreq,  &ids::lbType,  &ids::lbStep },
        { &ids::lmbActive, &ids::lmbGain, &ids::lmbFreq, &ids::lmbType, &ids::lmbStep },
        { &ids::hmbActive, &ids::hmbGain, &ids::hmbFreq, &ids::hmbType, &ids::hmbStep },
        { &ids::hbActive,  &ids::hbGain,  &ids::hbFreq,  &ids::hbType,  &ids::hbStep }
    };

    //==============================================================================
    // Band gain: entries 0, 2, 4, 6.

    const char* const zeroGainBandOff[4] {
        "+ve: adds low-end color", "+ve: adds body color", "+ve: adds presence color", "+ve: adds top-end color"
    };

    const HelpEntry zeroGainBandOn[4] {
        { "Boost: lifts weight",     "Cut: removes buildup" },
        { "Boost: adds body",        "Cut: reduces buildup" },
        { "Boost: adds presence",    "Cut: reduces bite" },
        { "Boost: lifts brightness", "Cut: reduces harshness" }
    };

    struct BoostCut
    {
        const char* boost;
        const char* cut;
    };

    // [band][shape]; with the band off it adds only op-amp colour.
    const BoostCut bandOffGainTexts[4][3] {
        { { "Op-amp color with Contour bias. Weight & footing.",
            "Pulling back the character bias. Region becoming cleaner." },
          { "Strongest op-amp color. Weight & attitude most assertive.",
            "Reducing strongest color bias. Approaching clean-state." },
          { "Subtle op-amp color. Adds weight without an EQ curve.",
            "Moving toward cleaner, more hi-fi character." } },
        { { "Op-amp color with Contour bias. Density & warmth.",
            "Pulling back the body character bias. Region cleaner." },
          { "Strongest op-amp body color. Density most assertive.",
            "Reducing strongest body color. Approaching clean-state." },
          { "Subtle op-amp color. Adds body without an EQ curve.",
            "Moving toward cleaner op-amp character." } },
        { { "Op-amp color with Contour bias. Presence & forwardness.",
            "Pulling back the presence character bias. Region cleaner." },
          { "Strongest op-amp presence color. Forwardness most assertive.",
            "Reducing strongest presence color. Approaching clean-state." },
          { "Subtle op-amp color. Adds presence without an EQ curve.",
            "Moving toward cleaner op-amp character." } },
        { { "Op-amp color with Contour bias. Edge & urgency character.",
            "Pulling back top-end character bias. Contour fades." },
          { "Strongest top-end color. X2 pushes assertive edge & sheen.",
            "Reducing assertive top-end character. X2 bias recedes." },
          { "Subtle top-end color. Bell keeps the fingerprint neutral.",
            "Pulling top toward a calmer op-amp state." } }
    };

    const BoostCut bandOnGainTexts[4][3] {
        { { "Boosts with paired dip sculpted automaticall.",
            "Cuts with Contour shaping. Dip protects surrounding area." },
          { "Boosts with deeper paired shaping. Bold lift.",
            "Cuts with X2 shaping. Broader sculpting around the cut." },
          { "Boosts with a focused bell response.",
            "Cuts with a focused bell response." } },
        { { "Adds body with paired dip sculpted automatically.",
            "Pulls back body. Contour dip protects surrounding area." },
          { "Adds body with deeper shaping. Bold & assertive lift.",
            "Cuts body with X2. Broader paired sculpting." },
          { "Boosts body with a focused bell response.",
            "Cuts body with a focused bell response." } },
        { { "Adds presence with paired dip sculpted automatically.",
            "Pulls back presence. Contour dip protects surrounding area." },
          { "Adds presence with deeper shaping. Assertive, bold lift.",
            "Cuts presence with X2. Broader paired sculpting." },
          { "Boosts presence with a focused bell response.",
            "Cuts upper-mid bite with a focused bell response." } },
        { { "Adds brightness with paired dip sculpted automatically.",
            "Softens brightness. Contour dip protects surrounding area." },
          { "Adds brightness with deeper shaping. Bold & assertive lift.",
            "Cuts top-end with X2. Broader paired sculpting." },
          { "Boosts with a focused bell. Avoid 7-8kHz for sibilance.",
            "Cuts top-end emphasis with a focused bell response." } }
    };

    // Indexed by shape only: the second half of a gain text does not depend on the band.
    const char* const bandOffGainHints[3] {
        "Contour leaves a shaped character fingerprint even with EQ off",
        "X2 is the most assertive shape bias in saturation mode",
        "Bell -- most neutral op-amp fingerprint of the three shapes"
    };

    const char* const bandOnGainHints[3] {
        "Complementary dip sculpted automatically -- adds without congesting",
        "X2 deepens the complementary shaping -- bolder & more dramatic",
        "Q narrows as gain rises -- broad at low levels, precise when pushed"
    };

    // Asks in turn whether the gain is zero, whether the band is on and whether the gain boosts or
    // cuts. For entry 2 with lmb on, gain 3 and type 1, this reads bandOnGainTexts[1][1].boost,
    // "Adds body with deeper shaping. Bold & assertive lift.", and bandOnGainHints[1].
    HelpEntry bandGainEntry (const Reader& r, int band)
    {
        const auto& keys = bandKeys[band];
        const auto on = r.isOn (*keys.active);
        const auto gain = r.value (*keys.gain);

        // Comes before the shape is read, since at zero gain the text depends on the band and its
        // switch alone.
        if (isZero (gain))
            return on ? zeroGainBandOn[band] : HelpEntry { zeroGainBandOff[band], "-ve: cleans up" };

        const auto shape = shapeOf (r.value (*keys.type));
        const auto& texts = (on ? bandOnGainTexts : bandOffGainTexts)[band][shape];

        return { isBoost (gain) ? texts.boost : texts.cut,
                 (on ? bandOnGainHints : bandOffGainHints)[shape] };
    }

    //==============================================================================
    // Band frequency: entries 1, 3, 5, 7. Each zone runs from above the previous bound up to
    // and including its own.

    struct FrequencyZone
    {
        float upperBound;
        const char* text;
    };

    // Marks the last row of a zone table. It is compared with == below, which is exact because the
    // row holds this very constant.
    constexpr float above = std::numeric_limits<float>::max();

    // Rows must ascend, as the first match wins. A vector per band allows different row counts: hb
    // has five, the others four.
    const std::vector<FrequencyZone> frequencyZones[4] {
        { { 60.0f,   "Sub-bass floor. Physical weight below the fundamental" },
          { 150.0f,  "Bass fundamental zone. Core note weight & power" },
          { 280.0f,  "Upper bass zone. Warmth & body" },
          { above,   "Low-mid overlap zone. Can affect boxiness here" } },
        { { 200.0f,  "Low body zone. Weight & warmth" },
          { 450.0f,  "Core body & warmth zone. Density & fullness" },
          { 700.0f,  "Low presence zone. Forwardness & projection" },
          { above,   "Upper body into midrange. Punch & forwardness" } },
        { { 2000.0f, "Lower presence zone. Forwardness & definition" },
          { 4000.0f, "Core presence zone. Attack & cut-through" },
          { 7000.0f, "Upper presence zone. Crack, bite, & definition" },
          { above,   "Presence-to-air zone. Sheen & top-end detail" } },
        { { 6000.0f, "Lower HIGH zone. Definition & edge" },
          { 6200.0f, "Presence sweet spot. Clarity without sibilance" },
          { 8000.0f, "Sibilance zone. Use with care on vocals & hats" },
          { 13000.0f, "Sheen & air zone. Openness & shimmer" },
          { above,   "Extreme air zone. Shimmer at the very top" } }
    };

    // Finds the first row whose bound is not below the frequency: for lb, 150 gives "Bass
    // fundamental zone" and 151 gives "Upper bass zone".
    HelpEntry bandFrequencyEntry (const Reader& r, int band)
    {
        const auto& keys = bandKeys[band];
        const auto f = r.value (*keys.frequency);

        HelpEntry entry;
        for (const auto& zone : frequencyZones[band])
        {
            // The second test makes the last row a catch-all, even for a value that fails every
            // comparison, such as NaN.
            if (f <= zone.upperBound || zone.upperBound == above)
            {
                entry.stateText = zone.text;
                break;
            }
        }

        // The band-off hint takes precedence, so the hint about 7kHz needs the band on. Its range,
        // above 6200 up to 8000, is that of the sibilance row of hb, and the two have to move
        // together.
        if (! r.isOn (*keys.active))
            entry.hint = "Band off: op-amp character focused in this region";
        else if (band == hb && f > 6200.0f && f <= 8000.0f)
            entry.hint = "7kHz only when the source tolerates it. 9kHz is cleaner";

        return entry;
    }

    //==============================================================================
    // Shelves: entries 8 to 11.

    // Positive rows: (0, 0.1], (0.1, 0.2], (0.2, 0.35], (0.35, 0.5], above 0.5.
    // Negative rows: [-0.1, 0), [-0.2, -0.1), [-0.35, -0.2), below -0.35.
    struct ShelfGainTexts
    {
        const char* zero;
        const char* positive[5];
        const char* negative[4];
    };

    const ShelfGainTexts lowShelfGainTexts {
        "+ve: adds foundation. -ve: lightens lows",
        { "Adds a touch of foundation", "Builds fuller low-end weight",
          "Pushes the tone toward a heavier, broader footing", "Bold low-end voicing",
          "Extreme macro coloration in the low end" },
        { "Subtle low-end restraint", "Practical low-end cleanup",
          "Strong contour reduction in the lows", "Maximum inverse low-end shaping" }
    };

    const ShelfGainTexts highShelfGainTexts {
        "+ve: opens air. -ve: softens brightness",
        { "Adds a touch of openness", "Adds clear air & brightness",
          "Pushes the tone into a brighter, more open voicing", "Bold top-end voicing",
          "Extreme macro coloration at the top" },
        { "Softens the top slightly", "Practical top-end cleanup",
          "Strong top-end restraint", "Maximum inverse top-end shaping" }
    };

    // Walks outwards from zero, so each test needs only its outer bound. 0.15 fails the 0.1 test,
    // passes the 0.2 test and gives positive[1]; -0.15 gives negative[1]. The zero text covers
    // anything within 0.0001 of 0.
    const char* shelfGainText (const ShelfGainTexts& texts, float g)
    {
        if (isZero (g))
            return texts.zero;

        if (g > 0.0f)
        {
            if (g <= 0.1f)  return texts.positive[0];
            if (g <= 0.2f)  return texts.positive[1];
            if (g <= 0.35f) return texts.positive[2];
            if (g <= 0.5f)  return texts.positive[3];
            return texts.positive[4];
        }

        if (g >= -0.1f)  return texts.negative[0];
        if (g >= -0.2f)  return texts.negative[1];
        if (g >= -0.35f) return texts.negative[2];
        // One row fewer than on the positive side: -0.4 and -0.8 both end here, while 0.4 and 0.8
        // have separate texts.
        return texts.negative[3];
    }

    // Entries 8 and 9, by the high-pass step whatever its switch.
    juce::String lowShelfHint (const Reader& r)
    {
        // The raw high-pass value is read as a step number, not as Hz, and a higher step cuts
        // more. Step 0 gives no hint, 3 still belongs to the sub floor and 4 starts the next text.
        const auto n = r.step (ids::hpFreq);

        if (n <= 0) return {};
        if (n <= 3) return "HPF is trimming the sub floor";
        if (n <= 7) return "HPF is tightening the low end & shifting weight upward";
        return "HPF is strongly limiting bass foundation";
    }

    // Entries 10 and 11, by the low-pass step whatever its switch.
    juce::String highShelfHint (const Reader& r)
    {
        // The low-pass scale runs the other way: step 8 is the open end without a hint, and a
        // lower step filters more. Steps 0 to 3 reach the default.
        switch (r.step (ids::lpFreq))
        {
            case 4: case 5: return "LPF is clearly softening & curating the top end";
            case 6: case 7: return "LPF is gently smoothing the final top edge";
            case 8:         return {};
            default:        return "LPF is heavily restraining brightness & extension";
        }
    }

    struct ShelfFrequencyZone
    {
        float upperBound;
        const char* boost;
        const char* cut;
    };

    const ShelfFrequencyZone lowShelfFrequencyZones[] {
        { 80.0f,  "The lift begins low, focusing on deep foundation",
                  "The restraint begins low, trimming deep foundation first" },
        { 140.0f, "The lift reaches upward into bass body",
                  "The restraint reaches into bass body & bloom" },
        { above,  "The lift begins high enough to affect broader low-end weight",
                  "The restraint begins high enough to pull back broader low-end weight" }
    };

    const ShelfFrequencyZone highShelfFrequencyZones[] {
        { 5000.0f,  "The lift begins low enough to affect presence as well as air",
                    "The restraint begins low enough to soften presence as well as air" },
        { 10000.0f, "The lift is focused more on sheen & openness",
                    "The restraint is focused more on sheen & top-end openness" },
        { above,    "The lift is concentrated at the extreme top",
                    "The restraint is concentrated at the extreme top" }
    };

    // Takes the table by reference to array, so N follows from it and the tables may differ in
    // length. With the low-shelf table, a frequency of 140 and a gain of -0.2 pass over the 80 row
    // and give "The restraint reaches into bass body & bloom".
    template <size_t N>
    juce::String shelfFrequencyText (const ShelfFrequencyZone (&zones)[N], float f, float g)
    {
        if (isZero (g))
            return "This sets where the shelf will begin acting";

        for (const auto& zone : zones)
            if (f <= zone.upperBound || zone.upperBound == above)
                return isBoost (g) ? zone.boost : zone.cut;

        // Both tables end in a catch-all row, so the loop has returned by now; this satisfies the
        // compiler.
        return {};
    }

    //==============================================================================
    // Filters: entries 12 and 13.

    HelpEntry highPassEntry (const Reader& r)
    {
        // With the filter off, its frequency has no bearing on the text, so this test comes first.
        if (! r.isOn (ids::hpActive))
            return { "Rolls off low end with a resonant peak at cutoff", "Resonant peak travels with the cutoff as you sweep" };

        const auto n = r.step (ids::hpFreq);

        if (n <= 0)
            return { "HPF is effectively bypassed", {} };

        HelpEntry entry;
        // Uses the same step limits, 3 and 7, as lowShelfHint, so both controls describe one
        // filter setting alike.
        if (n <= 3)      entry.stateText = "Trims the sub floor. Resonant peak adds boundary punch";
        else if (n <= 7) entry.stateText = "Tightens the low end. Resonant peak at the cutoff";
        else             entry.stateText = "Strongly limits bass. Resonant peak defines the boundary";

        // Without Hammer the order of filter and transformer means nothing, so the hint turns to
        // TREMOR, and only for steps 1 to 3. The empty string for higher steps makes
        // composeHelpText show the state text alone.
        if (! r.isOn (ids::hammerActive))
            entry.hint = n <= 3 ? "TREMOR pairs well here -- adds weight above the floor" : "";
        else
            entry.hint = r.isOn (ids::hpfPosition) ? "Hammer drives full signal first, then HPF cleans"
                                                   : "Signal tightened before reaching the output transformer";
        return entry;
    }

    HelpEntry lowPassEntry (const Reader& r)
    {
        if (! r.isOn (ids::lpActive))
            return { "Rolls off high frequencies above the cutoff point", "Musically active even at 20kHz -- not fully transparent" };

        const auto m = r.step (ids::lpFreq);

        // The tests run from the highest step down, so each line needs only its lower bound: 5
        // fails the first three and matches m >= 4, and 0 falls through to the last return.
        if (m >= 8) return { "LPF is effectively bypassed", {} };
        if (m == 7) return { "Smooths the final top edge. Not transparent at 20kHz", "A small Hi Shelf boost restores air with the smoother top" };
        if (m == 6) return { "Light rolloff. Gentle polish at the very top", "Subtle enough to be invisible in many contexts" };
        if (m >= 4) return { "Clearly softens & curates the top end", "Effective on harsh digital sources or brittle transients" };
        if (m >= 1) return { "Heavily restrains brightness & extension", "Warm & vintage character. Presence & air reduced" };
        return { "Heavy filtering. Lo-fi or creative coloration territory", "At 800Hz the LPF becomes a strong character tool" };
    }

    //==============================================================================
    // Output stage: entries 14 to 17.

    HelpEntry hammerEntry (const Reader& r)
    {
        if (r.isOn (ids::hammerActive))
            return { "Output transformer inserted into the signal path", "Adds weight, density, & harmonic reshaping" };

        return { "Adds transformer weight, density, harmonic color", "Drive with OUT, then level-match with TRIM OUT" };
    }

    HelpEntry hpfPositionEntry (const Reader& r)
    {
        // Which side of Hammer the filter sits on makes no difference while Hammer is off, so the
        // position switch is not read then.
        if (! r.isOn (ids::hammerActive))
            return { "This setting matters when Hammer is active", {} };

        if (r.isOn (ids::hpfPosition))
            return { "Hammer drives the full signal first, then HPF cleans", "Richer, weightier, more baked-in character. Default" };

        return { "HPF tightens the signal before reaching Hammer", "Cleaner harmonics, more control, more headroom" };
    }

    HelpEntry mainOutEntry (const Reader& r)
    {
        if (! r.isOn (ids::hammerActive))
            return { "Adjusts output level before MIX. No transformer effect", {} };

        const auto o = r.value (ids::mainOut);

        if (o > 6.0f) return { "Drives the output transformer harder", "Strong coloration. Use TRIM OUT to level-match" };
        if (o > 0.0f) return { "Pushes more level into the output transformer", "Use TRIM OUT to level-match for a fair comparison" };
        return { "Reduces drive into the output transformer", "Lighter coloration while Hammer stays active" };
    }

    HelpEntry trimOutEntry (const Reader& r)
    {
        // The state text is fixed and the hint alone varies. With Hammer on and OUT at 0 or below,
        // neither branch runs and the hint stays empty.
        HelpEntry entry { "Compensates level after Hammer. Judge tone, not loudness.", {} };

        if (! r.isOn (ids::hammerActive))
            entry.hint = "Enable Hammer & drive OUT to put this control to use";
        else if (r.value (ids::mainOut) > 0.0f)
            entry.hint = "Drive with OUT, level-match with TRIM OUT";

        return entry;
    }

    //==============================================================================
    // Colour, switches and views: entries 18 to 24, 29 to 33.

    HelpEntry voicingEntry (const Reader& r)
    {
        const auto v = r.value (ids::voicing);

        // The order matters: once zero and boost are ruled out, the last return is left for values
        // below -0.0001.
        if (isZero (v))  return { "+ve: drives input transformer harder.", "-ve: backs it off for cleaner harmonics & depth" };
        if (isBoost (v)) return { "Drives the input transformer harder.", "Sound comes forward, more harmonically assertive" };
        return { "Backs off the input transformer.", "Cleaner harmonic signal & more depth" };
    }

    HelpEntry tremorEntry (const Reader& r)
    {
        // Any gain outside the dead band counts as active, whatever its sign.
        if (! isZero (r.value (ids::tremorGain)))
            return { "Adds infrasonic foundation before the EQ bands", "Sub-bass energy feeds & excites the circuit above it" };

        return { "Increases sub-bass resonance, energizing EQ bands above", "Pairs with LOW band attenuation to sculpt the result" };
    }

    HelpEntry mixEntry (const Reader& r)
    {
        // Read as a percentage of dry signal. The 5-point margins at both ends and around 50 give
        // nearby settings the same text: 53 counts as equal, 56 as dry dominant and 96 as dry
        // only.
        const auto x = r.value (ids::mix);

        if (x <= 5.0f)  return { "Fully wet signal. No dry signal blended", "Turn right to blend in the dry signal" };
        if (x <= 45.0f) return { "Light parallel blend. Processing character preserved", "Visualizer is for wet signal only" };
        if (x <= 55.0f) return { "Equal wet & dry blend. Parallel processing at 50/50", "Constant Power mode maintains consistent loudness" };
        if (x <= 95.0f) return { "Dry signal dominant. Processing adds character to taste", "Visualizer is for wet signal only" };
        return { "Dry signal only. Plugin has no audible effect", "Turn left to bring in the processing" };
    }

    // Both entries are built before the call, and a copy of one is returned.
    HelpEntry switchEntry (const Reader& r, const juce::String& key, HelpEntry on, HelpEntry off)
    {
        return r.isOn (key) ? on : off;
    }

    //==============================================================================
    // Band type: entries 25 to 28.

    struct TypeTexts
    {
        const char* state;
        const char* hintBandOn;
        const char* hintBandOff;
    };

    // Indexed by Shape. The state text depends on the shape alone, and the band's switch chooses
    // between the two hints.
    const TypeTexts typeTexts[3] {
        { "Contour: boost & paired dip happen simultaneously",
          "Brevan-inspired -- adds focus without congesting the mix",
          "With band off: leaves a shaped character fingerprint" },
        { "Contour X2: deeper, bolder paired shaping",
          "More dramatic than Contour. Use for assertive sculpting",
          "With band off: strongest character bias of the three" },
        { "Bell: proportional Q -- narrows as gain increases",
          "Broad & musical at gentle levels, precise when pushed",
          "With band off: most neutral op-amp fingerprint" }
    };

    // Entry 27 arrives here as band 2, hmb; with type 2 and the band off it gives the Bell state
    // text and "With band off: most neutral op-amp fingerprint".
    HelpEntry bandTypeEntry (const Reader& r, int band)
    {
        const auto& keys = bandKeys[band];
        const auto& texts = typeTexts[shapeOf (r.value (*keys.type))];
        return { texts.state, r.isOn (*keys.active) ? texts.hintBandOn : texts.hintBandOff };
    }

    //==============================================================================
    struct ControlIndex
    {
        const juce::String* name;
        int index;
    };

    // The names are component names, equal to the parameter or view identifiers. A filter's switch
    // and its frequency share one entry, 12 or 13, whose text covers both. The numbers must agree
    // with the switch in getHelpEntry and with its arithmetic for bands, such as index / 2.
    const ControlIndex controlIndices[] {
        { &ids::lbGain, 0 },        { &ids::lbFreq, 1 },
        { &ids::lmbGain, 2 },       { &ids::lmbFreq, 3 },
        { &ids::hmbGain, 4 },       { &ids::hmbFreq, 5 },
        { &ids::hbGain, 6 },        { &ids::hbFreq, 7 },
        { &ids::lsGain, 8 },        { &ids::lsFreq, 9 },
        { &ids::hsGain, 10 },       { &ids::hsFreq, 11 },
        { &ids::hpActive, 12 },     { &ids::hpFreq, 12 },
        { &ids::lpActive, 13 },     { &ids::lpFreq, 13 },
        { &ids::hammerActive, 14 }, { &ids::hpfPosition, 15 },
        { &ids::mainOut, 16 },      { &ids::trimOut, 17 },
        { &ids::voicing, 18 },      { &ids::tremorGain, 19 },
        { &ids::oversampling, 20 }, { &ids::mix, 21 },
        { &ids::polarity, 22 },     { &ids::dualMono, 23 },
        { &ids::ioMeterMode, 24 },
        { &ids::lbType, 25 },       { &ids::lmbType, 26 },
        { &ids::hmbType, 27 },      { &ids::hbType, 28 },
        { &ids::lbStep, 29 },       { &ids::lmbStep, 30 },
        { &ids::hmbStep, 31 },      { &ids::hbStep, 32 },
        { &ids::plotterOpen, 33 }
    };
}

//==============================================================================
int helpIndexForControl (const juce::String& componentName)
{
    // Compares whole names with regard to case, so a component needs exactly the identifier as its
    // name to get help.
    for (const auto& entry : controlIndices)
        if (componentName == *entry.name)
            return entry.index;

    return -1;
}

void refreshParameterSnapshot (PluginProcessor& processor, ParameterSnapshot& snapshot)
{
    // Old values have to go first: Reader takes the first match, so newly appended ones would be
    // hidden behind them.
    snapshot.clear();

    // Reads the keys one by one, not as a single atomic picture, so a parameter that changes
    // meanwhile may be caught before or after the change.
    for (const auto& key : snapshotKeys)
        snapshot.emplace_back (*key.id, snapshotValue (processor, key));
}

// Depends on nothing but its arguments, so a hand-made snapshot with the same values gives the
// same text as the processor's.
HelpEntry getHelpEntry (const ParameterSnapshot& snapshot, int index)
{
    const Reader r (snapshot);

    switch (index)
    {
        // Gain has the even indices and frequency the odd ones, so index / 2 is the band for both:
        // 4 and 5 both give 2, hmb.
        case 0: case 2: case 4: case 6:  return bandGainEntry (r, index / 2);
        case 1: case 3: case 5: case 7:  return bandFrequencyEntry (r, index / 2);

        // The hint comes from a neighbouring filter: the high-pass for both low-shelf entries, the
        // low-pass for both high-shelf entries.
        case 8:  return { shelfGainText (lowShelfGainTexts, r.value (ids::lsGain)), lowShelfHint (r) };
        case 9:  return { shelfFrequencyText (lowShelfFrequencyZones, r.value (ids::lsFreq), r.value (ids::lsGain)), lowShelfHint (r) };
        case 10: return { shelfGainText (highShelfGainTexts, r.value (ids::hsGain)), highShelfHint (r) };
        case 11: return { shelfFrequencyText (highShelfFrequencyZones, r.value (ids::hsFreq), r.value (ids::hsGain)), highShelfHint (r) };

        case 12: return highPassEntry (r);
        case 13: return lowPassEntry (r);
        case 14: return hammerEntry (r);
        case 15: return hpfPositionEntry (r);
        case 16: return mainOutEntry (r);
        case 17: return trimOutEntry (r);
        case 18: return voicingEntry (r);
        case 19: return tremorEntry (r);

        case 20:
            return switchEntry (r, ids::oversampling,
                                { "Tidies Hammer harmonics at 88.2kHz & below", "Cleaner nonlinear result without changing the voicing" },
                                { "Hammer runs at session sample rate", "Enable for a slightly cleaner harmonic result" });
        case 21: return mixEntry (r);
        case 22:
            return switchEntry (r, ids::polarity,
                                { "Polarity inverted -- 180 degree phase flip active.", "Use to correct polarity in multi-mic setups" },
                                { "Polarity normal. Signal phase is unchanged.", "Click to invert -- useful for multi-mic alignment" });
        case 23:
            return switchEntry (r, ids::dualMono,
                                { "L/R randomization active -- emulates true stereo hardware", "Not a mono tool. Creates natural width via unit variation" },
                                { "Both channels processed identically", "Enable for bus, group, ensemble, or overhead contexts" });
        case 24:
            // On means Peak here, since snapshotValue has already turned the stored view number
            // into that sense.
            return switchEntry (r, ids::ioMeterMode,
                                { "Instantaneous level detection", "Click to switch to RMS metering" },
                                { "Averaged level, reflects perceived loudness", "Click to switch to Peak metering" });

        case 25: case 26: case 27: case 28: return bandTypeEntry (r, index - 25);

        case 29: case 30: case 31: case 32:
            // index - 29 gives the band in Band order, so entry 31 reads hmbStep.
            return switchEntry (r, *bandKeys[index - 29].step,
                                { "Stepped mode -- designer-curated frequency sweet spots", "Each step placed by ear where instruments actually live" },
                                { "Continuous mode -- full frequency range freedom", "Use to chase a resonance the stepped positions miss" });
        case 33:
            // The on text describes what a click does next, so it speaks of closing while the view
            // is open.
            return switchEntry (r, ids::plotterOpen,
                                { "Closes the spectrum visualizer", "Zoom level is a global preference, not saved per preset" },
                                { "Opens the spectrum visualizer", "Shows EQ curve plus real-time input & output spectrum" });

        // Covers -1 and any index above 33.
        default:
            return {};
    }
}

juce::String composeHelpText (PluginProcessor& processor, const juce::String& componentName)
{
    const auto index = helpIndexForControl (componentName);
    // Leaves before the snapshot is refreshed, so a control without help costs only the name
    // search.
    if (index < 0)
        return {};

    // Refreshed on each request, so the text follows the settings at this moment. The snapshot
    // lives in the processor and is overwritten by the next call, hence calls for one processor
    // must not overlap.
    refreshParameterSnapshot (processor, processor.helpSnapshot);
    const auto entry = getHelpEntry (processor.helpSnapshot, index);

    // Returns the hint without a leading space; when both parts are empty the result is empty as
    // well.
    if (entry.stateText.isEmpty())
        return entry.hint;

    if (entry.hint.isEmpty())
        return entry.stateText;

    return entry.stateText + " " + entry.hint;
}
