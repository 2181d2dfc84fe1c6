#pragma once

#include "presets/PresetFiles.h"
#include "presets/PresetLibraryWriter.h"
#include "processing/Identifiers.h"

#include <juce_core/juce_core.h>

namespace testing_helpers
{
    // A preset file's content for the state written as XML text; empty when the text is no XML.
    inline juce::MemoryBlock blockOf (const juce::String& xmlText)
    {
        const auto xml = juce::parseXML (xmlText);
        return xml != nullptr ? presetFiles::makeStateBlock (*xml) : juce::MemoryBlock();
    }

    inline void writeFile (const juce::File& file, const juce::MemoryBlock& content)
    {
        file.getParentDirectory().createDirectory();
        file.replaceWithData (content.getData(), content.getSize());
    }

    // The preset writer writes entries into every preset on a thread of its own: returns
    // once it has carried out every request made so far.
    inline void waitForPresetWrites()
    {
        juce::SharedResourcePointer<PresetLibraryWriter> writer;
        writer->waitUntilIdle();
    }

    // The value of the first matching "EXTRA" entry in a preset file, "<none>" without one.
    inline juce::String entryValue (const juce::File& file, const juce::String& key)
    {
        const auto xml = presetFiles::readStateXml (file);
        if (xml == nullptr)
            return "<unreadable>";

        const auto* entry = presetFiles::findEntry (*xml, key, ids::extraType);
        return entry != nullptr ? entry->getStringAttribute ("value") : "<none>";
    }
}
