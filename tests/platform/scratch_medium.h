// Folders for tests of where the medium's root is: a folder on the system's own disk (the file
// system of "/" or of the home folder), as a disc copied onto the hard disk is, and a real medium
// of its own, a small memory file system mounted on a temporary folder (which needs the right
// to mount: without it the medium is not valid and the test skips itself, saying why).
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/stat.h>

// The device of a path; 0 when it cannot be read.
inline dev_t DeviceOf(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_dev : 0;
}

// A temporary folder on the system's own disk: below the temporary folder when that is on the
// file system of "/", else below the home folder. path() is its real form.
class TSystemDiskFolder {
public:
    TSystemDiskFolder()
        : dir_(DeviceOf(QDir::tempPath()) == DeviceOf(QStringLiteral("/"))
                   ? QDir::tempPath() + QStringLiteral("/vireldo-disk-XXXXXX")
                   : QDir::homePath() + QStringLiteral("/.vireldo-disk-XXXXXX"))
    {
    }
    bool isValid() const { return dir_.isValid(); }
    QString path() const { return QFileInfo(dir_.path()).canonicalFilePath(); }

private:
    QTemporaryDir dir_;
};

// A memory file system mounted on a temporary folder, unmounted when the object ends.
class TScratchMedium {
public:
    TScratchMedium()
    {
        if (!dir_.isValid())
            return;
        path_ = QFileInfo(dir_.path()).canonicalFilePath();
        if (::mount("vireldo-test", QFile::encodeName(path_).constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=8m") == 0)
            mounted_ = true;
        else
            why_ = QStringLiteral("cannot mount a memory file system here: ") + QString::fromLocal8Bit(strerror(errno));
    }
    ~TScratchMedium()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
    }
    TScratchMedium(const TScratchMedium &) = delete;
    TScratchMedium &operator=(const TScratchMedium &) = delete;

    bool isMounted() const { return mounted_; }
    QString path() const { return path_; }                  // the mount point
    std::string whyNot() const { return why_.toStdString(); }

private:
    QTemporaryDir dir_;
    QString path_;
    QString why_;
    bool mounted_ = false;
};
