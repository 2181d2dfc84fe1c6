/*
 * Builds the preset browser's folder rows from the disk and passes selections and drops on to
 * callbacks the owner installs. Opening a row rescans its folder, lists the levels below, sorts
 * the result and asks the tree's parent component to lay itself out on a later message. Drag
 * checks work from file paths, while an accepted drop climbs the parent rows to the nearest
 * handler. The two rebuild methods save which rows were open, rescan, and search for the row to
 * select; rows are deleted on the way, so state is carried across as files and unique names.
 */
#include "PresetTreeItems.h"

#include "presets/PresetFiles.h"
#include "presets/PresetFolder.h"
#include "processing/Identifiers.h"

#include <cwctype>
#include <filesystem>
#include <vector>

namespace
{
    // The path with every link resolved, so that a link back to a folder compares equal
    // to the folder itself; the plain path when it cannot be resolved.
    juce::String resolvedPath (const juce::File& file)
    {
        std::error_code error;
        // The error_code overload reports a missing or unreadable path through `error` instead of
        // throwing. u8path is needed because the bytes are UTF-8, which is not the native narrow
        // encoding on every platform.
        const auto resolved = std::filesystem::canonical (std::filesystem::u8path (file.getFullPathName().toRawUTF8()), error);
        if (error)
            return file.getFullPathName();

        return juce::String (juce::CharPointer_UTF8 (resolved.u8string().c_str()));
    }

    juce::Array<juce::File> directSubfolders (const juce::File& folder)
    {
        if (folder == juce::File() || ! folder.isDirectory())
            return {};

        return folder.findChildFiles (juce::File::findDirectories, false, "*", juce::File::FollowSymlinks::noCycles);
    }

    bool isShownFolderName (const juce::File& subfolder)
    {
        return ! subfolder.getFileName().startsWithChar ('.') && ! subfolder.isHidden();
    }

    // A path from a drag description; anything that is not an absolute path gives no file.
    juce::File fileFromDescription (const juce::var& path)
    {
        const auto text = path.toString();
        // A relative text is turned away here because juce::File expects an absolute path.
        return juce::File::isAbsolutePath (text) ? juce::File (text) : juce::File();
    }

    // Strictly inside: the folder itself does not count, so the presets folder cannot be dragged
    // as if it were one of its own sub-folders.
    bool isInsideFolder (const juce::File& file, const juce::File& folder)
    {
        return folder != juce::File() && file.isAChildOf (folder);
    }

    // Unlike isInsideFolder, this also accepts the presets folder itself, which is a valid place
    // to drop things.
    bool isPresetsFolderOrInside (const juce::File& file, const juce::File& presetsRoot)
    {
        return presetsRoot != juce::File() && (file == presetsRoot || file.isAChildOf (presetsRoot));
    }

    // A preset file that may be moved, copied or imported into a folder of the tree.
    bool isDroppablePreset (const juce::File& file, const juce::File& presetsRoot)
    {
        return file != juce::File()
            && file.existsAsFile()
            && file.hasFileExtension (ids::presetExtension)
            && ! presetFiles::isDefaultPresetFile (file, presetsRoot);
    }

    // Comparator for sortSubItems. Folders that exist come before ones that do not, such as a kept
    // "FAV" row whose folder is gone; within each group the natural name order decides.
    struct NameOrder
    {
        static int compareElements (juce::TreeViewItem* first, juce::TreeViewItem* second)
        {
            const auto* a = dynamic_cast<MTreeViewItem*> (first);
            const auto* b = dynamic_cast<MTreeViewItem*> (second);
            if (a == nullptr || b == nullptr)
                return 0;

            const auto aExists = a->folder.isDirectory();
            const auto bExists = b->folder.isDirectory();
            if (aExists != bExists)
                return aExists ? -1 : 1;

            return MTreeViewItem::compareNamesNaturally (a->folder.getFileName(), b->folder.getFileName());
        }
    };
}

