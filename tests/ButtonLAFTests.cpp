#include <gtest/gtest.h>

#include "LookTestHelpers.h"
#include "TestHelpers.h"
#include "../resources/ArtworkImages.h"
#include "editor/ButtonLAF.h"

#include <vector>

using look_helpers::samePixel;

namespace
{
    // Every button style with artwork, and how many states its picture stacks.
    struct StyleCase { int style; int states; };
    const StyleCase imageStyles[] = {
        { 2, 2 }, { 3, 2 }, { 4, 2 }, { 5, 2 }, { 8, 2 }, { 9, 2 }, { 10, 2 }, { 11, 2 }, { 12, 2 }, { 13, 2 },
        { 14, 2 }, { 15, 2 }, { 16, 2 }, { 17, 4 }, { 18, 2 }, { 21, 2 }, { 22, 2 }, { 23, 2 }, { 24, 2 },
        { 25, 2 }, { 26, 2 }, { 27, 2 }, { 28, 2 }, { 29, 2 }, { 30, 2 }, { 31, 2 }, { 32, 2 }, { 34, 2 },
    };

    // One toggle drawn by one look, at the size of one state of the look's picture, so that a
    // state lands on the button pixel for pixel.
    struct ButtonRig
    {
        ButtonRig (int style, bool momentary = false, int width = 0, int height = 0) : look (style, momentary)
        {
            button.setClickingTogglesState (true);
            button.setLookAndFeel (&look);
            button.setSize (width, height);
            look.updateGeometry ((float) width, (float) height);
        }

        ~ButtonRig() { button.setLookAndFeel (nullptr); }

        juce::Image render (bool highlighted = false, bool down = false)
        {
            juce::Image image (juce::Image::ARGB, button.getWidth(), button.getHeight(), true);
            juce::Graphics g (image);
            look.drawToggleButton (g, button, highlighted, down);
            return image;
        }

        LAFs::ButtonLAF look;
        juce::ToggleButton button;
    };

    // Where the states are compared: a spread of points, plus the pixel where the first two
    // states differ most, so that a look showing the wrong state cannot pass.
    std::vector<juce::Point<int>> probesFor (const juce::Image& strip, int stateHeight)
    {
        const int w = strip.getWidth();
        std::vector<juce::Point<int>> probes;
        for (auto f : { juce::Point<float> (0.5f, 0.5f), { 0.25f, 0.4f }, { 0.75f, 0.6f }, { 0.5f, 0.15f }, { 0.15f, 0.85f } })
            probes.push_back ({ (int) (f.x * (float) w), (int) (f.y * (float) stateHeight) });

        juce::Point<int> mostDifferent;
        int largest = -1;
        for (int y = 0; y < stateHeight; ++y)
            for (int x = 0; x < w; ++x)
            {
                const auto a = strip.getPixelAt (x, y), b = strip.getPixelAt (x, stateHeight + y);
                const int d = std::abs ((int) a.getRed() - (int) b.getRed()) + std::abs ((int) a.getGreen() - (int) b.getGreen())
                            + std::abs ((int) a.getBlue() - (int) b.getBlue()) + std::abs ((int) a.getAlpha() - (int) b.getAlpha());
                if (d > largest)
                {
                    largest = d;
                    mostDifferent = { x, y };
                }
            }
        probes.push_back (mostDifferent);
        return probes;
    }

    juce::Colour faded (juce::Colour c, float opacity) { return c.withAlpha ((juce::uint8) juce::roundToInt (c.getAlpha() * opacity)); }

    struct CountingListener : juce::Button::Listener
    {
        void buttonClicked (juce::Button*) override { ++clicks; }
        void buttonStateChanged (juce::Button*) override { ++stateChanges; }
        int clicks = 0, stateChanges = 0;
    };
}

