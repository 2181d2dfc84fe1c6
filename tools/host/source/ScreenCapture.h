#pragma once

#include <juce_graphics/juce_graphics.h>

/*  Pixels as the X server shows them. JUCE's VST3 hosting embeds the plug-in's view as a
    window of the plug-in's own (X embedding), drawn by the plug-in's copy of JUCE, so the
    host's own component tree never holds those pixels: only the server does.
*/
namespace ScreenCapture
{
    // Once, before anything in the process talks to an X server. JUCE does this only for
    // its own applications, not for a console host, and the plug-in's copy of JUCE talks
    // to the server from its own threads too: Xlib is made thread-safe, and an X error (a
    // window manager's property that a bare server lacks, say) is ignored as JUCE's own
    // handler does, instead of ending the process.
    void initialiseXlib();

    // True when an X display can be opened (DISPLAY names a running server).
    bool isDisplayAvailable();

    // The screen area in the root window's pixels; an invalid image with a reason in
    // `error` when the server cannot be reached or the area lies off the screen.
    juce::Image captureArea (juce::Rectangle<int> area, juce::String& error);

    // A press and release of the left button at a point of the screen, sent by the server
    // to the deepest window there (the plug-in's own, for a point inside its view), with
    // the pointer moved there first. False, with a reason, when the server is not reached.
    bool clickAt (juce::Point<int> screenPosition, juce::String& error);

    // Moves the pointer to a point of the screen without pressing anything, as a user's
    // hand does: the windows there receive the motion and crossing events.
    bool moveTo (juce::Point<int> screenPosition, juce::String& error);

    // Number of distinct colours in the image, counted up to `limit`: a blank or
    // single-colour picture gives 1.
    int countColours (const juce::Image& image, int limit);

    // Number of pixels whose red, green and blue each lie within `tolerance` of `colour`'s.
    int countPixelsNear (const juce::Image& image, juce::Colour colour, int tolerance);

    // Number of pixels that differ between two captures of the same area (all of them when
    // the sizes differ).
    int countChangedPixels (const juce::Image& before, const juce::Image& after);
}
