/*
 * Plots an equaliser's magnitude response on a logarithmic frequency axis, with two buttons that
 * switch spectra and two that change the decibel range. One timer asks the provider for magnitudes
 * and rebuilds the curve, already scaled to the plot's pixels, while a slower one repaints the
 * plot. Painting, the grids and the mouse readout share the plot area, the sample rate and the two
 * level limits, so all of them must use the same mapping. The base class only tracks the press and
 * the pointer. Clicks write the switches and the range to the processor's state and presets, from
 * which the constructor restores them.
 */
#include "IRGraph.h"

#include "ViewPreferences.h"
#include "processing/Identifiers.h"
#include "processing/PluginProcessor.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace
{
    const juce::Colour background { 0xFF1C1C1C };   // 0xFF282828 darkened by 0.4
    const juce::Colour plotBackground { 0xFF0A0A0A };
    const juce::Colour plotOutline { 0xFF555555 };
    const juce::Colour responseStroke { 0xFF00FF00 };
    const juce::Colour responseScale { 0xFF00CC00 };
    const juce::Colour spectrumScale { 0x80FFFFFF };
    constexpr float plotCorner = 5.0f;
    // Stands in for the logarithm of zero. It lies below the widest range the zoom allows (-26
    // dB), so silence is drawn on the plot's bottom edge.
    constexpr float floorLevelDb = -100.0f;
    constexpr float readoutFontHeight = 14.0f;
    constexpr float readoutDotDiameter = 8.0f;
    constexpr float nearestPointTolerance = 0.6f;
    constexpr float buttonDesignWidth = 720.0f;   // half of the 1440-unit design space
    constexpr float baseHeight = 689.0f;

    const juce::String waitingText { "Waiting for input signal..." };

    // Converts a linear magnitude to decibels: 1.0 gives 0 and 0.5 about -6. Zero and negative
    // input give the floor, as does anything quieter, so 0.000001 (-120 dB) becomes -100.
    float levelDb (double magnitude)
    {
        return magnitude > 0.0 ? juce::jmax (floorLevelDb, (float) (20.0 * std::log10 (magnitude))) : floorLevelDb;
    }

    // A stored range the zoom can use: a finite number of at least the narrowest range.
    std::optional<float> usableRange (const juce::var& stored)
    {
        // An empty var converts to 0, which is below the narrowest range, so a missing value is
        // refused by the same test as a damaged one.
        const auto range = (float) (double) stored;
        if (! std::isfinite (range) || range < IRGraph::minimumRange)
            return std::nullopt;
        return range;
    }
}

//==============================================================================
Graph::Graph (ResponseProvider provider) : responseProvider (std::move (provider)) {}

Graph::~Graph() = default;

void Graph::mouseDown (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    // The right and bottom edges are excluded. A press outside the plot leaves `dragging` false,
    // so the drag events that follow it are ignored.
    if (p.x >= plotArea.getX() && p.y >= plotArea.getY() && p.x < plotArea.getRight() && p.y < plotArea.getBottom())
    {
        dragging = true;
        lastMouseX = p.x;
        lastMouseY = p.y;
        repaint();
    }
}

void Graph::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging)
        return;

    // The pointer may leave the plot during a drag. Its position is kept unclamped, because
    // paint() looks for the nearest point on the curve anyway.
    lastMouseX = e.getPosition().x;
    lastMouseY = e.getPosition().y;
    repaint();
}

void Graph::mouseUp (const juce::MouseEvent&)
{
    dragging = false;
    repaint();
}

