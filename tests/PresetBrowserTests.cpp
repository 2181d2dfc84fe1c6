/*
 * Runs the preset browser, its inline panels and the warning notices against real files in scratch
 * folders. The main fixture keeps a processor and any number of browsers on it; a test writes
 * presets, acts through the browser's own methods, buttons or keys, and then checks three places
 * that must agree: the file on disk, the processor's state and what the browser shows. Notices go
 * to a recorder, so refusals can be read as text. Browsers refer to their processor and have to be
 * destroyed before it. A smaller fixture repeats a load inside the complete editor, where the
 * window reacts to it as well.
 */
#include "EditorTestHelpers.h"
#include "NoticeRecorder.h"
#include "PresetFileTestHelpers.h"
#include "PresetWidgetTestHelpers.h"
#include "ProcessorTestHelpers.h"
#include "editor/browser/MPresetManager.h"
#include "presets/BrowserSettings.h"
#include "presets/PresetFiles.h"

#include <gtest/gtest.h>

using namespace preset_widget_helpers;
using namespace testing_helpers;

namespace
{
    // The plain value of one parameter as a preset file holds it.
    float storedParameter (const juce::File& file, const juce::String& id)
    {
        // Reads the file itself and not the processor, so a test can tell what was written from
        // what is merely live.
        const auto xml = presetFiles::readStateXml (file);
        if (xml != nullptr)
            for (auto* child : xml->getChildWithTagNameIterator ("PARAM"))
                if (child->getStringAttribute ("id") == id)
                    return (float) child->getDoubleAttribute ("value");

        // NaN equals nothing, itself included, so an unreadable file or a missing parameter fails
        // any comparison that follows.
        return std::numeric_limits<float>::quiet_NaN();
    }

    // The key code is the lower-case letter and there is no text character. The Ctrl+Shift+S
    // variant further down uses the capital letter.
    const juce::KeyPress ctrlS { 's', juce::ModifierKeys::ctrlModifier, 0 };
}

/*  A processor and its preset browser over a presets folder and a settings file of the
    test's own; notices are recorded, not shown.
*/
class PresetBrowserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Made here and not as a member's initial value: by now the members have set up the
        // scratch folders and the environment variable, so the processor starts with them in
        // force.
        processor = std::make_unique<PluginProcessor>();
    }

    void TearDown() override
    {
        // The order matters: browsers hold a reference to the processor and must go first. The
        // settings folder is removed last, when nothing that could still write to it is left.
        browsers.clear();
        processor.reset();
        configFolder.deleteRecursively();
    }

    // Without an owner the browser works on the fixture's processor. Several may be open at once,
    // and a returned reference survives later calls, since the vector holds pointers and only
    // those move when it grows.
    MPresetManager& openBrowser (PluginProcessor* owner = nullptr)
    {
        browsers.push_back (std::make_unique<MPresetManager> (owner != nullptr ? *owner : *processor));
        auto& browser = *browsers.back();
        browser.setBounds (0, 0, 744, 482);
        return browser;
    }

    MPresetManager& browser() { return *browsers.front(); }

    // A preset file written from the live state with one parameter changed, carrying its
    // own name as the browser writes it.
    juce::File writePreset (const juce::String& relativePath, float lowBandGain)
    {
        // Works on a serialised copy: the processor's own gain isn't touched, so a test can write
        // several presets and still start from the unchanged state.
        juce::MemoryBlock state;
        processor->getStateInformation (state);
        auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());

        for (auto* child : xml->getChildWithTagNameIterator ("PARAM"))
            if (child->getStringAttribute ("id") == ids::lbGain)
                child->setAttribute ("value", lowBandGain);

        // The stored name is the path below the presets folder with backslashes, without an
        // extension: "Drums/Kick" is kept as "Drums\Kick".
        presetFiles::setEntryValue (*xml, ids::presetName, ids::extraType, relativePath.replaceCharacter ('/', '\\'));

        auto file = presets.getRoot().getChildFile (relativePath + ids::presetExtension);
        // Sub-folders in the path are made first, as the file can't be written into a folder that
        // doesn't exist.
        file.getParentDirectory().createDirectory();
        EXPECT_TRUE (presetFiles::writeFileThroughTemporary (file, presetFiles::makeStateBlock (*xml)));
        return file;
    }

    // The modified marker lives in two places, the stored entry and the processor's flag. Both are
    // set, so a test can see whether an action clears both or leaves both alone.
    void setMarker()
    {
        processor->setStateValue (1, ids::redDotState, ids::extraType);
        processor->stateModified.store (true);
    }

    // Returns text whatever type was stored, so a marker of 1 compares as "1".
    juce::String extra (const juce::String& key) { return processor->getStateValue (key, ids::extraType).toString(); }
    float lowBandGain() { return plainValue (*processor, ids::lbGain); }

    // Members are built from top to bottom: the configuration folder must exist before the
    // variable that takes its path, and the variable before any processor. They are destroyed the
    // other way round, browsers first.
    ScopedPresetsFolder presets;
    juce::File configFolder = makeScratchFolder ("corvel_config");
    // On Linux this variable names the root of the user's configuration, so the browser's settings
    // file ends up in the scratch folder.
    ScopedEnvironmentVariable configHome { "XDG_CONFIG_HOME", configFolder.getFullPathName() };
    NoticeRecorder notices;
    std::unique_ptr<PluginProcessor> processor;
    std::vector<std::unique_ptr<MPresetManager>> browsers;
};

