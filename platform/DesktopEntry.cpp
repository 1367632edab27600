// Desktop entries: which program the desktop opens a type of file with (mimeapps.list, and
// mimeinfo.cache or, in a folder without one, the entries' own MimeType lists, in the XDG
// folders) and the command line of a desktop entry for one target.
#include "Shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>

namespace {
// ---- XDG folders ------------------------------------------------------------------------------
QString envPath(const char *name)
{
    const QString value = qEnvironmentVariable(name);
    return value.startsWith(QLatin1Char('/')) ? value : QString();
}

QStringList envPathList(const char *name, const QString &fallback)
{
    QStringList result;
    const QString value = qEnvironmentVariable(name);
    for (const QString &item : (value.isEmpty() ? fallback : value).split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (item.startsWith(QLatin1Char('/')))   // relative entries are invalid and ignored
            result << item;
    return result;
}

QString configHome()
{
    const QString value = envPath("XDG_CONFIG_HOME");
    return value.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : value;
}

QString dataHome()
{
    const QString value = envPath("XDG_DATA_HOME");
    return value.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : value;
}

QStringList configDirs()
{
    return envPathList("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
}

QStringList dataDirs()
{
    return envPathList("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
}

// Application folders, most important first.
QStringList applicationFolders()
{
    QStringList folders{dataHome() + QStringLiteral("/applications")};
    for (const QString &dir : dataDirs())
        folders << dir + QStringLiteral("/applications");
    return folders;
}

QStringList currentDesktops()
{
    QStringList result;
    for (const QString &name : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        result << name.toLower();
    return result;
}

// ---- Key files (desktop entries, mimeapps.list, mimeinfo.cache) --------------------------------
using TKeyGroup = std::map<QString, QString>;
using TKeyFile = std::map<QString, TKeyGroup>;

TKeyFile readKeyFile(const QString &path)
{
    TKeyFile file;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return file;
    QString group;
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (QByteArray raw : lines) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2);
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0 || group.isEmpty())
            continue;
        const QString key = line.left(eq).trimmed();
        TKeyGroup &g = file[group];
        if (!g.count(key))          // the first of duplicate keys counts
            g[key] = line.mid(eq + 1).trimmed();
    }
    return file;
}

QString valueOf(const TKeyFile &file, const QString &group, const QString &key)
{
    const auto g = file.find(group);
    if (g == file.end())
        return QString();
    const auto v = g->second.find(key);
    return v == g->second.end() ? QString() : v->second;
}

QStringList listValue(const TKeyFile &file, const QString &group, const QString &key)
{
    return valueOf(file, group, key).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

// The escapes of a desktop entry's string values.
QString unescapeValue(const QString &value)
{
    QString out;
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar n = value[i + 1];
            if (n == QLatin1Char('s')) { out += QLatin1Char(' '); ++i; continue; }
            if (n == QLatin1Char('n')) { out += QLatin1Char('\n'); ++i; continue; }
            if (n == QLatin1Char('t')) { out += QLatin1Char('\t'); ++i; continue; }
            if (n == QLatin1Char('r')) { out += QLatin1Char('\r'); ++i; continue; }
            if (n == QLatin1Char('\\')) { out += QLatin1Char('\\'); ++i; continue; }
        }
        out += c;
    }
    return out;
}

// A desktop file id in an applications folder: "a-b.desktop" may also be "a/b.desktop". Only a
// non-empty prefix other than "." and ".." names a sub-folder, so the search never leaves the
// folder nor looks into the same folder again. A folder's name holds at most NAME_MAX (255)
// bytes, so no longer prefix is asked about, and a lookup enters at most MaxEntryFolders
// sub-folders: the work stays small whatever the id.
constexpr qsizetype MaxFolderName = 255;
constexpr int MaxEntryFolders = 64;

struct TEntrySearch {
    int examined = 0;   // paths looked at
    int entered = 0;    // sub-folders searched
};

bool namesSubFolder(QStringView prefix)
{
    return !prefix.isEmpty() && prefix != QLatin1String(".") && prefix != QLatin1String("..");
}

QString findEntryInFolder(const QString &folder, QStringView id, TEntrySearch &search)
{
    const QString direct = folder + QLatin1Char('/') + id.toString();
    ++search.examined;
    if (QFileInfo(direct).isFile())
        return direct;
    for (qsizetype i = id.indexOf(QLatin1Char('-')); i >= 0 && i <= MaxFolderName;
         i = id.indexOf(QLatin1Char('-'), i + 1)) {
        const QStringView prefix = id.left(i);
        if (!namesSubFolder(prefix))
            continue;
        if (search.entered >= MaxEntryFolders)
            break;
        const QString sub = folder + QLatin1Char('/') + prefix.toString();
        ++search.examined;
        if (!QFileInfo(sub).isDir())
            continue;
        ++search.entered;
        const QString found = findEntryInFolder(sub, id.mid(i + 1), search);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

// The file of an installed, usable desktop entry, or empty.
QString usableEntry(const QString &id)
{
    if (!id.endsWith(QLatin1String(".desktop")) || id.contains(QLatin1Char('/')))
        return QString();
    for (const QString &folder : applicationFolders()) {
        const QString path = FindDesktopEntryInFolder(folder, id);
        if (path.isEmpty())
            continue;
        // The first entry of this id hides the others, usable or not.
        const TKeyFile entry = readKeyFile(path);
        const QString group = QStringLiteral("Desktop Entry");
        const QString type = valueOf(entry, group, QStringLiteral("Type"));
        if (!type.isEmpty() && type != QLatin1String("Application"))
            return QString();
        if (valueOf(entry, group, QStringLiteral("Hidden")) == QLatin1String("true"))
            return QString();
        if (valueOf(entry, group, QStringLiteral("Exec")).isEmpty())
            return QString();
        const QString tryExec = unescapeValue(valueOf(entry, group, QStringLiteral("TryExec")));
        if (!tryExec.isEmpty() && FindProgramInPath(tryExec).isEmpty())
            return QString();
        return path;
    }
    return QString();
}

// The entries in an applications folder and its sub-folders, by id ("vendor/app.desktop" is
// "vendor-app.desktop") -> file; folder links are not followed, and the depth is bounded.
constexpr int MaxEntryFolderDepth = 4;

void collectEntries(const QString &folder, const QString &prefix, int depth, std::map<QString, QString> &entries)
{
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("*.desktop")}, QDir::Files))
        entries.emplace(prefix + name, dir.filePath(name));
    if (depth >= MaxEntryFolderDepth)
        return;
    for (const QString &sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks))
        collectEntries(dir.filePath(sub), prefix + sub + QLatin1Char('-'), depth + 1, entries);
}

