/*
 * Runs the preset bar and the browser below it: folder tree, preset list, button row and the
 * panels that ask questions. The current preset is held as a name in the processor's state, as
 * currentPresetFile and as the name button's text; setCurrentPreset writes all three, and
 * refreshPresetName derives the last two from the first. loadPresetFile checks a file before it
 * touches the state, then makes it current and clears the modified marker. Whenever the model gets
 * new rows, the list needs updateContent before a row is selected.
 */
#include "MPresetManager.h"

#include "editor/Notices.h"
#include "presets/BrowserSettings.h"
#include "presets/PresetFiles.h"
#include "presets/PresetFolder.h"
#include "presets/StateBlock.h"
#include "processing/Identifiers.h"
#include "processing/PluginProcessor.h"

#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>

namespace
{
    // The marker timer repeats every 500 ms. The tracking timer stops itself on its first tick, so
    // it works as a single delay of one second.
    enum TimerIds { markerRepaintTimer = 0, trackingStartTimer = 3 };

    constexpr juce::uint32 panelBackground = 0xE6000000;
    constexpr juce::uint32 scrollThumb = 0xE6808080;

    void colourScrollBars (juce::Viewport* viewport)
    {
        if (viewport == nullptr)
            return;

        const juce::Colour thumb (scrollThumb);
        viewport->setColour (juce::ScrollBar::thumbColourId, thumb);
        viewport->getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, thumb);
        viewport->getHorizontalScrollBar().setColour (juce::ScrollBar::thumbColourId, thumb);
    }

    bool isPresetsFolderOrInside (const juce::File& file, const juce::File& root)
    {
        // The root needs its own test, as a folder is not a child of itself. An empty root
        // contains nothing, so every file is refused while there is no presets folder.
        return root != juce::File() && (file == root || file.isAChildOf (root));
    }

    // The stored preset name, or nothing when the state has no such entry. (The state's
    // reader gives the text "-1" for a missing entry, which is also a legal preset name.)
    std::optional<juce::String> storedPresetName (PluginProcessor& processor)
    {
        // copyState gives a snapshot, so the loop does not walk the live tree.
        const auto state = processor.getParameters().copyState();
        for (const auto& child : state)
            if (child.getType().toString().equalsIgnoreCase (ids::extraType)
                && child.getProperty ("id").toString().equalsIgnoreCase (ids::presetName))
                return child.getProperty ("value").toString();

        return std::nullopt;
    }
}