//==============================================================================
IRGraph::IRGraph (PluginProcessor& p, ResponseProvider provider)
    : Graph (std::move (provider)), processor (&p), spectrumView (p)
{
    addAndMakeVisible (spectrumView);

    // The first tick can come before the component has a size; updateResponsePath() returns early
    // then. A rebuild does not repaint by itself: the other timer shows whatever curve is the
    // latest.
    startTimer (responsePathTimer, responsePathMilliseconds);
    startTimer (plotRepaintTimer, plotRepaintMilliseconds);

    initButton (inputButton, inputLaf, "IN");
    initButton (outputButton, outputLaf, "OUT");
    restoreSpectrumSwitch (inputButton, ids::inputPlot, spectrumView.hideInput);
    restoreSpectrumSwitch (outputButton, ids::outputPlot, spectrumView.hideOutput);

    initButton (zoomInButton, zoomInLaf, "Zoom +");
    initButton (zoomOutButton, zoomOutLaf, "Zoom -");

    auto range = maximumRange;
    // A stored range above the maximum is only clamped for this view, so 40 shows as 26 and is not
    // written back. An unusable one is replaced by the maximum in all presets.
    if (const auto stored = usableRange (viewPreferences::read (*processor, ids::iirRange)))
        range = juce::jmin (*stored, maximumRange);
    else
    {
        processor->setValueInAllPresets (maximumRange, ids::iirRange, ids::extraType);

        // A state without any entry yet is one the editor is about to fill from the Default
        // preset (under AAX); an entry written here first would stop that load.
        if (PluginProcessor::hasExtraTree (processor->getParameters()))
            processor->setStateValue (maximumRange, ids::iirRange, ids::extraType);
    }

    applyZoomLooks (range);
    // Zero stays in the middle of the scale. As the range is at least 2, the difference between
    // the levels is at least 4 and can be divided by.
    topLevel = range;
    bottomLevel = -range;
    repaint();
}

IRGraph::~IRGraph()
{
    stopTimer (responsePathTimer);
    stopTimer (plotRepaintTimer);
}

void IRGraph::initButton (juce::ToggleButton& button, LAFs::ButtonLAF& look, const juce::String& text)
{
    button.setButtonText (text);
    button.setClickingTogglesState (true);
    // The button keeps only a pointer to the look. Each look is declared before its button in the
    // class, so the button is destroyed first.
    button.setLookAndFeel (&look);
    button.addListener (this);
    addAndMakeVisible (button);
}

// Stored 1 is off and 2 on; a missing entry (-1) leaves the spectrum shown.
void IRGraph::restoreSpectrumSwitch (juce::ToggleButton& button, const juce::String& key, bool& hideFlag)
{
    // Subtracting 1 makes a stored 1 the only whole number that gives 0, meaning off: 2 gives 1
    // and a missing -1 gives -2, both on. No notification is sent, so restoring does not run
    // buttonClicked() and write the value back.
    const auto s = (int) ((double) processor->getStateValue (key, ids::extraType) - 1.0);
    button.setToggleState (s != 0, juce::dontSendNotification);
    hideFlag = ! button.getToggleState();
}

void IRGraph::storeSpectrumSwitch (juce::ToggleButton& button, const juce::String& key, bool& hideFlag)
{
    // The click has already flipped the toggle when the listener is called, so this is the new
    // state, in the coding that restoreSpectrumSwitch() reads.
    const auto stored = button.getToggleState() ? 2 : 1;
    processor->setStateValue (stored, key, ids::extraType);
    processor->setDefaultPresetValue (stored, key, ids::extraType);
    processor->extraChangePending.store (true);
    hideFlag = ! button.getToggleState();
}

// "Zoom +" widens the range and so has nothing left to do at the maximum; "Zoom -" has nothing
// left at the minimum. The buttons are not disabled here: the limits themselves are kept by the
// clamp in zoom().
void IRGraph::applyZoomLooks (float range)
{
    zoomInLaf.setInactiveLook (range >= maximumRange ? 1 : 0);
    zoomOutLaf.setInactiveLook (range <= minimumRange ? 1 : 0);
    zoomInButton.repaint();
    zoomOutButton.repaint();
}

float IRGraph::storedRange (float fallback)
{
    return usableRange (viewPreferences::read (*processor, ids::iirRange)).value_or (fallback);
}

// The range is read back from where it is kept rather than from this view, so that a
// zoom in another instance carries on from there; a store that cannot tell (a missing or
// damaged Default preset and state) carries on from what is shown.
void IRGraph::zoom (float change)
{
    // From a stored 26, "Zoom -" gives 24; from 2 it would give 0 and is held at 2.
    const auto range = juce::jlimit (minimumRange, maximumRange, storedRange (topLevel) + change);

    applyZoomLooks (range);
    setDecibelRange (-range, range);
    processor->setValueInAllPresets (range, ids::iirRange, ids::extraType);
    processor->setStateValue (range, ids::iirRange, ids::extraType);
    processor->extraChangePending.store (true);
}

void IRGraph::buttonClicked (juce::Button* button)
{
    if (button == &inputButton)
        storeSpectrumSwitch (inputButton, ids::inputPlot, spectrumView.hideInput);
    else if (button == &outputButton)
        storeSpectrumSwitch (outputButton, ids::outputPlot, spectrumView.hideOutput);
    else if (button == &zoomInButton)
        zoom (zoomStep);
    else if (button == &zoomOutButton)
        zoom (-zoomStep);

    repaint();
}

