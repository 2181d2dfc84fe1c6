/*
 * Looks a view preference up in the Default preset's XML and, when any step of that fails, asks
 * the processor's own state.
 */
#include "ViewPreferences.h"

#include "presets/PresetFiles.h"
#include "presets/PresetFolder.h"
#include "processing/Identifiers.h"
#include "processing/PluginProcessor.h"

namespace viewPreferences
{
    juce::var read (PluginProcessor& processor, const juce::String& key)
    {
        const auto defaults = findRootDefaultPresetFiles (processor.presetFolder.folder);

        // Like getDefaultPresetValue, only the first Default preset found is read.
        if (! defaults.isEmpty())
            if (const auto xml = presetFiles::readStateXml (defaults.getFirst()))
                if (presetFiles::hasStateRoot (*xml))
                    if (const auto* entry = presetFiles::findEntry (*xml, key, ids::extraType))
                        if (entry->getNumAttributes() > 1)
                            return entry->getAttributeValue (1);

        // Reached when no file was found, its XML or root is unusable, or the entry has fewer than
        // two attributes.
        return processor.getStateValue (key, ids::extraType);
    }
}
