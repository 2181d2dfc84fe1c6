/*
 * Drives sliders, toggle buttons and the slider linker directly with made-up mouse events and key
 * states, without a window. The hit tests are tables of rows, each building a fresh control,
 * sizing it and asking about one point. The linker tests share a fixture that plays a gesture in a
 * fixed order: hold the keys, press a slider, then set its value step by step. Each step notifies
 * synchronously, so the other slider can be checked on the next line.
 */
#include "editor/KeyboardModifiers.h"
#include "editor/MSlider.h"
#include "editor/MToggleButton.h"
#include "editor/SliderLinker.h"

#include <gtest/gtest.h>

namespace
{
    const juce::ModifierKeys noKeys;
    const juce::ModifierKeys shift { juce::ModifierKeys::shiftModifier };
    const juce::ModifierKeys shiftAlt { juce::ModifierKeys::shiftModifier | juce::ModifierKeys::altModifier };
    const juce::ModifierKeys ctrlShift { juce::ModifierKeys::shiftModifier | juce::ModifierKeys::ctrlModifier };
    const juce::ModifierKeys ctrlShiftAlt { juce::ModifierKeys::shiftModifier | juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier };
    const juce::ModifierKeys alt { juce::ModifierKeys::altModifier };

    // A left-button event on `component`, as the toolkit would deliver it.
    juce::MouseEvent mouseEvent (juce::Component& component, juce::Point<float> position, juce::Point<float> downPosition,
                                 juce::ModifierKeys keys = {})
    {
        const auto now = juce::Time::getCurrentTime();
        // After the tilts come the event component, the originator, the event time, the press
        // position, the press time, the click count and the dragged flag. The left-button flag is
        // added to the caller's keys, so a test names only the keyboard part.
        return { juce::Desktop::getInstance().getMainMouseSource(), position,
                 keys.withFlags (juce::ModifierKeys::leftButtonModifier),
                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                 juce::MouseInputSource::defaultTiltY, &component, &component, now, downPosition, now, 1, false };
    }
}

