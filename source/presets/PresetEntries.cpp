#include "processing/PluginProcessor.h"

#include "PresetFiles.h"

// These change one entry inside preset files without loading them, for the editor's
// global preferences. They run on the message thread; several instances may write the
// same files, and the last write wins.

namespace
{
    const juce::String invalidTree { "InvalidTree" };
}

void PluginProcessor::setDefaultPresetValue (const juce::var& value, const juce::String& key, const juce::String& childType)
{
    const auto defaults = findDefaultPresetFiles (presetFolder.folder);
    if (defaults.isEmpty())
        return;

    auto xml = presetFiles::readStateXml (defaults.getFirst());
    if (xml == nullptr || ! presetFiles::hasStateRoot (*xml))
        return;

    if (! presetFiles::setEntryValue (*xml, key, childType, value.toString()))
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

    for (const auto& file : findPresetFiles (presetFolder.folder))
    {
        auto xml = presetFiles::readStateXml (file);
        if (xml == nullptr || ! presetFiles::hasStateRoot (*xml))
            continue;

        // Presets without any entry of the type (older or foreign files) are left alone.
        if (! presetFiles::hasEntryOfType (*xml, childType))
            continue;

        // A preset reached through a link to another folder is not the library's to change.
        if (presetFiles::setEntryValue (*xml, key, childType, text))
            presetFiles::writeInsidePresetsFolder (file, presetFiles::makeStateBlock (*xml), presetFolder.folder);
    }
}
