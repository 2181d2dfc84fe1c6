#pragma once

#include <juce_core/juce_core.h>

// Moving and copying presets and preset folders without ever replacing what is already at
// the destination. The toolkit's moveFileTo and copyFileTo delete an existing destination
// first, and copyDirectoryTo merges into one; the browser must never lose a preset that way,
// also not when another instance creates the same name between a check and the move.
//
// Message thread; plain file-system calls.
namespace fileMoves
{
    // Both name the same file or folder on disk (also when the names differ only in letter
    // case on a file system that ignores it). False when either does not exist.
    bool isSameFile (const juce::File& a, const juce::File& b);

    // Renames or moves a file or a folder. False, with nothing changed, when the destination
    // exists (unless it is the source itself under another letter case) or the move fails.
    bool moveWithoutReplacing (const juce::File& source, const juce::File& destination);

    // How a copy treats symbolic links.
    enum class Links
    {
        // A copy the user made: a linked file arrives as a plain file with the content it
        // points at, a linked folder as a folder. Inside a copied folder only links that
        // point inside it stay links (made relative, so that they point inside the copy);
        // other links to files are copied as files, and links to folders elsewhere are left
        // out (following them could copy a whole disk, or loop for ever).
        copyWhatTheyPointAt,
        // A move to another file system, or into the trash: every link stays a link, as it was.
        keepAsLinks
    };

    // Copies a file, or a folder with everything in it. The copy is made under a hidden name
    // beside the destination and only then given its name, so a failed copy leaves nothing
    // half-written behind. False, with nothing changed, when the destination exists or the
    // copy fails.
    bool copyWithoutReplacing (const juce::File& source, const juce::File& destination,
                               Links links = Links::copyWhatTheyPointAt);
}