//==============================================================================
MTreeViewItem::MTreeViewItem (const juce::String& folderPath, FolderCallback onFolderSelectedToUse)
    : folder (juce::File::isAbsolutePath (folderPath) ? juce::File (folderPath) : juce::File()),
      onFolderSelected (std::move (onFolderSelectedToUse))
{
    // A selected row is covered from the tree's left edge to its right edge, and no
    // connecting lines are drawn unless switched on for an item.
    setDrawsInLeftMargin (true);
    setDrawsInRightMargin (true);
    setLinesDrawnForSubItems (false);
}

MTreeViewItem::~MTreeViewItem() = default;

// Asks the disk on each call, so the answer follows folders made or removed since the last rescan.
bool MTreeViewItem::mightContainSubItems()
{
    return hasVisibleSubfolders (folder);
}

// The full path identifies the row when a saved openness state is restored, which lets a recreated
// row pick up the state of the deleted one.
juce::String MTreeViewItem::getUniqueName() const
{
    return folder.getFullPathName();
}

// Closing leaves the sub-items in place; the next opening replaces them. The rebuild methods also
// call this directly, because setOpen (true) on a row that is already open does not trigger it.
void MTreeViewItem::itemOpennessChanged (bool isNowOpen)
{
    if (! isNowOpen)
        return;

    // The favourites node and the "FAV" folder item survive a rescan (the favourites'
    // state lives in them); the "FAV" folder is then not listed a second time.
    juce::Array<juce::File> keptFolders;
    // Counts down because removing a sub-item shifts the indexes of those after it.
    for (int i = getNumSubItems(); --i >= 0;)
    {
        auto* sub = dynamic_cast<MTreeViewItem*> (getSubItem (i));
        const auto keep = sub != nullptr
                       && (sub->getUniqueName() == FavoritesTreeItem::uniqueName
                           || sub->folder.getFileName() == FavoritesTreeItem::folderName);

        if (keep)
            keptFolders.add (sub->folder);
        else
            removeSubItem (i, true);
    }

    for (const auto& subfolder : directSubfolders (folder))
    {
        if (! isVisibleSubfolder (subfolder) || keptFolders.contains (subfolder))
            continue;

        auto* item = new MTreeViewItem (subfolder.getFullPathName(), onFolderSelected);
        // The item must be attached before it lists its own sub-folders: isVisibleSubfolder climbs
        // the parent chain to recognise links that lead back up. The tree item owns it from here
        // on.
        addSubItem (item);

        // Items are open by default: list what is below at once.
        if (item->isOpen())
            item->itemOpennessChanged (true);
    }

    scheduleOwnerLayout();

    if (getNumSubItems() >= 2)
        sortSubItemsByName();
}

int MTreeViewItem::getItemWidth() const
{
    return itemWidthPixels;
}

int MTreeViewItem::getItemHeight() const
{
    return itemHeightPixels;
}

bool MTreeViewItem::canBeSelected() const
{
    return true;
}

void MTreeViewItem::paintItem (juce::Graphics& g, int width, int height)
{
    // With an indent of 8 the guide line is at x = 4 and the name starts at x = 13; a row 20
    // pixels high gets an 18 pixel font.
    const auto indent = getOwnerIndentSize();
    const auto guideX = (float) (indent / 2);

    g.setColour (juce::Colour (0x66ffffff));
    g.drawLine (guideX, 0.0f, guideX, (float) height);

    g.setColour (juce::Colour (0xffffffff));
    g.setFont (juce::Font ((float) height * 0.9f, juce::Font::plain));
    g.drawText (folder.getFileName(), juce::Rectangle<int> (indent + 5, 0, juce::jmax (width, 0), height),
                juce::Justification::centredLeft, true);
}

// Reports the folder even when the row was selected already, a case in which itemSelectionChanged
// stays silent. A click that does change the selection can report it more than once, so the
// callback has to cope with repeats.
void MTreeViewItem::itemClicked (const juce::MouseEvent&)
{
    setSelected (true, true);

    if (onFolderSelected)
        onFolderSelected (folder);
}

