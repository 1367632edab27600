/*
 * Splits path texts at their last "/" or "\" so Linux paths and Windows-style texts both divide
 * into folder and file name, and turns a path into one key for comparing whether two paths name
 * the same file.
 */
#include "PathText.h"

#include <QDir>
#include <QFileInfo>

namespace {
qsizetype lastSeparator(const QString &path)
{
    // Each search gives -1 when that separator is absent, so the larger index is the last
    // separator of either kind; for "a/b\c.txt" it is 3, giving file name "c.txt" and folder
    // "a/b\".
    return qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}
} // namespace

QString WithTrailingSeparator(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder;
    return folder + QLatin1Char('/');
}

QString FileNamePart(const QString &path)
{
    return path.mid(lastSeparator(path) + 1);
}

QString FolderPart(const QString &path)
{
    return path.left(lastSeparator(path) + 1);
}

QString WindowsFolderPart(const QString &path)
{
    const qsizetype end = qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char(':')));
    return path.left(end + 1);
}

QString SameFileKey(const QString &path)
{
    const QFileInfo file(path);
    const QString canonical = file.canonicalFilePath();
    // The canonical path is empty when the file does not exist, so a missing file falls back to
    // its cleaned absolute path.
    return canonical.isEmpty() ? QDir::cleanPath(file.absoluteFilePath()) : canonical;
}