//==============================================================================
TEST_F (PresetBrowserTest, SaveAsCleansTheTypedNameAndNumbersTakenNames)
{
    // The order of the rows matters, because each save leaves a file for the next ones. ".Kick"
    // takes the name "Kick", so the plain "Kick" becomes "Kick(2)". Typing "Kick(2)" then counts
    // on to "Kick(3)" instead of adding a second number.
    struct Case { const char* typed; const char* saved; };   // saved null: refused
    const Case cases[] {
        { "  My Preset . ", "My Preset" },
        { "A:B",            "AB" },
        { "Warm.Vox",       "Warm" },
        { ".Kick",          "Kick" },      // a leading dot would make a hidden file
        { "Kick",           "Kick(2)" },
        { "Kick(2)",        "Kick(3)" },
        { "...",            nullptr },
        { " . ",            nullptr },
    };

    // One browser for the whole table, so the flag and the notices are reset before each save.
    auto& b = openBrowser();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        notices.recorded.clear();
        b.presetLoadedFlag = 0;

        const auto saved = b.savePresetAs (c.typed);

        if (c.saved == nullptr)
        {
            // Nothing but blanks and dots leaves an empty name: no save, one notice.
            EXPECT_FALSE (saved);
            EXPECT_EQ (notices.messages(), juce::StringArray ("Please enter a name."));
            continue;
        }

        const auto file = presets.getRoot().getChildFile (juce::String (c.saved) + ids::presetExtension);
        ASSERT_TRUE (saved);
        EXPECT_TRUE (file.existsAsFile());
        EXPECT_TRUE (notices.recorded.empty());
        EXPECT_EQ (entryValue (file, ids::presetName), c.saved);   // the file carries its own name
        // The file just written is by definition unmodified, so the marker is stored as 0 along
        // with it.
        EXPECT_EQ (entryValue (file, ids::redDotState), "0");
        EXPECT_EQ (b.currentPresetFile, file);
        EXPECT_EQ (b.nameButton.getButtonText(), c.saved);
        EXPECT_EQ (extra (ids::presetName), c.saved);
        EXPECT_EQ (b.presetLoadedFlag, 1);
        // The list has to be refreshed and the new row selected, not only the file written.
        EXPECT_EQ (b.listModel.getFileForRow (b.list.getSelectedRow()), file);
    }

    // In a sub-folder the name is the path below the presets folder, with backslashes.
    b.listModel.showFolder (presets.folder ("Drums/Acoustic"));
    ASSERT_TRUE (b.savePresetAs ("Snare"));
    const auto snare = presets.getRoot().getChildFile ("Drums/Acoustic/Snare" + ids::presetExtension);
    // The same name must be found in the file and in the live state; the button shows just its
    // last part.
    EXPECT_EQ (entryValue (snare, ids::presetName), "Drums\\Acoustic\\Snare");
    EXPECT_EQ (extra (ids::presetName), "Drums\\Acoustic\\Snare");
    EXPECT_EQ (b.nameButton.getButtonText(), "Snare");
}

TEST_F (PresetBrowserTest, SaveAsThatCannotWriteKeepsTheCurrentPresetAndTheMarker)
{
    const auto old = writePreset ("Old", 3.0f);
    auto& b = openBrowser();
    // A current preset is needed first, so that there is something the failed save could wrongly
    // replace.
    ASSERT_TRUE (b.loadPresetFile (old));
    setMarker();
    // The load has just set this to 1. Back at 0, it shows whether the failed save reports a
    // loaded preset.
    b.presetLoadedFlag = 0;

    // A folder of the target's name, not empty: the preset cannot be written there.
    presets.file ("Blocked" + ids::presetExtension + "/inside.txt");
    EXPECT_FALSE (b.savePresetAs ("Blocked"));

    // The failure is reported once, and from here on nothing may have moved: current file, button,
    // stored name and both halves of the marker.
    ASSERT_EQ (notices.messages(), juce::StringArray ("Couldn't write the preset file."));
    EXPECT_EQ (notices.recorded.front().title, "Save Preset");
    EXPECT_EQ (notices.recorded.front().buttons, juce::StringArray ("OK"));
    EXPECT_EQ (b.currentPresetFile, old);
    EXPECT_EQ (b.nameButton.getButtonText(), "Old");
    EXPECT_EQ (extra (ids::presetName), "Old");
    EXPECT_TRUE (processor->stateModified.load());
    EXPECT_EQ (extra (ids::redDotState), "1");
    EXPECT_EQ (b.presetLoadedFlag, 0);

    // A list folder that has gone is refused before anything is written.
    const auto gone = presets.folder ("Gone");
    // The list is shown the folder while it still exists and keeps pointing at it after the
    // deletion, which is the case the save has to notice.
    b.listModel.showFolder (gone);
    gone.deleteRecursively();
    notices.recorded.clear();
    EXPECT_FALSE (b.savePresetAs ("Anything"));
    EXPECT_EQ (notices.messages(), juce::StringArray ("Destination folder is invalid."));
}

