// corvel-looks-preview: renders the main panel's controls, drawn by the editor's real
// look-and-feel classes over the embedded background, into PNG files for review. No
// window is opened; every control sits at its design rectangle, scaled like the panel.
//
//   corvel-looks-preview DIR     writes DIR/panel-744.png (design size), DIR/panel-372.png
//                                (the window's smallest size) and DIR/extras.png (styles of
//                                the window, the visualiser and the preset browser)

#include "editor/ButtonLAF.h"
#include "editor/SliderLAF.h"
#include "processing/ParameterRanges.h"
#include "processing/ParameterTexts.h"

#include "../../resources/ArtworkImages.h"

#include <iostream>
#include <memory>
#include <vector>

namespace
{
    using Rect = juce::Rectangle<int>;

    // The rectangle is in pixels of the panel at 744 by 1378, whatever size is being drawn. style
    // and momentary go to the look's constructor, and on is the toggle state the button is drawn
    // in.
    struct ButtonControl { int style; Rect design; bool on; bool momentary = false; };
    // value is in the units of range, such as 7000 for a frequency, not a position from 0 to 1. An
    // empty text leaves the slider's own number formatting in place.
    struct SliderControl
    {
        int style;
        Rect design;
        juce::NormalisableRange<float> range;
        float value;
        bool lit = true;
        bool labelShown = true;
        parameterText::ToText text = {};
        bool hovered = false; // value label faded in
    };

    // Table order is also paint order, because the children are added in turn. The sliders are
    // added after all of these, so a slider would cover a button wherever the two overlap.
    const ButtonControl panelButtons[] = {
        { 2, { 8, 7, 45, 38 }, false }, { 4, { 56, 7, 45, 38 }, true }, { 16, { 524, 7, 80, 38 }, false },
        { 17, { 609, 7, 56, 38 }, false, true }, { 18, { 684, 7, 46, 38 }, false, true },
        { 8, { 166, 136, 65, 38 }, true }, { 13, { 306, 130, 120, 54 }, true }, { 12, { 575, 235, 45, 45 }, true },
        { 3, { 88, 335, 56, 56 }, false }, { 13, { 300, 341, 120, 54 }, true }, { 12, { 598, 452, 45, 45 }, false },
        { 24, { 84, 700, 69, 53 }, true }, { 25, { 179, 700, 69, 53 }, true },
        { 14, { 297, 564, 120, 54 }, false }, { 12, { 625, 683, 45, 45 }, true },
        { 9, { 101, 810, 65, 38 }, true }, { 26, { 168, 791, 56, 84 }, true },
        { 14, { 310, 803, 120, 54 }, true }, { 12, { 655, 931, 45, 45 }, true },
        { 10, { 68, 1102, 160, 38 }, true }, { 11, { 518, 1103, 160, 38 }, false },
        { 5, { 8, 1295, 45, 38 }, true }, { 15, { 8, 1336, 45, 38 }, false },
        { 27, { 692, 607, 26, 82 }, false },
    };

    juce::String db (float v, int) { return juce::String (v, 1) + "dB"; }

