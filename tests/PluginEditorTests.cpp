/*
 * Drives the plugin window and its fade overlay over a processor and presets folder supplied by
 * the fixture. Most window tests first write entries into the processor's state and then open the
 * editor, since size, visualiser and tooltip are taken from storage on opening. Results are read
 * back from the window, from the live state and, where a change is also kept there, from the
 * Default preset file. Timer callbacks are called by hand where the number of steps matters, while
 * tests of real timing pump the message loop until a condition holds or a limit runs out.
 */
#include "EditorTestHelpers.h"
#include "PresetFileTestHelpers.h"

#include "editor/HelpTexts.h"
#include "editor/KeyboardModifiers.h"
#include "editor/ViewPreferences.h"
#include "presets/PresetFiles.h"

#include <cmath>
#include <limits>
#include <optional>

using namespace testing_helpers;

namespace
{
    // Serves both as a stored window width and as a stored zoom range, neither of which may reach
    // the window unchecked.
    constexpr double inf = std::numeric_limits<double>::infinity();

    // A snapshot in host order, so that two moments can be compared as a whole with one EXPECT_EQ.
    // The raw values are atomics holding plain values, hence the load.
    std::array<float, ids::numHostParameters> parameterValues (PluginProcessor& processor)
    {
        std::array<float, ids::numHostParameters> values {};
        for (int i = 0; i < ids::numHostParameters; ++i)
            values[(size_t) i] = processor.getParameters().getRawParameterValue (*ids::hostParameterOrder[i])->load();
        return values;
    }
}

using EditorWindowTest = EditorFixture;

