// The settings file in the main window: its record (editorsettings.h) taken from and given to
// the shared globals, the View menu's check marks, the tool bars and the grid.
// A line that cannot be read takes its default and the start-up goes on.
#include "mdiform1.h"

#include "editorsettings.h"
#include "module1.h"
#include "ZindleUtils.h"
#include "mdlfilebin.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QToolBar>

namespace {
// Uses the primary screen's size, or a fixed fallback size when there is no primary screen.
QSize ScreenSize()
{
    if (QScreen *primary = QGuiApplication::primaryScreen())
        return primary->geometry().size();
    return QSize(1024, 768);
}
} // namespace

// The size is stored even when it lies outside 2 to 8, but then no menu item is checked.
void TMDIForm1Cls::SetGridSize(int size)
{
    GridSize = size;
    for (int k = 2; k <= 8; ++k)
        GridSizeItems[k]->setChecked(k == size);
}

void TMDIForm1Cls::LoadEditorSettings()
{
    // Defaults first; the lines of the file replace them one by one.
    TEditorSettings settings = DefaultEditorSettings(AppDir, ScreenSize());
    QFile file(EditorSettingsFile());
    // A missing file, or one that cannot be opened, leaves every default in place.
    if (file.exists() && file.open(QIODevice::ReadOnly)) {
        const QByteArray text = file.readAll();
        file.close();
        ReadEditorSettings(text, settings);
    }

    CustomColours = settings.CustomColours;
    MenuListFolder = settings.MenuListFolder;
    LastPictureFolder = settings.LastPictureFolder;
    TipFlags = settings.TipFlags;
    BrowserLeft = settings.BrowserLeft;
    BrowserTop = settings.BrowserTop;
    BrowserWidth = settings.BrowserWidth;
    BrowserHeight = settings.BrowserHeight;
    ShowHints = settings.ShowHints ? 1 : 0;
    mnuToolTips->setChecked(settings.ShowHints);
    AutoPlaceButtons = settings.AutoPlaceButtons ? 1 : 0;
    mnuAutoPlace->setChecked(settings.AutoPlaceButtons);
    BrowserShowNames = settings.BrowserShowNames ? 1 : 0;
    // Each of the three View menu checks pairs with the tool bar at the same index, and both take
    // the same saved flag.
    QAction *checks[3] = {StandardToolbar1, FormattingToolbar1, ButtonToolbar1};
    QToolBar *toolBars[3] = {ToolBar1, ToolBar2, ToolBar3};
    for (int k = 0; k < 3; ++k) {
        checks[k]->setChecked(settings.ToolBars[std::size_t(k)]);
        toolBars[k]->setVisible(settings.ToolBars[std::size_t(k)]);
    }
    ToolButton19->setChecked(settings.SnapToGrid);
    // Snap to grid follows the state of the tool button, which was just set from the file.
    SetSnapToGrid(ToolButton19->isChecked());
    SetGridSize(settings.GridSize);

    // A folder that is empty or no longer exists falls back to the program's folder.
    if (MenuListFolder.isEmpty() || !QFileInfo(MenuListFolder).isDir())
        MenuListFolder = AppDir;
}

// Does the reverse of LoadEditorSettings; the tool bar flags come from the View menu's checks, not
// from whether the bars are visible.
QByteArray TMDIForm1Cls::SettingsText() const
{
    TEditorSettings settings;
    settings.CustomColours = CustomColours;
    settings.ShowHints = ShowHints != 0;
    settings.MenuListFolder = MenuListFolder;
    settings.LastPictureFolder = LastPictureFolder;
    settings.TipFlags = TipFlags;
    settings.AutoPlaceButtons = AutoPlaceButtons != 0;
    settings.BrowserShowNames = BrowserShowNames != 0;
    settings.BrowserLeft = BrowserLeft;
    settings.BrowserTop = BrowserTop;
    settings.BrowserWidth = BrowserWidth;
    settings.BrowserHeight = BrowserHeight;
    settings.ToolBars = {StandardToolbar1->isChecked(), FormattingToolbar1->isChecked(), ButtonToolbar1->isChecked()};
    settings.SnapToGrid = ToolButton19->isChecked();
    settings.GridSize = GridSize;
    return EditorSettingsText(settings);
}

void TMDIForm1Cls::SaveEditorSettings()
{
    const QString path = EditorSettingsFile();
    // The settings folder is created first, since the file may be the first one written there.
    QDir().mkpath(QFileInfo(path).absolutePath());
    const TWriteOutcome saved = SaveWholeFile(path, SettingsText());
    // A failed write shows an error with the reason; a write whose data could not be flushed shows
    // only a warning.
    if (saved.failed())
        MsgBox(QStringLiteral("The settings could not be saved to ") + path + QStringLiteral(".\r\r") + saved.reason,
               mtError, mbOKOnly, MsgCaption);
    else if (saved.flushFailed())
        MsgBox(NotFlushedWarning(path, saved.reason), mtWarning, mbOKOnly, MsgCaption);
}
