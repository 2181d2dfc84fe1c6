#include "SharedDocuments.h"

#include <mutex>
#include <optional>

#if JUCE_WINDOWS
 #ifndef NOMINMAX
  #define NOMINMAX
 #endif
 #include <windows.h>
 #include <shlobj.h>
#endif

namespace
{
    std::mutex overrideLock;
    std::optional<juce::File> testOverride;

    juce::File askPlatform()
    {
       #if JUCE_WINDOWS
        WCHAR path[MAX_PATH] = {};
        if (SHGetSpecialFolderPathW (nullptr, path, CSIDL_COMMON_DOCUMENTS, FALSE))
            return juce::File (juce::String (path));

        return {};
       #else
        // JUCE's common documents folder is /opt here, which users cannot write to, so
        // the presets live in the user's own documents folder. Without a home folder
        // JUCE would expand "~/Documents" to "/Documents": report failure instead.
        if (juce::File::getSpecialLocation (juce::File::userHomeDirectory) == juce::File())
            return {};

        return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
       #endif
    }
}

juce::File getSharedDocumentsFolder()
{
    {
        const std::lock_guard<std::mutex> lock (overrideLock);
        if (testOverride.has_value())
            return *testOverride;
    }

    return askPlatform();
}

void setSharedDocumentsFolderForTesting (const juce::File& folder)
{
    const std::lock_guard<std::mutex> lock (overrideLock);
    testOverride = folder;
}

void clearSharedDocumentsFolderForTesting()
{
    const std::lock_guard<std::mutex> lock (overrideLock);
    testOverride.reset();
}
