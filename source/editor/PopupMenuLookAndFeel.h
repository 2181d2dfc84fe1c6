#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/*  The options menu's look: the toolkit's own, drawn in the editor's face at a height that
    follows the window's size (the editor sets fontHeight before each showing), with items
    sized for that height.
*/
class PopupMenuLookAndFeel : public juce::LookAndFeel_V4
{
public:
    PopupMenuLookAndFeel();

    juce::Font getPopupMenuFont() override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;

    float fontHeight = 18.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PopupMenuLookAndFeel)
};