//==============================================================================
TEST_F (EditorWindowTest, WindowOpensAsTheStoredEntriesSay)
{
    // A missing entry is left out of the state (the fresh state carries the Default
    // preset's height 689 and no width).
    struct Case
    {
        const char* what;
        // Optional, so that a stored 0 can be told apart from an entry that does not exist: 0
        // means closed, a missing entry means open.
        std::optional<int> plotter;
        std::optional<double> width, height;
        bool open;
        // The unscaled width that goes with a height of 689. It is 372 with the visualiser closed
        // and 1092 with it open, and it sets the minimum width and the aspect ratio.
        float baseWidth;
        int expectedWidth, expectedHeight;
    };
    // Width and height are accepted or refused together: a usable width of 558 is dropped when the
    // height is not a number, and a usable height of 1033 when the width is negative. The fallback
    // is the base size for the visualiser's state. The accepted sizes are one and a half times the
    // base, as 558 is to 372 and 1638 to 1092.
    const Case cases[] {
        { "fresh state",                   {}, {},    {},     true,  1092, 1092, 689 },
        { "visualiser closed",             1,  {},    {},     false, 372,  372,  689 },
        { "0 counts as closed",            0,  {},    {},     false, 372,  372,  689 },
        { "visualiser open",               2,  {},    {},     true,  1092, 1092, 689 },
        { "stored size, truncated",        1,  558.0, 1033.5, false, 372,  558,  1033 },
        { "stored size, open",             2,  1638.0, 1033.0, true, 1092, 1638, 1033 },
        { "infinite width",                2,  inf,   689.0,  true,  1092, 1092, 689 },
        { "not-a-number height",           1,  558.0, std::nan (""), false, 372, 372, 689 },
        { "negative width",                1,  -5.0,  1033.0, false, 372,  372,  689 },
        { "zero height",                   1,  558.0, 0.0,    false, 372,  372,  689 },
        { "absurdly large",                1,  1.0e12, 1.0e12, false, 372, 372,  689 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The fixture was already set up once before the test body, so it is taken down first.
        // Without a new processor for each row, entries of the previous row would still be stored.
        TearDown();
        SetUp();

        if (c.plotter)
            setExtra (ids::plotterOpen, *c.plotter);
        if (c.width)
            setExtra (ids::windowWidth, *c.width);
        if (c.height)
            setExtra (ids::windowHeight, *c.height);

        // All entries have to be in place by now, because the window takes its size and visualiser
        // state from them as it opens.
        auto& window = openEditor();

        EXPECT_EQ (window.visualiserButton.getToggleState(), c.open);
        EXPECT_EQ (processor->visualiserOpen, c.open);
        EXPECT_EQ (processor->baseWidth, c.baseWidth);
        EXPECT_EQ (window.getWidth(), c.expectedWidth);
        EXPECT_EQ (window.getHeight(), c.expectedHeight);

        auto* constrainer = window.getConstrainer();
        ASSERT_NE (constrainer, nullptr);
        EXPECT_EQ (constrainer->getMinimumWidth(), (int) c.baseWidth);
        EXPECT_EQ (constrainer->getMinimumHeight(), 689);
        // The upper limits depend on the displays of the machine that runs the test, so only their
        // relation to the minimum can be checked here. The exact figures are covered by the next
        // test.
        EXPECT_GE (constrainer->getMaximumWidth(), constrainer->getMinimumWidth());
        EXPECT_GE (constrainer->getMaximumHeight(), constrainer->getMinimumHeight());
        EXPECT_DOUBLE_EQ (constrainer->getFixedAspectRatio(), (double) c.baseWidth / 689.0);
        EXPECT_TRUE (window.isResizable());

        // The children follow the base units: the main panel takes 372 of W.
        EXPECT_EQ (window.gui.getBounds(), juce::Rectangle<int> (0, 0, (int) ((float) c.expectedWidth * 372.0f / c.baseWidth), c.expectedHeight));
    }
}

TEST_F (EditorWindowTest, SizeLimitsNeverFallBelowTheMinimum)
{
    struct Case
    {
        const char* what;
        float baseWidth;
        juce::Rectangle<int> displays;
        int maximumWidth, maximumHeight;
    };
    // A limit is 90 % of the area but not less than the base size: 2560 gives 2304, while 1024
    // would give about 921 and is raised to 1092. An empty rectangle leaves the window practically
    // unlimited.
    const Case cases[] {
        { "90 % of the work area",           372,  { 0, 0, 2560, 1600 },   2304, 1440 },
        { "all displays together",           1092, { -1920, 0, 4480, 1600 }, 4032, 1440 },
        { "screen smaller than the minimum", 1092, { 0, 0, 1024, 600 },    1092, 689 },
        { "no display data",                 1092, {},                     0x3fffffff, 0x3fffffff },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The display area is passed in, so the result does not depend on the machine and no
        // window has to be opened.
        const auto limits = PluginEditor::windowSizeLimits (c.baseWidth, c.displays);
        EXPECT_EQ (limits.minimumWidth, (int) c.baseWidth);
        EXPECT_EQ (limits.minimumHeight, 689);
        EXPECT_EQ (limits.maximumWidth, c.maximumWidth);
        EXPECT_EQ (limits.maximumHeight, c.maximumHeight);
    }
}

TEST_F (EditorWindowTest, VisualiserToggleResizesWhileTheFadeCoversTheWindow)
{
    // Starts closed at one and a half times the base size, so the test also shows that the scale
    // survives the toggle.
    setExtra (ids::plotterOpen, 1);
    setExtra (ids::windowWidth, 558.0);
    setExtra (ids::windowHeight, 1033.0);
    auto& window = openEditor();
    ASSERT_EQ (window.getBounds().getWidth(), 558);

    // What the window looks like at the moment the fade has covered it.
    int coveredCalls = 0;
    float alphaWhenCovered = -1.0f;
    int widthBeforeToggle = 0, widthAfterToggle = 0;

    window.visualiserButton.triggerClick();
    // triggerClick only posts the click, so the message loop has to run before the fade can start.
    ASSERT_TRUE (pumpUntil ([&] { return window.transition.isTimerRunning (TransitionComponent::fadeInTimer); }, 2000));

    // The window's own callback is copied before it is replaced, and the replacement calls the
    // copy. This has to happen while the window is still fading in, because the callback runs once
    // the cover is complete.
    const auto applyToggle = window.transition.onCovered;
    window.transition.onCovered = [&]
    {
        ++coveredCalls;
        alphaWhenCovered = window.transition.alpha;
        widthBeforeToggle = window.getWidth();
        applyToggle();
        widthAfterToggle = window.getWidth();
    };

    // Recorded at once, before the fade has finished.
    EXPECT_EQ (extra (ids::plotterOpen), "2");
    // The click is recorded in the Default preset as well as in the live state, so that new
    // windows open the same way.
    EXPECT_EQ (defaultPresetEntry (ids::plotterOpen), "2");
    EXPECT_TRUE (processor->visualiserOpen);

    // The fade hands over from one timer to the next, so it has ended only when none of the three
    // is running.
    auto fadeRunning = [&]
    {
        return window.transition.isTimerRunning (TransitionComponent::fadeInTimer)
            || window.transition.isTimerRunning (TransitionComponent::coveredTimer)
            || window.transition.isTimerRunning (TransitionComponent::fadeOutTimer);
    };
    ASSERT_TRUE (pumpUntil ([&] { return ! fadeRunning(); }, 10000));

    EXPECT_EQ (coveredCalls, 1);
    EXPECT_EQ (alphaWhenCovered, 1.0f);
    EXPECT_EQ (widthBeforeToggle, 558);
    // The scale stays 1.5: 1092 times 1.5 is 1638, and the height does not change. At the moment
    // of the callback the window still had its old width, so the jump happens behind the opaque
    // overlay.
    EXPECT_EQ (widthAfterToggle, 1638);
    EXPECT_EQ (window.transition.alpha, 0.0f);

    EXPECT_EQ (window.getWidth(), 1638);
    EXPECT_EQ (window.getHeight(), 1033);
    EXPECT_EQ (processor->baseWidth, 1092.0f);
    EXPECT_EQ (window.getConstrainer()->getMinimumWidth(), 1092);
    EXPECT_DOUBLE_EQ (window.getConstrainer()->getFixedAspectRatio(), 1092.0 / 689.0);
    EXPECT_EQ (extra (ids::windowWidth).getDoubleValue(), 1638.0);
    EXPECT_EQ (extra (ids::windowHeight).getDoubleValue(), 1033.0);
    EXPECT_EQ (defaultPresetEntry (ids::windowWidth).getDoubleValue(), 1638.0);
    EXPECT_EQ (defaultPresetEntry (ids::windowHeight).getDoubleValue(), 1033.0);

    // The overlay stays in front, clear, and lets every press through to the window.
    EXPECT_EQ (window.getIndexOfChildComponent (&window.transition), window.getNumChildComponents() - 2); // the resize corner stays on top
    // Four times the old width is 2232, which is more than the new 1638, so the overlay also
    // covers the part that the window gains.
    EXPECT_EQ (window.transition.getWidth(), 4 * 558);
    // getComponentAt finds nothing in a component that is not visible, so the window is made
    // visible before the overlay is tested for letting presses through.
    window.setVisible (true);
    const auto centre = window.getLocalBounds().getCentre();
    EXPECT_NE (window.getComponentAt (centre), &window.transition);
    EXPECT_NE (window.getComponentAt (centre), nullptr);
    // The toggle leaves this timer running; the next test follows it to its end.
    EXPECT_TRUE (window.isTimerRunning (PluginEditor::repaintAfterToggleTimer));
}

TEST_F (EditorWindowTest, RepaintsTwentySevenTimesAfterAToggleAndStops)
{
    auto& window = openEditor();
    window.startTimer (PluginEditor::repaintAfterToggleTimer, 100);

    std::vector<int> periods;
    // The bound of 100 keeps a timer that never stops from hanging the test; the count below then
    // fails instead.
    while (window.isTimerRunning (PluginEditor::repaintAfterToggleTimer) && periods.size() < 100)
    {
        // The period is read before the callback, which either restarts the timer with a longer
        // one or stops it. The recorded series runs from 100 to 126 ms, one more each time.
        periods.push_back (window.getTimerInterval (PluginEditor::repaintAfterToggleTimer));
        window.timerCallback (PluginEditor::repaintAfterToggleTimer);
    }

    ASSERT_EQ (periods.size(), 27u);
    for (size_t i = 0; i < periods.size(); ++i)
        EXPECT_EQ (periods[i], 100 + (int) i);
}

TEST_F (EditorWindowTest, ClosingStoresTheWindowStateAndReopeningRestoresIt)
{
    // With the visualiser closed the base width is 372, so the 744 by 1378 set below is exactly
    // twice the base size and fits the fixed aspect ratio.
    setExtra (ids::plotterOpen, 1);
    setExtra (ids::version, "1.9.0");

    {
        auto& window = openEditor();
        // Opening moves the version found in the state to storedVersion and then writes the
        // current one into the entry, so the old version can still be asked for afterwards.
        EXPECT_EQ (processor->storedVersion, "1.9.0");
        EXPECT_EQ (extra (ids::version), "2.0.4");
        window.setSize (744, 1378);
        // Destroying the editor is what closes the window. The inner scope ends here so that the
        // reference to it is not used again.
        editor.reset();
    }

    EXPECT_EQ (extra (ids::windowWidth), "744");
    EXPECT_EQ (extra (ids::windowHeight), "1378");
    EXPECT_EQ (extra (ids::plotterOpen), "1");

    auto& window = openEditor();
    EXPECT_EQ (window.getWidth(), 744);
    EXPECT_EQ (window.getHeight(), 1378);
    EXPECT_FALSE (window.visualiserButton.getToggleState());
    // The same processor is opened a second time, so the version it finds is the one that the
    // first opening wrote.
    EXPECT_EQ (processor->storedVersion, "2.0.4");
}

TEST_F (EditorWindowTest, PresetLoadKeepsTheLoadedFrequenciesTheWindowSizeAndAnUnmodifiedPreset)
{
    // A preset with frequencies between two nominal steps (all step switches are on by
    // default) and a window size of its own.
    PluginProcessor source;
    // Set on a second processor whose saved state plays the part of the preset file, so the one
    // under test receives these values only by loading.
    setPlain (source, ids::lbFreq, 33.0f);     // between 30 and 40: step 1
    setPlain (source, ids::hmbFreq, 1234.0f);  // between 1000 and 1500: step 1
    // Differs from the size of the open window on purpose: a load must neither resize the window
    // nor leave this size in the state.
    source.setStateValue (500, ids::windowWidth, ids::extraType);
    source.setStateValue (900, ids::windowHeight, ids::extraType);
    source.setStateValue (1, ids::ioMeterMode, ids::extraType);
    source.setStateValue (10.0, ids::iirRange, ids::extraType);
    juce::MemoryBlock preset;
    source.getStateInformation (preset);

    auto& window = openEditor();
    ASSERT_EQ (window.getWidth(), 1092);
    auto& browser = window.gui.presetBrowser;

    // What the browser does on a load.
    processor->setStateInformation (preset.getData(), (int) preset.getSize());
    // Tells the window that a preset has arrived. The next render takes up the stored view
    // settings and puts the flag back to 0, which is checked further down.
    browser.presetLoadedFlag = 1;
    browser.clearModifiedMarker();
    // Taken before the window reacts, so any control that writes a rounded value back to its
    // parameter shows up as a difference.
    const auto loaded = parameterValues (*processor);
    ASSERT_FLOAT_EQ (plainValue (*processor, ids::lbFreq), 33.0f);

    render (window);
    pumpMessages (200);  // lets asynchronous slider notifications arrive

    // Re-applying the loaded meter mode is relayed to the host by flipping "Dump Info".
    auto afterLoad = parameterValues (*processor);
    // Only this one parameter may differ, so its loaded value is put in before the two snapshots
    // are compared.
    afterLoad[ids::infoDumpIndex] = loaded[ids::infoDumpIndex];
    EXPECT_EQ (afterLoad, loaded);
    EXPECT_FLOAT_EQ (plainValue (*processor, ids::lbFreq), 33.0f);
    EXPECT_FLOAT_EQ (plainValue (*processor, ids::hmbFreq), 1234.0f);
    // The stepped slider shows step 1 for 33 Hz, although that step stands for 30. Had the slider
    // passed its position on, the parameter would have become 30 and the preset would count as
    // modified.
    EXPECT_EQ (window.gui.steppedFrequencySlider (0).getValue(), 1.0);
    EXPECT_EQ (window.gui.steppedFrequencySlider (2).getValue(), 1.0);
    EXPECT_FALSE (processor->stateModified.load());
    EXPECT_FALSE (processor->stateChanged.load());
    EXPECT_EQ (browser.presetLoadedFlag, 0);

    EXPECT_EQ (window.getWidth(), 1092);
    // The live state again holds the size of the open window, replacing the 500 by 900 that came
    // with the preset.
    EXPECT_EQ (extra (ids::windowWidth), "1092");
    EXPECT_EQ (extra (ids::windowHeight), "689");
    EXPECT_FALSE (window.gui.meterModeToggle (0).getToggleState());
    EXPECT_FALSE (window.gui.meterModeToggle (1).getToggleState());
    EXPECT_EQ (window.graph.topLevel, 10.0f);
    EXPECT_EQ (window.graph.bottomLevel, -10.0f);
}

TEST_F (EditorWindowTest, LoadedZoomRangeIsKeptWithinTheGraphsRange)
{
    struct Case { const char* what; std::optional<juce::var> stored; float range; };
    // Values below zero or far too large give the full 26, while 0 is raised to the smallest
    // range, 2. The text "abc" ends up at 2 as well, because JUCE converts text without a number
    // to 0.
    const Case cases[] {
        { "missing entry",   {},                  26.0f },
        { "within range",    juce::var (12.0),    12.0f },
        { "zero",            juce::var (0),       2.0f },
        { "negative",        juce::var (-5.0),    26.0f },
        { "huge",            juce::var (1.0e9),   26.0f },
        { "infinite",        juce::var (inf),     26.0f },
        { "not a number",    juce::var ("abc"),   2.0f },
    };

    auto& window = openEditor();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto state = processor->getParameters().copyState();
        // Removes what the previous row stored, so that the row without an entry really has none.
        // Counting down keeps the remaining indices valid while children are removed.
        for (int i = state.getNumChildren(); --i >= 0;)
            if (state.getChild (i).getProperty ("id").toString() == ids::iirRange)
                state.removeChild (i, nullptr);
        processor->getParameters().replaceState (state);
        if (c.stored)
            setExtra (ids::iirRange, *c.stored);

        // One window serves all rows; raising the flag makes the next render read the stored range
        // again.
        window.gui.presetBrowser.presetLoadedFlag = 1;
        render (window);

        EXPECT_EQ (window.graph.topLevel, c.range);
        EXPECT_EQ (window.graph.bottomLevel, -c.range);
    }
}

