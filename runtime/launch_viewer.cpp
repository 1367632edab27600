// The programs that open documents and web addresses, the required-viewer check and the two
// message switches of "err.txt".
#include "launch.h"
#include "launch_support.h"

#include "frmmenu.h"

#include "DebugTrace.h"
#include "PathResolver.h"
#include "Shell.h"
#include "ZindleUtils.h"
#include "mdlfilebin.h"

#include <QDir>
#include <QFile>

using namespace launch_support;

namespace {
bool isWebAddress(const QString &text)
{
    return StartsWithIgnoringCase(text, "htt") || StartsWithIgnoringCase(text, "www")
        || StartsWithIgnoringCase(text, "ftp");
}

// A Windows program file (it starts with the "MZ" signature), which carries a version resource.
bool isWindowsProgram(const QString &program)
{
    // A file that cannot be opened, or is shorter than two bytes, counts as not a Windows program,
    // so the version check below is used for it.
    QFile file(program);
    return file.open(QIODevice::ReadOnly) && file.read(2) == "MZ";
}
} // namespace

QString FindDocumentProgram(const QString &document)
{
    if (document.isEmpty())
        return QString();
    // A text that already begins with "/" is taken as a local path; anything else is a Windows
    // command path that LocalPath turns into one first.
    const QString local = document.startsWith(QLatin1Char('/')) ? document : LocalPath(document);
    QString program;
    // A result of 32 or less counts as no program found and gives an empty text, as does an empty
    // document.
    if (Shell().findExecutable(local, QString(), program) <= 32)
        return QString();
    return program;
}

QString FindAssociatedProgram(const QString &document)
{
    // Web and mail addresses skip the file test. A path that does not exist also falls through, so
    // a missing document is answered with the browser rather than with nothing.
    if (!document.isEmpty() && !isWebAddress(document) && !StartsWithIgnoringCase(document, "mailto")) {
        const QString local = document.startsWith(QLatin1Char('/')) ? document : LocalPath(document);
        if (QFileInfo::exists(local))
            return FindDocumentProgram(local);
    }
    // The default web browser, asked of the desktop (no file is written to find it).
    return Shell().defaultBrowser();
}

// Negative when a is older than b, positive when newer, 0 when equal or not comparable. Example:
// "7.10" against "7.9" gives parts [7,10] and [7,9]; the second parts differ and 10 > 9, so the
// answer is 1.
int CompareVersions(const QString &a, const QString &b, bool *ok)
{
    auto parts = [](const QString &text, bool &good) {
        QList<qulonglong> numbers;
        good = !text.trimmed().isEmpty();
        for (const QString &part : text.trimmed().split(QLatin1Char('.'))) {
            // A part must be non-empty and made of digits only: "7..1", "7.1b" and " 7. 1" are not
            // versions. toULongLong can still fail on a part too large for 64 bits, which also
            // makes the text not a version.
            bool isNumber = !part.isEmpty();
            for (const QChar c : part)
                if (c.unicode() < '0' || c.unicode() > '9')
                    isNumber = false;
            const qulonglong value = isNumber ? part.toULongLong(&isNumber) : 0;
            if (!isNumber) {
                good = false;
                return numbers;
            }
            numbers << value;
        }
        return numbers;
    };
    bool goodA = false, goodB = false;
    QList<qulonglong> x = parts(a, goodA), y = parts(b, goodB);
    if (ok)
        *ok = goodA && goodB;
    if (!goodA || !goodB)
        return 0;
    while (x.size() < y.size()) x << 0;
    while (y.size() < x.size()) y << 0;
    for (int i = 0; i < x.size(); ++i)
        if (x[i] != y[i])
            return x[i] < y[i] ? -1 : 1;
    return 0;
}

bool CheckRequiredViewer(int N, const QString &command)
{
    TfrmMenuCls *window = frmMenuCls;
    if (!window || N < 1 || N > window->Menu.ButtonCount)
        return false;
    // Buttons is indexed by N itself, so only 1..ButtonCount are looked up, as the test above
    // keeps.
    const TAVButton &record = window->Menu.Buttons[N];
    const QString program = command.isEmpty() ? QString()
                            : isWebAddress(command) ? FindAssociatedProgram(command)
                                                    : FindDocumentProgram(command);
    if (!program.isEmpty() && QFileInfo(program).isFile() && !isWindowsProgram(program)) {
        // A native program has no version resource to compare: the desktop has an application
        // for the document, and that is as near to the required viewer as this system can tell.
        OutputDebugString(QStringLiteral("Launch: viewer check: the native program %1 opens %2; the required "
                                         "viewer [%3] %4 counts as present")
                              .arg(program, command, FromAnsi(record.RequiredViewer), FromAnsi(record.RequiredVersion)));
        return true;
    }
    // Without a program, or without both a product name and a version in it, the defaults stand,
    // and the name test below decides against most requirements.
    QString foundName = QStringLiteral("N/A"), foundVersion = QStringLiteral("0");
    if (!program.isEmpty()) {
        QString version, name;
        GetVersionNumber(program, 3, version);
        GetVersionName(program, false, name);
        name = NormaliseProductName(name);
        if (!version.isEmpty() && !name.isEmpty()) {
            foundName = name;
            foundVersion = version;
        }
    }
    OutputDebugString(QStringLiteral("Launch: viewer found [%1] %2, required [%3] %4%5")
                          .arg(foundName, foundVersion, FromAnsi(record.RequiredViewer), FromAnsi(record.RequiredVersion),
                               record.VersionOrLater == 1 ? QStringLiteral(" or later") : QString()));
    if (foundName.toLower() != FromAnsi(record.RequiredViewer).toLower())
        return false;
    bool ok = false;
    // The required version is the first operand. Example: required "7.0", found "7.2" gives -1,
    // which passes with VersionOrLater 1 and fails an exact requirement.
    const int order = CompareVersions(FromAnsi(record.RequiredVersion), foundVersion, &ok);
    if (!ok)
        return false;
    return record.VersionOrLater == 1 ? order <= 0 : order == 0;
}

// "0" and "0.0" give false, "2" or "-1" true; anything else, such as "yes", answers false and
// leaves value untouched.
bool ParseBooleanText(const QString &line, bool &value)
{
    const QString text = line.trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
        value = true;
        return true;
    }
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
        value = false;
        return true;
    }
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok)
        return false;
    value = number != 0;
    return true;
}

void ReadErrorOptions()
{
    // Both switches go back to 1 first, so an absent or unreadable file shows both messages.
    ShowFileNotFound = 1;
    ShowNoViewer = 1;
    const QString entry = FindEntryIgnoringCase(AppDir, QStringLiteral("err.txt"));
    if (entry.isEmpty())
        return;
    QFile file(QDir(AppDir).filePath(entry));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QList<QByteArray> lines = file.read(64 * 1024).split('\n');
    for (int i = 0; i < 2 && i < lines.size(); ++i) {
        bool value = true;
        if (!ParseBooleanText(FromAnsi(lines[i]), value))
            continue;
        (i == 0 ? ShowFileNotFound : ShowNoViewer) = value ? 1 : 0;
    }
    OutputDebugString(QStringLiteral("Error options: file not found %1, no viewer %2").arg(ShowFileNotFound).arg(ShowNoViewer));
}
