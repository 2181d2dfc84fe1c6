#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include "LookTestHelpers.h"
#include "../resources/ArtworkImages.h"
#include "editor/SliderLAF.h"
#include "processing/ParameterRanges.h"

#include <vector>

using look_helpers::samePixel;

namespace
{
    // One slider drawn by one look, inside a parent of the panel's design size (the value
    // label is sized from the parent).
    struct SliderRig
    {
        SliderRig (int style, juce::Rectangle<int> bounds, juce::Slider::SliderStyle sliderStyle = juce::Slider::RotaryHorizontalVerticalDrag)
            : look (style)
        {
            parent.setSize (744, 1378);
            slider.setSliderStyle (sliderStyle);
            slider.setLookAndFeel (&look);
            parent.addAndMakeVisible (slider);
            slider.setBounds (bounds);
            look.updateGeometry ((float) bounds.getWidth(), (float) bounds.getHeight());
        }

        ~SliderRig() { slider.setLookAndFeel (nullptr); }

        juce::Image render() { return look_helpers::paint (slider); }

        LAFs::SliderLAF look;
        juce::Component parent;
        juce::Slider slider;
    };

    struct Strip
    {
        explicit Strip (int style, int variant = 1)
            : image (artwork::loadImage (artwork::slider (style, variant))), frames (artwork::slider (style, variant).count),
              frameHeight (image.getHeight() / juce::jmax (1, frames))
        {
        }

        juce::Colour at (int frame, int x, int y) const { return image.getPixelAt (x, frame * frameHeight + y); }

        juce::Image image;
        int frames, frameHeight;
    };

    // The pixels where two frames differ most, plus a spread of points.
    std::vector<juce::Point<int>> probesFor (const Strip& strip, std::initializer_list<std::pair<int, int>> framePairs)
    {
        const int w = strip.image.getWidth(), h = strip.frameHeight;
        std::vector<juce::Point<int>> probes;
        for (auto f : { juce::Point<float> (0.5f, 0.5f), { 0.3f, 0.3f }, { 0.7f, 0.7f }, { 0.5f, 0.2f } })
            probes.push_back ({ (int) (f.x * (float) w), (int) (f.y * (float) h) });

        for (const auto& [a, b] : framePairs)
        {
            juce::Point<int> best;
            float largest = -1.0f;
            for (int y = 1; y < h - 1; ++y)
                for (int x = 0; x < w; ++x)
                {
                    const float d = std::abs (strip.at (a, x, y).getPerceivedBrightness() - strip.at (b, x, y).getPerceivedBrightness())
                                  * strip.at (a, x, y).getFloatAlpha() * strip.at (b, x, y).getFloatAlpha();
                    if (d > largest)
                    {
                        largest = d;
                        best = { x, y };
                    }
                }
            probes.push_back (best);
        }
        return probes;
    }

    juce::Point<int> mostDifferent (const Strip& a, const Strip& b, int frame)
    {
        juce::Point<int> best;
        int largest = -1;
        for (int y = 1; y < a.frameHeight - 1; ++y)
            for (int x = 0; x < a.image.getWidth(); ++x)
            {
                const auto p = a.at (frame, x, y), q = b.at (frame, x, y);
                const int d = std::abs ((int) p.getRed() - (int) q.getRed()) + std::abs ((int) p.getGreen() - (int) q.getGreen())
                            + std::abs ((int) p.getBlue() - (int) q.getBlue());
                if (juce::jmin (p.getAlpha(), q.getAlpha()) > 200 && d > largest)
                {
                    largest = d;
                    best = { x, y };
                }
            }
        return best;
    }

    int countMismatches (const juce::Image& rendered, const Strip& strip, int frame, int offsetY, const std::vector<juce::Point<int>>& probes)
    {
        int mismatches = 0;
        for (const auto& p : probes)
            if (! samePixel (rendered.getPixelAt (p.x, p.y + offsetY), strip.at (frame, p.x, p.y)))
                ++mismatches;
        return mismatches;
    }
}