void MTreeViewItem::itemDoubleClicked (const juce::MouseEvent&)
{
    if (mightContainSubItems())
        setOpen (! isOpen());
}

// Covers selection by code as well, such as the rebuild methods selecting their target. Losing the
// selection is not reported.
void MTreeViewItem::itemSelectionChanged (bool isNowSelected)
{
    if (isNowSelected && onFolderSelected)
        onFolderSelected (folder);
}

juce::String MTreeViewItem::getTooltip()
{
    return {};
}

//==============================================================================
juce::var MTreeViewItem::getDragSourceDescription()
{
    if (folder != juce::File() && folder.isDirectory())
        return makeFolderDescription (folder);

    // An empty description tells the tree view that this row cannot be dragged; the hidden root,
    // which has no folder, ends up here.
    return {};
}

// One unsuitable file refuses the whole drag. The files need not lie in the presets folder, since
// this is the way imports come in.
bool MTreeViewItem::isInterestedInFileDrag (const juce::StringArray& files)
{
    if (folder == juce::File() || ! folder.isDirectory())
        return false;

    const auto presetsRoot = getPresetsFolder();
    for (const auto& path : files)
        if (! isDroppablePreset (fileFromDescription (path), presetsRoot))
            return false;

    return true;
}

void MTreeViewItem::filesDropped (const juce::StringArray& files, int)
{
    for (auto* item = this; item != nullptr; item = dynamic_cast<MTreeViewItem*> (item->getParentItem()))
    {
        if (item->onFilesDropped)
        {
            item->onFilesDropped (*this, files);
            // Leaves at once, without touching the items again: the handler may rescan the tree
            // and so delete them.
            return;
        }
    }
}

bool MTreeViewItem::isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details)
{
    // Drags only rearrange the presets folder: sources and targets lie inside it.
    const auto presetsRoot = getPresetsFolder();
    if (folder == juce::File() || ! folder.isDirectory() || ! isPresetsFolderOrInside (folder, presetsRoot))
        return false;

    juce::File dragged;
    // A folder cannot be dropped on itself or below itself: dragging A onto A/B is refused because
    // A/B is a child of A. A description of this kind is decided here and does not go on to the
    // preset check.
    if (readFolderDescription (details.description, dragged))
        return dragged.isDirectory()
            && isInsideFolder (dragged, presetsRoot)
            && dragged != folder
            && ! folder.isAChildOf (dragged);

    juce::Array<juce::File> presets;
    if (readFilesDescription (details.description, presets))
    {
        // Stricter than isInterestedInFileDrag: each preset must also lie inside the presets
        // folder already.
        for (const auto& preset : presets)
            if (! isDroppablePreset (preset, presetsRoot) || ! isInsideFolder (preset, presetsRoot))
                return false;

        return true;
    }

    return false;
}

void MTreeViewItem::itemDropped (const juce::DragAndDropTarget::SourceDetails& details, int)
{
    for (auto* item = this; item != nullptr; item = dynamic_cast<MTreeViewItem*> (item->getParentItem()))
    {
        if (item->onItemDropped)
        {
            item->onItemDropped (*this, details);
            return;
        }
    }
}

//==============================================================================
void MTreeViewItem::setItemHeight (int newHeight)
{
    // The owner sets the sizes on every layout, so an unchanged value must not cause the tree to
    // be laid out again.
    if (itemHeightPixels != newHeight)
    {
        itemHeightPixels = newHeight;
        treeHasChanged();
    }
}

void MTreeViewItem::setItemWidth (int newWidth)
{
    if (itemWidthPixels != newWidth)
    {
        itemWidthPixels = newWidth;
        treeHasChanged();
    }
}

// Stops at the first match instead of listing the whole folder. Links are not resolved here; that
// check needs the row's place in the tree and is made in isVisibleSubfolder.
bool MTreeViewItem::hasVisibleSubfolders (const juce::File& folder)
{
    if (folder == juce::File() || ! folder.isDirectory())
        return false;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findDirectories))
        if (isShownFolderName (entry.getFile()))
            return true;

    return false;
}

