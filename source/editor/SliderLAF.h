#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace LAFs
{
    // Draws a rotary knob, fader or selector from the film strip of its style, picking the
    // frame from the slider's proportional position (so the parameter's skew applies), and
    // gives the slider a value label below it that fades in while the mouse is over the
    // slider and can then be clicked to type a value. On every press it sets the slider's
    // fine-drag (velocity) mode: Ctrl with the left button and, for styles 5 to 19, the
    // right button itself. The owner tells the look the slider's geometry through
    // updateGeometry from its resized; the first draw after that wires the look to the
    // slider. The look is a member of the component that owns the slider, declared before
    // it: it must outlive the slider.
    class SliderLAF : public juce::Component,
                      public juce::LookAndFeel_V4,
                      public juce::MultiTimer,
                      public juce::Label::Listener,
                      public juce::KeyListener,
                      public juce::Slider::Listener
    {
    public:
        explicit SliderLAF (int style);
        ~SliderLAF() override;

        // Loads and cuts the film strip of the style and the current picture variant.
        void loadFrames();

        // Two-picture styles: false selects the first picture (the section switched off),
        // true the second.
        void setImageVariant (bool second);

        // Shows or hides the slider's value label.
        void setTextBoxShown (bool shown);

        // The slider's size, and optionally the width and centre of its frames (values not
        // above 0 mean the slider's size and centre).
        void updateGeometry (float width, float height, float imageWidth = 0, float imageHeight = 0,
                             float centreX = 0, float centreY = 0);

        int getStyle() const noexcept                       { return style; }
        int getImageVariant() const noexcept                { return imageVariant; }
        bool isTextBoxShown() const noexcept                { return textBoxShown; }
        int getFrameCount() const noexcept                  { return frameCount; }
        const juce::Array<juce::Image>& getFrames() const noexcept { return frames; }
        int getLastFrameIndex() const noexcept              { return lastFrameIndex; }
        juce::Rectangle<float> getImageRectangle() const noexcept { return imageRectangle; }
        juce::Label* getValueLabel() const noexcept         { return valueLabel.getComponent(); }

        // The vertical position of the frames' centre, as a factor of the slider's centre.
        static float frameCentreFactor (int style) noexcept;
        // Styles whose right button drags in velocity (fine) mode.
        static bool rightButtonDragsFinely (int style) noexcept { return style >= 5 && style <= 19; }

        enum TimerIds { fadeInTimer = 0, fadeOutTimer = 1, waitTimer = 2 };
        static constexpr int fadeInIntervalMs = 25, fadeOutIntervalMs = 50, waitIntervalMs = 50;

        //==============================================================================
        void mouseMove (const juce::MouseEvent&) override;
        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void mouseDown (const juce::MouseEvent&) override;

        void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
        void drawTextEditorOutline (juce::Graphics&, int, int, juce::TextEditor&) override {}

        void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                               float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
        juce::Label* createSliderTextBox (juce::Slider&) override;
        juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;

        juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;

        void timerCallback (int timerID) override;

        void labelTextChanged (juce::Label*) override {}

        using juce::Component::keyPressed;
        using juce::Component::keyStateChanged;
        bool keyPressed (const juce::KeyPress&, juce::Component*) override { return false; }
        bool keyStateChanged (bool, juce::Component*) override { return false; }

        void sliderValueChanged (juce::Slider*) override {}

    private:
        void wireTo (juce::Slider&);
        void applyTextBoxStyle();
        void startFadeIn();

        const int style;
        int imageVariant = 1;
        bool textBoxShown = true;

        int frameCount = 100;
        juce::Array<juce::Image> frames;

        juce::Rectangle<float> imageRectangle;
        float width = 90.0f, height = 90.0f;
        float imageWidth = 0.0f, imageHeight = 0.0f;
        float centreX = 0.0f, centreY = 0.0f;
        bool geometryChanged = true;

        // Both belong to the slider, which deletes its label whenever it makes a new one.
        juce::Component::SafePointer<juce::Label> valueLabel;
        juce::Component::SafePointer<juce::Slider> ownerSlider;

        juce::Font font;
        int lastFrameIndex = -1;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderLAF)
    };
}
