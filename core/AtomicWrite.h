// Replacing a file whole, as safely as the system allows: the writer behind TFileStream's
// createWrite and SaveWholeFile.
//
// - The file replaced is the one the kernel reaches through the path: every link on the way is
//   followed where it lies (a relative link from its own folder), the links stay links, and a
//   link to a missing file gets that file made. The kernel is asked first, so its rules for
//   links apply (links in shared sticky folders among them).
// - The new content is written to an unnamed file in the target's folder (O_TMPFILE) that takes
//   a name only when it is complete; where the file system has no unnamed files (FAT), to a named
//   temporary file that is removed on every failure. Either way it carries its final mode, owner,
//   group, access ACL and user attributes from the start (those of the file it replaces, whatever
//   the folder hands a new file: its group, its default ACL), so it is never open to anyone the
//   final file is not. Where the system refuses one of them, the file is left no more open than
//   the old one was.
// - A target that is there but is not a regular file (a named pipe, a device, a socket, a folder)
//   is refused and left as it is.
// - Everything is done relative to the folder's descriptor, so a path near PATH_MAX is written;
//   a temporary name the folder refuses as too long is cut shorter and tried again.
// - A flushed commit flushes the file before it takes the target's name and the folder after; a
//   folder that cannot be flushed then (also one this user may write but not read, which cannot be
//   opened to be flushed) is told apart from a failure (WriteOutcome.h): the file already holds the
//   new content.
#pragma once

#include "WriteOutcome.h"

#include <QByteArray>
#include <QString>

#include <functional>

// The moments of a commit that tests watch.
enum class TWriterStep {
    Named,      // the new content has just taken a temporary name of its own beside the target
    Complete,   // every byte is written (and flushed when asked); next the content takes a name
};

// What tests put in place of the writer's system calls and moments.
struct TWriterSeams {
    std::function<void(TWriterStep step)> step;
    std::function<int(int folder)> syncFolder;   // the folder's flush after the rename: 0 or the error
    // Asked before the new file's extended attribute name is set or removed: 0 lets the system
    // answer, an error number is taken as the system's refusal.
    std::function<int(const char *name)> changeAttribute;
    bool noUnnamedFiles = false;                 // as on a file system without O_TMPFILE
};

// Installs seams while it lives.
class TScopedWriterSeams {
public:
    explicit TScopedWriterSeams(TWriterSeams seams);
    ~TScopedWriterSeams();
    TScopedWriterSeams(const TScopedWriterSeams &) = delete;
    TScopedWriterSeams &operator=(const TScopedWriterSeams &) = delete;

private:
    TWriterSeams previous_;
};

// One replacement of a file: open() makes the file the new content goes to (handle()), commit()
// puts it in the target's place, and discard() or the destructor drop it, leaving the target.
class TAtomicFile {
public:
    TAtomicFile() = default;
    ~TAtomicFile();
    TAtomicFile(const TAtomicFile &) = delete;
    TAtomicFile &operator=(const TAtomicFile &) = delete;

    // Empty on success, else why not. refuseUnwritable: an existing target this user may not
    // write is refused.
    QString open(const QString &path, bool refuseUnwritable);
    int handle() const { return fd_; }
    // Written, or WrittenNotFlushed when only the folder's flush after the rename failed (the
    // target holds the new content); Failed with the target as it was.
    TWriteOutcome commit(bool flushed);
    void discard();

private:
    QString nameTemporary(const std::function<int(const QByteArray &name)> &give);
    QString close();
    QString replaceTarget();
    int folder_ = -1;
    int fd_ = -1;
    QByteArray name_;            // the target's name in folder_
    QByteArray temporaryName_;   // the new content's own name in folder_, while it has one
    bool replaces_ = false;      // the target exists
    bool syncable_ = false;      // folder_ may be flushed (opened for reading, not only as a path)
    int unreadableFolder_ = 0;   // why folder_ could not be opened for reading
};
