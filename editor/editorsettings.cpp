// The settings file's name and text: one value per line in a fixed order of 36 lines.
//
// The file lives in the user's configuration folder ($XDG_CONFIG_HOME/Autorun Vireldo/) rather
// than beside the program, which is usually not writable. The file is UTF-8: its only texts
// are the two folder lines; a folder line that is not UTF-8 was written by an editor that
// stored Windows-1252 and is read as such.
#include "editorsettings.h"

#include "ZindleUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QStandardPaths>
#include <QStringDecoder>

QString EditorSettingsFile()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/.config");
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return folder + QStringLiteral("/Autorun Vireldo/") + program + QStringLiteral(".ini");
}

bool ParseSettingsNumber(const QByteArray &line, int &value)
{
    bool ok = false;
    const int v = line.trimmed().toInt(&ok);
    if (ok)
        value = v;
    return ok;
}

bool ParseSettingsFlag(const QByteArray &line, bool &value)
{
    const QByteArray text = line.trimmed();
    int number = 0;
    if (ParseSettingsNumber(text, number)) {
        value = number != 0;
        return true;
    }
    const QByteArray lower = text.toLower();
    if (lower == "true") {
        value = true;
        return true;
    }
    if (lower == "false") {
        value = false;
        return true;
    }
    return false;
}

TColor DefaultCustomColour(int k)
{
    const int v = int((6 - k) * 42.5);
    return TColor(v + 256 * v + 65536 * v);
}

namespace {
QByteArray Flag(bool on) { return on ? QByteArrayLiteral("-1") : QByteArrayLiteral("0"); }

bool HoldsLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// A folder line as text (a leading byte-order mark is part of the name); false for an empty
// line and for one whose folder could not be written back on one line.
bool ReadFolder(const QByteArray &line, QString &folder)
{
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8(line);
    if (utf8.hasError())
        text = FromAnsi(line);
    if (text.isEmpty() || HoldsLineBreak(text))
        return false;
    folder = text;
    return true;
}

// A folder whose name cannot stand on one line is not stored: the empty line gives the default
// at the next start, and no later line moves.
QByteArray LineForFolder(const QString &folder)
{
    return HoldsLineBreak(folder) ? QByteArray() : folder.toUtf8();
}

// A number line whose value lies in [low, high].
void ReadNumberIn(const QByteArray &line, int low, int high, int &value)
{
    int read = 0;
    if (ParseSettingsNumber(line, read) && read >= low && read <= high)
        value = read;
}
} // namespace

TEditorSettings DefaultEditorSettings(const QString &appDir, QSize screen)
{
    TEditorSettings settings;
    for (int k = 0; k < 7; ++k)
        settings.CustomColours[std::size_t(k)] = DefaultCustomColour(k);
    settings.MenuListFolder = appDir;
    settings.LastPictureFolder = appDir;
    settings.BrowserLeft = (screen.width() - settings.BrowserWidth) / 2;
    settings.BrowserTop = (screen.height() - settings.BrowserHeight) / 2;
    return settings;
}

void ReadEditorSettings(const QByteArray &text, TEditorSettings &settings)
{
    QList<QByteArray> lines = text.split('\n');
    for (QByteArray &line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    while (lines.size() < 36)
        lines.append(QByteArray());   // missing lines keep their values
    auto line = [&lines](int n) -> const QByteArray & { return lines[n - 1]; };

    for (int k = 0; k < 7; ++k)
        ReadNumberIn(line(1 + k), 0, MaxCustomColour, settings.CustomColours[std::size_t(k)]);
    ParseSettingsFlag(line(8), settings.ShowHints);
    ReadFolder(line(9), settings.MenuListFolder);
    ReadFolder(line(10), settings.LastPictureFolder);
    for (int k = 0; k < TipCount; ++k) {
        bool hidden = false;
        if (ParseSettingsFlag(line(11 + k), hidden))
            settings.TipFlags[std::size_t(k)] = hidden ? 1 : 0;
    }
    ParseSettingsFlag(line(26), settings.AutoPlaceButtons);
    ParseSettingsFlag(line(27), settings.BrowserShowNames);
    ReadNumberIn(line(28), MinWindowCoordinate, MaxWindowCoordinate, settings.BrowserLeft);
    ReadNumberIn(line(29), MinWindowCoordinate, MaxWindowCoordinate, settings.BrowserTop);
    ReadNumberIn(line(30), 1, MaxWindowSide, settings.BrowserWidth);
    ReadNumberIn(line(31), 1, MaxWindowSide, settings.BrowserHeight);
    for (int k = 0; k < 3; ++k)
        ParseSettingsFlag(line(32 + k), settings.ToolBars[std::size_t(k)]);
    ParseSettingsFlag(line(35), settings.SnapToGrid);
    // Snapping divides by the grid size: only the sizes the Grid Size menu offers are taken.
    ReadNumberIn(line(36), MinGridSize, MaxGridSize, settings.GridSize);
}

QByteArray EditorSettingsText(const TEditorSettings &settings)
{
    QByteArray text;
    auto add = [&text](const QByteArray &value) { text += value + "\r\n"; };
    for (TColor colour : settings.CustomColours)
        add(QByteArray::number(colour));
    add(Flag(settings.ShowHints));
    add(LineForFolder(settings.MenuListFolder));
    add(LineForFolder(settings.LastPictureFolder));
    for (int flag : settings.TipFlags)
        add(QByteArray::number(flag));
    add(Flag(settings.AutoPlaceButtons));
    add(Flag(settings.BrowserShowNames));
    add(QByteArray::number(settings.BrowserLeft));
    add(QByteArray::number(settings.BrowserTop));
    add(QByteArray::number(settings.BrowserWidth));
    add(QByteArray::number(settings.BrowserHeight));
    for (bool shown : settings.ToolBars)
        add(Flag(shown));
    add(Flag(settings.SnapToGrid));
    add(QByteArray::number(settings.GridSize));
    text += "\r\n";
    return text;
}
