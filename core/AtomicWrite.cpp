#include "AtomicWrite.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TWriterSeams &installedSeams()
{
    static TWriterSeams seams;
    return seams;
}

void reachStep(TWriterStep step)
{
    if (installedSeams().step)
        installedSeams().step(step);
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A descriptor closed when it goes.
class TDescriptor {
public:
    explicit TDescriptor(int fd = -1) : fd_(fd) {}
    ~TDescriptor() { reset(); }
    TDescriptor(TDescriptor &&other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    TDescriptor &operator=(TDescriptor &&other) noexcept
    {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int release() { return std::exchange(fd_, -1); }
    void reset()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// The kernel follows at most this many links in one path; so does the walk below.
constexpr int MaxLinks = 40;

// The folder (a path descriptor) and the name of the file a write to path replaces: the file the
// kernel reaches through path, found by following each final link from its own folder (the
// kernel walks the folders of each step). The kernel is asked to follow the rest first, so that
// a link it refuses to follow (a link in a shared sticky folder, with protected links) stops the
// save with its reason. 0 on success, else the error.
int resolveTarget(QByteArray path, TDescriptor &folder, QByteArray &name)
{
    TDescriptor base;   // the folder of the link being followed; the current folder at first
    for (int links = 0; links <= MaxLinks; ++links) {
        const qsizetype slash = path.lastIndexOf('/');
        const QByteArray folderPart = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
        const QByteArray last = path.mid(slash + 1);
        if (last.isEmpty() || last == "." || last == "..")
            return EISDIR;
        TDescriptor dir(::openat(base.valid() ? base.get() : AT_FDCWD, folderPart.constData(),
                                 O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!dir.valid())
            return errno;
        if (TDescriptor reached(::openat(dir.get(), last.constData(), O_PATH | O_CLOEXEC)); !reached.valid()
            && errno != ENOENT)
            return errno;
        char target[PATH_MAX];
        const ssize_t length = ::readlinkat(dir.get(), last.constData(), target, sizeof target);
        if (length < 0) {
            // Not a link (EINVAL), or no such entry (a new file): the file itself.
            if (errno != EINVAL && errno != ENOENT)
                return errno;
            folder = std::move(dir);
            name = last;
            return 0;
        }
        if (length >= qsizetype(sizeof target))
            return ENAMETOOLONG;
        path = QByteArray(target, int(length));
        base = std::move(dir);
    }
    return ELOOP;
}

// Gives the new file the replaced file's owner and group where this user may; the system's
// refusal (EPERM: another owner for a user who is not root, a group the user is not in) leaves
// the user's own, as for any file the user makes.
void keepOwner(int fd, const struct stat &old)
{
    if (old.st_uid == ::geteuid() && old.st_gid == ::getegid())
        return;
    if (::fchown(fd, old.st_uid, old.st_gid) != 0)
        ::fchown(fd, uid_t(-1), old.st_gid);
}

// The temporary name beside name: name, "." and six random letters, name cut to at most limit
// bytes (never inside a character) first.
QByteArray temporaryName(const QByteArray &name, qsizetype limit)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    qsizetype cut = std::min(limit, name.size());
    while (cut > 0 && cut < name.size() && (uchar(name.at(cut)) & 0xC0) == 0x80)
        --cut;
    QByteArray temporary = name.left(cut) + '.';
    for (int i = 0; i < 6; ++i)
        temporary += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return temporary;
}

constexpr qsizetype TemporarySuffixSize = 7;

// The next, shorter limit for the name part of a temporary name after the folder refused one as
// too long; false when there is no shorter one.
bool shorter(qsizetype &limit)
{
    if (limit == 0)
        return false;
    limit = limit > NAME_MAX - TemporarySuffixSize ? NAME_MAX - TemporarySuffixSize : limit / 2;
    return true;
}

// Gives the open, unnamed file fd the name name in folder.
int linkUnnamed(int fd, int folder, const QByteArray &name)
{
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    if (::linkat(AT_FDCWD, self, folder, name.constData(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    if (errno != ENOENT)   // ENOENT: no /proc; the kernel's own way needs more rights
        return errno;
    return ::linkat(fd, "", folder, name.constData(), AT_EMPTY_PATH) == 0 ? 0 : errno;
}

} // namespace

TScopedWriterSeams::TScopedWriterSeams(TWriterSeams seams) : previous_(std::move(installedSeams()))
{
    installedSeams() = std::move(seams);
}

TScopedWriterSeams::~TScopedWriterSeams()
{
    installedSeams() = std::move(previous_);
}

TAtomicFile::~TAtomicFile()
{
    discard();
}

QString TAtomicFile::open(const QString &path, bool refuseUnwritable)
{
    TDescriptor folder;
    if (const int error = resolveTarget(QFile::encodeName(path), folder, name_))
        return systemReason(error);
    struct stat old {};
    if (::fstatat(folder.get(), name_.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISDIR(old.st_mode))
            return systemReason(EISDIR);
        replaces_ = S_ISREG(old.st_mode);
    } else if (errno != ENOENT) {
        return systemReason(errno);
    }
    if (refuseUnwritable && replaces_ && ::faccessat(folder.get(), name_.constData(), W_OK, 0) != 0)
        return QStringLiteral("the existing file is not writable");
    // The folder opened for reading can be flushed; a folder this user may only enter and write
    // is still written, without the flush.
    TDescriptor readable(::openat(folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    syncable_ = readable.valid();
    folder_ = syncable_ ? readable.release() : folder.release();

    // A new file gets the mode of any new file (0666 less the umask, or the folder's default);
    // a replaced file's content is private to this user until it carries the old file's mode.
    const unsigned mode = replaces_ ? 0600 : 0666;
    fd_ = installedSeams().noUnnamedFiles ? -1 : ::openat(folder_, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
    if (fd_ < 0 && !installedSeams().noUnnamedFiles && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return systemReason(errno);
    // Where the file system has no unnamed files: a named temporary file, made anew (never
    // someone else's file).
    if (fd_ < 0) {
        const QString failure = nameTemporary([&](const QByteArray &name) {
            fd_ = ::openat(folder_, name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            return fd_ >= 0 ? 0 : errno;
        });
        if (!failure.isEmpty())
            return failure;
    }
    if (replaces_) {
        keepOwner(fd_, old);
        // After the owner: a change of owner clears the set-user and set-group marks.
        ::fchmod(fd_, old.st_mode & 07777);
    }
    return QString();
}

// Gives the new content a temporary name beside the target: give(name) makes the entry (0, or the
// error); a name taken meanwhile is tried again with other letters, a name the folder refuses as
// too long shorter.
QString TAtomicFile::nameTemporary(const std::function<int(const QByteArray &name)> &give)
{
    qsizetype limit = name_.size();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = temporaryName(name_, limit);
        const int error = give(name);
        if (error == 0) {
            temporaryName_ = name;
            reachStep(TWriterStep::Named);
            return QString();
        }
        if (error == ENAMETOOLONG ? !shorter(limit) : error != EEXIST)
            return systemReason(error);
    }
    return QStringLiteral("no unique temporary name");
}

QString TAtomicFile::close()
{
    const int fd = std::exchange(fd_, -1);
    return ::close(fd) == 0 ? QString() : systemReason(errno);
}

// The new content takes the target's name: a new file is linked in under it at once where it is
// unnamed; otherwise it is renamed over the target from its temporary name, in one step.
QString TAtomicFile::replaceTarget()
{
    const bool unnamed = temporaryName_.isEmpty();
    if (unnamed && !replaces_) {
        const int error = linkUnnamed(fd_, folder_, name_);
        if (error == 0) {
            if (QString failure = close(); !failure.isEmpty()) {
                ::unlinkat(folder_, name_.constData(), 0);
                return failure;
            }
            return QString();
        }
        if (error != EEXIST)   // a file made meanwhile is replaced as any other
            return systemReason(error);
    }
    if (unnamed) {
        const QString failure =
            nameTemporary([this](const QByteArray &name) { return linkUnnamed(fd_, folder_, name); });
        if (!failure.isEmpty())
            return failure;
    }
    if (QString failure = close(); !failure.isEmpty())
        return failure;
    if (::renameat(folder_, temporaryName_.constData(), folder_, name_.constData()) != 0)
        return systemReason(errno);
    temporaryName_.clear();
    return QString();
}

QString TAtomicFile::commit(bool flushed)
{
    QString failure;
    if (fd_ < 0)
        failure = QStringLiteral("the file cannot be written");
    // A flushed file's bytes are on the disc before it takes the target's name ...
    else if (flushed && ::fsync(fd_) != 0)
        failure = systemReason(errno);
    if (failure.isEmpty()) {
        reachStep(TWriterStep::Complete);
        failure = replaceTarget();
    }
    // ... and its name is, once it has it.
    if (failure.isEmpty() && flushed && syncable_) {
        const int synced = installedSeams().syncFolder ? installedSeams().syncFolder(folder_) : ::fsync(folder_);
        // A folder that cannot be flushed (a file system without it) is no failure of the save.
        if (synced != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP && errno != EBADF)
            failure = systemReason(errno);
    }
    if (!failure.isEmpty())
        discard();
    else if (folder_ >= 0)
        ::close(std::exchange(folder_, -1));
    return failure;
}

void TAtomicFile::discard()
{
    if (fd_ >= 0)
        ::close(std::exchange(fd_, -1));
    if (folder_ >= 0) {
        if (!temporaryName_.isEmpty())
            ::unlinkat(folder_, temporaryName_.constData(), 0);
        ::close(std::exchange(folder_, -1));
    }
    temporaryName_.clear();
}
