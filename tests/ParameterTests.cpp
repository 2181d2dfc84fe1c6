/*
 * Checks the parameters that the processor offers to the host: their order, names and defaults,
 * the shape of the gain range, and the texts in both directions. The small helpers translate
 * between plain values, such as 420, and the normalised 0 to 1 values that JUCE parameters
 * exchange with a host. Tests that need a processor build their own, so a switch set in one cannot
 * change the texts seen in another. Inputs that a parameter's own range would snap away are given
 * straight to the parameterText functions.
 */
#include "processing/Identifiers.h"
#include "processing/ParameterTexts.h"
#include "processing/PluginProcessor.h"

#include <gtest/gtest.h>

namespace
{
    // The id must name an existing parameter, because the result is dereferenced on return. The
    // failure message carries the id, which tells the rows of a table apart.
    juce::RangedAudioParameter& parameter (PluginProcessor& processor, const juce::String& id)
    {
        auto* p = processor.getParameters().getParameter (id);
        EXPECT_NE (p, nullptr) << id;
        return *p;
    }

    // Goes the way a host does: getText expects a normalised value, so the plain one is converted
    // first. That conversion snaps to the parameter's legal values. The 100 is the longest text
    // accepted.
    juce::String textOf (PluginProcessor& processor, const juce::String& id, float plainValue)
    {
        auto& p = parameter (processor, id);
        return p.getText (p.convertTo0to1 (plainValue), 100);
    }

    // The parser answers with a normalised value, so it is converted back to compare in plain
    // units: "OFF" for the LP frequency comes out as 8.
    float valueOf (PluginProcessor& processor, const juce::String& id, const juce::String& text)
    {
        auto& p = parameter (processor, id);
        return p.convertFrom0to1 (p.getValueForText (text));
    }

    // Sets the value with notification, as a user's change would be, so listeners hear of it too.
    void setPlain (PluginProcessor& processor, const juce::String& id, float plainValue)
    {
        auto& p = parameter (processor, id);
        p.setValueNotifyingHost (p.convertTo0to1 (plainValue));
    }
}

