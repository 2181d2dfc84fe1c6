/*
 * Opens the real plug-in panel on a live processor and checks its layout, mouse behaviour,
 * parameter binding, step mode, value labels, A/B slots, meter mode and overlay painting. The
 * fixture owns the processor and the panel; the helpers below list the panel's controls or take
 * snapshots of the processor's values and view entries. A typical test changes one side, a control
 * or a parameter, and reads the other side back. Posted clicks and delayed updates need the
 * message queue pumped before the read, while timer work is often run by calling timerCallback
 * directly. Whatever points into a panel dies with it, so a test that closes the panel takes new
 * references from the reopened one.
 */
#include "PanelTestHelpers.h"

#include "../resources/ArtworkImages.h"
#include "editor/KeyboardModifiers.h"

#include <map>

using namespace testing_helpers;

namespace
{
    using Rect = juce::Rectangle<int>;

    // The component pointer is not owned: it points at a member of the panel the list was built
    // from, so a list must not outlive that panel. Resizing the panel leaves the pointers valid,
    // only the bounds change.
    struct Placed
    {
        const char* what;
        juce::Component* component;
        Rect design;
    };

    // Every control at its design rectangle (744 x 1378 design units).
    std::vector<Placed> designRectangles (PluginGUI& p)
    {
        // At a panel size of 744 x 1378 one design unit is one pixel, so these numbers compare
        // directly with getBounds(). Some rectangles overlap: the first meter mode button covers y
        // 700 to 753 while the level meter starts at y 720.
        std::vector<Placed> placed {
            { "Bypass", &p.bypassButton, { 8, 7, 45, 38 } },          { "OS", &p.osButton, { 56, 7, 45, 38 } },
            { "A/B switch", &p.abSwitch, { 524, 7, 80, 38 } },         { "copy", &p.copyButton, { 609, 7, 56, 38 } },
            { "LP SW", &p.lpActiveButton, { 166, 136, 65, 38 } },      { "LP Freq", &p.lpFreqSlider, { 141, 164, 119, 194 } },
            { "Voicing", &p.voicingSlider, { 67, 435, 100, 125 } },    { "Mix", &p.mixSlider, { 163, 435, 100, 125 } },
            { "Polarity", &p.polarityButton, { 88, 335, 56, 56 } },
            { "Main Out", &p.mainOutSlider, { 67, 574, 100, 125 } },   { "Trim Out", &p.trimOutSlider, { 161, 595, 70, 70 } },
            { "level meter", &p.levelMeter, { 82, 720, 170, 48 } },
            { "meter mode 1", &p.meterModeButtons[0], { 84, 700, 69, 53 } },
            { "meter mode 2", &p.meterModeButtons[1], { 179, 700, 69, 53 } },
            { "HP SW", &p.hpActiveButton, { 101, 810, 65, 38 } },      { "HP Freq", &p.hpFreqSlider, { 59, 838, 124, 236 } },
            { "Tremor Gain", &p.tremorSlider, { 260, 1079, 214, 135 } },
            { "LS SW", &p.lsActiveButton, { 68, 1102, 160, 38 } },     { "LS Gain", &p.lsGainSlider, { 39, 1130, 109, 161 } },
            { "LS Freq", &p.lsFreqSlider, { 148, 1149, 105, 140 } },   { "HS Freq", &p.hsFreqSlider, { 491, 1149, 104, 140 } },
            { "HS SW", &p.hsActiveButton, { 518, 1103, 160, 38 } },    { "HS Gain", &p.hsGainSlider, { 596, 1130, 109, 161 } },
            { "Dual Mono", &p.dualMonoButton, { 8, 1295, 45, 38 } },   { "Hammer SW", &p.hammerButton, { 8, 1336, 45, 38 } },
            { "preset browser", &p.presetBrowser, { 0, 8, 744, 482 } },
        };

        // Filled by position, and the five rectangles have the same type, so two swapped columns
        // still compile. The order is switch, frequency, type, gain, step switch.
        struct BandRects { PluginGUI::Band* band; Rect active, frequency, type, gain, step; };
        const BandRects bands[] {
            { &p.hb,  { 306, 130, 120, 54 }, { 307, 187, 129, 160 }, { 477, 133, 120, 42 }, { 483, 165, 119, 194 }, { 575, 235, 45, 45 } },
            { &p.hmb, { 300, 341, 120, 54 }, { 300, 398, 143, 176 }, { 496, 346, 120, 42 }, { 506, 381, 121, 203 }, { 598, 452, 45, 45 } },
            { &p.lmb, { 297, 564, 120, 54 }, { 294, 623, 155, 192 }, { 517, 569, 120, 42 }, { 532, 605, 119, 214 }, { 625, 683, 45, 45 } },
            { &p.lb,  { 310, 803, 120, 54 }, { 283, 861, 177, 219 }, { 538, 808, 120, 42 }, { 557, 843, 124, 236 }, { 655, 931, 45, 45 } },
        };
        for (const auto& b : bands)
        {
            placed.push_back ({ "band switch", &b.band->activeSwitch, b.active });
            placed.push_back ({ "band frequency", &b.band->frequency, b.frequency });
            // The stepped slider shares the frequency knob's rectangle exactly. Which of the two
            // takes the mouse is a matter of stacking and visibility, not of bounds.
            placed.push_back ({ "stepped frequency", &b.band->stepped, b.frequency });
            placed.push_back ({ "band type", &b.band->type, b.type });
            // The three buttons split the 120 wide type rectangle into columns of 40. For HB,
            // whose type rectangle starts at x 477, they start at 477, 517 and 557, and the last
            // one ends at 597, the rectangle's right edge.
            for (int i = 0; i < 3; ++i)
                placed.push_back ({ "band type button", &b.band->typeButtons[(size_t) i], b.type.withX (b.type.getX() + 40 * i).withWidth (40) });
            placed.push_back ({ "band gain", &b.band->gain, b.gain });
            placed.push_back ({ "step switch", &b.band->stepSwitch, b.step });
        }
        return placed;
    }