// The frame follows the slider's proportional position, which carries the parameter's
// skew: "LB Freq" (20 ... 420 Hz, skew 0.4) bound through an attachment shows frames 0, 80
// and 160 at 0, 0.5 and 1 of its normalised range, and 220 Hz (half way in Hz) well past
// the middle frame.
TEST (SliderLAF, FrameFollowsTheSkewedParameterRange)
{
    // 177 x 220 puts the 178-pixel frames one pixel above the slider's top: 0.8 x 110 - 89.
    SliderRig rig (1, { 283, 861, 177, 220 });
    juce::AudioParameterFloat parameter (juce::ParameterID { "lbfreq", 1 }, "LB Freq", parameterRanges::lbFrequency(), 20.0f);
    juce::SliderParameterAttachment attachment (parameter, rig.slider);

    const Strip strip (1);
    ASSERT_EQ (strip.frames, 161);
    const auto probes = probesFor (strip, { { 0, 80 }, { 0, 121 }, { 0, 160 }, { 80, 121 }, { 80, 160 }, { 121, 160 } });

    struct Case { float normalised; int frame; };
    const Case cases[] = {
        { 0.0f, 0 },
        { 0.5f, 80 },
        { 1.0f, 160 },
        { parameterRanges::lbFrequency().convertTo0to1 (220.0f), 121 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.normalised);
        parameter.setValueNotifyingHost (c.normalised);
        const auto image = rig.render();
        EXPECT_EQ (rig.look.getLastFrameIndex(), c.frame);
        EXPECT_EQ (rig.look.getImageRectangle(), juce::Rectangle<float> (0, -1, 177, 178));

        EXPECT_EQ (countMismatches (image, strip, c.frame, -1, probes), 0);
        for (const auto& other : cases)
            if (other.frame != c.frame)
            {
                EXPECT_GT (countMismatches (image, strip, other.frame, -1, probes), 0) << "also looks like frame " << other.frame;
            }
    }
}

// "LP Freq": nine steps on a 72-frame strip.
TEST (SliderLAF, SteppedRangeLandsOnItsFrames)
{
    SliderRig rig (11, { 141, 164, 119, 194 }, juce::Slider::RotaryVerticalDrag);
    juce::AudioParameterFloat parameter (juce::ParameterID { "lpf", 1 }, "LP Freq", parameterRanges::lpFrequencyStep(), 8.0f);
    juce::SliderParameterAttachment attachment (parameter, rig.slider);

    const int expectedFrames[] = { 0, 9, 18, 27, 36, 44, 53, 62, 71 };
    for (int step = 0; step <= 8; ++step)
    {
        SCOPED_TRACE (step);
        parameter.setValueNotifyingHost (parameter.convertTo0to1 ((float) step));
        rig.render();
        EXPECT_EQ (rig.look.getLastFrameIndex(), expectedFrames[step]);
    }

    // Between steps the slider snaps to one.
    rig.slider.setValue (3.4);
    rig.render();
    EXPECT_EQ (rig.look.getLastFrameIndex(), 27);
}

