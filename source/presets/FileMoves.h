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

    // Copies a file, or a folder with everything in it. The copy is made under a hidden name
    // beside the destination and only then given its name, so a failed copy leaves nothing
    // half-written behind. False, with nothing changed, when the destination exists or the
    // copy fails.
    bool copyWithoutReplacing (const juce::File& source, const juce::File& destination);
}