    // Both pointers refer to objects that live elsewhere: the control in the panel, the id either
    // in the ids namespace or in the band itself. A list is therefore good only while its panel is
    // open.
    struct Bound
    {
        juce::Component* control;
        const juce::String* id;
    };

    // The 41 bound controls in the order the panel attaches them.
    std::vector<Bound> boundControls (PluginGUI& p)
    {
        // The count adds up as 4 single controls, 4 x 4 from the loops over the bands, 9 in the
        // middle, 4 band types and 8 at the end: 41. The stepped sliders and the band type buttons
        // are absent, because they reach their parameters by another way than an attachment of
        // their own.
        std::vector<Bound> bound { { &p.dumpInfoToggle, &ids::infoDump }, { &p.bypassButton, &ids::bypass },
                                   { &p.polarityButton, &ids::polarity }, { &p.osButton, &ids::oversampling } };
        for (auto* b : p.bands) bound.push_back ({ &b->activeSwitch, &b->activeId });
        for (auto* b : p.bands) bound.push_back ({ &b->stepSwitch, &b->stepId });
        for (auto* b : p.bands) bound.push_back ({ &b->frequency, &b->frequencyId });
        for (auto* b : p.bands) bound.push_back ({ &b->gain, &b->gainId });
        const Bound middle[] {
            { &p.voicingSlider, &ids::voicing }, { &p.hammerButton, &ids::hammerActive }, { &p.hpActiveButton, &ids::hpActive },
            { &p.hpFreqSlider, &ids::hpFreq }, { &p.lpActiveButton, &ids::lpActive }, { &p.lpFreqSlider, &ids::lpFreq },
            { &p.tremorSlider, &ids::tremorGain }, { &p.mainOutSlider, &ids::mainOut }, { &p.trimOutSlider, &ids::trimOut } };
        bound.insert (bound.end(), std::begin (middle), std::end (middle));
        for (auto* b : p.bands) bound.push_back ({ &b->type, &b->typeId });
        const Bound last[] {
            { &p.lsActiveButton, &ids::lsActive }, { &p.lsFreqSlider, &ids::lsFreq }, { &p.lsGainSlider, &ids::lsGain },
            { &p.hsActiveButton, &ids::hsActive }, { &p.hsFreqSlider, &ids::hsFreq }, { &p.hsGainSlider, &ids::hsGain },
            { &p.mixSlider, &ids::mix }, { &p.dualMonoButton, &ids::dualMono } };
        bound.insert (bound.end(), std::begin (last), std::end (last));
        return bound;
    }

    // A snapshot in host order, compared with == by the tests. The comparison is exact, so a value
    // written back with even a tiny rounding difference counts as a change.
    std::array<float, ids::numHostParameters> parameterValues (PluginProcessor& processor)
    {
        std::array<float, ids::numHostParameters> values {};
        for (int i = 0; i < ids::numHostParameters; ++i)
            values[(size_t) i] = plainValue (processor, *ids::hostParameterOrder[i]);
        return values;
    }

    // The view's entries of the state; the modified marker is left out, since the browser
    // writes it itself whenever a swapped-in state becomes the current one.
    std::map<juce::String, juce::String> extraEntries (PluginProcessor& processor)
    {
        // Keyed by id, so two states compare equal whatever the order of their children. Should an
        // id occur twice, the later child wins.
        std::map<juce::String, juce::String> entries;
        for (const auto& child : processor.getParameters().state)
            if (child.getType().toString() == ids::extraType && child.getProperty ("id").toString() != ids::redDotState)
                entries[child.getProperty ("id").toString()] = child.getProperty ("value").toString();
        return entries;
    }

    // Calls paint() on the component alone: child components are not drawn, so a control lying
    // over the probed pixel can't hide the panel's own artwork. The image starts out fully
    // transparent.
    juce::Image paintOnly (juce::Component& component)
    {
        juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
        juce::Graphics g (image);
        component.paint (g);
        return image;
    }
}

using PanelTest = PanelFixture;

