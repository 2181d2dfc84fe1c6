/*
 * Checks how the preset browser's tree looks and reacts, by drawing into images and reading pixels
 * back, by comparing item positions and by sending mouse and key events straight to components.
 * Tests of a single look-and-feel call draw into a small transparent image. The others build a
 * ShownTree over a scratch presets folder, change its indent, selection or item widths, call
 * settle() so the tree can catch up, and only then read positions or take a snapshot.
 */
#include "PresetWidgetTestHelpers.h"
#include "TestHelpers.h"
#include "editor/browser/MTreeView.h"
#include "editor/browser/PresetTreeItems.h"
#include "editor/browser/TreeLookAndFeels.h"

#include <gtest/gtest.h>

using namespace preset_widget_helpers;

namespace
{
    // Inclusive pixel limits of what was drawn. They start inside out, so the first inked pixel
    // sets all four, and a blank image keeps right and bottom at -1 and fails the checks.
    struct InkBounds
    {
        int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    };

    // Alpha up to 8 of 255 counts as empty, so the faintest antialiased fringe does not widen the
    // bounds.
    InkBounds inkBounds (const juce::Image& image)
    {
        InkBounds bounds;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() > 0x08)
                {
                    bounds.left = juce::jmin (bounds.left, x);
                    bounds.right = juce::jmax (bounds.right, x);
                    bounds.top = juce::jmin (bounds.top, y);
                    bounds.bottom = juce::jmax (bounds.bottom, y);
                }

        return bounds;
    }

    juce::uint8 maxAlpha (const juce::Image& image)
    {
        juce::uint8 result = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                result = juce::jmax (result, image.getPixelAt (x, y).getAlpha());

        return result;
    }

    // The image starts out transparent, so any alpha in the result comes from the marker itself.
    juce::Image marker (bool isOpen, bool isMouseOver)
    {
        LookAndFeel_MTree lookAndFeel;
        juce::Image image (juce::Image::ARGB, 20, 20, true);
        juce::Graphics g (image);
        lookAndFeel.drawTreeviewPlusMinusBox (g, { 0.0f, 0.0f, 20.0f, 20.0f }, juce::Colours::black, isOpen, isMouseOver);
        return image;
    }

    // The browser's tree over a small presets folder, laid out and with its rows built.
    struct ShownTree
    {
        // The root item takes ownership of favorites and presets, so both pointers stay valid as
        // long as root keeps them. The root is hidden and adds no indent: the two top items sit
        // one indent in, and folders directly inside the presets folder two.
        explicit ShownTree (const juce::File& presetsRoot, int width = 240, int height = 200)
        {
            tree.setLookAndFeel (&lookAndFeel);
            tree.setColour (juce::TreeView::backgroundColourId, juce::Colour (0xe6000000));
            tree.setRootItemVisible (true);
            tree.setDefaultOpenness (true);
            favorites = new FavoritesTreeItem ({});
            presets = new MTreeViewItem (presetsRoot.getFullPathName(), {});
            root.addSubItem (favorites, 0);
            root.addSubItem (presets, 1);
            tree.setRootItem (&root);
            tree.setRootItemVisible (false);
            presets->itemOpennessChanged (true);
            tree.setSize (width, height);
            settle();
        }

        // The tree does not own its root item, and root is destroyed before tree because it is
        // declared after it. Without detaching it first, the tree's destructor would still hold a
        // pointer to a dead item.
        ~ShownTree()
        {
            tree.setRootItem (nullptr);
            tree.setLookAndFeel (nullptr);
        }

        // Runs the message loop for a moment, so that layout work the tree has queued is done
        // before a test reads positions or pixels.
        void settle() { testing_helpers::pumpMessages (30); }

        // At scale 1 an image pixel is a tree pixel, so getItemPosition (true), which is relative
        // to the tree's top left, can index the image directly.
        juce::Image snapshot() { return tree.createComponentSnapshot (tree.getLocalBounds(), true, 1.0f); }

        // The scrolled component inside the viewport that receives the mouse events. Its
        // coordinates are those of getItemPosition (false).
        juce::Component& content() { return *tree.getViewport()->getViewedComponent(); }

        // x is in the content's coordinates and may lie left of the item, which is how the indent
        // area gets clicked.
        void mouseDownAt (MTreeViewItem& item, int x)
        {
            // The item's own row (its position's height includes its open sub-items).
            const auto y = item.getItemPosition (false).getY() + item.getItemHeight() / 2;
            content().mouseDown (mouseEventAt (content(), { x, y }));
            content().mouseUp (mouseEventAt (content(), { x, y }));
        }

        // Looks only at direct children of the presets folder: with "Leads/Soft" on disk it finds
        // "Leads", but returns null for "Soft".
        MTreeViewItem* item (const juce::String& name)
        {
            for (int i = 0; i < presets->getNumSubItems(); ++i)
                if (auto* sub = dynamic_cast<MTreeViewItem*> (presets->getSubItem (i)))
                    if (sub->folder.getFileName() == name)
                        return sub;

            return nullptr;
        }

        LookAndFeel_MTree lookAndFeel;
        MTreeView tree;
        SuperRootItem root;
        FavoritesTreeItem* favorites = nullptr;
        MTreeViewItem* presets = nullptr;
    };
}