TEST (Parameters, HostOrderNamesAndDefaults)
{
    struct Expected { const juce::String& id; const char* name; float defaultValue; const char* defaultText; };
    // The row order is part of the check, because each row is compared with the host parameter at
    // the same index. Moving or inserting a parameter means changing the same place here. The two
    // filter frequencies hold step numbers, and their "OFF" lies at opposite ends: 0 for HP, 8 for
    // LP.
    const Expected table[] {
        { ids::infoDump, "Dump Info", 0, " " },        { ids::bypass, "Bypass", 0, "OFF" },
        { ids::polarity, "Polarity", 0, "OFF" },       { ids::oversampling, "OS", 0, "OFF" },
        { ids::lbActive, "LB SW", 1, "ON" },           { ids::lmbActive, "LMB SW", 1, "ON" },
        { ids::hmbActive, "HMB SW", 1, "ON" },         { ids::hbActive, "HB SW", 1, "ON" },
        { ids::lbStep, "LB Step SW", 1, "ON" },        { ids::lmbStep, "LMB Step SW", 1, "ON" },
        { ids::hmbStep, "HMB Step SW", 1, "ON" },      { ids::hbStep, "HB Step SW", 1, "ON" },
        { ids::lbFreq, "LB Freq", 20, "20" },          { ids::lmbFreq, "LMB Freq", 70, "70" },
        { ids::hmbFreq, "HMB Freq", 800, "800" },      { ids::hbFreq, "HB Freq", 2500, "2.5K" },
        { ids::lbGain, "LB Gain", 0, "0.0" },          { ids::lmbGain, "LMB Gain", 0, "0.0" },
        { ids::hmbGain, "HMB Gain", 0, "0.0" },        { ids::hbGain, "HB Gain", 0, "0.0" },
        { ids::hammerActive, "Hammer SW", 0, "OFF" },  { ids::voicing, "Voicing", 0, "0.0" },
        { ids::hpActive, "HP SW", 1, "ON" },           { ids::hpFreq, "HP Freq", 0, "OFF" },
        { ids::lpActive, "LP SW", 0, "OFF" },          { ids::lpFreq, "LP Freq", 8, "OFF" },
        { ids::tremorGain, "Tremor Gain", 0, "0.00" }, { ids::mainOut, "Main Out", 0, "0.0dB" },
        { ids::trimOut, "Trim Out", 0, "0.0dB" },      { ids::lbType, "LB Type", 0, "Punchx1" },
        { ids::lmbType, "LMB Type", 0, "Punchx1" },    { ids::hmbType, "HMB Type", 0, "Punchx1" },
        { ids::hbType, "HB Type", 0, "Punchx1" },      { ids::lsActive, "LS SW", 1, "HS ON" },
        { ids::lsFreq, "LS Freq", 100, "100" },        { ids::lsGain, "LS Gain", 0, "0.00" },
        { ids::hsActive, "HS SW", 1, "HS ON" },        { ids::hsFreq, "HS Freq", 10000, "10.0K" },
        { ids::hsGain, "HS Gain", 0, "0.00" },         { ids::mix, "Mix", 0, "0%D" },
        { ids::dualMono, "Dual Mono", 1, "ON" },       { ids::hpfPosition, "HPF Pos", 1, "Post Hammer" },
    };

    PluginProcessor processor;
    const auto& hostParameters = processor.getParameters().processor.getParameters();
    // Both sizes are asserted before the loop, which indexes the two lists and the table up to
    // this count.
    ASSERT_EQ (hostParameters.size(), ids::numHostParameters);
    ASSERT_EQ (processor.parameterIds.size(), ids::numHostParameters);

    for (int i = 0; i < ids::numHostParameters; ++i)
    {
        const auto& e = table[i];
        // The host's list holds the general parameter type; the id and the plain range are reached
        // through the ranged one.
        auto* p = dynamic_cast<juce::RangedAudioParameter*> (hostParameters[i]);
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (p->getParameterID(), e.id) << i;
        EXPECT_EQ (processor.parameterIds[i], e.id) << i;
        EXPECT_EQ (p->getName (100), juce::String (e.name)) << i;
        EXPECT_EQ (p->getVersionHint(), 1) << e.name;
        // getDefaultValue is normalised, so it is converted to compare with the plain value in the
        // table, while getText on the next line takes it as it is.
        EXPECT_FLOAT_EQ (p->convertFrom0to1 (p->getDefaultValue()), e.defaultValue) << e.name;
        EXPECT_EQ (p->getText (p->getDefaultValue(), 100), juce::String (e.defaultText)) << e.name;
    }
}

TEST (Parameters, BandGainsUseSymmetricSkewAboutZero)
{
    PluginProcessor processor;
    auto& gain = parameter (processor, ids::lbGain);
    EXPECT_FLOAT_EQ (gain.convertTo0to1 (0.0f), 0.5f);
    // Equal boosts and cuts must lie equally far from the middle position, which stands for 0 dB.
    EXPECT_NEAR (gain.convertTo0to1 (6.0f) - 0.5f, 0.5f - gain.convertTo0to1 (-6.0f), 1e-6);
    EXPECT_GT (gain.convertTo0to1 (6.0f), 0.75f); // skewed: fine control near 0 dB
}

