#include "PathResolver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

namespace {
QString &chosenRoot()
{
    static QString root;
    return root;
}

bool lexists(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

QString join(const QString &folder, const QString &name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QString parentOf(const QString &path)
{
    if (path == QLatin1String("/"))
        return path;
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

// The real form of a path: symbolic links and "." / ".." resolved for the part that exists.
QString realForm(const QString &path)
{
    QString absolute = QDir::cleanPath(QDir(path).absolutePath());
    QString existing = absolute;
    QString rest;
    while (!QFileInfo::exists(existing) && existing != QLatin1String("/")) {
        const int slash = existing.lastIndexOf(QLatin1Char('/'));
        rest = existing.mid(slash + 1) + (rest.isEmpty() ? QString() : QLatin1Char('/') + rest);
        existing = slash <= 0 ? QStringLiteral("/") : existing.left(slash);
    }
    QString canonical = QFileInfo(existing).canonicalFilePath();
    if (canonical.isEmpty())
        canonical = existing;
    return rest.isEmpty() ? canonical : join(canonical, rest);
}

// The folder of the running program.
QString programFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n > 0)
        return QFileInfo(QFile::decodeName(QByteArray(buffer, int(n)))).absolutePath();
    return QDir::currentPath();
}

// /proc/self/mountinfo writes blanks, tabs, new lines and backslashes as octal escapes.
QString unescapeMountField(const QByteArray &field)
{
    QByteArray out;
    for (int i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out.append(char(code));
                i += 3;
                continue;
            }
        }
        out.append(field[i]);
    }
    return QFile::decodeName(out);
}

bool isInside(const QString &path, const QString &folder)
{
    if (folder == QLatin1String("/"))
        return path.startsWith(QLatin1Char('/'));
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}
} // namespace

QString MountPointOf(const QString &path)
{
    const QString real = realForm(path);
    QString best;
    QFile info(QStringLiteral("/proc/self/mountinfo"));
    if (info.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = info.readAll().split('\n');
        for (const QByteArray &line : lines) {
            const QList<QByteArray> fields = line.split(' ');
            if (fields.size() < 5)
                continue;
            const QString mountPoint = unescapeMountField(fields[4]);
            if (isInside(real, mountPoint) && mountPoint.size() > best.size())
                best = mountPoint;
        }
    }
    if (!best.isEmpty())
        return best;
    // No mount table: walk up while the device stays the same.
    QString current = real;
    while (!QFileInfo::exists(current) && current != QLatin1String("/"))
        current = parentOf(current);
    struct stat st;
    if (::stat(QFile::encodeName(current).constData(), &st) != 0)
        return QStringLiteral("/");
    const dev_t device = st.st_dev;
    while (current != QLatin1String("/")) {
        const QString up = parentOf(current);
        struct stat upSt;
        if (::stat(QFile::encodeName(up).constData(), &upSt) != 0 || upSt.st_dev != device)
            break;
        current = up;
    }
    return current;
}

QString MediumRoot()
{
    QString &root = chosenRoot();
    if (root.isEmpty())
        return MountPointOf(programFolder());
    return root;
}

void SetMediumRoot(const QString &path)
{
    chosenRoot() = path.isEmpty() ? QString() : realForm(path);
}

QString WindowsViewOfFolder(const QString &folder)
{
    const QString root = MediumRoot();
    const QString real = realForm(folder);
    if (!isInside(real, root))
        return QString();
    QString below = root == QLatin1String("/") ? real.mid(1) : real.mid(root.size() + 1);
    QString view = QLatin1Char(MediumDriveLetter) + QStringLiteral(":\\");
    if (!below.isEmpty())
        view += below.replace(QLatin1Char('/'), QLatin1Char('\\')) + QLatin1Char('\\');
    return view;
}

QString FindEntryIgnoringCase(const QString &folder, const QString &name)
{
    if (name.isEmpty())
        return QString();
    if (lexists(join(folder, name)))
        return name;
    const QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return QString();
}

QString ResolveStoredPath(const QString &stored, const QString &baseFolder)
{
    QString text = stored;
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const bool trailing = text.endsWith(QLatin1Char('/'));

    QString start;
    bool onMedium = false;
    if (text.size() >= 2 && text[1] == QLatin1Char(':') && text[0].unicode() < 128 && text[0].isLetter()) {
        start = MediumRoot();
        text = text.mid(2);
        onMedium = true;
    } else if (text.startsWith(QLatin1Char('/'))) {
        start = MediumRoot();
        onMedium = true;
    } else {
        start = QDir::cleanPath(QDir(baseFolder.isEmpty() ? QDir::currentPath() : baseFolder).absolutePath());
    }
    // How far ".." may climb above start: up to the medium root when start lies on the medium,
    // not at all when it lies elsewhere. Never above the medium root, whatever the path's form.
    int climbable = 0;
    if (!onMedium) {
        const QString root = MediumRoot();
        const QString real = realForm(start);
        if (isInside(real, root)) {
            start = real;
            const QString below = root == QLatin1String("/") ? real.mid(1) : real.mid(root.size() + 1);
            climbable = int(below.split(QLatin1Char('/'), Qt::SkipEmptyParts).size());
        }
    }

    QStringList parts;
    const QStringList components = text.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &component : components) {
        if (component == QLatin1String("."))
            continue;
        if (component == QLatin1String("..")) {
            if (!parts.isEmpty()) {
                parts.removeLast();
            } else if (climbable > 0) {
                start = parentOf(start);
                --climbable;
            }
            continue;
        }
        parts << component;
    }

    QString current = start;
    bool missing = false;
    for (const QString &part : parts) {
        QString entry;
        if (!missing) {
            entry = FindEntryIgnoringCase(current, part);
            if (entry.isEmpty())
                missing = true;
        }
        current = join(current, missing ? part : entry);
    }
    if (trailing && !current.endsWith(QLatin1Char('/')))
        current += QLatin1Char('/');
    return current;
}
