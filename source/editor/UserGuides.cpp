/*
 * Works out where the guides lie, checks that a path names a regular PDF, and hands documents and
 * web addresses to the desktop's opener. openGuide and openWebPage both turn their target into a
 * command with openerCommand and pass it to launch. launch gives it to the custom launcher if one
 * is set, otherwise to startWithPlatform, which asks the shell's association table on Windows and
 * forks and executes the opener elsewhere. The custom launcher is shared by the whole process, so
 * a mutex guards it.
 */
#include "UserGuides.h"

#include "processing/Identifiers.h"

#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#if JUCE_WINDOWS
 #ifndef NOMINMAX
  #define NOMINMAX
 #endif
 #include <windows.h>
 #include <shellapi.h>
#else
 #include <cerrno>
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <sys/types.h>
 #include <sys/wait.h>
 #include <unistd.h>
 #if JUCE_MAC
  #include <crt_externs.h> // a plug-in bundle cannot link `environ` directly
  #define CORVEL_ENVIRONMENT (*_NSGetEnviron())
 #else
extern char** environ;
  #define CORVEL_ENVIRONMENT environ
 #endif
#endif

#ifndef CORVEL_MAKER_WEB_ADDRESS
 #define CORVEL_MAKER_WEB_ADDRESS ""
#endif

namespace userGuides
{
    // buildPaths pairs these with the guide index by position, so reordering them changes which
    // guide an index opens.
    const std::array<const char*, numGuides> fileNameEndings { "EN_D.pdf", "DE_D.pdf", "JA_D.pdf", "EN.pdf", "DE.pdf", "JA.pdf" };

    namespace
    {
        std::mutex launcherLock;
        Launcher customLauncher;

       #if JUCE_WINDOWS
        bool startWithPlatform (const juce::StringArray& command)
        {
            // Both the verb and the document are read below, so a shorter command is refused.
            if (command.size() < 2)
                return false;

            // The association table picks the application by the document's type; the
            // document itself is never run.
            const auto result = ShellExecuteW (nullptr, command[0].toWideCharPointer(), command[1].toWideCharPointer(),
                                               nullptr, nullptr, SW_SHOWNORMAL);
            // The returned handle is really a number: ShellExecuteW reports success with a value
            // above 32 and errors with lower ones.
            return reinterpret_cast<INT_PTR> (result) > 32;
        }
       #else
        // The program as execve needs it: a name without a slash is looked up in PATH here,
        // in the host's process, because the forked child may only make async-signal-safe
        // calls (the host has threads of its own).
        std::string findProgram (const juce::String& program)
        {
            const auto isExecutableFile = [] (const juce::String& candidate)
            {
                // stat follows links. The regular-file test matters because folders usually carry
                // execute permission too and would pass access alone.
                struct stat info {};
                return stat (candidate.toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode)
                    && access (candidate.toRawUTF8(), X_OK) == 0;
            };

            // A name with a slash, such as "/usr/bin/open", is taken as it stands and PATH is not
            // consulted.
            if (program.containsChar ('/'))
                return isExecutableFile (program) ? program.toStdString() : std::string();

            const auto* path = std::getenv ("PATH");
            for (const auto& folder : juce::StringArray::fromTokens (path != nullptr ? juce::String (path) : juce::String ("/usr/bin:/bin"), ":", {}))
            {
                // By convention an empty PATH entry means the current directory; skipping it keeps
                // the host's working directory out of the search.
                if (folder.isEmpty())
                    continue;

                // Trimming first makes "/usr/bin" and "/usr/bin/" both give "/usr/bin/xdg-open".
                const auto candidate = folder.trimCharactersAtEnd ("/") + "/" + program;
                if (isExecutableFile (candidate))
                    return candidate.toStdString();
            }

            return {};
        }

