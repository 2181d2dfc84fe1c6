/*
 * Drives the plug-in's panel with hand-made mouse events, held keys and timer callbacks, then
 * checks what reaches the processor, its two engines, the controls' look and the host. The fixture
 * holds the fake pointer and modifier keys that the panel reads. A key gesture takes effect on a
 * tick, so those tests set keys or pointer, call tick() and then check. Where results arrive
 * through the message queue, pumpMessages runs before the checks. Two small listeners stand in for
 * the host: one counts changes of a single parameter, the other tallies gestures and values for
 * each parameter.
 */
#include "LookTestHelpers.h"
#include "PanelTestHelpers.h"

#include "editor/KeyboardModifiers.h"

#include <algorithm>
#include <map>
#include <set>

using namespace testing_helpers;

namespace
{
    // Every stage flag the panel's sections stand for (all 21 of the engine's).
    juce::StringArray stageFlagNames (PluginGUI& gui)
    {
        // A grouped control's component name doubles as the id of its stage flag, so renaming a
        // control in stageGroups changes what these tests look up in the engines.
        juce::StringArray names;
        for (auto& group : gui.stageGroups)
            for (auto* c : group)
                names.add (c->getName());
        return names;
    }

    bool flagInBothEngines (PluginProcessor& p, const juce::String& id)
    {
        // True needs the flag on in both engines. A false result means at least one of them is
        // off, not necessarily both.
        return p.mainEngine.getStageFlag (id) && p.responseEngine.getStageFlag (id);
    }

    // Records the wheel events a component passes on to its parent.
    struct WheelRecorder : public juce::Component
    {
        // The base class is not called, so the event stops here and is counted once instead of
        // climbing further.
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++wheels; }
        int wheels = 0;
    };

    // An upward turn, as positive deltaY means up. JUCE's struct has no default values, so each
    // field is set here; one left out would hold an indeterminate value.
    juce::MouseWheelDetails wheelUp()
    {
        juce::MouseWheelDetails wheel;
        wheel.deltaX = 0.0f;
        wheel.deltaY = 0.5f;
        wheel.isReversed = false;
        wheel.isSmooth = false;
        wheel.isInertial = false;
        return wheel;
    }

    /*  What the host learns of the parameters, in order: the begin and end of each change
        gesture and every value, as the plug-in wrapper hears them. Every value must lie
        inside a gesture of its own parameter, and each edit must be one gesture.
    */
    struct GestureRecorder : public juce::AudioProcessorListener
    {
        // One parameter's counts. valuesOutside grows when a value arrives while no gesture of
        // that same parameter is open; nestedBegins grows when a gesture begins while another of
        // the same parameter is still open.
        struct Tally { int begins = 0, ends = 0, values = 0, valuesOutside = 0, nestedBegins = 0; };

        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override
        {
            // The map creates a zeroed tally at a parameter's first event, so an index appears in
            // tallies once the host has heard something about it.
            auto& t = tallies[index];
            ++t.values;
            // Looks for this parameter's own index, so an open gesture on Main Out does not cover
            // a value sent for Trim Out.
            t.valuesOutside += open.count (index) == 0 ? 1 : 0;
        }

        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
        {
            auto& t = tallies[index];
            ++t.begins;
            // Read before the insert below, or each begin would count itself. For two begins in a
            // row the first adds 0 and the second adds 1.
            t.nestedBegins += open.count (index);
            open.insert (index);
        }

        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
        {
            ++tallies[index].ends;
            // Erasing by key drops every copy of the index, so after begin, begin, end the set is
            // empty. Nesting therefore shows in nestedBegins and in the difference between begins
            // and ends, not in what is left here.
            open.erase (index);
        }

        // Pure virtual in the JUCE listener, so it needs a body even though nothing is recorded
        // from it.
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

        std::map<int, Tally> tallies;
        std::multiset<int> open;
    };

    // Counts the host's parameter-change notifications of one parameter.
    struct ParameterChangeCounter : public juce::AudioProcessorListener
    {
        explicit ParameterChangeCounter (int index) : watched (index) {}
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { changes += index == watched ? 1 : 0; }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        int watched, changes = 0;
    };
}

// Adds a movable fake pointer and fake modifier keys to the panel fixture. A test changes either
// one and calls tick() to let the panel react, without waiting for a real timer.
class PanelGestureTest : public PanelFixture
{
protected:
    // The panel at its design size, with the pointer at the centre of what `target` picks.
    PluginGUI& openPanelPointingAt (std::function<juce::Component& (PluginGUI&)> target = {})
    {
        auto& gui = openPanel (744, 1378);
        // getBounds() is relative to the control's parent, so the centre is a panel position as
        // long as the control sits directly on the panel. With no target the pointer rests at (0,
        // 0).
        pointer = target ? target (gui).getBounds().getCentre() : juce::Point<int>();
        // Captures the fixture, not the point's value, so a later assignment to pointer is what
        // the panel reads the next time it asks.
        gui.pointerPositionOverride = [this] { return pointer; };
        return gui;
    }

