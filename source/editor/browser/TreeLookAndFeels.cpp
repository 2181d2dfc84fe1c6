/*
 * Draws the folder tree's open and closed markers as stroked chevrons sized to the area passed in,
 * turns connecting lines off, and fills text editor backgrounds with a translucent dark colour.
 */
#include "TreeLookAndFeels.h"

void LookAndFeel_MTree::drawTreeviewPlusMinusBox (juce::Graphics& g, const juce::Rectangle<float>& area,
                                                  juce::Colour, bool isOpen, bool isMouseOver)
{
    const auto cx = area.getCentreX();
    const auto cy = area.getCentreY();
    // Taken from the shorter side, so that the chevron keeps its proportions in a wide or tall
    // area: 20 by 16 gives s = 0.35 * 16 = 5.6.
    const auto s = 0.35f * juce::jmin (area.getWidth(), area.getHeight());

    juce::Path chevron;

    if (isOpen)
    {
        chevron.startNewSubPath (cx - s, cy - 0.5f * s);
        chevron.lineTo (cx, cy + 0.6f * s);
        chevron.lineTo (cx + s, cy - 0.5f * s);
    }
    else
    {
        chevron.startNewSubPath (cx - 0.4f * s, cy - s);
        chevron.lineTo (cx + 0.6f * s, cy);
        chevron.lineTo (cx - 0.4f * s, cy + s);
    }

    g.setColour (juce::Colour (isMouseOver ? 0xffffffffu : 0xe6ffffffu));
    g.strokePath (chevron, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

bool LookAndFeel_MTree::areLinesDrawnForTreeView (MTreeView&)
{
    return false;
}

int LookAndFeel_MTree::getTreeViewIndentSize (MTreeView&)
{
    return treeViewIndentSize;
}

void TreeEditorLAF::fillTextEditorBackground (juce::Graphics& g, int, int, juce::TextEditor&)
{
    g.fillAll (juce::Colour (0x4c000000));
}
