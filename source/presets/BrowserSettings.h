#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

// The preset browser's per-user settings file and the favourites kept in it.
//
// Several plug-in instances share the file, each with its own juce::PropertiesFile on it.
// Every change of the favourites therefore rereads the file, changes the list and writes
// it at once: an instance never writes back a list it read before another instance
// changed it, and a star set just before the editor closes is on disk already.
namespace browserSettings
{
    // Full paths of the starred presets, one per line (LF between entries).
    inline const juce::String favoritesKey { "favoritePresets" };

    juce::PropertiesFile::Options makeOptions();

    // Linux: $XDG_CONFIG_HOME/Tarvik Labs/K731 Corvel_Presets.settings (~/.config when the
    // variable is unset or not absolute). Elsewhere the toolkit's per-user location.
    juce::File getSettingsFile();

    std::unique_ptr<juce::PropertiesFile> openSettingsFile (const juce::File& file = getSettingsFile());

    // Whether two stored paths name the same file, as the file system compares names.
    bool pathsMatch (const juce::String& a, const juce::String& b);

    // Splits the stored text into paths: any line break (LF, CR, CR LF), blank lines
    // dropped, later duplicates dropped.
    juce::StringArray parseFavorites (const juce::String& stored);
    juce::String joinFavorites (const juce::StringArray& favorites);

    // The favourites as the file holds them now (the file is read again first).
    juce::StringArray readFavorites (juce::PropertiesFile& settings);

    // Stores the list and writes the file at once. False when the file could not be written.
    bool writeFavorites (juce::PropertiesFile& settings, const juce::StringArray& favorites);

    // Each of these rereads the file, changes the list, writes it at once and returns the
    // list as it is now. A moved or deleted preset's star follows it by its path.
    juce::StringArray addFavorite (juce::PropertiesFile& settings, const juce::File& preset);
    juce::StringArray removeFavorite (juce::PropertiesFile& settings, const juce::File& preset);
    juce::StringArray moveFavorite (juce::PropertiesFile& settings, const juce::File& from, const juce::File& to);

    // The same three on a list in memory (no settings file). They return true when the
    // list changed.
    bool addTo (juce::StringArray& favorites, const juce::File& preset);
    bool removeFrom (juce::StringArray& favorites, const juce::File& preset);
    bool moveIn (juce::StringArray& favorites, const juce::File& from, const juce::File& to);
}