void IRGraph::setDecibelRange (float bottom, float top)
{
    // A damaged entry must not divide the level scale by zero or turn it upside down.
    if (! std::isfinite (bottom) || ! std::isfinite (top) || ! (top > bottom))
        return;

    // Only the levels change here. The curve keeps the old scale until the next rebuild, which the
    // response timer brings within a few hundredths of a second.
    bottomLevel = bottom;
    topLevel = top;
    repaint();
}

void IRGraph::timerCallback (int timerID)
{
    // The curve is rebuilt even while the view is hidden; only the repaint depends on visibility.
    // That repaint covers just the plot, so the scales around it are redrawn by the full repaint()
    // calls.
    if (timerID == responsePathTimer)
        updateResponsePath();
    else if (timerID == plotRepaintTimer && isVisible())
        repaint (plotArea);
}

//==============================================================================
void IRGraph::resized()
{
    const auto W = (float) getWidth(), H = (float) getHeight();
    // A 1000 x 600 component gets a plot at (70, 60) of 850 x 480. The margins hold the buttons,
    // the readout and the scale labels, which are drawn outside this rectangle.
    plotArea = { (int) (0.07f * W), (int) (0.1f * H), (int) (0.85f * W), (int) (0.8f * H) };
    spectrumView.setBounds (plotArea);

    // The curve is stored in pixels of the plot area, so it has to be rebuilt after that area has
    // changed.
    updateResponsePath();

    const auto place = [W, H] (juce::ToggleButton& button, LAFs::ButtonLAF& look, float u, float v)
    {
        // `u` and `v` are a left edge and a width in the 1440-unit design space. At 720 x 689
        // pixels the input button's 1040 and 65 become x 520 and width 32.
        button.setBounds ((int) (u * 0.5f * W / buttonDesignWidth), (int) (30.0f * H / baseHeight),
                          (int) (v * 0.5f * W / buttonDesignWidth), (int) (19.0f * H / baseHeight));
        look.updateGeometry ((float) button.getWidth(), (float) button.getHeight());
    };

    place (inputButton, inputLaf, 1040.0f, 65.0f);
    place (outputButton, outputLaf, 1125.0f, 65.0f);
    place (zoomInButton, zoomInLaf, 200.0f, 126.0f);
    place (zoomOutButton, zoomOutLaf, 350.0f, 126.0f);
}

bool IRGraph::hasFrequencyAxis() const
{
    // Fails for a rate that is not finite and for 20 Hz or less, where the logarithmic span would
    // be zero or negative and could not be divided by.
    return std::isfinite (sampleRate) && sampleRate / 2.0f > minimumFrequency;
}

void IRGraph::updateResponsePath()
{
    if (responseProvider == nullptr || getWidth() <= 0)
        return;

    const auto magnitudes = responseProvider();
    // The old curve goes before the axis is checked, so without a usable axis or without values
    // the path stays empty and paint() shows the waiting text.
    responsePath.clear();

    if (! hasFrequencyAxis())
        return;

    const auto lmin = std::log10 ((double) minimumFrequency);
    const auto lmax = std::log10 ((double) sampleRate / 2.0);
    const auto count = magnitudes.size();

    // However many values the provider gives; each one's frequency follows from the count.
    for (size_t i = 0; i < count; ++i)
    {
        auto value = magnitudes[i];
        // A NaN or infinite coordinate would spoil the whole path, so such a value is drawn as
        // 1.0, which is 0 dB.
        if (! std::isfinite (value))
            value = 1.0;

        // With 512 values at 44100 Hz, value 1 lies at about 43 Hz and value 511 at about 22007
        // Hz, just short of the right edge. Value 0 has frequency 0 and a logarithm of minus
        // infinity, which the clamp below moves to the left edge.
        const auto f = (double) i * (double) sampleRate / (2.0 * (double) count);
        const auto xn = (float) ((std::clamp (std::log10 (f), lmin, lmax) - lmin) / (lmax - lmin));
        // 0 is the top and 1 the bottom. With a range of 26, 0 dB gives 0.5, and the -100 dB floor
        // would give about 2.4 and is clipped to 1.
        const auto yn = juce::jlimit (0.0f, 1.0f, 1.0f - (levelDb (value) - bottomLevel) / (topLevel - bottomLevel));

        if (i == 0)
            responsePath.startNewSubPath (xn, yn);
        else
            responsePath.lineTo (xn, yn);
    }

    responsePath.applyTransform (juce::AffineTransform::scale ((float) plotArea.getWidth(), (float) plotArea.getHeight())
                                     .translated ((float) plotArea.getX(), (float) plotArea.getY()));
}