TEST (Parameters, ValueToText)
{
    PluginProcessor processor;

    struct Case { const juce::String& id; float value; const char* text; };
    // Filter frequencies are step numbers, not hertz, so 11 reads "250". The LS and HS gains are
    // fractions shown in percent, so 0.25 reads "25.00".
    const Case cases[] {
        { ids::lbGain, -0.5f, "-0.50" },      // two decimals while the step switch is off (set below)
        { ids::lbFreq, 420.0f, "420" },
        { ids::hmbFreq, 999.0f, "999" },
        { ids::hmbFreq, 1000.0f, "1.0K" },
        { ids::hmbFreq, 1500.0f, "1.5K" },
        { ids::hbFreq, 18500.0f, "18.5K" },
        { ids::hsFreq, 10000.0f, "10.0K" },
        { ids::hpFreq, 11.0f, "250" },
        { ids::hpFreq, 12.0f, "400" },
        { ids::lpFreq, 1.0f, "3.5K" },
        { ids::lpFreq, 8.0f, "OFF" },
        { ids::mainOut, -3.5f, "-3.5dB" },
        { ids::trimOut, 0.0f, "0.0dB" },
        { ids::lsGain, 0.25f, "25.00" },
        { ids::hsGain, -0.125f, "-12.50" },
        { ids::mix, 50.0f, "50%D" },
        { ids::tremorGain, 0.5f, "0.50" },
        { ids::lbType, 1.0f, "Punchx2" },
        { ids::lbType, 2.0f, "Peak" },
        { ids::hpfPosition, 0.0f, "Pre Hammer" },
        { ids::hsActive, 0.0f, "HS OFF" },
        { ids::infoDump, 1.0f, " " },
    };

    // The step switch is on by default, so it has to be turned off before the loop for the first
    // row to hold. The same gain of -0.5 reads "-0.50" here and "-0.5" once the switch is back on.
    setPlain (processor, ids::lbStep, 0.0f);
    for (auto& c : cases)
        EXPECT_EQ (textOf (processor, c.id, c.value), juce::String (c.text)) << c.id << " " << c.value;

    // The band-gain text follows the band's step switch as the engine holds it.
    setPlain (processor, ids::lbStep, 1.0f);
    EXPECT_EQ (textOf (processor, ids::lbGain, -0.5f), "-0.5");

    // Values between the parameters' steps, as automation curves or other callers may ask for.
    EXPECT_EQ (parameterText::bandGain (-0.000001f, false), "0.00"); // snapped
    // The sign survives although the digits round to zero; only a value as tiny as the one above
    // loses it.
    EXPECT_EQ (parameterText::bandGain (-0.001f, false), "-0.00");   // not snapped
    EXPECT_EQ (parameterText::oneDecimal (-0.04f, 0), "-0.0");
    EXPECT_EQ (parameterText::decibels (-0.000001f, 0), "0.0dB");
    // The label is that of step 11, so a position between steps is cut down and not rounded up to
    // 12, which would read "400".
    EXPECT_EQ (parameterText::hpfLabel (11.9f, 0), "250");
    // Only exact steps get the other names. 0.5 and 1.4 are neither 0 nor 1 and give "Peak", and
    // so does a NaN, which compares equal to nothing.
    EXPECT_EQ (parameterText::bandType (0.5f, 0), "Peak");
    EXPECT_EQ (parameterText::bandType (1.4f, 0), "Peak");
    EXPECT_EQ (parameterText::bandType (std::numeric_limits<float>::quiet_NaN(), 0), "Peak");
}

TEST (Parameters, TextToValue)
{
    PluginProcessor processor;

    struct Case { const juce::String& id; const char* text; float value; };
    // Texts are matched without regard to case, and numbers that are no label go to a near step:
    // "130" for HP gives 8, the step of "125", and "1000" gives the last one, 12. A small bare
    // number can be the step itself, as "5" gives 5. For a switch, any number shown here other
    // than 0 means on, even "0.4".
    const Case cases[] {
        { ids::lpFreq, "3.5K", 1 },      { ids::lpFreq, "3.5 k", 1 },    { ids::lpFreq, "OFF", 8 },
        { ids::lpFreq, "off", 8 },       { ids::lpFreq, "20K", 7 },      { ids::lpFreq, "19000", 7 },
        { ids::lpFreq, "21000", 8 },
        { ids::hpFreq, "OFF", 0 },       { ids::hpFreq, "125", 8 },      { ids::hpFreq, "5", 5 },
        { ids::hpFreq, "130", 8 },       { ids::hpFreq, "1000", 12 },    { ids::hpFreq, "20 Hz", 1 },
        { ids::polarity, "ON", 1 },      { ids::polarity, "off", 0 },    { ids::polarity, "0.4", 1 },
        { ids::polarity, "0", 0 },       { ids::lsActive, "hs off", 0 }, { ids::hpfPosition, "Pre Hammer", 0 },
        { ids::lbType, "Peak", 2 },      { ids::lbType, "punchx2", 1 },  { ids::lbType, "2", 2 },
        { ids::lsGain, "25", 0.25f },    { ids::mix, "50%D", 50 },       { ids::mainOut, "-3.5dB", -3.5f },
        { ids::lbFreq, "420 Hz", 420 },  { ids::hmbFreq, "1.2K", 1200 }, { ids::voicing, "  -12.5", -12.5f },
        { ids::trimOut, "nonsense", 0 },
    };

    // Compared with a tolerance because the value passes through the normalised float range on its
    // way back.
    for (auto& c : cases)
        EXPECT_NEAR (valueOf (processor, c.id, c.text), c.value, 1e-4) << c.id << " '" << c.text << "'";
}

