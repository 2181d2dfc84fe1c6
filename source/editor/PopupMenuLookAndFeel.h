#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Stand-in for the options menu's look-and-feel: it only keeps the font height the editor
// sets before each showing. The options-menu work replaces this file.
class PopupMenuLookAndFeel : public juce::LookAndFeel_V4
{
public:
    PopupMenuLookAndFeel() = default;

    float fontHeight = 18.0f;
};
