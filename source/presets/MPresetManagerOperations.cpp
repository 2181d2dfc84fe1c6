/*
 * Carries out the browser's saving, overwriting, folder and row selection, favourites handling and
 * keyboard control. Saving takes a copy of the processor's state, puts the new name and a cleared
 * marker into it and writes it; the current preset changes only after that write succeeds.
 * Selecting a folder switches the list model between that folder and the favourites, and the list
 * box is updated after the model. The two key handlers pass keyboard focus between tree and list
 * and select a row in the list as they go.
 */
#include "MPresetManager.h"

#include "PresetFiles.h"
#include "editor/Notices.h"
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
}

// The result can be empty, so callers must test it: " ..Warm Pad. " becomes "Warm Pad", while
// "..." leaves nothing.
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
bool MPresetManager::writePresetFile (const juce::File& target)
{
    // The file carries its own name and no modified marker. The live state only takes both
    // once the file is written: a failed write leaves the current preset and the marker.
    juce::MemoryBlock state;
    processor->getStateInformation (state);

    // getXmlFromBinary gives null for data that is not in its own binary format; the target file
    // is then left untouched.
    auto xml = state.isEmpty() ? nullptr : juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
    if (xml == nullptr)
        return false;

    presetFiles::setEntryValue (*xml, ids::presetName, ids::extraType, nameForPresetFile (target));
    presetFiles::setEntryValue (*xml, ids::redDotState, ids::extraType, "0");
    return presetFiles::writeFileThroughTemporary (target, presetFiles::makeStateBlock (*xml));
}

bool MPresetManager::savePresetAs (const juce::String& typedName)
{
    const juce::String title ("Save Preset");
    const auto folder = listModel.currentFolder;

    if (! folder.isDirectory() || ! isPresetsFolderOrInside (folder, presetsRoot))
    {
        notices::showWarning (title, "Destination folder is invalid.");
        return false;
    }

    const auto name = makeLegalPresetName (typedName);
    if (name.isEmpty())
    {
        notices::showWarning (title, "Please enter a name.");
        return false;
    }

    // A dot in the name starts an extension, which the preset extension replaces.
    auto target = folder.getChildFile (name).withFileExtension (ids::presetExtension);
    // An existing preset is kept and the new one gets a number: with "Warm" present, the target
    // becomes "Warm (2)".
    if (target.existsAsFile())
        target = folder.getNonexistentChildFile (target.getFileNameWithoutExtension(), ids::presetExtension, true);

    if (! writePresetFile (target))
    {
        notices::showWarning (title, "Couldn't write the preset file.");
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
    // Turns away a row without a file, a folder, a file deleted since it was listed, and a file
    // outside the presets folder. No message is shown for these, unlike for a failed write.
    if (file.getFullPathName().isEmpty() || file.isDirectory() || ! file.existsAsFile()
        || ! file.isAChildOf (presetsRoot))
        return false;

    if (! writePresetFile (file))
    {
        notices::showWarning (juce::translate ("Error whilst saving"), juce::translate ("Couldn't overwrite the selected preset!"));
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
    // The selected row is the current preset, so it is saved without a question. The first test
    // keeps an empty current file from matching a row that has no path.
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
        // Forgets the target of an earlier question, since this message concerns no preset.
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
void MPresetManager::handleFolderSelected (const juce::File& folder)
{
    const auto favourites = sameFolder (folder, favoritesFolder);

    // The favourites entry is recognised by its path alone. showFolder is not called for it,
    // because its rows are starred presets and not the contents of that folder.
    if (favourites)
    {
        listModel.setFavoritesOnly (true);
    }
    else
    {
        listModel.setFavoritesOnly (false);
        listModel.showFolder (folder);
    }

    // New folders cannot be made in the favourites, and delete stays off there until a row is
    // chosen, by a click or by the right key in the tree.
    newFolderButton.setEnabled (! favourites);
    deleteButton.setEnabled (! favourites);

    // The list box has to learn the model's new row count before its selection and layout are
    // touched.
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
    // In a plain folder view a toggled star adds or removes no row, so nothing has to be listed
    // afresh.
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
    // The row is clamped: in a list of five, down on row 4 gives min (5, 4) = 4, and up on row 0
    // stays at 0. With nothing selected the last row is -1, and both keys lead to row 0. In an
    // empty list down gives -1, which selects nothing.
    const auto row = code == juce::KeyPress::upKey ? juce::jmax (last - 1, 0)
                                                   : juce::jmin (juce::jmax (last + 1, 0), listModel.getNumRows() - 1);
    list.selectRow (row);

    if (listModel.favoritesOnly)
    {
        // The row is read back from the list because a row out of range does not get selected; the
        // file is then tested before it is loaded.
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
        // Returns to the list's last selected row, or to row 0 when none is selected: max (-1, 0)
        // = 0.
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
    // The qualified call runs the toolkit's own handling and bypasses an override of keyPressed in
    // the tree's class. The key is rebuilt from its code alone, and a key that is not in the array
    // has no effect.
    for (auto movement : movementKeys)
        if (code == movement)
            tree.juce::TreeView::keyPressed (juce::KeyPress (code));

    return true;
}
