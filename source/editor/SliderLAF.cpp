/*
 * Draws a rotary slider as one frame picked from a vertical strip of pictures, and fades its value
 * label in and out with the mouse. The geometry is stored first; the next paint then wires the
 * look to its slider as listener, applies the text-box style and works out where the picture goes.
 * From then on mouse events start and stop three timers, whose callback changes the label's alpha.
 * Slider and label are held through pointers that turn null when the component dies, so the
 * methods that reach for them through those pointers test them first.
 */
#include "SliderLAF.h"

#include "ArtworkImages.h"
#include "EditorTypeface.h"

namespace LAFs
{
    namespace
    {
        // Alpha change per timer tick: a fade-in from 0 takes five ticks, a fade-out about ten.
        constexpr float fadeInStep = 0.2f, fadeOutStep = 0.1f;
        constexpr float editableAlpha = 0.01f;

        // The value label is sized from the panel the slider sits in. A slider without a
        // parent yet (its look is set before it is added) would make the toolkit measure
        // the monitor instead, which a headless process does not have; its label is made
        // again once the look lays it out.
        juce::Point<int> parentSizeOf (const juce::Component& c)
        {
            if (auto* parent = c.getParentComponent())
                return { parent->getWidth(), parent->getHeight() };
            return {};
        }
    }

    SliderLAF::SliderLAF (int styleIndex) : style (styleIndex)
    {
        // Before the font is made, so that it cannot keep another face.
        EditorTypeface::installAsDefault();
        font = juce::Font (juce::Font::getDefaultSansSerifFontName(), 17.0f, juce::Font::plain);
        loadFrames();
    }

    SliderLAF::~SliderLAF()
    {
        // Owners destroy their sliders first; should one outlive its look after all, it
        // must not call back into a destroyed object.
        if (auto* slider = ownerSlider.getComponent())
        {
            slider->removeListener (this);
            slider->removeMouseListener (this);
            slider->removeKeyListener (this);
        }
    }

    void SliderLAF::loadFrames()
    {
        // The style and the variant together choose the strip, so a change of variant has to come
        // through here again.
        const auto resource = artwork::slider (style, imageVariant);
        const auto image = artwork::loadImage (resource);

        // After a failed load the list stays empty while frameCount keeps its former value; the
        // index test in drawRotarySlider then draws nothing.
        frames.clearQuick();
        if (! image.isValid() || resource.count <= 0)
            return;

        frameCount = resource.count;
        // Frames lie one below the other. A strip 6400 pixels high with 64 frames gives slices of
        // 100; rows left over by the integer division are ignored.
        const int frameHeight = image.getHeight() / frameCount;
        for (int frame = 0; frame < frameCount; ++frame)
            frames.add (image.getClippedImage ({ 0, frame * frameHeight, image.getWidth(), frameHeight }));
    }

    // Every call reloads the strip and repaints, even if the variant is unchanged, so a caller on
    // a timer should compare first, as PluginGUI does for its filter selectors.
    void SliderLAF::setImageVariant (bool second)
    {
        imageVariant = second ? 1 : 0;
        loadFrames();

        if (auto* slider = ownerSlider.getComponent())
            slider->repaint();
    }

    void SliderLAF::setTextBoxShown (bool shown)
    {
        textBoxShown = shown;
        // If no slider is wired yet, applyTextBoxStyle returns at once and this flag makes the
        // next paint apply the style.
        geometryChanged = true;
        applyTextBoxStyle();
    }

    void SliderLAF::applyTextBoxStyle()
    {
        auto* slider = ownerSlider.getComponent();
        if (slider == nullptr)
            return;

        // The size given here does not place the box, getSliderLayout does. A changed size does
        // make JUCE build a new label, whose font is then measured from the panel's current size.
        if (textBoxShown)
            slider->setTextBoxStyle (juce::Slider::TextBoxBelow, false, (int) width, (int) (height * 0.01f));
        else
            slider->setTextBoxStyle (juce::Slider::NoTextBox, false, 1, 1);
    }

    // Image sizes and centres of zero or less mean "use the default": 80 x 100 with zeros for the
    // rest gives an 80 x 100 image centred at (40, 50).
    void SliderLAF::updateGeometry (float newWidth, float newHeight, float newImageWidth, float newImageHeight,
                                    float newCentreX, float newCentreY)
    {
        width = newWidth;
        height = newHeight;
        imageWidth = newImageWidth > 0.0f ? newImageWidth : width;
        imageHeight = newImageHeight > 0.0f ? newImageHeight : height;
        centreX = newCentreX > 0.0f ? newCentreX : width * 0.5f;
        centreY = newCentreY > 0.0f ? newCentreY : height * 0.5f;
        geometryChanged = true;
    }

