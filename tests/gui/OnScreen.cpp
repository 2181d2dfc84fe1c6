/*
 * Reads a part of the X server's root window into a JUCE image over a display connection of its
 * own, opened and closed within each call.
 */
#include "OnScreen.h"

// Xlib's names (KeyPress, None, Bool ...) are macros: they stay in this file.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace testing_helpers
{
    juce::Image captureScreen (juce::Rectangle<int> area)
    {
        auto* display = XOpenDisplay (nullptr);
        if (display == nullptr)
            return {};

        juce::Image image;
        XSync (display, False);
        // An empty area skips the request, as X rejects zero sizes; without pixels the image stays
        // invalid, and the connection is still closed below.
        if (auto* pixels = area.isEmpty() ? nullptr
                                          : XGetImage (display, DefaultRootWindow (display), area.getX(), area.getY(),
                                                       (unsigned) area.getWidth(), (unsigned) area.getHeight(), AllPlanes, ZPixmap))
        {
            // Shifts the channel's lowest mask bit down to bit 0 and keeps eight bits: with mask
            // 0xff0000, pixel 0x336699 gives 0x33. It relies on channels eight bits wide.
            const auto channel = [] (unsigned long p, unsigned long mask)
            {
                int shift = 0;
                while (mask != 0 && (mask & 1) == 0)
                {
                    mask >>= 1;
                    ++shift;
                }
                return (juce::uint8) ((p >> shift) & 0xff);
            };

            // Left uncleared because the loops write every pixel.
            image = juce::Image (juce::Image::RGB, area.getWidth(), area.getHeight(), false);
            for (int y = 0; y < area.getHeight(); ++y)
                for (int x = 0; x < area.getWidth(); ++x)
                {
                    const auto p = XGetPixel (pixels, x, y);
                    image.setPixelAt (x, y, juce::Colour (channel (p, pixels->red_mask), channel (p, pixels->green_mask),
                                                          channel (p, pixels->blue_mask)));
                }
            XDestroyImage (pixels);
        }

        XCloseDisplay (display);
        return image;
    }
}
