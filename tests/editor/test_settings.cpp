// The settings file: written on close with 36 lines in their order, read back at start-up, a
// line that cannot be read takes its default.
#include "editor_test_support.h"

#include "editorsettings.h"
#include "frmfutip.h"
#include "frmstart.h"

#include <QAction>
#include <QPushButton>
#include "ZindleUtils.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QToolBar>

using namespace editor_test;

namespace {

// Returns an empty list when the file cannot be opened. It splits on '\n' alone, so each line
// keeps its '\r' and a file ending in a newline gives one last empty element; "6\r\n\r\n" splits
// into "6\r", "\r" and "".
QList<QByteArray> ReadLines(const QString &path, QByteArray *whole = nullptr)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = file.readAll();
    if (whole)
        *whole = text;
    return text.split('\n');
}

// Writes the lines in the editor's own layout: each line ends in CRLF and one empty CRLF line
// follows the last, as the first-run test expects of a file the editor writes.
void WriteSettings(const QList<QByteArray> &lines)
{
    const QString path = EditorSettingsFile();
    // The configuration folder may not exist yet; without it the open below would fail and the
    // ASSERT would end the calling test.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (const QByteArray &line : lines)
        file.write(line + "\r\n");
    // The empty line after the last value, so a file built here has the same 38 pieces under
    // ReadLines as one the editor writes.
    file.write("\r\n");
}

// The 36 lines of a file as a first run writes it.
QList<QByteArray> DefaultLines()
{
    // The browser place is centred on the primary screen; on a 1920 x 1080 screen the left is
    // (1920 - 640) / 2 = 640 and the top is (1080 - 360) / 2 = 360.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    QList<QByteArray> lines{"16777215", "13948116", "11184810", "8355711", "5592405", "2763306", "0", "-1"};
    lines << AppDir.toUtf8() << AppDir.toUtf8();
    for (int k = 0; k < 15; ++k)
        lines << "0";
    lines << "-1" << "-1" << QByteArray::number((screen.width() - 640) / 2)
          << QByteArray::number((screen.height() - 360) / 2) << "640" << "360"
          << "-1" << "-1" << "-1" << "-1" << "6";
    return lines;
}

} // namespace

class SettingsTest : public EditorTest {
protected:
    // Starts an editor with no start dialog to answer (the start-up cancelled at once).
    TMDIForm1Cls *StartEditor()
    {
        // Answers each modal dialog the start-up may open by clicking a fixed button, so NewEditor
        // returns without a person at the screen.
        watcher_ = std::make_unique<TModalWatcher>();
        watcher_->on<TfrmFUTipCls>([](TfrmFUTipCls *tip) { Click(tip->Command1); });
        watcher_->on<TfrmStartCls>([](TfrmStartCls *start) { Click(start->Command1001); });
        TMDIForm1Cls *w = NewEditor();
        EXPECT_TRUE(WaitForStartup(w));
        return w;
    }
    // Kept in the fixture rather than in StartEditor, so it outlives the call and also serves a
    // second start in the same test.
    std::unique_ptr<TModalWatcher> watcher_;
};

TEST_F(SettingsTest, FileLivesInTheConfigurationFolderNamedAfterTheProgram)
{
    const QString expected = ConfigPath() + QStringLiteral("/Autorun Vireldo/") +
                             QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + QStringLiteral(".ini");
    EXPECT_EQ(EditorSettingsFile(), expected);
}