//==============================================================================
TEST_F (PanelTest, EveryControlSitsAtItsDesignRectangleAndScalesWithThePanel)
{
    auto& gui = openPanel (744, 1378);

    for (const auto& c : designRectangles (gui))
        EXPECT_EQ (c.component->getBounds(), c.design) << c.what << " " << c.component->getName();

    // The hidden relay toggle is never given a size.
    EXPECT_TRUE (gui.dumpInfoToggle.getBounds().isEmpty());
    // It must still be a child of the panel although it has no size.
    EXPECT_EQ (gui.dumpInfoToggle.getParentComponent(), &gui);

    // Half the design space: every coordinate halved and truncated.
    gui.setSize (372, 689);
    // The design rectangle is 307, 187, 129, 160. Position and size are truncated separately:
    // 153.5 gives 153, 93.5 gives 93 and 64.5 gives 64. Halving the right edge instead would give
    // 218, one more than the 217 that comes out here.
    EXPECT_EQ (gui.hb.frequency.getBounds(), Rect (153, 93, 64, 80));
    for (const auto& c : designRectangles (gui))
    {
        const auto d = c.design;
        EXPECT_EQ (c.component->getBounds(), Rect (d.getX() / 2, d.getY() / 2, d.getWidth() / 2, d.getHeight() / 2)) << c.what;
    }

    // Stacking: each stepped slider over its knob, each band's type buttons over its type
    // slider, the browser above everything.
    for (auto* band : gui.bands)
    {
        // A higher child index is painted later and gets the mouse first. Were the order turned
        // round, the knob would take the presses meant for the stepped slider.
        EXPECT_GT (gui.getIndexOfChildComponent (&band->stepped), gui.getIndexOfChildComponent (&band->frequency));
        for (auto& button : band->typeButtons)
            EXPECT_GT (gui.getIndexOfChildComponent (&button), gui.getIndexOfChildComponent (&band->type));
    }
    EXPECT_EQ (gui.getIndexOfChildComponent (&gui.presetBrowser), gui.getNumChildComponents() - 1);
    // Index 0 is the rearmost child.
    EXPECT_EQ (gui.getIndexOfChildComponent (&gui.dumpInfoToggle), 0);
}

TEST_F (PanelTest, SlidersDragAndHitByTheirLookStyle)
{
    // The design size matters here, because several of the expected sensitivities are multiples of
    // the control's height in pixels.
    auto& gui = openPanel (744, 1378);

    struct Case { const char* what; MSlider* slider; juce::Slider::SliderStyle style; int sensitivity; int hitShape; };
    // Sensitivity is the drag distance in pixels for the full range. The products keep the height
    // readable: LB Freq is 219 high, so 2 h is 438, and Trim Out is 70 high, so 3 h is 210. The
    // value 250 is what a juce::Slider has when nothing sets it.
    const Case cases[] {
        { "LB Freq, 2 h",      &gui.lb.frequency, juce::Slider::RotaryHorizontalVerticalDrag, 2 * 219, MSlider::circle },
        { "stepped, 2 h",      &gui.hmb.stepped,  juce::Slider::RotaryHorizontalVerticalDrag, 2 * 176, MSlider::circle },
        { "LB Gain, default",  &gui.lb.gain,      juce::Slider::RotaryVerticalDrag,           250,     MSlider::curve },
        { "Mix, 3 h",          &gui.mixSlider,    juce::Slider::RotaryHorizontalVerticalDrag, 3 * 125, MSlider::circle },
        { "HP Freq, default",  &gui.hpFreqSlider, juce::Slider::RotaryVerticalDrag,           250,     MSlider::curve },
        { "Tremor, default",   &gui.tremorSlider, juce::Slider::RotaryHorizontalVerticalDrag, 250,     MSlider::curve },
        { "type, whole",       &gui.lmb.type,     juce::Slider::RotaryHorizontalVerticalDrag, 250,     MSlider::wholeBounds },
        { "LS Freq, 2 h",      &gui.lsFreqSlider, juce::Slider::RotaryHorizontalVerticalDrag, 2 * 140, MSlider::circle },
        { "HS Gain, whole",    &gui.hsGainSlider, juce::Slider::RotaryVerticalDrag,           250,     MSlider::wholeBounds },
        { "Trim Out, 3 h",     &gui.trimOutSlider, juce::Slider::RotaryHorizontalVerticalDrag, 3 * 70, MSlider::circle },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (c.slider->getSliderStyle(), c.style);
        EXPECT_EQ (c.slider->getMouseDragSensitivity(), c.sensitivity);
        EXPECT_EQ (c.slider->getHitShape(), c.hitShape);
    }

    // Presses land on the artwork, not on the empty parts of each control's rectangle.
    struct Hit { const char* what; juce::Component* control; int x, y; bool hits; };
    // Coordinates are local to each control. The pairs straddle an edge where they can: the 120
    // wide HB switch takes x 95 but not 96, while the LMB switch, which has the same size, still
    // takes 96 and stops before 112. For Mix, the value label below the knob counts as part of the
    // control.
    const Hit hits[] {
        { "HB switch, inside",            &gui.hb.activeSwitch,  13, 11, true },
        { "HB switch, last row",          &gui.hb.activeSwitch,  95, 42, true },
        { "HB switch, right frame",       &gui.hb.activeSwitch,  96, 20, false },
        { "HB switch, bottom frame",      &gui.hb.activeSwitch,  50, 44, false },
        { "LMB switch, wider hit area",   &gui.lmb.activeSwitch, 96, 20, true },
        { "LMB switch, right frame",      &gui.lmb.activeSwitch, 112, 20, false },
        { "Mix, the knob's centre",       &gui.mixSlider,        50, 51, true },
        { "Mix, its value label",         &gui.mixSlider,        50, 100, true },
        { "Mix, beside the knob",         &gui.mixSlider,        96, 51, false },
        { "Mix, corner",                  &gui.mixSlider,        2, 2, false },
        { "LB Freq, the knob",            &gui.lb.frequency,     88, 89, true },
        { "LB Freq, corner",              &gui.lb.frequency,     2, 2, false },
        { "LB Gain, on its track",        &gui.lb.gain,          26, 13, true },
        { "LB Gain, empty right corner",  &gui.lb.gain,          120, 3, false },
        { "LB Gain, empty left corner",   &gui.lb.gain,          3, 230, false },
        { "HP Freq, on its track",        &gui.hpFreqSlider,     98, 13, true },
        { "HP Freq, empty left corner",   &gui.hpFreqSlider,     3, 3, false },
        { "Tremor, on its arch",          &gui.tremorSlider,     22, 21, true },
        { "Tremor, above the arch",       &gui.tremorSlider,     107, 10, false },
        { "type slider, anywhere",        &gui.lb.type,          1, 1, true },
    };
    // hitTest is asked directly, so neither stacking nor visibility plays a part. LB Freq can be
    // tested this way although the stepped slider lies on top of it.
    for (const auto& h : hits)
        EXPECT_EQ (h.control->hitTest (h.x, h.y), h.hits) << h.what;
}

