#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The presets folder and the processor's parameter state it writes the Default preset from.
struct PresetFolder
{
    juce::File folder;
    juce::AudioProcessorValueTreeState* valueTreeState = nullptr;
    juce::UndoManager* undoManager = nullptr;
};

juce::File getPresetsFolder();
juce::Array<juce::File> findPresetFiles (const juce::File& folder);
juce::Array<juce::File> ensureDefaultPresetFile (PresetFolder& presetFolder, juce::Array<juce::File> files);
void loadDefaultPreset (PresetFolder& presetFolder, juce::AudioProcessor& processor);