//==============================================================================
struct SliderHitCase
{
    const char* what;
    // Plain integers rather than enumerators, so that rows can also pass values that name no shape
    // or curve, such as shape 3 and curve kind 7.
    int shape, curveKind;
    int width, height;
    int x, y;
    bool hits;
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay in the same
// one as the struct. Without it a failing row would be printed as raw bytes.
void PrintTo (const SliderHitCase& c, std::ostream* os) { *os << c.what; }

class MSliderHitTest : public ::testing::TestWithParam<SliderHitCase> {};

TEST_P (MSliderHitTest, FollowsTheKnobsShape)
{
    const auto& c = GetParam();

    MSlider slider ("s");
    slider.setSize (c.width, c.height);
    slider.setHitShape (c.shape);
    slider.setCurveKind (c.curveKind);
    slider.setCircle (1.0f, 0.816f, 1.0f);         // the band knobs' circle
    // Set for every row, though only the rectangle rows depend on it. On 100 x 100 it covers 25 up
    // to but not including 75 on both axes, so 74 hits and 75 misses.
    slider.setHitRectangle ({ 0.25f, 0.25f, 0.5f, 0.5f });

    // Besides the knob's shape, the label rectangle hits too. On 100 x 100 the default one spans x
    // 10 to 90 and y 80 to 100, so (50, 95) hits even with an unknown curve, while (95, 95)
    // misses.
    EXPECT_EQ (slider.hitTest (c.x, c.y), c.hits) << c.what;
}

// The curve kind 1 arc of a 120 x 200 slider runs from (24, 10) to (36, 170) through
// (70.5, 82.5), where it is nearly vertical; kind 0 mirrors it through (49.5, 82.5); kind 2
// on 214 x 135 peaks at about (108, 61.6). The default label rectangle is (0.1, 0.8, 0.8, 0.2).
INSTANTIATE_TEST_SUITE_P (Shapes, MSliderHitTest, ::testing::Values (
    SliderHitCase { "circle: inside",                     MSlider::circle, 0, 100, 100,  50,  40, true },
    SliderHitCase { "circle: label rectangle",            MSlider::circle, 0, 100, 100,  50,  95, true },
    SliderHitCase { "circle: corner",                     MSlider::circle, 0, 100, 100,   2,   2, false },
    SliderHitCase { "circle: right of the label",         MSlider::circle, 0, 100, 100,  95,  95, false },
    SliderHitCase { "curve 1: on the arc",                MSlider::curve,  1, 120, 200,  70,  82, true },
    SliderHitCase { "curve 1: 8 px beside the arc",       MSlider::curve,  1, 120, 200,  78,  82, true },
    SliderHitCase { "curve 1: 15 px beside the arc",      MSlider::curve,  1, 120, 200,  86,  82, false },
    SliderHitCase { "curve 1: inside the bulge",          MSlider::curve,  1, 120, 200,  40,  82, false },
    SliderHitCase { "curve 1: top right corner",          MSlider::curve,  1, 120, 200, 115,   5, false },
    SliderHitCase { "curve 1: bottom right corner",       MSlider::curve,  1, 120, 200, 115, 195, false },
    SliderHitCase { "curve 1: label rectangle",           MSlider::curve,  1, 120, 200,  60, 190, true },
    SliderHitCase { "curve 0: on the arc",                MSlider::curve,  0, 120, 200,  50,  82, true },
    SliderHitCase { "curve 0: where kind 1 would hit",    MSlider::curve,  0, 120, 200,  72,  82, false },
    SliderHitCase { "curve 2: on the arch",               MSlider::curve,  2, 214, 135, 108,  61, true },
    SliderHitCase { "curve 2: above the arch",            MSlider::curve,  2, 214, 135, 108,  20, false },
    SliderHitCase { "unknown curve: only the label",      MSlider::curve,  7, 100, 100,  50,  95, true },
    SliderHitCase { "unknown curve: not the centre",      MSlider::curve,  7, 100, 100,  50,  40, false },
    SliderHitCase { "rectangle: top left corner",         MSlider::rectangle, 0, 100, 100, 25, 25, true },
    SliderHitCase { "rectangle: inside the far edges",    MSlider::rectangle, 0, 100, 100, 74, 74, true },
    SliderHitCase { "rectangle: right edge excluded",     MSlider::rectangle, 0, 100, 100, 75, 50, false },
    SliderHitCase { "whole bounds",                       MSlider::wholeBounds, 0, 100, 100, 0, 0, true },
    SliderHitCase { "unknown shape: whole bounds",        3, 0, 100, 100, 99, 99, true }
));

TEST (MSlider, LabelRectangleFollowsItsProportionsAtEveryHitTest)
{
    MSlider slider;
    slider.setHitShape (MSlider::circle);
    slider.setCircle (1.0f, 0.816f, 1.0f);
    slider.setSize (100, 100);

    // Called so that the rectangle is read after a hit test; the result does not matter here.
    slider.hitTest (0, 0);
    EXPECT_EQ (slider.getLabelRectangle(), juce::Rectangle<float> (10.0f, 80.0f, 80.0f, 20.0f));

    slider.setLabelProportions ({ 0.05f, 0.72f, 0.9f, 0.3f });
    slider.setSize (200, 250);
    // At 200 x 250 the old proportions would give x 20 to 180 and y 200 to 250, which leaves (15,
    // 190) out. The new ones start at x 0.05 * 200 = 10 and y 0.72 * 250 = 180, which takes it in.
    EXPECT_TRUE (slider.hitTest (15, 190));  // only inside the new label rectangle
    EXPECT_EQ (slider.getLabelRectangle(), juce::Rectangle<float> (10.0f, 180.0f, 180.0f, 75.0f));
}

// The band gain sliders move in 0.5 dB steps while their step switch is on and in 0.01 dB
// steps otherwise; the new interval must already apply to the drag step that follows it.
TEST (MSlider, IntervalOverrideAppliesFromTheNextDragStep)
{
    MSlider slider ("gain");
    slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    // The arguments are start, end, interval, skew and symmetric skew. With the symmetric flag the
    // skew works outwards from the centre, 0 dB, so drags are finest there.
    slider.setNormalisableRange ({ -12.0, 12.0, 0.01, 0.6, true });
    slider.setMouseDragSensitivity (240);     // 0.1 dB per pixel
    slider.setSize (120, 200);

    const auto drag = [&slider] (float pixelsUp)
    {
        const juce::Point<float> start { 60.0f, 100.0f };
        // A drag is measured from the value held at the press, so each run has to start from 0
        // again for the results to be comparable.
        slider.setValue (0.0, juce::dontSendNotification);
        slider.mouseDown (mouseEvent (slider, start, start));
        // Screen y grows downwards, so moving up subtracts. The press position stays at the start,
        // because the slider works from the distance between the two.
        slider.mouseDrag (mouseEvent (slider, start.translated (0.0f, -pixelsUp), start));
        slider.mouseUp (mouseEvent (slider, start.translated (0.0f, -pixelsUp), start));
        return slider.getValue();
    };

    // 40 pixels up from 0 dB reach about 1.9 dB on this skewed range.
    const auto plain = drag (40.0f);
    // 40 of 240 pixels move the proportion from 0.5 to 0.667, a third of the way from centre to
    // end. The skew turns that into 12 * (1/3)^(1/0.6), about 1.92 dB; a linear range would give 4
    // dB.
    EXPECT_GT (plain, 1.5);
    EXPECT_NE (std::fmod (plain, 0.5), 0.0) << "without an override the drag keeps the fine steps";

    slider.setIntervalOverride (0.5f);
    // The same drag must land on the nearest half step: 1.92 / 0.5 is about 3.85, which rounds to
    // 4 and gives 2.0 dB.
    EXPECT_DOUBLE_EQ (drag (40.0f), std::round (plain / 0.5) * 0.5);
    EXPECT_DOUBLE_EQ (slider.getInterval(), 0.5);
    EXPECT_DOUBLE_EQ (slider.getSkewFactor(), 0.6) << "the skew is kept";
    EXPECT_TRUE (slider.isSymmetricSkew());

    slider.setIntervalOverride (0.01f);
    EXPECT_NEAR (drag (40.0f), plain, 0.0001) << "back to the fine steps";
    // 0.01f widened to double is not exactly 0.01, hence the tolerance; 0.5f is exact, so the
    // check above can be strict.
    EXPECT_NEAR (slider.getInterval(), 0.01, 1.0e-6);
}

//==============================================================================
struct ButtonHitCase
{
    const char* what;
    // Fractions of the button's size, as x, y, width and height.
    juce::Rectangle<float> proportions;
    int x, y;
    bool hits;
};

void PrintTo (const ButtonHitCase& c, std::ostream* os) { *os << c.what; }

class MToggleButtonHitTest : public ::testing::TestWithParam<ButtonHitCase> {};

TEST_P (MToggleButtonHitTest, IgnoresTheArtworksFrame)
{
    const auto& c = GetParam();

    MToggleButton button ("tl_k731_eq1act_btn");
    button.setSize (120, 54);
    button.setHitRectangle (c.proportions);

    // Edges may fall between whole pixels: the top at 0.2 * 54 = 10.8 makes y 10 miss and y 11
    // hit, and the bottom at 43.2 makes y 44 miss.
    EXPECT_EQ (button.hitTest (c.x, c.y), c.hits) << c.what;
}

// A 120 x 54 band switch: LB and HB use (0.1, 0.2, 0.7, 0.6), so x in [12, 96) and y in
// [10.8, 43.2); LMB and HMB use (0.1, 0.2, 0.83, 0.6), so x in [12, 111.6).
INSTANTIATE_TEST_SUITE_P (BandSwitches, MToggleButtonHitTest, ::testing::Values (
    ButtonHitCase { "LB/HB: near the top left",   { 0.1f, 0.2f, 0.7f, 0.6f },  13, 11, true },
    ButtonHitCase { "LB/HB: near the far corner", { 0.1f, 0.2f, 0.7f, 0.6f },  95, 42, true },
    ButtonHitCase { "LB/HB: right edge",          { 0.1f, 0.2f, 0.7f, 0.6f },  96, 20, false },
    ButtonHitCase { "LB/HB: below the bottom",    { 0.1f, 0.2f, 0.7f, 0.6f },  50, 44, false },
    ButtonHitCase { "LB/HB: left frame",          { 0.1f, 0.2f, 0.7f, 0.6f },  11, 20, false },
    ButtonHitCase { "LB/HB: top frame",           { 0.1f, 0.2f, 0.7f, 0.6f },  50, 10, false },
    ButtonHitCase { "LMB/HMB: wider",             { 0.1f, 0.2f, 0.83f, 0.6f }, 111, 20, true },
    ButtonHitCase { "LMB/HMB: right edge",        { 0.1f, 0.2f, 0.83f, 0.6f }, 112, 20, false },
    ButtonHitCase { "default: a corner",          { 0.0f, 0.0f, 1.0f, 1.0f },  0, 0, true },
    ButtonHitCase { "default: the far corner",    { 0.0f, 0.0f, 1.0f, 1.0f },  119, 53, true }
));

TEST (MToggleButton, NameIsTheComponentNameOnly)
{
    MToggleButton named ("tl_k731_os_btn");
    EXPECT_EQ (named.getName(), "tl_k731_os_btn");
    // A juce::Button constructed with a name takes it as its text as well, so the text has to be
    // emptied for the name not to show as a caption.
    EXPECT_TRUE (named.getButtonText().isEmpty());

    MToggleButton unnamed;
    EXPECT_TRUE (unnamed.getName().isEmpty());
}

//==============================================================================
// "Main Out" and "Trim Out": the linker's two sliders, both at 0 dB.
class SliderLinkerTest : public ::testing::Test
{
protected:
    SliderLinkerTest()
    {
        for (auto* s : { &mainOut, &trimOut })
        {
            s->setRange (-12.0, 12.0, 0.01);
            // The linker member already exists when this body runs, so the starting values are set
            // silently to keep them from counting as movements.
            s->setValue (0.0, juce::dontSendNotification);
            s->setSize (100, 125);
        }
    }