// Frames are as wide as the slider (or the image width given) and stand centred on a
// style's fraction of the slider's centre line.
TEST (SliderLAF, ImageRectangleUsesTheStylesCentreFactor)
{
    struct Case { int style; juce::Rectangle<int> slider; juce::Rectangle<float> expected; };
    const Case cases[] = {
        { 9,  { 0, 0, 100, 125 }, { 0, 13.0f, 100, 74 } },       // 0.8 x 62.5 - 37
        { 9,  { 0, 0, 50, 62 },   { 0, 6.3f, 50, 37 } },         // half size: 0.8 x 31 - 18.5
        { 13, { 0, 0, 100, 125 }, { 0, 13.0f, 100, 74 } },
        { 12, { 0, 0, 214, 135 }, { 0, -0.5f, 214, 109 } },      // 0.8 x 67.5 - 54.5
        { 15, { 0, 0, 105, 140 }, { 0, 0.0f, 105, 105 } },       // 0.75 x 70 - 52.5
        { 17, { 0, 0, 104, 140 }, { 0, 0.0f, 104, 105 } },
        { 19, { 0, 0, 70, 70 },   { 0, 0.5f, 70, 34 } },         // 0.5 x 35 - 17
        { 5,  { 0, 0, 124, 236 }, { 0, 0.0f, 124, 236 } },       // 1 x 118 - 118
        { 14, { 0, 0, 120, 42 },  { 0, 0.0f, 120, 42 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.style);
        SliderRig rig (c.style, c.slider);
        rig.render();
        const auto r = rig.look.getImageRectangle();
        EXPECT_FLOAT_EQ (r.getX(), c.expected.getX());
        EXPECT_NEAR (r.getY(), c.expected.getY(), 1.0e-4f);
        EXPECT_FLOAT_EQ (r.getWidth(), c.expected.getWidth());
        EXPECT_NEAR (r.getHeight(), c.expected.getHeight(), 1.0e-4f);
    }

    // A given image width and centre; the image height never changes the drawing.
    SliderRig rig (9, { 0, 0, 100, 125 });
    rig.look.updateGeometry (100, 125, 80, 10, 40, 50);
    rig.render();
    const auto r = rig.look.getImageRectangle();
    EXPECT_FLOAT_EQ (r.getX(), 0.0f);
    EXPECT_NEAR (r.getY(), 0.8f * 50.0f - 29.6f, 1.0e-4f);
    EXPECT_FLOAT_EQ (r.getWidth(), 80.0f);
    EXPECT_NEAR (r.getHeight(), 59.2f, 1.0e-4f);

    // Before the owner lays it out, a look assumes 90 x 90 from the top left.
    LAFs::SliderLAF look (9);
    juce::Slider slider;
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.setSize (100, 125);
    juce::Image image (juce::Image::ARGB, 100, 125, true);
    juce::Graphics g (image);
    look.drawRotarySlider (g, 0, 0, 100, 125, 0.5f, 0, 1, slider);
    EXPECT_EQ (look.getImageRectangle(), juce::Rectangle<float> (0, 0, 90, 90.0f * 74.0f / 100.0f));
}

TEST (SliderLAF, VariantSwitchesDrawFromTheCurrentStrip)
{
    SliderRig rig (5, { 0, 0, 124, 236 }, juce::Slider::RotaryVerticalDrag);
    rig.slider.setRange (0.0, 1.0);
    rig.slider.setValue (1.0);

    for (int round = 0; round < 4; ++round)
        for (bool lit : { false, true })
        {
            SCOPED_TRACE (juce::String (round) + (lit ? " lit" : " off"));
            rig.look.setImageVariant (lit);
            EXPECT_EQ (rig.look.getFrames().size(), 92);
            const Strip strip (5, lit ? 1 : 0);
            const Strip other (5, lit ? 0 : 1);
            auto probes = probesFor (strip, { { 0, 91 } });
            probes.push_back (mostDifferent (strip, other, 91));
            const auto image = rig.render();
            EXPECT_EQ (countMismatches (image, strip, 91, 0, probes), 0);
            EXPECT_GT (countMismatches (image, other, 91, 0, probes), 0);
        }

    for (int style : { 0, 21 })
    {
        SliderRig nothing (style, { 0, 0, 100, 100 });
        EXPECT_TRUE (nothing.look.getFrames().isEmpty());
        nothing.slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        nothing.look.setTextBoxShown (false);
        EXPECT_TRUE (look_helpers::isClear (nothing.render()));
    }
}

// The value label sits centred below the slider, sized from the panel, lower for the
// faders and the Tremor arch, in white on a translucent black plate.
TEST (SliderLAF, ValueLabelLayoutAndColours)
{
    struct Case { int style; juce::Rectangle<int> slider; juce::Rectangle<int> label; };
    const Case cases[] = {
        // width trunc(0.2 x 744) = 148, height trunc(0.025 x 1378) = 34
        { 9,  { 67, 435, 100, 125 }, { -24, 90, 148, 34 } },   // 125 - 0.0125 x 1378 = 107.8
        { 5,  { 557, 843, 124, 236 }, { -12, 198, 148, 34 } }, // 236 - 0.015 x 1378 = 215.3
        { 12, { 260, 1079, 214, 135 }, { 33, 90, 148, 34 } },  // 135 - 0.02 x 1378 = 107.4
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.style);
        SliderRig rig (c.style, c.slider);
        rig.render();
        auto* label = rig.look.getValueLabel();
        ASSERT_NE (label, nullptr);
        EXPECT_EQ (label->getParentComponent(), &rig.slider);
        EXPECT_EQ (label->getBounds(), c.label);

        EXPECT_EQ (label->findColour (juce::Label::textColourId), juce::Colour (0xFFFFFFFF));
        EXPECT_EQ (label->findColour (juce::Label::textWhenEditingColourId), juce::Colour (0xFFFFFFFF));
        EXPECT_EQ (label->findColour (juce::Label::backgroundColourId), juce::Colours::black.withAlpha ((juce::uint8) 166));
        EXPECT_EQ (label->findColour (juce::Label::backgroundWhenEditingColourId), juce::Colour (0xFF000000));
        EXPECT_EQ (label->findColour (juce::Label::outlineColourId).getAlpha(), 0);
        EXPECT_EQ (label->getJustificationType(), juce::Justification::centred);
        EXPECT_NEAR (label->getFont().getHeight(), 0.022f * 1378.0f, 1.0e-3f);
        EXPECT_FLOAT_EQ (label->getFont().getHorizontalScale(), 0.8f);
    }

    // Hidden: no label at all; shown again: a new one, invisible until the mouse comes.
    SliderRig rig (9, { 67, 435, 100, 125 });
    rig.render();
    rig.look.setTextBoxShown (false);
    EXPECT_EQ (rig.look.getValueLabel(), nullptr);
    rig.look.timerCallback (LAFs::SliderLAF::fadeInTimer); // nothing to fade
    rig.look.setTextBoxShown (true);
    rig.render();
    ASSERT_NE (rig.look.getValueLabel(), nullptr);
    EXPECT_EQ (rig.look.getValueLabel()->getAlpha(), 0.0f);
}