    // Scales the vertical centre for styles whose picture sits above the middle: with centreY 50,
    // style 9 is centred at 40 and style 19 at 25.
    float SliderLAF::frameCentreFactor (int sliderStyle) noexcept
    {
        switch (sliderStyle)
        {
            case 1: case 2: case 3: case 4: case 9: case 12: case 13: return 0.8f;
            case 15: case 17: return 0.75f;
            case 19: return 0.5f;
            default: return 1.0f;
        }
    }

    //==============================================================================
    void SliderLAF::wireTo (juce::Slider& slider)
    {
        ownerSlider = &slider;
        slider.addListener (this);
        // The second argument includes child components, so the pointer entering or leaving the
        // value label is reported too. Wiring the same slider again is harmless, as JUCE ignores a
        // listener it already has.
        slider.addMouseListener (this, true);
        slider.addKeyListener (this);
        applyTextBoxStyle();

        if (textBoxShown)
        {
            stopTimer (fadeInTimer);
            stopTimer (fadeOutTimer);
            stopTimer (waitTimer);
            // Must follow applyTextBoxStyle, which may have replaced the label with a new, fully
            // opaque one.
            if (auto* label = valueLabel.getComponent())
                label->setAlpha (0.0f);
        }
    }

    void SliderLAF::drawRotarySlider (juce::Graphics& g, int, int, int, int, float sliderPos, float, float,
                                      juce::Slider& slider)
    {
        if (geometryChanged)
        {
            // The slider becomes known only here, at the first paint after a geometry change;
            // before that, mouseDown and the timers have nothing to act on.
            wireTo (slider);
            geometryChanged = false;
        }

        const float frameWidth = frames.isEmpty() ? 1.0f : (float) frames.getReference (0).getWidth();
        const float frameHeight = frames.isEmpty() ? 1.0f : (float) frames.getReference (0).getHeight();

        if (centreX > 0.0f || centreY > 0.0f || imageWidth > 0.0f || imageHeight > 0.0f)
        {
            const float w = imageWidth;
            // The height follows the frame's proportions, not imageHeight: a 120 x 100 frame drawn
            // 60 wide is 50 high.
            const float h = imageWidth * frameHeight / frameWidth;
            imageRectangle = { centreX - w * 0.5f, frameCentreFactor (style) * centreY - h * 0.5f, w, h };
        }
        else
        {
            imageRectangle = { 0.0f, 0.0f, width, width * frameHeight / frameWidth };
        }

        // Maps the 0 to 1 position to the nearest frame: with 101 frames, 0.5 gives frame 50 and
        // 1.0 the last, 100.
        const int index = juce::roundToInt ((float) (frameCount - 1) * sliderPos);
        lastFrameIndex = index;

        if (juce::isPositiveAndBelow (index, frames.size()) && ! g.isClipEmpty())
            g.drawImage (frames.getReference (index), imageRectangle, juce::RectanglePlacement::stretchToFit);
    }

    juce::Label* SliderLAF::createSliderTextBox (juce::Slider& slider)
    {
        auto* label = juce::LookAndFeel_V2::createSliderTextBox (slider);
        valueLabel = label;

        label->setJustificationType (juce::Justification::centred);
        // In a panel 1000 high the text is 22 high. The same font later sets the size of the text
        // editor.
        font.setHeight (0.022f * (float) parentSizeOf (slider).y);
        font.setHorizontalScale (0.8f);
        label->setFont (font);

        label->setColour (juce::Label::textColourId, juce::Colour (0xFFFFFFFF));
        label->setColour (juce::Label::textWhenEditingColourId, juce::Colour (0xFFFFFFFF));
        label->setColour (juce::Label::backgroundColourId, juce::Colours::black.withAlpha ((juce::uint8) 166));
        label->setColour (juce::Label::backgroundWhenEditingColourId, juce::Colour (0xFF000000));
        label->setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
        return label;
    }

    juce::Slider::SliderLayout SliderLAF::getSliderLayout (juce::Slider& slider)
    {
        juce::Slider::SliderLayout layout;
        layout.sliderBounds = { 0, 0, (int) width, (int) height };

        const auto parentSize = parentSizeOf (slider);
        const int parentWidth = parentSize.x, parentHeight = parentSize.y;
        const int boxWidth = (int) (0.2f * (float) parentWidth);
        const int boxHeight = (int) (0.025f * (float) parentHeight);
        // The share of the panel's height by which the box's centre lies above the slider's bottom
        // edge. For style 12, 100 high in a panel of 1000, the centre is at 80 and the 25-high box
        // starts at 68.
        const float k = style == 12 ? 0.02f : ((style >= 5 && style <= 8) || style == 10 || style == 11 ? 0.015f : 0.0125f);
        layout.textBoxBounds = { (int) (width / 2.0f) - boxWidth / 2,
                                 (int) (height - k * (float) parentHeight) - boxHeight / 2,
                                 boxWidth, boxHeight };

        slider.repaint();
        return layout;
    }