// Each look shows the state of its strip that the button's state asks for: off, on, off
// while hovered, on while pressed, the off artwork at 60 % when inactive (even while on),
// and style 26 with its overlay over the current state.
TEST (ButtonLAF, EveryStyleShowsTheExpectedStateOfItsStrip)
{
    for (const auto& c : imageStyles)
    {
        SCOPED_TRACE ("style " + std::to_string (c.style));
        const auto strip = artwork::loadImage (artwork::button (c.style));
        ASSERT_TRUE (strip.isValid());
        const int w = strip.getWidth(), stateHeight = strip.getHeight() / c.states;
        const auto probes = probesFor (strip, stateHeight);

        ButtonRig rig (c.style, false, w, stateHeight);
        EXPECT_EQ (rig.look.getStateCount(), c.states);
        EXPECT_EQ (rig.look.getStateImages().size(), c.states);

        struct Look { const char* name; bool on, highlighted, down, inactive, overlay; int state; float opacity; };
        std::vector<Look> looks = {
            { "off",               false, false, false, false, false, 0, 1.0f },
            { "on",                true,  false, false, false, false, 1, 1.0f },
            { "over",              false, true,  false, false, false, 0, 1.0f },
            { "down",              true,  true,  true,  false, false, 1, 1.0f },
            { "inactive, on",      true,  false, false, true,  false, 0, LAFs::ButtonLAF::inactiveOpacity },
            { "inactive, off",     false, false, false, true,  false, 0, LAFs::ButtonLAF::inactiveOpacity },
        };
        if (c.style == 26)
        {
            looks.push_back ({ "overlay, off", false, false, false, false, true, 0, 1.0f });
            looks.push_back ({ "overlay, on",  true,  false, false, false, true, 1, 1.0f });
        }

        const auto overlay = artwork::loadImage (artwork::buttonOverlay (26));
        bool probesTellStatesApart = false;

        for (const auto& look : looks)
        {
            SCOPED_TRACE (look.name);
            rig.button.setToggleState (look.on, juce::dontSendNotification);
            rig.look.setInactiveLook (look.inactive ? 1 : 0);
            rig.look.setOverlayShown (look.overlay);
            const auto image = rig.render (look.highlighted, look.down);

            // The expected picture: the state, composited with the overlay when shown.
            juce::Image expected (juce::Image::ARGB, w, stateHeight, true);
            {
                juce::Graphics g (expected);
                g.drawImageAt (strip.getClippedImage ({ 0, look.state * stateHeight, w, stateHeight }), 0, 0);
                if (look.overlay)
                    g.drawImage (overlay, expected.getBounds().toFloat());
            }

            for (const auto& p : probes)
            {
                const auto want = faded (expected.getPixelAt (p.x, p.y), look.opacity);
                const auto got = image.getPixelAt (p.x, p.y);
                EXPECT_TRUE (samePixel (got, want)) << "at " << p.toString() << ": " << look_helpers::describe (got)
                                                    << ", expected " << look_helpers::describe (want);
                if (look.state == 1 && ! look.overlay && ! samePixel (strip.getPixelAt (p.x, p.y), strip.getPixelAt (p.x, stateHeight + p.y)))
                    probesTellStatesApart = true;
            }
        }
        EXPECT_TRUE (probesTellStatesApart);
        rig.look.setOverlayShown (false);
    }
}

TEST (ButtonLAF, StylesWithoutArtworkDrawNothing)
{
    for (int style : { 0, 1, 6, 19, 20, 35 })
    {
        SCOPED_TRACE (style);
        ButtonRig rig (style, false, 40, 42);
        EXPECT_TRUE (rig.look.getStateImages().isEmpty());
        for (bool on : { false, true })
        {
            rig.button.setToggleState (on, juce::dontSendNotification);
            EXPECT_TRUE (look_helpers::isClear (rig.render()));
            EXPECT_TRUE (look_helpers::isClear (rig.render (true, true)));
        }
    }
}

