// The settings file: the editor's options, one value per line in a fixed order of 36 lines.
//
// The file lives in the user's configuration folder ($XDG_CONFIG_HOME/Autorun Vireldo/) rather
// than beside the program, which is usually not writable; its name is the program file's name
// with the extension "ini" ("Autorun Vireldo Menu Editor.ini" for the shipped editor).
// A line that cannot be read takes its default and the start-up goes on. The file is UTF-8:
// its only texts are the two folder lines.
#include "mdiform1.h"

#include "editorsettings.h"
#include "module1.h"
#include "ZindleUtils.h"
#include "mdlfilebin.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QToolBar>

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

// Folder lines are UTF-8, as folder names are Linux paths. A line that is not UTF-8 was written
// by an editor that stored Windows-1252 and is read as such.
QString FolderFromLine(const QByteArray &line)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString folder = utf8(line);
    return utf8.hasError() ? FromAnsi(line) : folder;
}

// A folder whose name cannot stand on one line is not stored: the empty line gives the default
// at the next start, and no later line moves.
QByteArray LineForFolder(const QString &folder)
{
    if (folder.contains(QLatin1Char('\n')) || folder.contains(QLatin1Char('\r')))
        return {};
    return folder.toUtf8();
}

QRect DefaultBrowserBounds()
{
    QSize screen(1024, 768);
    if (QScreen *primary = QGuiApplication::primaryScreen())
        screen = primary->geometry().size();
    return QRect((screen.width() - 640) / 2, (screen.height() - 360) / 2, 640, 360);
}
} // namespace

void TMDIForm1Cls::SetGridSize(int size)
{
    GridSize = size;
    for (int k = 2; k <= 8; ++k)
        GridSizeItems[k]->setChecked(k == size);
}

void TMDIForm1Cls::LoadEditorSettings()
{
    // Defaults first; the lines of the file replace them one by one.
    for (int k = 0; k < 7; ++k)
        CustomColours[k] = DefaultCustomColour(k);
    bool hints = true, autoPlace = true, showNames = true;
    bool bars[3] = {true, true, true};
    bool snap = true;
    int grid = DefaultGridSize;
    MenuListFolder = AppDir;
    LastPictureFolder = AppDir;
    const QRect browser = DefaultBrowserBounds();
    BrowserLeft = browser.left();
    BrowserTop = browser.top();
    BrowserWidth = browser.width();
    BrowserHeight = browser.height();
    TipFlags.fill(0);

    QFile file(EditorSettingsFile());
    if (file.exists() && file.open(QIODevice::ReadOnly)) {
        QList<QByteArray> lines = file.readAll().split('\n');
        file.close();
        for (QByteArray &line : lines)
            if (line.endsWith('\r'))
                line.chop(1);
        while (lines.size() < 36)
            lines.append(QByteArray());   // missing lines keep their defaults
        auto line = [&lines](int n) -> const QByteArray & { return lines[n - 1]; };

        for (int k = 0; k < 7; ++k) {
            int colour = 0;
            if (ParseSettingsNumber(line(1 + k), colour))
                CustomColours[k] = colour;
        }
        ParseSettingsFlag(line(8), hints);
        if (!line(9).isEmpty())
            MenuListFolder = FolderFromLine(line(9));
        if (!line(10).isEmpty())
            LastPictureFolder = FolderFromLine(line(10));
        for (int k = 0; k < TipCount; ++k) {
            int flag = 0;
            if (ParseSettingsNumber(line(11 + k), flag))
                TipFlags[k] = flag;
        }
        ParseSettingsFlag(line(26), autoPlace);
        ParseSettingsFlag(line(27), showNames);
        ParseSettingsNumber(line(28), BrowserLeft);
        ParseSettingsNumber(line(29), BrowserTop);
        int size = 0;
        if (ParseSettingsNumber(line(30), size) && size > 0)
            BrowserWidth = size;
        if (ParseSettingsNumber(line(31), size) && size > 0)
            BrowserHeight = size;
        for (int k = 0; k < 3; ++k)
            ParseSettingsFlag(line(32 + k), bars[k]);
        ParseSettingsFlag(line(35), snap);
        // Snapping divides by the grid size: only the sizes the Grid Size menu offers are taken.
        int readGrid = 0;
        if (ParseSettingsNumber(line(36), readGrid) && readGrid >= 2 && readGrid <= 8)
            grid = readGrid;
    }

    ShowHints = hints ? 1 : 0;
    mnuToolTips->setChecked(hints);
    AutoPlaceButtons = autoPlace ? 1 : 0;
    mnuAutoPlace->setChecked(autoPlace);
    BrowserShowNames = showNames ? 1 : 0;
    QAction *checks[3] = {StandardToolbar1, FormattingToolbar1, ButtonToolbar1};
    QToolBar *toolBars[3] = {ToolBar1, ToolBar2, ToolBar3};
    for (int k = 0; k < 3; ++k) {
        checks[k]->setChecked(bars[k]);
        toolBars[k]->setVisible(bars[k]);
    }
    ToolButton19->setChecked(snap);
    SetSnapToGrid(ToolButton19->isChecked());
    SetGridSize(grid);

    if (MenuListFolder.isEmpty() || !QFileInfo(MenuListFolder).isDir())
        MenuListFolder = AppDir;
}

QByteArray TMDIForm1Cls::SettingsText() const
{
    QByteArray text;
    auto add = [&text](const QByteArray &value) { text += value + "\r\n"; };
    for (int k = 0; k < 7; ++k)
        add(QByteArray::number(CustomColours[k]));
    add(Flag(ShowHints != 0));
    add(LineForFolder(MenuListFolder));
    add(LineForFolder(LastPictureFolder));
    for (int k = 0; k < TipCount; ++k)
        add(QByteArray::number(TipFlags[k]));
    add(Flag(AutoPlaceButtons != 0));
    add(Flag(BrowserShowNames != 0));
    add(QByteArray::number(BrowserLeft));
    add(QByteArray::number(BrowserTop));
    add(QByteArray::number(BrowserWidth));
    add(QByteArray::number(BrowserHeight));
    add(Flag(StandardToolbar1->isChecked()));
    add(Flag(FormattingToolbar1->isChecked()));
    add(Flag(ButtonToolbar1->isChecked()));
    add(Flag(ToolButton19->isChecked()));
    add(QByteArray::number(GridSize));
    text += "\r\n";
    return text;
}

void TMDIForm1Cls::SaveEditorSettings()
{
    const QString path = EditorSettingsFile();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(SettingsText()) < 0 || !file.commit())
        MsgBox(QStringLiteral("The settings could not be saved to ") + path + QStringLiteral(".\r\r") + file.errorString(),
               mtError, mbOKOnly, MsgCaption);
}