TEST_F (PanelTest, EveryBoundControlMovesItsParameterAndFollowsIt)
{
    // Modifier keys change what some controls do: with Shift, a drag of Main Out also moves Trim
    // Out. Holding the keys at none keeps a key pressed on the test machine out of the result.
    KeyboardModifiers::ScopedOverride noKeys ({});
    auto& gui = openPanel();
    const auto bound = boundControls (gui);
    ASSERT_EQ (bound.size(), 41u);
    // The list and the panel must agree in number, so a newly attached control has to be added to
    // boundControls as well.
    EXPECT_EQ (gui.buttonAttachments.size() + gui.sliderAttachments.size(), 41u);

    for (const auto& b : bound)
    {
        SCOPED_TRACE (*b.id);
        auto* parameter = processor->getParameters().getParameter (*b.id);
        ASSERT_NE (parameter, nullptr);

        // The relay toggle is the one bound control that isn't named after its parameter.
        if (b.control != &gui.dumpInfoToggle)
            EXPECT_EQ (b.control->getName(), *b.id);

        if (auto* slider = dynamic_cast<juce::Slider*> (b.control))
        {
            // A quarter of the slider's travel, not of its value range, so skewed sliders are
            // covered too. The notification must be synchronous: the parameter is read on the very
            // next line.
            slider->setValue (slider->proportionOfLengthToValue (0.25), juce::sendNotificationSync);
            // The tolerance grows with the value: about 1.0 at 1000 Hz, but 0.001 at 0 dB. A fixed
            // one would be too tight for frequencies or too loose for gains.
            EXPECT_NEAR (plainValue (*processor, *b.id), slider->getValue(), 1.0e-3 * (1.0 + std::abs (slider->getValue())));

            // The other direction uses another point, 0.75. With the same value as before, a
            // slider that ignored its parameter would pass; the last check of this branch makes
            // sure that it really moved.
            setPlain (*processor, *b.id, parameter->convertFrom0to1 (0.75f));
            EXPECT_NEAR (slider->getValue(), plainValue (*processor, *b.id), 1.0e-3 * (1.0 + std::abs (slider->getValue())));
            EXPECT_NE (slider->getValue(), slider->proportionOfLengthToValue (0.25));
        }
        else if (auto* button = dynamic_cast<juce::Button*> (b.control))
        {
            // The starting state differs between the switches, so both directions are worked out
            // from it: a switch that starts on must write 0 and then come back on when the
            // parameter is set to 1.
            const auto before = button->getToggleState();
            button->setToggleState (! before, juce::sendNotificationSync);
            EXPECT_EQ (plainValue (*processor, *b.id), before ? 0.0f : 1.0f);

            setPlain (*processor, *b.id, before ? 1.0f : 0.0f);
            EXPECT_EQ (button->getToggleState(), before);
        }
        else
        {
            // A control of some third kind would otherwise pass through the loop without being
            // tested.
            ADD_FAILURE() << "neither a slider nor a button";
        }
    }
}

//==============================================================================
TEST_F (PanelTest, StepIndexIsTheNearestNominalStepTheLowerOneMidway)
{
    auto& gui = openPanel();

    struct Case { int band; int frequency; float index; };
    // Bands count from the lowest, 0 for LB up to 3 for HB. Midway cases: 35 lies 5 from both 30
    // and 40 and gives index 1, the lower step; 1250 between 1000 and 1500 also gives 1. A
    // frequency beyond either end takes the end step: 10 gives 0 and 30000 gives 8.
    const Case cases[] {
        { 0, 40, 2.0f },   { 0, 35, 1.0f },  { 0, 10, 0.0f },   { 0, 1000, 13.0f },  // LB 20, 30, 40 ... 400
        { 1, 125, 3.0f },  { 1, 85, 1.0f },  { 1, 5000, 13.0f },                     // LMB 70, 80, 90, 125 ... 1000
        { 2, 1500, 2.0f }, { 2, 1250, 1.0f }, { 2, 0, 0.0f },                        // HMB 800, 1000, 1500 ...
        { 3, 18000, 8.0f }, { 3, 4500, 1.0f }, { 3, 30000, 8.0f },                   // HB 2500, 4000, 5000 ... 18000
    };
    for (const auto& c : cases)
        EXPECT_EQ (gui.stepIndexForFrequency (c.band, c.frequency), c.index) << "band " << c.band << " at " << c.frequency;
}

