/*
 * Exercises the fileMoves functions on real files in a temporary folder, checking afterwards what
 * is on disk as well as the returned result. The first test tries destinations that are already
 * taken, by a file, a link's target or a folder, and then one that is free. The second copies a
 * folder tree containing a hidden file and a link that points back up into the tree.
 */
#include "PresetWidgetTestHelpers.h"
#include "presets/FileMoves.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace preset_widget_helpers;

namespace
{
    // Owns the temporary folder for one test. The destructor also runs when an ASSERT leaves the
    // test early, so nothing stays behind.
    struct Scratch
    {
        // By default JUCE does not follow links here, so a link back to a parent folder cannot
        // send the deletion round in circles.
        ~Scratch() { folder.deleteRecursively(); }

        // Creates missing parent folders first, so a path such as "Pads/Warm" also makes the
        // folder Pads.
        juce::File file (const juce::String& path, const juce::String& content)
        {
            auto result = folder.getChildFile (path);
            result.getParentDirectory().createDirectory();
            result.replaceWithText (content);
            return result;
        }

        juce::File folder = makeScratchFolder ("corvel_moves");
    };
}

TEST (FileMoves, NothingAtTheDestinationIsEverReplaced)
{
    Scratch scratch;
    const auto bass = scratch.file ("Bass.K731Preset", "Bass");
    const auto lead = scratch.file ("Lead.K731Preset", "Lead");
    // Differs from the first file only in case. The test relies on a file system that keeps the
    // two apart, otherwise this call would overwrite "Bass".
    const auto lower = scratch.file ("bass.K731Preset", "bass");

    EXPECT_FALSE (fileMoves::moveWithoutReplacing (bass, lead));
    EXPECT_FALSE (fileMoves::moveWithoutReplacing (bass, lower));
    EXPECT_FALSE (fileMoves::copyWithoutReplacing (bass, lead));
    // Each file contains its own name, so reading it back reveals a replacement even where the
    // call returned false.
    EXPECT_EQ (bass.loadFileAsString(), "Bass");
    EXPECT_EQ (lead.loadFileAsString(), "Lead");
    EXPECT_EQ (lower.loadFileAsString(), "bass");

    // A link is not the file it points to: renaming it onto its target would replace it.
    const auto link = scratch.folder.getChildFile ("BASS.K731Preset");
    // The target comes first, then the link to create. Without the link the checks below would
    // prove nothing, hence ASSERT.
    ASSERT_EQ (::symlink (bass.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);
    EXPECT_FALSE (fileMoves::isSameFile (link, bass));
    EXPECT_FALSE (fileMoves::moveWithoutReplacing (link, bass));
    EXPECT_EQ (bass.loadFileAsString(), "Bass");

    // A folder is not merged into another of the same name.
    const auto pads = scratch.file ("Pads/Warm.K731Preset", "Warm").getParentDirectory();
    const auto other = scratch.file ("Other/Pads/Cold.K731Preset", "Cold").getParentDirectory();
    EXPECT_FALSE (fileMoves::copyWithoutReplacing (pads, other));
    EXPECT_FALSE (fileMoves::moveWithoutReplacing (pads, other));
    EXPECT_FALSE (other.getChildFile ("Warm.K731Preset").exists());
    EXPECT_TRUE (pads.getChildFile ("Warm.K731Preset").existsAsFile());

    // The positive case: the name is free inside Pads, so the move succeeds. The variable still
    // holds the old path, which must now be empty.
    EXPECT_TRUE (fileMoves::moveWithoutReplacing (lead, scratch.folder.getChildFile ("Pads/Lead.K731Preset")));
    EXPECT_FALSE (lead.exists());
}

TEST (FileMoves, FolderCopiesAreCompleteAndKeepLinksAsLinks)
{
    Scratch scratch;
    // Two steps up from the file, through Kicks, give Drums.
    const auto source = scratch.file ("Drums/Kicks/Big.K731Preset", "Big").getParentDirectory().getParentDirectory();
    scratch.file ("Drums/.hidden", "hidden");
    // The link inside Kicks points to Drums, its own ancestor, so a copy that followed it would
    // never come to an end.
    ASSERT_EQ (::symlink (source.getFullPathName().toRawUTF8(), source.getChildFile ("Kicks/Loop").getFullPathName().toRawUTF8()), 0);

    const auto copy = scratch.folder.getChildFile ("Target/Drums");
    // Only the parent is created. The destination itself has to stay absent, since an existing one
    // is refused.
    copy.getParentDirectory().createDirectory();
    ASSERT_TRUE (fileMoves::copyWithoutReplacing (source, copy));

    EXPECT_EQ (copy.getChildFile ("Kicks/Big.K731Preset").loadFileAsString(), "Big");
    EXPECT_EQ (copy.getChildFile (".hidden").loadFileAsString(), "hidden");
    EXPECT_TRUE (copy.getChildFile ("Kicks/Loop").isSymbolicLink()) << "a link back up is not followed";
    EXPECT_TRUE (source.getChildFile ("Kicks/Big.K731Preset").existsAsFile());

    // Only the finished copy carries the name: nothing hidden is left beside it.
    juce::StringArray names;
    // The listing does not descend, and it does not ask to skip hidden entries, so a leftover
    // dot-file would appear in the names.
    for (const auto& entry : juce::RangedDirectoryIterator (copy.getParentDirectory(), false, "*", juce::File::findFilesAndDirectories))
        names.add (entry.getFile().getFileName());
    EXPECT_EQ (names, juce::StringArray ("Drums"));
}
