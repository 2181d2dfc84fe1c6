/*
 * Runs the plug-in window as a shell: the constructor restores size and view settings from the
 * processor's state, adds the panel, graph and three buttons and starts two timers; the destructor
 * writes size and visualiser state back. Layout hangs on processor.baseWidth, which
 * restoreWindowSize sets before it resizes, because resized and placeControl scale by it. A
 * visualiser click stores the new state and starts the fade, leaving the resize to
 * applyVisualiserToggle. Sample rate, pointer, version window requests and the Hammer value are
 * polled in timerCallback; a loaded preset is picked up in paint.
 */
#include "PluginEditor.h"

#include "EditorTypeface.h"
#include "HelpTexts.h"
#include "KeyboardModifiers.h"
#include "ViewPreferences.h"
#include "processing/Identifiers.h"
#include "processing/PluginProcessor.h"

#include <cmath>
#include <limits>

std::atomic<float> tooltipEnabled { 1.0f };

namespace
{
    // The open width is the panel's 372 units plus 720 for the graph; resized() repeats both
    // numbers, so they must change together.
    constexpr float closedBaseWidth = 372.0f;
    constexpr float openBaseWidth = 1092.0f;
    constexpr float baseHeight = 689.0f;

    // No real window comes near this; a stored size beyond it is damage, not a preference.
    constexpr double largestStoredExtent = 32768.0;

    // The constrainer's own "no limit".
    constexpr int unlimitedExtent = 0x3fffffff;

    constexpr float minimumDecibelRange = 2.0f;

    // May return its own argument by reference, so the result is good only as long as that string
    // lives.
    const juce::String& frequencyNameForStepped (const juce::String& name)
    {
        if (name == ids::lbStepFreq)  return ids::lbFreq;
        if (name == ids::lmbStepFreq) return ids::lmbFreq;
        if (name == ids::hmbStepFreq) return ids::hmbFreq;
        if (name == ids::hbStepFreq)  return ids::hbFreq;
        return name;
    }

    juce::Font helpBarFont (int editorHeight)
    {
        return juce::Font ((float) editorHeight * 15.0f / baseHeight, juce::Font::plain);
    }
}

//==============================================================================
PluginEditor::PluginEditor (PluginProcessor& p)
    : juce::AudioProcessorEditor (p),
      hpfPosButton (ids::hpfPosition),
      gui (p),
      versionWindow (p),
      processor (p),
      visualiserButton (ids::plotterOpen),
      graph (p, responseProvider())
{
    hpfPosAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (p.getParameters(), ids::hpfPosition, hpfPosButton);

    // Comes before the size and view entries are read below, so that they see whatever state this
    // loads.
    gui.presetBrowser.loadDefaultPresetIfNoState();

    EditorTypeface::install (juce::LookAndFeel::getDefaultLookAndFeel());
    EditorTypeface::install (getLookAndFeel());

    buildGuidePaths();

    // Also adds the panel as the first child. The buttons added later lie above it; in the other
    // order it would cover them.
    applyWindowSizeLimits();

    initToggle (visualiserButton, visualiserLaf);

    addAndMakeVisible (graph);
    graph.sampleRate = (float) (double) processor.preparedSampleRate;
    graph.updateResponsePath();

    startTimer (helpBarTimer, 30);

    initToggle (optionsButton, optionsLaf);
    initToggle (hpfPosButton, hpfPosLaf);

    // Added last, so it lies over the panel, graph and buttons, but hidden until the timer sees a
    // request to show it.
    addChildComponent (versionWindow);

    startTimer (versionAndLookTimer, 100);

    // Read before the next line overwrites the entry with the running version.
    processor.storedVersion = processor.getStateValue (ids::version, ids::extraType).toString();
    processor.setStateValue (ids::productVersion, ids::version, ids::extraType);

    // With nested events on, presses on child components reach mouseDown too, which needs them for
    // lastPressedName.
    addMouseListener (this, true);

    // A Default preset without the entry (read as 0, or as -1 from the state) shows the bar.
    auto shown = (int) viewPreferences::read (processor, ids::tooltip) - 1;
    if (shown != 0 && shown != 1)
        shown = 1;
    // Stored 1 gives 0 and hides the bar, stored 2 gives 1 and shows it.
    tooltipEnabled.exchange ((float) shown);
}

