#include "PathResolver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <deque>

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

// The kernel's own limit on the links of one path (MAXSYMLINKS).
constexpr int MaxLinksFollowed = 40;

// The target of a symbolic link as written in it; false when path is not a symbolic link
// (readlink itself tells: it fails for anything else).
bool linkTarget(const QString &path, QString &target)
{
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(QFile::encodeName(path).constData(), buffer, sizeof buffer);
    if (n <= 0 || std::size_t(n) >= sizeof buffer)
        return false;
    target = QFile::decodeName(QByteArray(buffer, qsizetype(n)));
    return true;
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

bool TDeviceMediumProbe::isOwnMedium(const QString &folder)
{
    struct stat st;
    if (::stat(QFile::encodeName(realForm(folder)).constData(), &st) != 0)
        return false;   // nothing to tell: the folder alone is the safe answer
    QStringList systemFolders{QStringLiteral("/")};
    const QString home = qEnvironmentVariable("HOME");
    if (home.startsWith(QLatin1Char('/')))
        systemFolders << home;
    for (const QString &system : systemFolders) {
        struct stat systemSt;
        if (::stat(QFile::encodeName(system).constData(), &systemSt) == 0 && systemSt.st_dev == st.st_dev)
            return false;
    }
    return true;
}

QString MediumRootOf(const QString &folder)
{
    if (TMediumProbeSeam::get().isOwnMedium(folder))
        return MountPointOf(folder);
    return realForm(folder);
}

QString MediumRoot()
{
    QString &root = chosenRoot();
    if (root.isEmpty())
        return MediumRootOf(programFolder());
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

    // The medium root is asked for once: without a chosen root it reads the mount table.
    const QString root = MediumRoot();
    QString start;
    bool onMedium = false;
    if (text.size() >= 2 && text[1] == QLatin1Char(':') && text[0].unicode() < 128 && text[0].isLetter()) {
        start = root;
        text = text.mid(2);
        onMedium = true;
    } else if (text.startsWith(QLatin1Char('/'))) {
        start = root;
        onMedium = true;
    } else {
        start = QDir::cleanPath(QDir(baseFolder.isEmpty() ? QDir::currentPath() : baseFolder).absolutePath());
    }
    // The floor that nothing climbs above: the medium root when start lies on the medium (a
    // drive's root has no parent), else the base folder itself.
    QString floor = start;
    if (onMedium) {
        floor = root;
    } else {
        const QString real = realForm(start);
        if (isInside(real, root)) {
            start = real;
            floor = root;
        }
    }

    // Walk the components from start. current is always a folder at or below the floor reached
    // without any symbolic link: a link met on the way is replaced by its target's components,
    // followed as if the floor were the system's root (an absolute target starts at the floor,
    // ".." stops there), so no link leads off the medium. A path that needs more than
    // MaxLinksFollowed links (a loop) names nothing.
    std::deque<QString> pending;
    for (const QString &component : text.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        pending.push_back(component);
    QString current = start;
    QStringList missing;   // the first component that matched nothing and those after it
    int linksFollowed = 0;
    while (!pending.empty()) {
        const QString part = pending.front();
        pending.pop_front();
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            if (!missing.isEmpty())
                missing.removeLast();
            else if (current != floor && isInside(current, floor))
                current = parentOf(current);
            continue;
        }
        if (!missing.isEmpty()) {
            missing << part;
            continue;
        }
        const QString entry = FindEntryIgnoringCase(current, part);
        if (entry.isEmpty()) {
            missing << part;
            continue;
        }
        const QString next = join(current, entry);
        QString target;
        if (!linkTarget(next, target)) {
            current = next;
            continue;
        }
        if (++linksFollowed > MaxLinksFollowed)
            return QString();   // a loop: any path through it would be followed off the medium

        const QStringList targetParts = target.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        pending.insert(pending.begin(), targetParts.begin(), targetParts.end());
        if (target.startsWith(QLatin1Char('/')))
            current = floor;
    }
    for (const QString &part : missing)
        current = join(current, part);
    if (trailing && !current.endsWith(QLatin1Char('/')))
        current += QLatin1Char('/');
    return current;
}
