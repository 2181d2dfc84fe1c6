#include "PresetWidgetTestHelpers.h"
#include "TestHelpers.h"
#include "editor/browser/MListBox.h"
#include "presets/BrowserSettings.h"

#include <gtest/gtest.h>

using namespace preset_widget_helpers;

namespace
{
    // A list box showing the model, laid out with its rows built, as in the browser.
    struct ShownList
    {
        explicit ShownList (int rowHeight = 22)
        {
            model.listBox = &list;
            list.setModel (&model);
            list.setRowHeight (rowHeight);
            list.setSize (300, 200);
            list.setVisible (true);
            list.updateContent();
        }

        ~ShownList() { list.setModel (nullptr); }

        void clickRow (int row, juce::Point<int> inRow)
        {
            // The event comes from the row's own component, as the toolkit sends it.
            const auto inList = list.getRowPosition (row, true).getPosition() + inRow;
            auto* rowComponent = list.getComponentAt (inList);
            ASSERT_NE (rowComponent, nullptr);
            ASSERT_NE (rowComponent, &list);
            const auto event = mouseEventAt (*rowComponent, rowComponent->getLocalPoint (&list, inList));
            model.listBoxItemClicked (row, event);
        }

        MListBoxModel model;
        MListBox list;
    };
}

//==============================================================================
TEST (PresetList, RootDefaultFirstThenNamesIgnoringCase)
{
    ScopedPresetsFolder presets;
    for (auto* name : { "b", "A", "Kick 2", "Kick 10", "Default", "Sub/Default", "Sub/Alpha", "Sub/zed" })
        presets.preset (name);
    presets.file (".Pending" + ids::presetExtension);
    presets.file ("notes.txt");
    presets.file ("Loud.k731preset");
    presets.folder ("Folder" + ids::presetExtension);

    MListBoxModel model;
    model.showFolder (presets.getRoot());
    EXPECT_EQ (rowNames (model).joinIntoString ("|"), "Default|A|b|Kick 10|Kick 2|Loud")
        << "not natural order; hidden, temporary and other files left out";
    EXPECT_EQ (model.currentFolder, presets.getRoot());

    // In a sub-folder a preset called Default is an ordinary preset.
    model.showFolder (presets.getRoot().getChildFile ("Sub"));
    EXPECT_EQ (rowNames (model).joinIntoString ("|"), "Alpha|Default|zed");

    model.showFolder (presets.getRoot().getChildFile ("Missing"));
    EXPECT_EQ (model.getNumRows(), 0);
}

TEST (PresetList, LowerCaseDefaultIsTheDefaultToo)
{
    ScopedPresetsFolder presets;
    presets.preset ("Bass");
    presets.file ("default.k731preset");

    MListBoxModel model;
    model.showFolder (presets.getRoot());
    EXPECT_EQ (rowNames (model).joinIntoString ("|"), "default|Bass");
}

TEST (PresetList, FavouritesViewListsExistingStarredPresets)
{
    ScopedPresetsFolder presets;
    const auto lead = presets.preset ("Leads/Lead");
    const auto bass = presets.preset ("Bass");
    const auto kickA = presets.preset ("A/Kick");
    const auto kickB = presets.preset ("B/Kick");
    const auto notes = presets.file ("notes.txt");
    const auto gone = presets.getRoot().getChildFile ("Gone" + ids::presetExtension);

    MListBoxModel model;
    model.showFolder (presets.getRoot().getChildFile ("Leads"));
    model.favorites = { lead.getFullPathName(), gone.getFullPathName(), bass.getFullPathName(),
                        notes.getFullPathName(), presets.getRoot().getChildFile ("A").getFullPathName(),
                        kickB.getFullPathName(), kickA.getFullPathName() };

    model.setFavoritesOnly (true);
    EXPECT_TRUE (model.favoritesOnly);
    EXPECT_EQ (rowNames (model).joinIntoString ("|"), "Bass|Kick|Kick|Lead");
    EXPECT_EQ (model.favorites.size(), 7) << "missing favourites stay stored";

    model.setFavoritesOnly (false);
    EXPECT_FALSE (model.favoritesOnly);
    EXPECT_EQ (rowNames (model).joinIntoString ("|"), "Lead");

    // Exactly two of the same name: the sort's single pass swaps them, so the one starred
    // first is listed second.
    model.favorites = { kickA.getFullPathName(), kickB.getFullPathName() };
    model.setFavoritesOnly (true);
    EXPECT_EQ (model.presetFiles, juce::Array<juce::File> ({ kickB, kickA }));
}