TEST_F(SettingsTest, FirstRunWritesTheDesignedLinesOnClose)
{
    // The test needs a first run: with a file already present the values below would come from
    // that file, not from the defaults.
    ASSERT_FALSE(QFile::exists(EditorSettingsFile()));
    TMDIForm1Cls *w = StartEditor();
    EXPECT_EQ(CustomColours[0], 16777215);
    EXPECT_EQ(CustomColours[6], 0);
    EXPECT_EQ(BrowserWidth, 640);
    EXPECT_EQ(GridSize, 6);
    EXPECT_TRUE(w->GridSizeItems[6]->isChecked());
    EXPECT_TRUE(w->ToolButton19->isChecked());
    EXPECT_EQ(MenuListFolder, AppDir);
    ASSERT_FALSE(QFile::exists(EditorSettingsFile()));   // written only on close

    w->mnuExit->trigger();
    QByteArray whole;
    QList<QByteArray> lines = ReadLines(EditorSettingsFile(), &whole);
    // The grid size is the last value, followed by the empty CRLF line.
    EXPECT_TRUE(whole.endsWith("6\r\n\r\n"));
    ASSERT_EQ(lines.size(), 38);   // 36 values, the empty line, and the end after it
    // Element 36 is the empty line with its '\r' kept; element 37 is what follows the final '\n'.
    EXPECT_TRUE(lines[36] == "\r" && lines[37].isEmpty());
    // Drops those two and strips each '\r', so the lines compare with DefaultLines, which holds
    // none.
    lines = lines.mid(0, 36);
    for (QByteArray &line : lines) {
        EXPECT_TRUE(line.endsWith('\r'));
        line.chop(1);
    }
    EXPECT_EQ(lines, DefaultLines());
}

TEST_F(SettingsTest, ViewTogglesGridAndOptionsSurviveARestart)
{
    TMDIForm1Cls *w = StartEditor();
    w->FormattingToolbar1->trigger();   // hide the Formatting tool bar
    w->ButtonToolbar1->trigger();       // hide the Button tool bar
    w->GridSizeItems[4]->trigger();
    // QAction::trigger does nothing on a disabled action, so the snap tool is enabled first or
    // snapping would stay on.
    w->ToolButton19->setEnabled(true);
    w->ToolButton19->trigger();         // snapping off
    w->mnuToolTips->trigger();          // hints off
    CustomColours[3] = 0x00123456;
    EXPECT_FALSE(w->ToolBar2->isVisible());
    EXPECT_EQ(GridSize, 4);
    w->close();

    // Clears what the first editor left in memory, so every value checked below must come from the
    // file written by close().
    ResetEditorGlobals();
    w = StartEditor();
    EXPECT_TRUE(w->ToolBar1->isVisible());
    EXPECT_FALSE(w->ToolBar2->isVisible());
    EXPECT_FALSE(w->ToolBar3->isVisible());
    EXPECT_TRUE(w->StandardToolbar1->isChecked());
    EXPECT_FALSE(w->FormattingToolbar1->isChecked());
    EXPECT_FALSE(w->ButtonToolbar1->isChecked());
    EXPECT_EQ(GridSize, 4);
    EXPECT_TRUE(w->GridSizeItems[4]->isChecked());
    EXPECT_FALSE(w->GridSizeItems[6]->isChecked());
    EXPECT_FALSE(w->ToolButton19->isChecked());
    EXPECT_EQ(SnapEnabled, 0);
    EXPECT_EQ(ShowHints, 0);
    EXPECT_FALSE(w->mnuToolTips->isChecked());
    EXPECT_EQ(CustomColours[3], 0x00123456);

    // Showing the Formatting tool bar again puts it back between the other two.
    w->FormattingToolbar1->trigger();
    w->ButtonToolbar1->trigger();
    // Lets the tool bars be laid out again before their places are compared.
    Pump(50);
    EXPECT_LT(w->ToolBar1->y(), w->ToolBar2->y());
    EXPECT_LT(w->ToolBar2->y(), w->ToolBar3->y());
}

TEST_F(SettingsTest, FoldersAreWrittenAsUtf8AndNeverBreakALine)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    // Cyrillic and Chinese letters and a combining accent test that the folder is written and read
    // back as UTF-8.
    const QString menus = base.path() + QStringLiteral("/Меню 菜单 Cafe\u0301/");
    // The folder must exist: a menu folder that no longer exists is read back as AppDir.
    ASSERT_TRUE(QDir().mkpath(menus));
    TMDIForm1Cls *w = StartEditor();
    MenuListFolder = menus;
    // A newline inside a path would split its line and move every later value; the check below
    // shows the line is left empty instead.
    LastPictureFolder = base.path() + QStringLiteral("/two\nlines/");
    w->close();

    const QList<QByteArray> lines = ReadLines(EditorSettingsFile());
    ASSERT_EQ(lines.size(), 38);
    EXPECT_EQ(lines[8], menus.toUtf8() + "\r");
    EXPECT_EQ(lines[9], "\r");     // not stored: the default comes back at the next start
    EXPECT_EQ(lines[10], "0\r");   // and every later line stays in its place
    EXPECT_EQ(lines[35], "6\r");

    ResetEditorGlobals();
    w = StartEditor();
    EXPECT_EQ(MenuListFolder, menus);
    EXPECT_EQ(LastPictureFolder, AppDir);
}

