#include "PopupMenuLookAndFeel.h"

#include "EditorTypeface.h"

#include <cmath>
#include <optional>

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

    // The text's width in the attributed string's default font sets the item's width; in a
    // large window, where the menu's font is the larger one, its width in the menu's font
    // does, so that no item is cut short.
    const auto widthOf = [&text] (std::optional<juce::Font> font)
    {
        juce::AttributedString measured (text);
        if (font)
            measured.setFont (*font);

        juce::TextLayout layout;
        layout.createLayout (measured, 1.0e6f);
        return layout.getWidth();
    };

    const auto textWidth = juce::jmax (widthOf (std::nullopt), widthOf (getPopupMenuFont()));
    idealWidth = (int) std::ceil (1.2f * textWidth + 40.0f);
}