TEST (PresetList, RowLookupByExactPath)
{
    ScopedPresetsFolder presets;
    const auto a = presets.preset ("A");
    presets.preset ("B");

    MListBoxModel model;
    model.showFolder (presets.getRoot());
    EXPECT_EQ (model.indexOfFile (a), 0);
    EXPECT_EQ (model.indexOfFile (presets.getRoot().getChildFile ("a" + ids::presetExtension)), -1);
    EXPECT_EQ (model.getFileForRow (1).getFileNameWithoutExtension(), "B");
    EXPECT_EQ (model.getFileForRow (2), juce::File());
    EXPECT_EQ (model.getFileForRow (-1), juce::File());
}

//==============================================================================
struct StarGeometry
{
    int rowHeight, margin, side, textX;
};

void PrintTo (const StarGeometry& c, std::ostream* os) { *os << "row height " << c.rowHeight; }

class PresetListStarBox : public ::testing::TestWithParam<StarGeometry> {};

TEST_P (PresetListStarBox, ScalesWithTheRowHeight)
{
    const auto& c = GetParam();
    const auto box = MListBoxModel::starBoxForRowHeight (c.rowHeight);
    EXPECT_EQ (box.margin, c.margin);
    EXPECT_EQ (box.side, c.side);
    EXPECT_EQ (MListBoxModel::textXForRowHeight (c.rowHeight), c.textX);
}

INSTANTIATE_TEST_SUITE_P (PresetList, PresetListStarBox, ::testing::Values (
    StarGeometry { 22, 2, 18, 26 },
    StarGeometry { 12, 2, 14, 22 },
    StarGeometry { 40, 5, 30, 41 }));

TEST (PresetList, TheStarBoxTogglesTheFavouriteAndTheRestLoads)
{
    ScopedPresetsFolder presets;
    const auto kick = presets.preset ("Kick");
    presets.preset ("Snare");

    ShownList shown;
    shown.model.showFolder (presets.getRoot());
    shown.list.updateContent();

    juce::StringArray calls;
    shown.model.onFavoriteToggled = [&] (const juce::File& f) { calls.add ("star " + f.getFileNameWithoutExtension()); };
    shown.model.onRowClicked = [&] (const juce::File& f) { calls.add ("load " + f.getFileNameWithoutExtension()); };

    const auto box = MListBoxModel::starBoxForRowHeight (22);

    shown.clickRow (0, { box.margin + box.side - 1, box.margin });
    EXPECT_TRUE (shown.model.isFavorite (kick));
    EXPECT_EQ (shown.list.getSelectedRow(), -1) << "a star click selects nothing";

    shown.clickRow (0, { box.margin, box.margin + box.side - 1 });
    EXPECT_FALSE (shown.model.isFavorite (kick));

    shown.clickRow (0, { box.margin + box.side, box.margin });
    EXPECT_FALSE (shown.model.isFavorite (kick));
    EXPECT_EQ (shown.list.getSelectedRow(), 0);

    shown.clickRow (1, { box.margin - 1, box.margin });
    EXPECT_EQ (shown.list.getSelectedRow(), 1);

    EXPECT_EQ (calls.joinIntoString ("|"), "star Kick|star Kick|load Kick|load Snare");

    // Rows outside the list do nothing.
    shown.model.listBoxItemClicked (5, mouseEventAt (shown.list, { 2, 2 }));
    EXPECT_EQ (calls.size(), 4);
}

