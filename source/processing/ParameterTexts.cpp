/*
 * Converts parameter values to the texts a host displays and parses typed texts back into values.
 * Stepped parameters are matched against their labels first and fall back to a number when no
 * label fits. Numbers are written through one formatter that always uses a decimal point, which
 * the parsing functions expect as well.
 */
#include "ParameterTexts.h"

#include "Identifiers.h"

#include <iomanip>
#include <locale>
#include <sstream>

namespace parameterText
{
namespace
{
    // Values within a hair of zero print as zero rather than "-0.00".
    float snapped (float value) { return (value > -0.00001f && value < 0.000001f) ? 0.0f : value; }

    // Fixed notation in the classic locale, keeping the sign of negative values that round
    // to zero ("-0.00"); with no decimals, the default six significant digits.
    juce::String numberText (float value, int decimals)
    {
        // Without the classic locale, a global locale set elsewhere in the process could put a
        // decimal comma or digit grouping into the text.
        std::ostringstream stream;
        stream.imbue (std::locale::classic());
        // With 0 decimals the stream keeps its default format: 440 prints as "440", but 440.5
        // prints as "440.5" and is not rounded to a whole number.
        if (decimals > 0)
            stream << std::fixed << std::setprecision (decimals);
        stream << (double) value;
        return juce::String (stream.str());
    }

    // The whole trimmed text has to match a label, ignoring case; -1 means none did, which is why
    // callers test for >= 0.
    template <typename Labels>
    int findLabel (const Labels& labels, const juce::String& text)
    {
        const auto trimmed = text.trim();
        for (size_t i = 0; i < labels.size(); ++i)
            if (trimmed.equalsIgnoreCase (labels[i]))
                return (int) i;
        return -1;
    }
}

double textToFrequency (const juce::String& text)
{
    if (text.isEmpty())
        return 0.0;

    const auto trimmed = text.trimEnd();
    if (trimmed.isEmpty())
        return text.getDoubleValue();

    // A trailing k or K multiplies by 1000, so "1.2K" and "1.2k " both give 1200. This reads back
    // what frequency() writes.
    const auto last = trimmed.getLastCharacter();
    if (last == 'K' || last == 'k')
        return 1000.0 * trimmed.dropLastCharacters (1).getDoubleValue();

    return text.getDoubleValue();
}

// Compares distances in Hz. The strict comparison keeps the lower index on a tie, and an empty
// table gives -1.
int nearestLpfStep (double f)
{
    const auto& table = tables::lpfFrequencies;
    if (table.empty())
        return -1;

    int best = 0;
    auto bestDistance = std::abs ((double) table[0] - f);
    for (size_t i = 1; i < table.size(); ++i)
    {
        const auto distance = std::abs ((double) table[i] - f);
        if (distance < bestDistance)
        {
            best = (int) i;
            bestDistance = distance;
        }
    }
    return best;
}

juce::String blank (float, int)                 { return " "; }
juce::String onOff (float v, int)               { return v > 0.5f ? "ON" : "OFF"; }
juce::String shelfOnOff (float v, int)          { return v > 0.5f ? "HS ON" : "HS OFF"; }
juce::String hammerPosition (float v, int)      { return v > 0.5f ? "Post Hammer" : "Pre Hammer"; }

// From 1000 up one decimal of K remains, so 1260 becomes "1.3K" and reads back as 1300; below that
// 999 stays "999".
juce::String frequency (float v, int)
{
    if (v >= 1000.0f)
        return numberText (v / 1000.0f, 1) + "K";
    return numberText (v, 0);
}

// Snapping only catches values next to zero: -0.000005 prints "0.00", while -0.004 still prints
// "-0.00".
juce::String bandGain (float v, bool stepSwitchOn) { return numberText (snapped (v), stepSwitchOn ? 1 : 2); }
juce::String oneDecimal (float v, int)          { return numberText (v, 1); }
juce::String twoDecimals (float v, int)         { return numberText (v, 2); }
juce::String decibels (float v, int)            { return numberText (snapped (v), 1) + "dB"; }

// The cast truncates and the limit keeps the index inside the table, so a value past the end shows
// the last label.
juce::String hpfLabel (float v, int)
{
    return tables::hpfLabels[(size_t) juce::jlimit (0, (int) tables::hpfLabels.size() - 1, (int) v)];
}

juce::String lpfLabel (float v, int)
{
    return tables::lpfLabels[(size_t) juce::jlimit (0, (int) tables::lpfLabels.size() - 1, (int) v)];
}

juce::String bandType (float v, int)
{
    if (v == 0.0f) return "Punchx1";
    if (v == 1.0f) return "Punchx2";
    return "Peak";
}

juce::String percent (float v, int)             { return numberText (snapped (v * 100.0f), 2); }
juce::String mix (float v, int)                 { return numberText (v, 0) + "%D"; }

float number (const juce::String& text)         { return (float) text.getDoubleValue(); }
float frequencyValue (const juce::String& text) { return (float) textToFrequency (text); }
float percentValue (const juce::String& text)   { return (float) (text.getDoubleValue() / 100.0); }

// Tries a label, then a step index, then the nearest frequency. Small numbers are therefore steps:
// "5" means step 5, not 5 Hz, and only a value outside the index range is compared with the table.
// Text without a number reads as 0, the first step.
float hpfStep (const juce::String& text)
{
    if (const auto label = findLabel (tables::hpfLabels, text); label >= 0)
        return (float) label;

    const auto value = text.getDoubleValue();
    const auto lastStep = (double) tables::hpfFrequencies.size() - 1;
    if (value >= 0.0 && value <= lastStep)
        return (float) value; // a step index, as typed

    int best = 0;
    auto bestDistance = std::abs ((double) tables::hpfFrequencies[0] - value);
    for (size_t i = 1; i < tables::hpfFrequencies.size(); ++i)
    {
        const auto distance = std::abs ((double) tables::hpfFrequencies[i] - value);
        if (distance < bestDistance)
        {
            best = (int) i;
            bestDistance = distance;
        }
    }
    return (float) best;
}

// Unlike hpfStep(), a plain number is not taken as a step index but as a frequency, with K
// allowed: "8k" picks the step nearest 8000 Hz.
float lpfStep (const juce::String& text)
{
    if (const auto label = findLabel (tables::lpfLabels, text); label >= 0)
        return (float) label;

    return (float) nearestLpfStep (textToFrequency (text));
}

float bandTypeValue (const juce::String& text)
{
    // The position of a name is its parameter value, so the order must agree with bandType().
    static const std::array<juce::String, 3> names { "Punchx1", "Punchx2", "Peak" };
    if (const auto index = findLabel (names, text); index >= 0)
        return (float) index;

    return number (text);
}

// Both texts are captured by value because the returned function outlives this call. Other text is
// read as a number, so "1" works too and unknown words give 0.
FromText switchValue (juce::String onText, juce::String offText)
{
    return [onText, offText] (const juce::String& text)
    {
        const auto trimmed = text.trim();
        if (trimmed.equalsIgnoreCase (onText))  return 1.0f;
        if (trimmed.equalsIgnoreCase (offText)) return 0.0f;
        return number (text);
    };
}
}