//==============================================================================
MPresetManager::MPresetManager (PluginProcessor& p)
    : processor (&p)
{
    list.setName ("File List");

    // Read once and kept for this object's lifetime, whereas presetFileForName and
    // nameForPresetFile ask getPresetsFolder on each call.
    presetsRoot = getPresetsFolder();
    favoritesFolder = FavoritesTreeItem::getFavoritesFolder();
    if (presetsRoot != juce::File() && ! presetsRoot.exists())
        presetsRoot.createDirectory();

    tree.setRootItemVisible (true);
    tree.setDefaultOpenness (true);
    tree.setLookAndFeel (&treeLookAndFeel);

    // Has to be set before makeTreeItems, which hands it to the new items.
    onFolderSelected = [this] (const juce::File& folder) { handleFolderSelected (folder); };

    makeTreeItems();

    listModel.showFolder (presetsRoot);
    list.updateContent();
    listModel.onRowClicked = [this] (const juce::File& file) { handleRowClicked (file); };
    listModel.onRowDoubleClicked = [this] (const juce::File& file) { handleRowDoubleClicked (file); };
    listModel.onFavoriteToggled = [this] (const juce::File& file) { handleFavoriteToggled (file); };
    listModel.listBox = &list;

    settingsFile = browserSettings::openSettingsFile();
    listModel.settings = settingsFile.get();
    listModel.loadFavorites();

    addAndMakeVisible (tree);
    // Connected after the rows and favourites are loaded, so the list's first look at the model
    // finds both in place.
    list.setModel (&listModel);
    addAndMakeVisible (list);

    tree.setColour (juce::TreeView::backgroundColourId, juce::Colour (panelBackground));
    list.setColour (juce::ListBox::backgroundColourId, juce::Colour (panelBackground));
    colourScrollBars (tree.getViewport());
    colourScrollBars (list.getViewport());

    list.onKeyPressed = [this] (const juce::KeyPress& key) { return handleListKey (key); };
    tree.onKeyPressed = [this] (const juce::KeyPress& key) { return handleTreeKey (key); };

    setUpButton (saveButton, saveLookAndFeel);
    saveButton.onClick = [this] { onSaveClicked(); };
    saveButton.setButtonText ("Save");

    // The question was about one file: the answer acts on that file, whatever the list
    // has selected by now.
    overwritePanel.onConfirm = [this]
    {
        // Taken and cleared in one step: a second confirm finds no target and writes nothing.
        const auto target = std::exchange (overwriteTarget, juce::File());
        if (target != juce::File())
            overwritePreset (target);

        overwritePanel.setVisible (false);
    };
    overwritePanel.onCancel = [this]
    {
        overwriteTarget = juce::File();
        if (overwritePanel.isEnabled())
            overwritePanel.setVisible (false);
        resized();
    };
    addChildComponent (overwritePanel);

    newFolderButton.setButtonText ("New Fldr");
    newFolderButton.onClick = [this] { createNewFolder(); };
    setUpButton (newFolderButton, newFolderLookAndFeel);

    deleteButton.setButtonText ("Delete");
    deleteButton.onClick = [this] { onDeleteClicked(); };
    setUpButton (deleteButton, deleteLookAndFeel);

    // Hidden first: a delete the trash cannot take asks again in the same panel.
    deletePanel.onConfirm = [this]
    {
        deletePanel.setVisible (false);
        deleteSelected();
    };
    deletePanel.onCancel = [this]
    {
        deleteTarget = {};
        if (deletePanel.isEnabled())
            deletePanel.setVisible (false);
        resized();
    };
    addChildComponent (deletePanel);

    setWantsKeyboardFocus (true);
    list.setMultipleSelectionEnabled (false);
    list.setRowSelectedOnMouseDown (true);
    list.setMouseMoveSelectsRows (false);

    renameButton.setButtonText ("Rename");
    // Both answers do the same, since this panel just informs: the rename is dropped and the name
    // entry closes along with the warning.
    renameWarningPanel.onConfirm = renameWarningPanel.onCancel = [this]
    {
        renameTarget = {};
        renamePanel.setVisible (false);
        renameWarningPanel.setVisible (false);
    };
    renameButton.onClick = [this] { onRenameClicked(); };
    addChildComponent (renameWarningPanel);
    setUpButton (renameButton, renameLookAndFeel);

    closeButton.setButtonText ("Close");
    closeButton.onClick = [this] { setBrowserVisible (false); };
    setUpButton (closeButton, closeLookAndFeel);

    renamePanel.onSave = [this] (const juce::String& typed)
    {
        renameSelected (typed);
        renamePanel.setVisible (false);
    };
    renamePanel.onCancel = [this]
    {
        renameTarget = {};
        if (renamePanel.isEnabled())
            renamePanel.setVisible (false);
        resized();
    };
    renamePanel.editor.setLookAndFeel (&editorLookAndFeel);
    addChildComponent (renamePanel);

    saveAsButton.setButtonText ("Save as");
    saveAsButton.onClick = [this] { toggleSaveAsPanel(); };
    setUpButton (saveAsButton, saveAsLookAndFeel);

    saveAsPanel.onSave = [this] (const juce::String& typed) { savePresetAs (typed); };
    saveAsPanel.onCancel = [this]
    {
        if (saveAsPanel.isEnabled())
            saveAsPanel.setVisible (false);
        repaint();
    };
    saveAsPanel.editor.setLookAndFeel (&editorLookAndFeel);
    addChildComponent (saveAsPanel);

    addKeyListener (this);

    setUpButton (nameButton, nameLookAndFeel);
    nameButton.onClick = [this] { toggleBrowser(); };

    setUpButton (previousButton, previousLookAndFeel);
    setUpButton (nextButton, nextLookAndFeel);

    // The browser's rectangle covers controls of the main panel: clicks on its empty area
    // go through to them.
    setOpaque (false);
    setInterceptsMouseClicks (false, true);

    startTimer (markerRepaintTimer, 500);
    startTimer (trackingStartTimer, 1000);

    // setUpButton and addAndMakeVisible have made the children visible, so the closed state is
    // applied once all of them exist. This also runs resized for the first time.
    setBrowserVisible (false);

    // Only a stored 1 is a modified state. A state without the entry reads "-1": that is
    // every fresh instance, whose Default preset was written before any marker existed, and
    // showing it as modified would be wrong.
    processor->stateModified.store (std::atoi (processor->getStateValue (ids::redDotState, ids::extraType).toString().toRawUTF8()) > 0);

    refreshPresetName();
}

