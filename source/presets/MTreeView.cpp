#include "MTreeView.h"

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

    if (auto* treeViewport = getViewport())
    {
        watchedContent = treeViewport->getViewedComponent();
        if (watchedContent != nullptr)
            watchedContent->addComponentListener (&contentWidthKeeper);
    }
}

MTreeView::~MTreeView()
{
    if (watchedContent != nullptr)
        watchedContent->removeComponentListener (&contentWidthKeeper);
}

void MTreeView::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
    g.fillAll (juce::Colour (0x80555555));
}

void MTreeView::paintOverChildren (juce::Graphics& g)
{
    // Wider than the component, so that only the left, top and bottom edges show next to
    // the list on the right.
    g.setColour (juce::Colour (0x80d3d3d3));
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, (float) getWidth() * 1.1f, (float) getHeight()), 1.0f);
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

void MTreeView::ContentWidthKeeper::componentMovedOrResized (juce::Component& content, bool, bool wasResized)
{
    if (! wasResized || correcting || owner.getRootItem() == nullptr)
        return;

    auto* treeViewport = owner.getViewport();
    if (treeViewport == nullptr)
        return;

    const auto width = juce::jmax (treeViewport->getMaximumVisibleWidth(), owner.getNeededContentWidth() + 50);

    if (content.getWidth() != width)
    {
        const juce::ScopedValueSetter<bool> guard (correcting, true);
        content.setSize (width, content.getHeight());
    }
}
