#pragma once

#include "InlinePanels.h"
#include "MListBox.h"
#include "MTreeView.h"
#include "PresetTreeItems.h"
#include "TreeLookAndFeels.h"
#include "editor/ButtonLAF.h"
#include "presets/PresetFiles.h"

#include <juce_data_structures/juce_data_structures.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class PluginProcessor;

/*  The preset browser. Its top bar is always shown: the current preset's name (a button
    that opens and closes the browser panel), an arrow on each side that steps through the
    current preset's folder, and a red dot while the state differs from the preset last
    loaded or saved. The browser panel below it holds the folder tree, the preset list of
    the selected folder (or the favourites), the bottom row of text buttons and the inline
    panels for questions and names.

    The component covers part of the main panel. It takes no clicks itself, only its
    children do, so a click on its empty area reaches the controls beneath.

    The current preset is the state's "tl_k731_presetname" entry: the preset's path below
    the presets folder without extension, with backslashes between folders. Every preset
    file the browser writes carries its own name there. The browser only ever lists,
    loads, saves and reveals inside the presets folder; a stored name that leads outside it
    counts as no current preset.

    Message thread only.
*/
class MPresetManager : public juce::Component,
                       public juce::DragAndDropContainer,
                       public juce::Button::Listener,
                       public juce::Slider::Listener,
                       public juce::KeyListener,
                       public juce::MultiTimer
{
public:
    // The questions and name entries shown over the list (InlinePanels.h).
    using WarningInlinePanel = inlinePanels::WarningInlinePanel;
    using SaveAsInlinePanel = inlinePanels::SaveAsInlinePanel;

    //==============================================================================
    explicit MPresetManager (PluginProcessor& processor);
    ~MPresetManager() override;

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;
    void sliderValueChanged (juce::Slider*) override {}
    bool keyPressed (const juce::KeyPress&, juce::Component*) override { return false; }
    bool keyStateChanged (bool, juce::Component*) override { return false; }
    using juce::Component::keyStateChanged;
    void timerCallback (int timerID) override;

    //==============================================================================
    // For the main panel and the editor window.
    void refreshPresetName();
    void setBrowserVisible (bool visible);
    bool isBrowserVisible() const { return closeButton.isVisible(); }
    // True while a question or a name entry is shown: a click outside the browser then
    // leaves it open.
    bool isInlinePanelVisible() const;
    void showPresetFromState();
    void clearModifiedMarker();
    void loadDefaultPresetIfNoState();

    // The preset file that a stored name (either separator) stands for; an empty file when
    // the name is empty or leads outside the presets folder.
    static juce::File presetFileForName (const juce::String& storedName);
    // The stored name of a preset file inside the presets folder (backslashes between
    // folders, no extension); empty for anything outside it.
    static juce::String nameForPresetFile (const juce::File& file);
    // A typed preset or folder name made a legal, visible file name; empty when nothing
    // is left of it.
    static juce::String makeLegalPresetName (const juce::String& typed);

    //==============================================================================
    void setCurrentPreset (const juce::File& file, bool raiseLoadedFlag);
    // False, with a notice, when the file holds no preset of this plug-in: nothing changes.
    bool loadPresetFile (const juce::File& file);
    void stepPreset (int delta);
    // False when nothing was saved (the notice says why).
    bool savePresetAs (const juce::String& typedName);
    // The selected row's file.
    bool overwritePreset();
    // The given file, which must be a preset in the presets folder.
    bool overwritePreset (const juce::File& file);
    void rebuildTree (const juce::File& folderToSelect);
    void revealPresetFile (const juce::File& file);
    MTreeViewItem* findItemForFile (juce::TreeViewItem* item, const juce::File& file);
    void selectFolderItem (const juce::File& folder);
    void toggleBrowser();

    // Browser operations (buttons, list, tree and keys).
    void onSaveClicked();
    void toggleSaveAsPanel();

    // "New Fldr": a new folder in the list's folder, then its name panel. A folder that
    // cannot be made is reported and nothing else opens.
    void createNewFolder();

    // "Delete" asks about the selected preset, or about the list's folder when no row is
    // selected; deleteSelected (the panel's confirm action) moves exactly what was asked
    // about to the trash. When the trash cannot take it, the panel asks whether to delete
    // it for good, and only a yes to that deletes it.
    void onDeleteClicked();
    void deleteSelected();

    // "Rename" opens the name panel for the selected preset, or for the list's folder;
    // renameSelected (the panel's save action) gives exactly that preset or folder the
    // typed name. A rename never replaces another file or folder.
    void onRenameClicked();
    void openRenamePanel();
    void toggleRenamePanel (const juce::String& name);
    void renameSelected (const juce::String& typedName);

    // Drops on the tree's items (installed on the hidden root item, so they reach every
    // item). Presets and folders from the browser are moved, or copied while Shift is held;
    // preset files from outside are copied in. Nothing at the destination is ever replaced:
    // what was skipped is reported in one notice.
    void handleItemDropped (MTreeViewItem& target, const juce::DragAndDropTarget::SourceDetails& details);
    void handleFilesDropped (MTreeViewItem& target, const juce::StringArray& files);
    void handleFolderSelected (const juce::File& folder);
    void handleRowClicked (const juce::File& file);
    void handleRowDoubleClicked (const juce::File& file);
    void handleFavoriteToggled (const juce::File& file);
    bool handleListKey (const juce::KeyPress& key);
    bool handleTreeKey (const juce::KeyPress& key);
    // Ctrl+S: the current preset is overwritten at once; any other selected row is asked
    // about first, as the "Save" button does.
    void saveWithShortcut();

    //==============================================================================
    int presetLoadedFlag = 0;
    juce::File currentPresetFile;
    std::unique_ptr<juce::PropertiesFile> settingsFile;
    std::function<void (const juce::File&)> onFolderSelected;
    LookAndFeel_MTree treeLookAndFeel;
    juce::File presetsRoot;
    juce::File favoritesFolder;
    MTreeView tree;
    MTreeViewItem* rootFolderItem = nullptr;
    FavoritesTreeItem* favoritesItem = nullptr;
    SuperRootItem* superRootItem = nullptr;
    MListBoxModel listModel;
    MListBox list;
    LAFs::ButtonLAF newFolderLookAndFeel { 33 };
    juce::ToggleButton newFolderButton;
    LAFs::ButtonLAF deleteLookAndFeel { 33 };
    juce::ToggleButton deleteButton;
    LAFs::ButtonLAF renameLookAndFeel { 33 };
    juce::ToggleButton renameButton;
    LAFs::ButtonLAF closeLookAndFeel { 33 };
    juce::ToggleButton closeButton;
    LAFs::ButtonLAF previousLookAndFeel { 21 };
    juce::ToggleButton previousButton;
    LAFs::ButtonLAF nextLookAndFeel { 22 };
    juce::ToggleButton nextButton;
    PluginProcessor* processor;
    LAFs::ButtonLAF nameLookAndFeel { 33 };
    juce::ToggleButton nameButton;
    float backdropAlpha = 0.0f;
    LAFs::ButtonLAF saveLookAndFeel { 33 };
    juce::ToggleButton saveButton;
    WarningInlinePanel overwritePanel;
    WarningInlinePanel deletePanel;
    WarningInlinePanel renameWarningPanel;
    LAFs::ButtonLAF saveAsLookAndFeel { 33 };
    juce::ToggleButton saveAsButton;
    TreeEditorLAF editorLookAndFeel;
    SaveAsInlinePanel saveAsPanel;
    SaveAsInlinePanel renamePanel;

    // The preset the overwrite panel asks about: its confirm button overwrites this file,
    // whatever the list has selected by then.
    juce::File overwriteTarget;

    // What the delete panel and the rename panel were opened for. Their answers act on it,
    // whatever the list or the tree has selected by then; hiding the panels forgets it.
    struct OperationTarget
    {
        juce::File file;
        bool isFolder = false;
        bool forGood = false;   // the trash could not take it, and the user was asked

        bool isSet() const { return file != juce::File(); }
    };

    OperationTarget deleteTarget, renameTarget;

private:
    void layoutTopButton (float designX, float designWidth, juce::Button& button, LAFs::ButtonLAF& look);
    void setUpButton (juce::Button& button, LAFs::ButtonLAF& look);
    void makeTreeItems();
    void hideInlinePanels();
    presetFiles::WriteResult writePresetFile (const juce::File& target);
    // Every message of the browser: the toolkit's box, over the plug-in's window.
    void showNotice (const juce::String& title, const juce::String& message);
    // After Save found the current preset gone: the browser with the "Save as" panel.
    void offerSaveAs();
    void askToDeleteForGood (const OperationTarget& target);
    void showFolderAndSelect (const juce::File& folder, const juce::File& file);
    // The preset the state's "tl_k731_presetname" names, or an empty file.
    juce::File presetFileFromState() const;
    void deleteFolder (const juce::File& folder, bool forGood);
    void deletePreset (const juce::File& file, bool forGood);
    void renameFolder (const juce::File& folder, const juce::String& typedName);
    void renamePreset (const juce::File& file, const juce::String& typedName);
    // Lists the folder of an item after a drop changed it.
    void showDropTarget (MTreeViewItem& target);
    juce::Rectangle<int> markerArea() const;

    // The previous tree, detached by rebuildTree. It is kept until the next rebuild, so that
    // an item that asked for the rebuild from its own callback is still there when the
    // callback returns.
    std::unique_ptr<SuperRootItem> ownedRoot, retiredRoot;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MPresetManager)
};
