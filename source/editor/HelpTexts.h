#pragma once

#include "processing/PluginProcessor.h"

/*  The help bar's texts: for the control under the mouse, one or two short sentences that
    depend on the current settings. A control's component name selects one of 34 entries;
    each entry is built from a snapshot of the parameter values it needs. Message thread only.
*/

// What a control currently does, and a usage tip; either may be empty.
struct HelpEntry
{
    juce::String stateText;
    juce::String hint;
};

inline constexpr int numHelpEntries = 34;

// The entry index for a component name (exact, case-sensitive), or -1 when it has none.
int helpIndexForControl (const juce::String& componentName);

// Rebuilds the snapshot: the 40 identifiers the entries read, with their current values.
void refreshParameterSnapshot (PluginProcessor& processor, ParameterSnapshot& snapshot);

// The entry for an index; both texts are empty outside 0 ... 33.
HelpEntry getHelpEntry (const ParameterSnapshot& snapshot, int index);

// The help bar's text for a component name: the entry's state text and hint joined by one
// space (a single non-empty part alone); empty when the name has no entry.
juce::String composeHelpText (PluginProcessor& processor, const juce::String& componentName);
