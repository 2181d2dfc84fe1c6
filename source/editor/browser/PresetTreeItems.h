#pragma once

#include "MTreeView.h"
#include "ToastMessage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// One folder of the presets folder in the browser's tree. Opening the item lists the
// folder's visible sub-folders afresh from the disk (in natural name order), so folders
// made outside the plug-in show up; items are open by default, so the whole hierarchy is
// listed at once. Selecting or clicking the item tells the owner which folder to list.
//
// Items are recreated by every rescan: hold on to folders, not to item pointers.
class MTreeViewItem : public juce::TreeViewItem
{
public:
    using FolderCallback = std::function<void (const juce::File&)>;
    using DropCallback = std::function<void (MTreeViewItem& target, const juce::DragAndDropTarget::SourceDetails&)>;
    using FilesDropCallback = std::function<void (MTreeViewItem& target, const juce::StringArray& files)>;

    static constexpr int defaultItemHeight = 20;
    static constexpr int defaultItemWidth = 50;

    MTreeViewItem (const juce::String& folderPath, FolderCallback onFolderSelectedToUse);
    ~MTreeViewItem() override;

    juce::File folder;

    // Installed by the owner. Every sub-item a rescan makes gets a copy of onFolderSelected.
    FolderCallback onFolderSelected;

    // Installed by the owner, usually on the root item only: a drop on any item runs the
    // handler of the nearest item at or above it that has one, with the item dropped on.
    DropCallback onItemDropped;           // a drag the item accepted was dropped on it
    FilesDropCallback onFilesDropped;     // files from outside the plug-in were dropped on it

    // Nothing shows it yet (see ToastMessage).
    ToastMessage notice;

    //==============================================================================
    bool mightContainSubItems() override;
    juce::String getUniqueName() const override;
    void itemOpennessChanged (bool isNowOpen) override;
    int getItemWidth() const override;
    int getItemHeight() const override;
    bool canBeSelected() const override;
    void paintItem (juce::Graphics&, int width, int height) override;
    void itemClicked (const juce::MouseEvent&) override;
    void itemDoubleClicked (const juce::MouseEvent&) override;
    void itemSelectionChanged (bool isNowSelected) override;
    juce::String getTooltip() override;

    // Drags: a folder item offers its folder and accepts folders and presets from inside
    // the presets folder; presets may also come from outside the plug-in (imports).
    juce::var getDragSourceDescription() override;
    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int insertIndex) override;
    bool isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails&) override;
    void itemDropped (const juce::DragAndDropTarget::SourceDetails&, int insertIndex) override;

    //==============================================================================
    // Row sizes, set by the owner on every layout; a change relays the tree out.
    void setItemHeight (int newHeight);
    void setItemWidth (int newWidth);

    // The folder has a direct sub-folder that is neither "."-prefixed nor hidden.
    static bool hasVisibleSubfolders (const juce::File& folder);

    // Natural order of names: digit runs compare as numbers ("Kick 2" before "Kick 10"),
    // letters without regard to case. Returns -1, 0 or 1.
    static int compareNamesNaturally (const juce::String& a, const juce::String& b);

    // Drag descriptions: {"kind": "dir", "path": full path} for a folder, {"kind": "files",
    // "paths": [full paths]} for presets (made by the preset list).
    static juce::var makeFolderDescription (const juce::File& folder);
    static bool readFilesDescription (const juce::var& description, juce::Array<juce::File>& files);
    static bool readFolderDescription (const juce::var& description, juce::File& folder);

    // Depth first from `start`: the first item whose folder is exactly `target`. Items on
    // the way are opened (which rescans them). Null when nothing matches.
    static MTreeViewItem* findItemForFolder (juce::TreeViewItem* start, const juce::File& target);

    // Rescans this item keeping what was open or closed, then selects `target` (searched
    // from the presets-folder item when it is that folder, else from this item).
    void rebuildAndSelect (const juce::File& target);

    // After a move or copy: rescans the presets-folder item on the next message, selects
    // `target` and keeps what was open or closed. Holds only a weak reference to the tree.
    void rebuildTreeAndSelectLater (const juce::File& target);

    // The presets-folder item of the tree this item is in (the hidden root's second
    // sub-item), or null.
    MTreeViewItem* getPresetsFolderItem() const;

protected:
    // The tree's indent, or the tree view's default when the item is in no tree yet.
    int getOwnerIndentSize() const;

private:
    bool isVisibleSubfolder (const juce::File& subfolder) const;
    void scheduleOwnerLayout();
    void sortSubItemsByName();

    int itemHeightPixels = defaultItemHeight;
    int itemWidthPixels = defaultItemWidth;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MTreeViewItem)
};

// The tree's hidden root; its sub-items are the favourites node and the presets folder.
class SuperRootItem : public MTreeViewItem
{
public:
    SuperRootItem();

    bool mightContainSubItems() override;
    juce::String getUniqueName() const override;
    void itemOpennessChanged (bool isNowOpen) override;
    void paintItem (juce::Graphics&, int width, int height) override;
};

// "Favorites": selecting it switches the list to the starred presets. Its folder is
// "FAV" in the presets folder, which it does not create.
class FavoritesTreeItem : public MTreeViewItem
{
public:
    static inline const juce::String uniqueName { "virtual:FAVORITES" };
    static inline const juce::String folderName { "FAV" };

    explicit FavoritesTreeItem (FolderCallback onFolderSelectedToUse);

    static juce::File getFavoritesFolder();

    bool mightContainSubItems() override;
    juce::String getUniqueName() const override;
    void paintItem (juce::Graphics&, int width, int height) override;
};

// Calls `function` for the item and every sub-item below it, with each item's depth below
// `root` (0 for `root` itself; from the tree's root item that is the number of parents).
void applyToItemTree (juce::TreeViewItem& root, const std::function<void (juce::TreeViewItem&, int depth)>& function);