    // Runs one pass of the controls timer synchronously; its direct effects are there when this
    // returns, while anything it posts still needs pumpMessages.
    void tick() { panel->timerCallback (PluginGUI::controlsTimer); }

    juce::Point<int> pointer;
    // Starts with no modifier held, so keys pressed on the machine running the tests should not
    // start a gesture.
    KeyboardModifiers::ScopedOverride keys { {} };
};

//==============================================================================
TEST_F (PanelGestureTest, CtrlAltOverASectionSwitchesExactlyItsStagesUntilBothKeysAreReleased)
{
    auto& gui = openPanelPointingAt ([] (PluginGUI& p) -> juce::Component& { return p.mixSlider; });
    const auto names = stageFlagNames (gui);
    ASSERT_EQ (names.size(), 21);

    // Setting the keys changes nothing by itself; the panel notices them, together with the
    // pointer's position, on the following tick.
    keys.set (ctrlAlt);
    tick();
    // One comparison covers both directions: for the mix stage the flag must be false, and for the
    // other 20 names it must be true.
    for (const auto& name : names)
        EXPECT_EQ (flagInBothEngines (*processor, name), name != ids::mix) << name;
    // The loop above would be satisfied with the mix stage off in one engine alone, so the
    // response engine is asked separately.
    EXPECT_FALSE (processor->responseEngine.getStageFlag (ids::mix));
    // JUCE stores a component's alpha in steps of 1/255, so the value read back can be about 0.002
    // away from the one set. The tolerance of 0.005 absorbs that and still tells 0.5 from 0.6.
    EXPECT_NEAR (gui.mixSlider.getAlpha(), 0.5f, 0.005f);
    EXPECT_FALSE (gui.mixSlider.isEnabled());

    // It stays off while the keys stay held, wherever the pointer goes, and while only one
    // of them is released.
    pointer = { 2, 2 };
    tick();
    keys.set (ctrlKey);
    tick();
    EXPECT_FALSE (processor->getStageFlag (ids::mix));
    EXPECT_FALSE (gui.mixSlider.isEnabled());

    // With both keys up, the next tick ends the gesture and gives back the stages, the full alpha
    // and the enabled state together.
    keys.set ({});
    tick();
    for (const auto& name : names)
        EXPECT_TRUE (flagInBothEngines (*processor, name)) << name;
    EXPECT_NEAR (gui.mixSlider.getAlpha(), 1.0f, 0.005f);
    EXPECT_TRUE (gui.mixSlider.isEnabled());
}

TEST_F (PanelGestureTest, CtrlAltOverABandSwitchesItsThreeStages)
{
    auto& gui = openPanelPointingAt ([] (PluginGUI& p) -> juce::Component& { return p.lb.gain; });
    keys.set (ctrlAlt);
    tick();

    // Pointing at the gain alone takes the whole section: frequency, stepped slider and gain have
    // separate stage flags, and each must go off.
    for (auto* c : { (juce::Component*) &gui.lb.frequency, (juce::Component*) &gui.lb.stepped, (juce::Component*) &gui.lb.gain })
    {
        EXPECT_FALSE (flagInBothEngines (*processor, c->getName())) << c->getName();
        EXPECT_FALSE (c->isEnabled());
    }
    // The neighbouring band must be untouched by a gesture on this one.
    EXPECT_TRUE (processor->getStageFlag (ids::lmbGain));

    // Held over the band, its gain keeps the gesture's look while the band is switched out.
    setPlain (*processor, ids::lbActive, 0.0f);
    tick();
    // A switched-out band's gain otherwise dims to 0.95, as the HMB gain does in
    // SectionsDimAndLightByTheirSwitches. Reading 0.5 here shows that the gesture's look wins over
    // the switch's.
    EXPECT_NEAR (gui.lb.gain.getAlpha(), 0.5f, 0.005f);
}

TEST_F (PanelGestureTest, HpSelectorGreysForOneTickThenShowsItsSwitchButStaysDisabled)
{
    for (const auto hpOn : { true, false })
    {
        SCOPED_TRACE (hpOn ? "HP SW on" : "HP SW off");
        // Rebuilding the fixture gives the second pass a fresh processor and panel state, so
        // neither the HP switch nor a gesture carries over from the first.
        TearDown();
        SetUp();
        setPlain (*processor, ids::hpActive, hpOn ? 1.0f : 0.0f);
        auto& gui = openPanelPointingAt ([] (PluginGUI& p) -> juce::Component& { return p.hpFreqSlider; });

        keys.set (ctrlAlt);
        tick();
        // The first tick of the gesture greys the selector to 0.5 whatever the HP switch says.
        EXPECT_NEAR (gui.hpFreqSlider.getAlpha(), 0.5f, 0.005f);
        EXPECT_FALSE (processor->getStageFlag (ids::hpFreq));

        tick();
        // From the second tick the alpha follows the switch again, 1.0 for on and 0.6 for off,
        // although the keys are still held. The disabled state below is then the remaining sign of
        // the gesture.
        EXPECT_NEAR (gui.hpFreqSlider.getAlpha(), hpOn ? 1.0f : 0.6f, 0.005f);
        EXPECT_FALSE (gui.hpFreqSlider.isEnabled());

        keys.set ({});
        tick();
        EXPECT_TRUE (gui.hpFreqSlider.isEnabled());
        EXPECT_TRUE (processor->getStageFlag (ids::hpFreq));
    }
}