    // A press on the slider: as the slider's own mouse-down does, it begins the slider's
    // drag (which lasts until the next press), and the linker hears the press after it.
    void press (juce::Slider& slider)
    {
        // Ends the old drag before the new one starts. With the assignment alone the new
        // notification would be constructed first, and pressing the same slider twice would send
        // its start before the previous end.
        drag.reset();
        drag = std::make_unique<juce::Slider::ScopedDragNotification> (slider);
        linker.mouseDown (mouseEvent (slider, { 50.0f, 50.0f }, { 50.0f, 50.0f }, keys));
    }

    // One drag step: the slider's value as a drag would set it.
    static void dragTo (juce::Slider& slider, double value)
    {
        // Synchronous, so the linker has moved the follower by the time this returns and no
        // message loop is needed.
        slider.setValue (value, juce::sendNotificationSync);
    }

    // Keys reach the linker in two ways: in the event of the next press, and through the keyboard
    // override, which is how a change in the middle of a drag gets there without a press.
    void hold (juce::ModifierKeys newKeys)
    {
        keys = newKeys;
        keyboard.set (keys);
    }

    // The order of these members matters. The linker refers to both sliders, so they come first;
    // destruction runs in reverse, so an open drag ends while the linker and the sliders still
    // exist.
    juce::Slider mainOut, trimOut;
    SliderLinker linker { mainOut, trimOut };
    juce::ModifierKeys keys;
    KeyboardModifiers::ScopedOverride keyboard { {} };
    std::unique_ptr<juce::Slider::ScopedDragNotification> drag;
};

struct LinkCase
{
    const char* what;
    juce::ModifierKeys keys;
    // How far the follower moves for each dB of the driver: -1 is the opposite direction, 1 the
    // same, and 0 means no link.
    double followerPerDriver;
};

void PrintTo (const LinkCase& c, std::ostream* os) { *os << c.what; }

class SliderLinkerModes : public SliderLinkerTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P (SliderLinkerModes, FollowerMovesByTheModifiersMode)
{
    const auto& c = GetParam();