// Hosts and users type back what they see: every text must read back as its value.
TEST (Parameters, EveryTextReadsBackAsItsValue)
{
    PluginProcessor processor;

    for (auto& id : processor.parameterIds)
    {
        auto& p = parameter (processor, id);
        const auto& range = p.getNormalisableRange();
        // These parameters have a fixed set of values, so their texts must read back exactly. The
        // rest show rounded numbers and are judged by the precision of the text.
        const auto stepped = dynamic_cast<juce::AudioParameterBool*> (&p) != nullptr
                             || id == ids::hpFreq || id == ids::lpFreq || id.endsWith ("type_sldr");

        // Stepped ranges are walked through completely, ends included. Continuous ones are sampled
        // at 21 positions evenly spaced in normalised terms, so a skewed range is covered as a
        // knob would travel it.
        juce::Array<float> values;
        if (dynamic_cast<juce::AudioParameterBool*> (&p) != nullptr)
            values = { 0.0f, 1.0f };
        else if (stepped)
            for (auto v = range.start; v <= range.end; v += range.interval)
                values.add (v);
        else
            for (int i = 0; i <= 20; ++i)
                values.add (range.convertFrom0to1 ((float) i / 20.0f));

        for (auto v : values)
        {
            const auto text = p.getText (p.convertTo0to1 (v), 100);
            const auto back = p.convertFrom0to1 (p.getValueForText (text));

            if (id == ids::infoDump)
                continue; // its texts are blank by design

            if (stepped)
            {
                EXPECT_FLOAT_EQ (back, v) << id << " '" << text << "'";
            }
            else
            {
                // Within the precision that the text shows: half a unit of its last digit.
                const auto digits = text.retainCharacters ("0123456789.");
                const auto decimals = digits.containsChar ('.') ? digits.fromFirstOccurrenceOf (".", false, false).length() : 0;
                // For "18.5K" one decimal gives 0.05, and the K makes that 50 Hz. For an LS gain
                // of "25.00" two decimals give 0.005, which is 0.00005 as a fraction.
                auto tolerance = 0.5 * std::pow (10.0, -decimals);
                if (text.endsWithIgnoreCase ("K"))
                    tolerance *= 1000.0;
                if (id == ids::lsGain || id == ids::hsGain)
                    tolerance /= 100.0; // shown in percent

                // One interval is added because the value read back may also be snapped to a
                // neighbouring step of the range.
                EXPECT_NEAR (back, v, tolerance + range.interval) << id << " '" << text << "'";
            }
        }
    }
}

TEST (Parameters, TextToFrequencyAndNearestStep)
{
    using parameterText::textToFrequency;
    EXPECT_EQ (textToFrequency (""), 0.0);
    EXPECT_EQ (textToFrequency ("   "), 0.0);
    EXPECT_EQ (textToFrequency ("3.5K"), 3500.0);
    EXPECT_EQ (textToFrequency ("1.5 k "), 1500.0);
    EXPECT_EQ (textToFrequency ("420 Hz"), 420.0);

    // The bare frequency goes to step 8, whose label is "OFF", whereas the typed label "20K" reads
    // as 7 in the test above.
    EXPECT_EQ (parameterText::nearestLpfStep (20000.0), 8);
    EXPECT_EQ (parameterText::nearestLpfStep (0.0), 0);
    EXPECT_EQ (parameterText::nearestLpfStep (3500.0), 1);
}