//==============================================================================
TEST (TreeLooks, MarkersAreChevronsInATwentyPixelArea)
{
    // s = 0.35 * 20 = 7: the closed chevron's tip lies 0.6 s right of the centre, the open
    // one's 0.6 s below it; the stroke adds one pixel on each side.
    const auto closed = marker (false, false);
    const auto closedInk = inkBounds (closed);
    // The centre is 10 and the tip is at 10 + 0.6 * 7 = 14.2; with one pixel of stroke the ink
    // ends at 15.2, inside pixel 15.
    EXPECT_EQ (closedInk.right, 15);
    EXPECT_NEAR (closedInk.left, 6, 1);
    EXPECT_NEAR (closedInk.top, 2, 1);
    EXPECT_NEAR (closedInk.bottom, 17, 1);
    EXPECT_GT (closed.getPixelAt (7, 16).getAlpha(), 0x80) << "lower arm of the right-pointing chevron";
    // Bounds alone do not prove the direction. This pixel lies where the open chevron's left arm
    // begins, so it must be empty here; the open marker is checked the same way at (7, 17), where
    // the closed one's lower arm ends.
    EXPECT_EQ (closed.getPixelAt (3, 6).getAlpha(), 0);

    const auto open = marker (true, false);
    const auto openInk = inkBounds (open);
    EXPECT_EQ (openInk.bottom, 15);
    EXPECT_NEAR (openInk.left, 2, 1);
    EXPECT_NEAR (openInk.right, 17, 1);
    EXPECT_NEAR (openInk.top, 5, 1);
    EXPECT_GT (open.getPixelAt (4, 7).getAlpha(), 0x80) << "left arm of the down-pointing chevron";
    EXPECT_EQ (open.getPixelAt (7, 17).getAlpha(), 0);

    // The strongest pixel is fully covered by the stroke and so shows the colour's own alpha, 0xe6
    // or about 90 %, without antialiasing.
    EXPECT_EQ (maxAlpha (closed), 0xe6);
    EXPECT_EQ (maxAlpha (marker (false, true)), 0xff) << "opaque while the mouse is over it";
}

TEST (TreeLooks, LookAndFeelOwnInterfaceAnswers)
{
    LookAndFeel_MTree lookAndFeel;
    MTreeView tree;
    EXPECT_FALSE (lookAndFeel.areLinesDrawnForTreeView (tree));
    EXPECT_EQ (lookAndFeel.getTreeViewIndentSize (tree), 18);

    // The tree does not ask the look-and-feel for its indent.
    tree.setLookAndFeel (&lookAndFeel);
    // The look-and-feel answers 18 and the tree 8, so the two numbers show which one is in effect.
    EXPECT_EQ (tree.getIndentSize(), 8);
    tree.setLookAndFeel (nullptr);
}