TEST_F (PanelTest, SteppedSliderWritesNominalStepsOnlyInStepMode)
{
    auto& gui = openPanel();
    auto& lb = gui.lb;
    // Step mode must be on from the start, or the writes below would not happen for the wrong
    // reason.
    ASSERT_TRUE (lb.stepSwitch.getToggleState());
    // The slider's value is a table index, so its maximum is the number of steps less one: 13 for
    // the 14 LB steps and 8 for the 9 HB steps.
    EXPECT_EQ (lb.stepped.getMaximum(), 13.0);
    EXPECT_EQ (gui.hb.stepped.getMaximum(), 8.0);

    lb.stepped.setValue (3.0, juce::sendNotificationSync);
    pumpMessages (50);
    // The parameter receives the frequency found at index 3, not the slider's value 3.
    EXPECT_FLOAT_EQ (plainValue (*processor, ids::lbFreq), tables::lbNominalFrequencies[3]);

    // Alt+click returns to the first step, and so to the table's first frequency.
    lb.stepped.setValue (6.0, juce::sendNotificationSync);
    pumpMessages (50);
    // Starting from step 6 proves the reset: a slider already at 0 would pass without reacting to
    // the click at all.
    ASSERT_FLOAT_EQ (plainValue (*processor, ids::lbFreq), tables::lbNominalFrequencies[6]);
    // The event needs the left button's flag next to Alt, as a real press carries both.
    lb.stepped.mouseDown (eventAtCentre (lb.stepped, altKey.withFlags (juce::ModifierKeys::leftButtonModifier)));
    pumpMessages (50);
    EXPECT_EQ (lb.stepped.getValue(), 0.0);
    EXPECT_FLOAT_EQ (plainValue (*processor, ids::lbFreq), tables::lbNominalFrequencies[0]);

    // Step mode off: the stepped slider writes nothing.
    setPlain (*processor, ids::lbStep, 0.0f);
    ASSERT_FALSE (lb.stepSwitch.getToggleState());
    // Index 9 is far from the current 0, so a write would show in the parameter, which must still
    // hold the table's first frequency.
    lb.stepped.setValue (9.0, juce::sendNotificationSync);
    pumpMessages (50);
    EXPECT_FLOAT_EQ (plainValue (*processor, ids::lbFreq), tables::lbNominalFrequencies[0]);
}

// Guards against an editor that snaps parameters to its own steps while it opens. The values are
// picked off the nominal steps, so any such write would show.
TEST_F (PanelTest, OpeningTheEditorChangesNoParameter)
{
    KeyboardModifiers::ScopedOverride noKeys ({});
    setPlain (*processor, ids::lbFreq, 33.0f);      // between steps 1 and 2, step mode on
    // 1234 lies 234 above 1000 and 266 below 1500, so the nearest step is 1000, index 1.
    setPlain (*processor, ids::hmbFreq, 1234.0f);   // between steps 1 and 2, step mode on
    setPlain (*processor, ids::lmbStep, 0.0f);
    setPlain (*processor, ids::lmbFreq, 85.0f);     // between steps, step mode off
    setPlain (*processor, ids::hbFreq, 2600.0f);    // nearest is step 0
    // Taken after the parameters are set and before the editor exists, so the difference is the
    // editor's doing alone.
    const auto before = parameterValues (*processor);

    auto& window = openEditor();
    auto& gui = window.gui;
    render (window);
    pumpMessages (200);
    // Runs the periodic update by hand, on top of whatever ticks the pumping let through. A write
    // back that happens only at a later tick would show up here.
    for (int tick = 0; tick < 3; ++tick)
        gui.timerCallback (PluginGUI::controlsTimer);
    pumpMessages (100);

    // Exact comparison over the whole host list: LB pulled from 33 to the 30 it displays would
    // fail.
    EXPECT_EQ (parameterValues (*processor), before);

    // The stepped sliders show the nearest step and take the mouse where step mode is on.
    EXPECT_EQ (gui.lb.stepped.getValue(), 1.0);
    // The display rounds to a step while the parameter keeps its own value, 1234.
    EXPECT_EQ (gui.hmb.stepped.getValue(), 1.0);
    EXPECT_EQ (gui.hb.stepped.getValue(), 0.0);
    EXPECT_TRUE (gui.lb.stepped.isVisible());
    // LMB is the band with step mode off. Its stepped slider must be hidden, as it would otherwise
    // cover the knob and take its mouse events.
    EXPECT_FALSE (gui.lmb.stepped.isVisible());
    EXPECT_TRUE (gui.hb.stepped.isVisible());
}