    for (const auto firstDrives : { true, false })
    {
        auto& driver = firstDrives ? mainOut : trimOut;
        auto& follower = firstDrives ? trimOut : mainOut;
        // The second pass finds the values of the first still in place, so both sliders go back to
        // 0, silently because the earlier gesture is still open.
        driver.setValue (0.0, juce::dontSendNotification);
        follower.setValue (0.0, juce::dontSendNotification);

        hold (c.keys);
        press (driver);

        // The first step counts too: the press began the gesture.
        for (const auto value : { 1.0, 2.0, 3.0 })
            dragTo (driver, value);

        // The steps are absolute values, so the driver has moved 3 in all and Shift gives -3. If
        // the first step only took references, the follower would end at -2.
        EXPECT_DOUBLE_EQ (follower.getValue(), 3.0 * c.followerPerDriver)
            << c.what << (firstDrives ? ", Main Out driving" : ", Trim Out driving");
        EXPECT_DOUBLE_EQ (driver.getValue(), 3.0);
    }
}

INSTANTIATE_TEST_SUITE_P (Keys, SliderLinkerModes, ::testing::Values (
    LinkCase { "no modifier",    noKeys,        0.0 },
    LinkCase { "Shift",          shift,        -1.0 },
    LinkCase { "Shift+Alt",      shiftAlt,      1.0 },
    LinkCase { "Ctrl+Shift",     ctrlShift,     0.0 },
    LinkCase { "Ctrl+Shift+Alt", ctrlShiftAlt,  0.0 },
    LinkCase { "Alt",            alt,           0.0 }
));

TEST_F (SliderLinkerTest, ModeChangeMidDragTakesNewReferences)
{
    hold (noKeys);
    press (mainOut);
    dragTo (mainOut, 1.0);
    EXPECT_DOUBLE_EQ (trimOut.getValue(), 0.0);

    // Shift pressed mid-drag links from here on, relative to the values now.
    hold (shift);
    // The step that first sees the new mode takes the current values, 2 and 0, as references and
    // moves nothing. The next one, to 4, gives 0 - (4 - 2) = -2.
    dragTo (mainOut, 2.0);
    EXPECT_DOUBLE_EQ (trimOut.getValue(), 0.0);
    dragTo (mainOut, 4.0);
    EXPECT_DOUBLE_EQ (trimOut.getValue(), -2.0);

    // Alt added: the same direction, from the values at this change.
    hold (shiftAlt);
    // References are now 5 and -2, so the step to 6 adds 1 and gives -1.
    dragTo (mainOut, 5.0);
    EXPECT_DOUBLE_EQ (trimOut.getValue(), -2.0);
    dragTo (mainOut, 6.0);
    EXPECT_DOUBLE_EQ (trimOut.getValue(), -1.0);

    // Ctrl cancels; so does letting go of the keys.
    hold (ctrlShiftAlt);
    dragTo (mainOut, 7.0);
    hold (noKeys);
    dragTo (mainOut, 8.0);
    EXPECT_DOUBLE_EQ (trimOut.getValue(), -1.0);
}

TEST_F (SliderLinkerTest, PlainPressDropsTheReferencesOfAnEarlierGesture)
{
    hold (shift);
    press (mainOut);
    dragTo (mainOut, 3.0);
    EXPECT_DOUBLE_EQ (trimOut.getValue(), -3.0);

    // A plain gesture on Trim Out, then Shift held before it moves: the link starts from
    // the values at that moment, not from the first gesture's references.
    hold (noKeys);
    // No drag step runs while the keys are up, so this press is what tells the linker that the
    // Shift gesture is over.
    press (trimOut);
    hold (shift);
    dragTo (trimOut, -2.0);
    // With the first gesture's references, 0 and 0, this step would have put Main Out at 2. It
    // stays at 3, and the next step moves it by -1 from there.
    EXPECT_DOUBLE_EQ (mainOut.getValue(), 3.0);
    dragTo (trimOut, -1.0);
    EXPECT_DOUBLE_EQ (mainOut.getValue(), 2.0);
}

TEST_F (SliderLinkerTest, FollowerStopsAtItsRangeAndTheDriverKeepsGoing)
{
    trimOut.setValue (-10.0, juce::dontSendNotification);
    hold (shift);
    press (mainOut);
    dragTo (mainOut, 5.0);

    EXPECT_DOUBLE_EQ (mainOut.getValue(), 5.0);
    // -10 - 5 = -15 lies below the range, so the follower rests at -12.
    EXPECT_DOUBLE_EQ (trimOut.getValue(), -12.0);
}