// The ids of the entries of an applications folder that name a MIME type: from the folder's
// mimeinfo.cache when it has one (the fast path; the desktop keeps it up to date), else from
// each entry's own MimeType list, in the order of their ids.
QStringList entriesOfType(const QString &folder, const QString &mimeType)
{
    const QString cacheFile = folder + QStringLiteral("/mimeinfo.cache");
    if (QFileInfo(cacheFile).isFile())
        return listValue(readKeyFile(cacheFile), QStringLiteral("MIME Cache"), mimeType);
    std::map<QString, QString> entries;
    collectEntries(folder, QString(), 0, entries);
    QStringList ids;
    for (const auto &[id, file] : entries)
        if (listValue(readKeyFile(file), QStringLiteral("Desktop Entry"), QStringLiteral("MimeType")).contains(mimeType))
            ids << id;
    return ids;
}

// mimeapps.list files, most important first.
QStringList mimeAppsLists()
{
    QStringList folders{configHome()};
    folders << configDirs();
    folders << dataHome() + QStringLiteral("/applications");
    for (const QString &dir : dataDirs())
        folders << dir + QStringLiteral("/applications");
    const QStringList desktops = currentDesktops();
    QStringList files;
    for (const QString &folder : folders) {
        for (const QString &desktop : desktops)
            files << folder + QLatin1Char('/') + desktop + QStringLiteral("-mimeapps.list");
        files << folder + QStringLiteral("/mimeapps.list");
    }
    return files;
}

QString entryForExactType(const QString &mimeType)
{
    std::vector<TKeyFile> lists;
    for (const QString &file : mimeAppsLists())
        lists.push_back(readKeyFile(file));

    // Defaults: the first usable one, in order of importance.
    for (const TKeyFile &list : lists)
        for (const QString &id : listValue(list, QStringLiteral("Default Applications"), mimeType)) {
            const QString path = usableEntry(id);
            if (!path.isEmpty())
                return path;
        }
    // Added associations; a file's removed associations hide those of less important files.
    QStringList removed;
    for (const TKeyFile &list : lists) {
        for (const QString &id : listValue(list, QStringLiteral("Added Associations"), mimeType)) {
            if (removed.contains(id))
                continue;
            const QString path = usableEntry(id);
            if (!path.isEmpty())
                return path;
        }
        removed << listValue(list, QStringLiteral("Removed Associations"), mimeType);
    }
    // The older defaults.list, then the cache of the installed entries' own MIME types.
    QStringList appFolders = applicationFolders();
    for (const QString &folder : appFolders) {
        const TKeyFile defaults = readKeyFile(folder + QStringLiteral("/defaults.list"));
        for (const QString &id : listValue(defaults, QStringLiteral("Default Applications"), mimeType)) {
            if (removed.contains(id))
                continue;
            const QString path = usableEntry(id);
            if (!path.isEmpty())
                return path;
        }
    }
    for (const QString &folder : appFolders) {
        for (const QString &id : entriesOfType(folder, mimeType)) {
            if (removed.contains(id))
                continue;
            const QString path = usableEntry(id);
            if (!path.isEmpty())
                return path;
        }
    }
    return QString();
}

} // namespace

QString FindDesktopEntryInFolder(const QString &folder, const QString &id, int *pathsExamined)
{
    TEntrySearch search;
    const QString found = id.contains(QLatin1Char('/')) ? QString() : findEntryInFolder(folder, QStringView(id), search);
    if (pathsExamined)
        *pathsExamined = search.examined;
    return found;
}

