/*
 * Checks where starred presets are stored, how the stored text is parsed, and how a list model
 * keeps its stars in step with the file on disk. Each storage test makes a scratch folder, opens a
 * settings file in it and hands the pointer to an MListBoxModel, whose edits are then compared
 * with the model's list, the raw XML or a freshly opened settings object. The settings must
 * outlive the model that points to them, and the folder must outlive both, so the tests declare
 * them in the order scratch, settings, model.
 */
#include "PresetWidgetTestHelpers.h"
#include "editor/browser/MListBox.h"
#include "presets/BrowserSettings.h"

#include <gtest/gtest.h>

using namespace preset_widget_helpers;

namespace
{
    // One settings file per test, in its own folder.
    struct ScratchSettings
    {
        ScratchSettings() : folder (makeScratchFolder ("corvel_settings")) {}
        // Runs after the settings objects declared later in the test are gone. A PropertiesFile
        // can still write when destroyed, and that must not happen after the folder has been
        // deleted.
        ~ScratchSettings() { folder.deleteRecursively(); }

        juce::File file() const { return folder.getChildFile ("K731 Corvel_Presets.settings"); }
        // Each call gives a separate object with its own in-memory values, which lets a test play
        // two program instances sharing one file.
        std::unique_ptr<juce::PropertiesFile> open() const { return browserSettings::openSettingsFile (file()); }

        // The favourites exactly as the file on disk holds them.
        juce::String storedText() const
        {
            // Parses the file directly instead of asking a PropertiesFile, whose memory could hold
            // a change that has not been written yet.
            const auto xml = juce::parseXML (file());
            // The bracketed texts keep a missing file and a missing entry apart from an entry that
            // is stored but empty.
            if (xml == nullptr)
                return "<no file>";

            for (auto* value : xml->getChildWithTagNameIterator ("VALUE"))
                if (value->getStringAttribute ("name") == browserSettings::favoritesKey)
                    return value->getStringAttribute ("val");

            return "<no entry>";
        }

        juce::File folder;
    };

    // Makes a path only. No preset is created on disk, so the stars are tested as text and need no
    // existing files.
    juce::File presetAt (const juce::String& path)
    {
        return juce::File (path);
    }
}

//==============================================================================
struct SettingsPathCase
{
    // No value means the variable is unset, while an empty string means it is set to nothing. Both
    // lead to the fallback folder.
    std::optional<juce::String> configHome;
    // True where the variable's folder is expected to be used, false where the settings belong
    // under .config in the home folder.
    bool underConfigHome;
};

// googletest finds this overload by its name and argument type, and uses it to describe the
// parameter of a failing case.
void PrintTo (const SettingsPathCase& c, std::ostream* os)
{
    *os << "XDG_CONFIG_HOME " << (! c.configHome ? juce::String ("unset") : c.configHome->isEmpty() ? juce::String ("empty") : *c.configHome);
}

class BrowserSettingsPath : public ::testing::TestWithParam<SettingsPathCase> {};

TEST_P (BrowserSettingsPath, FollowsTheFreedesktopConfigFolder)
{
    const auto& c = GetParam();
    const ScopedEnvironmentVariable configHome ("XDG_CONFIG_HOME", c.configHome);

    // The optional is read only when underConfigHome is true, so the unset case never reaches the
    // dereference. A relative path counts as no setting, so it also ends at .config.
    const auto base = c.underConfigHome ? juce::File (*c.configHome)
                                        : juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".config");
    EXPECT_EQ (browserSettings::getSettingsFile().getFullPathName(),
               base.getChildFile ("Tarvik Labs/K731 Corvel_Presets.settings").getFullPathName());
}

INSTANTIATE_TEST_SUITE_P (BrowserSettings, BrowserSettingsPath, ::testing::Values (
    SettingsPathCase { juce::String ("/tmp/corvel config"), true },
    SettingsPathCase { std::nullopt, false },
    SettingsPathCase { juce::String(), false },
    SettingsPathCase { juce::String ("relative/config"), false }));

//==============================================================================
struct ParseCase
{
    // Describes the case when it fails, through PrintTo() below.
    const char* what;
    const char* stored;
    const char* expected;   // joined with '|'
};