MPresetManager::~MPresetManager()
{
    // The list lets go of the model first, so it cannot ask for rows while the rest is taken down.
    if (list.getModel() != nullptr)
        list.setModel (nullptr);

    listModel.onRowDoubleClicked = nullptr;
    tree.setLookAndFeel (nullptr);

    // A TreeView does not own its root item, so it must release the root before ownedRoot deletes
    // it. The three raw pointers lead into that same tree and are cleared with it.
    tree.setRootItem (nullptr);
    superRootItem = nullptr;
    rootFolderItem = nullptr;
    favoritesItem = nullptr;
    ownedRoot.reset();
    retiredRoot.reset();

    // The model's pointer does not own the settings file and is cleared before the file object
    // goes. Changes still pending are written before the reset.
    listModel.settings = nullptr;
    if (settingsFile != nullptr)
        settingsFile->saveIfNeeded();
    settingsFile.reset();

    renamePanel.editor.setLookAndFeel (nullptr);
    saveAsPanel.editor.setLookAndFeel (nullptr);

    for (auto* button : { &newFolderButton, &deleteButton, &renameButton, &closeButton, &previousButton,
                          &nextButton, &nameButton, &saveButton, &saveAsButton })
        button->setLookAndFeel (nullptr);

    removeKeyListener (this);
}

void MPresetManager::setUpButton (juce::Button& button, LAFs::ButtonLAF& look)
{
    button.setToggleable (true);
    button.setLookAndFeel (&look);
    addAndMakeVisible (button);
    // The listener is added to each button set up here, though buttonClicked acts on just the two
    // arrows; the others work through onClick.
    button.addListener (this);
}

void MPresetManager::makeTreeItems()
{
    ownedRoot = std::make_unique<SuperRootItem>();
    superRootItem = ownedRoot.get();
    // Created with a bare new because addSubItem below passes ownership to the super root:
    // deleting ownedRoot deletes the whole tree.
    favoritesItem = new FavoritesTreeItem (onFolderSelected);
    rootFolderItem = new MTreeViewItem (presetsRoot.getFullPathName(), onFolderSelected);

    // Drops on any item reach these through the item's parents.
    superRootItem->onItemDropped = [this] (MTreeViewItem& target, const juce::DragAndDropTarget::SourceDetails& details)
    {
        handleItemDropped (target, details);
    };
    superRootItem->onFilesDropped = [this] (MTreeViewItem& target, const juce::StringArray& files)
    {
        handleFilesDropped (target, files);
    };

    superRootItem->addSubItem (favoritesItem, 0);
    superRootItem->addSubItem (rootFolderItem, 1);
    tree.setRootItem (superRootItem);
    // With the super root hidden, the favourites and the presets folder appear side by side as the
    // top level.
    tree.setRootItemVisible (false);
    superRootItem->itemOpennessChanged (true);
    superRootItem->setSelected (true, true);
    rootFolderItem->itemOpennessChanged (true);
}

//==============================================================================
void MPresetManager::layoutTopButton (float designX, float designWidth, juce::Button& button, LAFs::ButtonLAF& look)
{
    const auto W = (float) getWidth(), H = (float) getHeight();
    // At a width of 1167 one design unit is one pixel: the name button covers 233 to 748, the
    // previous arrow 180 to 224 and the next arrow 760 to 804. A height of 493 makes each of them
    // 38 high.
    button.setBounds ((int) (designX * 0.5f * W / 583.5f), 0, (int) (designWidth * 0.5f * W / 583.5f), (int) (H * 19.0f / 246.2963f));
    look.updateGeometry ((float) button.getWidth(), (float) button.getHeight());
}