TEST_F (PanelGestureTest, ClosingMidGestureRestoresEveryStageAndLeavesHunting)
{
    auto& gui = openPanelPointingAt ([] (PluginGUI& p) -> juce::Component& { return p.mixSlider; });
    keys.set (ctrlAlt);
    tick();
    // Moving to another section with the keys still held adds it to the gesture: the mix stage
    // stays off and the LB stages join it, so closing has two sections to restore.
    pointer = gui.lb.gain.getBounds().getCentre();
    tick();
    ASSERT_FALSE (processor->getStageFlag (ids::mix));
    ASSERT_FALSE (processor->getStageFlag (ids::lbGain));

    gui.mouseDown (eventAtCentre (gui.lb.gain, rightButton));
    // Mode 0 is the boost hunt. This makes sure there is a hunt under way for the close to end.
    ASSERT_EQ (processor->mainEngine.getHuntingMode(), 0);

    // Destroys the panel, so gui dangles from here on and the checks below go through the
    // processor alone.
    panel.reset(); // the host closes the window, keys and button still held

    for (const auto& id : { ids::mix, ids::lbFreq, ids::lbStepFreq, ids::lbGain })
        EXPECT_TRUE (flagInBothEngines (*processor, id)) << id;
    // Mode 2 is what both engines report when no hunt is running, as after a normal release of the
    // button.
    EXPECT_EQ (processor->mainEngine.getHuntingMode(), 2);
    EXPECT_EQ (processor->responseEngine.getHuntingMode(), 2);
}

//==============================================================================
TEST_F (PanelGestureTest, RightPressOverABandHuntsItUntilRelease)
{
    processor->prepareToPlay (48000.0, 64);
    setPlain (*processor, ids::lbGain, 3.0f);
    auto& gui = openPanel();
    juce::AudioBuffer<double> block (2, 64);
    // Runs one silent block first, because the gain is read from the engine and not from the
    // parameter; the block gives the engine a chance to take up the change.
    const auto lbGainInEngine = [&]
    {
        block.clear();
        run (*processor, block, 64);
        return processor->mainEngine.getBand (0).gain;
    };

    // Each row pairs the held keys with the engine mode and the gain expected during the hunt: 0
    // with 12 for a boost, 1 with -12 for a cut.
    struct Case { const char* what; juce::ModifierKeys keys; int mode; float gain; };
    for (const auto& c : { Case { "boost", {}, 0, 12.0f }, Case { "cut with Shift", shiftKey, 1, -12.0f } })
    {
        SCOPED_TRACE (c.what);
        keys.set (c.keys);
        // Shift is given both to the key override and to the event's own flags, so the two sources
        // agree whichever one the panel reads.
        gui.mouseDown (eventAtCentre (gui.lb.gain, rightButton.withFlags (c.keys.getRawFlags())));

        EXPECT_TRUE (gui.huntingActive);
        EXPECT_EQ (gui.huntingBannerAlpha, 1.0f);
        for (auto* engine : { &processor->mainEngine, &processor->responseEngine })
        {
            // Hunting bands count from 1 while getBand counts from 0: LB is hunting band 1 but
            // getBand (0). Further down, LMB is 2 and HB is 4.
            EXPECT_EQ (engine->getHuntingBand(), 1);
            EXPECT_EQ (engine->getHuntingMode(), c.mode);
        }
        EXPECT_FLOAT_EQ (lbGainInEngine(), c.gain);

        gui.mouseUp (eventAtCentre (gui.lb.gain, {}));
        EXPECT_FALSE (gui.huntingActive);
        EXPECT_EQ (processor->mainEngine.getHuntingMode(), 2);
        EXPECT_EQ (processor->responseEngine.getHuntingMode(), 2);
        // The hunt's gain must not stick: the engine returns to the 3.0 set at the start, after a
        // boost to 12 as well as after a cut to -12.
        EXPECT_FLOAT_EQ (lbGainInEngine(), 3.0f);
    }

    // Outside every band's controls (between them too) a right press hunts nothing. (The
    // top of the LB type buttons lies within the LMB gain fader's rectangle, so lower.)
    keys.set ({});
    for (auto* c : { (juce::Component*) &gui.mixSlider, (juce::Component*) &gui.lb.typeButtons[1], (juce::Component*) &gui })
    {
        gui.mouseDown (eventOn (*c, { 3.0f, 30.0f }, rightButton));
        EXPECT_FALSE (gui.huntingActive);
        EXPECT_EQ (processor->mainEngine.getHuntingMode(), 2);
    }

    // The other bands, through their frequency knob or stepped slider.
    gui.mouseDown (eventAtCentre (gui.hb.stepped, rightButton));
    EXPECT_EQ (processor->mainEngine.getHuntingBand(), 4);
    // No release comes between this press and the one on HB, so the hunt has to move straight from
    // band 4 to band 2.
    gui.mouseDown (eventAtCentre (gui.lmb.frequency, rightButton));
    EXPECT_EQ (processor->mainEngine.getHuntingBand(), 2);
    gui.mouseUp (eventAtCentre (gui.lmb.frequency, {}));
}