    // Ranges and most label texts come from the shared parameter headers, so a change there shows
    // in the pictures. The slider holds each value to its range: if a range is narrowed past a
    // value listed here, the dial is drawn at the nearer end instead.
    std::vector<SliderControl> panelSliders()
    {
        namespace r = parameterRanges;
        namespace t = parameterText;
        // The second argument of bandGain is a flag, not the integer that a text function
        // receives, so the lambda drops the integer and fixes the flag to false.
        const auto gainText = [] (float v, int) { return t::bandGain (v, false); };
        return {
            { 11, { 141, 164, 119, 194 }, r::lpFrequencyStep(), 3.0f, true, true, t::lpfLabel },
            { 4,  { 307, 187, 129, 160 }, r::hbFrequency(), 7000.0f, true, true, t::frequency, true },
            { 14, { 477, 133, 120, 42 },  r::bandType(), 2.0f, true, false },
            { 8,  { 483, 165, 119, 194 }, r::bandGain(), 4.0f, true, true, gainText },
            { 9,  { 67, 435, 100, 125 },  r::voicing(), 0.0f, true, true, t::oneDecimal },
            { 9,  { 163, 435, 100, 125 }, r::mix(), 30.0f, true, true, t::mix, true },
            { 3,  { 300, 398, 143, 176 }, r::hmbFrequency(), 2000.0f, true, true, t::frequency },
            { 14, { 496, 346, 120, 42 },  r::bandType(), 1.0f, true, false },
            { 7,  { 506, 381, 121, 203 }, r::bandGain(), -3.0f, true, true, gainText },
            { 13, { 67, 574, 100, 125 },  r::outputGain(), 0.0f, true, true, db },
            { 19, { 161, 595, 70, 70 },   r::outputGain(), -2.0f, true, true, db, true },
            { 2,  { 294, 623, 155, 192 }, r::lmbFrequency(), 400.0f, true, true, t::frequency },
            { 14, { 517, 569, 120, 42 },  r::bandType(), 0.0f, true, false },
            { 6,  { 532, 605, 119, 214 }, r::bandGain(), 6.0f, false, true, gainText },
            { 10, { 59, 838, 124, 236 },  r::hpFrequencyStep(), 5.0f, true, true, t::hpfLabel },
            { 1,  { 283, 861, 177, 219 }, r::lbFrequency(), 100.0f, true, true, t::frequency },
            { 14, { 538, 808, 120, 42 },  r::bandType(), 1.0f, true, false },
            { 5,  { 557, 843, 124, 236 }, r::bandGain(), -6.0f, true, true, gainText, true },
            { 12, { 260, 1079, 214, 135 }, r::tremorGain(), 0.6f, true, true, t::twoDecimals, true },
            { 16, { 39, 1130, 109, 161 }, r::shelfGain(), 0.2f, true, true, t::percent },
            { 15, { 148, 1149, 105, 140 }, r::lsFrequency(), 200.0f, true, true, t::frequency },
            { 17, { 491, 1149, 104, 140 }, r::hsFrequency(), 9000.0f, true, true, t::frequency },
            { 18, { 596, 1130, 109, 161 }, r::shelfGain(), -0.2f, false, true, t::percent },
        };
    }

    // The styles listed turn on vertical drags alone; in the table above they are the band gains,
    // the two stepped frequencies and the shelf gains. Any other style, 14 for instance, follows
    // drags in both directions.
    juce::Slider::SliderStyle sliderStyleFor (int style)
    {
        switch (style)
        {
            case 5: case 6: case 7: case 8: case 10: case 11: case 16: case 18: return juce::Slider::RotaryVerticalDrag;
            default: return juce::Slider::RotaryHorizontalVerticalDrag;
        }
    }

    // The panel: the background picture, and every control at its design rectangle scaled
    // to the panel's size by the editor's rule.
    class PreviewPanel : public juce::Component
    {
    public:
        // Creates and configures the controls but gives them no bounds: those come from resized,
        // once the caller sets the panel's size. Each item lives on the heap, so the raw look
        // pointer held by its component stays valid when the vector grows and moves its entries.
        PreviewPanel()
        {
            background = artwork::loadImage (artwork::panel (artwork::Panel::background));

            for (const auto& control : panelButtons)
            {
                auto& b = buttons.emplace_back (std::make_unique<ButtonItem> (control));
                b->button.setClickingTogglesState (true);
                b->button.setLookAndFeel (&b->look);
                b->button.setToggleState (control.on, juce::dontSendNotification);
                if (control.style == 17)
                    b->look.selectImageVariant (false);
                if (control.style == 26)
                    b->look.setOverlayShown (true); // the Hammer stage is out
                addAndMakeVisible (b->button);
            }

            for (const auto& control : panelSliders())
            {
                auto& s = sliders.emplace_back (std::make_unique<SliderItem> (control));
                s->slider.setSliderStyle (sliderStyleFor (control.style));
                s->slider.setLookAndFeel (&s->look);
                if (! control.labelShown)
                    s->look.setTextBoxShown (false);
                s->look.setImageVariant (control.lit);
                const auto& r = control.range;
                // Rebuilt field by field because the slider works in double and the table in
                // float; just these five values carry over. The range has to be set before the
                // value: a new slider runs from 0 to 10, so 7000 would be cut to 10.
                s->slider.setNormalisableRange ({ r.start, r.end, r.interval, r.skew, r.symmetricSkew });
                // The function is captured by copy, because control refers into the temporary list
                // returned by panelSliders, which is gone once the loop ends.
                if (control.text)
                    s->slider.textFromValueFunction = [text = control.text] (double v) { return text ((float) v, 0); };
                s->slider.setValue (control.value, juce::dontSendNotification);
                addAndMakeVisible (s->slider);
            }
        }

