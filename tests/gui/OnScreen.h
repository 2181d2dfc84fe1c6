#pragma once

#include "EditorTestHelpers.h"

namespace testing_helpers
{
    // Puts a window at the screen's top-left corner on the X display and waits until the
    // server shows it (and its first paints are done).
    inline void showOnScreen (juce::Component& window)
    {
        ASSERT_FALSE (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
            << "no X display: run under Xvfb (scripts/test.sh starts one when DISPLAY is not set)";

        window.setTopLeftPosition (0, 0);
        window.addToDesktop (0);
        window.setVisible (true);
        ASSERT_TRUE (pumpUntil ([&] { return window.getPeer() != nullptr && window.isShowing(); }, 5000));
        pumpMessages (200);
    }

    // The screen's pixels in an area, as the X server shows them (what a user sees); an
    // invalid image without a display.
    juce::Image captureScreen (juce::Rectangle<int> area);
}
