#include "MPresetManager.h"

#include "editor/KeyboardModifiers.h"
#include "editor/Notices.h"
#include "presets/FileMoves.h"
#include "presets/PresetFiles.h"
#include "presets/PresetLibraryWriter.h"
#include "presets/Trash.h"
#include "processing/Identifiers.h"
#include "processing/PluginProcessor.h"

namespace
{
    bool isPresetsFolderOrInside (const juce::File& file, const juce::File& root)
    {
        return root != juce::File() && (file == root || file.isAChildOf (root));
    }

    bool sameFolder (const juce::File& a, const juce::File& b)
    {
        return a.getFullPathName() == b.getFullPathName() || a.getFullPathName().equalsIgnoreCase (b.getFullPathName());
    }

    bool isPresetsFolder (const juce::File& folder, const juce::File& root)
    {
        return folder.getFullPathName().equalsIgnoreCase (root.getFullPathName());
    }

    // A folder of the presets folder that the user may rename, delete or create things in.
    bool isUserFolder (const juce::File& folder, const juce::File& root)
    {
        return folder.getFullPathName().isNotEmpty() && folder.isDirectory() && root != juce::File()
            && ! isPresetsFolder (folder, root) && folder.isAChildOf (root)
            && presetFiles::entryLiesInside (folder, root);
    }

    // A folder of the presets folder that new files may be written into: one reached through
    // a link to another place is not.
    bool isWritableFolder (const juce::File& folder, const juce::File& root)
    {
        return folder.isDirectory() && isPresetsFolderOrInside (folder, root) && presetFiles::liesInside (folder, root);
    }

    // A preset file the list may act on: an existing file, not a folder, inside the presets
    // folder.
    bool isActionablePreset (const juce::File& file, const juce::File& root)
    {
        return file.getFullPathName().isNotEmpty() && file.existsAsFile() && ! file.isDirectory()
            && root != juce::File() && file.isAChildOf (root) && presetFiles::entryLiesInside (file, root);
    }

    bool hasAnyEntry (const juce::File& folder)
    {
        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
        {
            juce::ignoreUnused (entry);
            return true;
        }

        return false;
    }

    // Gone for good: only after the user said yes to it.
    bool deleteForGood (const juce::File& fileOrFolder, bool isFolder)
    {
        return isFolder && ! fileOrFolder.isSymbolicLink() ? fileOrFolder.deleteRecursively() : fileOrFolder.deleteFile();
    }

    // "Some files could not be moved." and, below it, the names of the files skipped.
    juce::String skippedMessage (const juce::String& verb, const juce::StringArray& skipped)
    {
        return "Some files could not be " + verb + "." + "\n" + skipped.joinIntoString (", ");
    }
}

juce::String MPresetManager::makeLegalPresetName (const juce::String& typed)
{
    // A name that begins with a dot would make a hidden file, which the presets folder's
    // sweep of leftover temporary files deletes.
    return juce::File::createLegalFileName (typed.trim())
               .trimCharactersAtStart (".")
               .trim()
               .trimCharactersAtEnd (". ");
}

//==============================================================================
presetFiles::WriteResult MPresetManager::writePresetFile (const juce::File& target)
{
    // The file carries its own name and no modified marker. The live state only takes both
    // once the file is written: a failed write leaves the current preset and the marker.
    juce::MemoryBlock state;
    processor->getStateInformation (state);

    auto xml = state.isEmpty() ? nullptr : juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
    if (xml == nullptr)
        return presetFiles::WriteResult::failed;

    presetFiles::setEntryValue (*xml, ids::presetName, ids::extraType, nameForPresetFile (target));
    presetFiles::setEntryValue (*xml, ids::redDotState, ids::extraType, "0");

    const juce::ScopedLock lock (PresetLibraryWriter::getFileLock());
    return presetFiles::writeInsidePresetsFolder (target, presetFiles::makeStateBlock (*xml), presetsRoot);
}

