/*
 * Drives a toast message through its fade-in, hold and fade-out and checks the box it paints. The
 * tests call timerCallback and paintOverChildren directly, so they need neither a message loop nor
 * a window and never wait for real time. Each phase ends by stopping its own timer, and the first
 * two start the next one, so the callbacks must be sent in that order.
 */
#include "PresetWidgetTestHelpers.h"
#include "editor/browser/ToastMessage.h"

#include <gtest/gtest.h>

using namespace preset_widget_helpers;

namespace
{
    // Puts the notice straight into the shown state, with text and size but no timer running; each
    // test starts the timer or sets the opacity it needs.
    struct ShownNotice
    {
        ShownNotice()
        {
            notice.setSize (300, 100);
            notice.text = "Saved";
            notice.showing = true;
        }

        // Stops the timers before the notice is destroyed, whatever phase the test left it in.
        ~ShownNotice()
        {
            for (auto id : { 10, 11, 12 })
                notice.stopTimer (id);
        }

        juce::Image paint()
        {
            // White, and as large as the notice, so the dark box stands out and positions in the
            // image equal those in the component.
            auto image = blankImage (300, 100, juce::Colours::white);
            juce::Graphics g (image);
            notice.paintOverChildren (g);
            return image;
        }

        ToastMessage notice;
    };
}

TEST (ToastMessage, FadesInHoldsAndFadesOut)
{
    ShownNotice shown;
    auto& notice = shown.notice;
    // Started only so that the test can see it stop; the ticks themselves are sent by hand.
    notice.startTimer (ToastMessage::fadeInTimer, 20);

    // Opacity goes 0.2, 0.4, 0.6, 0.8. The tolerance allows for rounding in the repeated float
    // steps.
    for (int tick = 1; tick <= 4; ++tick)
    {
        notice.timerCallback (ToastMessage::fadeInTimer);
        EXPECT_NEAR (notice.alpha, 0.2f * (float) tick, 1.0e-5f);
        EXPECT_TRUE (notice.isTimerRunning (ToastMessage::fadeInTimer));
    }

    notice.timerCallback (ToastMessage::fadeInTimer);
    // Exact this time: the last step must land on 1 and not merely close to it.
    EXPECT_EQ (notice.alpha, 1.0f) << "full opacity on the fifth tick";
    EXPECT_FALSE (notice.isTimerRunning (ToastMessage::fadeInTimer));
    EXPECT_TRUE (notice.isTimerRunning (ToastMessage::holdTimer));
    EXPECT_EQ (notice.getTimerInterval (ToastMessage::holdTimer), 1000);

    // A single tick ends the hold and leaves the opacity alone.
    notice.timerCallback (ToastMessage::holdTimer);
    EXPECT_FALSE (notice.isTimerRunning (ToastMessage::holdTimer));
    EXPECT_TRUE (notice.isTimerRunning (ToastMessage::fadeOutTimer));
    EXPECT_EQ (notice.getTimerInterval (ToastMessage::fadeOutTimer), 25);
    EXPECT_EQ (notice.alpha, 1.0f);

    for (int tick = 1; tick <= 4; ++tick)
    {
        notice.timerCallback (ToastMessage::fadeOutTimer);
        EXPECT_NEAR (notice.alpha, 1.0f - 0.2f * (float) tick, 1.0e-5f);
        EXPECT_TRUE (notice.showing);
    }

    notice.timerCallback (ToastMessage::fadeOutTimer);
    EXPECT_FALSE (notice.showing) << "hidden on the fifth fade-out tick";
    EXPECT_TRUE (notice.text.isEmpty());
    EXPECT_EQ (notice.alpha, 0.0f);
    EXPECT_FALSE (notice.isTimerRunning (ToastMessage::fadeOutTimer));
}

TEST (ToastMessage, OtherTimersChangeNothing)
{
    ShownNotice shown;
    // A value in mid-fade, so a step in either direction would show.
    shown.notice.alpha = 0.4f;
    shown.notice.timerCallback (3);
    EXPECT_EQ (shown.notice.alpha, 0.4f);
    EXPECT_TRUE (shown.notice.showing);
    EXPECT_EQ (shown.notice.text, "Saved");
}

TEST (ToastMessage, DrawsACentredBoxTwiceAsWideAsItsText)
{
    ShownNotice shown;
    shown.notice.alpha = 1.0f;
    const auto image = shown.paint();

    juce::AttributedString text;
    text.append ("Saved", juce::Font());
    juce::TextLayout layout;
    // The huge width limit keeps the text on one line, which makes the layout's width that of the
    // text.
    layout.createLayout (text, 1.0e7f);
    const auto w = layout.getWidth();

    // The centre is 150, half of 300, and the top is (100 - 25) / 2 = 37.5, cut to 37. A text 30
    // wide gives a box from x 120 with width 60.
    EXPECT_EQ (shown.notice.box, juce::Rectangle<int> ((int) (150.0f - w), 37, (int) (2.0f * w), 25));

    // Black at 80 % in the box (away from the text), untouched outside it.
    const auto inBox = image.getPixelAt (shown.notice.box.getX() + 3, shown.notice.box.getCentreY());
    // 20 % of white remains under the black: 0.2 * 255 = 51, which is 0x33.
    EXPECT_NEAR (inBox.getRed(), 0x33, 2);
    EXPECT_EQ (image.getPixelAt (2, 2).getARGB(), 0xffffffffu);

    // Opacity and text stay as they were, so the flag alone must suppress the drawing.
    shown.notice.showing = false;
    const auto hidden = shown.paint();
    EXPECT_EQ (hidden.getPixelAt (150, 50).getARGB(), 0xffffffffu);
}