TEST_F (PanelGestureTest, WheelIsDroppedDuringTheRightDragAndBackAfterRelease)
{
    WheelRecorder window;
    auto& gui = openPanel();
    // With the recorder as the panel's parent, a wheel event that the slider and the panel both
    // pass on ends up being counted.
    window.addAndMakeVisible (gui);
    auto& gain = gui.lb.gain;
    const auto start = gain.getValue();

    gui.mouseDown (eventAtCentre (gain, rightButton));
    // The press was on LB, yet the wheel goes off for the sliders of each band, since the pointer
    // can cross them during the drag.
    for (auto* band : gui.bands)
        for (auto* c : { &band->frequency, &band->stepped, &band->gain })
            EXPECT_FALSE (c->isScrollWheelEnabled());

    gain.mouseWheelMove (eventAtCentre (gain, rightButton), wheelUp());
    EXPECT_EQ (gain.getValue(), start);
    // A JUCE slider with its wheel disabled hands the event to its parent. A count of 0 shows that
    // it is stopped on the way and does not scroll whatever lies around the panel.
    EXPECT_EQ (window.wheels, 0);

    gui.mouseUp (eventAtCentre (gain, {}));
    EXPECT_FALSE (gain.isScrollWheelEnabled()); // back only after the events already queued
    // Lets the queued re-enabling run; until then the wheel stays off, as the check above
    // requires.
    pumpMessages (30);
    for (auto* band : gui.bands)
        for (auto* c : { &band->frequency, &band->stepped, &band->gain })
            EXPECT_TRUE (c->isScrollWheelEnabled());

    gain.mouseWheelMove (eventAtCentre (gain, {}), wheelUp());
    EXPECT_GT (gain.getValue(), start);

    // The fixture owns the panel, which outlives this local parent, so the two are separated
    // before the recorder is destroyed.
    window.removeChildComponent (&gui);
}

TEST_F (PanelGestureTest, HuntingBannerBreathesInStepsOfThreePointFivePercent)
{
    auto& gui = openPanel();
    gui.timerCallback (PluginGUI::huntingBannerTimer);
    EXPECT_EQ (gui.huntingBannerAlpha, 1.0f); // idle: nothing moves

    gui.mouseDown (eventAtCentre (gui.hmb.gain, rightButton));
    std::vector<float> alphas;
    // 120 direct calls cover two full cycles of 58 ticks without waiting for real time.
    for (int tick = 0; tick < 120; ++tick)
    {
        gui.timerCallback (PluginGUI::huntingBannerTimer);
        alphas.push_back (gui.huntingBannerAlpha);
    }

    EXPECT_NEAR (alphas[0], 0.965f, 1.0e-5f);
    EXPECT_NEAR (alphas[1], 0.930f, 1.0e-5f);
    // The exact comparison works because the fall is clamped: after 28 ticks the alpha is 1 - 28 *
    // 0.035 = 0.02, and the 29th would give -0.015 but is held at 0.
    const auto bottom = std::find (alphas.begin(), alphas.end(), 0.0f);
    ASSERT_NE (bottom, alphas.end());
    EXPECT_EQ (bottom - alphas.begin(), 28);   // the 29th tick reaches 0
    EXPECT_NEAR (*(bottom + 1), 0.035f, 1.0e-5f);
    // The way up mirrors the fall: 28 steps from 0 reach 0.98, and the 29th is held at 1 instead
    // of going to 1.015.
    const auto top = std::find (bottom, alphas.end(), 1.0f);
    ASSERT_NE (top, alphas.end());
    EXPECT_EQ (top - bottom, 29);              // about 58 ticks a cycle
    for (size_t i = 1; i < alphas.size(); ++i)
    {
        EXPECT_GE (alphas[i], 0.0f);
        EXPECT_LE (alphas[i], 1.0f);
        // The clamped steps at either end are shorter, about 0.02, so this is an upper bound; the
        // small addition covers float rounding.
        EXPECT_LE (std::abs (alphas[i] - alphas[i - 1]), 0.035f + 1.0e-5f);
    }

    gui.mouseUp (eventAtCentre (gui.hmb.gain, {}));
    // Release resets the alpha and the direction together, so the next hunt starts at full
    // strength and fades from there.
    EXPECT_EQ (gui.huntingBannerAlpha, 1.0f);
    EXPECT_TRUE (gui.huntingBannerFalling);
}

