/*
 * Simulates the mouse and takes screenshots through Xlib, and compares the images taken.
 * `initialiseXlib` comes first, before any other use of Xlib in the process. The functions that
 * talk to the screen open a display connection of their own and close it on return, so they share
 * no connection with each other or with JUCE. Failures come back as a false or an empty image with
 * the reason in `error`. The counting functions work on JUCE images alone and need no display.
 */
#include "ScreenCapture.h"

#include <unordered_set>

// After the JUCE headers: Xlib's macros (None, Bool, Status ...) would break them.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace ScreenCapture
{
    namespace
    {
        // Closes the connection on each way out of a function. `display` is null when the server
        // could not be reached, so it has to be checked before use.
        struct DisplayConnection
        {
            DisplayConnection() : display (XOpenDisplay (nullptr)) {}
            ~DisplayConnection() { if (display != nullptr) XCloseDisplay (display); }
            Display* display;
        };

        // The channel's value scaled to 0 ... 255, whatever the visual's bit layout.
        juce::uint8 channel (unsigned long pixel, unsigned long mask)
        {
            // Without this test a mask of zero would keep the loop below from ending and leave a
            // division by zero.
            if (mask == 0)
                return 0;

            int shift = 0;
            while (((mask >> shift) & 1) == 0)
                ++shift;

            // With a mask of 0xF800 the shift is 11 and the maximum 31, so a field of 31 becomes
            // 255 and one of 16 becomes 131.
            const auto maximum = mask >> shift;
            return (juce::uint8) (((pixel & mask) >> shift) * 255 / maximum);
        }

        void warpPointer (Display* display, juce::Point<int> position)
        {
            XWarpPointer (display, 0, DefaultRootWindow (display), 0, 0, 0, 0, position.x, position.y);
            // Waits until the server has handled the move, so that whatever follows finds the
            // pointer in place.
            XSync (display, False);
        }
    }

    void initialiseXlib()
    {
        XInitThreads();
        // Xlib's default handler ends the process on a protocol error. This one ignores it for the
        // whole process, so failures have to be noticed from return values.
        XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });
    }

    bool isDisplayAvailable()
    {
        return DisplayConnection().display != nullptr;
    }

    // True means the press and release were sent, not that a window reacted to them.
    bool clickAt (juce::Point<int> position, juce::String& error)
    {
        DisplayConnection connection;
        auto* display = connection.display;
        if (display == nullptr)
        {
            error = "cannot open the X display " + juce::String (XDisplayName (nullptr));
            return false;
        }

        const auto root = DefaultRootWindow (display);
        warpPointer (display, position);

        // Down to the deepest window under the point, with the point in its coordinates.
        auto target = root;
        int x = position.x, y = position.y;
        for (;;)
        {
            // With the same window as source and destination, the call reports which child
            // contains the point. No child means that `target` is the deepest window.
            Window child = 0;
            int childX = 0, childY = 0;
            if (! XTranslateCoordinates (display, target, target, x, y, &childX, &childY, &child) || child == 0)
                break;

            int inChildX = 0, inChildY = 0;
            Window ignored = 0;
            // For a child whose corner is at (100, 50), the point (300, 200) becomes (200, 150),
            // and the search goes on from there.
            XTranslateCoordinates (display, target, child, x, y, &inChildX, &inChildY, &ignored);
            target = child;
            x = inChildX;
            y = inChildY;
        }

        for (const auto press : { true, false })
        {
            XEvent event {};
            auto& button = event.xbutton;
            button.type = press ? ButtonPress : ButtonRelease;
            button.display = display;
            button.window = target;
            button.root = root;
            button.subwindow = 0;
            button.time = CurrentTime;
            button.x = x;
            button.y = y;
            button.x_root = position.x;
            button.y_root = position.y;
            // The state describes the buttons just before the event: none down for the press, the
            // first one down for the release.
            button.state = press ? 0 : Button1Mask;
            button.button = Button1;
            button.same_screen = True;

            // With propagation on, the event goes up to an ancestor if no client listens for it on
            // `target` itself.
            XSendEvent (display, target, True, press ? ButtonPressMask : ButtonReleaseMask, &event);
            XSync (display, False);
        }

        return true;
    }

    bool moveTo (juce::Point<int> position, juce::String& error)
    {
        DisplayConnection connection;
        if (connection.display == nullptr)
        {
            error = "cannot open the X display " + juce::String (XDisplayName (nullptr));
            return false;
        }

        // Just the pointer moves; no button event is sent.
        warpPointer (connection.display, position);
        return true;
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

        // An area that sticks out is refused instead of cropped, since XGetImage fails for parts
        // outside the root window. On a screen 1920 wide, an area at x = 1800 with a width of 200
        // is an error.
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
                    // The bit layout comes from the captured image's own masks, so the conversion
                    // is not tied to one colour depth.
                    pixels.setPixelColour (x, y, juce::Colour (channel (p, xImage->red_mask),
                                                               channel (p, xImage->green_mask),
                                                               channel (p, xImage->blue_mask)));
                }
        }

        // The image from XGetImage belongs to the caller, and its pixels have been copied by now.
        XDestroyImage (xImage);
        return image;
    }

    int countColours (const juce::Image& image, int limit)
    {
        std::unordered_set<juce::uint32> colours;
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                colours.insert (pixels.getPixelColour (x, y).getARGB());
                // Stops as soon as the limit is reached, which saves time and memory on rich
                // images. With a limit of 16, an image of 500 colours returns 16, so that result
                // means "at least 16".
                if ((int) colours.size() >= limit)
                    return limit;
            }

        return (int) colours.size();
    }

    int countPixelsNear (const juce::Image& image, juce::Colour colour, int tolerance)
    {
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
        // The tolerance is inclusive and applies to red, green and blue separately: with 10, a
        // value of 100 matches 90 to 110. Alpha is not compared.
        const auto near = [tolerance] (juce::uint8 a, juce::uint8 b) { return std::abs ((int) a - (int) b) <= tolerance; };
        int count = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto c = pixels.getPixelColour (x, y);
                if (near (c.getRed(), colour.getRed()) && near (c.getGreen(), colour.getGreen()) && near (c.getBlue(), colour.getBlue()))
                    ++count;
            }

        return count;
    }

    int countChangedPixels (const juce::Image& before, const juce::Image& after)
    {
        // Images of different size cannot be compared pixel by pixel, so the larger one counts as
        // wholly changed: 100x100 against 100x120 gives 12000.
        if (before.getBounds() != after.getBounds())
            return juce::jmax (before.getWidth() * before.getHeight(), after.getWidth() * after.getHeight());

        const juce::Image::BitmapData a (before, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData b (after, juce::Image::BitmapData::readOnly);
        int count = 0;

        for (int y = 0; y < before.getHeight(); ++y)
            for (int x = 0; x < before.getWidth(); ++x)
                count += a.getPixelColour (x, y) != b.getPixelColour (x, y) ? 1 : 0;

        return count;
    }
}