TEST_F (PanelTest, StepSwitchesSetTheGainStepAndItsDecimals)
{
    auto& gui = openPanel();
    auto& hb = gui.hb;
    // A gain between two half steps, 3.0 and 3.5, that needs both decimals. It tells the two label
    // formats apart.
    setPlain (*processor, ids::hbGain, 3.25f);
    render (gui); // the looks make the value labels on their first paint
    auto* label = hb.gainLook.getValueLabel();
    ASSERT_NE (label, nullptr);

    ASSERT_TRUE (hb.stepSwitch.getToggleState());
    EXPECT_EQ (hb.gain.getIntervalOverride(), 0.5f);

    // triggerClick only posts the click, so the switch hasn't changed until the queue is pumped.
    hb.stepSwitch.triggerClick();
    pumpMessages (50);
    ASSERT_FALSE (hb.stepSwitch.getToggleState());
    EXPECT_EQ (hb.gain.getIntervalOverride(), 0.01f);
    EXPECT_EQ (label->getText(), "3.25");

    hb.stepSwitch.triggerClick();
    pumpMessages (50);
    EXPECT_EQ (hb.gain.getIntervalOverride(), 0.5f);
    // Compared with the slider's own text instead of a fixed string; the check after it makes sure
    // that the second decimal is gone.
    EXPECT_EQ (label->getText(), hb.gain.getTextFromValue (hb.gain.getValue()));
    EXPECT_NE (label->getText(), "3.25");

    // Both step lengths as a drag takes them.
    for (const auto& [on, interval] : { std::pair { true, 0.5f }, std::pair { false, 0.01f } })
    {
        setPlain (*processor, ids::hbStep, on ? 1.0f : 0.0f);
        // Calls the handler directly, so the result doesn't depend on when the click would arrive.
        gui.buttonClicked (&hb.stepSwitch);
        // A mouse drag passes its value through snapValue with a drag mode. Calling it the same
        // way makes the slider take up the interval that is read next.
        hb.gain.snapValue (1.0, juce::Slider::absoluteDrag);
        EXPECT_FLOAT_EQ ((float) hb.gain.getInterval(), interval);
    }
}

