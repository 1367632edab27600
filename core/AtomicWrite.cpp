#include "AtomicWrite.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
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

// Why a target that is there cannot be replaced: it is not a regular file.
QString notARegularFile(mode_t mode)
{
    const char *what = S_ISDIR(mode) ? "a folder"
        : S_ISFIFO(mode)             ? "a named pipe (FIFO)"
        : S_ISCHR(mode)              ? "a character device"
        : S_ISBLK(mode)              ? "a block device"
        : S_ISSOCK(mode)             ? "a socket"
                                     : nullptr;
    if (!what)
        return QStringLiteral("it is not a regular file, and is left as it is");
    return QStringLiteral("it is %1, not a regular file, and is left as it is").arg(QLatin1String(what));
}

QString folderNotWritable(int error)
{
    return QStringLiteral("the folder is not writable (%1)").arg(systemReason(error));
}

// The system's refusals to make a file in a folder.
bool folderRefuses(int error)
{
    return error == EACCES || error == EPERM || error == EROFS;
}

const char *const AccessAclName = "system.posix_acl_access";

// The access ACL as the kernel stores it: a 4-byte header, then entries of a 16-bit tag, 16-bit
// permissions and a 32-bit id, little-endian. The owning group's entry has tag 4.
constexpr qsizetype AclHeaderSize = 4, AclEntrySize = 8;
constexpr std::uint16_t AclOwningGroup = 0x04;

// The owning group's permissions (rwx as 4, 2, 1) in acl; 0 when it has no such entry.
unsigned aclGroupPermissions(const QByteArray &acl)
{
    for (qsizetype at = AclHeaderSize; at + AclEntrySize <= acl.size(); at += AclEntrySize)
        if ((uchar(acl[at]) | uchar(acl[at + 1]) << 8) == AclOwningGroup)
            return uchar(acl[at + 2]) & 7;
    return 0;
}

// Leaves the owning group no more than permissions in acl.
void narrowAclGroup(QByteArray &acl, unsigned permissions)
{
    for (qsizetype at = AclHeaderSize; at + AclEntrySize <= acl.size(); at += AclEntrySize)
        if ((uchar(acl[at]) | uchar(acl[at + 1]) << 8) == AclOwningGroup) {
            acl[at + 2] = char(uchar(acl[at + 2]) & permissions);
            acl[at + 3] = 0;
        }
}

// The extended attributes a replaced file hands on to the new one: its access ACL and its user
// attributes.
struct TKeptAttributes {
    bool known = false;   // they could be read
    QByteArray acl;       // empty: the file has none
    std::vector<std::pair<QByteArray, QByteArray>> user;
};

// One way of reading a file's extended attributes: get(name, buffer, size) and list(buffer, size),
// as getxattr and listxattr answer.
struct TAttributeReader {
    std::function<ssize_t(const char *name, void *value, size_t size)> get;
    std::function<ssize_t(char *names, size_t size)> list;
};

// Reads an attribute or the list of names whole, whatever its size (it may grow between the
// calls). 0, or the error.
int readWhole(const std::function<ssize_t(char *buffer, size_t size)> &read, QByteArray &value)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0)
            return errno;
        value.resize(size);
        const ssize_t got = read(value.data(), size_t(value.size()));
        if (got >= 0) {
            value.resize(got);
            return 0;
        }
        if (errno != ERANGE)
            return errno;
    }
    return ERANGE;
}

TKeptAttributes readAttributes(const TAttributeReader &reader)
{
    TKeptAttributes kept;
    QByteArray names;
    if (const int error = readWhole(reader.list, names); error != 0) {
        // A file system without extended attributes: there are none to hand on.
        kept.known = error == ENOTSUP || error == EOPNOTSUPP;
        return kept;
    }
    // The ACL is asked for by name: not every file system lists it.
    const int aclError = readWhole([&](char *b, size_t n) { return reader.get(AccessAclName, b, n); }, kept.acl);
    if (aclError != 0) {
        kept.acl.clear();
        if (aclError != ENODATA && aclError != ENOTSUP && aclError != EOPNOTSUPP)
            return kept;
    }
    for (const QByteArray &name : names.split('\0')) {
        if (!name.startsWith("user."))
            continue;
        QByteArray value;
        if (readWhole([&](char *b, size_t n) { return reader.get(name.constData(), b, n); }, value) == 0)
            kept.user.emplace_back(name, value);
    }
    kept.known = true;
    return kept;
}

