#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's one typeface, embedded in the plug-in.
namespace EditorTypeface
{
    // Makes the embedded face the default sans-serif face of the look-and-feel.
    void install (juce::LookAndFeel& lookAndFeel);
}