TEST_F (PanelTest, ValueLabelsFollowThePreferenceAndShift)
{
    // Starts with no keys held and is changed for each case by keys.set, so the real keyboard
    // never counts.
    KeyboardModifiers::ScopedOverride keys ({});

    struct Case
    {
        const char* what;
        juce::String defaultPreset;   // empty: the entry is missing; "none": no Default preset at all
        juce::String live;            // empty: the entry is missing
        bool shift;
        bool shown;
    };
    // With nothing stored anywhere the labels show, as they do for 2. In the fourth case the
    // Default preset is gone and the entry in the live state decides. The last case repeats the
    // second one with Shift, which overrides a stored 1.
    const Case cases[] {
        { "preference 2",                           "2", "",  false, true },
        { "preference 1",                           "1", "",  false, false },
        { "missing everywhere",                     "",  "",  false, true },
        { "no Default preset, the instance says 1", "none", "1", false, false },
        { "preference 1 with Shift held",           "1", "",  true,  true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Runs the fixture's own teardown and setup again, so no preset, entry or panel is carried
        // over from the case before. References to the old panel are void from here on.
        TearDown();
        SetUp();

        if (c.defaultPreset == "none")
            defaultPreset.deleteFile();
        else if (c.defaultPreset.isNotEmpty())
            processor->setDefaultPresetValue (c.defaultPreset, ids::globalLabels, ids::extraType);
        if (c.live.isNotEmpty())
            setExtra (ids::globalLabels, c.live);

        // The keys and the stored entries have to be in place before the panel opens and its label
        // timer is run.
        keys.set (c.shift ? shiftKey : juce::ModifierKeys());
        auto& gui = openPanel();
        // One direct tick brings the labels up to date without any waiting.
        gui.timerCallback (PluginGUI::valueLabelTimer);

        for (auto* look : gui.valueLabelLooks())
            EXPECT_EQ (look->isTextBoxShown(), c.shown);
        for (auto* band : gui.bands)
        {
            // Neither of these two looks shows a text box in any of the cases, not even under
            // Shift.
            EXPECT_FALSE (band->steppedLook.isTextBoxShown());
            EXPECT_FALSE (band->typeLook.isTextBoxShown());
        }

        // Releasing Shift hides them again at the next tick.
        if (c.shift)
        {
            keys.set ({});
            gui.timerCallback (PluginGUI::valueLabelTimer);
            for (auto* look : gui.valueLabelLooks())
                EXPECT_FALSE (look->isTextBoxShown());
        }
    }
}

TEST_F (PanelTest, MainOutAndTrimOutAreLinkedByTheModifierKeys)
{
    KeyboardModifiers::ScopedOverride keys ({});
    auto& gui = openPanel();

    // A drag of "Main Out" to +3 dB (or the host setting it there) with the keys held.
    struct Case { const char* what; juce::ModifierKeys mods; bool fromHost; float trimChange; };
    // Main Out goes from 0 to +3. Shift moves Trim Out by the same amount the other way, to -3;
    // Alt added to Shift moves it along, to +3. With Ctrl there is no link. Host changes never
    // drag Trim Out, even while Shift is down.
    const Case cases[] {
        { "no modifier",  {},                                                     false,  0.0f },
        { "Shift",        shiftKey,                                               false, -3.0f },
        { "Shift+Alt",    shiftKey.withFlags (juce::ModifierKeys::altModifier),  false,  3.0f },
        { "Ctrl+Shift",   shiftKey.withFlags (juce::ModifierKeys::ctrlModifier), false,  0.0f },
        { "host automation under Shift", shiftKey,                                true,   0.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Keys are released before the reset, so that moving Main Out back to 0 can't pull Trim
        // Out with it.
        keys.set ({});
        setPlain (*processor, ids::mainOut, 0.0f);
        setPlain (*processor, ids::trimOut, 0.0f);

        keys.set (c.mods);
        if (c.fromHost)
        {
            // Automation: a stream of values, not one.
            for (const auto value : { 1.0f, 2.0f, 3.0f })
                setPlain (*processor, ids::mainOut, value);
        }
        else
        {
            // As the slider's own mouse-down does, the press begins its drag.
            const juce::Slider::ScopedDragNotification drag (gui.mainOutSlider);
            // The link listens to the slider's mouse events, so it must see the press with its
            // modifiers before the value changes. With the value set first there would be no drag
            // to follow.
            gui.outputLink.mouseDown (eventAtCentre (gui.mainOutSlider, c.mods.withFlags (juce::ModifierKeys::leftButtonModifier)));
            gui.mainOutSlider.setValue (3.0, juce::sendNotificationSync);
        }
        pumpMessages (20);

        // Main Out must arrive at +3 in each case, linked or not: the link acts on Trim Out only.
        EXPECT_FLOAT_EQ (plainValue (*processor, ids::mainOut), 3.0f);
        EXPECT_FLOAT_EQ (plainValue (*processor, ids::trimOut), c.trimChange);
    }
}

//==============================================================================
TEST_F (PanelTest, ABSwitchSwapsWholeStatesAndCopyFillsTheOtherSlot)
{
    auto& gui = openPanel();
    // Two parameters and one view entry are changed, as a slot has to carry both kinds.
    setPlain (*processor, ids::lbGain, 3.0f);
    setPlain (*processor, ids::mix, 20.0f);
    setExtra (ids::ioMeterMode, 1);
    const auto paramsA = parameterValues (*processor);
    const auto extraA = extraEntries (*processor);

    // The first switch to B finds nothing stored there and keeps the settings.
    gui.abSwitch.setToggleState (true, juce::sendNotificationSync);
    // Slot 0 is A and slot 1 is B; the switch is on for B.
    EXPECT_EQ (processor->abSlot, 1);
    EXPECT_EQ (parameterValues (*processor), paramsA);

    // B now differs from A in the same three places, so a swap that forgets one of them shows.
    setPlain (*processor, ids::lbGain, -5.0f);
    setPlain (*processor, ids::mix, 80.0f);
    setExtra (ids::ioMeterMode, 2);

    gui.abSwitch.setToggleState (false, juce::sendNotificationSync);
    EXPECT_EQ (processor->abSlot, 0);
    EXPECT_EQ (parameterValues (*processor), paramsA);
    EXPECT_EQ (extraEntries (*processor), extraA);

    gui.abSwitch.setToggleState (true, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (plainValue (*processor, ids::lbGain), -5.0f);
    // Entries are compared as text, though the mode was set as a number.
    EXPECT_EQ (extra (ids::ioMeterMode), "2");

    // Back on A, copy A into B: B then holds A's settings.
    gui.abSwitch.setToggleState (false, juce::sendNotificationSync);
    gui.copyButton.triggerClick();
    pumpMessages (50);
    // Copying writes to the slot that isn't active, so the live settings must stay as they were.
    EXPECT_EQ (parameterValues (*processor), paramsA);
    gui.abSwitch.setToggleState (true, juce::sendNotificationSync);
    // B held a low band gain of -5 before the copy; now it must give A's 3 and the rest of A's
    // values.
    EXPECT_EQ (parameterValues (*processor), paramsA);
    EXPECT_EQ (extraEntries (*processor), extraA);

    // The slot survives a closed panel.
    panel.reset();
    auto& reopened = openPanel();
    // The active slot is kept in the processor, so the new panel has to take its switch position
    // from there.
    EXPECT_TRUE (reopened.abSwitch.getToggleState());
}

TEST_F (PanelTest, MeterModeHalvesStayInStepAndStoreTheMode)
{
    auto& gui = openPanel();
    auto& first = gui.meterModeButtons[0];
    auto& second = gui.meterModeButtons[1];

    // A missing entry shows Peak.
    EXPECT_TRUE (first.getToggleState());
    EXPECT_TRUE (second.getToggleState());
    EXPECT_EQ (gui.levelMeter.getMode(), IOMeter::peakMode);

    // The flag is for timer 0 to relay; here it stays to be seen.
    gui.stopTimer (PluginGUI::controlsTimer);

    // Either button flips the one shared mode, whichever was used last. The last two steps show
    // it: the second button goes to RMS and the first brings Peak back.
    struct Step { juce::Button* clicked; bool peak; };
    for (const auto& step : { Step { &first, false }, Step { &first, true }, Step { &second, false }, Step { &first, true } })
    {
        // Cleared before each click, so that finding it set afterwards proves that this click
        // raised it.
        processor->extraChangePending = false;
        step.clicked->triggerClick();
        pumpMessages (30);
        EXPECT_EQ (first.getToggleState(), step.peak);
        EXPECT_EQ (second.getToggleState(), step.peak);
        EXPECT_EQ (gui.levelMeter.getMode(), step.peak ? IOMeter::peakMode : IOMeter::rmsMode);
        // Stored as 2 for Peak and 1 for RMS.
        EXPECT_EQ (extra (ids::ioMeterMode), step.peak ? "2" : "1");
        EXPECT_TRUE (processor->extraChangePending.load());
    }

    // A stored RMS entry opens in RMS.
    setExtra (ids::ioMeterMode, 1);
    panel.reset();
    // The references taken above died with the old panel, so both halves are read from the new
    // one.
    auto& reopened = openPanel();
    EXPECT_FALSE (reopened.meterModeButtons[0].getToggleState());
    EXPECT_FALSE (reopened.meterModeButtons[1].getToggleState());
    EXPECT_EQ (reopened.levelMeter.getMode(), IOMeter::rmsMode);
}

TEST_F (PanelTest, BandTypeButtonsChooseTheType)
{
    auto& gui = openPanel();
    for (auto* band : gui.bands)
        for (int i : { 2, 0, 1 })
        {
            // In the order 2, 0, 1 each click asks for a type other than the one just set, so no
            // click can pass merely because the value was already there.
            band->typeButtons[(size_t) i].triggerClick();
            pumpMessages (20);
            EXPECT_FLOAT_EQ (plainValue (*processor, band->typeId), (float) i) << band->typeId;
        }
}

TEST_F (PanelTest, BandSwitchedOutDrawsItsOverlayByItsGain)
{
    // At the design size a position in the artwork is the same position on the panel, so one pair
    // of coordinates serves both images and the drawing.
    auto& gui = openPanel (744, 1378);
    const auto background = artwork::loadImage (artwork::panel (artwork::Panel::background));
    const auto overlay = artwork::loadImage (artwork::panel (artwork::Panel::lbOverlay));
    ASSERT_TRUE (background.isValid());
    ASSERT_TRUE (overlay.isValid());

    // The pixel where the LB overlay differs most from the background, and its channel.
    int bestX = 0, bestY = 0, channel = 0;
    float bestDifference = 0.0f;
    // Looking at every third pixel in both directions is enough to find a good spot and costs a
    // ninth of the reads.
    for (int y = 0; y < 1378; y += 3)
        for (int x = 0; x < 744; x += 3)
        {
            const auto o = overlay.getPixelAt (x, y), b = background.getPixelAt (x, y);
            const float diffs[] { (float) o.getRed() - b.getRed(), (float) o.getGreen() - b.getGreen(), (float) o.getBlue() - b.getBlue() };
            for (int ch = 0; ch < 3; ++ch)
            {
                // Weighted by the overlay's alpha: a difference of 100 at half alpha changes the
                // picture by only 50 and counts as such.
                const auto d = std::abs (diffs[ch]) * o.getFloatAlpha();
                if (d > bestDifference)
                    bestDifference = d, bestX = x, bestY = y, channel = ch;
            }
        }
    // The spot must change by more than 40 levels. Half a level of rounding then moves the
    // computed opacity by at most 0.0125, which stays inside the tolerance of 0.02 used below.
    ASSERT_GT (bestDifference, 40.0f);

    const auto component = [channel] (juce::Colour c) { return (float) (channel == 0 ? c.getRed() : channel == 1 ? c.getGreen() : c.getBlue()); };
    const auto o = overlay.getPixelAt (bestX, bestY);
    const auto b = background.getPixelAt (bestX, bestY);
    // Solves drawn = background + (overlay - background) x alpha x opacity for the opacity. With a
    // background of 50, an opaque overlay of 150 and a drawn value of 90, the result is 40 / 100 =
    // 0.4.
    const auto opacityDrawn = [&]
    {
        const auto drawn = paintOnly (gui).getPixelAt (bestX, bestY);
        return (component (drawn) - component (b)) / ((component (o) - component (b)) * o.getFloatAlpha());
    };

    EXPECT_NEAR (opacityDrawn(), 0.0f, 0.02f); // switched on: no overlay

    setPlain (*processor, ids::lbActive, 0.0f);
    setPlain (*processor, ids::lbGain, -12.0f);
    // The three points lie on a straight line, 0.7 plus 0.025 for each dB: -12 dB gives 0.4, 0 dB
    // gives 0.7 and +12 dB gives 1.0.
    EXPECT_NEAR (opacityDrawn(), 0.4f, 0.02f);
    setPlain (*processor, ids::lbGain, 0.0f);
    EXPECT_NEAR (opacityDrawn(), 0.7f, 0.02f);
    setPlain (*processor, ids::lbGain, 12.0f);
    EXPECT_NEAR (opacityDrawn(), 1.0f, 0.02f);
}