// The picture is placed by the geometry its owner gives; values not above 0 mean the
// button's own size and centre, and an image height counts only with an image width.
TEST (ButtonLAF, ImageRectangleFollowsTheGeometry)
{
    struct Case { float w, h, iw, ih, cx, cy; juce::Rectangle<float> expected; };
    const Case cases[] = {
        { 56, 84, 0, 0, 0, 0,       { 0, 0, 56, 84 } },
        { 28, 42, 0, 0, 0, 0,       { 0, 0, 28, 42 } },
        { 100, 50, 40, 20, 30, 25,  { 10, 15, 40, 20 } },
        { 100, 50, 0, 20, 0, 0,     { 0, 0, 100, 50 } },
        { 100, 50, 60, 0, 0, 0,     { 20, 0, 60, 50 } },
        { 100, 50, -1, -1, -1, -1,  { 0, 0, 100, 50 } },
    };

    for (const auto& c : cases)
    {
        ButtonRig rig (2, false, (int) c.w, (int) c.h);
        rig.look.updateGeometry (c.w, c.h, c.iw, c.ih, c.cx, c.cy);
        rig.render();
        EXPECT_EQ (rig.look.getImageRectangle(), c.expected);
    }

    // Before the owner lays it out, a look assumes 90 x 90.
    LAFs::ButtonLAF look (2);
    juce::ToggleButton button;
    button.setSize (45, 38);
    juce::Image image (juce::Image::ARGB, 45, 38, true);
    juce::Graphics g (image);
    look.drawToggleButton (g, button, false, false);
    EXPECT_EQ (look.getImageRectangle(), juce::Rectangle<float> (0, 0, 90, 90));
}

// The copy button's second look (states 2 and 3) replaces the first, however often the
// main panel switches between them.
TEST (ButtonLAF, CopyButtonVariantsReplaceTheirStates)
{
    const auto strip = artwork::loadImage (artwork::button (17));
    const int w = strip.getWidth(), stateHeight = strip.getHeight() / 4;
    ButtonRig rig (17, true, w, stateHeight);
    const auto probes = probesFor (strip, stateHeight);

    const auto showsState = [&] (const juce::Image& image, int state)
    {
        for (const auto& p : probes)
            if (! samePixel (image.getPixelAt (p.x, p.y), strip.getPixelAt (p.x, state * stateHeight + p.y)))
                return false;
        return true;
    };

    for (int round = 0; round < 3; ++round)
    {
        for (bool second : { true, false, true })
        {
            rig.look.selectImageVariant (second);
            EXPECT_EQ (rig.look.getStateCount(), 4);
            EXPECT_EQ (rig.look.getStateImages().size(), 4);

            rig.button.setToggleState (false, juce::dontSendNotification);
            EXPECT_TRUE (showsState (rig.render(), second ? 2 : 0));
            rig.button.setToggleState (true, juce::dontSendNotification);
            EXPECT_TRUE (showsState (rig.render(), second ? 3 : 1));
        }
    }

    // The second look stays through an inactive spell.
    rig.look.setInactiveLook (1);
    rig.look.setInactiveLook (0);
    EXPECT_TRUE (showsState (rig.render(), 3));

    // Other styles have one look only.
    ButtonRig other (2, false, 45, 38);
    other.look.selectImageVariant (true);
    EXPECT_EQ (other.look.getStateImages().size(), 2);
    other.button.setToggleState (true, juce::dontSendNotification);
    const auto bypass = artwork::loadImage (artwork::button (2));
    EXPECT_TRUE (samePixel (other.render().getPixelAt (22, 19), bypass.getPixelAt (22, 38 + 19)));
}

