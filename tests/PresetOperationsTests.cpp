/*
 * Drives the preset browser and the processor through whole user actions on real files in scratch
 * folders: select, reveal, make, rename, delete, drop, import, save and load. A test makes its
 * files, lets the tree be built from the disk, picks a folder or row, calls the click handler and
 * answers the panel through onSave, onConfirm or onCancel. It then compares the disk, the list,
 * the tree, the stored preset name, the stars and the recorded notices. One fixture supplies this
 * state, and two table-driven classes and a threading test build on it. Work that is posted or
 * runs on the writer's thread must be waited for before it is checked.
 */
#include "NoticeRecorder.h"
#include "PresetFileTestHelpers.h"
#include "PresetWidgetTestHelpers.h"
#include "ProcessorTestHelpers.h"
#include "TestHelpers.h"
#include "editor/browser/MPresetManager.h"
#include "editor/KeyboardModifiers.h"
#include "presets/BrowserSettings.h"
#include "presets/PresetFiles.h"
#include "presets/PresetFolder.h"
#include "presets/Trash.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include <unistd.h>

using namespace preset_widget_helpers;
using namespace testing_helpers;

namespace
{
    // The names in a folder (files and folders, sorted), as the disk has them.
    juce::StringArray namesIn (const juce::File& folder)
    {
        juce::StringArray names;
        // The search does not go into sub-folders, and its flags leave hidden entries in, so a
        // stray dot file in a folder would show up in a comparison.
        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
            names.add (entry.getFile().getFileName());
        // A directory is read in no fixed order, so the names are sorted before they are compared.
        // The argument false keeps letter case significant: "Bass" comes before "bass", because
        // 'B' is 66 and 'b' is 98.
        names.sort (false);
        return names;
    }

    // Counts by walking down from the given item, itself included. Only sub-items that exist in
    // the tree at that moment are seen, so a folder listed twice gives 2 and one left out gives 0.
    int countItemsFor (juce::TreeViewItem& item, const juce::String& folderName)
    {
        int count = 0;
        // The favourites item passes the first cast as well, so it has to be ruled out by its own
        // type. Otherwise its folder name could be counted as a real folder's.
        if (auto* folderItem = dynamic_cast<MTreeViewItem*> (&item))
            if (folderItem->folder.getFileName() == folderName && dynamic_cast<FavoritesTreeItem*> (&item) == nullptr)
                ++count;

        for (int i = 0; i < item.getNumSubItems(); ++i)
            count += countItemsFor (*item.getSubItem (i), folderName);

        return count;
    }
}

/*  A processor and its browser over a presets folder, a settings file and a trash of the
    test's own; notices are recorded, not shown. The processor writes the presets folder's
    Default preset on its start.
*/
class PresetOperationsTest : public ::testing::Test
{
protected:
    // Runs after the members below are built, so the presets folder and both environment variables
    // are in place before the processor starts and writes its Default preset. The browser is given
    // a size and opened here, and so each test begins with it open.
    void SetUp() override
    {
        processor = std::make_unique<PluginProcessor>();
        browser = std::make_unique<MPresetManager> (*processor);
        browser->setBounds (0, 0, 744, 482);
        browser->toggleBrowser();
    }

    // The browser holds on to a processor it was constructed with, so it goes first. The scratch
    // folder is deleted last, when neither of them is left to write into it.
    void TearDown() override
    {
        browser.reset();
        processor.reset();
        scratch.deleteRecursively();
    }

    // A preset whose content is its own name, so that every file can be told apart.
    juce::File preset (const juce::String& relativePath)
    {
        // A slash in the path leads into sub-folders, and missing ones are made. For example,
        // preset ("Drums/Kick 2") makes the folder Drums and a file "Kick 2" plus the extension in
        // it, holding the text "Drums/Kick 2". That text is not a plug-in state; tests that really
        // load a preset use statePreset instead.
        auto file = presets.getRoot().getChildFile (relativePath + ids::presetExtension);
        file.getParentDirectory().createDirectory();
        file.replaceWithText (relativePath);
        return file;
    }

    juce::File folder (const juce::String& relativePath) { return presets.folder (relativePath); }

    // What a user does: a click on the folder in the tree (rescanned, as on opening, so
    // that it lists what the test made), then on the row.
    void showInList (const juce::File& folderToShow)
    {
        browser->rebuildTree ({});
        auto* item = itemFor (folderToShow);
        // A failed ASSERT leaves this helper only: the failure is recorded and the calling test
        // goes on. The macro also needs a function that returns void, which is why these helpers
        // return nothing.
        ASSERT_NE (item, nullptr) << folderToShow.getFullPathName();
        item->itemClicked (mouseEventAt (browser->tree, {}));
        ASSERT_EQ (browser->listModel.currentFolder, folderToShow);
    }

    // The file must be in the list as it is now, so the folder has to be shown first, or the
    // favourites view for a starred preset. A file that is not listed gives a negative row and
    // fails here instead of clearing the selection unnoticed.
    void selectRow (const juce::File& file)
    {
        const auto row = browser->listModel.indexOfFile (file);
        ASSERT_GE (row, 0) << file.getFullPathName();
        browser->list.selectRow (row);
    }

    // Looks the item up anew at each call, since a rebuild replaces the tree's items. Do not keep
    // the pointer across a rebuild. The result is null when no item stands for the folder, which
    // some tests use as the check itself.
    MTreeViewItem* itemFor (const juce::File& folderOfItem)
    {
        return MTreeViewItem::findItemForFolder (browser->tree.getRootItem(), folderOfItem);
    }

    // The trash keeps the deleted thing under "files" and a note about it under "info", with the
    // same name plus ".trashinfo". For a preset the name passed in has to include the preset
    // extension; for a folder it is the bare name.
    juce::File trashed (const juce::String& name) const { return trashFolder.getChildFile ("files").getChildFile (name); }
    juce::File trashInfo (const juce::String& name) const { return trashFolder.getChildFile ("info").getChildFile (name + ".trashinfo"); }

    juce::String extra (const juce::String& key) { return processor->getStateValue (key, ids::extraType).toString(); }

    // The order of these members matters. They are built from top to bottom, so scratch exists
    // before the paths made from it, and they are destroyed from bottom to top, so the recorder
    // and the environment variables outlast the processor and the browser.
    ScopedPresetsFolder presets;
    juce::File scratch = makeScratchFolder ("corvel_ops");
    ScopedEnvironmentVariable configHome { "XDG_CONFIG_HOME", scratch.getChildFile ("config").getFullPathName() };
    ScopedEnvironmentVariable dataHome { "XDG_DATA_HOME", scratch.getChildFile ("data").getFullPathName() };
    // This is "Trash" below the folder that XDG_DATA_HOME was just pointed at, so deletions in a
    // test end up here and not in the trash of the user who runs it.
    juce::File trashFolder = scratch.getChildFile ("data/Trash");
    NoticeRecorder notices;
    std::unique_ptr<PluginProcessor> processor;
    std::unique_ptr<MPresetManager> browser;
};

//==============================================================================
// The tree in the browser.

TEST_F (PresetOperationsTest, SelectingAFolderListsItsPresetsAndFavoritesListsTheStars)
{
    const auto drums = folder ("Drums");
    const auto kick = preset ("Drums/Kick 10");
    preset ("Drums/Kick 2");
    const auto lead = preset ("Lead");
    browser->listModel.addFavorite (kick);
    browser->listModel.addFavorite (lead);
    browser->rebuildTree (presets.getRoot());

    auto* drumsItem = itemFor (drums);
    ASSERT_NE (drumsItem, nullptr);
    drumsItem->setSelected (true, true);
    EXPECT_EQ (browser->listModel.currentFolder, drums);
    // The expected order goes by character and not by number: "Kick 10" comes before "Kick 2"
    // because '1' comes before '2'. "Lead" is missing because it lies in the presets folder and
    // not in Drums.
    EXPECT_EQ (rowNames (browser->listModel), juce::StringArray ({ "Kick 10", "Kick 2" }));
    EXPECT_TRUE (browser->newFolderButton.isEnabled());

    ASSERT_NE (browser->favoritesItem, nullptr);
    browser->favoritesItem->setSelected (true, true);
    EXPECT_TRUE (browser->listModel.favoritesOnly);
    EXPECT_EQ (rowNames (browser->listModel), juce::StringArray ({ "Kick 10", "Lead" }));
    // The favourites view gathers presets from several folders, so there is no one folder that a
    // new one would be made in. The delete button is off too, as no row is selected.
    EXPECT_FALSE (browser->newFolderButton.isEnabled());
    EXPECT_FALSE (browser->deleteButton.isEnabled());
    EXPECT_EQ (browser->listModel.currentFolder, drums) << "the favourites view keeps the folder listed last";

    // A star taken off in the favourites view: the tree is built again with "Favorites"
    // selected, and the list no longer shows the preset.
    const auto* oldRoot = browser->superRootItem;
    // The model is changed first and the browser is told afterwards, so that the rebuild started
    // by the second call reads the shortened list of stars. The root item is compared before and
    // after to show that the tree really was replaced.
    browser->listModel.removeFavorite (lead);
    browser->handleFavoriteToggled (lead);
    EXPECT_NE (browser->superRootItem, oldRoot);
    EXPECT_TRUE (browser->favoritesItem->isSelected());
    EXPECT_EQ (rowNames (browser->listModel), juce::StringArray ({ "Kick 10" }));
}

