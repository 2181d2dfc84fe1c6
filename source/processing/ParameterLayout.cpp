/*
 * Builds the complete list of host parameters, giving each an id, a translated name, a default, a
 * range where it is continuous or stepped, and a pair of text conversions. Defaults are read from
 * the main engine's own parameter fields, so the host and the engine start from the same values.
 * The order of the calls is part of the contract: ids are collected in parameterIds as the
 * parameters are added, and the processor later uses the position in that list as the index it
 * passes to the engines.
 */
#include "PluginProcessor.h"

#include "Identifiers.h"
#include "ParameterRanges.h"
#include "ParameterTexts.h"

namespace
{
    using Layout = juce::AudioProcessorValueTreeState::ParameterLayout;
    namespace pt = parameterText;

    // The bool is handed to toText as exactly 1 or 0. In the other direction any non-zero result
    // means on, so a typed "0.3" switches on, while text without a number reads as 0 and switches
    // off.
    void addBoolParameter (PluginProcessor& processor, Layout& layout, const juce::String& id, const juce::String& name,
                           float defaultSource, pt::ToText toText, pt::FromText fromText)
    {
        // This must stay in step with layout.add() below: the processor's constructor looks up
        // parameterIds[i] and asserts that the parameter found has index i.
        processor.parameterIds.add (id);

        auto attributes = juce::AudioParameterBoolAttributes()
                              .withStringFromValueFunction ([toText] (bool on, int length) { return toText (on ? 1.0f : 0.0f, length); })
                              .withValueFromStringFunction ([fromText] (const juce::String& text) { return fromText (text) != 0.0f; });

        // Only the name is translated. The id stays the same in every language, so saved states
        // and lookups by id do not depend on it. The 1 is JUCE's version hint for the parameter.
        layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { id, 1 }, juce::translate (name),
                                                                defaultSource != 0.0f, attributes));
    }

    // defaultSource is in the parameter's own units, not normalised. The text functions work in
    // those units too, and JUCE takes typed values through the range, which limits them: 50 typed
    // for a range of -12 to 12 becomes 12.
    void addFloatParameter (PluginProcessor& processor, Layout& layout, const juce::String& id, const juce::String& name,
                            float defaultSource, juce::NormalisableRange<float> range, pt::ToText toText, pt::FromText fromText)
    {
        processor.parameterIds.add (id);

        auto attributes = juce::AudioParameterFloatAttributes()
                              .withStringFromValueFunction (std::move (toText))
                              .withValueFromStringFunction (std::move (fromText));

        layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { id, 1 }, juce::translate (name),
                                                                 range,
                                                                 defaultSource, attributes));
    }
}