        // Detaches the looks while all the items still exist, so no component refers to its look
        // when the two are destroyed.
        ~PreviewPanel() override
        {
            for (auto& b : buttons) b->button.setLookAndFeel (nullptr);
            for (auto& s : sliders) s->slider.setLookAndFeel (nullptr);
        }

        void paint (juce::Graphics& g) override
        {
            g.drawImage (background, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
        }

        void resized() override
        {
            const auto place = [this] (Rect d)
            {
                // Halving turns design pixels into units of the 372 by 689 panel, which are then
                // scaled to the actual size, each axis on its own. At 744 wide, x = 141 stays 141;
                // at 372 it is 70.5 and is cut to 70. Position and size are cut separately, so a
                // right edge can land a pixel short: 141 + 119 = 260 halves to 130, but 70 + 59 is
                // 129.
                const float w = (float) getWidth(), h = (float) getHeight();
                return Rect ((int) ((float) d.getX() * 0.5f * w / 372.0f), (int) ((float) d.getY() * 0.5f * h / 689.0f),
                             (int) ((float) d.getWidth() * 0.5f * w / 372.0f), (int) ((float) d.getHeight() * 0.5f * h / 689.0f));
            };
            for (auto& b : buttons)
            {
                b->button.setBounds (place (b->control.design));
                // The look is given the size after truncation, read back from the button, so its
                // geometry matches the pixels it draws into.
                b->look.updateGeometry ((float) b->button.getWidth(), (float) b->button.getHeight());
            }
            for (auto& s : sliders)
            {
                s->slider.setBounds (place (s->control.design));
                s->look.updateGeometry ((float) s->slider.getWidth(), (float) s->slider.getHeight());
            }
        }

        // After a first paint has wired the looks: the labels of the "hovered" sliders are
        // faded in as the mouse would do it.
        void hoverLabels()
        {
            // The timer callback is called by hand because main runs no message loop that would
            // deliver timer ticks. The result shows only in a snapshot taken afterwards.
            for (auto& s : sliders)
                if (s->control.hovered)
                    for (int tick = 0; tick < 5; ++tick)
                        s->look.timerCallback (LAFs::SliderLAF::fadeInTimer);
        }

    private:
        // look is declared before button, so it is built first and destroyed last, and outlives
        // the component that points at it. Keep that order.
        struct ButtonItem
        {
            explicit ButtonItem (const ButtonControl& s) : control (s), look (s.style, s.momentary) {}
            ButtonControl control;
            LAFs::ButtonLAF look;
            juce::ToggleButton button;
        };
        // Same order of members as in ButtonItem. The control is a copy, which resized and
        // hoverLabels still read after the list it came from has gone.
        struct SliderItem
        {
            explicit SliderItem (const SliderControl& s) : control (s), look (s.style) {}
            SliderControl control;
            LAFs::SliderLAF look;
            juce::Slider slider;
        };

        juce::Image background;
        std::vector<std::unique_ptr<ButtonItem>> buttons;
        std::vector<std::unique_ptr<SliderItem>> sliders;
    };