QString DefaultDesktopEntry(const QString &mimeType)
{
    if (mimeType.isEmpty())
        return QString();
    return entryForExactType(mimeType);
}

QStringList DesktopEntryCommand(const QString &entryFile, const QString &target)
{
    const TKeyFile entry = readKeyFile(entryFile);
    const QString group = QStringLiteral("Desktop Entry");
    const QString exec = unescapeValue(valueOf(entry, group, QStringLiteral("Exec")));
    const QString icon = unescapeValue(valueOf(entry, group, QStringLiteral("Icon")));
    const QString name = unescapeValue(valueOf(entry, group, QStringLiteral("Name")));

    // Split the Exec line: blanks separate, double quotes group, and inside quotes a backslash
    // makes the next '"', '`', '$' or '\' literal.
    QStringList tokens;
    QString token;
    bool inToken = false, quoted = false;
    for (int i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                quoted = false;
            } else if (c == QLatin1Char('\\') && i + 1 < exec.size()
                       && QStringLiteral("\"`$\\").contains(exec[i + 1])) {
                token += exec[++i];
            } else {
                token += c;
            }
            continue;
        }
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')) {
            if (inToken) {
                tokens << token;
                token.clear();
                inToken = false;
            }
            continue;
        }
        inToken = true;
        if (c == QLatin1Char('"'))
            quoted = true;
        else
            token += c;
    }
    if (inToken)
        tokens << token;
    if (tokens.isEmpty())
        return QStringList();

    QStringList argv{tokens.first()};
    bool targetPlaced = false;
    for (int t = 1; t < tokens.size(); ++t) {
        const QString &tok = tokens[t];
        if (tok == QLatin1String("%f") || tok == QLatin1String("%F") || tok == QLatin1String("%u")
            || tok == QLatin1String("%U")) {
            if (!targetPlaced)
                argv << target;
            targetPlaced = true;
            continue;
        }
        if (tok == QLatin1String("%i")) {
            if (!icon.isEmpty())
                argv << QStringLiteral("--icon") << icon;
            continue;
        }
        QString expanded;
        bool hadCode = false;
        for (int i = 0; i < tok.size(); ++i) {
            if (tok[i] != QLatin1Char('%') || i + 1 >= tok.size()) {
                expanded += tok[i];
                continue;
            }
            const QChar code = tok[++i];
            if (code == QLatin1Char('%')) {
                expanded += QLatin1Char('%');
                continue;
            }
            hadCode = true;
            if (code == QLatin1Char('f') || code == QLatin1Char('F') || code == QLatin1Char('u')
                || code == QLatin1Char('U')) {
                expanded += target;
                targetPlaced = true;
            } else if (code == QLatin1Char('c')) {
                expanded += name;
            } else if (code == QLatin1Char('k')) {
                expanded += entryFile;
            }   // %i inside a word and the deprecated codes are dropped
        }
        if (hadCode && expanded.isEmpty())
            continue;
        argv << expanded;
    }
    if (!targetPlaced)
        argv << target;
    return argv;
}

TDesktopEntryTraits DesktopEntryTraits(const QString &entryFile)
{
    const TKeyFile entry = readKeyFile(entryFile);
    const QString group = QStringLiteral("Desktop Entry");
    TDesktopEntryTraits traits;
    traits.name = unescapeValue(valueOf(entry, group, QStringLiteral("Name")));
    traits.terminal = valueOf(entry, group, QStringLiteral("Terminal")) == QLatin1String("true");
    return traits;
}

QString ProgramOfCommand(const QStringList &argv)
{
    if (argv.isEmpty())
        return QString();
    if (QFileInfo(argv.first()).fileName() != QLatin1String("env"))
        return argv.first();
    bool options = true;
    for (qsizetype i = 1; i < argv.size(); ++i) {
        const QString &word = argv[i];
        if (options && word == QLatin1String("--")) {
            options = false;
            continue;
        }
        if (options && word.startsWith(QLatin1Char('-'))) {
            if (word.startsWith(QLatin1String("-S")) || word.startsWith(QLatin1String("--split-string")))
                return argv.first();   // the command is inside a text env splits itself
            if (word == QLatin1String("-u") || word == QLatin1String("-C") || word == QLatin1String("--unset")
                || word == QLatin1String("--chdir"))
                ++i;                   // the option's value is the next word
            continue;
        }
        if (word.contains(QLatin1Char('=')))
            continue;                  // NAME=value
        return word;
    }
    return argv.first();               // env without a command
}

QStringList TerminalCommand(const QStringList &argv)
{
    if (!FindProgramInPath(QStringLiteral("x-terminal-emulator")).isEmpty())
        return QStringList{QStringLiteral("x-terminal-emulator"), QStringLiteral("-e")} + argv;
    if (!FindProgramInPath(QStringLiteral("xdg-terminal-exec")).isEmpty())
        return QStringList{QStringLiteral("xdg-terminal-exec")} + argv;
    return QStringList();
}
