#pragma once

#include <juce_core/juce_core.h>

// Moving presets and preset folders to the desktop's trash, where the user can restore
// them. Returns false when that fails, so that the caller can decide to delete instead.
//
// Linux follows the freedesktop.org trash specification: the home trash in
// $XDG_DATA_HOME/Trash (~/.local/share/Trash when the variable is unset or not absolute),
// an info/<name>.trashinfo holding the original path and the deletion date for every
// entry in files/, missing folders created, and names made unique so that nothing in the
// trash is ever replaced. Elsewhere the toolkit's juce::File::moveToTrash.
namespace trash
{
    bool moveToTrash (const juce::File& fileOrFolder);

   #if JUCE_LINUX || JUCE_BSD
    // The home trash folder ($XDG_DATA_HOME/Trash); empty when there is no home folder.
    juce::File getHomeTrashFolder();

    // The "Path=" value: the path percent-encoded as a URI path (unreserved characters and
    // "/" stay as they are).
    juce::String escapePath (const juce::String& absolutePath);
   #endif
}