PluginEditor::~PluginEditor()
{
    dismissOptionsMenu();
    closeFileMissingWarning();

    processor.setStateValue (getWidth(), ids::windowWidth, ids::extraType);
    processor.setStateValue (getHeight(), ids::windowHeight, ids::extraType);
    // Stored as 1 for closed and 2 for open; restoreWindowSize subtracts the 1 again.
    processor.setStateValue (processor.visualiserOpen ? 2 : 1, ids::plotterOpen, ids::extraType);

    hpfPosAttachment.reset();
}

// The processor member is declared before graph, so it is already bound when graph is constructed
// with this function.
std::function<std::vector<double>()> PluginEditor::responseProvider()
{
    return [this] { return processor.getResponseMagnitudes(); };
}

//==============================================================================
std::optional<juce::Point<int>> PluginEditor::storedWindowSize (double width, double height)
{
    // isfinite turns away NaN and infinity before the casts to int below, which have no defined
    // result for them.
    const auto usable = [] (double extent)
    {
        const auto f = (float) extent;
        return std::isfinite (f) && f > 0.0f && f <= (float) largestStoredExtent;
    };

    // One bad extent discards both, so a stored width is never paired with a default height.
    if (! usable (width) || ! usable (height))
        return std::nullopt;

    return juce::Point<int> ((int) (float) width, (int) (float) height);
}

PluginEditor::SizeLimits PluginEditor::windowSizeLimits (float baseWidth, juce::Rectangle<int> displaysUserArea)
{
    SizeLimits limits { (int) baseWidth, (int) baseHeight, unlimitedExtent, unlimitedExtent };

    if (! displaysUserArea.isEmpty())
    {
        // A 1920 x 1080 area allows 1728 x 972. An 800 x 600 one gives 720 x 540, and the height
        // is then raised to the minimum of 689.
        limits.maximumWidth = (int) (0.9 * displaysUserArea.getWidth());
        limits.maximumHeight = (int) (0.9 * displaysUserArea.getHeight());
    }

    limits.maximumWidth = juce::jmax (limits.maximumWidth, limits.minimumWidth);
    limits.maximumHeight = juce::jmax (limits.maximumHeight, limits.minimumHeight);
    return limits;
}

void PluginEditor::restoreWindowSize()
{
    // Stored 1 becomes 0 (closed) and 2 becomes 1 (open); a stored 0 becomes -1 and counts as
    // closed.
    auto f = (float) ((int) processor.getStateValue (ids::plotterOpen, ids::extraType) - 1);
    if (f == -1.0f)
        f = 0.0f;

    // Sent without notification: buttonClicked would otherwise start another fade and write the
    // entries again.
    visualiserButton.setToggleState (f != 0.0f, juce::dontSendNotification);
    processor.visualiserOpen = f != 0.0f;

    const auto W = visualiserButton.getToggleState() ? openBaseWidth : closedBaseWidth;
    // Must be set before setBounds below, since resized() divides by it.
    processor.baseWidth = W;

    juce::Point<int> size ((int) W, (int) baseHeight);
    if (const auto stored = storedWindowSize ((double) processor.getStateValue (ids::windowWidth, ids::extraType),
                                              (double) processor.getStateValue (ids::windowHeight, ids::extraType)))
        size = *stored;

    setBounds (getX(), getY(), size.x, size.y);

    // Width over height: about 0.54 with the visualiser closed and 1.58 with it open, so the ratio
    // has to be set again whenever the base width changes.
    if (auto* sizeConstrainer = getConstrainer())
        sizeConstrainer->setFixedAspectRatio (juce::jmax (0.0, (double) W / (double) baseHeight));

    repaint();
}

void PluginEditor::applyWindowSizeLimits()
{
    // The first pass sets processor.baseWidth, from which the minimum width below is taken.
    restoreWindowSize();

    setResizable (true, true);

    const auto limits = windowSizeLimits (processor.baseWidth, juce::Desktop::getInstance().getDisplays().getTotalBounds (true));
    setResizeLimits (limits.minimumWidth, limits.minimumHeight, limits.maximumWidth, limits.maximumHeight);

    gui.setVisible (true);
    addAndMakeVisible (gui);

    // The detour makes resized() run even when the stored size equals the current one.
    setBounds (getX(), getY(), getWidth() + 1, getHeight() + 1);
    // Takes the extra pixel off again and leaves the window at its stored size, or at the base
    // size if none is usable.
    restoreWindowSize();
}