void PrintTo (const ParseCase& c, std::ostream* os) { *os << c.what; }

class FavouritesText : public ::testing::TestWithParam<ParseCase> {};

// Line feeds, carriage returns and the pair each end a line. Lines of only white space are dropped
// and the first of several equal paths stays. The stored text A, B, A, B with mixed line ends
// therefore gives A|B.
TEST_P (FavouritesText, LoadsOnePathPerLine)
{
    const auto& c = GetParam();
    EXPECT_EQ (browserSettings::parseFavorites (c.stored).joinIntoString ("|"), juce::String (c.expected));
}

INSTANTIATE_TEST_SUITE_P (BrowserSettings, FavouritesText, ::testing::Values (
    ParseCase { "empty", "", "" },
    ParseCase { "line feeds", "/p/A\n/p/B", "/p/A|/p/B" },
    ParseCase { "carriage returns and line feeds", "/p/A\r\n/p/B\r\n", "/p/A|/p/B" },
    ParseCase { "carriage returns", "/p/A\r/p/B", "/p/A|/p/B" },
    ParseCase { "blank lines", "\n\n/p/A\n   \n\t\n/p/B\n\n", "/p/A|/p/B" },
    ParseCase { "repeated paths", "/p/A\n/p/B\n/p/A\r\n/p/B", "/p/A|/p/B" },
    // Another file on a case-sensitive file system, not a duplicate.
    ParseCase { "paths that differ in case", "/p/Kick\n/p/kick", "/p/Kick|/p/kick" }));

//==============================================================================
TEST (BrowserSettings, StarsAreStoredAsFullPathsOnePerLine)
{
    ScratchSettings scratch;
    const auto settings = scratch.open();

    MListBoxModel model;
    model.settings = settings.get();
    model.loadFavorites();
    EXPECT_TRUE (model.favorites.isEmpty());

    const auto a = presetAt ("/presets/Drums/Kick.K731Preset");
    const auto b = presetAt ("/presets/Bass.K731Preset");
    model.addFavorite (a);
    model.addFavorite (b);
    // Starring a second time must neither add an entry nor move the old one: the stored order
    // stays a, then b.
    model.addFavorite (a);

    // On disk at once: nothing waits for the settings file's save delay.
    EXPECT_EQ (scratch.storedText(), a.getFullPathName() + "\n" + b.getFullPathName());
    EXPECT_TRUE (model.isFavorite (a));

    model.removeFavorite (a);
    EXPECT_FALSE (model.isFavorite (a));
    EXPECT_EQ (scratch.storedText(), b.getFullPathName());
}

TEST (BrowserSettings, RemovingAStarKeepsOtherFilesOfSimilarName)
{
    ScratchSettings scratch;
    const auto settings = scratch.open();
    MListBoxModel model;
    model.settings = settings.get();

    const auto upper = presetAt ("/presets/Kick.K731Preset");
    const auto lower = presetAt ("/presets/kick.K731Preset");
    model.addFavorite (upper);
    model.addFavorite (lower);
    // The two paths differ only in the case of one letter. A comparison that ignores case would
    // keep one star here, or remove both below.
    EXPECT_EQ (model.favorites.size(), 2);

    model.removeFavorite (lower);
    EXPECT_TRUE (model.isFavorite (upper));
    EXPECT_FALSE (model.isFavorite (lower));
    EXPECT_EQ (scratch.storedText(), upper.getFullPathName());
}

