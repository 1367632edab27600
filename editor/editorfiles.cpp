// File and folder names in the editor.
#include "editorfiles.h"

#include <QDir>
#include <QFileInfo>

QStringList MenuFilesIn(const QString &folder)
{
    if (folder.isEmpty())
        return {};
    // QDir::Files without QDir::System leaves out pipes, sockets and devices; without
    // QDir::Hidden it leaves out dot-files.
    QStringList names = QDir(folder).entryList({QStringLiteral("*.mnu")}, QDir::Files,
                                               QDir::Name | QDir::IgnoreCase);
    names.removeIf([&folder](const QString &name) {
        return !name.endsWith(QLatin1String(".mnu"), Qt::CaseInsensitive)
            || !IsRegularFile(WithTrailingSeparator(folder) + name);
    });
    return names;
}

bool IsRegularFile(const QString &path)
{
    // QFileInfo::isFile is true for regular files only (and links to them), never for a pipe
    // or a device, which would block or never end when read.
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QString LiteralCaption(const QString &text)
{
    QString literal = text;
    literal.replace(QLatin1Char('&'), QLatin1String("&&"));
    return literal;
}

TFileDialogRequest OpenMenuRequest(const QString &initialFolder)
{
    TFileDialogRequest request;
    request.initialFolder = initialFolder;
    request.kind = TFileDialogRequest::Kind::Open;
    request.title = QStringLiteral("Open Menu...");
    request.nameFilter = QStringLiteral("Autorun Vireldo Menu (*.mnu)");
    return request;
}