TEST (PresetList, ARowShowsOnlyThePresetsName)
{
    ScopedPresetsFolder presets;
    const auto deep = presets.preset ("Drums/Acoustic/Kick.Room");

    MListBoxModel model;
    model.showFolder (deep.getParentDirectory());
    ASSERT_EQ (model.getNumRows(), 1);

    const auto height = 22;
    auto image = blankImage (1500, height);
    {
        juce::Graphics g (image);
        model.paintListBoxItem (0, g, 1500, height, false);
    }

    const juce::Font font ((float) height * 0.8f);
    const auto expectedEnd = MListBoxModel::textXForRowHeight (height) + font.getStringWidth ("Kick.Room");
    const auto inkEnd = rightmostInk (image);
    EXPECT_GT (inkEnd, expectedEnd - 10);
    EXPECT_LE (inkEnd, expectedEnd + 2);

    // Starred rows draw their star in yellow.
    model.favorites.add (deep.getFullPathName());
    auto starred = blankImage (40, height);
    {
        juce::Graphics g (starred);
        model.paintListBoxItem (0, g, 40, height, true);
    }
    bool yellow = false;
    for (int x = 0; x < 24; ++x)
        for (int y = 0; y < height; ++y)
        {
            const auto c = starred.getPixelAt (x, y);
            yellow = yellow || (c.getRed() > 0xc0 && c.getGreen() > 0xc0 && c.getBlue() < 0x40);
        }
    EXPECT_TRUE (yellow);
    EXPECT_EQ (starred.getPixelAt (39, 0).getARGB(), 0xff555555u) << "selected rows are filled";
}

TEST (PresetList, DragsDescribeTheSelectedPresetFiles)
{
    ScopedPresetsFolder presets;
    const auto a = presets.preset ("A");
    const auto b = presets.preset ("B");

    MListBoxModel model;
    model.showFolder (presets.getRoot());

    juce::SparseSet<int> rows;
    rows.addRange ({ 0, 2 });
    rows.addRange ({ 7, 8 });
    const auto description = model.getDragSourceDescription (rows);
    EXPECT_EQ (description.getProperty ("kind", {}).toString(), "files");
    const auto* paths = description.getProperty ("paths", {}).getArray();
    ASSERT_NE (paths, nullptr);
    ASSERT_EQ (paths->size(), 2);
    EXPECT_EQ ((*paths)[0].toString(), a.getFullPathName());
    EXPECT_EQ ((*paths)[1].toString(), b.getFullPathName());

    juce::SparseSet<int> outside;
    outside.addRange ({ 5, 6 });
    EXPECT_TRUE (model.getDragSourceDescription (outside).isVoid());

    // A row that is not a preset stops the drag.
    model.presetFiles.add (presets.file ("notes.txt"));
    juce::SparseSet<int> withNotes;
    withNotes.addRange ({ 0, 3 });
    EXPECT_TRUE (model.getDragSourceDescription (withNotes).isVoid());
}

TEST (PresetList, TheListTakesEveryKey)
{
    MListBox list;
    EXPECT_TRUE (list.keyPressed (juce::KeyPress (juce::KeyPress::upKey)));

    juce::Array<int> keys;
    list.onKeyPressed = [&] (const juce::KeyPress& key) { keys.add (key.getKeyCode()); return false; };
    EXPECT_TRUE (list.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_EQ (keys, juce::Array<int> ({ juce::KeyPress::returnKey }));
}

TEST (PresetList, DoubleClickReportsTheRowsFile)
{
    ScopedPresetsFolder presets;
    const auto a = presets.preset ("A");
    MListBoxModel model;
    model.showFolder (presets.getRoot());

    juce::Array<juce::File> opened;
    juce::Component dummy;
    model.listBoxItemDoubleClicked (0, mouseEventAt (dummy, {}));
    model.onRowDoubleClicked = [&] (const juce::File& f) { opened.add (f); };
    model.listBoxItemDoubleClicked (0, mouseEventAt (dummy, {}));
    model.listBoxItemDoubleClicked (3, mouseEventAt (dummy, {}));
    EXPECT_EQ (opened, juce::Array<juce::File> ({ a }));
}