//==============================================================================
void PluginEditor::resized()
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    // The fallback keeps the divisions below from dividing by zero while no base width is set.
    const auto W = processor.baseWidth > 0.0f ? processor.baseWidth : closedBaseWidth;

    // Closed, 372 / W is 1 and the panel fills the width; open, it takes 372 of 1092 units.
    gui.setBounds (0, 0, (int) (w * 372.0f / W), (int) h);

    // A window no wider than it is high gives the version window its full width; a wider one
    // centres it at half the width.
    if (w <= h)
        versionWindow.setBounds (0, (int) (0.25f * h), (int) w, (int) (0.5f * h));
    else
        versionWindow.setBounds ((int) (0.25f * w), (int) (0.25f * h), (int) (0.5f * w), (int) (0.5f * h));

    placeControl (684, 7, 46, 38, optionsButton, optionsLaf, 0, 0, 0, 0);
    placeControl (168, 791, 56, 84, hpfPosButton, hpfPosLaf, 0, 0, 0, 0);
    placeControl (692, 607, 26, 82, visualiserButton, visualiserLaf, 0, 0, 0, 0);

    // With the visualiser closed the graph starts at x = w, just past the right edge, so it is out
    // of view without being hidden.
    graph.setBounds ((int) (w * 372.0f / W), 0, (int) (w * 720.0f / W), (int) h);
}

// Positions are in half base units. At the base size s and t are 0.5, so the options button at
// (684, 7), 46 x 38, lands at (342, 3), 23 x 19, with fractions cut off.
void PluginEditor::placeControl (float x, float y, float cw, float ch, juce::Component& component, LAFs::ButtonLAF& look,
                                 float ix, float iy, float iw, float ih)
{
    const auto W = processor.baseWidth > 0.0f ? processor.baseWidth : closedBaseWidth;
    const auto s = 0.5f * (float) getWidth() / W;
    const auto t = 0.5f * (float) getHeight() / baseHeight;

    component.setBounds ((int) (x * s), (int) (y * t), (int) (cw * s), (int) (ch * t));
    look.updateGeometry ((float) component.getWidth(), (float) component.getHeight(), ix * s, iy * t, iw * s, ih * t);
}

// The button keeps only a pointer to the look, which must outlive it; the class therefore declares
// each look before its button.
void PluginEditor::initToggle (juce::Button& button, LAFs::ButtonLAF& look)
{
    button.setClickingTogglesState (true);
    button.setLookAndFeel (&look);
    button.addListener (this);
    addAndMakeVisible (button);
}

//==============================================================================
void PluginEditor::buttonClicked (juce::Button* button)
{
    if (button == &visualiserButton)
    {
        addAndMakeVisible (transition);
        transition.toFront (false);
        // Four widths: it still covers the window once the window has grown.
        transition.setBounds (0, 0, 4 * getWidth(), getHeight());
        transition.startTimer (TransitionComponent::fadeInTimer, 10);

        // The resize waits for this callback, so that the layout changes behind the fade.
        transition.onCovered = [this] { applyVisualiserToggle(); };

        const auto open = visualiserButton.getToggleState();
        processor.setDefaultPresetValue ((int) open + 1, ids::plotterOpen, ids::extraType);
        // Must be written before onCovered runs: the resize goes through restoreWindowSize, which
        // sets the button and the base width from this entry.
        processor.setStateValue ((int) open + 1, ids::plotterOpen, ids::extraType);
        processor.visualiserOpen = open;
    }
    else if (button == &optionsButton)
    {
        showOptionsMenu();
    }
}

// Slider::Listener requires this method; the editor has nothing to do in it.
void PluginEditor::sliderValueChanged (juce::Slider*) {}

void PluginEditor::applyVisualiserToggle()
{
    // Read before it is overwritten: the new window width is scaled by the ratio of the two.
    const auto oldWidth = processor.baseWidth;
    const auto newWidth = visualiserButton.getToggleState() ? openBaseWidth : closedBaseWidth;
    processor.baseWidth = newWidth;

    // Keeps the current zoom: a closed window 558 wide (1.5 times 372) opens at 558 * 1092 / 372 =
    // 1638. applyWindowSizeLimits below reads the size back from these entries.
    processor.setStateValue ((double) ((float) getWidth() * newWidth / oldWidth), ids::windowWidth, ids::extraType);
    processor.setStateValue (getHeight(), ids::windowHeight, ids::extraType);

    processor.setDefaultPresetValue (processor.getStateValue (ids::windowWidth, ids::extraType), ids::windowWidth, ids::extraType);
    processor.setDefaultPresetValue (processor.getStateValue (ids::windowHeight, ids::extraType), ids::windowHeight, ids::extraType);

    applyWindowSizeLimits();

    startTimer (repaintAfterToggleTimer, 100);
}

