#pragma once

#include <juce_core/juce_core.h>

class PluginProcessor;

// The editor's global view preferences (help bar, value labels, zoom range and the like)
// are kept as "EXTRA" entries of the Default preset, so that every instance shares them.
// When that file is missing, unreadable or lacks the entry, the instance's own state is
// the next best source: a preference switched there must still read back as switched.
namespace viewPreferences
{
    // The entry's text: from the Default preset directly in the presets folder, else from
    // the live state ("-1" when neither holds it). Only the presets folder itself is listed,
    // so that a caller on a timer does not search the whole preset tree.
    juce::var read (PluginProcessor& processor, const juce::String& key);
}
