#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <X11/Xlib.h>

// JUCE prepares Xlib only for its own applications: a test program must make it
// thread-safe and keep an X error (a window manager's property that a bare Xvfb lacks)
// from ending the process, as JUCE's own handler does.
int main (int argc, char** argv)
{
    XInitThreads();
    XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });

    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