    // Buttons outside the main panel, on a plain dark ground: the visualiser's switches and
    // zoom keys (one inactive), the browser's arrows and its text buttons (one disabled).
    class ExtrasPanel : public juce::Component
    {
    public:
        // Positions here are final pixels with no scaling, and the panel sets its own size. The
        // furthest control ends at 426 by 136, so 440 by 146 leaves a margin; a control added
        // beyond that needs a larger size.
        ExtrasPanel()
        {
            add (29, { 10, 10, 65, 38 }, true);
            add (30, { 85, 10, 65, 38 }, false);
            add (31, { 160, 10, 126, 38 }, false).look.setInactiveLook (1);
            add (32, { 296, 10, 126, 38 }, true);
            add (21, { 10, 60, 22, 38 }, false);
            add (22, { 36, 60, 22, 38 }, true);
            add (33, { 70, 64, 90, 30 }, false).button.setButtonText ("Save");
            add (33, { 170, 64, 90, 30 }, false).button.setButtonText ("Save As");
            auto& disabled = add (33, { 270, 64, 90, 30 }, false);
            disabled.button.setButtonText ("Delete");
            disabled.button.setEnabled (false);
            add (26, { 370, 52, 56, 84 }, true);
            setSize (440, 146);
        }

        ~ExtrasPanel() override
        {
            for (auto& b : items) b->button.setLookAndFeel (nullptr);
        }

        void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xFF202124)); }

    private:
        struct Item
        {
            explicit Item (int style) : look (style) {}
            LAFs::ButtonLAF look;
            juce::ToggleButton button;
        };

        // Returns the new item so that the caller can adjust its look or button. The reference
        // stays good through later calls, because the vector moves only the pointers and not the
        // items.
        Item& add (int style, Rect bounds, bool on)
        {
            auto& item = *items.emplace_back (std::make_unique<Item> (style));
            item.button.setLookAndFeel (&item.look);
            item.button.setToggleState (on, juce::dontSendNotification);
            item.button.setBounds (bounds);
            item.look.updateGeometry ((float) bounds.getWidth(), (float) bounds.getHeight());
            addAndMakeVisible (item.button);
            return item;
        }

        std::vector<std::unique_ptr<Item>> items;
    };

    bool writePng (const juce::Image& image, const juce::File& file)
    {
        // A juce::FileOutputStream opened on an existing file writes after its present end, so
        // without the deletion a second run would leave the old picture at the front of the file.
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat png;
        // The checks stop at the first failure, so nothing is written to a stream that did not
        // open. The flush comes before the status is read, since a write error may surface only
        // when buffered bytes reach the disk.
        return out.openedOk() && png.writeImageToStream (image, out) && (out.flush(), out.getStatus().wasOk());
    }

    juce::Image snapshot (juce::Component& c)
    {
        c.createComponentSnapshot (c.getLocalBounds()); // the first paint wires the looks
        return c.createComponentSnapshot (c.getLocalBounds());
    }
}

// Exit codes: 0 when every picture was written, 1 when at least one failed, 2 for a wrong number
// of arguments.
int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: corvel-looks-preview DIR" << std::endl;
        return 2;
    }

    // Has to exist before the first component is made and outlive the last one; the panels below
    // are in inner scopes and so are gone before it.
    juce::ScopedJuceInitialiser_GUI juce;
    // A relative DIR is resolved against the working directory, and an absolute one is taken as it
    // is.
    const juce::File dir = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    dir.createDirectory();

    bool ok = true;
    // A fresh panel for each width, so no label fade or cached geometry carries over from the
    // larger picture to the smaller. Both sizes have the same proportions: 744 by 1378 is twice
    // 372 by 689.
    for (int width : { 744, 372 })
    {
        PreviewPanel panel;
        panel.setSize (width, width == 744 ? 1378 : 689);
        // This image is thrown away; the paint itself is what hoverLabels depends on. Sizing,
        // first paint, fade and final snapshot must stay in this order.
        panel.createComponentSnapshot (panel.getLocalBounds());
        panel.hoverLabels();
        // writePng stands to the left of && so that it runs even after an earlier failure, while
        // that failure still keeps ok false.
        ok = writePng (panel.createComponentSnapshot (panel.getLocalBounds()), dir.getChildFile ("panel-" + juce::String (width) + ".png")) && ok;
    }

    {
        ExtrasPanel extras;
        ok = writePng (snapshot (extras), dir.getChildFile ("extras.png")) && ok;
    }

    std::cout << (ok ? "written to " : "could not write to ") << dir.getFullPathName() << std::endl;
    return ok ? 0 : 1;
}