TEST (TreeLooks, NameEditorsGetATranslucentDarkBackground)
{
    TreeEditorLAF lookAndFeel;
    juce::TextEditor editor;
    juce::Image image (juce::Image::ARGB, 30, 10, true);
    {
        // The inner block ends the drawing context before the pixel is read.
        juce::Graphics g (image);
        lookAndFeel.fillTextEditorBackground (g, 30, 10, editor);
    }
    // Black at alpha 0x4c, 76 of 255 or about 30 %; over a transparent image the fill comes out
    // unchanged.
    EXPECT_EQ (image.getPixelAt (15, 5).getARGB(), 0x4c000000u);
}

//==============================================================================
TEST (TreeLooks, IndentsByEightUntilTheOwnerSetsAnother)
{
    ScopedPresetsFolder presets;
    presets.folder ("Leads/Soft");
    ShownTree shown (presets.getRoot());

    auto* leads = shown.item ("Leads");
    ASSERT_NE (leads, nullptr);
    EXPECT_EQ (shown.presets->getItemPosition (false).getX(), 8);
    EXPECT_EQ (leads->getItemPosition (false).getX(), 16);

    shown.tree.setIndentSize (12);
    shown.settle();
    // Two levels of 12. The position follows the new indent without the items being rebuilt.
    EXPECT_EQ (leads->getItemPosition (false).getX(), 24);
}

struct HitCase
{
    int indent;
    int pixelsLeftOfItem;
    bool toggles;
};

// GoogleTest finds this overload by the argument's type, so it has to stay in the same namespace
// as HitCase. It makes a failed case readable.
void PrintTo (const HitCase& c, std::ostream* os)
{
    *os << "indent " << c.indent << ", " << c.pixelsLeftOfItem << " px left of the item";
}

class TreeOpenCloseHitArea : public ::testing::TestWithParam<HitCase> {};

TEST_P (TreeOpenCloseHitArea, OnlyTheIndentLeftOfAnItemTogglesIt)
{
    const auto& c = GetParam();
    ScopedPresetsFolder presets;
    presets.folder ("Leads/Soft");
    ShownTree shown (presets.getRoot());
    shown.tree.setIndentSize (c.indent);
    shown.settle();

    auto* leads = shown.item ("Leads");
    ASSERT_NE (leads, nullptr);
    // The final check treats a closed item as a toggled one, which holds only if the item was open
    // before the click.
    ASSERT_TRUE (leads->isOpen());

    // With an indent of 8 the item starts at x = 16: 8 pixels left is x = 8, the first column of
    // its indent, and 9 pixels left is x = 7, outside it.
    shown.mouseDownAt (*leads, leads->getItemPosition (false).getX() - c.pixelsLeftOfItem);
    EXPECT_EQ (! leads->isOpen(), c.toggles);
}

INSTANTIATE_TEST_SUITE_P (TreeLooks, TreeOpenCloseHitArea, ::testing::Values (
    HitCase { 8, 1, true },
    HitCase { 8, 8, true },
    HitCase { 8, 9, false },
    HitCase { 12, 12, true },
    HitCase { 12, 13, false }));

