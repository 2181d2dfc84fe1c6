#pragma once

#include <juce_core/juce_core.h>

#include <condition_variable>
#include <deque>
#include <mutex>

/*  Writes one "EXTRA" entry into every preset file of a presets folder on a thread of its
    own. With a library of thousands of presets that takes seconds, which the message thread
    (a click on "Zoom +" or "Labels") must not wait for.

    Each file is still read, changed and replaced through its own temporary file, one after
    the other; requests are carried out in the order they were made, also across instances
    (all share one writer), so the last request wins as it would on the message thread. A
    request that is still waiting when another one for the same entry of the same folder
    comes is given the newer value instead.

    A folder's root Default preset is not written here: the caller writes it at once, on its
    own thread, because the preferences are read back from it (see PluginProcessor's
    setValueInAllPresets).

    Whoever else changes preset files in this process (saving, renaming, moving, deleting,
    the Default preset's own entries) holds getFileLock() meanwhile, so that a request never
    writes back an old copy over a file saved, or brings back one renamed or deleted, while
    the writer had it open. The writer holds it for one file at a time.

    The last owner's destruction waits for the requests already made.
*/
class PresetLibraryWriter : private juce::Thread
{
public:
    PresetLibraryWriter();
    ~PresetLibraryWriter() override;

    void setValueInAllPresets (const juce::File& presetsFolder, const juce::String& key,
                               const juce::String& type, const juce::String& value);

    // Returns once every request made so far has been carried out.
    void waitUntilIdle();

    static juce::CriticalSection& getFileLock();

    // The rule for one file: a preset of this plug-in with at least one entry of the type
    // gets the entry (added when missing); others are left as they are. Files outside the
    // presets folder (behind links) are never written. Takes the file lock.
    static void setValueInPreset (const juce::File& file, const juce::File& presetsFolder, const juce::String& key,
                                  const juce::String& type, const juce::String& value);

private:
    struct Request
    {
        juce::File folder;
        juce::String key, type, value;
    };

    void run() override;
    void carryOut (const Request& request);

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Request> queue;
    bool busy = false, finishing = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetLibraryWriter)
};