TEST_F (PresetOperationsTest, RevealOpensThePathToANestedPresetAndSelectsIt)
{
    const auto rooms = folder ("Drums/Acoustic/Rooms");
    preset ("Drums/Acoustic/Rooms/Big");
    const auto small = preset ("Drums/Acoustic/Rooms/Small");
    browser->rebuildTree (presets.getRoot());

    // The user closed the folders on the way.
    itemFor (presets.getRoot().getChildFile ("Drums"))->setOpen (false);
    // With the presets folder and Drums both closed, the reveal has to open each level on the way
    // down, not just select the item for Rooms.
    browser->rootFolderItem->setOpen (false);

    browser->revealPresetFile (small);

    auto* roomsItem = itemFor (rooms);
    ASSERT_NE (roomsItem, nullptr);
    EXPECT_TRUE (roomsItem->isSelected());
    // The walk starts at the parent, since Rooms itself need not be open to be seen, and ends
    // above the topmost item, where the parent is null.
    for (auto* item = roomsItem->getParentItem(); item != nullptr; item = item->getParentItem())
        EXPECT_TRUE (item->isOpen());
    EXPECT_EQ (browser->tree.getSelectedItem (0), roomsItem);
    EXPECT_EQ (browser->listModel.currentFolder, rooms);
    EXPECT_EQ (browser->listModel.getFileForRow (browser->list.getSelectedRow()), small);

    // Outside the presets folder nothing moves.
    const auto outside = scratch.getChildFile ("Out" + ids::presetExtension);
    // The file exists and carries the preset extension, so the only thing that sets it apart from
    // the preset above is where it lies.
    outside.replaceWithText ("out");
    browser->revealPresetFile (outside);
    EXPECT_EQ (browser->listModel.currentFolder, rooms);
}

TEST_F (PresetOperationsTest, TheRealTreeListsFavFolderOnceNamesOnlyAndSurvivesALinkLoop)
{
    folder ("FAV");
    const auto deep = folder ("Pads/Deep");
    // The link Pads/Deep/Loop points back at the presets folder. A scan that followed it would
    // find Pads/Deep/Loop again inside it, and so on without end, so building the tree is already
    // part of the test.
    ASSERT_EQ (::symlink (presets.getRoot().getFullPathName().toRawUTF8(),
                          deep.getChildFile ("Loop").getFullPathName().toRawUTF8()), 0);
    browser->rebuildTree (presets.getRoot());

    ASSERT_NE (browser->rootFolderItem, nullptr);
    EXPECT_EQ (countItemsFor (*browser->superRootItem, "FAV"), 1);
    // Sub-items can be added when a folder is opened. Closing and opening it again must not add a
    // second set, which would turn the count of 1 into 2.
    browser->rootFolderItem->setOpen (false);
    browser->rootFolderItem->setOpen (true);
    EXPECT_EQ (countItemsFor (*browser->superRootItem, "FAV"), 1);
    EXPECT_EQ (countItemsFor (*browser->superRootItem, "Loop"), 0) << "a link back up is not listed";

    // Rows show folder names, never paths.
    applyToItemTree (*browser->rootFolderItem, [] (juce::TreeViewItem& item, int)
    {
        if (auto* folderItem = dynamic_cast<MTreeViewItem*> (&item))
        {
            EXPECT_FALSE (folderItem->folder.getFileName().containsChar ('/'));
        }
    });
    // Only the link is left out: the folder that holds it is still listed.
    EXPECT_NE (itemFor (deep), nullptr);
}

//==============================================================================
// New Fldr.

TEST_F (PresetOperationsTest, NewFolderNumbersTakenNamesAndOpensItsNamePanel)
{
    const auto bass = folder ("Bass");
    showInList (bass);

    for (const auto* expected : { "New Folder", "New Folder (2)", "New Folder (3)" })
    {
        SCOPED_TRACE (expected);
        // Each new folder becomes the list's folder, as checked below. Without going back to Bass,
        // the second click would make its folder inside the first "New Folder", where the name is
        // free, and no number would ever appear.
        showInList (bass);
        browser->newFolderButton.triggerClick();
        // triggerClick only posts a message, so the message loop has to run before the click has
        // any effect.
        pumpMessages (20);

        const auto made = bass.getChildFile (expected);
        EXPECT_TRUE (made.isDirectory());
        EXPECT_EQ (browser->listModel.currentFolder, made);
        EXPECT_EQ (browser->tree.getSelectedItem (0), itemFor (made));
        EXPECT_TRUE (browser->renamePanel.isVisible());
        EXPECT_EQ (browser->renamePanel.editor.getText(), expected);
    }

    // The panel names the folder it opened for.
    browser->renamePanel.onSave ("Sub Bass");
    // The panel was last opened for "New Folder (3)", so that folder takes the new name and the
    // two made before it keep theirs.
    EXPECT_EQ (namesIn (bass), juce::StringArray ({ "New Folder", "New Folder (2)", "Sub Bass" }));
    EXPECT_TRUE (notices.recorded.empty());
}

TEST_F (PresetOperationsTest, AFailedNewFolderIsReportedAndOpensNoNamePanel)
{
    // The list's folder has become a file: nothing can be made in it.
    const auto blocked = presets.getRoot().getChildFile ("Blocked");
    blocked.replaceWithText ("not a folder");
    browser->listModel.showFolder (blocked);
    // Set directly, so that the list's folder is this file whatever showFolder made of something
    // that is not a folder.
    browser->listModel.currentFolder = blocked;

    browser->createNewFolder();

    ASSERT_EQ (notices.recorded.size(), 1u);
    EXPECT_EQ (notices.recorded.front().title, "New Folder");
    EXPECT_FALSE (browser->renamePanel.isVisible());
    // With no target left behind, a later save from the name panel has nothing to rename.
    EXPECT_FALSE (browser->renameTarget.isSet());
    EXPECT_TRUE (blocked.existsAsFile());
}

//==============================================================================
// Rename.

struct RenameCase
{
    // Printed by PrintTo below, so that a failing row of the table is named in words.
    const char* what;
    juce::StringArray existing;      // presets below the presets folder, without extension
    const char* renamed;
    const char* typed;
    // For a refused rename this is the old name, which lets the same check on the file's content
    // serve both outcomes.
    const char* result;              // the preset's name afterwards
    juce::StringArray after;         // presets in its folder afterwards, Default aside
    const char* message;             // null: none
};

// GoogleTest finds this function through the type of its argument and uses it in place of a dump
// of the struct's bytes. It therefore has to stay in the same namespace as RenameCase.
void PrintTo (const RenameCase& c, std::ostream* os) { *os << c.what; }

// Each row of the table gets a fixture of its own, so presets made for one case cannot collide
// with the next.
class RenameTable : public PresetOperationsTest, public ::testing::WithParamInterface<RenameCase> {};

TEST_P (RenameTable, RenamesOnlyWhatItMayAndNeverReplacesAFile)
{
    const auto& c = GetParam();
    for (const auto& name : c.existing)
        preset (name);

    // The name may hold a folder: "Drums/Kick" gives the file Kick in Drums, and it is Drums that
    // is shown and compared afterwards. A plain "Bass" lies in the presets folder itself.
    const auto file = presets.getRoot().getChildFile (juce::String (c.renamed) + ids::presetExtension);
    const auto listed = file.getParentDirectory();
    showInList (listed);
    selectRow (file);

    browser->onRenameClicked();
    ASSERT_TRUE (browser->renamePanel.isVisible());
    EXPECT_EQ (browser->renamePanel.editor.getText(), file.getFileNameWithoutExtension());
    browser->renamePanel.onSave (c.typed);
    EXPECT_FALSE (browser->renamePanel.isVisible());

    juce::StringArray after;
    // Only the Default preset directly in the presets folder is skipped, because the processor
    // writes it there on its own. A Default in a sub-folder counts as any other preset, and the
    // last row of the table relies on that.
    for (const auto& name : namesIn (listed))
        if (name.endsWith (ids::presetExtension) && ! presetFiles::isDefaultPresetFile (listed.getChildFile (name), presets.getRoot()))
            after.add (name.dropLastCharacters (ids::presetExtension.length()));
    EXPECT_EQ (after, c.after);

    // Every other preset is byte for byte what it was.
    for (const auto& name : c.existing)
    {
        // The comparison heeds letter case. When "Bass" is renamed onto "bass", the preset "bass"
        // is still checked and has to hold its own text.
        if (name != c.renamed)
        {
            EXPECT_EQ (presets.getRoot().getChildFile (name + ids::presetExtension).loadFileAsString(), name) << name;
        }
    }

    // Each file holds the path it was made with, so its content tells where it came from. In the
    // last row, Drums/Default must hold "Drums/Kick" after the rename. In a refused row, the old
    // file must still hold its own name.
    const auto renamed = listed.getChildFile (juce::String (c.result) + ids::presetExtension);
    EXPECT_EQ (renamed.loadFileAsString(), c.renamed) << "the content goes with the name";

    if (c.message == nullptr)
    {
        EXPECT_TRUE (notices.recorded.empty()) << notices.messages().joinIntoString ("|");
        // After a successful rename the selection goes along: the selected row has to be the file
        // under its new name.
        EXPECT_EQ (browser->listModel.getFileForRow (browser->list.getSelectedRow()), renamed);
    }
    else
    {
        ASSERT_EQ (notices.recorded.size(), 1u);
        EXPECT_EQ (notices.recorded.front().title, "Rename Preset");
        EXPECT_EQ (notices.recorded.front().message, c.message);
    }
}

