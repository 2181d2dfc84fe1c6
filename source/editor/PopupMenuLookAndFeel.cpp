#include "PopupMenuLookAndFeel.h"

#include "EditorTypeface.h"

#include <cmath>

PopupMenuLookAndFeel::PopupMenuLookAndFeel()
{
    EditorTypeface::install (*this);
}

juce::Font PopupMenuLookAndFeel::getPopupMenuFont()
{
    return juce::Font (fontHeight, juce::Font::plain);
}

void PopupMenuLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                                      int& idealWidth, int& idealHeight)
{
    if (isSeparator)
    {
        idealWidth = 50;
        idealHeight = 8;
        return;
    }

    idealHeight = juce::jmax (standardMenuItemHeight, (int) std::ceil (1.35f * getPopupMenuFont().getHeight()));

    // Measured in the attributed string's own default font, not the menu's.
    juce::AttributedString measured (text);
    juce::TextLayout layout;
    layout.createLayout (measured, 1.0e6f);
    idealWidth = (int) std::ceil (1.2f * layout.getWidth() + 40.0f);
}