TEST_F (PresetBrowserTest, OverwriteConfirmationActsOnTheFileItAskedAbout)
{
    const auto a = writePreset ("A", 1.0f);
    const auto b2 = writePreset ("B", 2.0f);
    auto& b = openBrowser();
    b.toggleBrowser();
    b.listModel.showFolder (presets.getRoot());
    b.list.updateContent();
    // Fixes the row numbers used below: 0 is Default, 1 is A and 2 is B.
    ASSERT_EQ (rowNames (b.listModel), juce::StringArray ({ "Default", "A", "B" }));

    // No selection: the panel asks for one, and its only button just closes it.
    b.list.deselectAllRows();
    b.onSaveClicked();
    EXPECT_TRUE (b.overwritePanel.isVisible());
    EXPECT_TRUE (b.overwritePanel.singleButtonMode);
    EXPECT_EQ (b.overwritePanel.message, "Pick a preset to save!");
    b.overwritePanel.onConfirm();
    EXPECT_FALSE (b.overwritePanel.isVisible());

    b.list.selectRow (1);
    b.onSaveClicked();
    // The same panel serves both uses, so the single-button mode of the earlier message must be
    // switched off again.
    EXPECT_FALSE (b.overwritePanel.singleButtonMode);
    EXPECT_EQ (b.overwritePanel.message, "Overwrite the preset 'A'?");

    // The user picks another row before answering.
    b.list.selectRow (2);
    // Gives the live state a gain that neither file holds, so the next checks show which file was
    // written.
    setPlain (*processor, ids::lbGain, -4.0f);
    b.overwritePanel.onConfirm();

    // A was named in the question, so A gets the -4 although B is selected by now. B keeps its own
    // 2.
    EXPECT_FLOAT_EQ (storedParameter (a, ids::lbGain), -4.0f);
    EXPECT_FLOAT_EQ (storedParameter (b2, ids::lbGain), 2.0f);
    EXPECT_EQ (entryValue (a, ids::presetName), "A");
    EXPECT_EQ (b.currentPresetFile, a);
    // Confirming an overwrite closes the browser together with the question.
    EXPECT_FALSE (b.isBrowserVisible());
    EXPECT_FALSE (b.overwritePanel.isVisible());
}

TEST_F (PresetBrowserTest, CtrlSOverwritesTheCurrentPresetAndAsksAboutAnyOther)
{
    const auto a = writePreset ("A", 1.0f);
    const auto other = writePreset ("B", 2.0f);
    auto& b = openBrowser();
    ASSERT_TRUE (b.loadPresetFile (a));
    b.toggleBrowser();
    // Opening the browser selects the row of the current preset, and the shortcut acts on the
    // selected row. Without this the next step would test the wrong case.
    ASSERT_EQ (b.listModel.indexOfFile (a), b.list.getSelectedRow());

    setPlain (*processor, ids::lbGain, 6.0f);
    EXPECT_TRUE (b.keyPressed (ctrlS));
    // The selected row is the current preset, so the file is written at once and no question
    // appears.
    EXPECT_FLOAT_EQ (storedParameter (a, ids::lbGain), 6.0f);
    EXPECT_FALSE (b.overwritePanel.isVisible());

    // Another row than the current preset: asked first, then written on confirmation.
    b.toggleBrowser();
    b.list.selectRow (b.listModel.indexOfFile (other));
    setPlain (*processor, ids::lbGain, 7.0f);
    // Shift and the capital letter are accepted as the same shortcut.
    const juce::KeyPress ctrlShiftS { 'S', juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier, 0 };
    EXPECT_TRUE (b.keyPressed (ctrlShiftS));
    EXPECT_TRUE (b.overwritePanel.isVisible());
    EXPECT_EQ (b.overwritePanel.message, "Overwrite the preset 'B'?");
    // Until the answer is given, the file still holds the 2 it was written with.
    EXPECT_FLOAT_EQ (storedParameter (other, ids::lbGain), 2.0f);
    b.overwritePanel.onConfirm();
    EXPECT_FLOAT_EQ (storedParameter (other, ids::lbGain), 7.0f);
    // After the confirmed overwrite the written file becomes the current preset in place of A.
    EXPECT_EQ (b.currentPresetFile, other);

    // Without a selected row Ctrl+S does nothing; S alone is not the shortcut.
    b.toggleBrowser();
    b.list.deselectAllRows();
    setPlain (*processor, ids::lbGain, 8.0f);
    // The key is still taken, though it does nothing. The plain letter is left for others to
    // handle.
    EXPECT_TRUE (b.keyPressed (ctrlS));
    EXPECT_FALSE (b.keyPressed (juce::KeyPress ('s')));
    EXPECT_FALSE (b.overwritePanel.isVisible());

    // The list takes every key while it has the focus: Ctrl+S there overwrites nothing.
    b.list.selectRow (b.listModel.indexOfFile (other));
    // The selected row is now the current preset and the live gain is 8, so a shortcut that got
    // through would put 8 into the file without a question. The 6 and the 7 saved earlier must
    // still be there.
    EXPECT_TRUE (b.list.keyPressed (ctrlS));
    EXPECT_FLOAT_EQ (storedParameter (a, ids::lbGain), 6.0f);
    EXPECT_FLOAT_EQ (storedParameter (other, ids::lbGain), 7.0f);
}

