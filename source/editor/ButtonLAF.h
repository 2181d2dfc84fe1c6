#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace LAFs
{
    /*  Stand-in for the image-drawn button look: it draws the style's off or on state from
        the embedded artwork, stretched over the button, and the "HPF Pos" overlay while it
        is shown. The full look (momentary reset, text buttons, the A/B copy variants) comes
        with the looks work and replaces this file.
    */
    class ButtonLAF : public juce::Component,
                      public juce::LookAndFeel_V4,
                      public juce::MultiTimer,
                      public juce::Button::Listener
    {
    public:
        explicit ButtonLAF (int style, bool momentary = false);
        ~ButtonLAF() override;

        void updateGeometry (float width, float height, float imageWidth = 0, float imageHeight = 0,
                             float centreX = 0, float centreY = 0);
        void setInactiveLook (int inactive);
        void selectImageVariant (bool second);
        void setOverlayShown (bool shown);

        void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;
        void timerCallback (int timerID) override;
        void buttonClicked (juce::Button*) override;

    private:
        void loadImages();

        const int style;
        const bool momentary;
        int inactive = 0;
        bool overlayShown = false;
        juce::Image onImage, offImage, overlayImage;
        float width = 90.0f, height = 90.0f, imageWidth = 0.0f, imageHeight = 0.0f, centreX = 0.0f, centreY = 0.0f;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonLAF)
    };
}