    void SliderLAF::fillTextEditorBackground (juce::Graphics&, int, int, juce::TextEditor& editor)
    {
        editor.setJustification (juce::Justification::centred);

        juce::Font editorFont (juce::Font::getDefaultSansSerifFontName(),
                               juce::jlimit (0.1f, 10000.0f, 0.95f * font.getHeight()), juce::Font::plain);
        editorFont.setHorizontalScale (0.95f);
        // Applying a font repaints the editor; only do it when it changes, or every paint
        // would schedule the next.
        if (editor.getFont() != editorFont)
            editor.applyFontToAllText (editorFont);
    }

    juce::Typeface::Ptr SliderLAF::getTypefaceForFont (const juce::Font& f)
    {
        if (auto face = EditorTypeface::faceFor (f))
            return face;
        return juce::LookAndFeel_V4::getTypefaceForFont (f);
    }

    //==============================================================================
    void SliderLAF::startFadeIn()
    {
        // A pending wait or a running fade-out would otherwise pull the alpha back down against
        // the fade-in.
        stopTimer (fadeOutTimer);
        stopTimer (waitTimer);
        startTimer (fadeInTimer, fadeInIntervalMs);
    }

    void SliderLAF::mouseEnter (const juce::MouseEvent&)
    {
        startFadeIn();
    }

    void SliderLAF::mouseMove (const juce::MouseEvent&)
    {
        // Lets a fade-in under way run on. Once it has ended, a move starts it again, which also
        // cancels a wait or fade-out.
        if (! isTimerRunning (fadeInTimer))
            startFadeIn();
    }

    void SliderLAF::mouseExit (const juce::MouseEvent&)
    {
        // Leaving only starts the wait, since the pointer may just have passed from the slider to
        // its label; timerCallback decides whether to fade.
        startTimer (waitTimer, waitIntervalMs);
    }

    void SliderLAF::mouseDown (const juce::MouseEvent& e)
    {
        auto* slider = ownerSlider.getComponent();
        if (slider == nullptr)
            return;

        // With the left button, holding Ctrl switches the drag to velocity mode. For styles that
        // allow it, the right button is itself the modifier, so the whole drag runs in that mode.
        if (e.mods.isLeftButtonDown())
            slider->setVelocityModeParameters (0.01, 0, 0.1, true, juce::ModifierKeys::ctrlModifier);
        else if (e.mods.isRightButtonDown() && rightButtonDragsFinely (style))
            slider->setVelocityModeParameters (0.01, 0, 0.1, true, juce::ModifierKeys::rightButtonModifier);
    }

    void SliderLAF::timerCallback (int timerID)
    {
        auto* slider = ownerSlider.getComponent();
        auto* label = valueLabel.getComponent();
        if (slider == nullptr || label == nullptr || ! textBoxShown)
            return;

        // Tested before this tick's alpha step: in a fade-in from 0 the first tick turns
        // click-to-edit off and the second turns it on.
        label->setEditable (label->getAlpha() >= editableAlpha, false, false);

        switch (timerID)
        {
            case fadeInTimer:
                label->setAlpha (label->getAlpha() + fadeInStep);
                if (label->getAlpha() >= 1.0f)
                    stopTimer (fadeInTimer);
                break;

            case waitTimer:
                // The timer keeps repeating until the pointer has left both slider and label, no
                // drag is going on and no value is being typed.
                if (! slider->isMouseOverOrDragging (true) && ! label->isMouseOverOrDragging (true)
                    && label->getCurrentTextEditor() == nullptr)
                {
                    stopTimer (waitTimer);
                    startTimer (fadeOutTimer, fadeOutIntervalMs);
                }
                break;

            case fadeOutTimer:
                label->setAlpha (label->getAlpha() - fadeOutStep);
                if (label->getAlpha() <= 0.0f)
                {
                    stopTimer (fadeOutTimer);
                    // Closes an editor opened during the fade-out and discards its text, so a
                    // half-typed value is not applied.
                    label->hideEditor (true);
                }
                break;

            default:
                break;
        }
    }
}
