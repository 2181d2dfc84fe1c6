#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace LAFs
{
    // Draws a toggle button from the embedded artwork of its style: a picture of two (style
    // 17: four) states stacked top first, off above on. Style 33 draws a text button instead;
    // styles without artwork draw nothing. The owner tells the look its button's geometry
    // through updateGeometry from its resized; the first draw after that wires the look to
    // the button (mouse listener and Button::Listener), so that a momentary look can turn its
    // button off again 300 ms after each release. The look is a member of the component
    // that owns the button and is declared before it: it must outlive the button.
    class ButtonLAF : public juce::Component,
                      public juce::LookAndFeel_V4,
                      public juce::MultiTimer,
                      public juce::Button::Listener
    {
    public:
        explicit ButtonLAF (int style, bool momentary = false);
        ~ButtonLAF() override;

        // Loads and cuts the style's picture again (the stored inactive look is kept).
        void loadImages();

        // The button's size, and optionally the size and centre of its picture (values not
        // above 0 mean the button's size and centre).
        void updateGeometry (float width, float height, float imageWidth = 0, float imageHeight = 0,
                             float centreX = 0, float centreY = 0);

        // Not 0: the off artwork in both states at 60 % opacity; 0: the normal look; a
        // negative value keeps the current setting.
        void setInactiveLook (int inactive);

        // Style 17 only: the second pair of states (2 off, 3 on) when second is true.
        void selectImageVariant (bool second);

        // Style 26 only: draws the overlay picture over the button while shown.
        void setOverlayShown (bool shown);

        int getStyle() const noexcept                       { return style; }
        bool isMomentary() const noexcept                   { return momentary; }
        int getStateCount() const noexcept                  { return stateCount; }
        const juce::Array<juce::Image>& getStateImages() const noexcept { return stateImages; }
        juce::Rectangle<float> getImageRectangle() const noexcept { return imageRectangle; }

        static constexpr int resetTimerId = 3;
        static constexpr int resetDelayMs = 300;
        static constexpr float inactiveOpacity = 0.6f;

        //==============================================================================
        void mouseUp (const juce::MouseEvent&) override;

        void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool shouldDrawButtonAsHighlighted,
                               bool shouldDrawButtonAsDown) override;

        juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;

        void timerCallback (int timerID) override;

        void buttonClicked (juce::Button*) override {}

    private:
        void wireTo (juce::Button&);
        void drawTextButton (juce::Graphics&, juce::Button&);
        int firstStateOfVariant() const noexcept { return secondVariant ? 2 : 0; }

        const int style;
        const bool momentary;
        int inactive = 0;
        juce::Component::SafePointer<juce::Button> ownerButton;

        int stateCount = 2;
        juce::Array<juce::Image> stateImages;
        juce::Image fullImage, onImage, offImage;
        bool secondVariant = false;

        juce::Rectangle<float> imageRectangle;
        float width = 90.0f, height = 90.0f;
        float imageWidth = 0.0f, imageHeight = 0.0f;
        float centreX = 0.0f, centreY = 0.0f;
        bool geometryChanged = true;

        bool overlayShown = false;
        juce::Image overlayImage;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonLAF)
    };
}
