#include "MTreeView.h"

#include "PaneOutline.h"

namespace
{
    int neededWidth (juce::TreeViewItem& item)
    {
        auto width = juce::jmax (item.getItemWidth(), 0);

        if (item.isOpen())
            for (int i = 0; i < item.getNumSubItems(); ++i)
                if (auto* sub = item.getSubItem (i))
                    width = juce::jmax (width, neededWidth (*sub));

        return width;
    }
}

MTreeView::MTreeView (const juce::String& name)
    : juce::TreeView (name)
{
    // The toolkit's default would come from the look-and-feel.
    setIndentSize (defaultIndentSize);

    // Rows carry no odd/even stripes; a selected row is covered by a translucent light
    // grey over its whole width (the items draw into both margins).
    setColour (juce::TreeView::selectedItemBackgroundColourId, juce::Colour (0x80d3d3d3));
    setColour (juce::TreeView::oddItemsColourId, juce::Colours::transparentBlack);
    setColour (juce::TreeView::evenItemsColourId, juce::Colours::transparentBlack);

    // The content is resized after every change of the items, the viewport when the tree is.
    if (auto* treeViewport = getViewport())
    {
        treeViewport->addComponentListener (&scrollBarKeeper);
        watchedContent = treeViewport->getViewedComponent();
        if (watchedContent != nullptr)
            watchedContent->addComponentListener (&scrollBarKeeper);
    }
}

MTreeView::~MTreeView()
{
    if (auto* treeViewport = getViewport())
        treeViewport->removeComponentListener (&scrollBarKeeper);

    if (watchedContent != nullptr)
        watchedContent->removeComponentListener (&scrollBarKeeper);
}

void MTreeView::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
    g.fillAll (juce::Colour (0x80555555));
}

void MTreeView::paintOverChildren (juce::Graphics& g)
{
    paintPaneOutline (g, *this);
}

bool MTreeView::keyPressed (const juce::KeyPress& key)
{
    if (onKeyPressed)
        onKeyPressed (key);

    return true;
}

int MTreeView::getNeededContentWidth() const
{
    if (auto* root = getRootItem())
        return neededWidth (*root);

    return 0;
}

void MTreeView::updateHorizontalScrollBar()
{
    auto* treeViewport = getViewport();
    if (treeViewport == nullptr || getRootItem() == nullptr)
        return;

    const auto needed = getNeededContentWidth() + 50 > treeViewport->getMaximumVisibleWidth();

    // Only a change touches the viewport: its visible area then changes, not the content.
    if (treeViewport->isHorizontalScrollBarShown() != needed)
        treeViewport->setScrollBarsShown (treeViewport->isVerticalScrollBarShown(), needed);

    keepScrolledFullyLeft();
}

void MTreeView::keepScrolledFullyLeft()
{
    auto* treeViewport = getViewport();
    auto* content = treeViewport != nullptr ? treeViewport->getViewedComponent() : nullptr;

    // The content's own position: while the content is being moved, the viewport may not
    // have taken note of it yet (its listener can come after this one).
    if (content == nullptr || treeViewport->isHorizontalScrollBarShown() || content->getX() == 0)
        return;

    treeViewport->setViewPosition (0, -content->getY());
}

void MTreeView::ScrollBarKeeper::componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized)
{
    if (wasResized)
        owner.updateHorizontalScrollBar();
    else if (wasMoved)
        owner.keepScrolledFullyLeft();
}