void PluginEditor::setMainControlsVisible (bool shouldBeVisible)
{
    optionsButton.setVisible (shouldBeVisible);
    gui.setVisible (shouldBeVisible);
    graph.setVisible (shouldBeVisible);
    visualiserButton.setVisible (shouldBeVisible);
    hpfPosButton.setVisible (shouldBeVisible);
}

// Components are matched to parameters by name, so a control's component name has to equal its
// parameter ID; renaming one breaks the link.
int PluginEditor::getControlParameterIndex (juce::Component& component)
{
    if (auto* parameter = processor.getParameters().getParameter (component.getName()))
        return parameter->getParameterIndex();

    return -1;
}

//==============================================================================
void PluginEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xFF000000));

    if (versionWindow.showRequest != 0)
    {
        if (dimImage.isValid())
            g.drawImage (dimImage, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);

        g.setColour (dimColour);
        // Comes after setColour, which would replace the opacity with the colour's own.
        g.setOpacity (0.2f);
        g.fillAll();
    }

    auto& browser = gui.presetBrowser;
    // The flag is cleared inside, so the work is done once per load, in the first paint after it.
    if (browser.presetLoadedFlag != 0)
    {
        // Neither the loaded frequencies nor the modified marker may change here.
        gui.syncSteppedFrequencySliders();

        browser.presetLoadedFlag = 0;

        // The open window keeps its size whatever size the preset was saved with.
        processor.setStateValue (getWidth(), ids::windowWidth, ids::extraType);
        processor.setStateValue (getHeight(), ids::windowHeight, ids::extraType);

        const auto meterMode = (int) processor.getStateValue (ids::ioMeterMode, ids::extraType);
        // Mode 1 turns both toggles off; any other value, a missing entry's -1 included, turns
        // both on.
        gui.meterModeToggle (0).setToggleState (meterMode != 1, juce::sendNotification);
        gui.meterModeToggle (1).setToggleState (meterMode != 1, juce::sendNotification);

        // Stays after the toggles, whose notifications reach their listeners just as a click
        // would.
        browser.clearModifiedMarker();

        // A missing entry reads -1: a negative range, like one that is not a number, means
        // the widest; anything else a preset or project may carry is kept within the
        // ranges the zoom buttons can reach.
        auto range = (float) (double) processor.getStateValue (ids::iirRange, ids::extraType);
        // Tested before the clamp: NaN compares false with both limits, so jlimit would let it
        // through, and a negative value would end at the minimum instead of the maximum.
        if (! std::isfinite (range) || range < 0.0f)
            range = graph.maximumRange;
        range = juce::jlimit (minimumDecibelRange, graph.maximumRange, range);
        // The range is symmetrical: a stored 0.5 is raised to 2 and shows -2 to 2.
        graph.setDecibelRange (-range, range);
    }

    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto W = processor.baseWidth > 0.0f ? processor.baseWidth : closedBaseWidth;
    // Set here because paintOverChildren runs after paint in the same pass and draws in it;
    // updateHelpText and toggleTooltip repaint it. At the closed base size it is 335 x 38 at
    // (32.5, 648).
    helpArea = { w * 32.5f / W, h * 648.0f / baseHeight, w * 335.0f / W, h * 38.0f / baseHeight };
}

void PluginEditor::paintOverChildren (juce::Graphics& g)
{
    const juce::Rectangle<float> r { helpArea.getX() + 2.0f, helpArea.getY() + 2.0f,
                                     juce::jmax (0.0f, helpArea.getWidth() - 4.0f), juce::jmax (0.0f, helpArea.getHeight() - 4.0f) };
    const auto corner = 0.003f * (float) getHeight();
    // The text box is narrower than the bar: at the closed base size it starts at 35 and is 318
    // wide.
    const juce::Rectangle<int> textArea { (int) ((double) helpArea.getX() * 1.1), (int) helpArea.getY(),
                                          (int) ((double) helpArea.getWidth() * 0.95), (int) helpArea.getHeight() };

    const auto drawBar = [&]
    {
        g.setColour (juce::Colour (0xFF000000));
        g.fillRoundedRectangle (r, corner);
        g.setColour (juce::Colour (0xFF555555));
        g.setOpacity (0.7f);
        g.drawRoundedRectangle (r, corner, 1.0f);
    };

    // The version window lies over a blurred picture of the panel: nothing of the live
    // panel may be drawn over it.
    if (versionWindow.isVisible())
        return;

    if (tooltipEnabled.load() != 0.0f)
    {
        drawBar();
        g.setOpacity (1.0f);
        g.setColour (juce::Colour (0xFFFFFFFF));
        g.setFont (helpBarFont (getHeight()));
        g.drawFittedText (helpText, textArea, juce::Justification::centred, 2, 0.8f);
    }

    // Drawn after the help text, whose place the bar's black fill takes, and shown even when the
    // help bar is switched off.
    if (gui.huntingActive)
    {
        drawBar();
        // Opaque whatever the panel's breathing alpha: the banner stays readable through
        // the whole cycle.
        g.setColour (juce::Colour (0xFFFFFFFF));
        g.setFont (helpBarFont (getHeight()));
        g.drawFittedText ("FREQUENCY HUNTING MODE", textArea, juce::Justification::centred, 2, 0.8f);
    }
}