TEST_F (PanelGestureTest, EditorDrawsTheHuntingBannerTextOpaqueAtEveryAlpha)
{
    setExtra (ids::plotterOpen, 1);
    auto& window = openEditor();
    tooltipEnabled = 0.0f;
    render (window); // lays out the help bar's area

    const auto brightestInBar = [&] (float alpha)
    {
        // The hunting state is written straight into the panel, without a mouse press, so any
        // alpha can be drawn on demand.
        window.gui.huntingActive = true;
        window.gui.huntingBannerAlpha = alpha;
        const auto image = render (window);
        // Leaves out three pixels on each side, so something bright at the bar's edge cannot pass
        // for the text.
        const auto area = window.helpArea.toNearestInt().reduced (3);
        int brightest = 0;
        // Keeps the highest red value found; light text comes close to 255 there. Text drawn with
        // the panel's alpha would vanish at 0.0 and miss the limit of 240.
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                brightest = std::max (brightest, (int) image.getPixelAt (x, y).getRed());
        return brightest;
    };

    // The panel's alpha breathes; the text must stay readable at the bottom of each cycle.
    for (const auto alpha : { 1.0f, 0.3f, 0.0f })
        EXPECT_GE (brightestInBar (alpha), 240) << "alpha " << alpha;

    // No mouse release follows to end this hand-made hunting state, so it is cleared here.
    window.gui.huntingActive = false;
    tooltipEnabled = 1.0f;
}

//==============================================================================
TEST_F (PanelGestureTest, SteppedControlsFollowTheStepSwitchAndAutomation)
{
    setPlain (*processor, ids::lbStep, 0.0f);
    setPlain (*processor, ids::lbFreq, 33.0f);
    auto& gui = openPanelPointingAt();
    auto& lb = gui.lb;
    EXPECT_FALSE (lb.stepped.isVisible());

    // Switched on: the frequency snaps to the nearest step and the stepped slider takes
    // the mouse.
    setPlain (*processor, ids::lbStep, 1.0f);
    tick();
    pumpMessages (50);
    EXPECT_TRUE (lb.stepped.isVisible());
    // The stepped slider holds the index of a step, not a frequency: 33 is nearest to the step at
    // 30, which has index 1.
    EXPECT_EQ (lb.stepped.getValue(), 1.0);
    EXPECT_FLOAT_EQ (plainValue (*processor, ids::lbFreq), 30.0f);

    // Automation between two steps moves the stepped slider within one tick and writes
    // nothing back.
    setPlain (*processor, ids::lbFreq, 118.0f);
    tick();
    pumpMessages (50);
    EXPECT_EQ (lb.stepped.getValue(), 8.0);
    // The slider shows index 8 as the closest step, but the parameter keeps 118. Writing the
    // step's own frequency back would overwrite the host's automation.
    EXPECT_FLOAT_EQ (plainValue (*processor, ids::lbFreq), 118.0f);

    // Off: the continuous knob is the control again.
    setPlain (*processor, ids::lbStep, 0.0f);
    tick();
    EXPECT_FALSE (lb.stepped.isVisible());
    EXPECT_TRUE (lb.frequency.isVisible());

    // A loaded preset that switches step mode on keeps its frequency, even when this tick
    // comes before the window's re-sync.
    setPlain (*processor, ids::lbFreq, 33.0f);
    setPlain (*processor, ids::lbStep, 1.0f);
    // Raised by hand to stand for a preset load. It makes the difference from the first part of
    // the test: the same 33 with the same switch change snapped to 30 there and has to stay 33
    // here.
    gui.presetBrowser.presetLoadedFlag = 1;
    tick();
    pumpMessages (50);
    EXPECT_TRUE (lb.stepped.isVisible());
    EXPECT_EQ (lb.stepped.getValue(), 1.0);
    EXPECT_FLOAT_EQ (plainValue (*processor, ids::lbFreq), 33.0f);
}

TEST_F (PanelGestureTest, SteppedSliderShowsTheKnobsHoverAndPress)
{
    auto& gui = openPanel();
    render (gui); // wires the looks to their sliders
    auto& look = gui.lb.frequencyLook;
    ASSERT_FALSE (look.isTimerRunning (LAFs::SliderLAF::fadeInTimer));

    // The handler is called on the panel with an event from the stepped slider, and the frequency
    // knob's look is what must start its fade.
    gui.mouseEnter (eventAtCentre (gui.lb.stepped, {}));
    EXPECT_TRUE (look.isTimerRunning (LAFs::SliderLAF::fadeInTimer));
    gui.mouseExit (eventAtCentre (gui.lb.stepped, {}));
    // Leaving starts the wait timer of the same look, so the stepped slider goes through the
    // knob's hover sequence.
    EXPECT_TRUE (look.isTimerRunning (LAFs::SliderLAF::waitTimer));

    // Other controls' events go nowhere else.
    auto& hmbLook = gui.hmb.frequencyLook;
    gui.mouseEnter (eventAtCentre (gui.lb.gain, {}));
    EXPECT_FALSE (hmbLook.isTimerRunning (LAFs::SliderLAF::fadeInTimer));
}

