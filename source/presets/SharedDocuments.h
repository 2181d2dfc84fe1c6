#pragma once

#include <juce_core/juce_core.h>

// The machine's shared documents folder: the base of the presets folder, the favourites
// and the user guides. Everything that builds one of those paths asks this one function,
// so that all of them move together (and tests can move all of them at once).
//
// An empty juce::File means that the platform could not tell; callers must then treat
// the folders below it as missing rather than resolving them against the root.
juce::File getSharedDocumentsFolder();

// Points getSharedDocumentsFolder at another folder (an empty juce::File stands for a
// platform call that failed) until the override is cleared. For tests only.
void setSharedDocumentsFolderForTesting (const juce::File& folder);
void clearSharedDocumentsFolderForTesting();