//==============================================================================
std::vector<IRGraph::GridLine> IRGraph::frequencyGridLines (float rate, float lowest)
{
    std::vector<GridLine> lines;
    const auto nyquist = rate / 2.0f;
    // Written as a negation so that a NaN also ends here. `lowest` must be above zero, since the
    // loop below advances by multiplying it by ten.
    if (! std::isfinite (rate) || ! (nyquist > lowest))
        return lines;

    lines.push_back ({ lowest, true });

    // The decade above the last one below a tenth of the rate may lie beyond half the rate
    // (100 kHz at 192 kHz, 10 kHz at 16 kHz): such a line would sit right of the plot.
    for (auto d = lowest; d < 0.1f * rate; d *= 10.0f)
    {
        // At 44100 Hz the loop runs for 10, 100 and 1000, so the last line is the labelled one at
        // 10 kHz. At 192 kHz it also runs for 10000 and adds 20 to 90 kHz.
        for (int k = 2; k <= 9; ++k)
            if ((float) k * d <= nyquist)
                lines.push_back ({ (float) k * d, false });

        if (10.0f * d <= nyquist)
            lines.push_back ({ 10.0f * d, true });
    }

    return lines;
}

juce::String IRGraph::frequencyLabel (float frequency)
{
    if (frequency >= 1000.0f)
        return juce::String (frequency / 1000.0f, 0) + "kHz";
    return juce::String (frequency, 0) + "Hz";
}

void IRGraph::drawFrequencyGrid (juce::Graphics& g)
{
    if (! hasFrequencyAxis())
        return;

    const auto Wp = (float) plotArea.getWidth(), Hp = (float) plotArea.getHeight();
    const auto lmin = std::log10 (minimumFrequency);
    const auto span = std::log10 (sampleRate / 2.0f) - lmin;

    g.setColour (juce::Colours::white.withAlpha (0.5f));

    for (const auto& line : frequencyGridLines (sampleRate, minimumFrequency))
    {
        // The same mapping as the curve's, relative to the plot's corner, which paint() has made
        // the origin. At 44100 Hz, 1 kHz falls at about 0.6 of the width.
        const auto x = Wp * (std::log10 (line.frequency) - lmin) / span;
        g.drawLine (x, 0.0f, x, Hp, line.labelled ? 1.0f : 0.5f);

        if (line.labelled)
            g.drawText (frequencyLabel (line.frequency),
                        juce::Rectangle<int> ((int) (x - 0.05f * Wp), (int) (1.02f * Hp), (int) (0.1f * Wp), (int) (0.05f * Wp)),
                        juce::Justification::centred, false);
    }
}

void IRGraph::drawLevelGrid (juce::Graphics& g)
{
    const auto Wp = (float) plotArea.getWidth(), Hp = (float) plotArea.getHeight();
    const auto plotX = (float) plotArea.getX(), plotY = (float) plotArea.getY();

    g.setColour (responseScale);
    g.drawText ("dB", juce::Rectangle<int> ((int) (-0.06f * Wp), (int) (-0.06f * Wp), (int) (0.06f * Wp), (int) (0.04f * Wp)),
                juce::Justification::centred, false);

    // These lines follow the zoom: a range of 26 gives -26, -13, 0, 13 and 26, with -13 at three
    // quarters of the way down.
    for (const auto v : { bottomLevel, bottomLevel / 2.0f, 0.0f, topLevel / 2.0f, topLevel })
    {
        const auto y = Hp - (v - bottomLevel) * Hp / (topLevel - bottomLevel);
        g.drawLine (0.0f, y, Wp, y, 1.0f);
        // The label box is as high as the top margin, an eighth of the plot's height, so starting
        // it about half of that above the line centres the text on the line.
        g.drawText (juce::String (v, 0),
                    juce::Rectangle<int> ((int) (plotX - 0.2f * Wp), (int) (y - 0.063f * Hp), (int) (0.1f * Wp), (int) plotY),
                    juce::Justification::centredRight, false);
    }

    g.setColour (spectrumScale);
    g.drawText ("dB", juce::Rectangle<int> ((int) (1.01f * Wp), (int) (-0.06f * Wp), (int) (0.06f * Wp), (int) (0.04f * Wp)),
                juce::Justification::centred, false);

    const auto fontHeight = g.getCurrentFont().getHeight();
    // The spectrum scale on the right is fixed at 0 to -90 dB and ignores the zoom; -30 lies a
    // third of the way down.
    for (const auto v : { 0, -6, -12, -18, -24, -30, -40, -50, -60, -70, -90 })
    {
        const auto y = Hp - Hp * ((float) v + 90.0f) / 90.0f;
        g.drawLine (0.0f, y, Wp, y, 1.0f);
        g.drawText (juce::String (v),
                    juce::Rectangle<int> ((int) (1.01f * Wp), (int) (y - 0.55f * fontHeight), (int) (0.06f * Wp), (int) (0.04f * Wp)),
                    juce::Justification::centred, false);
    }
}

