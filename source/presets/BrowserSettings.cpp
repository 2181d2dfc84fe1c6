/*
 * Finds and opens a per-user settings file and keeps an ordered list of starred preset paths in it
 * as one text value. A change runs as one pass: the file is reread, its text is split into a list,
 * a list function edits that list, and the text is written back when the function reports a
 * change. The list functions touch no file themselves. Paths are compared through one shared test
 * that follows the platform's letter-case rule, which keeps duplicates out and lets a renamed
 * preset be found.
 */
#include "BrowserSettings.h"

#include "processing/Identifiers.h"

#include <cstdlib>

namespace browserSettings
{
    juce::PropertiesFile::Options makeOptions()
    {
        juce::PropertiesFile::Options options;
        options.applicationName = ids::productName + "_Presets";
        options.filenameSuffix = "settings";
        options.folderName = ids::companyName;
        options.osxLibrarySubFolder = "Application Support";
        options.commonToAllUsers = false;
        options.ignoreCaseOfKeyNames = false;
        options.doNotSave = false;
        // This delay concerns values set without a save; writeFavorites calls save itself and does
        // not wait for it.
        options.millisecondsBeforeSaving = 200;
        options.storageFormat = juce::PropertiesFile::storeAsXML;
        return options;
    }

    juce::File getSettingsFile()
    {
        const auto options = makeOptions();

       #if JUCE_LINUX || JUCE_BSD
        // The toolkit would put the file in a folder directly in the home folder.
        juce::File base;
        if (const auto* configHome = std::getenv ("XDG_CONFIG_HOME"))
        {
            const auto path = juce::String::fromUTF8 (configHome);
            // A relative path names no fixed place, so it is ignored and the fallback below
            // applies.
            if (juce::File::isAbsolutePath (path))
                base = juce::File (path);
        }

        if (base == juce::File())
        {
            const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
            // An empty file stands for "no location"; openSettingsFile turns it into a null
            // pointer, so its callers have to check the result.
            if (home == juce::File())
                return {};

            base = home.getChildFile (".config");
        }

        return base.getChildFile (options.folderName)
                   .getChildFile (options.applicationName)
                   .withFileExtension (options.filenameSuffix);
       #else
        return options.getDefaultFile();
       #endif
    }

    std::unique_ptr<juce::PropertiesFile> openSettingsFile (const juce::File& file)
    {
        if (file == juce::File())
            return {};

        return std::make_unique<juce::PropertiesFile> (file, makeOptions());
    }

    bool pathsMatch (const juce::String& a, const juce::String& b)
    {
        return juce::File::areFileNamesCaseSensitive() ? a == b : a.equalsIgnoreCase (b);
    }

    namespace
    {
        int indexOf (const juce::StringArray& favorites, const juce::String& path)
        {
            for (int i = 0; i < favorites.size(); ++i)
                if (pathsMatch (favorites[i], path))
                    return i;

            return -1;
        }
    }

    juce::StringArray parseFavorites (const juce::String& stored)
    {
        juce::StringArray lines;
        lines.addLines (stored);

        juce::StringArray favorites;
        // Trimming only decides whether the line is blank; the line itself is kept as stored,
        // since a file name may begin or end with a space.
        for (const auto& line : lines)
            if (! line.trim().isEmpty() && indexOf (favorites, line) < 0)
                favorites.add (line);

        return favorites;
    }

    juce::String joinFavorites (const juce::StringArray& favorites)
    {
        return favorites.joinIntoString ("\n");
    }

    juce::StringArray readFavorites (juce::PropertiesFile& settings)
    {
        settings.reload();
        return parseFavorites (settings.getValue (favoritesKey));
    }

    bool writeFavorites (juce::PropertiesFile& settings, const juce::StringArray& favorites)
    {
        settings.setValue (favoritesKey, joinFavorites (favorites));
        return settings.save();
    }

    bool addTo (juce::StringArray& favorites, const juce::File& preset)
    {
        const auto path = preset.getFullPathName();
        if (path.isEmpty() || indexOf (favorites, path) >= 0)
            return false;

        favorites.add (path);
        return true;
    }

    bool removeFrom (juce::StringArray& favorites, const juce::File& preset)
    {
        bool changed = false;
        // Runs backwards so that a removal does not shift entries still to be checked, and goes on
        // after a match so that repeated paths go too.
        for (int i = favorites.size(); --i >= 0;)
        {
            if (pathsMatch (favorites[i], preset.getFullPathName()))
            {
                favorites.remove (i);
                changed = true;
            }
        }

        return changed;
    }

    // With A, B, C in the list, moving B to D gives A, D, C. Moving B to C gives A, C, because C
    // already has an entry. An empty destination also drops the star.
    bool moveIn (juce::StringArray& favorites, const juce::File& from, const juce::File& to)
    {
        const auto fromPath = from.getFullPathName();
        const auto toPath = to.getFullPathName();
        const auto index = indexOf (favorites, fromPath);

        // The path comparison here is exact, so a rename from "pad" to "Pad" goes on even where
        // pathsMatch treats the two as equal.
        if (index < 0 || fromPath == toPath)
            return false;

        // The star keeps its place in the order in which presets were starred; a letter-case
        // rename on a file system that ignores case is still the same file.
        if (toPath.isNotEmpty() && (pathsMatch (fromPath, toPath) || indexOf (favorites, toPath) < 0))
            favorites.set (index, toPath);
        else
            favorites.remove (index);

        return true;
    }

    namespace
    {
        template <typename Change>
        juce::StringArray change (juce::PropertiesFile& settings, Change&& changeList)
        {
            auto favorites = readFavorites (settings);
            // An unchanged list is not written, so starring a preset twice leaves the file alone.
            // A list function must therefore return true for a real change, or the change is lost
            // at the next reread.
            if (changeList (favorites))
                writeFavorites (settings, favorites);

            return favorites;
        }
    }

    juce::StringArray addFavorite (juce::PropertiesFile& settings, const juce::File& preset)
    {
        return change (settings, [&] (juce::StringArray& list) { return addTo (list, preset); });
    }

    juce::StringArray removeFavorite (juce::PropertiesFile& settings, const juce::File& preset)
    {
        return change (settings, [&] (juce::StringArray& list) { return removeFrom (list, preset); });
    }

    juce::StringArray moveFavorite (juce::PropertiesFile& settings, const juce::File& from, const juce::File& to)
    {
        return change (settings, [&] (juce::StringArray& list) { return moveIn (list, from, to); });
    }
}