// The label is invisible until the mouse enters, fades in over five ticks of 25 ms, waits
// for the mouse to leave slider and label, then fades out over ten ticks of 50 ms.
TEST (SliderLAF, ValueLabelFadesInAndOut)
{
    SliderRig rig (9, { 67, 435, 100, 125 });
    rig.slider.setRange (0.0, 100.0, 1.0);
    rig.render();
    auto* label = rig.look.getValueLabel();
    ASSERT_NE (label, nullptr);
    EXPECT_EQ (label->getAlpha(), 0.0f);

    auto& look = rig.look;
    const auto event = look_helpers::mouseEvent (rig.slider, { 50, 50 }, {});

    const auto ticksUntilStopped = [&look] (int timer)
    {
        int ticks = 0;
        while (look.isTimerRunning (timer) && ticks < 100)
        {
            look.timerCallback (timer);
            ++ticks;
        }
        return ticks;
    };

    look.mouseEnter (event);
    EXPECT_TRUE (look.isTimerRunning (LAFs::SliderLAF::fadeInTimer));
    EXPECT_EQ (look.getTimerInterval (LAFs::SliderLAF::fadeInTimer), 25);
    EXPECT_EQ (ticksUntilStopped (LAFs::SliderLAF::fadeInTimer), 5);
    EXPECT_EQ (label->getAlpha(), 1.0f);
    EXPECT_TRUE (label->isEditableOnSingleClick());

    look.mouseExit (event);
    EXPECT_TRUE (look.isTimerRunning (LAFs::SliderLAF::waitTimer));
    EXPECT_EQ (look.getTimerInterval (LAFs::SliderLAF::waitTimer), 50);
    look.timerCallback (LAFs::SliderLAF::waitTimer); // the mouse is elsewhere
    EXPECT_FALSE (look.isTimerRunning (LAFs::SliderLAF::waitTimer));
    EXPECT_TRUE (look.isTimerRunning (LAFs::SliderLAF::fadeOutTimer));
    EXPECT_EQ (look.getTimerInterval (LAFs::SliderLAF::fadeOutTimer), 50);
    EXPECT_EQ (ticksUntilStopped (LAFs::SliderLAF::fadeOutTimer), 10);
    EXPECT_EQ (label->getAlpha(), 0.0f);

    // Coming back half way through a fade-out fades in again from where it was.
    look.mouseEnter (event);
    ticksUntilStopped (LAFs::SliderLAF::fadeInTimer);
    look.mouseExit (event);
    look.timerCallback (LAFs::SliderLAF::waitTimer);
    for (int i = 0; i < 4; ++i)
        look.timerCallback (LAFs::SliderLAF::fadeOutTimer);
    const float halfWay = label->getAlpha();
    EXPECT_GT (halfWay, 0.5f);
    EXPECT_LT (halfWay, 0.7f);
    look.mouseMove (event);
    EXPECT_FALSE (look.isTimerRunning (LAFs::SliderLAF::fadeOutTimer));
    EXPECT_LE (ticksUntilStopped (LAFs::SliderLAF::fadeInTimer), 3);
    EXPECT_EQ (label->getAlpha(), 1.0f);
}

