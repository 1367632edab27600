// The desktop's readers of outside files: the input is a desktop entry, a mimeapps.list and a
// document name, separated by NUL bytes. The entry is installed in the applications folder, in
// a vendor sub-folder and beside the applications folder (where no id may reach). The default
// application found for the document's type is always an entry inside an applications folder,
// and the argument vector of an entry always carries the document.
#include "Shell.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace {

struct TDesktop {
    QTemporaryDir dir;
    QString top, apps, systemApps;

    TDesktop()
    {
        top = QFileInfo(dir.path()).canonicalFilePath();
        for (const char *folder : {"config", "etc", "data/applications/vendor", "sys/applications", "elsewhere"})
            QDir(top).mkpath(QString::fromLatin1(folder));
        apps = top + "/data/applications";
        systemApps = top + "/sys/applications";
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(top + "/config"));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(top + "/etc"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(top + "/data"));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(top + "/sys"));
        qunsetenv("XDG_CURRENT_DESKTOP");
    }
};

void Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

void CheckCommand(const QString &entry, const QString &document)
{
    const QStringList argv = DesktopEntryCommand(entry, document);
    if (argv.isEmpty())
        return;   // no usable Exec line: nothing is started
    for (qsizetype i = 1; i < argv.size(); ++i)
        if (argv[i].contains(document))
            return;
    std::fprintf(stderr, "the document %s is missing from the arguments of %s\n", qPrintable(document), qPrintable(entry));
    __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static TDesktop desktop;
    const QList<QByteArray> parts = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)).split('\0');
    const QByteArray entry = parts.value(0);
    const QByteArray list = parts.value(1);
    const QString document = QStringLiteral("/media/cd/") + QString::fromUtf8(parts.value(2));

    Write(desktop.apps + "/app.desktop", entry);
    Write(desktop.apps + "/vendor/app.desktop", entry);
    Write(desktop.systemApps + "/app.desktop", entry);
    Write(desktop.top + "/elsewhere/app.desktop", entry);
    Write(desktop.top + "/config/mimeapps.list", list);

    const QString found = DefaultDesktopEntry(QStringLiteral("text/plain"));
    if (!found.isEmpty()) {
        const QString real = QFileInfo(found).canonicalFilePath();
        if (!real.startsWith(desktop.apps + "/") && !real.startsWith(desktop.systemApps + "/")) {
            std::fprintf(stderr, "default entry %s (%s) lies outside the applications folders\n", qPrintable(found),
                         qPrintable(real));
            __builtin_trap();
        }
        CheckCommand(found, document);
    }
    CheckCommand(desktop.apps + "/app.desktop", document);
    return 0;
}