// Walks both names in step. "Kick 2" and "Kick 10" match up to the digits, then 2 < 10 gives -1.
// "Kick 02" and "Kick 2" give 0, because leading zeros are skipped, so a result of 0 does not mean
// that the names are identical.
int MTreeViewItem::compareNamesNaturally (const juce::String& a, const juce::String& b)
{
    // Decoded into arrays first, because indexing a UTF-8 string by character means walking it
    // from the start each time.
    const auto codePoints = [] (const juce::String& text)
    {
        std::vector<juce::juce_wchar> result;
        for (auto p = text.getCharPointer(); ! p.isEmpty();)
            result.push_back (p.getAndAdvance());
        return result;
    };

    const auto x = codePoints (a);
    const auto y = codePoints (b);
    size_t i = 0, j = 0;

    const auto isDigit = [] (juce::juce_wchar c) { return std::iswdigit ((wint_t) c) != 0; };

    while (i < x.size() && j < y.size())
    {
        if (isDigit (x[i]) && isDigit (y[j]))
        {
            const auto readNumber = [&isDigit] (const std::vector<juce::juce_wchar>& text, size_t& index)
            {
                // Without leading zeros, runs of up to 18 digits fit the signed 64-bit result
                // exactly. A run made of zeros alone gives 0.
                while (index < text.size() && text[index] == '0')
                    ++index;

                juce::uint64 value = 0;
                while (index < text.size() && isDigit (text[index]))
                    value = value * 10u + (juce::uint64) (text[index++] - '0');

                return (juce::int64) value;
            };

            const auto first = readNumber (x, i);
            const auto second = readNumber (y, j);
            if (first != second)
                return first < second ? -1 : 1;

            // readNumber has moved both indexes past their runs, which may differ in length ("007"
            // and "7"), so the single step below must be skipped.
            continue;
        }

        // A digit facing a non-digit is compared here as an ordinary character: for "a1" and "ab",
        // '1' has the lower code than 'b' and the result is -1.
        const auto lowerX = (juce::uint16) std::towlower ((wint_t) (juce::uint16) x[i]);
        const auto lowerY = (juce::uint16) std::towlower ((wint_t) (juce::uint16) y[j]);
        if (lowerX != lowerY)
            return lowerX < lowerY ? -1 : 1;

        ++i;
        ++j;
    }

    if (i >= x.size() && j >= y.size())
        return 0;

    // One name is the beginning of the other, and the shorter goes first: "Kick" against "Kick 2"
    // gives -1.
    return i < x.size() ? 1 : -1;
}

juce::var MTreeViewItem::makeFolderDescription (const juce::File& folderToDescribe)
{
    // The returned var shares ownership of this reference-counted object, so it is not deleted by
    // hand.
    auto* description = new juce::DynamicObject();
    description->setProperty ("kind", "dir");
    description->setProperty ("path", folderToDescribe.getFullPathName());
    return juce::var (description);
}

bool MTreeViewItem::readFilesDescription (const juce::var& description, juce::Array<juce::File>& files)
{
    if (! description.isObject() || description.getProperty ("kind", {}).toString() != "files")
        return false;

    files.clear();
    // An unusable path is kept as an empty file rather than dropped, so that isDroppablePreset
    // later refuses the drag as a whole.
    if (const auto* paths = description.getProperty ("paths", {}).getArray())
        for (const auto& path : *paths)
            files.add (fileFromDescription (path));

    return ! files.isEmpty();
}

// True means that the description is of the folder kind, not that the folder is usable: a bad path
// gives an empty file, and the caller has to check it.
bool MTreeViewItem::readFolderDescription (const juce::var& description, juce::File& folderOut)
{
    if (! description.isObject() || description.getProperty ("kind", {}).toString() != "dir")
        return false;

    folderOut = fileFromDescription (description.getProperty ("path", {}));
    return true;
}