void MPresetManager::showNotice (const juce::String& title, const juce::String& message)
{
    // Over the plug-in's window, not in the middle of a screen that may be far from it.
    juce::Component* window = findParentComponentOfClass<juce::AudioProcessorEditor>();
    if (window == nullptr)
        window = getTopLevelComponent();

    notices::show (notices::makeWarningOptions (title, message).withAssociatedComponent (window));
}

void MPresetManager::offerSaveAs()
{
    if (! isBrowserVisible())
        setBrowserVisible (true);

    hideInlinePanels();

    // The list drops the vanished file, and shows the presets folder when its own folder
    // went too.
    if (listModel.favoritesOnly)
        listModel.setFavoritesOnly (true);
    else if (listModel.currentFolder.isDirectory())
        listModel.showFolder (listModel.currentFolder);
    else
        rebuildTree (presetsRoot);

    list.updateContent();
    toggleSaveAsPanel();
}

bool MPresetManager::savePresetAs (const juce::String& typedName)
{
    const juce::String title ("Save Preset");
    const auto folder = listModel.currentFolder;

    if (! isWritableFolder (folder, presetsRoot))
    {
        showNotice (title, "Destination folder is invalid.");
        return false;
    }

    const auto name = makeLegalPresetName (typedName);
    if (name.isEmpty())
    {
        showNotice (title, "Please enter a name.");
        return false;
    }

    // A dot in the name starts an extension, which the preset extension replaces.
    auto target = folder.getChildFile (name).withFileExtension (ids::presetExtension);
    if (target.existsAsFile())
        target = folder.getNonexistentChildFile (target.getFileNameWithoutExtension(), ids::presetExtension, true);

    if (writePresetFile (target) != presetFiles::WriteResult::written)
    {
        showNotice (title, "Couldn't write the preset file.");
        return false;
    }

    setCurrentPreset (target, true);
    showFolderAndSelect (listModel.currentFolder, target);
    setBrowserVisible (false);
    saveAsPanel.setVisible (false);
    resized();
    return true;
}

bool MPresetManager::overwritePreset()
{
    const auto row = list.getSelectedRow (0);
    if (row < 0)
    {
        overwritePanel.setVisible (false);
        return false;
    }

    return overwritePreset (listModel.getFileForRow (row));
}

bool MPresetManager::overwritePreset (const juce::File& file)
{
    if (file.getFullPathName().isEmpty() || file.isDirectory() || ! file.isAChildOf (presetsRoot))
        return false;

    const auto name = file.getFileNameWithoutExtension();

    // Moved or deleted since the list showed it: writing the old path would bring back a
    // preset the user moved away, and doing nothing would leave the changes unsaved unseen.
    if (! file.existsAsFile())
    {
        showNotice ("Save Preset", "The preset '" + name + "' is no longer there: it was moved or deleted. "
                                   "Save it under a new name with \"Save as\".");
        offerSaveAs();
        return false;
    }

    const auto written = writePresetFile (file);
    if (written == presetFiles::WriteResult::outsidePresetsFolder)
    {
        showNotice ("Save Preset", "The preset '" + name + "' is linked to a file outside the presets folder, "
                                   "which is left as it is.");
        return false;
    }

    if (written != presetFiles::WriteResult::written)
    {
        showNotice (juce::translate ("Error whilst saving"), juce::translate ("Couldn't overwrite the selected preset!"));
        return false;
    }

    setCurrentPreset (file, true);
    showFolderAndSelect (listModel.currentFolder, file);
    setBrowserVisible (false);
    return true;
}

void MPresetManager::saveWithShortcut()
{
    const auto row = list.getSelectedRow (0);
    if (row < 0)
        return;

    const auto file = listModel.getFileForRow (row);
    if (currentPresetFile != juce::File() && file.getFullPathName() == currentPresetFile.getFullPathName())
    {
        overwritePreset (file);
        return;
    }

    // Another preset than the one shown as current: ask, with the browser open.
    if (! isBrowserVisible())
        setBrowserVisible (true);

    onSaveClicked();
}

