#include "CommandText.h"

#include "ZindleUtils.h"

namespace {
bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

bool StartsWithLower(const QByteArray &text, const char *prefix)
{
    return text.left(qsizetype(qstrlen(prefix))).toLower() == prefix;
}
} // namespace

// Path texts read "/" as "\" (the runtime converts the slashes before it tests for a leading
// "\" or a trailing one), so the path tests below accept either separator; web addresses and
// e-mail links are decided before and keep their slashes.
TCommandKind ClassifyPath(const QByteArray &path)
{
    if (!path.isEmpty() && IsSeparator(path.back()))
        return ckFolder;
    if (path.size() >= 3 && path.right(3).toLower() == "pdx")
        return ckPdxFile;
    return ckFile;
}

TCommandKind ClassifyCommand(const QByteArray &command)
{
    if (command.startsWith(NoProcPrefix))
        return ckNoProc;
    if (command == "*")
        return ckNoAction;
    if (command.startsWith('$'))
        return ckMessage;
    if (command.size() >= 4 && command.right(4).toLower() == ".mnu" && !command.contains('/')
        && !command.contains('\\'))
        return ckSubMenu;
    if (command.isEmpty())
        return ckEmpty;
    if (command.startsWith('%'))
        return ckAppFolderPath;
    if (StartsWithLower(command, "http") || StartsWithLower(command, "www") || StartsWithLower(command, "ftp"))
        return ckWebAddress;
    if (StartsWithLower(command, "mailto"))
        return ckEmail;
    if (IsSeparator(command.front()))
        return ckDrivePath;
    return ClassifyPath(command);
}

QString ReplaceCurrentDrive(const QString &text, const QString &appDir)
{
    QString out = text;
    return out.replace(QLatin1String(CurrentDrivePlaceholder), appDir.left(1));
}

QString SlashesToBackslashes(const QString &path)
{
    QString out = path;
    return out.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

QString ExpandAppFolderPath(const QString &command, const QString &appDir)
{
    QString folder = appDir;
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('\\')) && !folder.endsWith(QLatin1Char('/')))
        folder.append(QLatin1Char('\\'));
    const QString rest = command.startsWith(QLatin1Char('%')) ? command.mid(1) : command;
    return folder + SlashesToBackslashes(rest);
}

QString ExpandDrivePath(const QString &path, const QString &appDir)
{
    return appDir.left(2) + SlashesToBackslashes(path);
}

// The stored texts' forms go through the text forms: Windows-1252 converts both ways exactly.
QByteArray ReplaceCurrentDrive(const QByteArray &text, const QByteArray &appDir)
{
    return ToAnsi(ReplaceCurrentDrive(FromAnsi(text), FromAnsi(appDir)));
}

QByteArray SlashesToBackslashes(const QByteArray &path)
{
    return ToAnsi(SlashesToBackslashes(FromAnsi(path)));
}

QByteArray ExpandAppFolderPath(const QByteArray &command, const QByteArray &appDir)
{
    return ToAnsi(ExpandAppFolderPath(FromAnsi(command), FromAnsi(appDir)));
}

QByteArray ExpandDrivePath(const QByteArray &path, const QByteArray &appDir)
{
    return ToAnsi(ExpandDrivePath(FromAnsi(path), FromAnsi(appDir)));
}

QByteArray MessageFromCommand(const QByteArray &command)
{
    QByteArray out = command.startsWith('$') ? command.mid(1) : command;
    return out.replace(PilcrowByte, '\r');
}

QByteArray CommandFromMessage(const QByteArray &message)
{
    QByteArray out;
    out.reserve(message.size() + 1);
    out.append('$');
    for (const char c : message) {
        if (c == '\n')
            continue;
        out.append(c == '\r' ? PilcrowByte : c);
    }
    return out;
}

QByteArray ViewerMenuName(const QByteArray &documentPath)
{
    // The extension of the file name only: a point in a folder name does not count.
    qsizetype start = 0;
    for (qsizetype i = documentPath.size() - 1; i >= 0; --i) {
        if (IsSeparator(documentPath[i])) {
            start = i + 1;
            break;
        }
    }
    const QByteArray fileName = documentPath.mid(start);
    if (fileName.isEmpty())
        return QByteArray();
    // The text after the last point; a name without one stands for its extension from its
    // second character on.
    const qsizetype dot = fileName.lastIndexOf('.');
    return (dot < 0 ? fileName.mid(1) : fileName.mid(dot + 1)) + ".mnu";
}

bool CommandMisusesCurrentDrive(const QByteArray &command)
{
    return command.contains(CurrentDrivePlaceholder) && !command.contains(NoProcPrefix);
}