//==============================================================================
TEST_F (PanelGestureTest, DumpInfoRelayGivesOneHostChangePerPendingFlag)
{
    auto& gui = openPanelPointingAt();
    ParameterChangeCounter counter (ids::infoDumpIndex);
    processor->addListener (&counter);
    const auto before = plainValue (*processor, ids::infoDump);

    // Set directly on the processor; the next tick must clear the flag and turn it into one change
    // of the parameter.
    processor->extraChangePending = true;
    tick();
    EXPECT_FALSE (processor->extraChangePending.load());
    pumpMessages (50);
    EXPECT_EQ (counter.changes, 1);
    // Each relay flips the value: the first moves it away from before, and the second, further
    // down, brings it back.
    EXPECT_NE (plainValue (*processor, ids::infoDump), before);

    // Ticks with no flag pending must stay silent, so the count remains 1.
    tick();
    tick();
    pumpMessages (50);
    EXPECT_EQ (counter.changes, 1);

    processor->extraChangePending = true;
    tick();
    pumpMessages (50);
    EXPECT_EQ (counter.changes, 2);
    EXPECT_EQ (plainValue (*processor, ids::infoDump), before);
    EXPECT_FALSE (processor->stateChanged.load()); // "Dump Info" never marks the preset modified

    // The counter is a local object and must leave the listener list before it goes out of scope.
    processor->removeListener (&counter);
    (void) gui;
}

TEST_F (PanelGestureTest, SectionsDimAndLightByTheirSwitches)
{
    setPlain (*processor, ids::lpActive, 1.0f);
    // The selectors have their "OFF" step at opposite ends: 8 for LP and 0 for HP. A value of 3 is
    // therefore an active LP setting.
    setPlain (*processor, ids::lpFreq, 3.0f);
    setPlain (*processor, ids::hpActive, 1.0f);
    setPlain (*processor, ids::hpFreq, 0.0f);      // "OFF"
    setPlain (*processor, ids::lsActive, 0.0f);
    setPlain (*processor, ids::hmbActive, 0.0f);
    auto& gui = openPanelPointingAt();
    tick();

    EXPECT_NEAR (gui.lpFreqSlider.getAlpha(), 1.0f, 0.005f);
    EXPECT_EQ (gui.lpFreqLook.getImageVariant(), 1);
    EXPECT_NEAR (gui.hpFreqSlider.getAlpha(), 1.0f, 0.005f);
    // Alpha and image are decided separately. With the HP switch on the alpha stays at 1.0, while
    // the "OFF" step alone selects image 0.
    EXPECT_EQ (gui.hpFreqLook.getImageVariant(), 0);  // at its "OFF" step
    EXPECT_NEAR (gui.lsFreqSlider.getAlpha(), 0.6f, 0.005f);
    EXPECT_NEAR (gui.lsGainSlider.getAlpha(), 0.6f, 0.005f);
    EXPECT_NEAR (gui.hsFreqSlider.getAlpha(), 1.0f, 0.005f);
    // A switched-out band dims its gain only to 0.95, against 0.6 for the switched-out low shelf,
    // and shows the change mainly through image variant 0.
    EXPECT_NEAR (gui.hmb.gain.getAlpha(), 0.95f, 0.005f);
    EXPECT_EQ (gui.hmb.gainLook.getImageVariant(), 0);
    EXPECT_EQ (gui.lb.gainLook.getImageVariant(), 1);

    setPlain (*processor, ids::lpFreq, 8.0f);         // "OFF"
    setPlain (*processor, ids::hmbActive, 1.0f);
    tick();
    EXPECT_EQ (gui.lpFreqLook.getImageVariant(), 0);
    EXPECT_NEAR (gui.hmb.gain.getAlpha(), 1.0f, 0.005f);
    EXPECT_EQ (gui.hmb.gainLook.getImageVariant(), 1);
}

TEST_F (PanelGestureTest, PressOutsideTheOpenBrowserClosesItUnlessAPanelAsks)
{
    auto& gui = openPanel();
    auto& browser = gui.presetBrowser;

    browser.setBrowserVisible (true);
    gui.mouseDown (eventAtCentre (gui.hb.gain, leftButton));  // inside the browser's area
    // The close button's visibility serves as the sign that the browser is open.
    EXPECT_TRUE (browser.closeButton.isVisible());

    browser.saveAsPanel.setVisible (true);
    // The same press is repeated below with the save panel hidden. Only that panel differs, so it
    // is what keeps the browser open here.
    gui.mouseDown (eventAtCentre (gui.lb.gain, leftButton));
    EXPECT_TRUE (browser.closeButton.isVisible());

    browser.saveAsPanel.setVisible (false);
    gui.mouseDown (eventAtCentre (gui.lb.gain, leftButton));
    EXPECT_FALSE (browser.closeButton.isVisible());
}

