// Other users for the writer's tests: made-up numeric ids (the kernel needs no entry of the user
// database for them), taken on in child processes of a test run as root; what a user may do with
// a file, and how a save as that user ends; ACLs and extended attributes as the kernel stores them.
#pragma once

#include "core_fixtures.h"
#include "writer_kinds.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include <cerrno>
#include <grp.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace fixtures {

// Someone a save runs as, or whose access is looked at.
struct TUser {
    const char *name;
    uid_t uid;
    gid_t gid;
    std::vector<gid_t> groups;   // supplementary groups
};

inline const TUser Root{"root", 0, 0, {}};

inline bool Become(const TUser &user)
{
    return ::setgroups(user.groups.size(), user.groups.data()) == 0 && ::setgid(user.gid) == 0
        && ::setuid(user.uid) == 0;
}

// Runs body in a child process; its result comes back as text (empty when the child failed).
struct TChildText {
    bool ran = false;   // the child ended normally
    QByteArray text;
};

inline TChildText InChild(const std::function<QByteArray()> &body)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        const QByteArray text = body();
        const ssize_t put = ::write(pipeFds[1], text.constData(), size_t(text.size()));
        ::_exit(put == text.size() ? 0 : 1);
    }
    ::close(pipeFds[1]);
    TChildText result;
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        result.text.append(buffer, int(got));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    result.ran = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

// What user may do with path: "r" and "w", or "-".
inline QByteArray AccessOf(const TUser &user, const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const TChildText result = InChild([&] {
        if (!Become(user))
            return QByteArray("cannot become the user");
        QByteArray may;
        may += ::access(name.constData(), R_OK) == 0 ? 'r' : '-';
        may += ::access(name.constData(), W_OK) == 0 ? 'w' : '-';
        return may;
    });
    return result.ran ? result.text : QByteArray("child failed");
}

// How a save as user through a writer of kind ended: "written", "written, not flushed: why" or
// "failed: why".
inline QString OutcomeOfSave(const TUser &user, const TWriterKind &kind, const QString &path, const QByteArray &bytes)
{
    const TChildText result = InChild([&] {
        if (!Become(user))
            return QByteArray("failed: cannot become the saver");
        TWriterSeams seams;
        seams.noUnnamedFiles = kind.namedTemporary;
        const TScopedWriterSeams scope(seams);
        try {
            auto stream = TFileStream::createWrite(path, kind.durability);
            stream->write(bytes.constData(), bytes.size());
            stream->commit();
            const TWriteOutcome outcome = stream->outcome();
            if (outcome.failed())
                return ("failed: " + stream->errorString()).toUtf8();
            return outcome.flushFailed() ? ("written, not flushed: " + outcome.reason).toUtf8() : QByteArray("written");
        } catch (const EFileStreamError &e) {
            return "failed: " + QByteArray(e.what());
        }
    });
    return result.ran ? QString::fromUtf8(result.text) : QStringLiteral("the saving child failed");
}

// ---- ACLs as the kernel stores them (the extended attribute system.posix_acl_access) ----------

enum : std::uint16_t { UserObj = 0x01, NamedUser = 0x02, GroupObj = 0x04, NamedGroup = 0x08, Mask = 0x10, Other = 0x20 };
constexpr std::uint32_t NoId = 0xFFFFFFFFu;

struct TAclEntry {
    std::uint16_t tag;
    std::uint16_t perm;   // 4 read, 2 write, 1 execute
    std::uint32_t id;
};

inline QByteArray Acl(std::initializer_list<TAclEntry> entries)
{
    QByteArray bytes = LE32(2);
    for (const TAclEntry &e : entries)
        bytes += Bytes({e.tag & 0xFF, e.tag >> 8, e.perm & 0xFF, e.perm >> 8}) + LE32(e.id);
    return bytes;
}

inline const char *const AccessAcl = "system.posix_acl_access";
inline const char *const DefaultAcl = "system.posix_acl_default";

// The attribute's value, or none.
inline std::optional<QByteArray> AttributeOf(const QString &path, const char *name)
{
    const QByteArray file = QFile::encodeName(path);
    const ssize_t size = ::getxattr(file.constData(), name, nullptr, 0);
    if (size < 0)
        return std::nullopt;
    QByteArray value(size, '\0');
    const ssize_t got = ::getxattr(file.constData(), name, value.data(), size_t(value.size()));
    return got < 0 ? std::nullopt : std::optional<QByteArray>(value.left(got));
}

// Sets an attribute; the error number when the system refuses.
inline int SetAttribute(const QString &path, const char *name, const QByteArray &value)
{
    return ::setxattr(QFile::encodeName(path).constData(), name, value.constData(), size_t(value.size()), 0) == 0 ? 0 : errno;
}

} // namespace fixtures
