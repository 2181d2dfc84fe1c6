/*
 * Cuts a button's picture into stacked state images and draws the one that matches the toggle
 * state. Geometry, the inactive look and the chosen image pair are stored by setters, and
 * drawToggleButton turns them into a target rectangle at paint time. The first draw after a
 * geometry change also connects the look to its button, which lets a mouse release start the timer
 * that switches a momentary button off. Reloading the picture ends by choosing the on and off
 * images again, so the stored settings survive it.
 */
#include "ButtonLAF.h"

#include "ArtworkImages.h"
#include "EditorTypeface.h"

namespace LAFs
{
    namespace
    {
        constexpr int textButtonStyle = 33;
        constexpr int overlayStyle = 26;
        constexpr int copyButtonStyle = 17;
    }

    ButtonLAF::ButtonLAF (int styleIndex, bool isMomentary)
        : style (styleIndex), momentary (isMomentary)
    {
        // Before any font is made, so that none of them keeps another face.
        EditorTypeface::installAsDefault();
        loadImages();
    }

    ButtonLAF::~ButtonLAF()
    {
        // Owners destroy their buttons first; should one outlive its look after all, it
        // must not call back into a destroyed object.
        if (auto* button = ownerButton.getComponent())
        {
            button->removeMouseListener (this);
            button->removeListener (this);
        }
    }

    void ButtonLAF::loadImages()
    {
        stateCount = style == copyButtonStyle ? 4 : 2;
        fullImage = artwork::loadImage (artwork::button (style));

        stateImages.clearQuick();
        if (fullImage.isValid())
        {
            // Integer division: a picture 400 pixels high with four states gives slices of 100
            // rows starting at 0, 100, 200 and 300.
            const int stateHeight = fullImage.getHeight() / stateCount;
            for (int state = 0; state < stateCount; ++state)
                stateImages.add (fullImage.getClippedImage ({ 0, state * stateHeight, fullImage.getWidth(), stateHeight }));
        }

        // Passing the stored value back changes no setting; it only picks offImage and onImage
        // from the new slices, which would otherwise still show the previous picture.
        setInactiveLook (inactive);
    }

    void ButtonLAF::updateGeometry (float newWidth, float newHeight, float newImageWidth, float newImageHeight,
                                    float newCentreX, float newCentreY)
    {
        width = newWidth;
        height = newHeight;
        imageWidth = newImageWidth > 0.0f ? newImageWidth : width;
        // The picture height counts only together with a picture width: for a 40 x 20 button,
        // width 0 and height 12 give 40 x 20, while width 30 and height 0 give 30 x 20.
        imageHeight = newImageWidth > 0.0f && newImageHeight > 0.0f ? newImageHeight : height;
        centreX = newCentreX > 0.0f ? newCentreX : width * 0.5f;
        centreY = newCentreY > 0.0f ? newCentreY : height * 0.5f;
        geometryChanged = true;
    }

    void ButtonLAF::setInactiveLook (int newInactive)
    {
        if (newInactive >= 0)
            inactive = newInactive;

        const int first = firstStateOfVariant();
        // An index past the slices, as when the picture failed to load, gives a null image, and
        // the draw then skips it.
        const auto stateImage = [this] (int index) { return juce::isPositiveAndBelow (index, stateImages.size()) ? stateImages[index] : juce::Image(); };

        offImage = stateImage (first);
        onImage = inactive != 0 ? offImage : stateImage (first + 1);
    }

    void ButtonLAF::selectImageVariant (bool second)
    {
        if (style != copyButtonStyle)
            return;

        secondVariant = second;
        loadImages();
    }

    void ButtonLAF::setOverlayShown (bool shown)
    {
        overlayShown = shown;
    }

    //==============================================================================
    void ButtonLAF::mouseUp (const juce::MouseEvent&)
    {
        // Starting a timer that is already running restarts its countdown, so a second release
        // within 300 ms postpones the reset.
        if (momentary)
            startTimer (resetTimerId, resetDelayMs);
    }

    void ButtonLAF::timerCallback (int timerID)
    {
        if (timerID != resetTimerId)
            return;

        if (auto* button = ownerButton.getComponent())
            button->setToggleState (false, juce::dontSendNotification);
        // A MultiTimer keeps firing until it is stopped; this makes the reset a one-shot.
        stopTimer (resetTimerId);
    }

    juce::Typeface::Ptr ButtonLAF::getTypefaceForFont (const juce::Font& font)
    {
        if (auto face = EditorTypeface::faceFor (font))
            return face;
        return juce::LookAndFeel_V4::getTypefaceForFont (font);
    }

    void ButtonLAF::wireTo (juce::Button& button)
    {
        ownerButton = &button;
        // JUCE ignores a listener it already holds, so wiring the same button again after each
        // resize adds no second callback.
        button.addMouseListener (this, true);
        button.addListener (this);
    }

    void ButtonLAF::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
    {
        if (geometryChanged)
        {
            wireTo (button);
            geometryChanged = false;
        }

        // Zero means "not set": the button's own size and centre.
        const float w = imageWidth > 0.0f ? imageWidth : width;
        const float h = imageHeight > 0.0f ? imageHeight : height;
        const float cx = centreX > 0.0f ? centreX : width * 0.5f;
        const float cy = centreY > 0.0f ? centreY : height * 0.5f;
        imageRectangle = { cx - w * 0.5f, cy - h * 0.5f, w, h };

        if (style == textButtonStyle)
            drawTextButton (g, button);

        // Comes after drawTextButton, whose setColour calls change the opacity that images are
        // drawn with.
        g.setOpacity (inactive != 0 ? inactiveOpacity : 1.0f);

        const auto& image = button.getToggleState() ? onImage : offImage;
        if (image.isValid() && ! g.isClipEmpty())
            g.drawImage (image, imageRectangle, juce::RectanglePlacement::stretchToFit);

        if (style == overlayStyle && overlayShown)
        {
            // Loaded by the first draw that needs it and kept for later ones.
            if (! overlayImage.isValid())
                overlayImage = artwork::loadImage (artwork::buttonOverlay (overlayStyle));
            if (overlayImage.isValid())
                g.drawImage (overlayImage, imageRectangle, juce::RectanglePlacement::stretchToFit);
        }
    }

    void ButtonLAF::drawTextButton (juce::Graphics& g, juce::Button& button)
    {
        g.setColour (juce::Colour (0xFFD3D3D3).withAlpha (0.9f));
        g.fillRoundedRectangle (0.0f, 0.0f, width, height, height * 0.3f);

        g.setColour (juce::Colours::black.withAlpha (button.isEnabled() ? 1.0f : 0.4f));
        g.setFont (juce::Font (juce::Font::getDefaultSansSerifFontName(), height * 0.8f, juce::Font::plain));
        g.drawFittedText (button.getButtonText(),
                          juce::Rectangle<int> ((int) (width * 0.025f), 0, (int) (width * 0.95f), (int) height),
                          juce::Justification::centred, 1);

        g.setColour (juce::Colours::black);
        g.drawRect (button.getLocalBounds().toFloat(), 1.0f);
    }
}