// Called from the initialiser of the processor's parameters member, so everything read or written
// through p here (mainEngine, parameterIds, the gain and voicing limits) has to be declared before
// that member to be constructed already.
juce::AudioProcessorValueTreeState::ParameterLayout PluginProcessor::createParameterLayout (PluginProcessor& p)
{
    Layout layout;
    auto& e = p.mainEngine.params;

    const auto onOff = pt::switchValue ("ON", "OFF");
    const auto shelfOnOff = pt::switchValue ("HS ON", "HS OFF");

    // The step switch is read each time a text is requested, so a gain of 3.46 shows as "3.46" or,
    // with the switch on, "3.5" without rebuilding the parameter. The inner lambda copies band
    // because the argument is gone once the outer call returns.
    const auto bandGainText = [&p] (int band)
    {
        return [&p, band] (float value, int) { return pt::bandGain (value, p.mainEngine.params.bandStep[band].load() != 0.0f); };
    };

    // Its text is a single space whatever the value. Edits of this parameter and of Bypass do not
    // set the processor's modified marker.
    addBoolParameter (p, layout, ids::infoDump,     "Dump Info", 0.0f,                pt::blank, pt::number);
    addBoolParameter (p, layout, ids::bypass,       "Bypass",    e.bypass.load(),       pt::onOff, onOff);
    addBoolParameter (p, layout, ids::polarity,     "Polarity",  e.polarity.load(),     pt::onOff, onOff);
    addBoolParameter (p, layout, ids::oversampling, "OS",        e.oversampling.load(), pt::onOff, onOff);
    // The engine's band arrays run LB, LMB, HMB, HB as 0 to 3; the same numbering holds for the
    // step, frequency, gain and type entries below.
    addBoolParameter (p, layout, ids::lbActive,     "LB SW",     e.bandActive[0].load(), pt::onOff, onOff);
    addBoolParameter (p, layout, ids::lmbActive,    "LMB SW",    e.bandActive[1].load(), pt::onOff, onOff);
    addBoolParameter (p, layout, ids::hmbActive,    "HMB SW",    e.bandActive[2].load(), pt::onOff, onOff);
    addBoolParameter (p, layout, ids::hbActive,     "HB SW",     e.bandActive[3].load(), pt::onOff, onOff);
    addBoolParameter (p, layout, ids::lbStep,       "LB Step SW",  e.bandStep[0].load(), pt::onOff, onOff);
    addBoolParameter (p, layout, ids::lmbStep,      "LMB Step SW", e.bandStep[1].load(), pt::onOff, onOff);
    addBoolParameter (p, layout, ids::hmbStep,      "HMB Step SW", e.bandStep[2].load(), pt::onOff, onOff);
    addBoolParameter (p, layout, ids::hbStep,       "HB Step SW",  e.bandStep[3].load(), pt::onOff, onOff);

    // The skew below 1 gives low frequencies more of the travel: half way, LB Freq is 20 + 400 *
    // 0.5^(1 / 0.4), about 91 Hz instead of 220.
    addFloatParameter (p, layout, ids::lbFreq,  "LB Freq",  e.bandFrequency[0].load(), parameterRanges::lbFrequency(), pt::frequency, pt::frequencyValue);
    addFloatParameter (p, layout, ids::lmbFreq, "LMB Freq", e.bandFrequency[1].load(), parameterRanges::lmbFrequency(), pt::frequency, pt::frequencyValue);
    addFloatParameter (p, layout, ids::hmbFreq, "HMB Freq", e.bandFrequency[2].load(), parameterRanges::hmbFrequency(), pt::frequency, pt::frequencyValue);
    addFloatParameter (p, layout, ids::hbFreq,  "HB Freq",  e.bandFrequency[3].load(), parameterRanges::hbFrequency(), pt::frequency, pt::frequencyValue);

    // The symmetric skew works outwards from the middle of the range. With limits of -12 and 12,
    // half travel is 0 dB and three quarters is 12 * 0.5^(1 / 0.6), about 3.78 dB.
    addFloatParameter (p, layout, ids::lbGain,  "LB Gain",  e.bandGain[0].load(), parameterRanges::bandGain (p.gainMinimum, p.gainMaximum), bandGainText (0), pt::number);
    addFloatParameter (p, layout, ids::lmbGain, "LMB Gain", e.bandGain[1].load(), parameterRanges::bandGain (p.gainMinimum, p.gainMaximum), bandGainText (1), pt::number);
    addFloatParameter (p, layout, ids::hmbGain, "HMB Gain", e.bandGain[2].load(), parameterRanges::bandGain (p.gainMinimum, p.gainMaximum), bandGainText (2), pt::number);
    addFloatParameter (p, layout, ids::hbGain,  "HB Gain",  e.bandGain[3].load(), parameterRanges::bandGain (p.gainMinimum, p.gainMaximum), bandGainText (3), pt::number);

    addBoolParameter  (p, layout, ids::hammerActive, "Hammer SW", e.hammer.load(), pt::onOff, onOff);
    addFloatParameter (p, layout, ids::voicing, "Voicing", e.voicing.load(), parameterRanges::voicing (p.voicingMinimum, p.voicingMaximum), pt::oneDecimal, pt::number);
    addBoolParameter  (p, layout, ids::hpActive, "HP SW", e.hpActive.load(), pt::onOff, onOff);
    // The value is a step index from 0 to 12, not a frequency in Hz; the text functions translate
    // between the index and the labels. LP Freq works the same way with 0 to 8.
    addFloatParameter (p, layout, ids::hpFreq, "HP Freq", e.hpFreq.load(), parameterRanges::hpFrequencyStep(), pt::hpfLabel, pt::hpfStep);
    addBoolParameter  (p, layout, ids::lpActive, "LP SW", e.lpActive.load(), pt::onOff, onOff);
    addFloatParameter (p, layout, ids::lpFreq, "LP Freq", e.lpFreq.load(), parameterRanges::lpFrequencyStep(), pt::lpfLabel, pt::lpfStep);
    addFloatParameter (p, layout, ids::tremorGain, "Tremor Gain", e.tremorGain.load(), parameterRanges::tremorGain(), pt::twoDecimals, pt::number);
    addFloatParameter (p, layout, ids::mainOut, "Main Out", e.mainOut.load(), parameterRanges::outputGain(), pt::decibels, pt::number);
    addFloatParameter (p, layout, ids::trimOut, "Trim Out", e.trimOut.load(), parameterRanges::outputGain(), pt::decibels, pt::number);

    // A three-way choice held as a float. The range's step of 1 snaps a normalised 0.3 from 0.6 to
    // 1, and pt::bandType relies on such whole values.
    addFloatParameter (p, layout, ids::lbType,  "LB Type",  e.bandType[0].load(), parameterRanges::bandType(), pt::bandType, pt::bandTypeValue);
    addFloatParameter (p, layout, ids::lmbType, "LMB Type", e.bandType[1].load(), parameterRanges::bandType(), pt::bandType, pt::bandTypeValue);
    addFloatParameter (p, layout, ids::hmbType, "HMB Type", e.bandType[2].load(), parameterRanges::bandType(), pt::bandType, pt::bandTypeValue);
    addFloatParameter (p, layout, ids::hbType,  "HB Type",  e.bandType[3].load(), parameterRanges::bandType(), pt::bandType, pt::bandTypeValue);

    addBoolParameter  (p, layout, ids::lsActive, "LS SW", e.lsActive.load(), pt::shelfOnOff, shelfOnOff);
    addFloatParameter (p, layout, ids::lsFreq, "LS Freq", e.lsFreq.load(), parameterRanges::lsFrequency(), pt::frequency, pt::frequencyValue);
    // Stored as a fraction but shown in percent, so 0.25 reads "25.00" and a typed 25 is divided
    // by 100 again. The range's step of 0.0001 is 0.01 percent, the last digit shown.
    addFloatParameter (p, layout, ids::lsGain, "LS Gain", e.lsGain.load(), parameterRanges::shelfGain(), pt::percent, pt::percentValue);
    addBoolParameter  (p, layout, ids::hsActive, "HS SW", e.hsActive.load(), pt::shelfOnOff, shelfOnOff);
    addFloatParameter (p, layout, ids::hsFreq, "HS Freq", e.hsFreq.load(), parameterRanges::hsFrequency(), pt::frequency, pt::frequencyValue);
    addFloatParameter (p, layout, ids::hsGain, "HS Gain", e.hsGain.load(), parameterRanges::shelfGain(), pt::percent, pt::percentValue);
    addFloatParameter (p, layout, ids::mix, "Mix", e.mix.load(), parameterRanges::mix(), pt::mix, pt::number);
    addBoolParameter  (p, layout, ids::dualMono, "Dual Mono", e.dualMono.load(), pt::onOff, onOff);
    // The two texts given to the reader must match those that pt::hammerPosition writes, with the
    // text for 1 first.
    addBoolParameter  (p, layout, ids::hpfPosition, "HPF Pos", e.hpfPosition.load(), pt::hammerPosition, pt::switchValue ("Post Hammer", "Pre Hammer"));

    return layout;
}
