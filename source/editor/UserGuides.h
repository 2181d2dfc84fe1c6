#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <functional>

/*  The user guides (PDF files installed beside the presets) and the one way the editor hands
    a document to the desktop: a guide to the PDF viewer, the maker's pages to the browser.

    Nothing here goes through a shell, and nothing is ever executed as a program: the
    desktop's opener is started directly, with the document as its own argument, and only
    for a regular ".pdf" file. (The toolkit's File::startAsProcess and
    URL::launchInDefaultBrowser build a /bin/sh command line and run the file itself when it
    is executable.)
*/
namespace userGuides
{
    inline constexpr int numGuides = 6;

    // By guide index: English, German and Japanese "Dark", then the same three "Print".
    extern const std::array<const char*, numGuides> fileNameEndings;

    // ".../Tarvik Labs/K731 Corvel/User Guides/K731 Corvel User Guide-<ending>" below the
    // shared documents folder. When that folder is unknown (an empty juce::File) every path
    // is empty, so that opening reports a missing file instead of looking at the root.
    std::array<juce::String, numGuides> buildPaths (const juce::File& sharedDocuments);

    // An existing regular file (a link is followed) whose extension is ".pdf" in any case.
    bool isOpenableGuide (const juce::File& file);

    // The program and its arguments that hand a document (a full path or a web address) to
    // the desktop: "xdg-open" on Linux, "/usr/bin/open" on macOS; on Windows the first
    // element is the verb ("open") that the shell's association table is asked for.
    juce::StringArray openerCommand (const juce::String& document);

    // Starts a command as above; returns false when it could not be started. The platform's
    // launcher waits only for its own short-lived helper process: the opener itself is
    // handed to the system, so no child of the host is left behind.
    using Launcher = std::function<bool (const juce::StringArray& command)>;

    // An empty launcher puts the platform's back. Returns the one it replaces. For tests,
    // which record the commands instead of starting them.
    Launcher setLauncher (Launcher launcher);
    bool launch (const juce::StringArray& command);

    enum class OpenResult
    {
        opened,
        missing,       // empty path, nothing there, a folder, or not a regular ".pdf" file
        notStarted     // the desktop's opener could not be started
    };

    OpenResult openGuide (const juce::String& path);

    // Hands a web address to the desktop's browser; an empty address opens nothing.
    bool openWebPage (const juce::String& address);

    // The maker's web site, a build setting (CMake cache variable CORVEL_MAKER_WEB_ADDRESS);
    // empty by default, which shows no link and opens no page.
    juce::String makerWebAddress();

    // The quick-guide page on the given site, or an empty text when the site is empty.
    juce::String quickGuideAddress (const juce::String& site);
}