        bool startWithPlatform (const juce::StringArray& command)
        {
            if (command.isEmpty())
                return false;

            const auto program = findProgram (command[0]);
            if (program.empty())
                return false;

            // These strings own the characters that argv points to. The list must be complete
            // before any pointer is taken, since growing the vector can move short strings and
            // leave pointers dangling. Both vectors are built before fork because the child must
            // not allocate.
            std::vector<std::string> arguments;
            for (const auto& argument : command)
                arguments.push_back (argument.toStdString());

            std::vector<char*> argv;
            for (auto& argument : arguments)
                argv.push_back (argument.data());
            // execve finds the end of the arguments by this null pointer.
            argv.push_back (nullptr);

            char** const environment = CORVEL_ENVIRONMENT;

            // The opener must not read the host's input.
            const auto devNull = open ("/dev/null", O_RDONLY | O_CLOEXEC);

            // Twice forked: the helper child exits at once and is reaped below, and the
            // opener, orphaned, belongs to the system, which reaps it whenever it ends. So
            // the host is never left with a zombie, however long the viewer stays open.
            const auto helper = fork();
            if (helper == 0)
            {
                const auto opener = fork();
                if (opener == 0)
                {
                    // A session of its own takes the opener out of the host's process group, so
                    // signals sent to that group, such as a terminal's Ctrl+C, do not reach it.
                    setsid();
                    // The duplicate does not inherit the close-on-exec flag, so standard input
                    // survives execve while devNull itself is closed by it.
                    if (devNull >= 0)
                        dup2 (devNull, STDIN_FILENO);

                    execve (program.c_str(), argv.data(), environment);
                    // Reached only when execve fails. _exit ends the child without running the
                    // host's exit handlers or flushing its copied output buffers.
                    _exit (127);
                }

                // This status tells the host only whether the second fork worked; the opener's own
                // exit status goes to the system.
                _exit (opener < 0 ? 1 : 0);
            }

            if (devNull >= 0)
                close (devNull);

            if (helper < 0)
                return false;

            int status = 0;
            // A signal can interrupt the wait with EINTR, in which case it is simply repeated.
            while (waitpid (helper, &status, 0) < 0)
                if (errno != EINTR)
                    return errno == ECHILD; // the host ignores SIGCHLD: the system reaped it

            return WIFEXITED (status) && WEXITSTATUS (status) == 0;
        }
       #endif
    }

    std::array<juce::String, numGuides> buildPaths (const juce::File& sharedDocuments)
    {
        std::array<juce::String, numGuides> paths;

        if (sharedDocuments == juce::File())
            return paths;

        const auto relative = ids::companyName + "/" + ids::productName + "/User Guides/" + ids::productName + " User Guide-";

        // Index 0, for example, ends in "User Guide-EN_D.pdf".
        for (size_t i = 0; i < paths.size(); ++i)
            paths[i] = sharedDocuments.getChildFile (relative + fileNameEndings[i]).getFullPathName();

        return paths;
    }

    bool isOpenableGuide (const juce::File& file)
    {
        if (file == juce::File() || ! file.hasFileExtension ("pdf"))
            return false;

       #if JUCE_WINDOWS
        return file.existsAsFile();
       #else
        // existsAsFile would also accept a pipe or a device.
        struct stat info {};
        return stat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
       #endif
    }

    juce::StringArray openerCommand (const juce::String& document)
    {
       #if JUCE_WINDOWS
        return { "open", document };
       #elif JUCE_MAC
        return { "/usr/bin/open", document };
       #else
        return { "xdg-open", document };
       #endif
    }

    Launcher setLauncher (Launcher launcher)
    {
        const std::lock_guard<std::mutex> lock (launcherLock);
        // The swap happens under the lock, and handing back the old launcher lets the caller
        // restore it later.
        return std::exchange (customLauncher, std::move (launcher));
    }

    bool launch (const juce::StringArray& command)
    {
        // The launcher is copied under the lock but called after its release, so a slow one blocks
        // nobody and one that calls setLauncher does not deadlock.
        Launcher launcher;
        {
            const std::lock_guard<std::mutex> lock (launcherLock);
            launcher = customLauncher;
        }

        return launcher ? launcher (command) : startWithPlatform (command);
    }

    OpenResult openGuide (const juce::String& path)
    {
        // juce::File expects an absolute path, so a relative one is turned away before the object
        // is built.
        if (path.isEmpty() || ! juce::File::isAbsolutePath (path))
            return OpenResult::missing;

        const juce::File file (path);
        if (! isOpenableGuide (file))
            return OpenResult::missing;

        return launch (openerCommand (file.getFullPathName())) ? OpenResult::opened : OpenResult::notStarted;
    }

    bool openWebPage (const juce::String& address)
    {
        // Passing true keeps the address's query parameters in the text.
        const auto text = juce::URL (address.trim()).toString (true);
        if (text.isEmpty())
            return false;

        return launch (openerCommand (text));
    }

    juce::String makerWebAddress()
    {
        return juce::String (CORVEL_MAKER_WEB_ADDRESS).trim();
    }

    juce::String quickGuideAddress (const juce::String& site)
    {
        const auto base = site.trim();
        if (base.isEmpty())
            return {};

        // A slash is added only if the site lacks one, so both spellings lead to the same page.
        return (base.endsWithChar ('/') ? base : base + "/") + "K731_Corvel_Quick_Guide/";
    }
}