//==============================================================================
void PluginEditor::timerCallback (int timerID)
{
    if (timerID == helpBarTimer)
    {
        const auto engineRate = (double) processor.preparedSampleRate;
        if ((double) (int) graph.sampleRate != engineRate)
        {
            graph.sampleRate = (float) engineRate;
            graph.updateResponsePath();
        }

        // The help bar follows the pointer only while it is this window's: a pointer over
        // another instance's window, or a drag begun there, leaves this one's text alone.
        if (const auto pointer = pointerPosition())
        {
            // The deepest component under the pointer gives the name; over one without a name the
            // last text stays.
            auto* under = getComponentAt (*pointer);
            const auto buttons = KeyboardModifiers::getCurrent();
            const auto buttonDown = buttons.isLeftButtonDown() || buttons.isRightButtonDown() || buttons.isMiddleButtonDown();

            if (under != nullptr && ! buttonDown)
                updateHelpText (under->getName());
            else
                updateHelpText ({});

            // During a drag the text stays with the control that was pressed, whatever the pointer
            // passes over.
            if (buttonDown)
                updateHelpText (lastPressedName);
        }
    }
    else if (timerID == versionAndLookTimer)
    {
        // mouseDown and showVersionWindow only set showRequest; the change is carried out here,
        // and the repaint draws or removes the dimmed picture behind it.
        if (versionWindow.showRequest != versionWindow.shownState)
        {
            versionWindow.setVisible (versionWindow.showRequest != 0);
            setMainControlsVisible (versionWindow.showRequest == 0);
            versionWindow.shownState = versionWindow.showRequest;
            repaint();
        }

        // lastHammerValue starts at -1, so a first reading of 0 or 1 counts as a change and sets
        // the overlay.
        const auto hammer = processor.mainEngine.params.hammer.load();
        if (hammer != (float) lastHammerValue)
        {
            // The position switch only matters while the Hammer stage is in.
            hpfPosLaf.setOverlayShown (hammer == 0.0f);
            hpfPosButton.repaint();
            lastHammerValue = (int) hammer;
        }
    }
    else if (timerID == repaintAfterToggleTimer)
    {
        repaint();
        // The interval doubles as the counter: it grows by 1 ms a run from 100 to 126, which makes
        // 27 repaints in about 3 seconds. It is read before stopTimer, which resets it to 0.
        const auto period = getTimerInterval (repaintAfterToggleTimer);
        stopTimer (repaintAfterToggleTimer);
        if (period <= 125)
            startTimer (repaintAfterToggleTimer, period + 1);
    }
}

std::optional<juce::Point<int>> PluginEditor::pointerPosition()
{
    return pointerPositionOverride ? pointerPositionOverride() : KeyboardModifiers::pointerWithin (*this);
}

void PluginEditor::updateHelpText (juce::String name)
{
    // The help texts are keyed by the frequency knobs the stepped sliders lie over.
    name = frequencyNameForStepped (name);

    if (name.isNotEmpty())
        helpText = composeHelpText (processor, name);

    repaint (helpArea.toNearestInt());
}

void PluginEditor::mouseDown (const juce::MouseEvent& event)
{
    // A press anywhere but on the link asks for the version window to close; the timer then hides
    // it.
    if (versionWindow.showRequest != 0 && ! versionWindow.link.isMouseOver (false))
        versionWindow.showRequest = 0;

    if (event.eventComponent != nullptr)
        lastPressedName = event.eventComponent->getName();
}