TEST_F (PresetBrowserTest, LoadingInstallsThePresetAndPausesChangeTrackingForASecond)
{
    const auto file = writePreset ("Drums/Kick", 5.0f);
    // Tracking has to run beforehand, or there would be no pause to see. The marker is set so that
    // the load has something to clear.
    processor->startChangeTracking();
    setMarker();

    auto& b = openBrowser();
    ASSERT_TRUE (b.loadPresetFile (file));

    EXPECT_FLOAT_EQ (lowBandGain(), 5.0f);
    EXPECT_EQ (b.nameButton.getButtonText(), "Kick");
    EXPECT_EQ (b.currentPresetFile, file);
    EXPECT_EQ (extra (ids::presetName), "Drums\\Kick");
    EXPECT_EQ (b.presetLoadedFlag, 1);
    EXPECT_FALSE (processor->stateModified.load());
    // A load clears both halves of the marker: the flag and the stored entry.
    EXPECT_EQ (extra (ids::redDotState), "0");
    EXPECT_FALSE (processor->isTrackingChanges());

    // The editor closes at once: tracking still comes back, and changes made while it was
    // paused are not counted.
    browsers.clear();
    // Made during the pause, so it must not count as a change once tracking is back.
    setPlain (*processor, ids::lbGain, 1.0f);
    // Half a second is well inside the pause of one second, so tracking must still be off.
    pumpMessages (500);
    EXPECT_FALSE (processor->isTrackingChanges());
    // Waits for the event with a generous limit instead of a fixed time, so a slow machine doesn't
    // fail the test. The resume must not depend on the browser, which is already gone.
    EXPECT_TRUE (pumpUntil ([&] { return processor->isTrackingChanges(); }, 5000));
    EXPECT_FALSE (processor->stateModified.load());

    // The counterpart to the ignored change: from here on a change is noticed again.
    setPlain (*processor, ids::lbGain, 2.0f);
    EXPECT_TRUE (pumpUntil ([&] { return processor->stateModified.load(); }, 5000));
}

TEST_F (PresetBrowserTest, APresetThatDoesNotLoadChangesNothing)
{
    const auto good = writePreset ("Good", 4.0f);
    juce::MemoryBlock foreign;
    // A well-formed binary block whose root tag is not this plug-in's, so the file can be decoded
    // and has to be refused for its content.
    juce::AudioProcessor::copyXmlToBinary (juce::XmlElement ("OTHERPRODUCT"), foreign);

    struct Case { const char* what; std::function<juce::File()> make; };
    // Each file is made only when its case runs. The "outside" one is a copy of a preset that does
    // load, so its place is the only reason to refuse it.
    const Case cases[] {
        { "garbage",        [&] { return presets.file ("Garbage" + ids::presetExtension); } },
        { "empty",          [&] { auto f = presets.getRoot().getChildFile ("Empty" + ids::presetExtension); f.create(); return f; } },
        { "other product",  [&] { auto f = presets.getRoot().getChildFile ("Foreign" + ids::presetExtension); f.replaceWithData (foreign.getData(), foreign.getSize()); return f; } },
        { "missing",        [&] { return presets.getRoot().getChildFile ("Missing" + ids::presetExtension); } },
        { "outside",        [&] { auto f = presets.getDocuments().getChildFile ("Outside" + ids::presetExtension); good.copyFileTo (f); return f; } },
    };

    auto& b = openBrowser();
    // Gives the failed loads a known state to leave alone: gain 4, name "Good".
    ASSERT_TRUE (b.loadPresetFile (good));

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Set again for each case, because a load that clears the marker before it fails would
        // otherwise go unnoticed.
        setMarker();
        b.presetLoadedFlag = 0;
        notices.recorded.clear();

        EXPECT_FALSE (b.loadPresetFile (c.make()));

        EXPECT_FLOAT_EQ (lowBandGain(), 4.0f);
        EXPECT_EQ (b.currentPresetFile, good);
        EXPECT_EQ (b.nameButton.getButtonText(), "Good");
        EXPECT_EQ (extra (ids::presetName), "Good");
        EXPECT_EQ (b.presetLoadedFlag, 0);
        EXPECT_TRUE (processor->stateModified.load());
        // Exactly one notice for each failure, not one from every layer that noticed it.
        ASSERT_EQ (notices.recorded.size(), 1u);
        EXPECT_EQ (notices.recorded.front().title, "Load Preset");
        EXPECT_EQ (notices.recorded.front().icon, juce::MessageBoxIconType::WarningIcon);
    }
}

TEST_F (PresetBrowserTest, ArrowsStepThroughTheCurrentPresetsFolderWithoutWrapping)
{
    writePreset ("Alpha", 1.0f);
    writePreset ("Drums/Kick", 2.0f);
    // In lower case on purpose: sorted by character code it would come after "Tom", ignoring case
    // it falls between "Kick" and "Tom".
    const auto snare = writePreset ("Drums/snare", 3.0f);
    writePreset ("Drums/Tom", 4.0f);

    auto& b = openBrowser();
    // The flag is cleared before each press. The returned name together with the flag then tells a
    // real load from a press that did nothing, even where the name stays the same.
    const auto step = [&] (juce::Button& arrow)
    {
        b.presetLoadedFlag = 0;
        b.buttonClicked (&arrow);
        return b.nameButton.getButtonText();
    };

    // The root lists its Default first, then the others by name ignoring case.
    EXPECT_EQ (rowNames (b.listModel), juce::StringArray ({ "Default", "Alpha" }));

    ASSERT_TRUE (b.loadPresetFile (snare));
    b.listModel.showFolder (presets.getRoot());   // whatever the list shows, the arrows follow the current preset

    EXPECT_EQ (step (b.nextButton), "Tom");
    EXPECT_FLOAT_EQ (lowBandGain(), 4.0f);
    EXPECT_EQ (b.presetLoadedFlag, 1);
    // The list follows the arrows into the current preset's folder, although it was showing the
    // root.
    EXPECT_EQ (b.listModel.currentFolder, presets.getRoot().getChildFile ("Drums"));
    EXPECT_EQ (rowNames (b.listModel), juce::StringArray ({ "Kick", "snare", "Tom" }));

    EXPECT_EQ (step (b.nextButton), "Tom");                 // the last preset: no wrap-around
    // At the end of the folder the preset isn't loaded once more either: the flag stays 0.
    EXPECT_EQ (b.presetLoadedFlag, 0);
    EXPECT_EQ (step (b.previousButton), "snare");
    EXPECT_EQ (step (b.previousButton), "Kick");
    EXPECT_FLOAT_EQ (lowBandGain(), 2.0f);
    EXPECT_EQ (step (b.previousButton), "Kick");
    EXPECT_EQ (b.presetLoadedFlag, 0);

    // A current preset missing from its folder: next loads the folder's first preset.
    processor->setStateValue ("Drums\\Gone", ids::presetName, ids::extraType);
    // Reads the stored name again, which makes the missing file the current preset.
    b.refreshPresetName();
    // With the current file absent from the folder, "previous" has nothing to count from and
    // leaves the name alone.
    EXPECT_EQ (step (b.previousButton), "Gone");
    EXPECT_EQ (step (b.nextButton), "Kick");
}

