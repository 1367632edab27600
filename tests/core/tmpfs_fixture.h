// A small file system of its own for a test (tmpfs mounted on a scratch folder): filled up to
// the last byte it behaves as a full disk, remounted read-only as a disc or a locked share.
// Mounting needs root (CAP_SYS_ADMIN); where the system refuses, why() says so and tests skip.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace fixtures {

class TScopedTmpfs {
public:
    // Mounts a tmpfs of size bytes on folder (made when missing).
    TScopedTmpfs(const QString &folder, qint64 size) : folder_(QFile::encodeName(folder))
    {
        QDir().mkpath(folder);
        const QByteArray options = "size=" + QByteArray::number(size) + ",mode=0777";
        if (::mount("vireldo-test", folder_.constData(), "tmpfs", MS_NOSUID, options.constData()) == 0)
            mounted_ = true;
        else
            why_ = QStringLiteral("the system refuses to mount a scratch file system here (%1)")
                       .arg(QString::fromLocal8Bit(std::strerror(errno)));
    }
    ~TScopedTmpfs()
    {
        if (mounted_)
            ::umount2(folder_.constData(), MNT_DETACH);
    }
    TScopedTmpfs(const TScopedTmpfs &) = delete;
    TScopedTmpfs &operator=(const TScopedTmpfs &) = delete;

    bool mounted() const { return mounted_; }
    QString why() const { return why_; }
    // The folder with a trailing separator.
    QString path() const { return QFile::decodeName(folder_) + QLatin1Char('/'); }

    // Fills what is left with the file name until the file system refuses (ENOSPC): true then.
    bool fill(const QString &name = QStringLiteral("filler")) const
    {
        const int fd = ::open(QFile::encodeName(path() + name).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        const QByteArray block(4096, 'f');
        int error = 0;
        for (;;) {
            const ssize_t put = ::write(fd, block.constData(), size_t(block.size()));
            if (put <= 0) {
                error = errno;
                break;
            }
        }
        ::close(fd);
        return error == ENOSPC;
    }
    // Remounts it read-only: every write is refused with EROFS, also for root.
    bool makeReadOnly() const
    {
        return ::mount(nullptr, folder_.constData(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID, nullptr) == 0;
    }

private:
    QByteArray folder_;
    QString why_;
    bool mounted_ = false;
};

} // namespace fixtures
