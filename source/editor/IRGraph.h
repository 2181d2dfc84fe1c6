#pragma once

#include "ButtonLAF.h"
#include "AnalyserView.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

class PluginProcessor;

/*  A plot with a response curve that the user can press and drag in to read it: the plot
    area, the curve in component coordinates and the press state. The concrete view draws
    the grids, the curve and the readout.
*/
class Graph : public juce::Component
{
public:
    // Linear magnitudes; value i belongs to i x sample rate / (2 x number of values).
    using ResponseProvider = std::function<std::vector<double>()>;

    explicit Graph (ResponseProvider provider);
    ~Graph() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override {}
    void resized() override {}

    virtual void updateResponsePath() = 0;
    virtual void drawFrequencyGrid (juce::Graphics&) = 0;
    virtual void drawLevelGrid (juce::Graphics&) = 0;

    // x and y from 0 to 1 across and down the plot.
    virtual juce::String getReadoutText (float x, float y) = 0;

    ResponseProvider responseProvider;
    juce::Rectangle<int> plotArea;
    juce::Path responsePath;
    juce::Colour curveColour { 0xFF04C5ED };
    bool dragging = false;
    int lastMouseX = 0, lastMouseY = 0;

    // The rate the frequency axis is drawn for; the editor keeps it at the engine's rate.
    float sampleRate = 44100.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Graph)
};

/*  The visualiser: the equaliser's magnitude response from 10 Hz to half the sample rate on
    a logarithmic axis, over the live input and output spectra, with the "IN" / "OUT"
    switches for the spectra and "Zoom +" / "Zoom -" for the response's decibel range.
    The switches are kept in the live state and the Default preset, the range in every
    preset and the live state, so that a preset load never changes the view.
*/
class IRGraph : public Graph,
                public juce::MultiTimer,
                public juce::Button::Listener
{
public:
    enum TimerIds { plotRepaintTimer = 0, responsePathTimer = 7 };
    static constexpr int plotRepaintMilliseconds = 40;
    static constexpr int responsePathMilliseconds = 30;
    static constexpr float minimumRange = 2.0f;
    static constexpr float zoomStep = 2.0f;

    IRGraph (PluginProcessor& processor, ResponseProvider provider);
    ~IRGraph() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // Rebuilds the curve from the provider.
    void updateResponsePath() override;
    void drawFrequencyGrid (juce::Graphics&) override;
    void drawLevelGrid (juce::Graphics&) override;
    juce::String getReadoutText (float x, float y) override;

    void timerCallback (int timerID) override;
    void buttonClicked (juce::Button*) override;

    // Stores both levels (dB) and repaints; a top not above the bottom (or a level that is
    // not a number) is refused and the current range stays.
    void setDecibelRange (float bottom, float top);

    struct GridLine
    {
        float frequency;
        bool labelled;
    };

    // The frequency grid for a sample rate: the decades from 10 Hz labelled, the steps
    // between them not; only lines that lie on the plot (at most half the rate).
    static std::vector<GridLine> frequencyGridLines (float sampleRate, float minimumFrequency = 10.0f);
    static juce::String frequencyLabel (float frequency);

    const float maximumRange = 26.0f;
    PluginProcessor* processor;
    float topLevel = 26.0f, bottomLevel = -26.0f;
    const float minimumFrequency = 10.0f;
    SpectAnalyserComponent spectrumView;
    LAFs::ButtonLAF inputLaf { 29 };
    juce::ToggleButton inputButton;
    LAFs::ButtonLAF outputLaf { 30 };
    juce::ToggleButton outputButton;
    LAFs::ButtonLAF zoomInLaf { 32, true };
    juce::ToggleButton zoomInButton;
    LAFs::ButtonLAF zoomOutLaf { 31, true };
    juce::ToggleButton zoomOutButton;

private:
    void initButton (juce::ToggleButton& button, LAFs::ButtonLAF& look, const juce::String& text);
    void restoreSpectrumSwitch (juce::ToggleButton& button, const juce::String& key, bool& hideFlag);
    void storeSpectrumSwitch (juce::ToggleButton& button, const juce::String& key, bool& hideFlag);
    void applyZoomLooks (float range);
    void zoom (float change);

    // The range the view-preference helper gives (the Default preset, else the live state);
    // `fallback` when neither holds a usable one.
    float storedRange (float fallback);

    // False when the axis from the minimum frequency to half the rate has no length.
    bool hasFrequencyAxis() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IRGraph)
};