void MPresetManager::resized()
{
    const auto width = getWidth(), height = getHeight();
    const auto W = (float) width, H = (float) height;

    layoutTopButton (233.0f, 515.0f, nameButton, nameLookAndFeel);
    layoutTopButton (180.0f, 44.0f, previousButton, previousLookAndFeel);
    layoutTopButton (760.0f, 44.0f, nextButton, nextLookAndFeel);

    // The name button's height is the unit for the rest of the layout, so the top buttons have to
    // be placed first. In a window of 1167 by 493 it is 38: the tree and list run from 38 to 436
    // and the bottom row from 443 to 481.
    const auto B = nameButton.getHeight();
    const auto fB = (float) B;

    // The panels share one rectangle and are placed even while hidden, so they have their size
    // when an action shows them.
    const juce::Rectangle<int> panelArea ((int) (0.1f * W), (int) (0.3 * (double) height), (int) (0.8f * W), (int) (0.4f * H));
    for (auto* panel : std::initializer_list<juce::Component*> { &overwritePanel, &deletePanel, &renameWarningPanel, &saveAsPanel, &renamePanel })
        panel->setBounds (panelArea);

    tree.setBounds (0, B, (int) (0.4f * W), (int) (H - 2.5f * fB));
    list.setBounds ((int) (0.4f * W), B, (int) (0.6f * W), (int) (H - 2.5f * fB));

    const auto indent = (int) (0.03f * W);
    if (tree.getIndentSize() != indent)
        tree.setIndentSize (indent);

    const auto itemHeight = (int) (0.075f * H);
    const auto indentSize = tree.getIndentSize() < 0 ? MTreeView::defaultIndentSize : tree.getIndentSize();
    // At a width of 1167 the indent is 35, so an item at depth 1 is 268 wide and one at depth 2 is
    // 303.
    const auto itemWidthAt = [&] (int depth) { return (int) (0.2f * W + (float) (indentSize * depth)); };

    if (auto* root = tree.getRootItem())
        applyToItemTree (*root, [&] (juce::TreeViewItem& item, int depth)
        {
            if (auto* folderItem = dynamic_cast<MTreeViewItem*> (&item))
            {
                folderItem->setItemHeight (itemHeight);
                folderItem->setItemWidth (itemWidthAt (depth));
            }
        });

    if (favoritesItem != nullptr)
    {
        // makeTreeItems puts this item directly under the super root, hence the fixed depth of 1.
        favoritesItem->setItemHeight (itemHeight);
        favoritesItem->setItemWidth (itemWidthAt (1));
    }

    // The constructor already gets here, through setBrowserVisible, before the component has a
    // size; the minimum of 1 keeps the row height from being zero then.
    list.setRowHeight (juce::jmax ((int) (0.09f * H), 1));
    list.updateContent();

    // The two arrays run in parallel: a button and its look must have the same index, or the look
    // gets another button's size. The order is also the order on screen, left to right.
    juce::Button* bottomRow[] { &newFolderButton, &saveButton, &saveAsButton, &renameButton, &deleteButton, &closeButton };
    LAFs::ButtonLAF* bottomLooks[] { &newFolderLookAndFeel, &saveLookAndFeel, &saveAsLookAndFeel, &renameLookAndFeel, &deleteLookAndFeel, &closeLookAndFeel };
    for (int i = 0; i < 6; ++i)
    {
        bottomRow[i]->setBounds ((int) (W / 6.0f * (float) i), (int) (H - 1.3f * fB), width / 6, B);
        bottomLooks[i]->updateGeometry ((float) bottomRow[i]->getWidth(), (float) bottomRow[i]->getHeight());
    }
}

juce::Rectangle<int> MPresetManager::markerArea() const
{
    // The divisor 2.5 is also used where paintOverChildren draws the marker, so the two have to
    // change together. A button height of 38 gives a side of 15.
    const auto side = (int) ((float) nameButton.getHeight() / 2.5f);
    return { nameButton.getX(), nameButton.getY(), side, side };
}

void MPresetManager::paint (juce::Graphics& g)
{
    const auto H = (float) getHeight();
    g.setColour (juce::Colours::black.withAlpha (backdropAlpha));
    g.fillRect (0, (int) (0.1f * H), getWidth(), getHeight());

    // Open, nothing of the panel beneath may show: the tree and the list leave the button
    // strip below them (and the rounded-down pixels at the right) to this backdrop.
    if (closeButton.isVisible())
    {
        const auto B = nameButton.getHeight();
        g.setColour (juce::Colours::black);
        g.fillRect (0, B, getWidth(), getHeight() - B);
    }
}

