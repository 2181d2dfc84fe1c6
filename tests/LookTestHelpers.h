#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

// Helpers for the look-and-feel tests: render components into images and hand the looks
// mouse events, all without a window.
namespace look_helpers
{
    // An event as the toolkit would deliver it to a listener of `component`.
    inline juce::MouseEvent mouseEvent (juce::Component& component, juce::Point<float> position,
                                        juce::ModifierKeys mods, juce::Point<float> downPosition = {})
    {
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                 juce::MouseInputSource::defaultTiltY, &component, &component, now,
                 downPosition, now, 1, position != downPosition };
    }

    // The component painted as its parent would paint it, at its own size.
    inline juce::Image paint (juce::Component& component)
    {
        juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
        juce::Graphics g (image);
        component.paintEntireComponent (g, true);
        return image;
    }

    // Unpremultiplied colours agree within a tolerance; the colour of a nearly transparent
    // pixel is not compared, as premultiplication has rounded it away.
    inline bool samePixel (juce::Colour a, juce::Colour b, int tolerance = 3)
    {
        if (std::abs ((int) a.getAlpha() - (int) b.getAlpha()) > tolerance)
            return false;
        if (juce::jmin (a.getAlpha(), b.getAlpha()) < 40)
            return true;
        return std::abs ((int) a.getRed() - (int) b.getRed()) <= tolerance
            && std::abs ((int) a.getGreen() - (int) b.getGreen()) <= tolerance
            && std::abs ((int) a.getBlue() - (int) b.getBlue()) <= tolerance;
    }

    inline juce::String describe (juce::Colour c) { return c.toDisplayString (true); }

    inline bool isClear (const juce::Image& image)
    {
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() != 0)
                    return false;
        return true;
    }

    inline int countInked (const juce::Image& image)
    {
        int n = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() > 64)
                    ++n;
        return n;
    }
}