//==============================================================================
void MPresetManager::onSaveClicked()
{
    const auto row = list.getSelectedRow (0);
    if (row < 0)
    {
        overwriteTarget = juce::File();
        overwritePanel.setSingleButtonMode (true);
        overwritePanel.setVisible (true);
        overwritePanel.setMessageAndShow ("Pick a preset to save!");
        return;
    }

    overwriteTarget = listModel.getFileForRow (row);
    const auto name = overwriteTarget.getFullPathName().isEmpty() ? juce::String() : overwriteTarget.getFileNameWithoutExtension();
    overwritePanel.setVisible (true);
    overwritePanel.setSingleButtonMode (false);
    overwritePanel.setMessageAndShow ("Overwrite the preset '" + name + "'?");
}

void MPresetManager::toggleSaveAsPanel()
{
    if (saveAsPanel.isVisible())
    {
        saveAsPanel.setVisible (false);
        resized();
        return;
    }

    saveAsPanel.showWithText ("New Preset");
}

//==============================================================================
void MPresetManager::createNewFolder()
{
    const auto folder = listModel.currentFolder;
    if (listModel.favoritesOnly || ! isPresetsFolderOrInside (folder, presetsRoot))
        return;

    if (folder.isDirectory() && ! presetFiles::liesInside (folder, presetsRoot))
    {
        showNotice ("New Folder", "Could not create a new folder in '" + folder.getFileName() + "'.");
        return;
    }

    // The list's folder may have been removed outside the plug-in meanwhile.
    if (folder.getFullPathName().isNotEmpty() && ! folder.exists())
        folder.createDirectory();

    auto candidate = folder.getChildFile ("New Folder");
    for (int n = 2; candidate.getFullPathName().isNotEmpty() && candidate.exists(); ++n)
        candidate = folder.getChildFile ("New Folder (" + juce::String (n) + ")");

    if (! candidate.createDirectory().wasOk() || ! candidate.isDirectory())
    {
        showNotice ("New Folder", "Could not create a new folder in '" + folder.getFileName() + "'.");
        return;
    }

    listModel.showFolder (candidate);
    list.updateContent();
    rebuildTree (candidate);
    resized();
    if (onFolderSelected)
        onFolderSelected (candidate);

    // The user names the new folder at once; the panel is bound to it.
    renamePanel.setVisible (false);
    renameTarget = { candidate, true };
    toggleRenamePanel (candidate.getFileName());
}

//==============================================================================
void MPresetManager::onDeleteClicked()
{
    const auto row = list.getSelectedRow (0);

    if (row < 0)
    {
        const auto folder = listModel.currentFolder;
        if (listModel.favoritesOnly || isPresetsFolder (folder, presetsRoot))
            return;

        if (! isUserFolder (folder, presetsRoot))
        {
            // The folder went away outside the plug-in: nothing is left to ask about.
            deleteTarget = {};
            return;
        }

        const auto name = folder.getFileName();
        deleteTarget = { folder, true };
        deletePanel.setSingleButtonMode (false);
        deletePanel.setMessageAndShow (hasAnyEntry (folder) ? "Delete folder '" + name + "'? " + "\r" + " It is not empty"
                                                            : "Delete folder '" + name + "'?");
        return;
    }

    const auto file = listModel.getFileForRow (row);
    if (! isActionablePreset (file, presetsRoot))
        return;

    if (presetFiles::isDefaultPresetFile (file, presetsRoot))
    {
        deleteTarget = {};
        deletePanel.setSingleButtonMode (true);
        deletePanel.setMessageAndShow ("Cannot delete the Default Preset!");
        return;
    }

    deleteTarget = { file, false };
    deletePanel.setSingleButtonMode (false);
    deletePanel.setMessageAndShow ("Delete preset '" + file.getFileNameWithoutExtension() + "'?");
}