void MPresetManager::paintOverChildren (juce::Graphics& g)
{
    const auto B = (float) nameButton.getHeight();

    if (closeButton.isVisible())
    {
        g.setColour (juce::Colour (0xFFD3D3D3).withAlpha ((juce::uint8) 178));
        g.drawRect (juce::Rectangle<float> (0.0f, B, (float) getWidth(), (float) getHeight()), 1.0f);
    }

    // Outside the test for the open browser: the marker shows on the name button whether the
    // browser is open or closed.
    if (processor->stateModified.load())
    {
        g.setColour (juce::Colour (0xFFFF0000));
        g.fillEllipse ((float) nameButton.getX(), (float) nameButton.getY(), B / 2.5f, B / 2.5f);
    }
}

void MPresetManager::timerCallback (int timerID)
{
    if (timerID == markerRepaintTimer)
    {
        // Nothing here is notified when stateModified changes, so the marker's area is repainted
        // regularly and a change shows within about half a second.
        repaint (markerArea());
    }
    else if (timerID == trackingStartTimer)
    {
        stopTimer (trackingStartTimer);
        processor->startChangeTracking();
    }
}

bool MPresetManager::keyPressed (const juce::KeyPress& key)
{
    const auto code = key.getKeyCode();
    // Both letter cases are accepted, and as just Ctrl is asked for, Ctrl+Shift+S saves too.
    if (key.getModifiers().isCtrlDown() && (code == 's' || code == 'S'))
    {
        saveWithShortcut();
        return true;
    }

    return false;
}

//==============================================================================
void MPresetManager::setBrowserVisible (bool visible)
{
    // paint, paintOverChildren and toggleBrowser read the visibility of closeButton as the sign
    // that the browser is open, so it must stay in this list.
    for (auto* component : std::initializer_list<juce::Component*> { &tree, &list, &newFolderButton, &renameButton, &closeButton,
                                                                       &saveAsButton, &saveButton, &deleteButton })
        component->setVisible (visible);

    // The panels only ever appear when an action asks something.
    hideInlinePanels();

    // paint reads this value, so it is set before the repaint; at 0 the closed browser's backdrop
    // is invisible.
    backdropAlpha = visible ? 0.7f : 0.0f;
    repaint();
    resized();
}

void MPresetManager::hideInlinePanels()
{
    // The targets go with their panels: one left behind would let a later answer act on the file
    // of an abandoned question.
    overwriteTarget = juce::File();
    deleteTarget = {};
    renameTarget = {};

    for (auto* panel : std::initializer_list<juce::Component*> { &saveAsPanel, &overwritePanel, &renamePanel, &deletePanel, &renameWarningPanel })
        panel->setVisible (false);
}

bool MPresetManager::isInlinePanelVisible() const
{
    for (auto* panel : std::initializer_list<const juce::Component*> { &saveAsPanel, &renamePanel, &overwritePanel, &deletePanel, &renameWarningPanel })
        if (panel->isVisible())
            return true;

    return false;
}

void MPresetManager::toggleBrowser()
{
    // The order matters: this sets currentPresetFile, which the next call reveals in the tree and
    // list. The visibility of closeButton still tells the old state when it is negated below.
    refreshPresetName();
    revealPresetFile (currentPresetFile);
    setBrowserVisible (! closeButton.isVisible());
    hideInlinePanels();
    resized();

    if (list.isVisible())
        list.grabKeyboardFocus();
}

