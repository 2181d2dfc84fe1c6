#include "PluginProcessor.h"

#include "presets/PresetFiles.h"

// These change one entry inside preset files without loading them, for the editor's
// global preferences. They run on the message thread; several instances may write the
// same files, and the last write wins.

namespace
{
    const juce::String invalidTree { "InvalidTree" };
}

void PluginProcessor::setDefaultPresetValue (const juce::var& value, const juce::String& key, const juce::String& childType)
{
    setDefaultPresetValues ({ { key, value } }, childType);
}

void PluginProcessor::setDefaultPresetValues (std::initializer_list<std::pair<juce::String, juce::var>> entries,
                                              const juce::String& childType)
{
    // The preset writer may be changing the same file for another entry.
    const juce::ScopedLock lock (PresetLibraryWriter::getFileLock());
    const auto defaults = findDefaultPresetFiles (presetFolder.folder);
    if (defaults.isEmpty())
        return;

    auto xml = presetFiles::readStateXml (defaults.getFirst());
    if (xml == nullptr || ! presetFiles::hasStateRoot (*xml))
        return;

    auto changed = false;
    for (const auto& [key, value] : entries)
        changed = presetFiles::setEntryValue (*xml, key, childType, value.toString()) || changed;

    if (! changed)
        return;

    const auto block = presetFiles::makeStateBlock (*xml);
    for (const auto& file : defaults)
        presetFiles::writeInsidePresetsFolder (file, block, presetFolder.folder);
}

juce::var PluginProcessor::getDefaultPresetValue (const juce::String& key, const juce::String& childType)
{
    const auto defaults = findDefaultPresetFiles (presetFolder.folder);
    if (defaults.isEmpty())
        return invalidTree;

    const auto xml = presetFiles::readStateXml (defaults.getFirst());
    if (xml == nullptr || ! presetFiles::hasStateRoot (*xml))
        return invalidTree;

    const auto* entry = presetFiles::findEntry (*xml, key, childType);
    if (entry == nullptr)
        return invalidTree;

    return entry->getNumAttributes() > 1 ? entry->getAttributeValue (1) : juce::String();
}

void PluginProcessor::setValueInAllPresets (const juce::var& value, const juce::String& key, const juce::String& childType)
{
    const auto text = value.toString();

    // The Default preset at once: the preferences are read back from it (the next zoom step
    // starts from there, and so does every other instance). Every other preset is written by
    // the preset writer: with thousands of presets that takes seconds.
    for (const auto& file : findRootDefaultPresetFiles (presetFolder.folder))
        PresetLibraryWriter::setValueInPreset (file, presetFolder.folder, key, childType, text);

    presetFolder.libraryWriter->setValueInAllPresets (presetFolder.folder, key, childType, text);
}
