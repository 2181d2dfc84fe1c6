#include "PresetFolder.h"

#include "PresetFiles.h"
#include "SharedDocuments.h"
#include "processing/Identifiers.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
    juce::String presetWildcard()
    {
        return "*" + ids::presetExtension;
    }

    juce::Array<juce::File> searchPresetFiles (const juce::File& folder, bool recursive)
    {
        if (folder == juce::File() || ! folder.isDirectory())
            return {};

        return folder.findChildFiles (juce::File::findFiles, recursive, presetWildcard(),
                                      juce::File::FollowSymlinks::noCycles);
    }

    // Another instance may be writing its temporary file right now; only a leftover that
    // nobody has touched for a while can be an interrupted write.
    bool isStaleLeftover (const juce::File& file, juce::Time now)
    {
        return presetFiles::isTemporaryFileName (file)
            && file.getLastModificationTime() < now - juce::RelativeTime::minutes (1);
    }

    bool holdsLoadableState (const juce::File& file)
    {
        const auto xml = presetFiles::readStateXml (file);
        return xml != nullptr && presetFiles::hasStateRoot (*xml);
    }

    // Updates the entry when the state already has one, so that the state never carries
    // two preset names of which only the first would be read.
    void storeExtraEntry (juce::ValueTree state, const juce::String& key, const juce::var& value, juce::UndoManager* undoManager)
    {
        bool matched = false;

        for (auto child : state)
        {
            if (child.getType().toString().equalsIgnoreCase (ids::extraType)
                && child.getProperty ("id").toString().equalsIgnoreCase (key))
            {
                child.setProperty ("value", value, undoManager);
                matched = true;
            }
        }

        if (matched)
            return;

        juce::ValueTree entry { juce::Identifier (ids::extraType) };
        entry.setProperty ("id", key, undoManager);
        entry.setProperty ("value", value, undoManager);
        state.appendChild (entry, undoManager);
    }
}

juce::File getPresetsFolder()
{
    const auto documents = getSharedDocumentsFolder();

    // An empty base would make getChildFile resolve against the root of the file system.
    if (documents == juce::File())
        return {};

    return documents.getChildFile (ids::companyName)
                    .getChildFile (ids::productName)
                    .getChildFile ("Presets");
}

juce::Array<juce::File> findPresetFiles (const juce::File& folder)
{
    const auto now = juce::Time::getCurrentTime();

    // The search follows links out of the presets folder; a leftover found there is not
    // the library's to delete.
    for (const auto& file : searchPresetFiles (folder, true))
        if (isStaleLeftover (file, now) && presetFiles::entryLiesInside (file, folder))
            file.deleteFile();

    juce::Array<juce::File> result;
    for (const auto& file : searchPresetFiles (folder, true))
        if (! presetFiles::isTemporaryFileName (file))
            result.add (file);

    return result;
}

juce::Array<juce::File> findDefaultPresetFiles (const juce::File& folder)
{
    juce::Array<juce::File> result;
    for (const auto& file : findPresetFiles (folder))
        if (presetFiles::isDefaultPresetFile (file, folder))
            result.add (file);

    return result;
}

juce::Array<juce::File> findRootDefaultPresetFiles (const juce::File& folder)
{
    juce::Array<juce::File> result;
    for (const auto& file : searchPresetFiles (folder, false))
        if (presetFiles::isDefaultPresetFile (file, folder))
            result.add (file);

    return result;
}

juce::Array<juce::File> ensureDefaultPresetFile (PresetFolder& presetFolder, juce::Array<juce::File> files)
{
    const auto& folder = presetFolder.folder;

    // A Default preset that is empty or unreadable would otherwise be kept forever and
    // never give a new instance its state: it is rewritten like a missing one.
    juce::File target;
    for (const auto& file : files)
    {
        if (! presetFiles::isDefaultPresetFile (file, folder))
            continue;

        if (holdsLoadableState (file))
            return files;

        if (target == juce::File())
            target = file;
    }

    if (presetFolder.valueTreeState == nullptr)
        return files;

    auto state = presetFolder.valueTreeState->state;
    storeExtraEntry (state, ids::presetName, "Default", presetFolder.undoManager);
    storeExtraEntry (state, ids::windowHeight, 689.0, presetFolder.undoManager);

    if (folder == juce::File())
        return files;

    if (target == juce::File())
        target = folder.getChildFile (presetFiles::getDefaultPresetFileName());

    if (! folder.createDirectory().wasOk())
        return files;

    const auto xml = presetFolder.valueTreeState->copyState().createXml();
    if (xml == nullptr)
        return files;

    const juce::ScopedLock lock (PresetLibraryWriter::getFileLock());
    if (presetFiles::writeInsidePresetsFolder (target, presetFiles::makeStateBlock (*xml), folder) == presetFiles::WriteResult::written)
        files.addIfNotAlreadyThere (target);

    return files;
}

void loadDefaultPreset (PresetFolder& presetFolder, juce::AudioProcessor& processor)
{
    const auto files = ensureDefaultPresetFile (presetFolder, searchPresetFiles (presetFolder.folder, false));

    for (const auto& file : files)
    {
        if (! presetFiles::isDefaultPresetFile (file, presetFolder.folder))
            continue;

        juce::MemoryBlock data;
        if (presetFiles::readFileData (file, data))
            processor.setStateInformation (data.getData(), (int) data.getSize());
    }
}