TEST (TreeLooks, RowsAndBackdropAreDrawnAsTheBrowserWantsThem)
{
    ScopedPresetsFolder presets;
    presets.folder ("Leads/Soft");
    ShownTree shown (presets.getRoot());

    auto* leads = shown.item ("Leads");
    leads->setSelected (true, true);
    shown.settle();
    const auto image = shown.snapshot();

    // Backdrop: black under 50 % grey 0x555555; no row stripes; the outline's right edge
    // lies outside the component.
    const auto backdrop = image.getPixelAt (120, 190);
    // Half of 0x55 (85) over black is about 42, or 0x2a; the tolerance allows for rounding in the
    // blend.
    EXPECT_NEAR (backdrop.getRed(), 0x2a, 2);
    EXPECT_EQ (backdrop.getAlpha(), 0xff);
    EXPECT_EQ (image.getPixelAt (239, 190).getARGB(), backdrop.getARGB());
    EXPECT_NE (image.getPixelAt (0, 190).getARGB(), backdrop.getARGB()) << "left outline";

    // The selected row is covered with 50 % light grey from the left edge to the right.
    const auto rowY = leads->getItemPosition (true).getY() + 1;
    // Columns 1 and 3 lie far left of the item, which starts at 16, so the cover must span the
    // whole row. Half of light grey 0xd3 (211) plus half of the backdrop's 42 gives about 127, or
    // 0x7f.
    for (auto x : { 1, 3, 120, 238 })
        EXPECT_NEAR (image.getPixelAt (x, rowY).getRed(), 0x7f, 3) << "x = " << x;

    // The presets folder's open marker fills the indent left of the item, x in [0, 8).
    const auto presetsRow = shown.presets->getItemPosition (true);
    // Looks for a bright pixel in the columns from fromX up to, but not including, toX. The limit
    // 0xa0 is above both the backdrop (0x2a) and the selection (0x7f). The height comes from
    // getItemHeight() because the position's height would take in the open sub-items.
    const auto brightIn = [&] (int fromX, int toX)
    {
        for (int x = fromX; x < toX; ++x)
            for (int y = presetsRow.getY(); y < presetsRow.getY() + shown.presets->getItemHeight(); ++y)
                if (image.getPixelAt (x, y).getRed() > 0xa0)
                    return true;
        return false;
    };
    EXPECT_EQ (presetsRow.getX(), 8);
    // Starts at 1 to leave out the tree's left outline in column 0.
    EXPECT_TRUE (brightIn (1, 8));
    EXPECT_FALSE (brightIn (8, 8 + 4)) << "between the marker and the guide line";

    // "Favorites" is drawn in yellow, starting just right of its indent.
    const auto favoritesRow = shown.favorites->getItemPosition (true);
    bool yellow = false;
    for (int x = 0; x < 120 && ! yellow; ++x)
    {
        const auto c = image.getPixelAt (x, favoritesRow.getCentreY());
        // Low blue is what tells yellow from white or grey text.
        yellow = c.getRed() > 0xa0 && c.getGreen() > 0xa0 && c.getBlue() < 0x60;
    }
    EXPECT_TRUE (yellow);
}

TEST (TreeLooks, DeepFoldersNeedNoSidewaysScrolling)
{
    // Item widths that already hold the indent (as the browser sets them) fit the tree up
    // to a few levels deep; counting the indent a second time would not.
    ScopedPresetsFolder presets;
    presets.folder ("A/B/C");
    ShownTree shown (presets.getRoot(), 240, 300);
    const auto indent = 18;
    shown.tree.setIndentSize (indent);

    // Gives each folder item a width that includes its indent, with the hidden root at depth 0,
    // the presets folder at 1 and A, B and C at 2 to 4.
    const auto setWidths = [&] (int base)
    {
        applyToItemTree (shown.root, [&] (juce::TreeViewItem& item, int depth)
        {
            if (auto* folderItem = dynamic_cast<MTreeViewItem*> (&item))
                folderItem->setItemWidth (base + indent * depth);
        });
        shown.settle();
    };

    setWidths (100);
    // C is the widest at 100 + 18 * 4 = 172, which fits in 240. Adding its position of 72 once
    // more would give 244 and bring up the scroll bar.
    EXPECT_EQ (shown.tree.getNeededContentWidth(), 100 + indent * 4);
    EXPECT_FALSE (shown.tree.getViewport()->getHorizontalScrollBar().isVisible());

    setWidths (200);
    EXPECT_TRUE (shown.tree.getViewport()->getHorizontalScrollBar().isVisible()) << "items wider than the tree";

    // Going back to narrow items must also take the bar away again.
    setWidths (100);
    EXPECT_FALSE (shown.tree.getViewport()->getHorizontalScrollBar().isVisible());
}

TEST (TreeLooks, TheTreeTakesEveryKey)
{
    MTreeView tree;
    EXPECT_TRUE (tree.keyPressed (juce::KeyPress (juce::KeyPress::downKey)));

    juce::Array<int> keys;
    // The callback returns false, yet keyPressed must still return true: the callback gets to see
    // the key but cannot hand it on. Comparing the whole array also shows that it ran exactly
    // once.
    tree.onKeyPressed = [&] (const juce::KeyPress& key) { keys.add (key.getKeyCode()); return false; };
    EXPECT_TRUE (tree.keyPressed (juce::KeyPress (juce::KeyPress::homeKey)));
    EXPECT_EQ (keys, juce::Array<int> ({ juce::KeyPress::homeKey }));
}
