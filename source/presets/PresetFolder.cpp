#include "PresetFolder.h"

juce::File getPresetsFolder() { return {}; }
juce::Array<juce::File> findPresetFiles (const juce::File&) { return {}; }
juce::Array<juce::File> ensureDefaultPresetFile (PresetFolder&, juce::Array<juce::File> files) { return files; }
void loadDefaultPreset (PresetFolder&, juce::AudioProcessor&) {}
