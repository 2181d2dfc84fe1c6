/*
 * Checks the browser's preset tree against real folders on disk: name order, scanning, painting,
 * selection, drags and drops. Each tree test declares a ScopedPresetsFolder, fills it, and then
 * builds a BrowserTree on its root. That order matters: the tree is destroyed first, and
 * afterwards the folder object deletes the directory and restores the previous documents folder.
 * Both top items report selections through one callback into BrowserTree::selections, while drops
 * arrive at the handlers set on the root item.
 */
#include "PresetWidgetTestHelpers.h"
#include "TestHelpers.h"
#include "editor/browser/MTreeView.h"
#include "editor/browser/PresetTreeItems.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace preset_widget_helpers;

namespace
{
    // The tree as the browser builds it: a hidden root holding "Favorites" and the presets
    // folder, items open by default.
    struct BrowserTree
    {
        explicit BrowserTree (const juce::File& presetsRoot)
        {
            tree.setRootItemVisible (true);
            // Items whose openness was not set explicitly count as open, so nested folders are
            // listed without a setOpen call.
            tree.setDefaultOpenness (true);

            // The handler holds a pointer to this object, and both top items report through it.
            auto handler = [this] (const juce::File& folder) { selections.add (folder); };
            favorites = new FavoritesTreeItem (handler);
            presets = new MTreeViewItem (presetsRoot.getFullPathName(), handler);
            // addSubItem passes ownership to the root, so the two raw pointers only refer to the
            // items and must not be deleted here.
            root.addSubItem (favorites, 0);
            root.addSubItem (presets, 1);

            tree.setRootItem (&root);
            // Hiding the root once it is attached makes JUCE close and reopen it, because a hidden
            // root has no button to open it with.
            tree.setRootItemVisible (false);
            root.itemOpennessChanged (true);
            root.setSelected (true, true);
            // A direct call runs the item's reaction to being opened without changing its open
            // state.
            presets->itemOpennessChanged (true);
        }

        // The tree does not own its root item. Members are destroyed in reverse order, so root
        // goes before tree and has to be detached first, or the tree would keep a pointer to a
        // destroyed item.
        ~BrowserTree() { tree.setRootItem (nullptr); }

        MTreeView tree;
        SuperRootItem root;
        FavoritesTreeItem* favorites = nullptr;
        MTreeViewItem* presets = nullptr;
        // One entry per callback, in order and with repeats, so tests can check how often a folder
        // was reported.
        juce::Array<juce::File> selections;
    };

    // Covers direct sub-items only, in tree order, so comparing the joined names also checks the
    // sorting. Items of other types are skipped.
    juce::StringArray subItemNames (juce::TreeViewItem& item)
    {
        juce::StringArray names;
        for (int i = 0; i < item.getNumSubItems(); ++i)
            if (auto* sub = dynamic_cast<MTreeViewItem*> (item.getSubItem (i)))
                names.add (sub->folder.getFileName());

        return names;
    }

    // Looks at direct sub-items only and matches case exactly; returns nullptr when nothing
    // matches.
    MTreeViewItem* subItemNamed (juce::TreeViewItem& item, const juce::String& name)
    {
        for (int i = 0; i < item.getNumSubItems(); ++i)
            if (auto* sub = dynamic_cast<MTreeViewItem*> (item.getSubItem (i)))
                if (sub->folder.getFileName() == name)
                    return sub;

        return nullptr;
    }

    // Counts the item itself too: a leaf gives 1, an item with two leaves gives 3.
    int countItems (juce::TreeViewItem& item)
    {
        int count = 1;
        for (int i = 0; i < item.getNumSubItems(); ++i)
            count += countItems (*item.getSubItem (i));

        return count;
    }

    // The target is stored as given, so a relative one resolves from the link's own folder: ".."
    // in A/up leads to the folder holding A. Returns false if the link cannot be made, for
    // instance because the name is taken.
    bool makeSymlink (const juce::File& link, const juce::String& target)
    {
        return ::symlink (target.toRawUTF8(), link.getFullPathName().toRawUTF8()) == 0;
    }
}

