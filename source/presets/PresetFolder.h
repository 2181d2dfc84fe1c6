#pragma once

#include "PresetLibraryWriter.h"

#include <juce_data_structures/juce_data_structures.h>

namespace juce
{
    class AudioProcessor;
    class AudioProcessorValueTreeState;
}

// The presets folder and the processor's parameter state it writes the Default preset from.
struct PresetFolder
{
    juce::File folder;
    juce::AudioProcessorValueTreeState* valueTreeState = nullptr;
    juce::UndoManager* undoManager = nullptr;

    // Writes entries into every preset off the message thread; one for all instances.
    juce::SharedResourcePointer<PresetLibraryWriter> libraryWriter;
};

// "Tarvik Labs/K731 Corvel/Presets" in the shared documents folder; an empty juce::File
// when that folder is unknown. The folder is not created here.
juce::File getPresetsFolder();

// Every preset file under the folder, sub-folders included, in the order of the search.
// Stale "."-prefixed leftovers of interrupted writes are deleted on the way; temporary
// files are never part of the result.
juce::Array<juce::File> findPresetFiles (const juce::File& folder);

// The Default presets (one per letter-case variant of the name) among the files that
// findPresetFiles finds.
juce::Array<juce::File> findDefaultPresetFiles (const juce::File& folder);

// The same Default presets, found by listing the folder itself only: no search of the
// sub-folders and no sweep of leftovers, for readers that run often (the editor's view
// preferences, every few hundred milliseconds).
juce::Array<juce::File> findRootDefaultPresetFiles (const juce::File& folder);

// Makes sure the presets folder holds a readable Default preset, writing the live state
// (with a preset name of "Default" and the default window height) when it does not.
// Returns the list with the new file appended when one was created.
juce::Array<juce::File> ensureDefaultPresetFile (PresetFolder& presetFolder, juce::Array<juce::File> files);

// Loads the Default preset into the processor, creating it first when it is missing.
// The record's two pointers must be set.
void loadDefaultPreset (PresetFolder& presetFolder, juce::AudioProcessor& processor);