//==============================================================================
juce::File MPresetManager::presetFileForName (const juce::String& storedName)
{
    const auto root = getPresetsFolder();
    if (storedName.isEmpty() || root == juce::File())
        return {};

    // Written with backslashes; a name from elsewhere may use either separator.
    const auto separator = juce::File::getSeparatorChar();
    const auto relative = storedName.replaceCharacter ('\\', separator).replaceCharacter ('/', separator);
    // getChildFile would return an absolute path as it is, ignoring the root, so such a name is
    // refused beforehand.
    if (juce::File::isAbsolutePath (relative))
        return {};

    const auto file = root.getChildFile (relative + ids::presetExtension);
    // Catches names that climb out of the presets folder with "..", since getChildFile resolves
    // those parts.
    if (! file.isAChildOf (root))
        return {};

    // Where a file name may hold a backslash itself, "Drums\Kick" may also be the file of
    // that name in the presets folder, or "Drums\Kick" in a folder "A\B" ...: the name
    // stands for a file only when at most one of these exists.
    if (separator == '\\' || ! storedName.containsChar ('\\'))
        return file;

    // Collects the files the name could mean, beginning with the plain reading in which each
    // separator divides folders.
    juce::Array<juce::File> existing;
    if (file.existsAsFile())
        existing.add (file);

    // The parts of the name, and whether each one was followed by a backslash (which may be
    // part of a file name) or a slash (which never is).
    juce::StringArray parts;
    // Holds one entry fewer than parts: "A\B/C" gives the parts A, B and C with true and false
    // here. Entry i tells what stood between parts i and i + 1.
    juce::Array<bool> backslashAfter;
    juce::String part;
    for (auto p = storedName.getCharPointer(); ! p.isEmpty(); ++p)
    {
        if (*p == '\\' || *p == '/')
        {
            parts.add (part);
            backslashAfter.add (*p == '\\');
            part.clear();
        }
        else
        {
            part += *p;
        }
    }
    parts.add (part);

    // Joins the parts from first to last into one file or folder name, then continues inside that
    // folder. "A\B\C" is thus tried as C in A/B, as "B\C" in A, as C in a folder "A\B" and as
    // "A\B\C" in the root. Two hits already make the name ambiguous, so the loop ends there.
    const std::function<void (const juce::File&, int)> search = [&] (const juce::File& folder, int first)
    {
        juce::String name;
        for (int last = first; last < parts.size() && existing.size() < 2; ++last)
        {
            // A slash cannot be part of a file name, so joining stops at the first one.
            if (last > first && ! backslashAfter[last - 1])
                break;

            name += (last > first ? "\\" : "") + parts[last];
            // Such a name would stand for the folder itself or its parent. Joined with the next
            // part it may become a real name, so the loop goes on.
            if (name.isEmpty() || name == "." || name == "..")
                continue;

            if (last == parts.size() - 1)
            {
                const auto candidate = folder.getChildFile (name + ids::presetExtension);
                // The plain reading comes up again in this search, so duplicates are kept out;
                // otherwise one file would count as two.
                if (candidate.existsAsFile())
                    existing.addIfNotAlreadyThere (candidate);
            }
            else if (const auto sub = folder.getChildFile (name); sub.isDirectory())
            {
                search (sub, last + 1);
            }
        }
    };
    search (root, 0);

    if (existing.size() > 1)
        return {};

    // With no hit the plain reading is returned although no such file exists, so callers that need
    // a real file must check.
    return existing.isEmpty() ? file : existing.getFirst();
}

juce::String MPresetManager::nameForPresetFile (const juce::File& file)
{
    const auto root = getPresetsFolder();
    if (root == juce::File() || ! file.isAChildOf (root))
        return {};

    const auto name = file.hasFileExtension (ids::presetExtension) ? file.getFileNameWithoutExtension() : file.getFileName();
    const auto parent = file.getParentDirectory();
    if (parent == root)
        return name;

    // The reverse of presetFileForName: Kick in the sub-folder Drums becomes "Drums\Kick". The
    // backslash is used on every platform, so the stored name does not depend on where it was
    // written.
    return parent.getRelativePathFrom (root).replaceCharacter (juce::File::getSeparatorChar(), '\\') + "\\" + name;
}

void MPresetManager::refreshPresetName()
{
    // Whether the file exists is not asked here, so the name of a preset that has since been
    // deleted is still shown.
    const auto file = presetFileFromState();

    if (file == juce::File())
    {
        // No entry, or one that leads outside the presets folder: no current preset.
        currentPresetFile = juce::File();
        nameButton.setButtonText ({});
        return;
    }

    const auto shown = file.getFileNameWithoutExtension();
    if (shown.isNotEmpty())
    {
        nameButton.setButtonText (shown);
        currentPresetFile = file;
    }
}

