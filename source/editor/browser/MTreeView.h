#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The preset browser's folder tree: the toolkit's tree view with its own backdrop and
// outline, every key handed to the owner, and a fixed default indent.
//
// Everything else (selection, openness, scrolling, accessibility, drag and drop,
// highlights) is juce::TreeView's. The items are MTreeViewItem objects (PresetTreeItems.h),
// which read their row height from a member the browser sets, so the row layout never
// depends on the look-and-feel either.
class MTreeView : public juce::TreeView
{
public:
    // The look-and-feel interface of this tree. The tree itself draws its open/close
    // markers through juce::TreeView::LookAndFeelMethods of its current look-and-feel and
    // takes its indent and line rules from its own members, so nothing here is called by
    // the tree.
    struct LookAndFeelMethods
    {
        virtual ~LookAndFeelMethods() = default;

        virtual void drawTreeviewPlusMinusBox (juce::Graphics&, const juce::Rectangle<float>& area,
                                               juce::Colour backgroundColour, bool isItemOpen, bool isMouseOver) = 0;
        virtual bool areLinesDrawnForTreeView (MTreeView&) = 0;
        virtual int getTreeViewIndentSize (MTreeView&) = 0;
    };

    static constexpr int defaultIndentSize = 8;

    explicit MTreeView (const juce::String& name = {});
    ~MTreeView() override;

    // Receives every key press of the tree; its result is not used: the tree reports
    // every key as handled, so none of the toolkit's own key handling runs.
    std::function<bool (const juce::KeyPress&)> onKeyPressed;

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;

    // The content width the tree's items need: the widest item width among the rows that
    // are shown (open parents), without adding the indent.
    int getNeededContentWidth() const;

private:
    // The toolkit sizes the scrolled content from each item's width plus its indent. The
    // browser already includes the indent in each item's width, so that would count it
    // twice and show a horizontal scroll bar two levels deep. The content keeps the
    // toolkit's size (setting another one would start the toolkit's layout again), but
    // the horizontal scroll bar, and with it sideways scrolling, is only offered when the
    // item widths themselves do not fit.
    class ScrollBarKeeper : public juce::ComponentListener
    {
    public:
        explicit ScrollBarKeeper (MTreeView& ownerToUse) : owner (ownerToUse) {}
        void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;

    private:
        MTreeView& owner;
    };

    void updateHorizontalScrollBar();

    // Without the horizontal scroll bar the tree never stays scrolled sideways: the
    // toolkit's own drag scrolling near the tree's right edge (which moves the content
    // whenever it is wider than the view, scroll bar or not) would otherwise leave the
    // items' left ends hidden after a drop, and after closing and opening the browser.
    void keepScrolledFullyLeft();

    ScrollBarKeeper scrollBarKeeper { *this };
    juce::Component::SafePointer<juce::Component> watchedContent;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MTreeView)
};