void MPresetManager::deleteSelected()
{
    // Not while the preset writer has one of these files open (PresetLibraryWriter.h).
    const juce::ScopedLock lock (PresetLibraryWriter::getFileLock());

    const auto target = std::exchange (deleteTarget, {});
    if (! target.isSet())
        return;

    if (target.isFolder)
        deleteFolder (target.file, target.forGood);
    else
        deletePreset (target.file, target.forGood);
}

void MPresetManager::askToDeleteForGood (const OperationTarget& target)
{
    const auto name = target.isFolder ? target.file.getFileName() : target.file.getFileNameWithoutExtension();
    deleteTarget = { target.file, target.isFolder, true };
    deletePanel.setSingleButtonMode (false);
    deletePanel.setMessageAndShow ("The trash cannot take '" + name + "'. Delete it for good?");
}

void MPresetManager::deleteFolder (const juce::File& folder, bool forGood)
{
    if (! isUserFolder (folder, presetsRoot))
        return;

    // Trash first, so that the user can restore it; for good only once asked.
    if (! forGood && ! trash::moveToTrash (folder))
    {
        askToDeleteForGood ({ folder, true });
        return;
    }

    const auto parent = folder.getParentDirectory();
    const auto removed = ! forGood || deleteForGood (folder, true);

    // Also after a failure: part of the folder may be gone.
    listModel.showFolder (folder.exists() ? folder : parent);
    list.updateContent();
    rebuildTree (folder.exists() ? folder : parent);
    resized();

    // The stars of presets inside stay: the favourites view lists only existing presets.
    if (! removed)
        showNotice ("Delete Folder", "Could not delete the folder '" + folder.getFileName() + "'.");
}

void MPresetManager::deletePreset (const juce::File& file, bool forGood)
{
    if (! isActionablePreset (file, presetsRoot) || presetFiles::isDefaultPresetFile (file, presetsRoot))
        return;

    if (! forGood && ! trash::moveToTrash (file))
    {
        askToDeleteForGood ({ file, false });
        return;
    }

    if (forGood && ! deleteForGood (file, false))
    {
        showNotice ("Delete Preset", "Could not delete the preset '" + file.getFileNameWithoutExtension() + "'.");
        return;
    }

    // Its star goes with it (the very path: on a file system that tells letter case apart,
    // "bass" keeps its star when "Bass" goes).
    listModel.favoriteDeleted (file);

    if (listModel.favoritesOnly)
    {
        listModel.setFavoritesOnly (true);
        deleteButton.setEnabled (false);    // until a row is picked again
    }
    else
    {
        listModel.showFolder (listModel.currentFolder);
    }

    list.updateContent();
    list.deselectAllRows();
    repaint();
}

//==============================================================================
void MPresetManager::onRenameClicked()
{
    const auto row = list.getSelectedRow (0);
    if (row < 0)
    {
        openRenamePanel();
        return;
    }

    const auto file = listModel.getFileForRow (row);
    if (! isActionablePreset (file, presetsRoot))
        return;

    if (presetFiles::isDefaultPresetFile (file, presetsRoot))
    {
        renameTarget = {};
        renameWarningPanel.setSingleButtonMode (true);
        renameWarningPanel.setMessageAndShow ("Cannot rename the Default Preset!");
        return;
    }

    renameWarningPanel.setSingleButtonMode (false);
    openRenamePanel();
}

void MPresetManager::openRenamePanel()
{
    const auto row = list.getSelectedRow (0);
    if (row < 0)
    {
        const auto folder = listModel.currentFolder;
        if (! isUserFolder (folder, presetsRoot))
            return;

        renameTarget = { folder, true };
        toggleRenamePanel (folder.getFileName());
        return;
    }

    const auto file = listModel.getFileForRow (row);
    if (! isActionablePreset (file, presetsRoot) || presetFiles::isDefaultPresetFile (file, presetsRoot))
        return;

    renameTarget = { file, false };
    toggleRenamePanel (file.getFileNameWithoutExtension());
}