//==============================================================================
TEST_F (PanelGestureTest, LevelReadoutShowsTheProcessorsInputAndOutputMeters)
{
    processor->prepareToPlay (48000.0, 512);
    // Pulls the output well below the input, so readings taken from the wrong side would not
    // match.
    setPlain (*processor, ids::mainOut, -12.0f);
    auto& gui = openPanel();

    // 4800 samples at 48 kHz are 0.1 s, which is 100 whole cycles of the 1 kHz sine. Its amplitude
    // of 0.5 is a peak of about -6 dB.
    juce::AudioBuffer<double> sine (2, 4800);
    for (int ch = 0; ch < 2; ++ch)
        for (int n = 0; n < sine.getNumSamples(); ++n)
            sine.setSample (ch, n, 0.5 * std::sin (2.0 * juce::MathConstants<double>::pi * 1000.0 * n / 48000.0));
    run (*processor, sine, 512);

    auto& meter = gui.levelMeter;
    // Polls once by hand after the audio has run, so the meter and the processor are compared at
    // the same state.
    meter.timerCallback (IOMeter::pollTimer);
    EXPECT_FLOAT_EQ (meter.getPeakReading (IOMeter::input), juce::jlimit (-60.0f, 12.0f, processor->getHoldMeterLevel (0)));
    EXPECT_FLOAT_EQ (meter.getPeakReading (IOMeter::output), juce::jlimit (-60.0f, 12.0f, processor->getHoldMeterLevel (1)));
    // The 3 is added before the limit: a level of 10 would read 12, not 13.
    EXPECT_FLOAT_EQ (meter.getRmsReading (IOMeter::input), juce::jlimit (-60.0f, 12.0f, processor->getFastMeterLevel (0) + 3.0f));
    EXPECT_FLOAT_EQ (meter.getRmsReading (IOMeter::output), juce::jlimit (-60.0f, 12.0f, processor->getFastMeterLevel (1) + 3.0f));
    // Main Out lowers the output by 12, so asking for a gap of more than 6 leaves room for meter
    // behaviour and still catches swapped channels.
    EXPECT_GT (meter.getPeakReading (IOMeter::input), meter.getPeakReading (IOMeter::output) + 6.0f);

    // Peak mode by the missing entry; a click on the mode switch shows RMS.
    EXPECT_EQ (meter.getText (IOMeter::input), juce::String (meter.getPeakReading (IOMeter::input), 1));
    // The synchronous notification runs the button's handler before the next line, so the mode can
    // be checked at once.
    gui.meterModeButtons[1].setToggleState (false, juce::sendNotificationSync);
    EXPECT_EQ (meter.getMode(), IOMeter::rmsMode);
    // In RMS mode the text comes from the held RMS value, which is a different figure from
    // getRmsReading above.
    EXPECT_EQ (meter.getText (IOMeter::input), juce::String (meter.getRmsHold (IOMeter::input), 1));
}

