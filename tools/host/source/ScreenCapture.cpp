#include "ScreenCapture.h"

#include <unordered_set>

// After the JUCE headers: Xlib's macros (None, Bool, Status ...) would break them.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace ScreenCapture
{
    namespace
    {
        struct DisplayConnection
        {
            DisplayConnection() : display (XOpenDisplay (nullptr)) {}
            ~DisplayConnection() { if (display != nullptr) XCloseDisplay (display); }
            Display* display;
        };

        // The channel's value scaled to 0 ... 255, whatever the visual's bit layout.
        juce::uint8 channel (unsigned long pixel, unsigned long mask)
        {
            if (mask == 0)
                return 0;

            int shift = 0;
            while (((mask >> shift) & 1) == 0)
                ++shift;

            const auto maximum = mask >> shift;
            return (juce::uint8) (((pixel & mask) >> shift) * 255 / maximum);
        }
    }

    void initialiseXlib()
    {
        XInitThreads();
        XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });
    }

    bool isDisplayAvailable()
    {
        return DisplayConnection().display != nullptr;
    }

    juce::Image captureArea (juce::Rectangle<int> area, juce::String& error)
    {
        DisplayConnection connection;
        auto* display = connection.display;
        if (display == nullptr)
        {
            error = "cannot open the X display " + juce::String (XDisplayName (nullptr));
            return {};
        }

        // Everything this client asked for has reached the server; the plug-in's drawing is
        // its own connection's business, which the caller's wait before the capture covers.
        XSync (display, False);

        const auto root = DefaultRootWindow (display);
        XWindowAttributes rootAttributes {};
        XGetWindowAttributes (display, root, &rootAttributes);

        const auto onScreen = area.getIntersection ({ 0, 0, rootAttributes.width, rootAttributes.height });
        if (onScreen != area || area.isEmpty())
        {
            error = "the editor's area " + area.toString() + " lies outside the screen ("
                    + juce::String (rootAttributes.width) + "x" + juce::String (rootAttributes.height) + ")";
            return {};
        }

        auto* xImage = XGetImage (display, root, area.getX(), area.getY(), (unsigned) area.getWidth(),
                                  (unsigned) area.getHeight(), AllPlanes, ZPixmap);
        if (xImage == nullptr)
        {
            error = "the X server returned no image of " + area.toString();
            return {};
        }

        juce::Image image (juce::Image::RGB, area.getWidth(), area.getHeight(), false);
        {
            const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
            for (int y = 0; y < area.getHeight(); ++y)
                for (int x = 0; x < area.getWidth(); ++x)
                {
                    const auto p = XGetPixel (xImage, x, y);
                    pixels.setPixelColour (x, y, juce::Colour (channel (p, xImage->red_mask),
                                                               channel (p, xImage->green_mask),
                                                               channel (p, xImage->blue_mask)));
                }
        }

        XDestroyImage (xImage);
        return image;
    }

    namespace
    {
        template <typename Send>
        bool sendTestEvent (juce::String& error, Send&& send)
        {
            DisplayConnection connection;
            if (connection.display == nullptr)
            {
                error = "cannot open the X display " + juce::String (XDisplayName (nullptr));
                return false;
            }

            int eventBase = 0, errorBase = 0, major = 0, minor = 0;
            if (! XTestQueryExtension (connection.display, &eventBase, &errorBase, &major, &minor))
            {
                error = "the X server has no XTEST extension";
                return false;
            }

            send (connection.display);
            XSync (connection.display, False);
            return true;
        }
    }

    bool movePointer (juce::Point<int> screenPosition, juce::String& error)
    {
        return sendTestEvent (error, [&] (Display* display)
                              { XTestFakeMotionEvent (display, -1, screenPosition.x, screenPosition.y, CurrentTime); });
    }

    bool setLeftButton (bool down, juce::String& error)
    {
        return sendTestEvent (error, [&] (Display* display)
                              { XTestFakeButtonEvent (display, 1, down ? True : False, CurrentTime); });
    }

    int countColours (const juce::Image& image, int limit)
    {
        std::unordered_set<juce::uint32> colours;
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                colours.insert (pixels.getPixelColour (x, y).getARGB());
                if ((int) colours.size() >= limit)
                    return limit;
            }

        return (int) colours.size();
    }
}