TEST_F (EditorWindowTest, HelpTextExplainsTheNamedControlAndKeepsItForUnnamedAreas)
{
    auto& window = openEditor();

    window.updateHelpText (ids::hpfPosition);
    EXPECT_EQ (window.helpText, composeHelpText (*processor, ids::hpfPosition));

    // The stepped sliders lie over the frequency knobs and share their help.
    const std::pair<const juce::String*, const juce::String*> stepped[] {
        { &ids::lbStepFreq, &ids::lbFreq }, { &ids::lmbStepFreq, &ids::lmbFreq },
        { &ids::hmbStepFreq, &ids::hmbFreq }, { &ids::hbStepFreq, &ids::hbFreq } };
    for (const auto& [steppedName, frequencyName] : stepped)
    {
        window.updateHelpText (*steppedName);
        EXPECT_EQ (window.helpText, composeHelpText (*processor, *frequencyName)) << *steppedName;
    }

    const auto before = window.helpText;
    // An empty name stands for an area without help of its own. The last text has to stay, or the
    // bar would go blank between two controls.
    window.updateHelpText ({});
    EXPECT_EQ (window.helpText, before);
}

TEST_F (EditorWindowTest, WhileAButtonIsHeldTheHelpBarKeepsExplainingThePressedControl)
{
    auto& window = openEditor();
    window.lastPressedName = ids::hpfPosition;

    // Dragged out of the window: nothing lies under the pointer, the pressed control's text stays.
    window.pointerPositionOverride = [] { return juce::Point<int> (-40, -40); };
    // Makes the left button count as held until the end of the test, as no real press takes place.
    KeyboardModifiers::ScopedOverride held (juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
    window.timerCallback (PluginEditor::helpBarTimer);
    EXPECT_EQ (window.helpText, composeHelpText (*processor, ids::hpfPosition));

    window.lastPressedName = ids::lbStepFreq;
    // A pressed stepped slider gets the same translation as a hovered one and shows the help of
    // the frequency knob.
    window.timerCallback (PluginEditor::helpBarTimer);
    EXPECT_EQ (window.helpText, composeHelpText (*processor, ids::lbFreq));

    // A drag that began in another instance's window leaves this one's text alone.
    window.pointerPositionOverride = [] { return std::nullopt; };
    // The name is changed while the bar shows another text, so an unwanted update would be
    // noticed. With no pointer position for this window the timer leaves the text as it was.
    window.lastPressedName = ids::hpfPosition;
    window.timerCallback (PluginEditor::helpBarTimer);
    EXPECT_EQ (window.helpText, composeHelpText (*processor, ids::lbFreq));
}

TEST_F (EditorWindowTest, HostFindsTheParameterOfANamedControl)
{
    auto& window = openEditor();

    EXPECT_EQ (window.getControlParameterIndex (window.hpfPosButton), (int) ids::hpfPositionIndex);
    EXPECT_EQ (window.getControlParameterIndex (window.gui.frequencySlider (0)), (int) ids::lbFreqIndex);
    EXPECT_EQ (window.getControlParameterIndex (window), -1);
    // A stepped slider has no host parameter under its own name, so the answer is -1, the same as
    // for the window itself.
    EXPECT_EQ (window.getControlParameterIndex (window.gui.steppedFrequencySlider (0)), -1);
}

TEST_F (EditorWindowTest, VersionWindowRequestShowsItAndHidesTheControls)
{
    auto& window = openEditor();
    // The timer polls showRequest. This first call, with no request made, shows that it leaves the
    // controls alone.
    window.timerCallback (PluginEditor::versionAndLookTimer);
    EXPECT_FALSE (window.versionWindow.isVisible());
    EXPECT_TRUE (window.gui.isVisible());

    window.versionWindow.showRequest = 1;
    window.timerCallback (PluginEditor::versionAndLookTimer);
    EXPECT_TRUE (window.versionWindow.isVisible());
    // The casts give the list one element type, since the controls are of different classes.
    for (juce::Component* control : { (juce::Component*) &window.optionsButton, (juce::Component*) &window.gui, (juce::Component*) &window.graph,
                                      (juce::Component*) &window.visualiserButton, (juce::Component*) &window.hpfPosButton })
        EXPECT_FALSE (control->isVisible());

    // Withdrawing the request has to bring back the controls that were hidden, not only close the
    // version window.
    window.versionWindow.showRequest = 0;
    window.timerCallback (PluginEditor::versionAndLookTimer);
    EXPECT_FALSE (window.versionWindow.isVisible());
    EXPECT_TRUE (window.gui.isVisible());
    EXPECT_TRUE (window.hpfPosButton.isVisible());
}

//==============================================================================
TEST (TransitionComponentTest, CoversInTenStepsCallsOnCoveredOnceWhileOpaqueThenClears)
{
    TransitionComponent overlay;
    overlay.setSize (40, 20);

    // It never takes a press, even while it covers the window.
    bool self = true, children = false;
    // Both variables start with the opposite of what is expected, so the checks pass only if the
    // call really fills them in.
    overlay.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_TRUE (children);
    EXPECT_FALSE (overlay.isOpaque());

    int covered = 0;
    float alphaWhenCovered = -1.0f;
    overlay.onCovered = [&] { ++covered; alphaWhenCovered = overlay.alpha; };

    // Driven tick by tick, as the timers would at 10 and 20 ms.
    overlay.startTimer (TransitionComponent::fadeInTimer, 10);
    int fadeInSteps = 0;
    while (overlay.isTimerRunning (TransitionComponent::fadeInTimer) && fadeInSteps < 100)
    {
        overlay.timerCallback (TransitionComponent::fadeInTimer);
        ++fadeInSteps;
    }
    // Ten steps must end on exactly 1. Adding up a tenth in floats need not give that by itself,
    // yet the comparison allows no error.
    EXPECT_EQ (fadeInSteps, 10);
    EXPECT_EQ (overlay.alpha, 1.0f);
    // Being opaque and calling onCovered are separate steps: the last fade-in tick only starts the
    // covered timer, and the callback waits for that one to fire.
    EXPECT_EQ (covered, 0);
    EXPECT_EQ (overlay.getTimerInterval (TransitionComponent::coveredTimer), 10);
    EXPECT_EQ (render (overlay).getPixelAt (5, 5).getAlpha(), 255);

    overlay.timerCallback (TransitionComponent::coveredTimer);
    EXPECT_EQ (covered, 1);
    EXPECT_EQ (alphaWhenCovered, 1.0f);
    // The covered timer must stop itself after one tick, or onCovered would run again during the
    // fade-out.
    EXPECT_FALSE (overlay.isTimerRunning (TransitionComponent::coveredTimer));
    EXPECT_EQ (overlay.getTimerInterval (TransitionComponent::fadeOutTimer), 20);

    int fadeOutSteps = 0;
    while (overlay.isTimerRunning (TransitionComponent::fadeOutTimer) && fadeOutSteps < 100)
    {
        overlay.timerCallback (TransitionComponent::fadeOutTimer);
        ++fadeOutSteps;
        if (fadeOutSteps == 5)
        {
            // After five of ten steps alpha is 0.5, which is 127.5 of 255, so either neighbouring
            // whole number is accepted.
            EXPECT_NEAR (render (overlay).getPixelAt (5, 5).getAlpha(), 128, 1);
        }
    }
    EXPECT_EQ (fadeOutSteps, 10);
    EXPECT_EQ (overlay.alpha, 0.0f);
    EXPECT_EQ (covered, 1);
    EXPECT_EQ (render (overlay).getPixelAt (5, 5).getAlpha(), 0);
}

TEST (TransitionComponentTest, RealTimersCallOnCoveredOnce)
{
    TransitionComponent overlay;
    int covered = 0;
    overlay.onCovered = [&] { ++covered; EXPECT_EQ (overlay.alpha, 1.0f); };

    overlay.startTimer (TransitionComponent::fadeInTimer, 10);
    // Both conditions are needed: the callback comes while the overlay is still opaque, so the
    // count alone would end the wait before the fade-out.
    EXPECT_TRUE (pumpUntil ([&] { return covered == 1 && overlay.alpha == 0.0f; }, 3000));
    // Gives a timer that failed to stop the chance to call a second time before the count is
    // checked.
    pumpMessages (50);
    EXPECT_EQ (covered, 1);
}

//==============================================================================
// The help bar switch of a new window: the Default preset's entry, else the instance's.
TEST_F (EditorWindowTest, ViewPreferenceComesFromTheDefaultPresetElseFromTheLiveState)
{
    const auto withTooltip = [] (const char* value)
    {
        return blockOf (juce::String (R"(<K731><EXTRA id="tl_k731_presetname" value="Default"/><EXTRA id="tl_k731_tooltip_b" value=")")
                        + value + "\"/></K731>");
    };
    const auto withoutTooltip = blockOf (R"(<K731><EXTRA id="tl_k731_presetname" value="Default"/></K731>)");
    static const char garbageText[] = "VC2!\x7f\x7f\x7f\x7f not a state block";
    // One less than the array size, to leave out the terminating zero of the literal.
    const juce::MemoryBlock garbage (garbageText, sizeof (garbageText) - 1);

    struct Case
    {
        const char* what;
        std::optional<juce::MemoryBlock> rootDefault;
        std::optional<juce::MemoryBlock> subFolderDefault;
        std::optional<int> live;
        juce::String read;
        float tooltip;
    };
    // An entry of 1 means off and 2 means on. In the first two rows the preset and the live state
    // disagree, which shows that the preset wins. When neither has the entry, the read gives "-1"
    // and the tooltip is on.
    const Case cases[] {
        { "Default preset holds it",          withTooltip ("1"), {}, 2,  "1",  0.0f },
        { "Default preset says on",           withTooltip ("2"), {}, 1,  "2",  1.0f },
        { "no Default preset",                {},                {}, 1,  "1",  0.0f },
        { "unreadable Default preset",        garbage,           {}, 1,  "1",  0.0f },
        { "Default preset without the entry", withoutTooltip,    {}, 1,  "1",  0.0f },
        { "stored nowhere",                   withoutTooltip,    {}, {}, "-1", 1.0f },
        { "only a Default in a sub-folder",   {},  withTooltip ("2"), 1, "1",  0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TearDown();
        SetUp();

        // Each row starts without a Default preset file, so the one that is read can only be the
        // one the row writes.
        defaultPreset.deleteFile();
        if (c.rootDefault)
            writeFile (defaultPreset, *c.rootDefault);
        if (c.subFolderDefault)
            writeFile (presets.getChildFile ("Sub").getChildFile ("Default.K731Preset"), *c.subFolderDefault);
        if (c.live)
            setExtra (ids::tooltip, *c.live);

        EXPECT_EQ (viewPreferences::read (*processor, ids::tooltip).toString(), c.read);

        // This flag lives outside the processor and would keep the result of the previous row. No
        // row expects -1, so a window that failed to set it would be noticed.
        tooltipEnabled = -1.0f;
        openEditor();
        EXPECT_EQ (tooltipEnabled.load(), c.tooltip);
    }
}

TEST_F (EditorWindowTest, UnderAaxTheWindowLoadsTheDefaultPresetIntoANewState)
{
    // The Default preset this fixture's processor wrote, with a moved gain.
    setPlain (*processor, ids::lbGain, 5.0f);
    juce::MemoryBlock block;
    processor->getStateInformation (block);
    writeFile (defaultPreset, block);

    // The type applies to processors built after this call, so it is set just before the new one
    // is created and put back right after. Otherwise later processors would also take themselves
    // for AAX ones.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_AAX);
    processor = std::make_unique<PluginProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    // These two conditions give the test its meaning: the new state has no extra entries yet, and
    // its gain is not already the one stored in the preset.
    ASSERT_FALSE (PluginProcessor::hasExtraTree (processor->getParameters()));
    ASSERT_NE (plainValue (*processor, ids::lbGain), 5.0f);

    openEditor();

    // Nothing but the opening of the window came between, so both the gain and the extra entries
    // must have come in with it.
    EXPECT_FLOAT_EQ (plainValue (*processor, ids::lbGain), 5.0f);
    EXPECT_TRUE (PluginProcessor::hasExtraTree (processor->getParameters()));
}
