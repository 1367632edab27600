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
// - Where replacing the file would change what it is to others (an owner or a group the saver
//   cannot give back, more than one name), the file itself takes the new content instead, once all
//   of it is written: at the commit its old content is first copied beside it (flushed, under a
//   name of its own), the file is then written from its start and flushed, and only then does the
//   copy go; a failure puts the old content back from the copy. A save killed while the file takes
//   the new content leaves the copy with the old content whole beside it.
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

struct stat;

// The moments of a commit that tests watch.
enum class TWriterStep {
    Named,      // the new content has just taken a temporary name of its own beside the target
    TargetCut,  // written in place: the old content is whole in its copy beside the target, which
                // has just been cut short to take the new content
    Complete,   // every byte is written (and flushed when asked); next the content takes a name (or,
                // written in place, the copy of the old content goes)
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
// puts it in the target's place (or into the target), and discard() or the destructor drop it,
// leaving the target as it was.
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
    // The file that holds the target's content after the commit may be run as a program.
    bool makeExecutable();
    // The target itself takes the new content at the commit (its old content copied beside it).
    bool inPlace() const { return targetFd_ >= 0; }

private:
    QString freshName(const std::function<int(const QByteArray &name)> &give, QByteArray &taken);
    QString nameTemporary(const std::function<int(const QByteArray &name)> &give);
    QString close();
    QString replaceTarget();
    QString openTarget(const struct stat &old, bool refuseUnwritable, bool &replaceInstead);
    int keepCopy(QString &failure);
    TWriteOutcome commitInPlace();
    int folder_ = -1;
    int fd_ = -1;
    QByteArray name_;            // the target's name in folder_
    QByteArray temporaryName_;   // the new content's own name in folder_, while it has one
    bool replaces_ = false;      // the target exists
    bool syncable_ = false;      // folder_ may be flushed (opened for reading, not only as a path)
    int unreadableFolder_ = 0;   // why folder_ could not be opened for reading
    int targetFd_ = -1;          // written in place: the target, open for reading and writing
    QByteArray copyName_;        // written in place: the name of the copy of its old content
    bool executable_ = false;    // written in place: the target is made executable at the commit
};