TEST_F (PresetBrowserTest, ListAndTreeKeysMoveTheSelectionAndLoadIt)
{
    const auto kick = writePreset ("Drums/Kick", 1.0f);
    const auto tom = writePreset ("Drums/Tom", 2.0f);
    auto& b = openBrowser();
    ASSERT_TRUE (b.loadPresetFile (kick));
    b.toggleBrowser();
    // Row 0 is Kick here, since Default is listed in the root and not in "Drums".
    ASSERT_EQ (b.list.getSelectedRow(), 0);

    const auto key = [&] (int code) { return b.list.keyPressed (juce::KeyPress (code)); };

    // Unlike the arrow buttons, the keys load the end row again instead of doing nothing.
    EXPECT_TRUE (key (juce::KeyPress::upKey));        // the first row: loaded again
    EXPECT_EQ (b.currentPresetFile, kick);
    EXPECT_TRUE (key (juce::KeyPress::downKey));
    EXPECT_EQ (b.currentPresetFile, tom);
    EXPECT_FLOAT_EQ (lowBandGain(), 2.0f);
    EXPECT_TRUE (key (juce::KeyPress::downKey));      // the last row: loaded again
    EXPECT_EQ (b.currentPresetFile, tom);

    EXPECT_TRUE (key (juce::KeyPress::leftKey));      // to the tree, without a selection
    // Without a selected row the list no longer competes with the tree for what is chosen.
    EXPECT_EQ (b.list.getNumSelectedRows(), 0);

    // In the tree, up selects the presets folder above "Drums", right loads its first row.
    EXPECT_TRUE (b.tree.keyPressed (juce::KeyPress (juce::KeyPress::upKey)));
    EXPECT_EQ (b.listModel.currentFolder, presets.getRoot());
    EXPECT_TRUE (b.tree.keyPressed (juce::KeyPress (juce::KeyPress::upKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_EQ (b.listModel.currentFolder, presets.getRoot());   // with Shift the key does nothing
    EXPECT_TRUE (b.tree.keyPressed (juce::KeyPress (juce::KeyPress::rightKey)));
    // The root's first row is its Default preset, so that is what moving right into the list
    // loads.
    EXPECT_EQ (b.nameButton.getButtonText(), "Default");

    EXPECT_TRUE (key (juce::KeyPress::returnKey));    // Return closes the browser
    EXPECT_FALSE (b.isBrowserVisible());
}

TEST_F (PresetBrowserTest, FavouritesAreStarredInTheListAndKeptByEveryBrowser)
{
    // Presets from the root and from a sub-folder, as the favourites view has to bring them
    // together.
    const auto a = writePreset ("A", 1.0f);
    const auto c = writePreset ("Sub/C", 3.0f);
    const auto d = writePreset ("D", 4.0f);

    // Written by hand: Windows line ends, blank lines and a duplicate.
    {
        // The inner block closes this settings object before a browser opens the same file.
        auto settings = browserSettings::openSettingsFile();
        settings->setValue (browserSettings::favoritesKey, a.getFullPathName() + "\r\n\r\n" + a.getFullPathName() + "\r\n" + c.getFullPathName() + "\r\n");
        ASSERT_TRUE (settings->save());
    }

    auto& first = openBrowser();
    first.toggleBrowser();
    first.handleFolderSelected (first.favoritesFolder);
    EXPECT_TRUE (first.listModel.favoritesOnly);
    // The favourites entry is a view and not a folder on disk, so there is nothing to delete
    // there.
    EXPECT_FALSE (first.deleteButton.isEnabled());
    // The duplicate and the blank lines are dropped: A is listed once, next to C from another
    // folder.
    EXPECT_EQ (rowNames (first.listModel), juce::StringArray ({ "A", "C" }));

    // A second instance opened now; each then stars a preset of its own.
    PluginProcessor secondProcessor;
    // Opened before the first browser stars D, so what it has read so far doesn't contain D.
    auto& second = openBrowser (&secondProcessor);

    first.handleFolderSelected (presets.getRoot());
    EXPECT_TRUE (first.deleteButton.isEnabled());
    const auto row = first.listModel.indexOfFile (d);
    ASSERT_GE (row, 0);
    const auto star = MListBoxModel::starBoxForRowHeight (first.list.getRowHeight());
    // A point one pixel inside the star's margins in the row of D, in the list's coordinates.
    // Outside the star box a click would count as a click on the preset.
    const auto inList = first.list.getRowPosition (row, true).getPosition() + juce::Point<int> (star.margin + 1, star.margin + 1);
    auto* rowComponent = first.list.getComponentAt (inList);
    ASSERT_NE (rowComponent, nullptr);
    // The event carries coordinates local to the row, so the point is converted from the list to
    // the row's component.
    first.listModel.listBoxItemClicked (row, mouseEventAt (*rowComponent, rowComponent->getLocalPoint (&first.list, inList)));
    EXPECT_TRUE (first.listModel.isFavorite (d));
    EXPECT_EQ (first.presetLoadedFlag, 0);   // the star loads nothing

    // This instance removes A while the other one has added D. Whoever saves later must not put
    // its older copy over the other's change.
    second.listModel.removeFavorite (a);

    // Needed before the test ends: the second browser refers to secondProcessor, a local that is
    // destroyed before TearDown runs.
    browsers.clear();
    auto settings = browserSettings::openSettingsFile();
    // Both changes survived: A is gone and D is there. The entry is written with plain line feeds
    // and none at the end, whatever line ends it had before.
    EXPECT_EQ (settings->getValue (browserSettings::favoritesKey), c.getFullPathName() + "\n" + d.getFullPathName());
}

TEST_F (PresetBrowserTest, StoredNamesLeadingOutsideThePresetsFolderAreNoPreset)
{
    // Presets outside the presets folder, which the browser must never touch.
    const auto outsideFolder = presets.getDocuments().getChildFile ("Outside");
    outsideFolder.createDirectory();
    const auto loose = presets.getDocuments().getChildFile ("x" + ids::presetExtension);
    // The gain of -11 is a tracer: it occurs in no other preset here, so finding it live would
    // mean that a file from outside was loaded.
    const auto planted = writePreset ("Planted", -11.0f);
    planted.copyFileTo (loose);
    planted.copyFileTo (outsideFolder.getChildFile ("y" + ids::presetExtension));
    // Only the two copies outside remain, so the tracer can't come from inside the folder.
    planted.deleteFile();
    writePreset ("Inside", 9.0f);
    // Remembered so that a write to the file can be told from merely leaving it in place.
    const auto looseTime = loose.getLastModificationTime();

    // Covers forward and back slashes, a detour through a sub-folder, a file in a neighbouring
    // folder and an absolute path.
    const juce::String names[] {
        "../../../x", "..\\..\\..\\x", "Drums/../../../../x", "../../../Outside/y",
        loose.getFullPathName().dropLastCharacters (ids::presetExtension.length()),
    };

    auto& b = openBrowser();

    for (const auto& name : names)
    {
        SCOPED_TRACE (name);
        processor->setStateValue (name, ids::presetName, ids::extraType);

        b.refreshPresetName();
        EXPECT_EQ (b.nameButton.getButtonText(), "");
        // A name that leads outside gives no current file at all, so later actions have nothing to
        // work on.
        EXPECT_EQ (b.currentPresetFile, juce::File());

        b.toggleBrowser();
        EXPECT_TRUE (b.isBrowserVisible());
        // From here on the actions that start from the current preset are run in turn: both
        // arrows, showing the stored preset, the save shortcut and a save under a new name.
        b.buttonClicked (&b.nextButton);
        b.buttonClicked (&b.previousButton);
        b.showPresetFromState();
        b.keyPressed (ctrlS);
        b.savePresetAs ("Saved");
        b.setBrowserVisible (false);

        EXPECT_TRUE (b.listModel.currentFolder == presets.getRoot() || b.listModel.currentFolder.isAChildOf (presets.getRoot()));
        EXPECT_EQ (b.nameButton.getButtonText(), b.currentPresetFile.getFileNameWithoutExtension());
        // The actions may pick up a preset inside the folder or none at all; either is fine, but
        // nothing beyond the root.
        EXPECT_TRUE (b.currentPresetFile == juce::File() || b.currentPresetFile.isAChildOf (presets.getRoot()));
        processor->setStateValue (0, ids::version, ids::extraType);
    }

    EXPECT_NE (lowBandGain(), -11.0f);
    EXPECT_EQ (loose.getLastModificationTime(), looseTime);
    // Exactly the file that was put there: nothing was added beside it and nothing deleted.
    EXPECT_EQ (outsideFolder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
    EXPECT_EQ (presets.getDocuments().getNumberOfChildFiles (juce::File::findFiles), 1);
}

TEST_F (PresetBrowserTest, AMissingPresetNameShowsNoName)
{
    auto state = processor->getParameters().copyState();
    // Counts downwards because removing a child moves the later ones up by one.
    for (int i = state.getNumChildren(); --i >= 0;)
        if (state.getChild (i).getProperty ("id").toString() == ids::presetName)
            state.removeChild (i, nullptr);
    processor->getParameters().replaceState (state);
    // A missing entry reads as "-1", which is also a possible preset name. The browser must tell
    // the two apart, as the second half of the test shows.
    ASSERT_EQ (extra (ids::presetName), "-1");

    auto& b = openBrowser();
    EXPECT_EQ (b.nameButton.getButtonText(), "");
    EXPECT_EQ (b.currentPresetFile, juce::File());

    // A preset that really is called "-1" is shown as such.
    const auto file = writePreset ("-1", 1.0f);
    processor->setStateValue ("-1", ids::presetName, ids::extraType);
    b.refreshPresetName();
    EXPECT_EQ (b.nameButton.getButtonText(), "-1");
    EXPECT_EQ (b.currentPresetFile, file);
}

TEST_F (PresetBrowserTest, TheMarkerFollowsTheStoredEntryAndAMissingOneIsUnmodified)
{
    // A null pointer stands for a missing entry, which must read the same as a stored 0.
    struct Case { const char* stored; bool modified; };
    for (const auto& c : { Case { nullptr, false }, Case { "0", false }, Case { "1", true } })
    {
        auto state = processor->getParameters().copyState();
        for (int i = state.getNumChildren(); --i >= 0;)
            if (state.getChild (i).getProperty ("id").toString() == ids::redDotState)
                state.removeChild (i, nullptr);
        processor->getParameters().replaceState (state);

        // The old entry has just been removed, so skipping this leaves the state without one.
        if (c.stored != nullptr)
            processor->setStateValue (c.stored, ids::redDotState, ids::extraType);

        browsers.clear();
        // Set to the opposite of what is expected, so the test passes only if opening the browser
        // really writes the flag.
        processor->stateModified.store (! c.modified);
        openBrowser();
        EXPECT_EQ (processor->stateModified.load(), c.modified) << (c.stored != nullptr ? c.stored : "missing");
    }
}

TEST_F (PresetBrowserTest, ClicksOnTheEmptyAreaReachTheControlsBeneath)
{
    // The button fills the whole panel, so any point the browser lets through is answered by it.
    juce::Component panel;
    juce::TextButton beneath;
    panel.setSize (744, 600);
    // A component starts invisible, and getComponentAt finds nothing in an invisible one.
    panel.setVisible (true);
    panel.addAndMakeVisible (beneath);
    beneath.setBounds (0, 0, 744, 600);

    auto& b = openBrowser();
    panel.addAndMakeVisible (b);
    b.setBounds (0, 8, 744, 482);

    // Turns a point of the browser into a point of the panel: 40, 300 becomes 40, 308, as the
    // browser sits 8 below the top.
    const auto inBrowser = [&] (juce::Point<int> p) { return panel.getComponentAt (p + b.getPosition()); };

    // Closed: only the top bar takes clicks.
    EXPECT_EQ (inBrowser ({ 40, 300 }), &beneath);
    // The bar's own controls still answer while the rest of the closed browser doesn't.
    EXPECT_EQ (inBrowser (b.nameButton.getBounds().getCentre()), &b.nameButton);
    EXPECT_EQ (inBrowser ({ 10, 5 }), &beneath);   // beside the arrows

    // Open: the tree and the list take them.
    b.toggleBrowser();
    EXPECT_NE (inBrowser (b.tree.getBounds().getCentre()), &beneath);
    EXPECT_NE (inBrowser (b.list.getBounds().getCentre()), &beneath);
    b.setBrowserVisible (false);
    // Closing must give the area back, not only hide the tree and the list.
    EXPECT_EQ (inBrowser ({ 40, 300 }), &beneath);
    // The browser belongs to the fixture and outlives this local panel, so it is taken out first.
    panel.removeChildComponent (&b);
}

TEST_F (PresetBrowserTest, OpenBrowserPaintsEveryPixelBelowItsTopBar)
{
    auto& b = openBrowser();
    b.setBounds (0, 8, 744, 482);
    b.toggleBrowser();
    ASSERT_TRUE (b.closeButton.isVisible());

    // Drawn alone, so that whatever it leaves unpainted stays transparent; the panel's
    // controls beneath would show there.
    const auto image = b.createComponentSnapshot (b.getLocalBounds(), true, 1.0f);
    // The scan starts below the top bar, which may stay transparent.
    const auto B = b.nameButton.getHeight();
    int unpainted = 0;
    juce::Point<int> first;
    // Goes row by row and remembers only the first hit, so the message names the topmost gap. An
    // alpha below 255 counts as a gap too, since the controls beneath would shine through.
    for (int y = B; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 255 && unpainted++ == 0)
                first = { x, y };

    EXPECT_EQ (unpainted, 0) << "first at " << first.toString() << "; the button strip lies from y " << b.closeButton.getY();
}

//==============================================================================
class EditorBrowserTest : public EditorFixture
{
protected:
    juce::File configFolder = makeScratchFolder ("corvel_config");
    ScopedEnvironmentVariable configHome { "XDG_CONFIG_HOME", configFolder.getFullPathName() };
    NoticeRecorder notices;

    // The base fixture is taken down first, so the settings folder is deleted only after the
    // editor has gone.
    void TearDown() override
    {
        EditorFixture::TearDown();
        configFolder.deleteRecursively();
    }
};

TEST_F (EditorBrowserTest, APresetLoadKeepsTheWindowSizeAndSetsNoMarker)
{
    {
        // A separate processor writes a preset with a window size of its own, 500 x 900, so the
        // size in the file differs from the open window's.
        PluginProcessor source;
        source.setStateValue (500, ids::windowWidth, ids::extraType);
        source.setStateValue (900, ids::windowHeight, ids::extraType);
        juce::MemoryBlock block;
        source.getStateInformation (block);
        presets.getChildFile ("Big" + ids::presetExtension).replaceWithData (block.getData(), block.getSize());
    }

    setExtra (ids::plotterOpen, 2);
    auto& window = openEditor();
    // Confirms the width before the load. Without it, an unchanged width afterwards would prove
    // little.
    ASSERT_EQ (window.getWidth(), 1092);
    auto& browser = window.gui.presetBrowser;

    ASSERT_TRUE (browser.loadPresetFile (presets.getChildFile ("Big" + ids::presetExtension)));
    // Painting and pumping give the editor the chance to react to the load, which is when a wrong
    // resize would happen.
    render (window);
    pumpMessages (100);

    EXPECT_EQ (window.getWidth(), 1092);
    // The entries hold the window's real size again, not the 500 x 900 that came with the preset.
    EXPECT_EQ (extra (ids::windowWidth), "1092");
    EXPECT_EQ (extra (ids::windowHeight), "689");
    // A browser on its own leaves this at 1 after a load; here the editor has picked it up and
    // reset it.
    EXPECT_EQ (browser.presetLoadedFlag, 0);
    // Putting the window's size back into the state must not count as a change by the user.
    EXPECT_FALSE (processor->stateModified.load());
    EXPECT_EQ (extra (ids::presetName), "Big");
    EXPECT_TRUE (notices.recorded.empty());
}

//==============================================================================
TEST (InlinePanels, WarningPanelPlacesOneOrTwoButtons)
{
    inlinePanels::WarningInlinePanel panel;
    EXPECT_FALSE (panel.isVisible());
    panel.setSize (400, 200);

    panel.setSingleButtonMode (true);
    EXPECT_FALSE (panel.cancelButton.isVisible());
    // One button is centred: (400 - 80) / 2 = 160. It ends at y 190, 10 above the panel's lower
    // edge.
    EXPECT_EQ (panel.confirmButton.getBounds(), juce::Rectangle<int> (160, 140, 80, 50));

    panel.setSingleButtonMode (false);
    EXPECT_TRUE (panel.cancelButton.isVisible());
    // Two buttons touch each other and are centred as a pair: 160 wide in all, from x 120 to 280,
    // with cancel on the left.
    EXPECT_EQ (panel.cancelButton.getBounds(), juce::Rectangle<int> (120, 140, 80, 50));
    EXPECT_EQ (panel.confirmButton.getBounds(), juce::Rectangle<int> (200, 140, 80, 50));
    // The captions are the Unicode check mark and cross, not words, so the tooltip has to say what
    // the button does.
    EXPECT_EQ (panel.confirmButton.getButtonText(), juce::String::charToString ((juce::juce_wchar) 0x2714));
    EXPECT_EQ (panel.cancelButton.getButtonText(), juce::String::charToString ((juce::juce_wchar) 0x2718));
    EXPECT_EQ (panel.confirmButton.getTooltip(), "Save");

    panel.setMessageAndShow ("Delete folder 'Kick'? \r It is not empty");
    EXPECT_TRUE (panel.isVisible());

    // A carriage return breaks the line.
    const auto image = render (panel);
    // Looks for a single bright pixel of text in a horizontal band, leaving out 10 pixels at
    // either side.
    const auto lineHasInk = [&] (int y0, int y1)
    {
        for (int y = y0; y < y1; ++y)
            for (int x = 10; x < 390; ++x)
                if (image.getPixelAt (x, y).getBrightness() > 0.8f)
                    return true;
        return false;
    };
    // Both bands must contain text: the part before the carriage return in the upper one, the rest
    // in the one below.
    EXPECT_TRUE (lineHasInk (61, 79));
    EXPECT_TRUE (lineHasInk (81, 99));

    // Without a cancel action the cancel button hides the panel; confirm without an action
    // does nothing.
    panel.confirmButton.onClick();
    // Confirm alone never hides the panel; that is left to the action given to it.
    EXPECT_TRUE (panel.isVisible());
    panel.cancelButton.onClick();
    EXPECT_FALSE (panel.isVisible());
}

TEST (InlinePanels, NamePanelSavesOnReturnAndCancelsOnEscape)
{
    inlinePanels::SaveAsInlinePanel panel;
    panel.setSize (400, 200);
    EXPECT_EQ (panel.editor.getTextToShowWhenEmpty(), "Preset name");

    juce::StringArray saved;
    int cancelled = 0;
    panel.onSave = [&] (const juce::String& text) { saved.add (text); };

    panel.showWithText ("New Preset");
    EXPECT_TRUE (panel.isVisible());
    // The suggested name is fully selected, so typing replaces it.
    EXPECT_EQ (panel.editor.getHighlightedText(), "New Preset");

    panel.editor.setText ("Bass", false);
    // Return and the confirm button lead to the same action, hence the text is recorded twice.
    panel.editor.onReturnKey();
    panel.confirmButton.onClick();
    EXPECT_EQ (saved, juce::StringArray ({ "Bass", "Bass" }));

    panel.editor.onEscapeKey();           // no cancel action: the panel hides itself
    EXPECT_FALSE (panel.isVisible());

    // With an action set, cancelling is the owner's affair: the action runs for Escape and for the
    // button, and the panel stays visible until the owner hides it.
    panel.onCancel = [&] { ++cancelled; };
    panel.setVisible (true);
    panel.editor.onEscapeKey();
    panel.cancelButton.onClick();
    EXPECT_EQ (cancelled, 2);
    EXPECT_TRUE (panel.isVisible());
}

TEST (Notices, WarningsHaveOneOkButtonAndReachTheReplacedPresenter)
{
    const auto options = notices::makeWarningOptions ("Save Preset", "Please enter a name.");
    EXPECT_EQ (options.getIconType(), juce::MessageBoxIconType::WarningIcon);
    EXPECT_EQ (options.getTitle(), "Save Preset");
    EXPECT_EQ (options.getMessage(), "Please enter a name.");
    ASSERT_EQ (options.getNumButtons(), 1);
    EXPECT_EQ (options.getButtonText (0), "OK");

    {
        // The recorder takes the place of the presenter only for this block; after it the normal
        // path is back in force.
        NoticeRecorder recorder;
        notices::showWarning ("Title", "Message");
        ASSERT_EQ (recorder.recorded.size(), 1u);
        EXPECT_EQ (recorder.recorded.front().title, "Title");
    }

    // Without a display the alert window cannot be made: the notice is only logged.
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        notices::showWarning ("Title", "Nobody sees this");
}