MTreeViewItem* MTreeViewItem::findItemForFolder (juce::TreeViewItem* start, const juce::File& target)
{
    auto* item = dynamic_cast<MTreeViewItem*> (start);
    if (item == nullptr)
        return nullptr;

    // Compares the path text exactly, whereas comparing juce::File objects ignores case on some
    // systems.
    if (item->folder.getFullPathName() == target.getFullPathName())
        return item;

    // A closed row may have no sub-items yet, or outdated ones; opening it lists them from the
    // disk. Rows opened here stay open even when the search below them finds nothing.
    if (! item->isOpen())
        item->setOpen (true);

    for (int i = 0; i < item->getNumSubItems(); ++i)
        if (auto* found = findItemForFolder (item->getSubItem (i), target))
            return found;

    return nullptr;
}

// Relies on the owner adding the favourites node first and the presets folder second. A root with
// fewer than two sub-items gives null.
MTreeViewItem* MTreeViewItem::getPresetsFolderItem() const
{
    if (auto* view = getOwnerView())
        if (auto* root = view->getRootItem())
            if (root->getNumSubItems() >= 2)
                return dynamic_cast<MTreeViewItem*> (root->getSubItem (1));

    return nullptr;
}

void MTreeViewItem::rebuildAndSelect (const juce::File& target)
{
    auto* view = getOwnerView();
    if (view == nullptr)
        return;

    // Must be read before the sub-items are cleared, as it is collected from them. It can be null,
    // and then there is nothing to restore.
    const auto savedOpenness = getOpennessState();
    setOpen (true);
    clearSubItems();
    // Needed because setOpen did nothing if the row was open already, and the list has just been
    // emptied.
    itemOpennessChanged (true);
    if (savedOpenness != nullptr)
        restoreOpennessState (*savedOpenness);
    treeHasChanged();

    // When the target is this row's own folder the rescan is enough, and the selection is left
    // alone.
    if (target == folder)
        return;

    // The presets-folder row need not lie below this one, so a search from here could miss it.
    juce::TreeViewItem* start = this;
    if (auto* presetsItem = getPresetsFolderItem())
        if (target == presetsItem->folder)
            start = presetsItem;

    // The search comes after the openness is restored, so the folders opened on the way to the
    // target stay open.
    if (auto* found = findItemForFolder (start, target))
    {
        found->setOpen (true);
        found->setSelected (true, true);
        view->scrollToKeepItemVisible (found);

        if (auto* parent = view->getParentComponent())
            parent->resized();
    }
}

void MTreeViewItem::rebuildTreeAndSelectLater (const juce::File& target)
{
    auto* view = getOwnerView();
    if (view == nullptr)
        return;

    juce::Component::SafePointer<juce::TreeView> safeView (view);

    // Captures the target and the view but not `this`, because clearing the sub-items may delete
    // the row this was called on.
    juce::MessageManager::callAsync ([safeView, target]
    {
        if (safeView == nullptr)
            return;

        auto* root = safeView->getRootItem();
        auto* presetsItem = root != nullptr && root->getNumSubItems() >= 2
                          ? dynamic_cast<MTreeViewItem*> (root->getSubItem (1)) : nullptr;

        if (presetsItem != nullptr)
        {
            const auto savedOpenness = presetsItem->getOpennessState();
            presetsItem->setOpen (true);
            presetsItem->clearSubItems();
            presetsItem->itemOpennessChanged (true);
            presetsItem->treeHasChanged();

            if (auto* found = findItemForFolder (presetsItem, target))
            {
                found->setOpen (true);
                found->setSelected (true, true);
                safeView->scrollToKeepItemVisible (found);
            }

            // Restored after the search here, as findItemForFolder opens each closed folder it
            // passes and those should close again.
            if (savedOpenness != nullptr)
                presetsItem->restoreOpennessState (*savedOpenness);
        }

        // Tested again because selecting the row runs the owner's callback, which may have removed
        // the tree.
        if (safeView != nullptr)
            if (auto* parent = safeView->getParentComponent())
                parent->resized();
    });
}

int MTreeViewItem::getOwnerIndentSize() const
{
    if (auto* view = getOwnerView())
        return view->getIndentSize();

    return MTreeView::defaultIndentSize;
}