//==============================================================================
struct NaturalOrderCase
{
    const char* a;
    const char* b;
    // The exact result of comparing a with b: -1, 0 or 1, not just any value of that sign.
    int expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NaturalOrderCase. Without it, failures would show the struct's raw bytes.
void PrintTo (const NaturalOrderCase& c, std::ostream* os)
{
    const auto name = [] (const char* text) { return *text == 0 ? "(empty)" : text; };
    *os << name (c.a) << " against " << name (c.b);
}

class NaturalOrder : public ::testing::TestWithParam<NaturalOrderCase> {};

TEST_P (NaturalOrder, ComparesDigitRunsAsNumbersAndLettersWithoutCase)
{
    const auto& c = GetParam();
    EXPECT_EQ (MTreeViewItem::compareNamesNaturally (c.a, c.b), c.expected) << c.a << " vs " << c.b;
    // Swapping the names must negate the result, and a tie must stay 0; a sort relies on this
    // symmetry.
    EXPECT_EQ (MTreeViewItem::compareNamesNaturally (c.b, c.a), -c.expected) << c.b << " vs " << c.a;
}

// As plain text "Kick 10" would come before "Kick 2", since '1' is less than '2'; as numbers 2 is
// less than 10, hence -1. "007" and "7" are both 7 and tie. In "Take 2b" the numbers tie and the
// letter after them decides.
INSTANTIATE_TEST_SUITE_P (PresetTree, NaturalOrder, ::testing::Values (
    NaturalOrderCase { "Kick 2", "Kick 10", -1 },
    NaturalOrderCase { "kick 2", "Kick 10", -1 },
    NaturalOrderCase { "Drums9", "drums10", -1 },
    NaturalOrderCase { "Pad 007", "Pad 7", 0 },
    NaturalOrderCase { "Bass", "bass", 0 },
    NaturalOrderCase { "Bass", "bass 2", -1 },
    NaturalOrderCase { "", "a", -1 },
    NaturalOrderCase { "", "", 0 },
    NaturalOrderCase { "abc", "abd", -1 },
    NaturalOrderCase { "10", "9", 1 },
    NaturalOrderCase { "Take 2b", "Take 2a", 1 }));

//==============================================================================
TEST (PresetTree, RescanListsVisibleSubfoldersInNaturalOrder)
{
    ScopedPresetsFolder presets;
    for (auto* name : { "Kick 10", "kick 2", "Bass", "bass 2", "Drums10", "drums9", ".git" })
        presets.folder (name);
    presets.folder (".git/objects");
    presets.folder ("Drums10/Snares");
    presets.file ("Loose.K731Preset");

    BrowserTree browser (presets.getRoot());

    // Neither ".git" nor the loose preset file may appear. "drums9" precedes "Drums10" because 9
    // is less than 10 and case is ignored.
    EXPECT_EQ (subItemNames (*browser.presets).joinIntoString ("|"), "Bass|bass 2|drums9|Drums10|kick 2|Kick 10");

    // Open by default: the whole hierarchy is listed at once.
    auto* drums = subItemNamed (*browser.presets, "Drums10");
    ASSERT_NE (drums, nullptr);
    EXPECT_EQ (subItemNames (*drums).joinIntoString ("|"), "Snares");

    // A folder holding only a "."-prefixed folder offers no open/close button.
    EXPECT_FALSE (MTreeViewItem::hasVisibleSubfolders (presets.getRoot().getChildFile ("Bass")));
    EXPECT_TRUE (MTreeViewItem::hasVisibleSubfolders (presets.getRoot()));

    // "Bass" above has no subfolder at all; here one exists but is hidden, and the answer must be
    // the same.
    presets.folder ("OnlyHidden/.cache");
    EXPECT_FALSE (MTreeViewItem::hasVisibleSubfolders (presets.getRoot().getChildFile ("OnlyHidden")));
}

TEST (PresetTree, ReopeningRescansAndListsTheFavouritesFolderOnce)
{
    ScopedPresetsFolder presets;
    presets.folder ("FAV");
    presets.folder ("Leads");

    BrowserTree browser (presets.getRoot());
    EXPECT_EQ (subItemNames (*browser.presets).joinIntoString ("|"), "FAV|Leads");

    browser.presets->setOpen (false);
    // Changes the disk while the item is closed, so the new folder may show up only after the next
    // opening.
    presets.folder ("Bass");
    EXPECT_EQ (subItemNames (*browser.presets).joinIntoString ("|"), "FAV|Leads") << "closing keeps the sub-items";

    browser.presets->setOpen (true);
    EXPECT_EQ (subItemNames (*browser.presets).joinIntoString ("|"), "Bass|FAV|Leads");

    // Nothing changed on disk this time: a rescan that appended to the old sub-items would list
    // each name twice.
    browser.presets->setOpen (false);
    browser.presets->setOpen (true);
    EXPECT_EQ (subItemNames (*browser.presets).joinIntoString ("|"), "Bass|FAV|Leads");

    // The favourites node stays the root's first sub-item, above the presets folder.
    ASSERT_EQ (browser.root.getNumSubItems(), 2);
    EXPECT_EQ (browser.root.getSubItem (0)->getUniqueName(), "virtual:FAVORITES");
    // The favourites item was given no path, yet it must point at "FAV" below this test's presets
    // folder.
    EXPECT_EQ (browser.favorites->folder, presets.getRoot().getChildFile ("FAV"));
}

TEST (PresetTree, SymbolicLinkLoopsEndTheScan)
{
    ScopedPresetsFolder presets;
    const auto a = presets.folder ("A");
    presets.folder ("B/Inner");
    // "up" and "back" lead to the presets folder and "self" to A itself, all of them folders
    // already on the way down. "toB" leads to a sibling, which closes no loop by itself.
    ASSERT_TRUE (makeSymlink (a.getChildFile ("up"), ".."));
    ASSERT_TRUE (makeSymlink (a.getChildFile ("self"), "."));
    ASSERT_TRUE (makeSymlink (a.getChildFile ("toB"), "../B"));
    ASSERT_TRUE (makeSymlink (presets.getRoot().getChildFile ("B/Inner/back"), presets.getRoot().getFullPathName()));

    BrowserTree browser (presets.getRoot());

    auto* itemA = subItemNamed (*browser.presets, "A");
    ASSERT_NE (itemA, nullptr);
    EXPECT_EQ (subItemNames (*itemA).joinIntoString ("|"), "toB") << "a link that leads to no folder above is listed";

    auto* linkedB = subItemNamed (*itemA, "toB");
    ASSERT_NE (linkedB, nullptr);
    EXPECT_EQ (subItemNames (*linkedB).joinIntoString ("|"), "Inner");
    EXPECT_EQ (subItemNames (*subItemNamed (*linkedB, "Inner")).size(), 0) << "the link back to the presets folder is not followed";

    // The hidden root, the two top items, A with toB and Inner, and B with Inner make 8. The limit
    // leaves some slack but still catches a loop unrolled over many levels.
    EXPECT_LT (countItems (browser.root), 20);

    // A search for a folder that is not there terminates as well.
    EXPECT_EQ (MTreeViewItem::findItemForFolder (&browser.root, presets.getRoot().getChildFile ("Missing")), nullptr);
    // Inner is also reachable as "A/toB/Inner". Files compare by path, so the item found must be
    // the one under B itself.
    EXPECT_EQ (MTreeViewItem::findItemForFolder (&browser.root, presets.getRoot().getChildFile ("B/Inner"))->folder,
               presets.getRoot().getChildFile ("B/Inner"));
}

TEST (PresetTree, NestedItemsShowOnlyTheirFolderName)
{
    ScopedPresetsFolder presets;
    // The dot in the name checks that ".v2" is not cut off like a file extension.
    const auto nested = presets.folder ("Drums/Acoustic Kits.v2");

    BrowserTree browser (presets.getRoot());
    auto* item = MTreeViewItem::findItemForFolder (&browser.root, nested);
    ASSERT_NE (item, nullptr);

    const auto height = 20;
    auto image = blankImage (1200, height);
    {
        // The inner scope ends the Graphics before the pixels are read, so any pending drawing has
        // reached the image.
        juce::Graphics g (image);
        item->paintItem (g, 1200, height);
    }

    const juce::Font font ((float) height * 0.9f);
    const auto indent = browser.tree.getIndentSize();
    // The text is expected to start 5 pixels after one indent, however deep the item lies, because
    // paintItem is called directly with its origin at the image's left edge.
    const auto expectedEnd = indent + 5 + font.getStringWidth ("Acoustic Kits.v2");
    const auto inkEnd = rightmostInk (image);

    // The lower bound fails for an empty row, where inkEnd is -1, or for a shortened name. The
    // slack allows for space after the last letter and for faint edge pixels below the ink
    // threshold.
    EXPECT_GT (inkEnd, expectedEnd - 10);
    EXPECT_LE (inkEnd, expectedEnd + 2) << "a row shows the folder's name, not its path";
}

TEST (PresetTree, SelectingAndClickingTellTheOwner)
{
    ScopedPresetsFolder presets;
    const auto leads = presets.folder ("Leads");
    BrowserTree browser (presets.getRoot());
    // Drops anything recorded while the tree was built, so the counts below start from zero.
    browser.selections.clear();

    auto* item = subItemNamed (*browser.presets, "Leads");
    ASSERT_NE (item, nullptr);

    // A click on an unselected folder: once for the selection, once for the click.
    item->setSelected (true, true);
    item->itemClicked (mouseEventAt (browser.tree, {}));
    EXPECT_EQ (browser.selections, juce::Array<juce::File> ({ leads, leads }));

    browser.selections.clear();
    // The item is already selected, so this single report comes from the click alone.
    item->itemClicked (mouseEventAt (browser.tree, {}));
    EXPECT_EQ (browser.selections, juce::Array<juce::File> ({ leads }));

    browser.selections.clear();
    // The first argument selects and the second deselects the other items. Leads loses its
    // selection without a report of its own, so only the favourites folder is recorded.
    browser.favorites->setSelected (true, true);
    EXPECT_EQ (browser.selections, juce::Array<juce::File> ({ presets.getRoot().getChildFile ("FAV") }));
    EXPECT_FALSE (item->isSelected());
}

TEST (PresetTree, RebuildAfterAMoveSelectsTheTargetAndKeepsClosedFolders)
{
    ScopedPresetsFolder presets;
    presets.folder ("Closed/Inside");
    presets.folder ("Target");

    BrowserTree browser (presets.getRoot());
    // Sets an openness that differs from the default, so the last check can tell a kept state from
    // a reset one.
    subItemNamed (*browser.presets, "Closed")->setOpen (false);

    presets.folder ("Target/New");
    browser.presets->rebuildTreeAndSelectLater (presets.getRoot().getChildFile ("Target/New"));
    // The rebuild is deferred, so messages must run before the tree shows it. Items are looked up
    // afterwards, since a rebuild may replace the earlier ones.
    testing_helpers::pumpMessages (50);

    auto* target = subItemNamed (*browser.presets, "Target");
    ASSERT_NE (target, nullptr);
    auto* added = subItemNamed (*target, "New");
    ASSERT_NE (added, nullptr);
    EXPECT_TRUE (added->isSelected());
    EXPECT_FALSE (subItemNamed (*browser.presets, "Closed")->isOpen());
}

//==============================================================================
TEST (PresetTree, FolderItemsOfferThemselvesAsFolderDrags)
{
    ScopedPresetsFolder presets;
    const auto leads = presets.folder ("Leads");
    BrowserTree browser (presets.getRoot());

    const auto description = subItemNamed (*browser.presets, "Leads")->getDragSourceDescription();
    EXPECT_EQ (description.getProperty ("kind", {}).toString(), "dir");
    EXPECT_EQ (description.getProperty ("path", {}).toString(), leads.getFullPathName());

    // This folder was never created. JUCE starts no drag for a void description, so a row whose
    // folder has gone cannot be dragged.
    MTreeViewItem vanished (presets.getRoot().getChildFile ("Gone").getFullPathName(), {});
    EXPECT_TRUE (vanished.getDragSourceDescription().isVoid());
}

TEST (PresetTree, AcceptsOnlyDragsThatStayInsideThePresetsFolder)
{
    ScopedPresetsFolder presets;
    const auto drums = presets.folder ("Drums");
    const auto kicks = presets.folder ("Drums/Kicks");
    const auto leads = presets.folder ("Leads");
    const auto kick = presets.preset ("Drums/Kick");
    // Two presets named "Default": the one in a subfolder may be moved, while the one directly in
    // the presets folder may not.
    const auto nestedDefault = presets.preset ("Drums/Default");
    const auto rootDefault = presets.preset ("Default");
    const auto notes = presets.file ("Drums/notes.txt");
    // Lies outside the scoped folder, whose destructor will not remove it, hence the deletion at
    // the end of the test.
    const auto outsideFolder = makeScratchFolder ("corvel_outside");
    const auto outsidePreset = outsideFolder.getChildFile ("Out" + ids::presetExtension);
    outsidePreset.replaceWithText ("preset");

    BrowserTree browser (presets.getRoot());
    auto* leadsItem = subItemNamed (*browser.presets, "Leads");
    auto* kicksItem = MTreeViewItem::findItemForFolder (&browser.root, kicks);
    ASSERT_NE (leadsItem, nullptr);
    ASSERT_NE (kicksItem, nullptr);

    const auto folderDrag = [] (const juce::File& folder) { return detailsOf (MTreeViewItem::makeFolderDescription (folder)); };

    EXPECT_TRUE (leadsItem->isInterestedInDragSource (folderDrag (drums)));
    EXPECT_TRUE (browser.presets->isInterestedInDragSource (folderDrag (kicks))) << "onto its own parent: the drop reports the clash";
    EXPECT_FALSE (kicksItem->isInterestedInDragSource (folderDrag (drums))) << "into its own sub-folder";
    EXPECT_FALSE (leadsItem->isInterestedInDragSource (folderDrag (leads))) << "onto itself";
    EXPECT_FALSE (leadsItem->isInterestedInDragSource (folderDrag (presets.getRoot()))) << "the presets folder itself";
    EXPECT_FALSE (leadsItem->isInterestedInDragSource (folderDrag (outsideFolder))) << "from outside the presets folder";
    EXPECT_FALSE (leadsItem->isInterestedInDragSource (folderDrag (presets.getRoot().getChildFile ("Gone"))));

    EXPECT_TRUE (leadsItem->isInterestedInDragSource (detailsOf (filesDescription ({ kick, nestedDefault }))));
    // One refused file is enough to refuse the whole drag, although kick alone would be accepted.
    EXPECT_FALSE (leadsItem->isInterestedInDragSource (detailsOf (filesDescription ({ kick, rootDefault }))));
    EXPECT_FALSE (leadsItem->isInterestedInDragSource (detailsOf (filesDescription ({ notes }))));
    EXPECT_FALSE (leadsItem->isInterestedInDragSource (detailsOf (filesDescription ({ outsidePreset }))));
    EXPECT_FALSE (leadsItem->isInterestedInDragSource (detailsOf (filesDescription ({}))));
    // A plain string is no description object and carries no "kind", so it is refused.
    EXPECT_FALSE (leadsItem->isInterestedInDragSource (detailsOf (juce::var ("Drums"))));

    // Files from outside the plug-in are imports: any preset but the Default.
    EXPECT_TRUE (leadsItem->isInterestedInFileDrag ({ outsidePreset.getFullPathName(), kick.getFullPathName() }));
    // An empty list is accepted here, unlike the empty "files" description above.
    EXPECT_TRUE (leadsItem->isInterestedInFileDrag ({}));
    EXPECT_FALSE (leadsItem->isInterestedInFileDrag ({ rootDefault.getFullPathName() }));
    EXPECT_FALSE (leadsItem->isInterestedInFileDrag ({ notes.getFullPathName() }));
    EXPECT_FALSE (leadsItem->isInterestedInFileDrag ({ drums.getFullPathName() }));
    EXPECT_FALSE (leadsItem->isInterestedInFileDrag ({ "" }));

    // The item outlives its folder. Both kinds of drag must now be refused, so the target has to
    // be checked on disk at the time of the query.
    leads.deleteRecursively();
    EXPECT_FALSE (leadsItem->isInterestedInDragSource (detailsOf (filesDescription ({ kick }))));
    EXPECT_FALSE (leadsItem->isInterestedInFileDrag ({ outsidePreset.getFullPathName() }));

    outsideFolder.deleteRecursively();
}

TEST (PresetTree, DropsReachTheOwnersHandlersWithTheTargetItem)
{
    ScopedPresetsFolder presets;
    presets.folder ("Leads/Sub");
    const auto kick = presets.preset ("Kick");

    BrowserTree browser (presets.getRoot());
    juce::StringArray seen;
    // The handlers are set on the root after the tree was built, so a drop on a nested item has to
    // find its way up to them.
    browser.root.onItemDropped = [&] (MTreeViewItem& target, const juce::DragAndDropTarget::SourceDetails& details)
    {
        seen.add ("drop " + target.folder.getFileName() + " " + details.description.getProperty ("kind", {}).toString());
    };
    browser.root.onFilesDropped = [&] (MTreeViewItem& target, const juce::StringArray& files)
    {
        seen.add ("files " + target.folder.getFileName() + " " + juce::String (files.size()));
    };

    // Also items made by a later rescan.
    browser.presets->setOpen (false);
    browser.presets->setOpen (true);
    auto* sub = MTreeViewItem::findItemForFolder (browser.presets, presets.getRoot().getChildFile ("Leads/Sub"));
    ASSERT_NE (sub, nullptr);

    sub->itemDropped (detailsOf (filesDescription ({ kick })), 0);
    sub->filesDropped ({ kick.getFullPathName() }, 0);
    // Each drop must call its own handler exactly once, with the nested item as target rather than
    // the root or "Leads". The second "files" is the prefix added by the file handler, and 1 is
    // the number of paths.
    EXPECT_EQ (seen.joinIntoString ("|"), "drop Sub files|files Sub 1");
}