void MPresetManager::toggleRenamePanel (const juce::String& name)
{
    if (! renamePanel.isVisible())
    {
        renamePanel.showWithText (name);
    }
    else
    {
        renameTarget = {};
        renamePanel.setVisible (false);
    }

    resized();
}

void MPresetManager::renameSelected (const juce::String& typedName)
{
    // Not while the preset writer has one of these files open (PresetLibraryWriter.h).
    const juce::ScopedLock lock (PresetLibraryWriter::getFileLock());

    const auto target = std::exchange (renameTarget, {});
    if (! target.isSet())
        return;

    if (target.isFolder)
        renameFolder (target.file, typedName);
    else
        renamePreset (target.file, typedName);
}

void MPresetManager::renamePreset (const juce::File& file, const juce::String& typedName)
{
    const juce::String title ("Rename Preset");

    if (! isActionablePreset (file, presetsRoot) || presetFiles::isDefaultPresetFile (file, presetsRoot))
        return;

    const auto oldName = file.getFileNameWithoutExtension();
    const auto newName = makeLegalPresetName (typedName);
    if (newName.isEmpty())
        return;

    // A dot in the name starts an extension, which the preset extension replaces.
    const auto destination = file.getParentDirectory().getChildFile (newName).withFileExtension (ids::presetExtension);
    if (destination.getFullPathName() == file.getFullPathName())
        return;

    // Only the presets folder's own Default is special; another preset must not become it.
    if (presetFiles::isDefaultPresetFile (destination, presetsRoot))
    {
        showNotice (title, "The name 'Default' belongs to the Default preset.");
        return;
    }

    // Another file of that name is never replaced; the same file under another letter case
    // only changes its name.
    if (destination.exists() && ! fileMoves::isSameFile (file, destination))
    {
        showNotice (title, "A file with that name already exists.");
        return;
    }

    if (! fileMoves::moveWithoutReplacing (file, destination))
    {
        showNotice (title, "Could not rename preset.");
        return;
    }

    listModel.favoriteMoved (file, destination);

    if (listModel.favoritesOnly)
    {
        listModel.setFavoritesOnly (true);
        if (const auto index = listModel.indexOfFile (destination); index >= 0)
            list.selectRow (index, true);
    }
    else
    {
        listModel.showFolder (listModel.currentFolder);
        list.updateContent();
    }

    repaint();

    // A current preset that got a new name stays current under it. Only its name changes:
    // the state still differs from the file as much as before, so the modified marker stays.
    const auto current = presetFileFromState();
    if (current.getParentDirectory().getFullPathName() == destination.getParentDirectory().getFullPathName()
        && current.getFileNameWithoutExtension() == oldName)
    {
        processor->setStateValue (nameForPresetFile (destination), ids::presetName, ids::extraType);
        currentPresetFile = destination;
        nameButton.setButtonText (destination.getFileNameWithoutExtension());
    }

    if (const auto index = listModel.indexOfFile (destination); index >= 0)
        list.selectRow (index);
}

void MPresetManager::renameFolder (const juce::File& folder, const juce::String& typedName)
{
    const juce::String title ("Rename Folder");

    if (! isUserFolder (folder, presetsRoot))
        return;

    const auto newName = makeLegalPresetName (typedName);
    if (newName.isEmpty())
        return;

    const auto destination = folder.getParentDirectory().getChildFile (newName);
    if (destination.getFullPathName() == folder.getFullPathName())
        return;

    if (destination.exists() && ! fileMoves::isSameFile (folder, destination))
    {
        showNotice (title, "A folder with that name already exists.");
        return;
    }

    if (! fileMoves::moveWithoutReplacing (folder, destination))
    {
        showNotice (title, "Could not rename folder.");
        return;
    }

    // Stars and the current preset's name that lead into the old folder are left as they
    // are.
    listModel.showFolder (destination);
    list.updateContent();
    rebuildTree (destination);
    resized();
}

