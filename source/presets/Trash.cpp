/*
 * Moves a file or folder to the trash and reports whether that worked. On Linux and BSD,
 * moveToTrash finds the home trash, creates its folders, then tries numbered names until one is
 * free in both "files" and "info". The info file is written before the entry is moved, because its
 * exclusive creation is what claims the name; later failures delete it again. A plain rename does
 * the move, with copy and delete as the way across file systems. On other platforms the work is
 * left to JUCE.
 */
#include "Trash.h"

#include "FileMoves.h"

#if JUCE_LINUX || JUCE_BSD
 #include <cerrno>
 #include <cstdlib>
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace trash
{
   #if JUCE_LINUX || JUCE_BSD
    namespace
    {
        // Creates one level only, readable by the owner alone; the parent must exist. The second
        // isDirectory covers another program creating the folder between the check and mkdir.
        bool makePrivateFolder (const juce::File& folder)
        {
            if (folder.isDirectory())
                return true;

            return ::mkdir (folder.getFullPathName().toRawUTF8(), 0700) == 0 || folder.isDirectory();
        }

        // lstat looks at the link itself, so a link whose target is gone still counts as existing
        // and can be trashed, or can occupy a name.
        bool existsOrIsLink (const juce::File& file)
        {
            struct stat info;
            return ::lstat (file.getFullPathName().toRawUTF8(), &info) == 0;
        }

        // For "Pad.preset" the first attempt keeps the name, the second gives "Pad (2).preset".
        juce::String candidateName (const juce::File& original, int attempt)
        {
            if (attempt == 1)
                return original.getFileName();

            return original.getFileNameWithoutExtension() + " (" + juce::String (attempt) + ")" + original.getFileExtension();
        }

        // Escaping also turns a line break in a file name into "%0A", so a name cannot add lines
        // of its own. The date is local time.
        juce::String infoText (const juce::File& original)
        {
            return "[Trash Info]\n"
                   "Path=" + escapePath (original.getFullPathName()) + "\n"
                   "DeletionDate=" + juce::Time::getCurrentTime().formatted ("%Y-%m-%dT%H:%M:%S") + "\n";
        }

        // nameTaken lets the caller go on to the next name; failed makes it give up, since another
        // name would not help.
        enum class Reservation { made, nameTaken, failed };

        // Creating the info file exclusively reserves the name: two programs trashing files
        // of the same name at once never pick the same one.
        Reservation writeInfoExclusively (const juce::File& infoFile, const juce::String& text)
        {
            const auto handle = ::open (infoFile.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL, 0600);
            if (handle < 0)
                return errno == EEXIST ? Reservation::nameTaken : Reservation::failed;

            const auto size = (ssize_t) text.getNumBytesAsUTF8();
            const auto written = ::write (handle, text.toRawUTF8(), (size_t) size);
            // A failed close counts as a failed write, because some file systems report write
            // errors only then.
            const auto closed = ::close (handle) == 0;

            if (written != size || ! closed)
            {
                // Gives the name free again and leaves no half-written info behind.
                infoFile.deleteFile();
                return Reservation::failed;
            }

            return Reservation::made;
        }
    }

    juce::File getHomeTrashFolder()
    {
        if (const auto* dataHome = std::getenv ("XDG_DATA_HOME"))
        {
            const auto path = juce::String::fromUTF8 (dataHome);
            if (juce::File::isAbsolutePath (path))
                return juce::File (path).getChildFile ("Trash");
        }

        const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
        if (home == juce::File())
            return {};

        return home.getChildFile (".local/share/Trash");
    }

    juce::String escapePath (const juce::String& absolutePath)
    {
        static const char* const hex = "0123456789ABCDEF";
        juce::String escaped;

        for (auto* p = absolutePath.toRawUTF8(); *p != 0; ++p)
        {
            // Works on UTF-8 bytes, so one character may give several escapes: a space becomes
            // "%20", "é" becomes "%C3%A9". The unsigned type keeps bytes from 0x80 up from giving
            // a negative index into hex.
            const auto byte = (unsigned char) *p;
            const auto unreserved = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z')
                                 || (byte >= '0' && byte <= '9')
                                 || byte == '-' || byte == '_' || byte == '.' || byte == '~' || byte == '/';
            if (unreserved)
                escaped << (char) byte;
            else
                escaped << '%' << hex[byte >> 4] << hex[byte & 15];
        }

        return escaped;
    }

    bool moveToTrash (const juce::File& fileOrFolder)
    {
        if (fileOrFolder == juce::File() || ! existsOrIsLink (fileOrFolder))
            return false;

        const auto trashFolder = getHomeTrashFolder();
        // Refuses the trash itself and any folder that contains it, which would have to be moved
        // into itself.
        if (trashFolder == juce::File() || trashFolder == fileOrFolder || trashFolder.isAChildOf (fileOrFolder))
            return false;

        const auto filesFolder = trashFolder.getChildFile ("files");
        const auto infoFolder = trashFolder.getChildFile ("info");

        // The order matters: each folder is the parent of those created after it, and
        // makePrivateFolder does not create parents.
        if (! trashFolder.getParentDirectory().createDirectory()
            || ! makePrivateFolder (trashFolder) || ! makePrivateFolder (filesFolder) || ! makePrivateFolder (infoFolder))
            return false;

        const auto text = infoText (fileOrFolder);

        for (int attempt = 1; attempt < 10000; ++attempt)
        {
            const auto name = candidateName (fileOrFolder, attempt);
            const auto destination = filesFolder.getChildFile (name);
            const auto infoFile = infoFolder.getChildFile (name + ".trashinfo");

            // An entry may sit in "files" without an info file, so both places are checked. Doing
            // it first avoids writing an info file for a name that is plainly taken.
            if (existsOrIsLink (destination))
                continue;

            const auto reservation = writeInfoExclusively (infoFile, text);
            if (reservation == Reservation::nameTaken)
                continue;

            if (reservation == Reservation::failed)
                return false;

            // Looks again now that the name is reserved, because rename would silently replace a
            // file that appeared in the meantime.
            if (existsOrIsLink (destination))
            {
                infoFile.deleteFile();
                continue;
            }

            if (::rename (fileOrFolder.getFullPathName().toRawUTF8(), destination.getFullPathName().toRawUTF8()) == 0)
                return true;

            // The trash lies on another file system: copy into it, and remove the original
            // only once the copy is complete. A complete copy stays in the trash with its
            // info even when the original cannot be removed entirely.
            if (errno == EXDEV)
            {
                // Links inside a folder go into the trash as links: following them could
                // copy whatever they point at, or never end in a loop of links.
                if (fileMoves::copyWithoutReplacing (fileOrFolder, destination, fileMoves::Links::keepAsLinks))
                    return fileOrFolder.isDirectory() && ! fileOrFolder.isSymbolicLink() ? fileOrFolder.deleteRecursively()
                                                                                         : fileOrFolder.deleteFile();
            }

            // Nothing arrived under this name, so its info file must not stay behind and describe
            // a missing entry.
            infoFile.deleteFile();
            return false;
        }

        return false;
    }
   #else
    bool moveToTrash (const juce::File& fileOrFolder)
    {
        // JUCE's moveToTrash also returns true for a file that does not exist, so existence is
        // checked first.
        return fileOrFolder != juce::File() && fileOrFolder.exists() && fileOrFolder.moveToTrash();
    }
   #endif
}