void MPresetManager::setCurrentPreset (const juce::File& file, bool raiseLoadedFlag)
{
    const auto name = nameForPresetFile (file);
    if (name.isEmpty())
    {
        currentPresetFile = juce::File();
        nameButton.setButtonText ({});
        return;
    }

    // A name that would be read back as another file (a backslash in a file name, with a
    // folder of that name beside it) is not stored: the preset is loaded, but none is
    // current, so Ctrl+S asks before it writes anything.
    if (presetFileForName (name) != file)
    {
        // The empty name reads back as no file, so a later refreshPresetName also finds no current
        // preset.
        processor->setStateValue (juce::String(), ids::presetName, ids::extraType);
        if (raiseLoadedFlag)
            presetLoadedFlag = 1;

        clearModifiedMarker();
        currentPresetFile = juce::File();
        nameButton.setButtonText ({});
        return;
    }

    processor->setStateValue (name, ids::presetName, ids::extraType);
    if (raiseLoadedFlag)
        presetLoadedFlag = 1;

    // Comes after the name is written, so that a change flag raised by this write is cleared too.
    clearModifiedMarker();
    currentPresetFile = file;
    nameButton.setButtonText (file.getFileNameWithoutExtension());
}

void MPresetManager::clearModifiedMarker()
{
    // Both the stored entry and the live flag are reset: the constructor derives the flag from the
    // entry, so a leftover 1 would bring the marker back in the next editor.
    processor->setStateValue (0, ids::redDotState, ids::extraType);
    processor->stateModified.store (false);

    // The processor restarts its change tracking a second from now, also when this editor
    // is closed before then.
    stopTimer (trackingStartTimer);
    processor->pauseChangeTracking (1000);
    processor->stateChanged.store (false);
    repaint (markerArea());
}

//==============================================================================
bool MPresetManager::loadPresetFile (const juce::File& file)
{
    // Checked first: the processor ignores a block it cannot use without saying so, and a
    // preset that did not load must not become current or clear the marker.
    juce::MemoryBlock data;
    // The path is tested before the file is read, and a file that is outside the presets folder or
    // unreadable leaves xml null. The parsed XML serves for checking; the processor is given the
    // raw bytes.
    const auto xml = isPresetsFolderOrInside (file, presetsRoot) && presetFiles::readFileData (file, data)
                         ? stateBlock::parseXml (data.getData(), data.getSize())
                         : nullptr;

    if (xml == nullptr || ! presetFiles::hasStateRoot (*xml))
    {
        showNotice ("Load Preset", "Couldn't load the preset file \"" + file.getFileNameWithoutExtension() + "\".");
        return false;
    }

    processor->setStateValue (0, ids::version, ids::extraType);
    processor->setStateInformation (data.getData(), (int) data.getSize());
    // Runs after the state is loaded, so the preset's name goes into the new state and not into
    // the one being replaced.
    setCurrentPreset (file, true);
    repaint();
    return true;
}

void MPresetManager::stepPreset (int delta)
{
    // With nothing selected the list reports -1: a step of 1 then leads to row 0, and a step of -1
    // to -2, which is refused. There is no wrapping at either end.
    const auto row = list.getSelectedRow (0) + delta;
    if (row < 0 || row > listModel.getNumRows() - 1)
        return;

    const auto file = listModel.getFileForRow (row);
    if (! loadPresetFile (file))
        return;

    listModel.showFolder (listModel.currentFolder);
    list.updateContent();
    // Selected again by file and not by the old row number, since the folder's contents may have
    // changed since it was last listed.
    if (const auto index = listModel.indexOfFile (file); index >= 0)
        list.selectRow (index);

    repaint();
}

void MPresetManager::buttonClicked (juce::Button* button)
{
    const auto delta = button == &previousButton ? -1 : button == &nextButton ? 1 : 0;
    if (delta == 0)
        return;

    // Without a current preset the arrows step through the folder the list shows.
    const auto folder = currentPresetFile != juce::File() ? currentPresetFile.getParentDirectory()
                                                           : listModel.currentFolder;
    if (! isPresetsFolderOrInside (folder, presetsRoot))
        return;

    // The arrows also work while the browser is closed, so tree and list are first brought to the
    // current preset's folder; the step is counted from the row selected there.
    rebuildTree (folder);
    listModel.showFolder (folder);

    // The list must know its new rows before one of them can be selected.
    list.updateContent();
    if (const auto index = listModel.indexOfFile (currentPresetFile); index >= 0)
        list.selectRow (index);
    else
        list.deselectAllRows();

    stepPreset (delta);
    resized();
}