//==============================================================================
void MPresetManager::handleItemDropped (MTreeViewItem& target, const juce::DragAndDropTarget::SourceDetails& details)
{
    // Not while the preset writer has one of these files open (PresetLibraryWriter.h).
    const juce::ScopedLock lock (PresetLibraryWriter::getFileLock());

    // Asked again: the description may be stale by now, or made by hand. Only presets and
    // folders inside the presets folder are ever moved or copied.
    if (! target.isInterestedInDragSource (details))
        return;

    const auto folder = target.folder;
    const auto copy = KeyboardModifiers::getCurrent().isShiftDown();
    const auto intoLibrary = presetFiles::liesInside (folder, presetsRoot);
    const auto mayTake = [&] (const juce::File& source)
    {
        return intoLibrary && (copy || presetFiles::entryLiesInside (source, presetsRoot));
    };

    juce::Array<juce::File> presets;
    if (MTreeViewItem::readFilesDescription (details.description, presets))
    {
        juce::StringArray skipped;

        for (const auto& preset : presets)
        {
            const auto destination = folder.getChildFile (preset.getFileName());
            const auto done = mayTake (preset) && ! destination.exists()
                           && ! presetFiles::isDefaultPresetFile (destination, presetsRoot)
                           && (copy ? fileMoves::copyWithoutReplacing (preset, destination)
                                    : fileMoves::moveWithoutReplacing (preset, destination));

            if (! done)
                skipped.add (preset.getFileNameWithoutExtension());
            else if (! copy)
                listModel.favoriteMoved (preset, destination);
        }

        target.rebuildTreeAndSelectLater (folder);
        if (target.onFolderSelected)
            target.onFolderSelected (folder);

        if (! skipped.isEmpty())
            showNotice (copy ? "Copy Preset" : "Move Preset", skippedMessage (copy ? "copied" : "moved", skipped));

        return;
    }

    juce::File dragged;
    if (MTreeViewItem::readFolderDescription (details.description, dragged))
    {
        const juce::String title (copy ? "Copy Folder" : "Move Folder");
        const auto destination = folder.getChildFile (dragged.getFileName());

        if (destination.exists())
        {
            showNotice (title, "A folder with the same name already exists here.");
            return;
        }

        const auto done = mayTake (dragged)
                       && (copy ? fileMoves::copyWithoutReplacing (dragged, destination)
                                : fileMoves::moveWithoutReplacing (dragged, destination));
        if (! done)
        {
            showNotice (title, juce::String (copy ? "Copy" : "Move") + " failed. Check permissions or disk.");
            return;
        }

        target.rebuildTreeAndSelectLater (folder);
        if (target.onFolderSelected)
            target.onFolderSelected (folder);
    }
}

void MPresetManager::handleFilesDropped (MTreeViewItem& target, const juce::StringArray& files)
{
    // Not while the preset writer has one of these files open (PresetLibraryWriter.h).
    const juce::ScopedLock lock (PresetLibraryWriter::getFileLock());

    const auto folder = target.folder;
    if (! isWritableFolder (folder, presetsRoot))
        return;

    juce::StringArray skipped;

    for (const auto& path : files)
    {
        const auto file = juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
        const auto destination = file != juce::File() ? folder.getChildFile (file.getFileName()) : juce::File();

        const auto done = file != juce::File() && file.existsAsFile() && file.hasFileExtension (ids::presetExtension)
                       && ! destination.exists()
                       && ! presetFiles::isDefaultPresetFile (destination, presetsRoot)
                       && fileMoves::copyWithoutReplacing (file, destination);

        if (! done)
            skipped.add (file != juce::File() ? file.getFileNameWithoutExtension() : path);
    }

    target.rebuildAndSelect (folder);
    showDropTarget (target);

    if (! skipped.isEmpty())
        showNotice ("Import Preset", skippedMessage ("copied", skipped));
}