// The third row needs "Bass" and "bass" to be two files, so the table expects a file system that
// tells letter case apart. In the cleaning row, "  Pad: Warm. " loses its outer spaces, the colon
// and the final dot and becomes "Pad Warm". "Pad.Soft" is cut at the dot and becomes "Pad".
INSTANTIATE_TEST_SUITE_P (PresetOperations, RenameTable, ::testing::Values (
    RenameCase { "letter case only", { "Bass" }, "Bass", "bass", "bass", { "bass" }, nullptr },
    RenameCase { "onto another preset", { "Bass", "Lead" }, "Bass", "Lead", "Bass", { "Bass", "Lead" }, "A file with that name already exists." },
    RenameCase { "onto another preset that differs in case", { "Bass", "bass" }, "Bass", "bass", "Bass", { "Bass", "bass" }, "A file with that name already exists." },
    RenameCase { "a dot starts the extension", { "Strings" }, "Strings", "Pad.Soft", "Pad", { "Pad" }, nullptr },
    RenameCase { "cleaned like a saved name", { "Strings" }, "Strings", "  Pad: Warm. ", "Pad Warm", { "Pad Warm" }, nullptr },
    RenameCase { "Default at the root", { "Lead" }, "Lead", "default", "Lead", { "Lead" }, "The name 'Default' belongs to the Default preset." },
    RenameCase { "Default in a sub-folder", { "Drums/Kick" }, "Drums/Kick", "Default", "Default", { "Default" }, nullptr }));

TEST_F (PresetOperationsTest, TheRootDefaultIsNeitherRenamedNorDeletedAndTheRootFolderNeither)
{
    const auto defaultPreset = presets.getRoot().getChildFile (presetFiles::getDefaultPresetFileName());
    ASSERT_TRUE (defaultPreset.existsAsFile());
    showInList (presets.getRoot());
    selectRow (defaultPreset);

    browser->onRenameClicked();
    EXPECT_TRUE (browser->renameWarningPanel.isVisible());
    // In single-button mode the panel only informs. Confirming it closes the message and must not
    // go on to the action, which is why onConfirm is called here and the file is checked later.
    EXPECT_TRUE (browser->renameWarningPanel.singleButtonMode);
    EXPECT_EQ (browser->renameWarningPanel.message, "Cannot rename the Default Preset!");
    EXPECT_FALSE (browser->renamePanel.isVisible());
    browser->renameWarningPanel.onConfirm();
    EXPECT_FALSE (browser->renameWarningPanel.isVisible());

    browser->onDeleteClicked();
    EXPECT_TRUE (browser->deletePanel.singleButtonMode);
    EXPECT_EQ (browser->deletePanel.message, "Cannot delete the Default Preset!");
    browser->deletePanel.onConfirm();
    EXPECT_TRUE (defaultPreset.existsAsFile());

    // The presets folder itself, with no row selected: no question, no name panel.
    browser->list.deselectAllRows();
    // Hidden by hand, so that the checks below show what the next two clicks do and not what the
    // message above left open. With no row selected, both commands are about the list's folder,
    // here the presets folder itself.
    browser->deletePanel.setVisible (false);
    browser->onDeleteClicked();
    browser->onRenameClicked();
    EXPECT_FALSE (browser->deletePanel.isVisible());
    EXPECT_FALSE (browser->renamePanel.isVisible());
    EXPECT_TRUE (notices.recorded.empty());
}

TEST_F (PresetOperationsTest, TheCurrentPresetAndItsStarFollowARenameButNotAFolderRename)
{
    const auto drums = folder ("Drums");
    const auto bass = preset ("Drums/Bass");
    const auto other = preset ("Drums/bass2");
    browser->listModel.addFavorite (bass);
    browser->listModel.addFavorite (other);
    // The preset is made current directly and not by a click, because its text could not be loaded
    // as a state.
    browser->setCurrentPreset (bass, false);
    processor->setStateValue (1, ids::redDotState, ids::extraType);
    // Marked as modified before the rename, so that a rename which treated the preset as freshly
    // loaded or saved would be noticed.
    processor->stateModified.store (true);

    showInList (drums);
    selectRow (bass);
    browser->onRenameClicked();
    browser->renamePanel.onSave ("Sub");

    const auto sub = drums.getChildFile ("Sub" + ids::presetExtension);
    EXPECT_TRUE (sub.existsAsFile());
    // The stored name is the path below the presets folder without the extension, with a backslash
    // between folder and preset. The two backslashes in the source stand for one, so the value is
    // Drums, one backslash, Sub.
    EXPECT_EQ (extra (ids::presetName), "Drums\\Sub");
    EXPECT_EQ (browser->nameButton.getButtonText(), "Sub");
    EXPECT_EQ (browser->currentPresetFile, sub);
    EXPECT_TRUE (processor->stateModified.load()) << "a new name does not make the state the file's";
    // The new path stands where the old one stood, ahead of bass2, as the two stars were added.
    // The next check reads the settings file, so a change made only in memory would not pass.
    EXPECT_EQ (browser->listModel.favorites, juce::StringArray (sub.getFullPathName(), other.getFullPathName()));
    EXPECT_EQ (browserSettings::readFavorites (*browser->settingsFile), browser->listModel.favorites);

    // The folder: renamed, listed and selected; the name and stars inside stay as they were.
    browser->list.deselectAllRows();
    browser->onRenameClicked();
    ASSERT_TRUE (browser->renamePanel.isVisible());
    EXPECT_EQ (browser->renamePanel.editor.getText(), "Drums");
    // The folder is made only after the name panel has opened, so the clash has to be found when
    // the name is saved, by a look at the disk.
    folder ("Perc");
    browser->renamePanel.onSave ("Perc");
    ASSERT_EQ (notices.messages(), juce::StringArray ("A folder with that name already exists."));
    EXPECT_EQ (notices.recorded.front().title, "Rename Folder");
    EXPECT_TRUE (drums.isDirectory());

    browser->onRenameClicked();
    browser->renamePanel.onSave ("Beats");
    const auto beats = presets.getRoot().getChildFile ("Beats");
    EXPECT_TRUE (beats.getChildFile ("Sub" + ids::presetExtension).existsAsFile());
    EXPECT_FALSE (drums.exists());
    EXPECT_EQ (browser->listModel.currentFolder, beats);
    EXPECT_EQ (browser->tree.getSelectedItem (0), itemFor (beats));
    EXPECT_EQ (extra (ids::presetName), "Drums\\Sub");
    EXPECT_EQ (browser->listModel.favorites, juce::StringArray (sub.getFullPathName(), other.getFullPathName()));
}

//==============================================================================
// Delete.

