/*
 * Reads preset files into XML, edits single entries there, and writes the result back only inside
 * the presets folder. Callers go from readStateXml and hasStateRoot to setEntryValue, then
 * makeStateBlock and writeInsidePresetsFolder. That last step resolves links, checks the real path
 * and hands it to writeFileThroughTemporary. Nothing here keeps state or takes a lock, so callers
 * that can overlap must hold one lock across read, change and write.
 */
#include "PresetFiles.h"

#include "StateBlock.h"
#include "processing/Identifiers.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <filesystem>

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

    bool readFileData (const juce::File& file, juce::MemoryBlock& data)
    {
        // Cleared first because readIntoMemoryBlock appends, and so that a false return leaves the
        // block empty.
        data.reset();

        // The size is checked again on the bytes read: the file may grow in between.
        const auto size = file.getSize();
        if (! file.existsAsFile() || size <= 0 || size > maximumFileSize)
            return false;

        juce::FileInputStream in (file);
        if (! in.openedOk())
            return false;

        // Asks for one byte over the limit, so that a file that has grown shows itself: 1048576
        // bytes pass, while 1048577 are rejected below instead of being cut off unnoticed.
        const auto read = in.readIntoMemoryBlock (data, (ssize_t) maximumFileSize + 1);
        if (read == 0 || (juce::int64) read > maximumFileSize || in.getStatus().failed())
        {
            data.reset();
            return false;
        }

        return true;
    }

    std::unique_ptr<juce::XmlElement> readStateXml (const juce::File& file)
    {
        juce::MemoryBlock data;
        if (! readFileData (file, data))
            return nullptr;

        return stateBlock::parseXml (data.getData(), data.getSize());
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
            // The key is taken from the first attribute whatever its name, so attribute order
            // matters: an entry with its value first would not be found by its id.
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
        // Two flags, because an entry that is present but already equal must neither be appended
        // again nor reported as a change. With two matches holding 1 and 2, setting 2 changes the
        // first and returns true; the same call again returns false.
        bool matched = false, changed = false;

        for (auto* entry : root.getChildIterator())
        {
            if (! matches (*entry, key, type))
                continue;

            matched = true;
            // A missing attribute reads as an empty string, so without hasAttribute setting an
            // empty value would pass for no change.
            if (! entry->hasAttribute ("value") || entry->getStringAttribute ("value") != value)
            {
                entry->setAttribute ("value", value);
                changed = true;
            }
        }

        if (matched)
            return changed;

        auto* entry = root.createNewChildElement (type);
        // The id must be set before the value: matches() looks at attribute 0, and in the other
        // order each later call would append another child.
        entry->setAttribute ("id", key);
        entry->setAttribute ("value", value);
        return true;
    }

    juce::File resolvedLocation (const juce::File& file)
    {
        if (file == juce::File())
            return {};

        std::error_code error;
        // The error_code overload reports file system errors without throwing.
        const auto resolved = std::filesystem::weakly_canonical (std::filesystem::u8path (file.getFullPathName().toRawUTF8()), error);
        if (error)
            return {};

        return juce::File (juce::String (juce::CharPointer_UTF8 (resolved.u8string().c_str())));
    }

    namespace
    {
        // Expects resolvedFile to have its links followed already; the folder is resolved here, so
        // a presets folder that is itself a link still matches.
        bool isFolderOrInside (const juce::File& resolvedFile, const juce::File& presetsFolder)
        {
            const auto root = resolvedLocation (presetsFolder);
            return root != juce::File() && resolvedFile != juce::File()
                && (resolvedFile == root || resolvedFile.isAChildOf (root));
        }
    }

    bool liesInside (const juce::File& file, const juce::File& presetsFolder)
    {
        return isFolderOrInside (resolvedLocation (file), presetsFolder);
    }

    bool entryLiesInside (const juce::File& entry, const juce::File& presetsFolder)
    {
        // Only the parent is resolved and the name put back, so a link in the presets folder
        // pointing elsewhere passes here but fails liesInside.
        const auto folder = resolvedLocation (entry.getParentDirectory());
        return folder != juce::File() && entry.getFileName().isNotEmpty()
            && isFolderOrInside (folder.getChildFile (entry.getFileName()), presetsFolder);
    }

    WriteResult writeInsidePresetsFolder (const juce::File& target, const juce::MemoryBlock& block, const juce::File& presetsFolder)
    {
        const auto real = resolvedLocation (target);
        // isFolderOrInside also accepts the folder itself, which is no valid file to write.
        if (! isFolderOrInside (real, presetsFolder) || real == resolvedLocation (presetsFolder))
            return WriteResult::outsidePresetsFolder;

        return writeFileThroughTemporary (real, block) ? WriteResult::written : WriteResult::failed;
    }

    bool writeThroughTemporary (const juce::TemporaryFile& temporary, const juce::MemoryBlock& block)
    {
        {
            // The inner scope closes the stream before the replacement, since Windows may refuse
            // to move a file that is still open.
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

        // A target that is already gone counts as success here.
        if (block.isEmpty())
            return target.deleteFile();

        // Its destructor removes the temporary file when writing fails; the hidden name starts
        // with a dot, which isTemporaryFileName recognises.
        const juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);
        return writeThroughTemporary (temporary, block);
    }
}
