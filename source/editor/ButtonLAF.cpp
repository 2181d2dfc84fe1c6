#include "ButtonLAF.h"

#include "ArtworkImages.h"

namespace LAFs
{
    ButtonLAF::ButtonLAF (int styleIndex, bool isMomentary)
        : style (styleIndex), momentary (isMomentary)
    {
        loadImages();
    }

    ButtonLAF::~ButtonLAF() = default;

    void ButtonLAF::loadImages()
    {
        const auto resource = artwork::button (style);
        const auto image = artwork::loadImage (resource);
        const auto count = juce::jmax (1, resource.count);

        if (! image.isValid() || image.getHeight() < count)
            return;

        const auto stateHeight = image.getHeight() / count;
        offImage = image.getClippedImage ({ 0, 0, image.getWidth(), stateHeight });
        onImage = count > 1 ? image.getClippedImage ({ 0, stateHeight, image.getWidth(), stateHeight }) : juce::Image();
    }

    void ButtonLAF::updateGeometry (float w, float h, float iw, float ih, float cx, float cy)
    {
        width = w;
        height = h;
        imageWidth = iw > 0.0f ? iw : 0.0f;
        imageHeight = iw > 0.0f && ih > 0.0f ? ih : 0.0f;
        centreX = cx > 0.0f ? cx : 0.0f;
        centreY = cy > 0.0f ? cy : 0.0f;
    }

    void ButtonLAF::setInactiveLook (int newInactive)
    {
        if (newInactive >= 0)
            inactive = newInactive;
    }

    void ButtonLAF::selectImageVariant (bool) {}

    void ButtonLAF::setOverlayShown (bool shown)
    {
        overlayShown = shown;

        if (style == 26 && shown && ! overlayImage.isValid())
            overlayImage = artwork::loadImage (artwork::buttonOverlay (26));
    }

    void ButtonLAF::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
    {
        const auto iw = imageWidth > 0.0f ? imageWidth : width;
        const auto ih = imageHeight > 0.0f ? imageHeight : height;
        const auto cx = centreX > 0.0f ? centreX : width / 2.0f;
        const auto cy = centreY > 0.0f ? centreY : height / 2.0f;
        const juce::Rectangle<float> area { cx - iw / 2.0f, cy - ih / 2.0f, iw, ih };

        g.setOpacity (inactive != 0 ? 0.6f : 1.0f);

        const auto& image = button.getToggleState() && inactive == 0 ? onImage : offImage;
        if (image.isValid())
            g.drawImage (image, area, juce::RectanglePlacement::stretchToFit);

        if (style == 26 && overlayShown && overlayImage.isValid())
            g.drawImage (overlayImage, area, juce::RectanglePlacement::stretchToFit);
    }

    void ButtonLAF::timerCallback (int) {}
    void ButtonLAF::buttonClicked (juce::Button*) {}
}
