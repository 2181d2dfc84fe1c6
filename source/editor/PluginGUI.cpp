#include "PluginGUI.h"

#include "ArtworkImages.h"
#include "processing/Identifiers.h"
#include "processing/PluginProcessor.h"

namespace
{
    struct Band
    {
        const juce::String& frequency;
        const juce::String& stepped;
        const juce::String& stepSwitch;
        const float* steps;
        int numSteps;
    };

    const Band& bandAt (int band)
    {
        static const Band bands[] {
            { ids::lbFreq,  ids::lbStepFreq,  ids::lbStep,  tables::lbNominalFrequencies.data(),  (int) tables::lbNominalFrequencies.size() },
            { ids::lmbFreq, ids::lmbStepFreq, ids::lmbStep, tables::lmbNominalFrequencies.data(), (int) tables::lmbNominalFrequencies.size() },
            { ids::hmbFreq, ids::hmbStepFreq, ids::hmbStep, tables::hmbNominalFrequencies.data(), (int) tables::hmbNominalFrequencies.size() },
            { ids::hbFreq,  ids::hbStepFreq,  ids::hbStep,  tables::hbNominalFrequencies.data(),  (int) tables::hbNominalFrequencies.size() },
        };
        return bands[juce::jlimit (0, 3, band)];
    }
}

PluginGUI::PluginGUI (PluginProcessor& p)
    : juce::AudioProcessorEditor (p), presetBrowser (p), processor (p)
{
    for (int band = 0; band < numBands; ++band)
    {
        const auto& b = bandAt (band);
        auto& knob = frequencyKnobs[(size_t) band];
        knob.setName (b.frequency);
        attachments.push_back (std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (processor.getParameters(), b.frequency, knob));
        addChildComponent (knob);

        auto& stepped = steppedSliders[(size_t) band];
        stepped.setName (b.stepped);
        stepped.setRange (0.0, (double) (b.numSteps - 1), 1.0);
        stepped.addListener (this);
        addChildComponent (stepped);
    }

    syncSteppedFrequencySliders();

    const auto meterMode = (int) processor.getStateValue (ids::ioMeterMode, ids::extraType);
    for (auto& button : meterModeButtons)
    {
        button.setName (ids::ioMeterMode);
        button.setClickingTogglesState (true);
        button.setToggleState (meterMode != 1, juce::dontSendNotification);
        button.addListener (this);
        addChildComponent (button);
    }

    background = artwork::loadImage (artwork::panel (artwork::Panel::background));

    addAndMakeVisible (presetBrowser);
}

PluginGUI::~PluginGUI()
{
    attachments.clear();
}

void PluginGUI::paint (juce::Graphics& g)
{
    if (background.isValid())
        g.drawImage (background, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
    else
        g.fillAll (juce::Colour (0xFF202020));

    // Over the empty centre column, between the Tremor arc and the help bar.
    auto label = juce::Rectangle<float> (0.3f, 0.845f, 0.4f, 0.05f);
    label *= juce::Point<float> ((float) getWidth(), (float) getHeight());
    g.setColour (juce::Colour (0xD0101010));
    g.fillRoundedRectangle (label, label.getHeight() * 0.2f);
    g.setColour (juce::Colours::white.withAlpha (0.7f));
    g.setFont (label.getHeight() * 0.32f);
    g.drawFittedText ("Main panel: stand-in\n(controls not built yet)", label.toNearestInt(), juce::Justification::centred, 2, 0.8f);
}

void PluginGUI::resized()
{
    const auto scale = [this] (float x, float y, float w, float h)
    {
        const auto W = (float) getWidth(), H = (float) getHeight();
        return juce::Rectangle<int> ((int) (x * 0.5f * W / 372.0f), (int) (y * 0.5f * H / 689.0f),
                                     (int) (w * 0.5f * W / 372.0f), (int) (h * 0.5f * H / 689.0f));
    };

    presetBrowser.setBounds (scale (0, 8, 744, 482));
}

void PluginGUI::timerCallback (int) {}

void PluginGUI::updateValueLabels() {}

float PluginGUI::stepIndexForFrequency (int band, int frequency)
{
    const auto& b = bandAt (band);
    auto best = (float) steppedSliders[(size_t) juce::jlimit (0, 3, band)].getValue();
    auto bestDistance = 99999.0f;

    for (int i = 0; i < b.numSteps; ++i)
    {
        const auto d = std::abs (b.steps[i] - (float) frequency);
        if (d < bestDistance)
        {
            best = (float) i;
            bestDistance = d;
        }
    }

    return best;
}

void PluginGUI::syncSteppedFrequencySliders()
{
    for (int band = numBands; --band >= 0;)
    {
        const auto index = stepIndexForFrequency (band, (int) frequencyKnobs[(size_t) band].getValue());
        steppedSliders[(size_t) band].setValue (index, juce::dontSendNotification);
    }
}

juce::Slider& PluginGUI::steppedFrequencySlider (int band) { return steppedSliders[(size_t) juce::jlimit (0, 3, band)]; }
juce::Slider& PluginGUI::frequencySlider (int band)        { return frequencyKnobs[(size_t) juce::jlimit (0, 3, band)]; }
juce::Button& PluginGUI::meterModeToggle (int half)        { return meterModeButtons[(size_t) juce::jlimit (0, 1, half)]; }

void PluginGUI::sliderValueChanged (juce::Slider* slider)
{
    // A stepped slider drives its band's frequency while the band is in step mode.
    for (int band = 0; band < numBands; ++band)
    {
        if (slider != &steppedSliders[(size_t) band])
            continue;

        const auto& b = bandAt (band);
        if (processor.getParameters().getRawParameterValue (b.stepSwitch)->load() >= 0.5f)
        {
            const auto index = juce::jlimit (0, b.numSteps - 1, (int) slider->getValue());
            frequencyKnobs[(size_t) band].setValue (b.steps[index], juce::sendNotificationAsync);
        }
    }
}

void PluginGUI::buttonClicked (juce::Button* button)
{
    for (size_t half = 0; half < meterModeButtons.size(); ++half)
    {
        if (button != &meterModeButtons[half])
            continue;

        const auto state = button->getToggleState();
        auto& other = meterModeButtons[1 - half];
        if (other.getToggleState() != state)
            other.setToggleState (state, juce::dontSendNotification);

        processor.setStateValue ((int) state + 1, ids::ioMeterMode, ids::extraType);
        processor.extraChangePending.store (true);
    }
}