void MPresetManager::showDropTarget (MTreeViewItem& target)
{
    // Selecting the item lists its folder; an item that is selected already lists it again.
    if (! target.isSelected())
        target.setSelected (true, true);
    else if (target.onFolderSelected)
        target.onFolderSelected (target.folder);
}

//==============================================================================
void MPresetManager::handleFolderSelected (const juce::File& folder)
{
    const auto favourites = sameFolder (folder, favoritesFolder);

    if (favourites)
    {
        listModel.setFavoritesOnly (true);
    }
    else
    {
        listModel.setFavoritesOnly (false);
        listModel.showFolder (folder);
    }

    newFolderButton.setEnabled (! favourites);
    deleteButton.setEnabled (! favourites);

    list.updateContent();
    list.deselectAllRows();
    resized();
    repaint();
}

void MPresetManager::handleRowClicked (const juce::File& file)
{
    loadPresetFile (file);

    if (listModel.favoritesOnly)
        deleteButton.setEnabled (true);
}

void MPresetManager::handleRowDoubleClicked (const juce::File& file)
{
    loadPresetFile (file);
    setBrowserVisible (false);
}

void MPresetManager::handleFavoriteToggled (const juce::File&)
{
    if (! listModel.favoritesOnly)
        return;

    if (const auto row = list.getSelectedRow (0); row >= 0)
        list.selectRow (row);
    list.repaint();

    // The favourites are listed afresh, without the preset that lost its star.
    listModel.showFolder (listModel.currentFolder);
    rebuildTree ({});
    if (favoritesItem != nullptr)
        favoritesItem->setSelected (true, true);
}

//==============================================================================
bool MPresetManager::handleListKey (const juce::KeyPress& key)
{
    const auto code = key.getKeyCode();

    if (code == juce::KeyPress::leftKey)
    {
        tree.grabKeyboardFocus();
        list.deselectAllRows();
        if (listModel.favoritesOnly)
            deleteButton.setEnabled (false);
        return true;
    }

    if (code == juce::KeyPress::returnKey)
    {
        setBrowserVisible (false);
        repaint();
        return true;
    }

    if (code != juce::KeyPress::upKey && code != juce::KeyPress::downKey)
        return true;

    const auto last = list.getLastRowSelected();
    const auto row = code == juce::KeyPress::upKey ? juce::jmax (last - 1, 0)
                                                   : juce::jmin (juce::jmax (last + 1, 0), listModel.getNumRows() - 1);
    list.selectRow (row);

    if (listModel.favoritesOnly)
    {
        const auto file = listModel.getFileForRow (list.getSelectedRow (0));
        if (file != juce::File())
            loadPresetFile (file);
    }
    else
    {
        stepPreset (0);
    }

    return true;
}

bool MPresetManager::handleTreeKey (const juce::KeyPress& key)
{
    if (tree.getRootItem() == nullptr)
        return true;

    const auto mods = key.getModifiers();
    if (mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown())
        return true;

    const auto code = key.getKeyCode();

    if (code == juce::KeyPress::rightKey)
    {
        list.selectRow (juce::jmax (list.getLastRowSelected(), 0));

        if (listModel.favoritesOnly)
        {
            const auto file = listModel.getFileForRow (list.getSelectedRow (0));
            if (file != juce::File())
                loadPresetFile (file);
            deleteButton.setEnabled (true);
        }
        else
        {
            stepPreset (0);
        }

        list.grabKeyboardFocus();
        return true;
    }

    // The tree's own movements; each new selection tells handleFolderSelected. Its move to
    // the parent item (left) and into an item (right) are not used.
    const int movementKeys[] { juce::KeyPress::upKey, juce::KeyPress::downKey, juce::KeyPress::homeKey,
                               juce::KeyPress::endKey, juce::KeyPress::pageUpKey, juce::KeyPress::pageDownKey,
                               juce::KeyPress::returnKey };
    for (auto movement : movementKeys)
        if (code == movement)
            tree.juce::TreeView::keyPressed (juce::KeyPress (code));

    return true;
}