bool MTreeViewItem::isVisibleSubfolder (const juce::File& subfolder) const
{
    if (! isShownFolderName (subfolder))
        return false;

    // A link back to this folder or to a folder above it would list the same folders
    // over and over (items open by default list everything below them at once).
    if (! subfolder.isSymbolicLink())
        return true;

    // Example: a link in A/B that points to A resolves to the same path as the row for A, so it is
    // left out; a link to a folder elsewhere is listed. Both sides are resolved because a row
    // further up may itself have been reached through a link.
    const auto target = resolvedPath (subfolder);
    for (auto* item = this; item != nullptr; item = dynamic_cast<const MTreeViewItem*> (item->getParentItem()))
        if (item->folder != juce::File() && resolvedPath (item->folder) == target)
            return false;

    return true;
}

void MTreeViewItem::scheduleOwnerLayout()
{
    // The owner re-applies its item sizes to the new items.
    if (auto* view = getOwnerView())
    {
        if (auto* parent = view->getParentComponent())
        {
            // Deferred so that the layout runs after the rescan in progress, and held weakly
            // because the parent may be gone by then.
            juce::Component::SafePointer<juce::Component> safeParent (parent);
            juce::MessageManager::callAsync ([safeParent]
            {
                if (safeParent != nullptr)
                    safeParent->resized();
            });
        }
    }
}

void MTreeViewItem::sortSubItemsByName()
{
    // sortSubItems takes its comparator by non-const reference, so it needs a named object.
    NameOrder order;
    sortSubItems (order);
    treeHasChanged();
}

//==============================================================================
SuperRootItem::SuperRootItem()
    : MTreeViewItem ({}, {})
{
}

bool SuperRootItem::mightContainSubItems()
{
    return true;
}

juce::String SuperRootItem::getUniqueName() const
{
    return "superRoot";
}

// Must stay empty: the inherited rescan keeps the favourites but would delete the presets-folder
// row, and the root has no folder to list it from again.
void SuperRootItem::itemOpennessChanged (bool)
{
}

void SuperRootItem::paintItem (juce::Graphics&, int, int)
{
}

//==============================================================================
FavoritesTreeItem::FavoritesTreeItem (FolderCallback onFolderSelectedToUse)
    : MTreeViewItem (getFavoritesFolder().getFullPathName(), std::move (onFolderSelectedToUse))
{
}

// Works out the path without touching the disk. With no presets folder the result is an empty
// file.
juce::File FavoritesTreeItem::getFavoritesFolder()
{
    const auto presetsRoot = getPresetsFolder();
    return presetsRoot != juce::File() ? presetsRoot.getChildFile (folderName) : juce::File();
}

bool FavoritesTreeItem::mightContainSubItems()
{
    return false;
}

// A fixed name instead of the path, by which itemOpennessChanged recognises this node and keeps it
// in a rescan.
juce::String FavoritesTreeItem::getUniqueName() const
{
    return uniqueName;
}

void FavoritesTreeItem::paintItem (juce::Graphics& g, int width, int height)
{
    g.setColour (juce::Colour (0xffffff00));
    g.setFont (juce::Font ((float) height * 0.9f, juce::Font::plain));
    g.drawText ("Favorites", juce::Rectangle<int> ((int) ((float) height * 0.12f), 0, juce::jmax (width, 0), height),
                juce::Justification::centredLeft, true);
}

//==============================================================================
namespace
{
    // Visits an item before its sub-items and reads their number afterwards, so sub-items the
    // function adds to that item are visited too.
    void applyRecursively (juce::TreeViewItem& item, int depth, const std::function<void (juce::TreeViewItem&, int)>& function)
    {
        function (item, depth);

        for (int i = 0; i < item.getNumSubItems(); ++i)
            if (auto* sub = item.getSubItem (i))
                applyRecursively (*sub, depth + 1, function);
    }
}

void applyToItemTree (juce::TreeViewItem& root, const std::function<void (juce::TreeViewItem&, int depth)>& function)
{
    applyRecursively (root, 0, function);
}