//==============================================================================
MTreeViewItem* MPresetManager::findItemForFile (juce::TreeViewItem* item, const juce::File& file)
{
    return MTreeViewItem::findItemForFolder (item, file);
}

void MPresetManager::selectFolderItem (const juce::File& folder)
{
    // A folder without an item in the tree leaves the selection as it is.
    if (auto* item = findItemForFile (tree.getRootItem(), folder))
    {
        item->setOpen (true);
        item->setSelected (true, true);
        tree.scrollToKeepItemVisible (item);
    }
}

void MPresetManager::rebuildTree (const juce::File& folderToSelect)
{
    if (tree.getRootItem() != nullptr)
    {
        tree.setRootItem (nullptr);
        tree.resized();
        // The old items live on until the next rebuild, so a callback of one of them that is still
        // running does not return into a deleted object. The tree has already let go of them
        // above.
        retiredRoot = std::move (ownedRoot);
    }

    onFolderSelected = [this] (const juce::File& folder) { handleFolderSelected (folder); };
    makeTreeItems();

    if (folderToSelect.getFullPathName().isNotEmpty())
        selectFolderItem (folderToSelect);
}

void MPresetManager::revealPresetFile (const juce::File& file)
{
    if (file.getFullPathName().isEmpty() || ! file.exists())
        return;

    // The root is tested by itself, as isAChildOf is false for it.
    const auto isRoot = file.getFullPathName().equalsIgnoreCase (presetsRoot.getFullPathName());
    if (! isRoot && ! file.isAChildOf (presetsRoot))
        return;

    // For a folder the list shows its presets, and no row is chosen.
    if (file.isDirectory())
    {
        selectFolderItem (file);
        listModel.showFolder (file);
        list.updateContent();
        return;
    }

    const auto folder = file.getParentDirectory();
    if (folder.getFullPathName().isEmpty() || ! folder.exists())
        return;

    selectFolderItem (folder);
    listModel.showFolder (folder);
    list.updateContent();

    // A file that the list leaves out, such as a hidden one, has no index; its folder is shown all
    // the same.
    if (const auto index = listModel.indexOfFile (file); index >= 0)
    {
        list.selectRow (index);
        list.scrollToEnsureRowIsOnscreen (index);
    }
}

juce::File MPresetManager::presetFileFromState() const
{
    const auto stored = storedPresetName (*processor);
    return stored.has_value() ? presetFileForName (*stored) : juce::File();
}

void MPresetManager::showFolderAndSelect (const juce::File& folder, const juce::File& file)
{
    listModel.showFolder (folder);
    list.updateContent();
    if (const auto index = listModel.indexOfFile (file); index >= 0)
        list.selectRow (index);
}

void MPresetManager::showPresetFromState()
{
    const auto file = presetFileFromState();

    if (file == juce::File())
    {
        // The swapped-in state names no preset of the presets folder.
        currentPresetFile = juce::File();
        nameButton.setButtonText ({});
        // The other path gets this from setCurrentPreset; here it has to be called directly.
        clearModifiedMarker();
        repaint();
        return;
    }

    rebuildTree (file.getParentDirectory());
    showFolderAndSelect (file.getParentDirectory(), file);
    listModel.showFolder (listModel.currentFolder);
    list.updateContent();
    // The state is already in place, so the loaded flag is not raised; this records which preset
    // is current and clears the marker.
    setCurrentPreset (file, false);
    repaint();
}

void MPresetManager::loadDefaultPresetIfNoState()
{
    // Does nothing in formats other than AAX, or when the state already has its extra tree, so a
    // restored session is not overwritten.
    if (! processor->wrapperTypeName.equalsIgnoreCase ("AAX") || PluginProcessor::hasExtraTree (processor->getParameters()))
        return;

    // Both pointers are set before loadDefaultPreset is handed the presetFolder object that
    // carries them.
    processor->presetFolder.valueTreeState = &processor->getParameters();
    processor->presetFolder.undoManager = &processor->getUndoManager();
    loadDefaultPreset (processor->presetFolder, *processor);
    // The name button and currentPresetFile follow from the state, so they are refreshed after the
    // load.
    refreshPresetName();
}