//==============================================================================
// Every change that the user's mouse or keys make to a host parameter reaches the host inside
// that parameter's begin and end of a change gesture, exactly once per drag or click: hosts
// record automation in Touch and Latch only inside a gesture, and play their lane back
// over any change outside one.
TEST_F (PanelGestureTest, EveryEditFromTheMouseOrKeysReachesTheHostInsideOneChangeGesture)
{
    using look_helpers::mouseEvent;
    const auto pressed = [] (juce::ModifierKeys mods) { return mods.withFlags (juce::ModifierKeys::leftButtonModifier); };

    // A press, two drag steps upwards and a release, as the toolkit hands them to the control.
    const auto drag = [&] (juce::Component& c, juce::ModifierKeys mods)
    {
        const auto start = c.getLocalBounds().getCentre().toFloat();
        // The last argument is where the press began. It stays the same through the drag, so the
        // control can work out the total distance: 30 and then 60 pixels upwards, as y grows
        // downwards.
        c.mouseDown (mouseEvent (c, start, pressed (mods), start));
        c.mouseDrag (mouseEvent (c, start.translated (0.0f, -30.0f), pressed (mods), start));
        c.mouseDrag (mouseEvent (c, start.translated (0.0f, -60.0f), pressed (mods), start));
        // The release carries the modifiers without the left button, while the press and the drag
        // steps include it.
        c.mouseUp (mouseEvent (c, start.translated (0.0f, -60.0f), mods, start));
    };
    const auto click = [&] (juce::Component& c, juce::ModifierKeys mods)
    {
        const auto centre = c.getLocalBounds().getCentre().toFloat();
        c.mouseDown (mouseEvent (c, centre, pressed (mods), centre));
        c.mouseUp (mouseEvent (c, centre, mods, centre));
    };
    const auto type = [&] (PluginGUI& gui, LAFs::SliderLAF& look, const char* text)
    {
        render (gui); // the value labels are made at the first paint
        auto* label = look.getValueLabel();
        // A failed ASSERT leaves just this lambda; the test goes on and then reports the parameter
        // as unchanged.
        ASSERT_NE (label, nullptr);
        label->setText (text, juce::sendNotificationSync);   // the text, then Return
    };

    // One user action and the parameters it may change. Two entries in changed mean that the
    // action must produce a separate, complete gesture for each of them.
    struct Case
    {
        const char* what;
        std::function<void()> before;                 // on the processor, before the panel opens
        std::function<void (PluginGUI&)> edit;
        std::vector<const juce::String*> changed;     // each in exactly one gesture; nothing else changes
    };
    // Step mode is on in a fresh fixture, so the snapping case alone switches it off; its click
    // then needs a tick for 33 to snap. The lambdas reach the processor through the fixture, so
    // they use the one made by the latest SetUp. Cases that start from table entry 6 do so to give
    // the edit a value to move away from.
    const Case cases[] {
        { "LB Gain fader, a drag", {},
          [&] (PluginGUI& gui) { drag (gui.lb.gain, {}); }, { &ids::lbGain } },
        { "LB Freq in step mode, a drag of its stepped slider", {},
          [&] (PluginGUI& gui) { drag (gui.lb.stepped, {}); }, { &ids::lbFreq } },
        { "LB Freq in step mode, a double click on its stepped slider",
          [&] { setPlain (*processor, ids::lbFreq, tables::lbNominalFrequencies[6]); },
          [&] (PluginGUI& gui)
          {
              const auto centre = gui.lb.stepped.getLocalBounds().getCentre().toFloat();
              gui.lb.stepped.mouseDoubleClick (mouseEvent (gui.lb.stepped, centre, pressed ({}), centre));
          }, { &ids::lbFreq } },
        { "LB Freq in step mode, Alt+click on its stepped slider",
          [&] { setPlain (*processor, ids::lbFreq, tables::lbNominalFrequencies[6]); },
          [&] (PluginGUI& gui) { click (gui.lb.stepped, altKey); }, { &ids::lbFreq } },
        { "LB Freq in step mode, a wheel turn over its stepped slider", {},
          [&] (PluginGUI& gui)
          {
              const auto centre = gui.lb.stepped.getLocalBounds().getCentre().toFloat();
              gui.lb.stepped.mouseWheelMove (mouseEvent (gui.lb.stepped, centre, {}, centre), wheelUp());
          }, { &ids::lbFreq } },
        { "LB Type, a click on its \"Peak\" zone", {},
          [&] (PluginGUI& gui) { click (gui.lb.typeButtons[2], {}); }, { &ids::lbType } },
        { "LB Step SW, a click on with the frequency between two steps (it snaps)",
          [&] { setPlain (*processor, ids::lbStep, 0.0f); setPlain (*processor, ids::lbFreq, 33.0f); },
          [&] (PluginGUI& gui) { click (gui.lb.stepSwitch, {}); tick(); }, { &ids::lbStep, &ids::lbFreq } },
        { "Bypass, a click", {},
          [&] (PluginGUI& gui) { click (gui.bypassButton, {}); }, { &ids::bypass } },
        { "Main Out, a typed value", {},
          [&] (PluginGUI& gui) { type (gui, gui.mainOutLook, "3"); }, { &ids::mainOut } },
        { "Trim Out, following a drag of Main Out with Shift held", {},
          [&] (PluginGUI& gui) { keys.set (shiftKey); drag (gui.mainOutSlider, shiftKey); keys.set ({}); },
          { &ids::mainOut, &ids::trimOut } },
        { "Trim Out, following a value typed into Main Out with Shift held", {},
          [&] (PluginGUI& gui) { keys.set (shiftKey); type (gui, gui.mainOutLook, "3"); keys.set ({}); },
          { &ids::mainOut, &ids::trimOut } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TearDown();
        SetUp();
        // Most cases have no preparation, and calling an empty std::function would throw.
        if (c.before)
            c.before();
        auto& gui = openPanelPointingAt();
        // Delivers what opening the panel and the preparation have queued before the recorder is
        // attached, so neither counts as part of the edit.
        pumpMessages (50);

        GestureRecorder host;
        processor->addListener (&host);
        c.edit (gui);
        // Keeps the recorder attached while queued changes arrive, so late ones are tallied too.
        pumpMessages (50);
        processor->removeListener (&host);

        EXPECT_TRUE (host.open.empty()) << "a gesture was left open";
        for (const auto& [index, t] : host.tallies)
        {
            // Turns the host's index into an id, which relies on hostParameterOrder matching the
            // order in which the processor registers its parameters.
            const auto& id = *ids::hostParameterOrder[index];
            // Compares the ids as text, not as pointers.
            const auto expected = std::any_of (c.changed.begin(), c.changed.end(), [&] (auto* e) { return *e == id; });
            EXPECT_EQ (t.valuesOutside, 0) << id << ": values outside a gesture";
            EXPECT_EQ (t.nestedBegins, 0) << id;
            if (! expected)
                EXPECT_EQ (t.values, 0) << id << " changed as well";
        }
        for (const auto* id : c.changed)
        {
            // Covers the opposite direction from the loop above: a listed parameter the host never
            // heard of gets a zeroed tally here, so the checks below fail for it.
            const auto& t = host.tallies[processor->getParameters().getParameter (*id)->getParameterIndex()];
            EXPECT_EQ (t.begins, 1) << *id;
            EXPECT_EQ (t.ends, 1) << *id;
            // A drag may send several values within its one gesture, so this asks for at least one
            // and not an exact number.
            EXPECT_GE (t.values, 1) << *id << " did not change";
        }
    }
}