TEST_F (PresetOperationsTest, DeleteAsksAboutTheSelectedPresetOrTheListsFolder)
{
    // An empty row means that no preset is selected, and the question is then about the listed
    // folder. A row that is set takes precedence over the folder, as the two preset cases show
    // with the same folder, Full.
    struct Case { const char* what; juce::File listed; juce::File row; const char* question; };
    const auto empty = folder ("Empty");
    const auto full = folder ("Full");
    const auto hiddenOnly = folder ("Hidden Only");
    // A hidden file does not appear in the browser, but deleting the folder would take it along,
    // so the question has to call the folder not empty.
    hiddenOnly.getChildFile (".keep").replaceWithText ("");
    const auto lead = preset ("Full/Lead");
    const auto nestedDefault = preset ("Full/Default");

    const Case cases[] {
        { "an empty folder",                  empty,      {},            "Delete folder 'Empty'?" },
        { "a folder with presets",            full,       {},            "Delete folder 'Full'? \r It is not empty" },
        { "a folder with only a hidden file", hiddenOnly, {},            "Delete folder 'Hidden Only'? \r It is not empty" },
        { "a preset",                         full,       lead,          "Delete preset 'Lead'?" },
        { "a Default preset in a sub-folder", full,       nestedDefault, "Delete preset 'Default'?" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The panel is hidden before each case so that finding it visible proves this click opened
        // it. Each case ends with a cancel, which is why everything still exists after the loop.
        browser->deletePanel.setVisible (false);
        showInList (c.listed);
        if (c.row != juce::File())
            selectRow (c.row);

        browser->onDeleteClicked();
        EXPECT_TRUE (browser->deletePanel.isVisible());
        EXPECT_FALSE (browser->deletePanel.singleButtonMode);
        EXPECT_EQ (browser->deletePanel.message, c.question);
        browser->deletePanel.onCancel();
    }

    EXPECT_TRUE (lead.existsAsFile());
    EXPECT_TRUE (full.isDirectory());
}

TEST_F (PresetOperationsTest, DeletedPresetsAndFoldersGoToTheTrashAndStarsGoWithThem)
{
    const auto pads = folder ("Pads");
    const auto warm = preset ("Pads/Warm");
    // The three names are alike except for letter case and a digit. A comparison that ignored case
    // would take the star of "warm" along with the star of "Warm".
    const auto upper = preset ("Pads/WARM2");
    const auto keep = preset ("Pads/warm");
    browser->listModel.addFavorite (warm);
    browser->listModel.addFavorite (keep);
    browser->listModel.addFavorite (upper);

    showInList (pads);
    selectRow (warm);
    browser->deleteButton.triggerClick();
    pumpMessages (20);
    ASSERT_TRUE (browser->deletePanel.isVisible());
    browser->deletePanel.onConfirm();

    EXPECT_FALSE (warm.exists());
    EXPECT_FALSE (browser->deletePanel.isVisible());
    // The text in the trash shows that "Warm" went there and not its neighbour "warm", which a
    // check of the name alone would not prove on its own.
    EXPECT_EQ (trashed ("Warm" + ids::presetExtension).loadFileAsString(), "Pads/Warm");
    const auto info = trashInfo ("Warm" + ids::presetExtension).loadFileAsString();
    // Only the start is compared, as the date after "DeletionDate=" changes from run to run. The
    // path is the full original one in its escaped form, which is what a file manager needs to put
    // the file back.
    EXPECT_TRUE (info.startsWith ("[Trash Info]\nPath=" + trash::escapePath (warm.getFullPathName()) + "\nDeletionDate="));
    EXPECT_EQ (browser->listModel.favorites, juce::StringArray (keep.getFullPathName(), upper.getFullPathName()))
        << "only the very path loses its star";
    // The list's order ignores letter case: "warm" is the start of "WARM2" and so comes first.
    // Sorted by plain character codes, the capitals would lead.
    EXPECT_EQ (rowNames (browser->listModel), juce::StringArray ({ "warm", "WARM2" }));

    // In the favourites view the list stays there, without the deleted preset.
    browser->favoritesItem->setSelected (true, true);
    selectRow (upper);
    browser->handleRowClicked (upper);
    EXPECT_TRUE (browser->deleteButton.isEnabled());
    notices.recorded.clear();   // its text is no state the processor can load
    browser->onDeleteClicked();
    browser->deletePanel.onConfirm();
    EXPECT_TRUE (browser->listModel.favoritesOnly);
    EXPECT_EQ (rowNames (browser->listModel), juce::StringArray ({ "warm" }));
    EXPECT_FALSE (browser->deleteButton.isEnabled());

    // A folder: to the trash with its content; the list and the tree show its parent.
    showInList (pads);
    browser->list.deselectAllRows();
    browser->onDeleteClicked();
    browser->deletePanel.onConfirm();
    EXPECT_FALSE (pads.exists());
    // The folder moves as a whole. "warm" is still inside it, while "Warm" and "WARM2" went to the
    // trash one by one before.
    EXPECT_EQ (trashed ("Pads").getChildFile ("warm" + ids::presetExtension).loadFileAsString(), "Pads/warm");
    EXPECT_TRUE (trashInfo ("Pads").existsAsFile());
    EXPECT_EQ (browser->listModel.currentFolder, presets.getRoot());
    EXPECT_EQ (browser->tree.getSelectedItem (0), browser->rootFolderItem);
    EXPECT_EQ (itemFor (pads), nullptr);
    EXPECT_TRUE (notices.recorded.empty());
}

TEST_F (PresetOperationsTest, WhenTheTrashCannotTakeItDeleteAsksBeforeDeletingForGood)
{
    // The data home is a file: no trash can be made below it.
    scratch.getChildFile ("data").replaceWithText ("in the way");
    const auto lead = preset ("Lead");
    const auto drums = folder ("Drums");
    preset ("Drums/Kick");
    showInList (presets.getRoot());
    selectRow (lead);

    browser->onDeleteClicked();
    // The first yes only tries the trash. When that fails, the same panel opens again with a
    // second question, so deleting for good always takes two confirmations here.
    browser->deletePanel.onConfirm();
    EXPECT_TRUE (lead.existsAsFile()) << "nothing is gone for good without a yes";
    EXPECT_TRUE (browser->deletePanel.isVisible());
    EXPECT_FALSE (browser->deletePanel.singleButtonMode);
    EXPECT_EQ (browser->deletePanel.message, "The trash cannot take 'Lead'. Delete it for good?");

    // No: the preset stays, and a later confirm acts on nothing.
    browser->deletePanel.onCancel();
    // The cancel has to clear the target as well as hide the panel. If only the panel went, this
    // confirm would still delete the preset.
    browser->deletePanel.onConfirm();
    EXPECT_TRUE (lead.existsAsFile());

    // Yes: gone for good.
    selectRow (lead);
    browser->onDeleteClicked();
    // Two confirms in a row answer two different questions: the first is for the trash, the second
    // for deleting for good. With only the first, the file would remain.
    browser->deletePanel.onConfirm();
    browser->deletePanel.onConfirm();
    EXPECT_FALSE (lead.exists());
    EXPECT_FALSE (browser->deletePanel.isVisible());

    // A folder likewise, named in the question.
    showInList (drums);
    browser->list.deselectAllRows();
    browser->onDeleteClicked();
    browser->deletePanel.onConfirm();
    EXPECT_TRUE (drums.getChildFile ("Kick" + ids::presetExtension).existsAsFile());
    EXPECT_EQ (browser->deletePanel.message, "The trash cannot take 'Drums'. Delete it for good?");
    browser->deletePanel.onConfirm();
    EXPECT_FALSE (drums.exists());
    // A folder that is gone cannot stay listed, so the list goes up to its parent, as it does
    // after a move to the trash.
    EXPECT_EQ (browser->listModel.currentFolder, presets.getRoot());

    EXPECT_FALSE (trashFolder.exists());
    EXPECT_TRUE (notices.recorded.empty());
}

TEST_F (PresetOperationsTest, ConfirmationsActOnWhatTheyAskedAbout)
{
    const auto drums = folder ("Drums");
    preset ("Drums/Kick");
    const auto a = preset ("A");

    // "Delete preset 'A'?" ... and the user clicks a folder in the tree before answering.
    showInList (presets.getRoot());
    selectRow (a);
    browser->onDeleteClicked();
    ASSERT_EQ (browser->deletePanel.message, "Delete preset 'A'?");
    // Selecting the folder clears the selected row and makes Drums the list's folder. A confirm
    // that worked out its target only now would arrive at Drums, so the target has to be fixed
    // when the question is asked.
    itemFor (drums)->setSelected (true, true);
    ASSERT_EQ (browser->list.getNumSelectedRows(), 0);
    browser->deletePanel.onConfirm();
    EXPECT_FALSE (a.exists());
    EXPECT_TRUE (drums.getChildFile ("Kick" + ids::presetExtension).existsAsFile()) << "the folder shown now is not deleted";

    // The same for a rename that was opened for a folder, answered after a row was picked.
    const auto b = preset ("B");
    showInList (drums);
    browser->onRenameClicked();
    ASSERT_EQ (browser->renamePanel.editor.getText(), "Drums");
    showInList (presets.getRoot());
    selectRow (b);
    // The target was fixed when the panel opened, so Drums becomes Percussion although B is the
    // selected row by now. That Kick is found below the new name shows the content moved along.
    browser->renamePanel.onSave ("Percussion");
    EXPECT_TRUE (b.existsAsFile());
    EXPECT_TRUE (presets.getRoot().getChildFile ("Percussion/Kick" + ids::presetExtension).existsAsFile());

    // A cancelled question forgets its target.
    showInList (presets.getRoot());
    selectRow (b);
    browser->onDeleteClicked();
    browser->deletePanel.onCancel();
    browser->deletePanel.onConfirm();
    EXPECT_TRUE (b.existsAsFile());
}

//==============================================================================
// Drag and drop.

TEST_F (PresetOperationsTest, DroppedPresetsMoveOrCopyIntoAFolderAndNeverReplaceOne)
{
    const auto leads = folder ("Leads");
    const auto a = preset ("A"), b = preset ("B"), c = preset ("Sub/C");
    const auto clash = preset ("Leads/B");
    browser->listModel.addFavorite (a);
    browser->rebuildTree (presets.getRoot());

    auto* leadsItem = itemFor (leads);
    ASSERT_NE (leadsItem, nullptr);
    // One drop covers three outcomes: A moves from the presets folder, C moves out of Sub and
    // loses that part of its path, and B is refused because Leads has one already. A refusal must
    // not stop the files after it, so C still has to arrive.
    leadsItem->itemDropped (detailsOf (filesDescription ({ a, b, c })), 0);

    EXPECT_EQ (namesIn (leads), juce::StringArray ("A" + ids::presetExtension, "B" + ids::presetExtension, "C" + ids::presetExtension));
    EXPECT_FALSE (a.exists());
    EXPECT_EQ (b.loadFileAsString(), "B") << "the skipped one stays where it was";
    EXPECT_EQ (clash.loadFileAsString(), "Leads/B") << "and what was there is untouched";
    ASSERT_EQ (notices.recorded.size(), 1u);
    EXPECT_EQ (notices.recorded.front().title, "Move Preset");
    // Only the refused preset is named, without its extension. The ones that moved are not
    // mentioned.
    EXPECT_EQ (notices.recorded.front().message, "Some files could not be moved.\nB");
    EXPECT_EQ (browser->listModel.favorites, juce::StringArray (leads.getChildFile ("A" + ids::presetExtension).getFullPathName()))
        << "a moved preset keeps its star";
    EXPECT_EQ (browser->listModel.currentFolder, leads);

    // The tree is built again later, with the target selected.
    pumpMessages (50);
    // Items are replaced when the tree is rebuilt, and a rebuild inside itemDropped would remove
    // the very item whose method is still running. Hence the messages are pumped first and the
    // item is looked up anew here.
    EXPECT_EQ (browser->tree.getSelectedItem (0), itemFor (leads));

    // With Shift held at the drop: copies, and the originals stay.
    notices.recorded.clear();
    const auto pads = folder ("Pads");
    const auto d = preset ("D");
    browser->rebuildTree (presets.getRoot());
    // The override lasts until the end of the test, so the next two drops both copy. Everything
    // that is meant to move has to come before this line.
    KeyboardModifiers::ScopedOverride shift (juce::ModifierKeys::shiftModifier);
    itemFor (pads)->itemDropped (detailsOf (filesDescription ({ b, d })), 0);
    EXPECT_EQ (pads.getChildFile ("B" + ids::presetExtension).loadFileAsString(), "B");
    EXPECT_EQ (pads.getChildFile ("D" + ids::presetExtension).loadFileAsString(), "D");
    EXPECT_TRUE (b.existsAsFile());
    EXPECT_TRUE (d.existsAsFile());
    EXPECT_TRUE (notices.recorded.empty());

    // D already arrived in Pads with the drop before, so this copy meets it and is refused. The
    // title and the text now say copy and no longer move.
    itemFor (pads)->itemDropped (detailsOf (filesDescription ({ d })), 0);
    EXPECT_EQ (notices.recorded.size(), 1u);
    EXPECT_EQ (notices.recorded.back().title, "Copy Preset");
    EXPECT_EQ (notices.recorded.back().message, "Some files could not be copied.\nD");
}

TEST_F (PresetOperationsTest, FoldersMoveOnlyInsideThePresetsFolderAndNeverIntoThemselves)
{
    const auto drums = folder ("Drums");
    const auto kicks = folder ("Drums/Kicks");
    preset ("Drums/Kicks/Big");
    const auto target = folder ("Target");
    const auto outside = makeScratchFolder ("corvel_outside_folder");
    browser->rebuildTree (presets.getRoot());

    const auto dropFolder = [this] (const juce::File& onto, const juce::File& dragged)
    {
        // The item is looked up for each drop, because an earlier drop can cause the tree to be
        // rebuilt and leave an old pointer invalid.
        auto* item = itemFor (onto);
        ASSERT_NE (item, nullptr);
        item->itemDropped (detailsOf (MTreeViewItem::makeFolderDescription (dragged)), 0);
    };

    // Four drops that must do nothing, and do so without a notice: a folder onto itself, a folder
    // into its own sub-folder, a folder from outside, and the presets folder into a folder that it
    // contains.
    dropFolder (drums, drums);
    dropFolder (kicks, drums);
    dropFolder (target, outside);
    dropFolder (target, presets.getRoot());
    EXPECT_TRUE (kicks.isDirectory());
    EXPECT_TRUE (outside.isDirectory());
    EXPECT_EQ (namesIn (target), juce::StringArray());
    EXPECT_TRUE (notices.recorded.empty());

    // Onto its own parent: the name is there already.
    dropFolder (drums, kicks);
    ASSERT_EQ (notices.messages(), juce::StringArray ("A folder with the same name already exists here."));
    EXPECT_EQ (notices.recorded.front().title, "Move Folder");

    // Moved with its content; the tree selects the target afterwards.
    dropFolder (target, drums);
    EXPECT_FALSE (drums.exists());
    EXPECT_TRUE (target.getChildFile ("Drums/Kicks/Big" + ids::presetExtension).existsAsFile());
    pumpMessages (50);
    EXPECT_EQ (browser->tree.getSelectedItem (0), itemFor (target));

    // Copied with Shift; a second copy meets the first and is refused.
    KeyboardModifiers::ScopedOverride shift (juce::ModifierKeys::shiftModifier);
    const auto copyTarget = folder ("Copies");
    browser->rebuildTree (presets.getRoot());
    // Drums lies in Target since the move above, so its old path would no longer name a folder.
    // The copy has to leave Target/Drums in place, which the second of the next two checks shows.
    dropFolder (copyTarget, target.getChildFile ("Drums"));
    EXPECT_TRUE (copyTarget.getChildFile ("Drums/Kicks/Big" + ids::presetExtension).existsAsFile());
    EXPECT_TRUE (target.getChildFile ("Drums/Kicks/Big" + ids::presetExtension).existsAsFile());
    notices.recorded.clear();
    dropFolder (copyTarget, target.getChildFile ("Drums"));
    EXPECT_EQ (notices.messages(), juce::StringArray ("A folder with the same name already exists here."));
    EXPECT_EQ (notices.recorded.front().title, "Copy Folder");
    // The refused copy leaves no numbered second folder, unlike a new folder made with a name that
    // is taken.
    EXPECT_EQ (namesIn (copyTarget), juce::StringArray ("Drums"));

    outside.deleteRecursively();
}

TEST_F (PresetOperationsTest, ImportedFilesAreCopiedInAndNeverOverwriteAPreset)
{
    const auto leads = folder ("Leads");
    const auto existing = preset ("Leads/Saw");
    const auto outside = makeScratchFolder ("corvel_import");
    const auto saw = outside.getChildFile ("Saw" + ids::presetExtension);
    const auto square = outside.getChildFile ("Square" + ids::presetExtension);
    const auto notes = outside.getChildFile ("notes.txt");
    // In lower case on purpose: it has to be recognised as the Default preset's name although the
    // letters differ in case.
    const auto foreignDefault = outside.getChildFile ("default" + ids::presetExtension);
    saw.replaceWithText ("outside saw");
    square.replaceWithText ("outside square");
    notes.replaceWithText ("notes");
    foreignDefault.replaceWithText ("outside default");
    const auto rootDefault = presets.getRoot().getChildFile (presetFiles::getDefaultPresetFileName());
    const auto rootDefaultBytes = rootDefault.loadFileAsString();
    browser->rebuildTree (presets.getRoot());

    // Saw is refused because Leads has a preset of that name, Square arrives, and the text file is
    // refused because it is no preset. Both refusals end up in one notice, and the text file's
    // name loses its extension there too.
    itemFor (leads)->filesDropped ({ saw.getFullPathName(), square.getFullPathName(), notes.getFullPathName() }, 0);

    EXPECT_EQ (existing.loadFileAsString(), "Leads/Saw");
    EXPECT_EQ (leads.getChildFile ("Square" + ids::presetExtension).loadFileAsString(), "outside square");
    EXPECT_TRUE (saw.existsAsFile()) << "an import copies";
    EXPECT_FALSE (leads.getChildFile ("notes.txt").exists());
    ASSERT_EQ (notices.recorded.size(), 1u);
    EXPECT_EQ (notices.recorded.front().title, "Import Preset");
    EXPECT_EQ (notices.recorded.front().message, "Some files could not be copied.\nSaw, notes");
    EXPECT_EQ (browser->listModel.currentFolder, leads);
    EXPECT_EQ (rowNames (browser->listModel), juce::StringArray ({ "Saw", "Square" }));

    // Into the presets folder itself a file named Default would become the Default preset.
    notices.recorded.clear();
    browser->rootFolderItem->filesDropped ({ foreignDefault.getFullPathName() }, 0);
    EXPECT_EQ (rootDefault.loadFileAsString(), rootDefaultBytes);
    // Where letter case counts, "default" could lie beside "Default" without overwriting it, and
    // the comparison of bytes above would still pass. Counting the names without regard to case
    // finds that second file.
    int defaults = 0;
    for (const auto& name : namesIn (presets.getRoot()))
        defaults += name.equalsIgnoreCase (presetFiles::getDefaultPresetFileName()) ? 1 : 0;
    EXPECT_EQ (defaults, 1);
    EXPECT_EQ (notices.recorded.size(), 1u);

    outside.deleteRecursively();
}

//==============================================================================
// Keys.

TEST_F (PresetOperationsTest, TreeKeysMoveByRowPageAndEndAndReturnOpensOnlyFolders)
{
    // Twenty folders make the tree longer than one page, so that Page Up has room to move a full
    // page from the end.
    for (int i = 1; i <= 20; ++i)
        folder ("Folder " + juce::String (i));
    const auto withSub = folder ("Folder 1");
    folder ("Folder 1/Inner");
    browser->rebuildTree (presets.getRoot());
    pumpMessages (20);

    // The key goes straight to the tree's own handler, so no keyboard focus is needed. The result
    // tells whether the tree used the key.
    const auto key = [this] (int code) { return browser->tree.keyPressed (juce::KeyPress (code)); };
    const auto selectedFolder = [this] { return dynamic_cast<MTreeViewItem*> (browser->tree.getSelectedItem (0)); };

    EXPECT_TRUE (key (juce::KeyPress::endKey));
    // The tree goes by the numbers in the names: "Folder 20" is last. By plain characters "Folder
    // 9" would be last, since '9' comes after '2'.
    EXPECT_EQ (selectedFolder()->folder.getFileName(), "Folder 20");
    EXPECT_EQ (browser->listModel.currentFolder, presets.getRoot().getChildFile ("Folder 20"));

    const auto rowsShown = browser->tree.getHeight() / browser->rootFolderItem->getItemHeight();
    const auto endRow = selectedFolder()->getRowNumberInTree();
    EXPECT_TRUE (key (juce::KeyPress::pageUpKey));
    // A page need not be an exact number of rows, so a range is accepted. If 15 rows are shown, a
    // move of 13 to 16 rows passes. Page Down from there has to end on the last row again.
    const auto movedBy = endRow - selectedFolder()->getRowNumberInTree();
    EXPECT_GE (movedBy, rowsShown - 2);
    EXPECT_LE (movedBy, rowsShown + 1);
    EXPECT_TRUE (key (juce::KeyPress::pageDownKey));
    EXPECT_EQ (selectedFolder()->getRowNumberInTree(), endRow);

    EXPECT_TRUE (key (juce::KeyPress::homeKey));
    EXPECT_EQ (selectedFolder(), browser->favoritesItem);
    EXPECT_TRUE (browser->listModel.favoritesOnly);

    // Return opens and closes a folder with sub-folders, and nothing else.
    browser->selectFolderItem (withSub);
    auto* item = selectedFolder();
    // The folder has to be open at this point, or the first Return would open it and both checks
    // below would be the wrong way round.
    ASSERT_TRUE (item->isOpen());
    EXPECT_TRUE (key (juce::KeyPress::returnKey));
    EXPECT_FALSE (item->isOpen());
    EXPECT_TRUE (key (juce::KeyPress::returnKey));
    EXPECT_TRUE (item->isOpen());

    // Folder 1 is open again after the second Return, so the next row down is its sub-folder
    // Inner. Were it still closed, the selection would go to Folder 2.
    EXPECT_TRUE (key (juce::KeyPress::downKey));
    auto* inner = selectedFolder();
    EXPECT_EQ (inner->folder.getFileName(), "Inner");
    // Inner has no sub-folders, and what matters is not whether such an item counts as open but
    // that Return leaves it as it was.
    const auto openness = inner->isOpen();
    EXPECT_TRUE (key (juce::KeyPress::returnKey));
    EXPECT_EQ (inner->isOpen(), openness);
    EXPECT_EQ (selectedFolder(), inner);

    // The left arrow does nothing in the tree.
    EXPECT_TRUE (key (juce::KeyPress::leftKey));
    // JUCE's TreeView on its own would close the item or select its parent. Here the key counts as
    // used, yet the selection stays where it is.
    EXPECT_EQ (selectedFolder(), inner);
}

//==============================================================================
// Preset safety: no preset is overwritten, lost or written outside the presets folder by
// surprise, and no preset file can take the host down. One case per row, each over the
// fixture's own presets folder.

class PresetSafetyTable;

// One row of the safety table: a name and a function that does the whole test. The function takes
// the fixture by reference, so the class only has to be declared before this point, while this
// struct must be complete before the class names it as its parameter type.
struct SafetyCase
{
    // Also becomes part of the test's name through the function at the end of the table, so it has
    // to be unique and made of letters, digits and underscores only.
    const char* name;
    std::function<void (PresetSafetyTable&)> run;
};

void PrintTo (const SafetyCase& c, std::ostream* os) { *os << c.name; }

// The cases are free lambdas and not members of the fixture, so they could not reach its protected
// members. The using lines make the ones they need public.
class PresetSafetyTable : public PresetOperationsTest, public ::testing::WithParamInterface<SafetyCase>
{
public:
    using PresetOperationsTest::browser;
    using PresetOperationsTest::folder;
    using PresetOperationsTest::itemFor;
    using PresetOperationsTest::notices;
    using PresetOperationsTest::presets;
    using PresetOperationsTest::processor;
    using PresetOperationsTest::scratch;
    using PresetOperationsTest::selectRow;
    using PresetOperationsTest::showInList;

    // The processor's state with the low band's gain set, as a preset file holds it.
    juce::MemoryBlock stateWithGain (float gain, const juce::String& name = {})
    {
        // Starts from the state the processor has now, turns it into XML, replaces the one gain
        // value and packs it again. The processor itself is not changed. With an empty name, the
        // stored preset name stays as the processor has it.
        juce::MemoryBlock state;
        processor->getStateInformation (state);
        auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
        for (auto* child : xml->getChildWithTagNameIterator ("PARAM"))
            if (child->getStringAttribute ("id") == ids::lbGain)
                child->setAttribute ("value", gain);

        if (name.isNotEmpty())
            presetFiles::setEntryValue (*xml, ids::presetName, ids::extraType, name);

        return presetFiles::makeStateBlock (*xml);
    }

    // Takes the file and the stored name separately, so that a test can let the two disagree. The
    // version below derives the name from the path: "Drums/Kick" is stored as Drums, one
    // backslash, Kick.
    juce::File statePreset (const juce::File& file, float gain, const juce::String& name = {})
    {
        writeFile (file, stateWithGain (gain, name));
        return file;
    }

    juce::File statePreset (const juce::String& relativePath, float gain)
    {
        return statePreset (presets.getRoot().getChildFile (relativePath + ids::presetExtension), gain,
                            relativePath.replaceCharacter ('/', '\\'));
    }

    static float gainIn (const juce::File& file)
    {
        if (const auto xml = presetFiles::readStateXml (file))
            for (auto* child : xml->getChildWithTagNameIterator ("PARAM"))
                if (child->getStringAttribute ("id") == ids::lbGain)
                    return (float) child->getDoubleAttribute ("value");

        // Reached when the file cannot be read as a state or has no such parameter. NaN equals
        // nothing, itself included, so an unreadable file fails every comparison and is not
        // mistaken for a gain of 0.
        return std::numeric_limits<float>::quiet_NaN();
    }

    static void link (const juce::File& at, const juce::String& target)
    {
        at.getParentDirectory().createDirectory();
        // The arguments are the other way round from symlink, which takes the target first. The
        // target is stored as given: a relative one is resolved from the folder that holds the
        // link, not from the working directory.
        ASSERT_EQ (::symlink (target.toRawUTF8(), at.getFullPathName().toRawUTF8()), 0) << at.getFullPathName();
    }

    juce::File outside (const juce::String& relativePath) const
    {
        // This lies below the scratch folder, so it is outside the presets folder and still
        // removed in TearDown. An empty path gives the folder "elsewhere" itself.
        return scratch.getChildFile ("elsewhere").getChildFile (relativePath);
    }

    // Goes the way a user goes, through the folder, the row and the click, so that the list's
    // selection and the current preset are both set. Cases that only care about the outcome of
    // loading call loadPresetFile directly.
    void load (const juce::File& file)
    {
        showInList (file.getParentDirectory());
        selectRow (file);
        browser->handleRowClicked (file);
    }

    const juce::KeyPress ctrlS { 's', juce::ModifierKeys::ctrlModifier, 0 };

    // A file nested `depth` elements deep below a preset's root, named like a preset.
    static juce::MemoryBlock nestedBlock (int depth)
    {
        juce::MemoryOutputStream xml;
        xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <K731>";
        for (int i = 0; i < depth; ++i)
            xml << "<a>";

        // The layout is the one that JUCE's copyXmlToBinary gives a state: four marker bytes, the
        // length of the text as a little-endian 32-bit number, the text and a closing zero byte,
        // which the length leaves out. The elements are never closed.
        juce::MemoryOutputStream out;
        out.write ("VC2!", 4);
        out.writeInt ((int) xml.getDataSize());
        out.write (xml.getData(), xml.getDataSize());
        out.writeByte (0);
        return out.getMemoryBlock();
    }
};

TEST_P (PresetSafetyTable, Holds)
{
    GetParam().run (*this);
}

INSTANTIATE_TEST_SUITE_P (PresetSafety, PresetSafetyTable, ::testing::Values (
    SafetyCase { "ABackslashInAFileNameNeverMakesAnotherPresetCurrent", [] (PresetSafetyTable& t)
    {
        // "Drums\Kick" is a file name here, beside the folder "Drums" with its own "Kick".
        const auto kick = t.statePreset ("Drums/Kick", 1.0f);
        // On Linux a backslash is an ordinary character in a file name. Both presets therefore
        // store the same name, Drums, one backslash, Kick, and only the file's path can tell them
        // apart. The gains 1 and 2 show which one was loaded.
        const auto named = t.statePreset (t.presets.getRoot().getChildFile ("Drums\\Kick" + ids::presetExtension), 2.0f, "Drums\\Kick");

        t.load (named);
        EXPECT_FLOAT_EQ (plainValue (*t.processor, ids::lbGain), 2.0f);
        // Closing and opening the browser makes it settle the current preset and the selected row
        // again, which is when a look at the stored name alone could pick the wrong file.
        t.browser->toggleBrowser();
        t.browser->toggleBrowser();
        EXPECT_NE (t.browser->currentPresetFile.getFullPathName(), kick.getFullPathName());
        EXPECT_NE (t.browser->listModel.getFileForRow (t.browser->list.getSelectedRow()).getFullPathName(), kick.getFullPathName());

        // 7 is in neither file, so a write to either of them would show in the two checks below.
        setPlain (*t.processor, ids::lbGain, 7.0f);
        EXPECT_TRUE (t.browser->keyPressed (t.ctrlS));
        EXPECT_FLOAT_EQ (PresetSafetyTable::gainIn (kick), 1.0f) << "Ctrl+S overwrote another preset";
        EXPECT_FLOAT_EQ (PresetSafetyTable::gainIn (named), 2.0f) << "and wrote without asking";
    } },

    SafetyCase { "ImportedLinkedPresetsArriveAsFilesThatLoad", [] (PresetSafetyTable& t)
    {
        const auto leads = t.folder ("Leads");
        const auto original = t.statePreset (t.outside ("Downloads/Saw" + ids::presetExtension), 3.0f);
        const auto relative = t.outside ("Downloads/Relative" + ids::presetExtension);
        const auto absolute = t.outside ("Links/Absolute" + ids::presetExtension);
        // This link names its target without a folder. Copied as a link, it would look for "Saw"
        // in Leads and find nothing there.
        PresetSafetyTable::link (relative, "Saw" + ids::presetExtension);
        PresetSafetyTable::link (absolute, original.getFullPathName());
        t.browser->rebuildTree (t.presets.getRoot());

        t.itemFor (leads)->filesDropped ({ relative.getFullPathName(), absolute.getFullPathName() }, 0);
        // With the sources gone, a copied absolute link would point at nothing as well. Loading
        // can succeed only if the content itself was copied.
        t.outside ({}).deleteRecursively();

        for (const auto* name : { "Relative", "Absolute" })
        {
            SCOPED_TRACE (name);
            const auto arrived = leads.getChildFile (name + ids::presetExtension);
            EXPECT_FALSE (arrived.isSymbolicLink());
            ASSERT_TRUE (t.browser->loadPresetFile (arrived));
            EXPECT_FLOAT_EQ (plainValue (*t.processor, ids::lbGain), 3.0f);
        }
        EXPECT_TRUE (t.notices.recorded.empty()) << t.notices.messages().joinIntoString ("|");
    } },

    SafetyCase { "ShiftCopiedLinkedPresetsArriveAsFilesThatLoad", [] (PresetSafetyTable& t)
    {
        const auto original = t.statePreset ("Originals/Real", 4.0f);
        const auto relative = t.presets.getRoot().getChildFile ("Links/Relative" + ids::presetExtension);
        const auto absolute = t.presets.getRoot().getChildFile ("Links/Absolute" + ids::presetExtension);
        // From Copies this relative path would still lead to the original, as both folders lie
        // side by side. Only deleting the originals further down tells a real copy from a copied
        // link.
        PresetSafetyTable::link (relative, "../Originals/Real" + ids::presetExtension);
        PresetSafetyTable::link (absolute, original.getFullPathName());
        const auto copies = t.folder ("Copies");
        t.browser->rebuildTree (t.presets.getRoot());

        KeyboardModifiers::ScopedOverride shift (juce::ModifierKeys::shiftModifier);
        t.itemFor (copies)->itemDropped (detailsOf (filesDescription ({ relative, absolute })), 0);
        original.getParentDirectory().deleteRecursively();

        for (const auto* name : { "Relative", "Absolute" })
        {
            SCOPED_TRACE (name);
            const auto arrived = copies.getChildFile (name + ids::presetExtension);
            EXPECT_FALSE (arrived.isSymbolicLink());
            ASSERT_TRUE (t.browser->loadPresetFile (arrived));
            EXPECT_FLOAT_EQ (plainValue (*t.processor, ids::lbGain), 4.0f);
        }
    } },

    SafetyCase { "PreferenceWritesLeaveFilesOutsideThePresetsFolderAlone", [] (PresetSafetyTable& t)
    {
        const auto inside = t.statePreset ("Inside", 1.0f);
        const auto throughFolder = t.statePreset (t.outside ("Shared/Far" + ids::presetExtension), 2.0f);
        const auto throughFile = t.statePreset (t.outside ("Lone" + ids::presetExtension), 3.0f);
        PresetSafetyTable::link (t.presets.getRoot().getChildFile ("Shared"), t.outside ("Shared").getFullPathName());
        PresetSafetyTable::link (t.presets.getRoot().getChildFile ("Lone" + ids::presetExtension), throughFile.getFullPathName());
        const auto folderBytes = throughFolder.loadFileAsString(), fileBytes = throughFile.loadFileAsString();

        t.processor->setValueInAllPresets (14, ids::iirRange, ids::extraType);
        // The values are written on a thread of their own, so the files may be read only after the
        // wait. The preset inside has to hold 14, which proves that the writer ran and did not
        // just leave everything alone.
        waitForPresetWrites();

        EXPECT_EQ (entryValue (inside, ids::iirRange), "14");
        EXPECT_EQ (throughFolder.loadFileAsString(), folderBytes) << "written through a folder link";
        EXPECT_EQ (throughFile.loadFileAsString(), fileBytes) << "written through a file link";
    } },

    SafetyCase { "TheSweepOfLeftoversLeavesHiddenFilesOutsideAlone", [] (PresetSafetyTable& t)
    {
        const auto stale = juce::Time::getCurrentTime() - juce::RelativeTime::minutes (5);
        const auto far = t.outside ("Shared/.far" + ids::presetExtension);
        // Both files are hidden, equally old and of the same content. The link makes the far one
        // reachable below the presets folder, so the only difference left is that it really lies
        // outside.
        const auto near = t.presets.getRoot().getChildFile (".near" + ids::presetExtension);
        for (const auto& file : { far, near })
        {
            writeFile (file, t.stateWithGain (1.0f));
            file.setLastModificationTime (stale);
        }
        PresetSafetyTable::link (t.presets.getRoot().getChildFile ("Shared"), t.outside ("Shared").getFullPathName());

        // The result is not used: looking for the presets is what sets off the sweep. That the
        // near file is gone shows it took place, without which the check on the far one would mean
        // little.
        findPresetFiles (t.presets.getRoot());

        EXPECT_FALSE (near.exists()) << "the sweep ran";
        EXPECT_TRUE (far.existsAsFile()) << "a hidden file outside was deleted";
    } },

    SafetyCase { "SavingALinkedPresetWritesWhatItPointsAtInsideAndKeepsTheLink", [] (PresetSafetyTable& t)
    {
        const auto real = t.statePreset ("Originals/Real", 1.0f);
        const auto alias = t.presets.getRoot().getChildFile ("Alias" + ids::presetExtension);
        PresetSafetyTable::link (alias, "Originals/Real" + ids::presetExtension);

        t.load (alias);
        setPlain (*t.processor, ids::lbGain, 5.0f);
        EXPECT_TRUE (t.browser->keyPressed (t.ctrlS));
        // A save that put a new file in the link's place would end the link and leave the original
        // at 1. Here the link stays and the file it points at takes the 5.
        EXPECT_TRUE (alias.isSymbolicLink());
        EXPECT_FLOAT_EQ (PresetSafetyTable::gainIn (real), 5.0f);

        // A link to a file outside: left alone, and the save says so.
        const auto far = t.statePreset (t.outside ("Far" + ids::presetExtension), 2.0f);
        const auto farBytes = far.loadFileAsString();
        const auto out = t.presets.getRoot().getChildFile ("Out" + ids::presetExtension);
        PresetSafetyTable::link (out, far.getFullPathName());
        // Loading through a link to the outside is allowed; it is the save that is refused. The
        // notices are cleared after this, so that the one counted below belongs to the save.
        t.load (out);
        setPlain (*t.processor, ids::lbGain, 6.0f);
        t.notices.recorded.clear();
        t.browser->keyPressed (t.ctrlS);
        EXPECT_TRUE (out.isSymbolicLink());
        EXPECT_EQ (far.loadFileAsString(), farBytes);
        ASSERT_EQ (t.notices.recorded.size(), 1u);
        EXPECT_TRUE (t.notices.recorded.front().message.contains ("outside the presets folder"));
    } },

    SafetyCase { "SaveAfterTheCurrentPresetWasMovedSaysSoAndOffersSaveAs", [] (PresetSafetyTable& t)
    {
        const auto kick = t.statePreset ("Drums/Kick", 1.0f);
        t.load (kick);
        t.browser->setBrowserVisible (false);
        // Moved behind the browser's back while it is hidden, so it still takes the old path for
        // the current preset. A save that simply wrote to that path would bring the old file back.
        ASSERT_TRUE (kick.moveFileTo (t.presets.getRoot().getChildFile ("Kick" + ids::presetExtension)));

        setPlain (*t.processor, ids::lbGain, 5.0f);
        EXPECT_TRUE (t.browser->keyPressed (t.ctrlS));
        EXPECT_FALSE (kick.exists()) << "the moved preset came back";
        ASSERT_EQ (t.notices.recorded.size(), 1u);
        EXPECT_TRUE (t.notices.recorded.front().message.contains ("moved or deleted"));
        EXPECT_TRUE (t.browser->isBrowserVisible());
        EXPECT_TRUE (t.browser->saveAsPanel.isVisible());

        // "Save" asked about the row before the file went: its yes ends the same way.
        t.notices.recorded.clear();
        t.browser->saveAsPanel.setVisible (false);
        // Set by hand in place of the click on "Save", which would have asked while the file still
        // existed. The panel is hidden first, so that finding it open again is due to this
        // confirmation.
        t.browser->overwriteTarget = kick;
        t.browser->overwritePanel.onConfirm();
        EXPECT_EQ (t.notices.recorded.size(), 1u);
        EXPECT_TRUE (t.browser->saveAsPanel.isVisible());
        EXPECT_FALSE (kick.exists());
    } },

    SafetyCase { "HostilePresetFilesAreRefusedWithTheLoadMessage", [] (PresetSafetyTable& t)
    {
        const auto good = t.statePreset ("Good", 4.0f);
        ASSERT_TRUE (t.browser->loadPresetFile (good));

        const auto deep = t.presets.getRoot().getChildFile ("Deep" + ids::presetExtension);
        // A hundred thousand elements, each inside the one before. A reader that calls itself for
        // each element would need as many levels of stack, so the file has to be turned down
        // before it is parsed that way.
        writeFile (deep, PresetSafetyTable::nestedBlock (100000));

        // A block the plug-in could load, were it not far larger than any preset.
        const auto big = t.presets.getRoot().getChildFile ("Big" + ids::presetExtension);
        {
            const auto block = t.stateWithGain (-9.0f);
            auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
            // The padding alone is as long as the largest file allowed, and the state around it
            // takes the block over the limit. The gain of -9 would be noticed below if the file
            // were loaded after all.
            xml->setAttribute ("padding", juce::String::repeatedString ("x", (int) presetFiles::maximumFileSize));
            writeFile (big, presetFiles::makeStateBlock (*xml));
        }

        // Gigabytes that take no room (a sparse file).
        const auto huge = t.presets.getRoot().getChildFile ("Huge" + ids::presetExtension);
        huge.create();
        // The cast comes before the shift, so the sum is done in off_t: 5 times 1,073,741,824
        // gives 5,368,709,120 bytes, more than a 32-bit int can hold.
        ASSERT_EQ (::truncate (huge.getFullPathName().toRawUTF8(), (off_t) 5 << 30), 0);

        for (const auto& file : { deep, big, huge })
        {
            SCOPED_TRACE (file.getFileName());
            t.notices.recorded.clear();
            EXPECT_FALSE (t.browser->loadPresetFile (file));
            // A refusal has to leave everything as it was: the gain is still the 4 of the good
            // preset, and that preset is still the current one.
            EXPECT_FLOAT_EQ (plainValue (*t.processor, ids::lbGain), 4.0f);
            EXPECT_EQ (t.browser->currentPresetFile.getFullPathName(), good.getFullPathName());
            ASSERT_EQ (t.notices.recorded.size(), 1u);
            EXPECT_EQ (t.notices.recorded.front().title, "Load Preset");
        }

        // The preference writes skip them too.
        t.processor->setValueInAllPresets (10, ids::iirRange, ids::extraType);
        waitForPresetWrites();
        // The good preset lies beside the three refused files. That it holds 10 shows the writer
        // got past them and did not stop at one.
        EXPECT_EQ (entryValue (good, ids::iirRange), "10");
    } },

    SafetyCase { "MessagesAppearOverThePluginsWindow", [] (PresetSafetyTable& t)
    {
        juce::Component window;
        window.addAndMakeVisible (*t.browser);
        const auto garbage = t.presets.file ("Garbage" + ids::presetExtension);

        t.browser->loadPresetFile (garbage);
        ASSERT_EQ (t.notices.recorded.size(), 1u);
        // The notice has to belong to the component the browser sits in and not to the browser
        // itself. The window is local to this case and ends before the browser does, so the
        // browser is taken out of it again.
        EXPECT_EQ (t.notices.recorded.front().associated, &window);
        window.removeChildComponent (t.browser.get());
    } }
), [] (const ::testing::TestParamInfo<SafetyCase>& param) { return std::string (param.param.name); });

//==============================================================================
// The preset writer changes every preset on a thread of its own while the user goes on
// saving, renaming and deleting presets on the message thread.

class PresetWriterConcurrency : public PresetSafetyTable {};

// Takes over the helpers of the table's fixture but is run without a parameter, so GetParam must
// not be called here.
TEST_F (PresetWriterConcurrency, SavesRenamesAndDeletesDuringTheWritesAreKept)
{
    constexpr int count = 100;

    // Which thread gets to a file first differs from run to run, so the whole thing is done six
    // times. Each round has its own folder and its own value, 10 to 15, so a value left over from
    // the round before cannot pass for the new one.
    for (int round = 0; round < 6; ++round)
    {
        SCOPED_TRACE (round);
        const auto library = presets.getRoot().getChildFile ("Lib " + juce::String (round));
        juce::Array<juce::File> files;
        for (int i = 0; i < count; ++i)
            files.add (statePreset (library.getChildFile ("P " + juce::String (i) + ids::presetExtension), 1.0f, "x"));

        // The last one is taken out first. The other way round, the removal at 0 would move
        // everything down by one and index 99 would no longer exist. P 1 to P 98 remain to be
        // saved.
        const auto renamed = files.removeAndReturn (count - 1);
        const auto deleted = files.removeAndReturn (0);
        const auto value = juce::String (10 + round);

        // This starts the writer and comes back while the files are still being written, which is
        // what lets the saves below meet it.
        processor->setValueInAllPresets (value, ids::iirRange, ids::extraType);

        // As "Zoom" does, the live state takes the value too. Then, while the writer runs,
        // every preset is saved (from the last, to meet the writer on its way), one is
        // renamed and one deleted.
        processor->setStateValue (value, ids::iirRange, ids::extraType);
        setPlain (*processor, ids::lbGain, 9.0f);
        for (int i = files.size(); --i >= 0;)
            ASSERT_TRUE (browser->overwritePreset (files[i]));

        // The targets are set directly in place of the panels, so that no time goes by in message
        // handling and the rename and the delete fall into the writer's run.
        browser->renameTarget = { renamed, false };
        browser->renameSelected ("Renamed");
        browser->deleteTarget = { deleted, false };
        browser->deleteSelected();

        waitForPresetWrites();

        // The two counts tell the possible losses apart: a file without the gain of 9 lost its
        // save, and a file without the new value missed the preference. A file that cannot be read
        // gives NaN and counts as lost.
        int lost = 0, stale = 0;
        for (const auto& file : files)
        {
            lost += gainIn (file) == 9.0f ? 0 : 1;
            stale += entryValue (file, ids::iirRange) == value ? 0 : 1;
        }

        EXPECT_EQ (lost, 0) << "saves written over by the writer";
        EXPECT_EQ (stale, 0);
        EXPECT_FALSE (renamed.exists()) << "the renamed preset came back";
        // The renamed preset was never saved by the loop, so the value can only have come from the
        // writer, whether it reached the file before the rename or after it.
        EXPECT_EQ (entryValue (library.getChildFile ("Renamed" + ids::presetExtension), ids::iirRange), value);
        EXPECT_FALSE (deleted.exists()) << "the deleted preset came back";
        EXPECT_TRUE (notices.recorded.empty()) << notices.messages().joinIntoString ("|");
        // Puts the live gain back, so that setting it to 9 is a real change in the next round too.
        setPlain (*processor, ids::lbGain, 1.0f);
    }
}
