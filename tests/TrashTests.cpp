/*
 * Checks trash::moveToTrash and trash::escapePath with real files on disk. The tests that move
 * something build a ScratchTrash, which points XDG_DATA_HOME at a scratch folder, then trash items
 * from its work folder and read back the entry under files and its .trashinfo under info. The
 * variable must be set before moveToTrash runs, because no trash path is passed to it. The last
 * test points the variable at a second file system, where a plain rename cannot move the folder.
 */
#include "PresetWidgetTestHelpers.h"
#include "presets/Trash.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace preset_widget_helpers;

namespace
{
    // A home trash of its own (XDG_DATA_HOME points into a scratch folder) and a folder of
    // files to trash.
    struct ScratchTrash
    {
        // Members are initialised in declaration order, so scratch must stay first: dataHome,
        // trash and work all derive their paths from it. Only work is created here; the data home
        // stays missing, which lets a test see the trash being made from nothing.
        ScratchTrash()
            : scratch (makeScratchFolder ("corvel_trash")),
              dataHome ("XDG_DATA_HOME", scratch.getChildFile ("data home/share").getFullPathName())
        {
            work.createDirectory();
        }

        // Removes only what lies under scratch; a test that creates a folder elsewhere has to
        // delete it itself.
        ~ScratchTrash() { scratch.deleteRecursively(); }

        juce::File trashed (const juce::String& name) const { return trash.getChildFile ("files").getChildFile (name); }
        // A missing info file loads as an empty string, so a wrong name fails the text checks that
        // follow.
        juce::String info (const juce::String& name) const { return trash.getChildFile ("info").getChildFile (name + ".trashinfo").loadFileAsString(); }

        juce::File scratch;
        ScopedEnvironmentVariable dataHome;
        juce::File trash = scratch.getChildFile ("data home/share/Trash");
        juce::File work = scratch.getChildFile ("work");
    };

    // The info holds the header, Path and DeletionDate in that order, so the date is at index 2. A
    // shorter text gives an empty string, which fails the caller's prefix check.
    juce::String dateLine (const juce::String& info)
    {
        juce::StringArray lines;
        lines.addLines (info);
        return lines.size() > 2 ? lines[2] : juce::String();
    }
}

TEST (Trash, AFileLandsInTheTrashWithItsInfo)
{
    ScratchTrash scratch;
    ASSERT_FALSE (scratch.trash.exists()) << "the trash and its parents are created when missing";

    const auto file = scratch.work.getChildFile ("My Kick #1.K731Preset");
    file.replaceWithText ("kick");
    const auto before = juce::Time::getCurrentTime();

    ASSERT_TRUE (trash::moveToTrash (file));
    EXPECT_FALSE (file.exists());
    EXPECT_EQ (scratch.trashed ("My Kick #1.K731Preset").loadFileAsString(), "kick");

    const auto info = scratch.info ("My Kick #1.K731Preset");
    EXPECT_TRUE (info.startsWith ("[Trash Info]\nPath="));
    EXPECT_TRUE (info.contains ("\nPath=" + trash::escapePath (file.getFullPathName()) + "\n"));
    // The check above builds its expected text with escapePath itself; this literal also catches
    // an error that both sides would share.
    EXPECT_TRUE (info.contains ("/My%20Kick%20%231.K731Preset\n"));

    const auto date = dateLine (info);
    ASSERT_TRUE (date.startsWith ("DeletionDate="));
    const auto stamp = date.fromFirstOccurrenceOf ("=", false, false);
    // Ten characters of date, the T and eight of time make 19, so neither fractions of a second
    // nor a zone suffix may follow.
    EXPECT_EQ (stamp.length(), 19);
    // The stamp has whole seconds, and the clock may tick during the move: started at 12:00:00.9
    // and checked at 12:00:01.1, either second is right.
    EXPECT_TRUE (stamp == before.formatted ("%Y-%m-%dT%H:%M:%S")
                 || stamp == juce::Time::getCurrentTime().formatted ("%Y-%m-%dT%H:%M:%S")) << stamp;

    EXPECT_EQ (scratch.trash.getChildFile ("info").getNumberOfChildFiles (juce::File::findFiles), 1);
}

TEST (Trash, AFolderLandsInTheTrashWithEverythingInIt)
{
    ScratchTrash scratch;
    const auto folder = scratch.work.getChildFile ("Drums");
    folder.getChildFile ("Kicks").createDirectory();
    folder.getChildFile ("Kicks/Kick.K731Preset").replaceWithText ("kick");

    ASSERT_TRUE (trash::moveToTrash (folder));
    EXPECT_FALSE (folder.exists());
    EXPECT_EQ (scratch.trashed ("Drums").getChildFile ("Kicks/Kick.K731Preset").loadFileAsString(), "kick");
    EXPECT_TRUE (scratch.info ("Drums").contains ("\nPath=" + trash::escapePath (folder.getFullPathName()) + "\n"));
}

