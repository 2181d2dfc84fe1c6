#include "PresetFiles.h"

#include "processing/Identifiers.h"

#include <limits>

namespace presetFiles
{
    juce::String getDefaultPresetFileName()
    {
        return "Default" + ids::presetExtension;
    }

    bool isDefaultPresetFile (const juce::File& file, const juce::File& presetsFolder)
    {
        return presetsFolder != juce::File()
            && file.getParentDirectory() == presetsFolder
            && file.getFileName().equalsIgnoreCase (getDefaultPresetFileName());
    }

    bool isTemporaryFileName (const juce::File& file)
    {
        return file.getFileName().startsWithChar ('.');
    }

    std::unique_ptr<juce::XmlElement> readStateXml (const juce::File& file)
    {
        juce::MemoryBlock data;
        if (! file.existsAsFile() || ! file.loadFileAsData (data) || data.isEmpty())
            return nullptr;

        if (data.getSize() > (size_t) std::numeric_limits<int>::max())
            return nullptr;

        return juce::AudioProcessor::getXmlFromBinary (data.getData(), (int) data.getSize());
    }

    bool hasStateRoot (const juce::XmlElement& xml)
    {
        return xml.getTagName().equalsIgnoreCase (ids::stateRootType);
    }

    juce::MemoryBlock makeStateBlock (const juce::XmlElement& xml)
    {
        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary (xml, block);
        return block;
    }

    namespace
    {
        bool matches (const juce::XmlElement& entry, const juce::String& key, const juce::String& type)
        {
            return entry.getTagName().equalsIgnoreCase (type)
                && entry.getNumAttributes() > 0
                && entry.getAttributeValue (0) == key;
        }
    }

    bool hasEntryOfType (const juce::XmlElement& root, const juce::String& type)
    {
        for (auto* entry : root.getChildIterator())
            if (entry->getTagName().equalsIgnoreCase (type))
                return true;

        return false;
    }

    const juce::XmlElement* findEntry (const juce::XmlElement& root, const juce::String& key, const juce::String& type)
    {
        for (auto* entry : root.getChildIterator())
            if (matches (*entry, key, type))
                return entry;

        return nullptr;
    }

    bool setEntryValue (juce::XmlElement& root, const juce::String& key, const juce::String& type, const juce::String& value)
    {
        bool matched = false, changed = false;

        for (auto* entry : root.getChildIterator())
        {
            if (! matches (*entry, key, type))
                continue;

            matched = true;
            if (! entry->hasAttribute ("value") || entry->getStringAttribute ("value") != value)
            {
                entry->setAttribute ("value", value);
                changed = true;
            }
        }

        if (matched)
            return changed;

        auto* entry = root.createNewChildElement (type);
        entry->setAttribute ("id", key);
        entry->setAttribute ("value", value);
        return true;
    }

    bool writeThroughTemporary (const juce::TemporaryFile& temporary, const juce::MemoryBlock& block)
    {
        {
            juce::FileOutputStream out (temporary.getFile());
            if (! out.openedOk())
                return false;

            // write() can succeed into the buffer and the failure only show at flush.
            const auto written = out.write (block.getData(), block.getSize());
            out.flush();
            if (! written || out.getStatus().failed())
                return false;
        }

        return temporary.overwriteTargetFileWithTemporary();
    }

    bool writeFileThroughTemporary (const juce::File& target, const juce::MemoryBlock& block)
    {
        if (target == juce::File())
            return false;

        if (block.isEmpty())
            return target.deleteFile();

        const juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);
        return writeThroughTemporary (temporary, block);
    }
}