TEST_F(SettingsTest, AFolderLineWrittenInWindows1252IsStillRead)
{
    QList<QByteArray> lines = DefaultLines();
    // A lone 0xFC byte is not valid UTF-8; the expected string shows the line is read as
    // Windows-1252.
    lines[9] = "/media/cd/Men\xfcs/";
    WriteSettings(lines);
    StartEditor();
    EXPECT_EQ(LastPictureFolder, QStringLiteral("/media/cd/Men\u00fcs/"));
}

struct TBadLineCase {
    const char *what;
    int line;               // 1-based; 0 = file cut after `keep` lines
    QByteArray text;
    int keep;
    // Runs after LoadEditorSettings and inspects the globals and the window's actions.
    std::function<void(TMDIForm1Cls *)> check;
};

TEST_F(SettingsTest, EachUnreadableLineTakesItsDefault)
{
    const TBadLineCase cases[] = {
        {"grid not a number", 36, "abc", 36, [](TMDIForm1Cls *w) {
             EXPECT_EQ(GridSize, 6);
             EXPECT_TRUE(w->GridSizeItems[6]->isChecked());
         }},
        {"grid beyond the menu's sizes", 36, "12", 36, [](TMDIForm1Cls *) { EXPECT_EQ(GridSize, 6); }},
        {"grid zero (snapping divides by it)", 36, "0", 36, [](TMDIForm1Cls *) { EXPECT_EQ(GridSize, 6); }},
        {"grid 5", 36, "5", 36, [](TMDIForm1Cls *w) {
             EXPECT_EQ(GridSize, 5);
             EXPECT_TRUE(w->GridSizeItems[5]->isChecked());
             EXPECT_FALSE(w->GridSizeItems[6]->isChecked());
         }},
        {"formatting bar flag unreadable", 33, "maybe", 36, [](TMDIForm1Cls *w) {
             EXPECT_TRUE(w->FormattingToolbar1->isChecked());
             EXPECT_TRUE(w->ToolBar2->isVisibleTo(w));
         }},
        {"formatting bar off", 33, "0", 36, [](TMDIForm1Cls *w) {
             EXPECT_FALSE(w->FormattingToolbar1->isChecked());
             EXPECT_FALSE(w->ToolBar2->isVisibleTo(w));
         }},
        {"colour not a number", 1, "white", 36, [](TMDIForm1Cls *) {
             EXPECT_EQ(CustomColours[0], 16777215);
             EXPECT_EQ(CustomColours[1], 13948116);
         }},
        {"hints written as False", 8, "False", 36, [](TMDIForm1Cls *w) {
             EXPECT_EQ(ShowHints, 0);
             EXPECT_FALSE(w->mnuToolTips->isChecked());
         }},
        {"a number other than -1 is true", 26, "7", 36, [](TMDIForm1Cls *w) {
             EXPECT_EQ(AutoPlaceButtons, 1);
             EXPECT_TRUE(w->mnuAutoPlace->isChecked());
         }},
        {"menu folder that no longer exists", 9, "/no/such/folder/", 36,
         [](TMDIForm1Cls *) { EXPECT_EQ(MenuListFolder, AppDir); }},
        {"tip flag unreadable", 13, "x", 36, [](TMDIForm1Cls *) {
             EXPECT_EQ(TipFlags[2], 0);
             EXPECT_EQ(TipFlags[3], 1);
         }},
        {"colour below black", 1, "-5", 36, [](TMDIForm1Cls *) { EXPECT_EQ(CustomColours[0], 16777215); }},
        {"colour beyond white", 1, "16777216", 36, [](TMDIForm1Cls *) { EXPECT_EQ(CustomColours[0], 16777215); }},
        {"tip flag other than 0 or 1", 11, "7", 36, [](TMDIForm1Cls *) { EXPECT_EQ(TipFlags[0], 1); }},
        {"browser left beyond any window's place", 28, "2147483647", 36, [](TMDIForm1Cls *) {
             EXPECT_EQ(BrowserLeft, (QGuiApplication::primaryScreen()->geometry().width() - 640) / 2);
         }},
        {"browser top beyond any window's place", 29, "-40000", 36, [](TMDIForm1Cls *) {
             EXPECT_EQ(BrowserTop, (QGuiApplication::primaryScreen()->geometry().height() - 360) / 2);
         }},
        {"browser wider than any window", 30, "2147483647", 36, [](TMDIForm1Cls *) { EXPECT_EQ(BrowserWidth, 640); }},
        {"browser height zero", 31, "0", 36, [](TMDIForm1Cls *) { EXPECT_EQ(BrowserHeight, 360); }},
        {"picture folder line that is only a byte-order mark", 10, "\xEF\xBB\xBF", 36,
         [](TMDIForm1Cls *) { EXPECT_EQ(LastPictureFolder, QStringLiteral("\uFEFF")); }},
        {"picture folder holding a carriage return", 10, "/media/cd\r", 36,
         [](TMDIForm1Cls *) { EXPECT_EQ(LastPictureFolder, AppDir); }},
        {"file cut after ten lines", 0, {}, 10, [](TMDIForm1Cls *w) {
             EXPECT_EQ(CustomColours[0], 111);
             EXPECT_EQ(TipFlags[3], 0);
             EXPECT_EQ(BrowserWidth, 640);
             EXPECT_EQ(GridSize, 6);
             EXPECT_TRUE(w->ToolButton19->isChecked());
         }},
    };
    for (const TBadLineCase &c : cases) {
        SCOPED_TRACE(c.what);
        QList<QByteArray> lines = DefaultLines();
        // The base file differs from the defaults (colour 111, hints -1, tip flags 1, auto-place
        // 0, grid 3), so a case can tell a read value from a default. In the ten-line case the
        // colour 111 is read, while TipFlags[3] and the grid fall back to 0 and 6 because their
        // lines are cut.
        lines[0] = "111";
        lines[7] = "-1";
        for (int k = 10; k < 25; ++k)
            lines[k] = "1";
        lines[25] = "0";   // auto-place off unless the case says otherwise
        lines[35] = "3";
        if (c.line > 0)
            lines[c.line - 1] = c.text;
        // With keep 36 this keeps every line.
        lines = lines.mid(0, c.keep);
        WriteSettings(lines);
        ResetEditorGlobals();
        TMDIForm1Cls *w = NewEditor(QStringLiteral("\"\""));
        w->Timer2->setInterval(0);
        // Called directly on a window whose globals were just reset, so the checks see only what
        // this load read from the file.
        w->LoadEditorSettings();
        c.check(w);
    }
}

