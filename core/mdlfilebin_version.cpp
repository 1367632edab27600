// The version resource readers: a program's file version and its company or product name.
#include "mdlfilebin.h"

#include "PeVersionReader.h"

// Reads a program file's version resource and turns it into text. GetVersionNumber splits the
// fixed file version's two 32-bit words into four 16-bit parts, keeps them in the Version globals
// and formats them by mode. GetVersionName looks up the company or product name in the string
// table of the file's first translation. A missing resource or translation leaves the output text
// empty.
int VersionMajor = 0, VersionMinor = 0, VersionRelease = 0, VersionBuild = 0;

namespace {
std::optional<TFixedFileVersion> FileVersion(const QString &path)
{
    // The running program is not a Windows program file; its own file reports the version it
    // was built as.
    if (IsRunningProgram(path)) {
        // Major sits in the high 16 bits of the first word and minor in the low bits, release and
        // build likewise in the second word, so GetVersionNumber splits this value the same way it
        // splits a resource's.
        return TFixedFileVersion{
            std::uint32_t(VIRELDO_VERSION_MAJOR) << 16 | std::uint32_t(VIRELDO_VERSION_MINOR),
            std::uint32_t(VIRELDO_VERSION_RELEASE) << 16 | std::uint32_t(VIRELDO_VERSION_BUILD)};
    }
    const QByteArray block = ReadVersionResourceFromFile(path);
    if (block.isEmpty())
        return std::nullopt;
    return QueryFixedFileInfo(block);
}

// Cuts the name before the first occurrence of `word` (found without regard to case).
void CutBefore(QString &name, const QString &word)
{
    const qsizetype at = name.indexOf(word, 0, Qt::CaseInsensitive);
    if (at >= 0)
        name.truncate(at);
}
} // namespace

void GetVersionNumber(const QString &path, int mode, QString &text)
{
    text.clear();
    const std::optional<TFixedFileVersion> version = FileVersion(path);
    if (!version)
        return;
    // For example, fileVersionMS 0x00060002 gives major 6 and minor 2.
    VersionMajor = int(version->fileVersionMS >> 16);
    VersionMinor = int(version->fileVersionMS & 0xFFFF);
    VersionRelease = int(version->fileVersionLS >> 16);
    VersionBuild = int(version->fileVersionLS & 0xFFFF);
    const QString dot = QStringLiteral(".");
    // A mode outside 1..4 leaves the text empty, though the Version globals are already set.
    switch (mode) {
    case 1:
        text = QString::number(VersionMajor) + dot + QString::number(VersionMinor) + dot
            + QString::number(VersionRelease) + dot + QString::number(VersionBuild);
        break;
    case 2: text = QString::number(VersionMajor); break;
    case 3: text = QString::number(VersionMajor) + dot + QString::number(VersionMinor); break;
    case 4: text = QString::number(VersionMinor); break;
    default: break;
    }
}

QString NormaliseProductName(const QString &productName)
{
    QString name = productName;
    if (name.contains(QStringLiteral("adobe reader"), Qt::CaseInsensitive))
        name = QStringLiteral("Adobe Acrobat");
    // Any name containing "acrobat" also ends as "Adobe Acrobat", which none of the cuts below
    // shortens.
    if (name.contains(QStringLiteral("acrobat"), Qt::CaseInsensitive))
        name = QStringLiteral("Adobe Acrobat");
    // Each cut works on what the one before left: "Foo Viewer Version 2" becomes "Foo".
    CutBefore(name, QStringLiteral(" viewer"));
    CutBefore(name, QStringLiteral(" reader"));
    CutBefore(name, QStringLiteral(" version"));
    CutBefore(name, QStringLiteral(" ver "));
    return name;
}

void GetVersionName(const QString &path, bool wantCompany, QString &name)
{
    name.clear();
    const QByteArray block = ReadVersionResourceFromFile(path);
    if (block.isEmpty())
        return;
    const std::optional<std::uint32_t> translation = QueryFirstTranslation(block);
    if (!translation)
        return;
    // The table key is the language, then the code page, each as four upper-case hex digits:
    // translation 0x04B00409 gives "040904B0".
    const QString table = QStringLiteral("%1%2")
                              .arg(*translation & 0xFFFF, 4, 16, QLatin1Char('0'))
                              .arg(*translation >> 16, 4, 16, QLatin1Char('0'))
                              .toUpper();
    auto value = [&](const char *key) {
        return QueryStringValue(block, table, QString::fromLatin1(key)).value_or(QString());
    };
    if (wantCompany) {
        name = value("CompanyName");
        return;
    }
    name = value("ProductName");
    if (name.contains(QStringLiteral("Operating System"), Qt::CaseSensitive))
        name = value("FileDescription");
    name = NormaliseProductName(name);
}
