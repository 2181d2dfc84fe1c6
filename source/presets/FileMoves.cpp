#include "FileMoves.h"

#include "PresetFiles.h"

#include <filesystem>

#if JUCE_LINUX || JUCE_BSD
 #include <cerrno>
 #include <cstdio>
 #include <fcntl.h>
 #include <sys/stat.h>
#endif

namespace fileMoves
{
    namespace
    {
        std::filesystem::path pathOf (const juce::File& file)
        {
            return std::filesystem::u8path (file.getFullPathName().toRawUTF8());
        }

        // Also a dangling link is something a move must not replace.
        bool existsOrIsLink (const juce::File& file)
        {
            std::error_code error;
            return std::filesystem::exists (std::filesystem::symlink_status (pathOf (file), error));
        }

        bool isFolderOrInside (const juce::File& file, const juce::File& folder)
        {
            return folder != juce::File() && (file == folder || file.isAChildOf (folder));
        }

        struct FolderCopy
        {
            Links links;
            juce::File sourceRoot;        // resolved
            juce::File destinationRoot;

            bool copyEntry (const juce::File& source, const juce::File& destination) const
            {
                if (source.isSymbolicLink())
                {
                    if (links == Links::keepAsLinks)
                        return juce::File::createSymbolicLink (destination, source.getNativeLinkedTarget(), false);

                    // A link that leads nowhere has nothing to copy.
                    if (! source.exists())
                        return true;

                    const auto target = presetFiles::resolvedLocation (source);
                    if (isFolderOrInside (target, sourceRoot))
                    {
                        const auto inCopy = target == sourceRoot ? destinationRoot
                                                                 : destinationRoot.getChildFile (target.getRelativePathFrom (sourceRoot));
                        return juce::File::createSymbolicLink (destination, inCopy.getRelativePathFrom (destination.getParentDirectory()), false);
                    }

                    if (target.existsAsFile())
                        return target.copyFileTo (destination);

                    return true;
                }

                if (! source.isDirectory())
                    return source.copyFileTo (destination);

                if (! destination.createDirectory())
                    return false;

                for (const auto& entry : juce::RangedDirectoryIterator (source, false, "*", juce::File::findFilesAndDirectories))
                    if (! copyEntry (entry.getFile(), destination.getChildFile (entry.getFile().getFileName())))
                        return false;

                return true;
            }
        };

       #if JUCE_LINUX || JUCE_BSD
        // 0 on success, else the error. The kernel refuses an existing destination itself, so
        // nothing can appear there between a check and the rename.
        int renameWithoutReplacing (const juce::File& source, const juce::File& destination)
        {
            const auto* from = source.getFullPathName().toRawUTF8();
            const auto* to = destination.getFullPathName().toRawUTF8();

           #if JUCE_LINUX && defined (RENAME_NOREPLACE)
            if (::renameat2 (AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
                return 0;

            const auto error = errno;
            if (error != EINVAL && error != ENOSYS && error != ENOTSUP)
                return error;
           #endif

            // A file system that cannot refuse by itself: check first.
            if (existsOrIsLink (destination))
                return EEXIST;

            return ::rename (from, to) == 0 ? 0 : errno;
        }
       #endif
    }

    bool isSameFile (const juce::File& a, const juce::File& b)
    {
       #if JUCE_LINUX || JUCE_BSD
        // Links are not followed: a link named like its target is another file, and renaming
        // it over the target would replace the target.
        struct stat first, second;
        return ::lstat (a.getFullPathName().toRawUTF8(), &first) == 0
            && ::lstat (b.getFullPathName().toRawUTF8(), &second) == 0
            && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
       #else
        std::error_code error;
        const auto same = std::filesystem::equivalent (pathOf (a), pathOf (b), error);
        return ! error && same;
       #endif
    }

    bool moveWithoutReplacing (const juce::File& source, const juce::File& destination)
    {
        if (source == juce::File() || destination == juce::File() || ! existsOrIsLink (source))
            return false;

        if (source.getFullPathName() == destination.getFullPathName())
            return true;

        if (existsOrIsLink (destination))
        {
            if (! isSameFile (source, destination))
                return false;

            // The same file under another letter case: only its name changes.
           #if JUCE_LINUX || JUCE_BSD
            return ::rename (source.getFullPathName().toRawUTF8(), destination.getFullPathName().toRawUTF8()) == 0;
           #else
            return source.moveFileTo (destination);
           #endif
        }

       #if JUCE_LINUX || JUCE_BSD
        const auto error = renameWithoutReplacing (source, destination);
        if (error == 0)
            return true;

        if (error != EXDEV)
            return false;

        // Another file system: copy, and remove the original once the copy is complete.
        if (! copyWithoutReplacing (source, destination, Links::keepAsLinks))
            return false;

        if (! source.isDirectory())
        {
            if (source.deleteFile())
                return true;

            destination.deleteFile();
            return false;
        }

        // A folder that could only be removed in part: the complete copy stays, so that
        // nothing is lost, and the move counts as failed.
        return source.deleteRecursively();
       #else
        return source.moveFileTo (destination);
       #endif
    }

    bool copyWithoutReplacing (const juce::File& source, const juce::File& destination, Links links)
    {
        if (source == juce::File() || destination == juce::File() || ! existsOrIsLink (source)
            || existsOrIsLink (destination) || ! destination.getParentDirectory().isDirectory())
            return false;

        const auto keepLink = links == Links::keepAsLinks && source.isSymbolicLink();

        if (source.isDirectory() && ! keepLink)
        {
            const auto hidden = destination.getParentDirectory()
                                           .getNonexistentChildFile ("." + destination.getFileName() + "_copy", {}, false);

            // A linked folder is copied as the folder it points at.
            const auto root = presetFiles::resolvedLocation (source);
            const FolderCopy copy { links, root, hidden };
            if (root != juce::File() && root.isDirectory() && copy.copyEntry (root, hidden) && moveWithoutReplacing (hidden, destination))
                return true;

            hidden.deleteRecursively();
            return false;
        }

        if (! keepLink && ! source.existsAsFile())
            return false;

        // A "."-prefixed preset file beside the destination: a leftover of an interrupted copy
        // is swept away by the next search for presets. A linked file is copied as the file it
        // points at (copyFileTo reads through the link).
        juce::TemporaryFile temporary (destination, juce::TemporaryFile::useHiddenFile);
        const auto copied = keepLink ? juce::File::createSymbolicLink (temporary.getFile(), source.getNativeLinkedTarget(), false)
                                     : source.copyFileTo (temporary.getFile());
        return copied && moveWithoutReplacing (temporary.getFile(), destination);
    }
}