TEST (BrowserSettings, TwoInstancesKeepEachOthersStars)
{
    ScratchSettings scratch;
    const auto first = scratch.open();
    // Opened while the file has no stars, so this object's own copy knows nothing of what the
    // first one writes later.
    const auto second = scratch.open();

    MListBoxModel one, two;
    one.settings = first.get();
    two.settings = second.get();
    one.loadFavorites();
    two.loadFavorites();

    const auto a = presetAt ("/presets/A.K731Preset");
    const auto b = presetAt ("/presets/B.K731Preset");
    const auto c = presetAt ("/presets/C.K731Preset");

    one.addFavorite (a);
    two.addFavorite (b);          // read before `a` was starred
    // Instance one last saw only `a`, so it has to take up `b` from disk before writing, or its
    // save would erase that star.
    one.addFavorite (c);
    // Removing a path that is not starred must not write back a stale list either.
    two.removeFavorite (presetAt ("/presets/Nothing.K731Preset"));

    const auto third = scratch.open();
    EXPECT_EQ (browserSettings::readFavorites (*third).joinIntoString ("|"),
               a.getFullPathName() + "|" + b.getFullPathName() + "|" + c.getFullPathName());

    // `third` was opened before this removal, yet the read below must show it, so readFavorites()
    // has to go back to the file and not rely on the values loaded at opening.
    one.removeFavorite (b);
    EXPECT_EQ (browserSettings::readFavorites (*third).joinIntoString ("|"),
               a.getFullPathName() + "|" + c.getFullPathName());
}

TEST (BrowserSettings, AStarSetJustBeforeClosingIsSaved)
{
    ScratchSettings scratch;
    const auto a = presetAt ("/presets/A.K731Preset");
    {
        const auto settings = scratch.open();
        MListBoxModel model;
        model.settings = settings.get();
        model.loadFavorites();
        model.addFavorite (a);
    }   // no message loop ran in between

    // A new object has only the file to read from, so the star is found only if it reached the
    // disk before the scope above ended.
    const auto reopened = scratch.open();
    MListBoxModel model;
    model.settings = reopened.get();
    model.loadFavorites();
    EXPECT_TRUE (model.isFavorite (a));
}

TEST (BrowserSettings, LoadingToleratesHandEditedFiles)
{
    ScratchSettings scratch;
    {
        const auto settings = scratch.open();
        settings->setValue (browserSettings::favoritesKey, "/p/A\r\n\r\n/p/B\r\n/p/A\r\n   \r\n");
        // Writes the text to disk now, so that the object opened below loads it as it would a file
        // changed by hand.
        settings->save();
    }

    const auto settings = scratch.open();
    MListBoxModel model;
    model.settings = settings.get();
    model.loadFavorites();
    EXPECT_EQ (model.favorites.joinIntoString ("|"), "/p/A|/p/B");
}

TEST (BrowserSettings, StarsFollowRenamesAndDeletesByExactPath)
{
    ScratchSettings scratch;
    const auto settings = scratch.open();
    MListBoxModel model;
    model.settings = settings.get();

    const auto a = presetAt ("/presets/A.K731Preset");
    const auto lowerA = presetAt ("/presets/a.K731Preset");
    const auto b = presetAt ("/presets/B.K731Preset");
    const auto moved = presetAt ("/presets/Sub/A2.K731Preset");
    model.addFavorite (a);
    model.addFavorite (lowerA);
    model.addFavorite (b);

    // Only the exact path `a` is replaced, in its old position. The path that differs by case
    // stays second.
    model.favoriteMoved (a, moved);
    EXPECT_EQ (model.favorites.joinIntoString ("|"),
               moved.getFullPathName() + "|" + lowerA.getFullPathName() + "|" + b.getFullPathName())
        << "the star keeps its place";

    model.favoriteDeleted (lowerA);
    EXPECT_EQ (scratch.storedText(), moved.getFullPathName() + "\n" + b.getFullPathName());

    // Onto a path that is starred already: one star remains.
    model.favoriteMoved (b, moved);
    EXPECT_EQ (model.favorites.joinIntoString ("|"), moved.getFullPathName());

    // Nothing starred: nothing changes.
    model.favoriteMoved (presetAt ("/presets/None.K731Preset"), a);
    EXPECT_EQ (model.favorites.joinIntoString ("|"), moved.getFullPathName());
}

TEST (BrowserSettings, WithoutASettingsFileStarsLiveInMemory)
{
    MListBoxModel model;
    const auto a = presetAt ("/presets/A.K731Preset");
    model.addFavorite (a);
    EXPECT_TRUE (model.isFavorite (a));
    // With no file to read, loading replaces the list with an empty one, so the star held in
    // memory is gone.
    model.loadFavorites();
    EXPECT_TRUE (model.favorites.isEmpty());
}