// A right-button drag runs in the toolkit's velocity (fine) mode on styles 5 to 19; the
// band frequency knobs (1 to 4) keep the right button for frequency hunting. The left
// button drags normally, and finely with Ctrl.
TEST (SliderLAF, RightButtonDragsFinelyOnlyFromStyleFive)
{
    struct Case { int style; juce::ModifierKeys mods; bool fine; };
    const auto right = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
    const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    const auto ctrlLeft = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);
    const Case cases[] = {
        { 5, right, true }, { 9, right, true }, { 12, right, true }, { 19, right, true },
        { 1, right, false }, { 4, right, false }, { 0, right, false }, { 20, right, false },
        { 5, left, false }, { 1, left, false }, { 5, ctrlLeft, true }, { 1, ctrlLeft, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("style " + std::to_string (c.style) + (c.mods.isRightButtonDown() ? " right" : " left"));
        SliderRig rig (c.style, { 0, 0, 124, 236 }, juce::Slider::RotaryVerticalDrag);
        rig.slider.setRange (0.0, 1.0);
        rig.slider.setValue (0.5);
        rig.render();

        // First a right press (which may change the mode), so that the left cases show that
        // the left button restores it.
        const juce::Point<float> start (60, 150);
        rig.look.mouseDown (look_helpers::mouseEvent (rig.slider, start, right, start));

        // As the toolkit delivers a press: the slider first, then its mouse listeners.
        const auto down = look_helpers::mouseEvent (rig.slider, start, c.mods, start);
        rig.slider.mouseDown (down);
        rig.look.mouseDown (down);
        rig.slider.mouseDrag (look_helpers::mouseEvent (rig.slider, start - juce::Point<float> (0, 40), c.mods, start));
        rig.slider.mouseUp (look_helpers::mouseEvent (rig.slider, start - juce::Point<float> (0, 40), c.mods, start));

        const double moved = rig.slider.getValue() - 0.5;
        if (c.fine)
        {
            EXPECT_GT (moved, 0.0);
            EXPECT_LT (moved, 0.02);
        }
        else
        {
            EXPECT_NEAR (moved, 40.0 / 250.0, 1.0e-6); // the toolkit's 250 pixels per full drag
        }
    }
}
