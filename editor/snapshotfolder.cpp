#include "snapshotfolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char Prefix[] = "vireldo-undo-";

// The system's temporary folder as the user named it: Qt's tempPath() is empty when TMPDIR names
// no folder, which would put the snapshots at the root.
QByteArray ParentFolder(const QString &parent)
{
    QString folder = parent;
    if (folder.isEmpty())
        folder = qEnvironmentVariable("TMPDIR");
    if (folder.isEmpty())
        folder = QStringLiteral("/tmp");
    return QFile::encodeName(QDir::cleanPath(folder));
}

bool SameNode(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The names in the open folder fd, without "." and "..".
std::vector<QByteArray> EntriesOf(int fd)
{
    std::vector<QByteArray> names;
    const int own = ::dup(fd);
    if (own < 0)
        return names;
    DIR *dir = ::fdopendir(own);
    if (!dir) {
        ::close(own);
        return names;
    }
    ::rewinddir(dir);   // the copy shares its place in the folder with fd
    while (const dirent *entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    return names;
}

// Removes everything in the open folder fd (folders in it with what they hold; links are removed,
// never followed).
void EmptyFolder(int fd, int depth = 0)
{
    for (const QByteArray &name : EntriesOf(fd)) {
        if (::unlinkat(fd, name.constData(), 0) == 0 || depth > 8)
            continue;
        const int inner = ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (inner < 0)
            continue;
        EmptyFolder(inner, depth + 1);
        ::close(inner);
        ::unlinkat(fd, name.constData(), AT_REMOVEDIR);
    }
}

// Removes the folder name of parent, open and locked as fd, while the name still leads to it.
bool RemoveHeld(int parent, const char *name, int fd)
{
    struct stat held {}, named {};
    if (::fstat(fd, &held) != 0 || ::fstatat(parent, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !SameNode(held, named))
        return false;
    EmptyFolder(fd);
    return ::unlinkat(parent, name, AT_REMOVEDIR) == 0;
}

TSnapshotFolder &EditorFolder()
{
    static TSnapshotFolder folder;
    return folder;
}

} // namespace

TSnapshotFolder::~TSnapshotFolder()
{
    remove();
}

bool TSnapshotFolder::make(const QString &parent)
{
    remove();
    parent_ = ParentFolder(parent);
    makeError_ = 0;
    QByteArray pattern = parent_;
    if (!pattern.endsWith('/'))
        pattern += '/';
    pattern += QByteArray(Prefix) + "XXXXXX";
    for (int attempt = 0; attempt < 20; ++attempt) {
        QByteArray made = pattern;
        if (!::mkdtemp(made.data())) {
            makeError_ = errno;
            return false;
        }
        // Locked before it counts as this process's: another editor's start that locks it first
        // removes it, which is seen below, and a new one is made.
        const int fd = ::open(made.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat held {}, named {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0
            && ::lstat(made.constData(), &named) == 0 && SameNode(held, named)) {
            path_ = made;
            lock_ = fd;
            maker_ = ::getpid();
            return true;
        }
        ::close(fd);
    }
    makeError_ = EAGAIN;
    return false;
}

QString TSnapshotFolder::makeFailure() const
{
    return QStringLiteral("The folder for the undo information could not be made in \"%1\": %2")
        .arg(QFile::decodeName(parent_), QString::fromLocal8Bit(std::strerror(makeError_)));
}

QString TSnapshotFolder::path() const
{
    struct stat held {}, named {};
    if (lock_ < 0 || ::fstat(lock_, &held) != 0 || ::lstat(path_.constData(), &named) != 0 || !SameNode(held, named))
        return QString();
    return QFile::decodeName(path_) + QLatin1Char('/');
}

void TSnapshotFolder::remove()
{
    if (lock_ < 0)
        return;
    if (maker_ != ::getpid()) {   // a copy of the maker's folder in a child process
        ::close(std::exchange(lock_, -1));
        path_.clear();
        return;
    }
    const qsizetype slash = path_.lastIndexOf('/');
    const QByteArray parent = slash <= 0 ? QByteArray("/") : path_.left(slash);
    const int parentFd = ::open(parent.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (parentFd >= 0) {
        RemoveHeld(parentFd, path_.constData() + slash + 1, lock_);
        ::close(parentFd);
    }
    ::close(std::exchange(lock_, -1));
    path_.clear();
}

QString EditorSnapshotFolder(bool make)
{
    TSnapshotFolder &folder = EditorFolder();
    QString path = folder.path();
    if (path.isEmpty() && make && folder.make())
        path = folder.path();
    return path;
}

QString EditorSnapshotFolderFailure()
{
    return EditorFolder().makeFailure();
}

void RemoveEditorSnapshotFolder()
{
    EditorFolder().remove();
}

int RemoveAbandonedSnapshotFolders(const QString &parent)
{
    const int top = ::open(ParentFolder(parent).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (top < 0)
        return 0;
    int removed = 0;
    for (const QByteArray &name : EntriesOf(top)) {
        if (!name.startsWith(Prefix))
            continue;
        const int fd = ::openat(top, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat folder {};
        // Held: its editor runs (or another start is removing it).
        if (::fstat(fd, &folder) == 0 && folder.st_uid == ::geteuid() && ::flock(fd, LOCK_EX | LOCK_NB) == 0
            && RemoveHeld(top, name.constData(), fd))
            ++removed;
        ::close(fd);
    }
    ::close(top);
    return removed;
}