TEST (Trash, NamesAlreadyInTheTrashAreNeverReplaced)
{
    ScratchTrash scratch;
    // Each move frees the path in work, so the same name can be written again; the number then
    // goes before the extension.
    for (auto* content : { "first", "second", "third" })
    {
        const auto file = scratch.work.getChildFile ("Kick.K731Preset");
        file.replaceWithText (content);
        ASSERT_TRUE (trash::moveToTrash (file));
    }

    EXPECT_EQ (scratch.trashed ("Kick.K731Preset").loadFileAsString(), "first");
    EXPECT_EQ (scratch.trashed ("Kick (2).K731Preset").loadFileAsString(), "second");
    EXPECT_EQ (scratch.trashed ("Kick (3).K731Preset").loadFileAsString(), "third");
    EXPECT_TRUE (scratch.info ("Kick (3).K731Preset").startsWith ("[Trash Info]\n"));

    // An info file left without its entry still reserves the name.
    scratch.trash.getChildFile ("info/Snare.K731Preset.trashinfo").replaceWithText ("[Trash Info]\n");
    const auto snare = scratch.work.getChildFile ("Snare.K731Preset");
    snare.replaceWithText ("snare");
    ASSERT_TRUE (trash::moveToTrash (snare));
    // The entry's place under files was free, so it is the info file alone that pushes the snare
    // to number 2.
    EXPECT_FALSE (scratch.trashed ("Snare.K731Preset").exists());
    EXPECT_EQ (scratch.trashed ("Snare (2).K731Preset").loadFileAsString(), "snare");
}

TEST (Trash, FailuresAreReportedSoTheCallerCanDelete)
{
    ScratchTrash scratch;
    // These two run while the trash can still be made, so the refusal comes from the input and not
    // from the trash.
    EXPECT_FALSE (trash::moveToTrash (scratch.work.getChildFile ("Missing.K731Preset")));
    EXPECT_FALSE (trash::moveToTrash (juce::File()));

    // A trash that cannot be made (its place is taken by a file).
    scratch.trash.getParentDirectory().createDirectory();
    scratch.trash.replaceWithText ("not a folder");
    const auto file = scratch.work.getChildFile ("Kick.K731Preset");
    file.replaceWithText ("kick");
    EXPECT_FALSE (trash::moveToTrash (file));
    // A failed move must leave the source in place, or the caller would have nothing left to
    // delete.
    EXPECT_TRUE (file.existsAsFile());
}

TEST (Trash, PathsAreEscapedAsUriPaths)
{
    EXPECT_EQ (trash::escapePath ("/home/u/Presets/A-b_c.~d"), "/home/u/Presets/A-b_c.~d");
    // The percent sign needs escaping too, or a name that really contains "%20" would be read back
    // as a space. Slashes stay, as they separate folders.
    EXPECT_EQ (trash::escapePath ("/a b/%/#?"), "/a%20b/%25/%23%3F");
    // Escaping works on UTF-8 bytes: the one letter between K and s is two bytes, C3 and A4, and
    // gives two escapes.
    EXPECT_EQ (trash::escapePath (juce::String::fromUTF8 ("/K\xc3\xa4se")), "/K%C3%A4se");
}

// A trash on another file system than the folder: the folder is copied in and then removed.
// A link inside it is trashed as a link; following it would copy what it points at, and a
// link back to the folder above would never end (the copy then failed, and the caller
// deleted the folder for good instead).
TEST (Trash, AFolderCopiedToATrashOnAnotherFileSystemKeepsItsLinksAsLinks)
{
    ScratchTrash scratch;
    const juce::File otherDevice ("/dev/shm");
    struct stat here {}, there {};
    // Differing st_dev values prove that the two folders lie on different file systems; on a
    // single one the move would not need to copy, and the test would show nothing.
    if (! otherDevice.isDirectory() || ::stat (scratch.work.getFullPathName().toRawUTF8(), &here) != 0
        || ::stat (otherDevice.getFullPathName().toRawUTF8(), &there) != 0 || here.st_dev == there.st_dev)
        GTEST_SKIP() << "no second file system at /dev/shm";

    const auto shmHome = otherDevice.getNonexistentChildFile ("corvel_trash_home", {}, false);
    ASSERT_TRUE (shmHome.createDirectory().wasOk());
    // From here the trash is under shmHome, so scratch.trash, trashed() and info() no longer point
    // at the one in use.
    ScopedEnvironmentVariable elsewhere ("XDG_DATA_HOME", shmHome.getFullPathName());

    const auto folder = scratch.work.getChildFile ("Drums");
    folder.getChildFile ("Kicks").createDirectory();
    folder.getChildFile ("Kicks/Kick.K731Preset").replaceWithText ("kick");
    const auto outside = scratch.scratch.getChildFile ("outside");
    outside.createDirectory();
    outside.getChildFile ("Big.wav").replaceWithText ("not a preset");
    // A relative link resolves from the folder that holds it: from Kicks, "../.." is work, which
    // contains Drums again.
    ASSERT_TRUE (juce::File::createSymbolicLink (folder.getChildFile ("Kicks/Up"), "../..", false));
    ASSERT_TRUE (juce::File::createSymbolicLink (folder.getChildFile ("Samples"), outside.getFullPathName(), false));

    const auto trashed = shmHome.getChildFile ("Trash/files/Drums");
    const auto moved = trash::moveToTrash (folder);
    const auto copiedKick = trashed.getChildFile ("Kicks/Kick.K731Preset").loadFileAsString();
    const auto loopIsLink = trashed.getChildFile ("Kicks/Up").isSymbolicLink();
    const auto outsideIsLink = trashed.getChildFile ("Samples").isSymbolicLink();
    // The results are read into locals first because this removes the trash they come from;
    // ~ScratchTrash does not reach /dev/shm.
    shmHome.deleteRecursively();

    EXPECT_TRUE (moved);
    EXPECT_FALSE (folder.exists());
    EXPECT_EQ (copiedKick, "kick");
    EXPECT_TRUE (loopIsLink);
    EXPECT_TRUE (outsideIsLink);
    EXPECT_TRUE (outside.getChildFile ("Big.wav").existsAsFile()) << "what a link points at stays where it is";
}
