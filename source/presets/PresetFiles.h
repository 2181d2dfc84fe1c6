#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// Reading and writing preset files: each holds one state block (the processor's
// getStateInformation output), and single entries are changed in the parsed XML
// without loading the preset into a processor.
namespace presetFiles
{
    // "Default" with the preset extension.
    juce::String getDefaultPresetFileName();

    // The Default preset is only the file of that name (in any letter case) directly in
    // the presets folder; a "Default" in a sub-folder is an ordinary user preset.
    bool isDefaultPresetFile (const juce::File& file, const juce::File& presetsFolder);

    // A "."-prefixed preset file is a temporary file of a write, finished or not.
    bool isTemporaryFileName (const juce::File& file);

    // A preset is a few kilobytes. Anything far larger named like one is not read: a file of
    // gigabytes would otherwise be read whole on the message thread.
    constexpr juce::int64 maximumFileSize = 1024 * 1024;

    // The file's bytes; false when it is missing, empty, larger than maximumFileSize or
    // cannot be read.
    bool readFileData (const juce::File& file, juce::MemoryBlock& data);

    // The XML of the file's state block, or null when the file cannot be read (see
    // readFileData) or holds no block that parses (see stateBlock::parseXml).
    std::unique_ptr<juce::XmlElement> readStateXml (const juce::File& file);

    // True when the root is the processor's state type, the only one it loads.
    bool hasStateRoot (const juce::XmlElement& xml);

    juce::MemoryBlock makeStateBlock (const juce::XmlElement& xml);

    // True when at least one child has the given type (any letter case).
    bool hasEntryOfType (const juce::XmlElement& root, const juce::String& type);

    // The first child of the given type (any letter case) whose first attribute's value
    // is the key (exact), or null.
    const juce::XmlElement* findEntry (const juce::XmlElement& root, const juce::String& key, const juce::String& type);

    // Sets "value" on every matching child, or appends a new child with "id" and "value"
    // when none matches. Returns false when the XML already held exactly that.
    bool setEntryValue (juce::XmlElement& root, const juce::String& key, const juce::String& type, const juce::String& value);

    // Where a file really is: every link on its path followed (a part that does not exist
    // yet taken as it stands); an empty file when that cannot be told.
    juce::File resolvedLocation (const juce::File& file);

    // True when the file, every link followed, is the presets folder or lies inside it:
    // writing it changes nothing elsewhere.
    bool liesInside (const juce::File& file, const juce::File& presetsFolder);

    // True when the entry itself (its folder's links followed, a link of its own not) lies
    // inside the presets folder: renaming, moving or deleting it changes nothing elsewhere.
    bool entryLiesInside (const juce::File& entry, const juce::File& presetsFolder);

    enum class WriteResult { written, outsidePresetsFolder, failed };

    // writeFileThroughTemporary to the file the target really is, when that lies inside the
    // presets folder: a preset that is a link has the file it points at written, and stays a
    // link. Nothing is written outside the presets folder.
    WriteResult writeInsidePresetsFolder (const juce::File& target, const juce::MemoryBlock& block,
                                          const juce::File& presetsFolder);

    // Writes the block to a hidden temporary file beside the target and then replaces the
    // target with it, so that readers never see a half-written preset. An empty block
    // deletes the target. Returns false, with the target left as it was, on any failure.
    bool writeFileThroughTemporary (const juce::File& target, const juce::MemoryBlock& block);

    // The second half of the above, for a temporary file made by the caller.
    bool writeThroughTemporary (const juce::TemporaryFile& temporary, const juce::MemoryBlock& block);
}
