#include "PresetLibraryWriter.h"

#include "PresetFiles.h"
#include "PresetFolder.h"

#include <set>

PresetLibraryWriter::PresetLibraryWriter()
    : juce::Thread ("Corvel preset writer")
{
    startThread();
}

PresetLibraryWriter::~PresetLibraryWriter()
{
    {
        const std::lock_guard<std::mutex> lock (mutex);
        finishing = true;
    }

    changed.notify_all();
    waitForThreadToExit (-1);
}

juce::CriticalSection& PresetLibraryWriter::getFileLock()
{
    static juce::CriticalSection lock;
    return lock;
}

void PresetLibraryWriter::setValueInAllPresets (const juce::File& presetsFolder, const juce::String& key,
                                                const juce::String& type, const juce::String& value)
{
    {
        const std::lock_guard<std::mutex> lock (mutex);

        auto waiting = std::find_if (queue.begin(), queue.end(), [&] (const Request& r)
        {
            return r.folder == presetsFolder && r.key == key && r.type == type;
        });

        if (waiting != queue.end())
            waiting->value = value;
        else
            queue.push_back ({ presetsFolder, key, type, value });
    }

    changed.notify_all();
}

void PresetLibraryWriter::waitUntilIdle()
{
    std::unique_lock<std::mutex> lock (mutex);
    changed.wait (lock, [this] { return queue.empty() && ! busy; });
}

void PresetLibraryWriter::run()
{
    for (;;)
    {
        Request request;
        {
            std::unique_lock<std::mutex> lock (mutex);
            changed.wait (lock, [this] { return finishing || ! queue.empty(); });
            if (queue.empty())
                return;

            request = queue.front();
            queue.pop_front();
            busy = true;
        }

        carryOut (request);

        {
            const std::lock_guard<std::mutex> lock (mutex);
            busy = false;
        }

        changed.notify_all();
    }
}

void PresetLibraryWriter::carryOut (const Request& request)
{
    // A preset renamed, moved or copied while the request ran has a path the first search
    // did not see: searched again until no new path turns up (a few rounds at most).
    std::set<juce::String> done;

    for (int round = 0; round < 3; ++round)
    {
        bool foundNew = false;

        for (const auto& file : findPresetFiles (request.folder))
        {
            if (! done.insert (file.getFullPathName()).second)
                continue;

            foundNew = true;

            // The caller has written the root Default preset already.
            if (! presetFiles::isDefaultPresetFile (file, request.folder))
                setValueInPreset (file, request.folder, request.key, request.type, request.value);
        }

        if (! foundNew)
            break;
    }
}

void PresetLibraryWriter::setValueInPreset (const juce::File& file, const juce::File& presetsFolder, const juce::String& key,
                                            const juce::String& type, const juce::String& value)
{
    const juce::ScopedLock lock (getFileLock());

    auto xml = presetFiles::readStateXml (file);
    if (xml == nullptr || ! presetFiles::hasStateRoot (*xml))
        return;

    // Presets without any entry of the type (older or foreign files) are left alone.
    if (! presetFiles::hasEntryOfType (*xml, type))
        return;

    // A preset reached through a link to another folder is not the library's to change.
    if (presetFiles::setEntryValue (*xml, key, type, value))
        presetFiles::writeInsidePresetsFolder (file, presetFiles::makeStateBlock (*xml), presetsFolder);
}