// A momentary button shows "on" after the click and turns itself off 300 ms after the
// release, without telling its listeners (nothing but the picture changes).
TEST (ButtonLAF, MomentaryButtonTurnsOffAfterReleaseWithoutNotifying)
{
    ButtonRig rig (18, true, 46, 38);
    rig.render(); // the first draw wires the look to its button

    CountingListener listener;
    rig.button.addListener (&listener);

    rig.button.setToggleState (true, juce::dontSendNotification); // what the click did
    rig.look.mouseUp (look_helpers::mouseEvent (rig.button, { 20, 20 }, {}));
    EXPECT_TRUE (rig.look.isTimerRunning (LAFs::ButtonLAF::resetTimerId));
    EXPECT_EQ (rig.look.getTimerInterval (LAFs::ButtonLAF::resetTimerId), 300);
    EXPECT_TRUE (rig.button.getToggleState());

    rig.look.timerCallback (LAFs::ButtonLAF::resetTimerId);
    EXPECT_FALSE (rig.button.getToggleState());
    EXPECT_FALSE (rig.look.isTimerRunning (LAFs::ButtonLAF::resetTimerId));

    testing_helpers::pumpMessages (30); // the toggle's value notifies asynchronously, if at all
    EXPECT_EQ (listener.clicks, 0);
    EXPECT_EQ (listener.stateChanges, 0);
    rig.button.removeListener (&listener);

    // A latching look leaves its button alone.
    ButtonRig latching (2, false, 45, 38);
    latching.render();
    latching.button.setToggleState (true, juce::dontSendNotification);
    latching.look.mouseUp (look_helpers::mouseEvent (latching.button, { 20, 20 }, {}));
    EXPECT_FALSE (latching.look.isTimerRunning (LAFs::ButtonLAF::resetTimerId));
    EXPECT_TRUE (latching.button.getToggleState());
}

// Once with the real timer: the button stays on for the reset delay and the message loop
// then turns it off, still without a click being reported.
TEST (ButtonLAF, MomentaryResetRunsOnTheMessageLoop)
{
    ButtonRig rig (31, true, 126, 38);
    rig.render();

    CountingListener listener;
    rig.button.addListener (&listener);
    rig.button.setToggleState (true, juce::sendNotification);
    EXPECT_EQ (listener.clicks, 1);

    rig.look.mouseUp (look_helpers::mouseEvent (rig.button, { 20, 20 }, {}));
    testing_helpers::pumpMessages (200); // a timer never fires early
    EXPECT_TRUE (rig.button.getToggleState());
    for (int waited = 0; waited < 3000 && rig.button.getToggleState(); waited += 10)
        testing_helpers::pumpMessages (10);
    EXPECT_FALSE (rig.button.getToggleState());
    EXPECT_EQ (listener.clicks, 1);
    rig.button.removeListener (&listener);
}

// Text buttons of the preset browser: a grey plate with the text fitted on it, and the text
// at 40 % when the button is disabled, on the same plate.
TEST (ButtonLAF, TextButtonDimsItsTextWhenDisabled)
{
    ButtonRig rig (33, false, 120, 24);
    rig.button.setButtonText ("Save As");

    const auto enabled = rig.render();
    rig.button.setEnabled (false);
    const auto disabled = rig.render();

    const auto plate = juce::Colour (0xFFD3D3D3).withAlpha (0.9f);
    EXPECT_TRUE (samePixel (enabled.getPixelAt (4, 12), plate));
    EXPECT_TRUE (samePixel (disabled.getPixelAt (4, 12), plate));
    EXPECT_EQ (enabled.getPixelAt (0, 12).getBrightness(), 0.0f); // the outline

    // The text: dark pixels in the middle, and none that dark once disabled.
    int darkEnabled = 0, darkDisabled = 0, dimmedDisabled = 0;
    for (int y = 2; y < 22; ++y)
        for (int x = 6; x < 114; ++x)
        {
            darkEnabled += enabled.getPixelAt (x, y).getBrightness() < 0.3f ? 1 : 0;
            darkDisabled += disabled.getPixelAt (x, y).getBrightness() < 0.3f ? 1 : 0;
            dimmedDisabled += disabled.getPixelAt (x, y).getBrightness() < 0.7f ? 1 : 0;
        }
    EXPECT_GT (darkEnabled, 30);
    EXPECT_EQ (darkDisabled, 0);
    EXPECT_GT (dimmedDisabled, 30);
}