// Whatever a file holds, what the editor writes back reads as the same values: a second start
// and close writes the same file as the first.
TEST_F(SettingsTest, ASecondSaveAndLoadChangesNothing)
{
    const struct {
        const char *what;
        int line;   // 1-based
        QByteArray text;
    } cases[] = {
        {"picture folder line that is only a byte-order mark", 10, "\xEF\xBB\xBF"},
        {"picture folder holding a carriage return", 10, "/media/cd\r"},
        {"picture folder in Windows-1252", 10, "/media/Men\xfcs/"},
        {"tip flag 7", 11, "7"},
        {"grid written with blanks", 36, " 4 "},
        {"hints written as True", 8, "True"},
        {"browser width beyond any window", 30, "99999999"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QList<QByteArray> lines = DefaultLines();
        lines[c.line - 1] = c.text;
        WriteSettings(lines);
        // Two rounds: the first loads the odd file, takes the text it would write and saves it;
        // the second loads that saved file. Equal texts mean a value once normalised reads back
        // unchanged, e.g. " 4 " written back and read again still gives the same grid.
        QByteArray written[2];
        for (QByteArray &text : written) {
            // Without the reset the second round could keep values from the first instead of
            // reading them from the saved file.
            ResetEditorGlobals();
            TMDIForm1Cls *w = NewEditor(QStringLiteral("\"\""));
            w->Timer2->setInterval(0);
            w->LoadEditorSettings();
            // Taken before SaveEditorSettings, so written[1] is the text produced from the file
            // the first round saved.
            text = w->SettingsText();
            w->SaveEditorSettings();
        }
        EXPECT_EQ(written[1].toStdString(), written[0].toStdString());
    }
}