juce::String IRGraph::getReadoutText (float x, float y)
{
    // Reverses the mapping in updateResponsePath(). At 44100 Hz and a range of 26, the plot's
    // centre reads 469.6 Hz and 0.0 dB. Where the curve was clipped, the level read is the edge of
    // the range.
    const auto level = topLevel - (topLevel - bottomLevel) * y;
    const auto lmin = std::log10 (minimumFrequency);
    const auto frequency = std::pow (10.0f, lmin + (std::log10 (sampleRate / 2.0f) - lmin) * x);

    return "Freq: " + juce::String (frequency, 1) + "Hz | " + "Amp: " + juce::String (level, 1) + "dB";
}

void IRGraph::paint (juce::Graphics& g)
{
    const auto plot = plotArea.toFloat();

    g.fillAll (background);
    g.setColour (plotBackground);
    g.fillRoundedRectangle (plot, plotCorner);

    g.setFont (juce::Font (0.03f * plot.getWidth()));

    const auto in = inputButton.getBounds();
    g.setColour (juce::Colours::white.withAlpha (0.5f));
    g.drawText ("/", juce::Rectangle<int> (in.getRight(), in.getY(), in.getWidth() / 3, in.getHeight()),
                juce::Justification::centred, false);

    {
        // The grids draw relative to the plot's corner, while the curve is in component
        // coordinates. The origin must be restored before the curve is stroked, or it would be
        // shifted twice.
        juce::Graphics::ScopedSaveState saved (g);
        g.setOrigin (plotArea.getPosition());
        drawFrequencyGrid (g);
        drawLevelGrid (g);
    }

    g.setOpacity (1.0f);
    if (! responsePath.isEmpty())
    {
        g.setColour (responseStroke);
        g.strokePath (responsePath, juce::PathStrokeType (2.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }

    g.setColour (plotOutline);
    g.drawRoundedRectangle (plot, plotCorner, 1.0f);

    // An empty path and one with a single point both have no width, and both count as no curve.
    const auto hasCurve = responsePath.getBounds().getWidth() > 0.0f;
    const auto W = (float) getWidth(), H = (float) getHeight();

    if (dragging && hasCurve)
    {
        juce::Point<float> nearest;
        // The nearest point is the closest in any direction, not the one straight above or below
        // the pointer, so the frequency shown can differ from the one under the pointer.
        responsePath.getNearestPoint ({ (float) lastMouseX, (float) lastMouseY }, nearest, {}, nearestPointTolerance);

        g.setColour (curveColour);
        g.fillEllipse (juce::Rectangle<float> (readoutDotDiameter, readoutDotDiameter).withCentre (nearest));

        const auto text = getReadoutText ((nearest.x - plot.getX()) / plot.getWidth(), (nearest.y - plot.getY()) / plot.getHeight());
        g.setColour (juce::Colours::white);
        g.setFont (juce::Font (readoutFontHeight));
        g.drawText (text, juce::Rectangle<int> (juce::roundToInt (W / 4.0f), 0, juce::roundToInt (W / 2.0f), juce::roundToInt (H / 10.0f)),
                    juce::Justification::centred, false);
    }

    if (! hasCurve)
    {
        g.setColour (juce::Colours::white);
        g.drawText (waitingText, getLocalBounds(), juce::Justification::centred, false);
    }
}