// The replaced file's attributes, read through its descriptor under /proc (no read access to the
// file needed), else through the file opened for reading.
TKeptAttributes readAttributes(int folder, const QByteArray &name)
{
    TDescriptor file(::openat(folder, name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!file.valid())
        return {};
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", file.get());
    if (::access(self, F_OK) == 0)
        return readAttributes({[&](const char *n, void *v, size_t s) { return ::getxattr(self, n, v, s); },
                               [&](char *n, size_t s) { return ::listxattr(self, n, s); }});
    TDescriptor readable(::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!readable.valid())
        return {};
    const int fd = readable.get();
    return readAttributes({[fd](const char *n, void *v, size_t s) { return ::fgetxattr(fd, n, v, s); },
                           [fd](char *n, size_t s) { return ::flistxattr(fd, n, s); }});
}

// Sets (value given) or removes the new file's attribute name: 0, or the system's refusal. A
// removal of what is not there is no refusal.
int changeAttribute(int fd, const char *name, const QByteArray *value)
{
    int error = installedSeams().changeAttribute ? installedSeams().changeAttribute(name) : 0;
    if (error == 0) {
        const int done = value ? ::fsetxattr(fd, name, value->constData(), size_t(value->size()), 0)
                               : ::fremovexattr(fd, name);
        error = done == 0 ? 0 : errno;
    }
    if (!value && (error == ENODATA || error == ENOTSUP || error == EOPNOTSUPP))
        return 0;
    return error;
}

// Gives the new file the replaced file's owner and group, mode, access ACL and user attributes.
// The group compared is the one the new file actually got (a setgid folder hands it its own), not
// the saver's. Where the system refuses, the file is left no more open than the old one:
// - another owner (a saver who is not root): the saver's own, as for any file the saver makes;
// - another group (one the saver is not in): that group gets no more than everyone else had;
// - the ACL cannot be copied: the owning group keeps what the ACL gave it, named users lose
//   theirs; an inherited ACL that cannot be removed, or attributes that could not be read, leave
//   the group nothing (the mode's group bits would open the inherited entries).
void keepAccess(int fd, const struct stat &old, const TKeptAttributes &kept)
{
    struct stat now {};
    bool known = ::fstat(fd, &now) == 0;
    if (known && (now.st_uid != old.st_uid || now.st_gid != old.st_gid)) {
        if (::fchown(fd, old.st_uid, old.st_gid) != 0)
            ::fchown(fd, uid_t(-1), old.st_gid);
        known = ::fstat(fd, &now) == 0;
    }
    const bool groupKept = known && now.st_gid == old.st_gid;
    const mode_t others = old.st_mode & 07;
    // After the owner: a change of owner clears the set-user and set-group marks. They are set
    // again only for the owner and group they were given for.
    mode_t mode = old.st_mode & 07777;
    if (!known || now.st_uid != old.st_uid)
        mode &= ~mode_t(S_ISUID);
    if (!groupKept)
        mode &= ~mode_t(S_ISGID);
    bool groupClosed = !kept.known;
    if (!kept.acl.isEmpty()) {
        QByteArray acl = kept.acl;
        if (!groupKept)
            narrowAclGroup(acl, others);
        // The ACL comes first and sets the mode's permission bits (its mask the group's); the mode
        // then adds only its marks (set-user, set-group, sticky). A mode set before would widen the
        // mask over the entries the folder's default ACL handed the new file, while it may have a
        // name that those users could open.
        if (changeAttribute(fd, AccessAclName, &acl) == 0) {
            struct stat withAcl {};
            if (::fstat(fd, &withAcl) == 0 && (mode & 07000) != 0)
                ::fchmod(fd, (mode & 07000) | (withAcl.st_mode & 0777));
            for (const auto &[name, value] : kept.user)
                changeAttribute(fd, name.constData(), &value);
            return;
        }
        mode = (mode & ~mode_t(070)) | mode_t((aclGroupPermissions(acl) & (mode >> 3) & 7) << 3);
    } else if (!groupKept) {
        mode &= ~mode_t(070) | mode_t(others << 3);
    }
    // No ACL of its own: none that the folder's default handed the new file either.
    if (changeAttribute(fd, AccessAclName, nullptr) != 0)
        groupClosed = true;
    if (groupClosed || !known)
        mode &= ~mode_t(070);
    ::fchmod(fd, mode);
    for (const auto &[name, value] : kept.user)
        changeAttribute(fd, name.constData(), &value);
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

// Gives the new file the replaced file's owner and group where the system lets this user: true
// when it has both (the group compared is the one it has, which a setgid folder may have handed it).
bool giveOwnerAndGroup(int fd, const struct stat &old)
{
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return false;
    if (now.st_uid == old.st_uid && now.st_gid == old.st_gid)
        return true;
    if (::fchown(fd, old.st_uid, old.st_gid) != 0)
        ::fchown(fd, uid_t(-1), old.st_gid);
    return ::fstat(fd, &now) == 0 && now.st_uid == old.st_uid && now.st_gid == old.st_gid;
}

// Makes the content of the file to that of the file from, both from their start: 0, or the error.
int copyContent(int from, int to)
{
    if (::ftruncate(to, 0) != 0)
        return errno;
    off_t in = 0, out = 0;
    for (;;) {
        const ssize_t copied = ::copy_file_range(from, &in, to, &out, size_t(1) << 30, 0);
        if (copied == 0)
            return 0;
        if (copied > 0 || errno == EINTR)
            continue;
        if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP && errno != EBADF)
            return errno;
        break;
    }
    // Where the kernel does not copy between the two: through a buffer, from where it got to.
    std::vector<char> buffer(std::size_t(1) << 20);
    for (;;) {
        const ssize_t got = ::pread(from, buffer.data(), buffer.size(), in);
        if (got == 0)
            return 0;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        for (ssize_t put = 0; put < got;) {
            const ssize_t written = ::pwrite(to, buffer.data() + put, size_t(got - put), out);
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            put += written;
            out += written;
        }
        in += got;
    }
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
        // Writing "over" a pipe, a device or a socket would put a file in its place.
        if (!S_ISREG(old.st_mode))
            return notARegularFile(old.st_mode);
        replaces_ = true;
    } else if (errno != ENOENT) {
        return systemReason(errno);
    }
    // The folder takes the new file and its name: a folder this user may not write is the
    // cause, whatever the file in it allows.
    if (::faccessat(folder.get(), ".", W_OK, AT_EACCESS) != 0)
        return folderNotWritable(errno);
    if (refuseUnwritable && replaces_ && ::faccessat(folder.get(), name_.constData(), W_OK, AT_EACCESS) != 0)
        return errno == EROFS ? folderNotWritable(errno)
                              : QStringLiteral("the existing file is not writable (%1)").arg(systemReason(errno));
    const TKeptAttributes kept = replaces_ ? readAttributes(folder.get(), name_) : TKeptAttributes();
    // The folder opened for reading can be flushed; a folder this user may only enter and write
    // is still written, without the flush.
    TDescriptor readable(::openat(folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    syncable_ = readable.valid();
    unreadableFolder_ = syncable_ ? 0 : errno;
    folder_ = syncable_ ? readable.release() : folder.release();

    // A new file gets the mode of any new file (0666 less the umask, or the folder's default);
    // a replaced file's content is private to this user until it carries the old file's access.
    const unsigned mode = replaces_ ? 0600 : 0666;
    fd_ = installedSeams().noUnnamedFiles ? -1 : ::openat(folder_, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
    if (fd_ < 0 && !installedSeams().noUnnamedFiles && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return folderRefuses(errno) ? folderNotWritable(errno) : systemReason(errno);
    // Where the file system has no unnamed files: a named temporary file, made anew (never
    // someone else's file).
    if (fd_ < 0) {
        int refused = 0;
        const QString failure = nameTemporary([&](const QByteArray &name) {
            fd_ = ::openat(folder_, name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            refused = fd_ >= 0 ? 0 : errno;
            return refused;
        });
        if (!failure.isEmpty())
            return folderRefuses(refused) ? folderNotWritable(refused) : failure;
    }
    if (replaces_) {
        // Replacing a file with another name, or one whose owner or group this user cannot give
        // the new file, would change what it is to others: the file itself takes the new content.
        if (old.st_nlink > 1 || !giveOwnerAndGroup(fd_, old)) {
            bool replaceInstead = false;
            if (QString failure = openTarget(old, refuseUnwritable, replaceInstead); !failure.isEmpty())
                return failure;
        }
        keepAccess(fd_, old, kept);
    }
    return QString();
}

// Opens the target itself (targetFd_), which takes the new content at the commit. A writer that
// may replace a file this user cannot write (refuseUnwritable false) replaces it as any other
// (replaceInstead).
QString TAtomicFile::openTarget(const struct stat &old, bool refuseUnwritable, bool &replaceInstead)
{
    TDescriptor target(::openat(folder_, name_.constData(), O_RDWR | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (!target.valid()) {
        const int error = errno;
        if (error == EACCES && ::faccessat(folder_, name_.constData(), W_OK, AT_EACCESS) == 0)
            return QStringLiteral("its old content cannot be read to be kept beside it (%1)").arg(systemReason(error));
        if (!refuseUnwritable && (error == EACCES || error == EPERM || error == ETXTBSY)) {
            replaceInstead = true;
            return QString();
        }
        return QStringLiteral("the existing file is not writable (%1)").arg(systemReason(error));
    }
    struct stat now {};
    if (::fstat(target.get(), &now) != 0 || now.st_dev != old.st_dev || now.st_ino != old.st_ino)
        return QStringLiteral("another file took its name while it was being saved");
    targetFd_ = target.release();
    return QString();
}

// Copies the target's old content into a file of its own beside it: flushed, and named only then
// (where the file system has unnamed files), so a copy that has a name is whole; the name lasts a
// power cut before the target is touched. The copy's descriptor (copyName_ its name), or -1 with
// the failure.
int TAtomicFile::keepCopy(QString &failure)
{
    const auto failed = [&failure](const QString &why) {
        failure = QStringLiteral("its old content could not be copied beside it (%1)").arg(why);
        return -1;
    };
    int fd = installedSeams().noUnnamedFiles ? -1 : ::openat(folder_, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0 && !installedSeams().noUnnamedFiles && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return failed(systemReason(errno));
    QByteArray name;
    if (fd < 0) {
        const QString refused = freshName([&](const QByteArray &fresh) {
            fd = ::openat(folder_, fresh.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            return fd >= 0 ? 0 : errno;
        }, name);
        if (!refused.isEmpty())
            return failed(refused);
    }
    TDescriptor copy(fd);
    int error = copyContent(targetFd_, copy.get());
    if (error == 0 && ::fsync(copy.get()) != 0)
        error = errno;
    QString refused = error == 0 ? QString() : systemReason(error);
    if (refused.isEmpty() && name.isEmpty())
        refused = freshName([&](const QByteArray &fresh) { return linkUnnamed(copy.get(), folder_, fresh); }, name);
    if (!refused.isEmpty()) {
        if (!name.isEmpty())
            ::unlinkat(folder_, name.constData(), 0);
        return failed(refused);
    }
    if (syncable_)
        ::fsync(folder_);
    copyName_ = name;
    return copy.release();
}

// Written in place: the old content is copied beside the target, the target takes the new content
// from the file it was written to and is flushed (whatever the writer asked), and only then does
// the copy go. A failure on the way puts the old content back from the copy (or, where even that
// fails, says where the copy is).
TWriteOutcome TAtomicFile::commitInPlace()
{
    QString failure;
    TDescriptor copy(keepCopy(failure));
    bool copyNeeded = false;   // the copy holds the only whole old content
    if (copy.valid()) {
        if (::ftruncate(targetFd_, 0) != 0) {
            failure = systemReason(errno);
        } else {
            reachStep(TWriterStep::TargetCut);
            int error = copyContent(fd_, targetFd_);
            if (error == 0 && ::fsync(targetFd_) != 0)
                error = errno;
            if (error == 0) {
                if (executable_) {
                    struct stat now {};
                    if (::fstat(targetFd_, &now) == 0)
                        ::fchmod(targetFd_, (now.st_mode & 07777) | S_IXUSR | S_IXGRP | S_IXOTH);
                }
                reachStep(TWriterStep::Complete);
            } else {
                failure = systemReason(error);
                error = copyContent(copy.get(), targetFd_);
                if (error == 0 && ::fsync(targetFd_) != 0)
                    error = errno;
                copyNeeded = error != 0;
                if (copyNeeded)
                    failure += QStringLiteral("; its old content could not be put back (%1) and is kept beside it as \"%2\"")
                                   .arg(systemReason(error), QFile::decodeName(copyName_));
            }
        }
        if (!copyNeeded)
            ::unlinkat(folder_, copyName_.constData(), 0);
    }
    discard();
    return failure.isEmpty() ? TWriteOutcome::written() : TWriteOutcome::failure(failure);
}

// Gives the new content a temporary name beside the target: give(name) makes the entry (0, or the
// error); a name taken meanwhile is tried again with other letters, a name the folder refuses as
// too long shorter.
QString TAtomicFile::nameTemporary(const std::function<int(const QByteArray &name)> &give)
{
    QByteArray name;
    if (QString failure = freshName(give, name); !failure.isEmpty())
        return failure;
    temporaryName_ = name;
    reachStep(TWriterStep::Named);
    return QString();
}

// A name beside the target that give(name) makes an entry of (0, or the error), in taken; a name
// taken meanwhile is tried again with other letters, a name the folder refuses as too long shorter.
QString TAtomicFile::freshName(const std::function<int(const QByteArray &name)> &give, QByteArray &taken)
{
    qsizetype limit = name_.size();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = temporaryName(name_, limit);
        const int error = give(name);
        if (error == 0) {
            taken = name;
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

TWriteOutcome TAtomicFile::commit(bool flushed)
{
    if (inPlace() && fd_ >= 0)
        return commitInPlace();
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
    if (!failure.isEmpty()) {
        discard();
        return TWriteOutcome::failure(failure);
    }
    // ... and its name is, once it has it. The target holds the new content from the rename on:
    // a flush that fails now is no failure of the write, but the name may not last a power cut.
    TWriteOutcome outcome = TWriteOutcome::written();
    if (flushed && syncable_) {
        const int error = installedSeams().syncFolder ? installedSeams().syncFolder(folder_)
                                                       : (::fsync(folder_) == 0 ? 0 : errno);
        // A folder that cannot be flushed at all (a file system without it) has nothing to lose.
        if (error != 0 && error != EINVAL && error != EROFS && error != ENOTSUP && error != EBADF)
            outcome = TWriteOutcome::notFlushed(systemReason(error));
    } else if (flushed && unreadableFolder_ != 0) {
        // A folder this user may write but not read cannot be opened to be flushed.
        outcome = TWriteOutcome::notFlushed(systemReason(unreadableFolder_));
    }
    ::close(std::exchange(folder_, -1));
    return outcome;
}

void TAtomicFile::discard()
{
    if (fd_ >= 0)
        ::close(std::exchange(fd_, -1));
    if (targetFd_ >= 0)
        ::close(std::exchange(targetFd_, -1));
    if (folder_ >= 0) {
        if (!temporaryName_.isEmpty())
            ::unlinkat(folder_, temporaryName_.constData(), 0);
        ::close(std::exchange(folder_, -1));
    }
    temporaryName_.clear();
    copyName_.clear();
}

bool TAtomicFile::makeExecutable()
{
    struct stat now {};
    // Written in place: the target gets the marks with its new content, where this user may set them.
    if (inPlace()) {
        executable_ = ::fstat(targetFd_, &now) == 0 && (now.st_uid == ::geteuid() || ::geteuid() == 0);
        return executable_;
    }
    return fd_ >= 0 && ::fstat(fd_, &now) == 0 && ::fchmod(fd_, (now.st_mode & 07777) | S_IXUSR | S_IXGRP | S_IXOTH) == 0;
}
