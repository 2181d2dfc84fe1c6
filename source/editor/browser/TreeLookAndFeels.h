#pragma once

#include "MTreeView.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The folder tree's look: open/close markers drawn as chevrons, no connecting lines.
class LookAndFeel_MTree : public juce::LookAndFeel_V4,
                          public MTreeView::LookAndFeelMethods
{
public:
    // The tree's own indent size, not this value, decides the layout.
    static constexpr int treeViewIndentSize = 18;

    // One drawing for both interfaces: this is what the tree calls.
    void drawTreeviewPlusMinusBox (juce::Graphics&, const juce::Rectangle<float>& area,
                                   juce::Colour backgroundColour, bool isOpen, bool isMouseOver) override;

    using juce::LookAndFeel_V4::areLinesDrawnForTreeView;
    using juce::LookAndFeel_V4::getTreeViewIndentSize;
    bool areLinesDrawnForTreeView (MTreeView&) override;
    int getTreeViewIndentSize (MTreeView&) override;
};

// The browser's name editors: a translucent dark background under the toolkit's outline.
class TreeEditorLAF : public juce::LookAndFeel_V4
{
public:
    void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
};
