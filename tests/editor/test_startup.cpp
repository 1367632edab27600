// Start-up of the editor: splash, first-use tip 2 and the start dialog, or a menu named on the
// command line; the editing tools follow whether a page is open.
#include "editor_test_support.h"

#include "CoreGraphics.h"
#include "frmfutip.h"
#include "frmproperties.h"
#include "frmsplash.h"
#include "frmstart.h"
#include "propertydialogs.h"
#include "MsgBoxProvider.h"

#include <QAction>
#include <QComboBox>
#include <QToolButton>
#include <QBitmap>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>

using namespace editor_test;

namespace {

// Notes every splash window seen while the start-up runs.
struct TSplashSpy {
    // Every 5 ms the timer scans the top-level widgets for a visible splash window. It can only
    // fire while the test runs an event loop, so the splash is only caught during such waits. The
    // check for visibility keeps a splash that is built but hidden from counting.
    TSplashSpy()
    {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *splash = qobject_cast<TfrmSplashCls *>(w); splash && splash->isVisible()) {
                    seen = true;
                    // Holds the text of the last visible splash the scan found, so a later splash
                    // would overwrite an earlier one.
                    version = splash->Label3000->text();
                }
        });
        timer.start();
    }
    QTimer timer;
    bool seen = false;
    QString version;
};

// A real menu file with a background picture, written by the core's writer.
QString WriteMenuFile(const QString &folder, const QString &name)
{
    // Builds a menu whose first button has a 120 × 80 picture for its up state at frame 0. The
    // three fonts are given names, then the menu is written through the core's open, write and
    // close calls in that order. The returned path is folder and name joined as they stand, so
    // callers pass a folder ending in a slash.
    auto menu = std::make_unique<TAVMenu>();
    QImage background(120, 80, QImage::Format_RGB32);
    background.fill(qRgb(40, 90, 160));
    menu->Buttons[0].Pictures.set(psUp, 0, background);
    menu->AnimationRate = 100;
    menu->MenuCaption = "Summer";
    TMenuLook look;
    look.AccessoryFont.Name = "Arial";
    look.TimeFont.Name = "Arial";
    look.DateFont.Name = "Arial";
    // The global error flag is cleared before the write and not read here; the callers check that
    // the file exists instead.
    FileError = 0;
    OpenMenuFile(name, folder, TMenuFileAccess::Write);
    WriteMenuBody(*menu, look, TMenuWriteKind::MenuFile);
    CloseMenuFile();
    return folder + name;
}

// True only when all nine controls are disabled, so one enabled control makes it false. Save,
// Close and Undo are among them, while New, Open and Help Topics are not.
bool ControlsDisabled(TMDIForm1Cls *w)
{
    return !w->mnuSave->isEnabled() && !w->mnuClose->isEnabled() && !w->mnuUndo->isEnabled() &&
           !w->ToolButton4->isEnabled() && !w->ToolButton12->isEnabled() && !w->tbAddButton->isEnabled() &&
           !w->cmbTB000->isEnabled() && !w->ToolButton29->isEnabled() && !w->tbMoveLeft->isEnabled();
}

} // namespace

class StartupTest : public EditorTest {};

// The watchers are registered before the editor is built so that they are in place when start-up
// opens the tip and the start dialog. The tip handler also records whether SplashDone was already
// 1 at the moment the tip appeared.
TEST_F(StartupTest, WithoutArgumentShowsSplashTipTwoAndStartDialogAndCancelLeavesNoPage)
{
    TScopedMsgBoxRecorder boxes;
    TSplashSpy splash;
    QString tipText, startTitle;
    bool splashGoneAtTip = false;
    TModalWatcher watcher;
    watcher.on<TfrmFUTipCls>([&](TfrmFUTipCls *tip) {
        tipText = tip->Label1->text();
        splashGoneAtTip = SplashDone == 1;
        Click(tip->Command1);
    });
    watcher.on<TfrmStartCls>([&](TfrmStartCls *start) {
        startTitle = start->windowTitle();
        Click(start->Command1001);   // Cancel
    });

    TMDIForm1Cls *w = NewEditor();
    ASSERT_TRUE(WaitForStartup(w));
    EXPECT_TRUE(splash.seen);
    EXPECT_EQ(splash.version, QStringLiteral("VERSION: 7.1.0.0"));
    EXPECT_TRUE(splashGoneAtTip);   // the tip waits for the splash to close
    EXPECT_TRUE(tipText.startsWith(QStringLiteral("To create your CD autorun, first create your menu.")));
    EXPECT_TRUE(tipText.endsWith(QStringLiteral("\"File\" (menu), \"Create Autorun EXE\".")));
    EXPECT_EQ(startTitle, QStringLiteral("Autorun Vireldo - Start"));
    // Cancel leaves the chosen name as the literal text "null", not an empty string.
    EXPECT_EQ(ChosenFileName, QStringLiteral("null"));
    EXPECT_EQ(w->PageControl1->count(), 0);
    EXPECT_EQ(MenuPageCount, 0);
    // With no page open there is no current menu, and -1 marks that.
    EXPECT_EQ(w->CurrentMenu, -1);
    EXPECT_EQ(w->ToolsEnabled, 0);
    EXPECT_TRUE(ControlsDisabled(w));
    // New, Open and Help Topics stay available.
    EXPECT_TRUE(w->ToolButton1->isEnabled());
    EXPECT_TRUE(w->ToolButton3->isEnabled());
    EXPECT_TRUE(w->tbHelpTopics->isEnabled());
    // No message box of any kind appeared during the whole start-up.
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(StartupTest, StartDialogCreateNewMakesPageOneAndEnablesNothingYet)
{
    // Menu Properties and the Menu Creation Wizard answer as the author would: OK, then done.
    TScopedPropertyDialogs dialogs;
    dialogs.answerMenu(true);
    // The starting values can't come from a real capture (-1 pages, tools 2), so a hook that never
    // fires makes the checks below fail.
    struct TSeen {
        int pages = -1;
        std::uint8_t tools = 2;
        bool controlsDisabled = false;
    } atMenuProperties;
    dialogs.whileOpen = [&](TMDIForm1Cls &form) {
        // Only the first Menu Properties opening, before any wizard, is recorded. Later calls of
        // the hook leave the snapshot alone.
        if (dialogs.menuOpens == 1 && dialogs.wizardOpens == 0) {
            atMenuProperties.pages = form.PageControl1->count();
            atMenuProperties.tools = form.ToolsEnabled;
            atMenuProperties.controlsDisabled = ControlsDisabled(&form);
        }
    };
    TModalWatcher watcher;
    watcher.on<TfrmFUTipCls>([](TfrmFUTipCls *tip) { Click(tip->Command1); });
    watcher.on<TfrmStartCls>([](TfrmStartCls *start) {
        // Clicking OK without changing the choice relies on "Create a new menu" being ticked
        // already.
        EXPECT_TRUE(start->Option1000->isChecked());
        Click(start->Command1000);   // OK with "Create a new menu."
    });
    TMDIForm1Cls *w = NewEditor();
    ASSERT_TRUE(WaitForStartup(w));
    ASSERT_EQ(w->PageControl1->count(), 1);
    EXPECT_EQ(w->PageControl1->tabText(0), QStringLiteral("Menu 1"));
    // Menus are numbered from 1 while the tab control counts from 0, so tab 0 holds menu 1.
    EXPECT_EQ(w->CurrentMenu, 1);
    EXPECT_EQ(w->MenuRecords[1].MenuName, QStringLiteral("Menu 1"));
    // Page 1 exists when Menu Properties opens, and nothing is enabled yet ...
    EXPECT_EQ(dialogs.menuOpens, 1);
    EXPECT_EQ(atMenuProperties.pages, 1);
    EXPECT_EQ(atMenuProperties.tools, 0);
    EXPECT_TRUE(atMenuProperties.controlsDisabled);
    // ... the tools come on once the Menu Creation Wizard is through.
    EXPECT_EQ(dialogs.wizardOpens, 1);
    EXPECT_EQ(w->ToolsEnabled, 1);
    EXPECT_TRUE(w->mnuSave->isEnabled());
    EXPECT_TRUE(w->tbAddButton->isEnabled());
}

// The tip is ticked and then closed, and closing the window writes the settings. After
// ResetEditorGlobals the second editor still has the tip handler registered, so a tip count of 1
// shows that the second start showed no tip.
TEST_F(StartupTest, TickedTipIsNotShownAtTheNextStart)
{
    int tips = 0;
    TModalWatcher watcher;
    watcher.on<TfrmFUTipCls>([&](TfrmFUTipCls *tip) {
        ++tips;
        Click(tip->Check1);
        Click(tip->Command1);
    });
    watcher.on<TfrmStartCls>([](TfrmStartCls *start) { Click(start->Command1001); });
    TMDIForm1Cls *w = NewEditor();
    ASSERT_TRUE(WaitForStartup(w));
    EXPECT_EQ(TipFlags[2], 1);
    w->close();   // writes the settings

    ResetEditorGlobals();
    w = NewEditor();
    ASSERT_TRUE(WaitForStartup(w));
    EXPECT_EQ(tips, 1);
    // The flag is read back after the reset and the second start, so it comes from what the first
    // editor stored.
    EXPECT_EQ(TipFlags[2], 1);

    // Reset Tips must clear every entry of TipFlags, not only the one ticked here.
    w->mnuResetTips->trigger();
    for (int flag : TipFlags)
        EXPECT_EQ(flag, 0);
}

// The menu file is made by the core's writer, so opening it goes through the real reading path.
// One counter covers both the tip and the start dialog, and it must stay 0 because a menu argument
// skips both.
TEST_F(StartupTest, MenuArgumentOpensThatMenuAndShowsNoStartDialog)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = WriteMenuFile(folder.path() + QLatin1Char('/'), QStringLiteral("Summer.mnu"));
    ASSERT_TRUE(QFile::exists(path));

    TScopedMsgBoxRecorder boxes;
    TSplashSpy splash;
    int dialogs = 0;
    TModalWatcher watcher;
    watcher.on<TfrmFUTipCls>([&](TfrmFUTipCls *tip) { ++dialogs; Click(tip->Command1); });
    watcher.on<TfrmStartCls>([&](TfrmStartCls *start) { ++dialogs; Click(start->Command1001); });

    TMDIForm1Cls *w = NewEditor(path);
    ASSERT_TRUE(WaitForStartup(w));
    EXPECT_TRUE(splash.seen);
    EXPECT_EQ(dialogs, 0);
    ASSERT_EQ(w->PageControl1->count(), 1);
    EXPECT_EQ(w->CurrentMenu, 1);
    // ChosenFileName keeps the bare file name and MenuListFolder keeps the folder with its
    // trailing slash, so both parts of the argument are kept separately.
    EXPECT_EQ(ChosenFileName, QStringLiteral("Summer.mnu"));
    EXPECT_EQ(MenuListFolder, folder.path() + QLatin1Char('/'));
    EXPECT_EQ(w->MenuRecords[1].MenuName, QStringLiteral("Summer.mnu"));
    EXPECT_EQ(w->MenuRecords[1].HasFile, 1);
    // Unlike Create New, which waits for the wizard, an opened file turns the tools on at once.
    EXPECT_EQ(w->ToolsEnabled, 1);
    EXPECT_TRUE(w->mnuSave->isEnabled());
    EXPECT_TRUE(boxes.shown.empty());
}

// An argument made of two quote characters counts as no argument, so the start dialog appears and
// no page opens.
TEST_F(StartupTest, ArgumentOfTwoQuotesIsNoArgument)
{
    bool startShown = false;
    TModalWatcher watcher;
    watcher.on<TfrmFUTipCls>([](TfrmFUTipCls *tip) { Click(tip->Command1); });
    watcher.on<TfrmStartCls>([&](TfrmStartCls *start) { startShown = true; Click(start->Command1001); });
    TMDIForm1Cls *w = NewEditor(QStringLiteral("\"\""));
    ASSERT_TRUE(WaitForStartup(w));
    EXPECT_TRUE(startShown);
    EXPECT_EQ(w->PageControl1->count(), 0);
}

TEST_F(StartupTest, StatusBarShowsTheVersion)
{
    TModalWatcher watcher;
    watcher.on<TfrmFUTipCls>([](TfrmFUTipCls *tip) { Click(tip->Command1); });
    watcher.on<TfrmStartCls>([](TfrmStartCls *start) { Click(start->Command1001); });
    TMDIForm1Cls *w = NewEditor();
    ASSERT_TRUE(WaitForStartup(w));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Autorun Vireldo Menu Editor"));
    ASSERT_TRUE(w->StatusBar1->isVisible());
    EXPECT_EQ(w->StatusPanel0->text(), QStringLiteral("Autorun Vireldo"));

    // The second panel shows the version this editor writes into the menu files it saves.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString saved = WriteMenuFile(folder.path() + QLatin1Char('/'), QStringLiteral("v.mnu"));
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray header = file.read(8);
    ASSERT_EQ(header.left(4), QByteArray("MENU"));
    // Bytes 0 to 3 of the saved file hold "MENU", and bytes 5, 6 and 7 give the first three
    // version parts. Byte 4 is skipped. If those bytes were 2, 4 and 1, the panel would have to
    // begin with " Version: 2.4.1.".
    const QString fileVersion = QStringLiteral("%1.%2.%3.").arg(int(header[5])).arg(int(header[6])).arg(int(header[7]));
    const QString shown = w->StatusPanel1->text();
    EXPECT_TRUE(shown.startsWith(QStringLiteral(" Version: ") + fileVersion)) << shown.toStdString();
    // Exactly three dots means exactly one more part follows the three taken from the file.
    EXPECT_EQ(shown.count(QLatin1Char('.')), 3);
    // Readable whole in the window as it opens.
    EXPECT_TRUE(w->StatusPanel1->isVisible());
    // The panel must be at least as wide as the text's pixel advance in its own font, so the
    // version is not clipped when the window opens.
    EXPECT_GE(w->StatusPanel1->width(), w->StatusPanel1->fontMetrics().horizontalAdvance(shown));
}

TEST_F(StartupTest, FontBoxesOfANewWindow)
{
    // No WaitForStartup is called, so the font boxes are checked as the window built them.
    TMDIForm1Cls *w = NewEditor(QStringLiteral("\"\""));
    w->Timer2->setInterval(0);   // creation only
    // The font box: the 13 popular fonts, the separator line, then the screen fonts.
    EXPECT_EQ(w->cmbTB000->itemText(0), QStringLiteral("Arial"));
    EXPECT_EQ(w->cmbTB000->itemText(12), QStringLiteral("Impact"));
    // Items 0 to 12 are the 13 popular fonts, and item 13 is the separator: 12 copies of one
    // character.
    EXPECT_EQ(w->cmbTB000->itemText(13), QString(12, QChar(0x2014)));
    EXPECT_EQ(w->cmbTB000->currentIndex(), 0);
    EXPECT_EQ(w->cmbTB001->itemText(0), QStringLiteral("4"));
    // The size box has 69 entries starting at 4, and 14 is selected.
    EXPECT_EQ(w->cmbTB001->count(), 69);
    EXPECT_EQ(w->cmbTB001->currentText(), QStringLiteral("14"));
}

// Every third pixel in both directions is sampled, which gives 131 × 71 points on the 392 × 212
// picture. Each sampled pixel must lie in the window's mask exactly when it is not lime.
TEST(SplashWindow, LimeOfThePictureIsCutFromTheWindow)
{
    const QImage picture = TfrmSplashCls::SplashPicture();
    ASSERT_EQ(picture.size(), QSize(392, 212));
    auto *splash = new TfrmSplashCls;
    const QRegion shape = splash->mask();
    ASSERT_FALSE(shape.isEmpty());
    int cut = 0, kept = 0;
    for (int y = 0; y < picture.height(); y += 3)
        for (int x = 0; x < picture.width(); x += 3) {
            const bool lime = picture.pixel(x, y) == TfrmSplashCls::TransparentLime;
            EXPECT_EQ(shape.contains(QPoint(x, y)), !lime) << x << "," << y;
            (lime ? cut : kept) += 1;
        }
    // The corners are cut away, the middle is kept.
    EXPECT_FALSE(shape.contains(QPoint(0, 0)));
    EXPECT_FALSE(shape.contains(QPoint(391, 0)));
    EXPECT_TRUE(shape.contains(QPoint(196, 106)));
    // Both counts above 100 show that the mask neither cuts almost nothing nor keeps almost
    // nothing.
    EXPECT_GT(cut, 100);
    EXPECT_GT(kept, 100);
    delete splash;
}

TEST(SplashWindow, TimerClosesItAndSetsSplashDone)
{
    // SplashDone is cleared first so that the 1 checked afterwards can only come from this
    // splash's timer.
    SplashDone = 0;
    QPointer<TfrmSplashCls> splash = new TfrmSplashCls;
    splash->show();
    splash->Timer1->setInterval(30);
    // A QPointer becomes null once its widget is deleted, which is how the self-freeing on close
    // is detected.
    EXPECT_TRUE(WaitFor([&] { return splash.isNull(); }, 3000));   // frees itself on close
    EXPECT_EQ(SplashDone, 1);
}

TEST(SplashWindow, AboutBoxShowsFullNoticeAndCloseButtonAndWaits)
{
    TfrmSplashCls about;
    // ShowAsAbout is called before show, and in this mode the timer interval is 0 and the box
    // stays open until Command1 is clicked.
    about.ShowAsAbout();
    about.show();
    EXPECT_TRUE(about.Command1->isVisible());
    EXPECT_TRUE(about.FullNotice->isVisible());
    EXPECT_FALSE(about.ShortNotice->isVisible());
    EXPECT_EQ(about.Timer1->interval(), 0);
    Click(about.Command1);
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

// Editors started one after another in one process begin from the values of program start, the
// main window's globals as well as the shared ones, the values other than zero included.
TEST(EditorGlobals, ResetGivesBothUnitsTheirStartValues)
{
    // Each value set here differs from its start value, so an EXPECT below fails for any global
    // the reset skips.
    GridSize = 3;
    SnapEnabled = 0;
    SurfaceDrag.DownX = 12;
    SurfaceDrag.ActiveHandle = 4;
    TabOrderPage = 2;
    StatusButton = 7;
    MenuPageCount = 9;
    MenuListFiles[3] = QStringLiteral("/menus/a.mnu");
    ChosenFileName = QStringLiteral("a.mnu");
    TipFlags[4] = 1;
    ButtonClipboard.Height = 25;
    ButtonClipboard.Command = "setup.exe";

    ResetEditorGlobals();
    // Most start values are zero or empty, but the grid is 6, snapping is on, and the drag,
    // tab-order and status fields start at -1.
    EXPECT_EQ(GridSize, 6);
    EXPECT_EQ(SnapEnabled, 1);
    EXPECT_EQ(SurfaceDrag.DownX, -1);
    EXPECT_EQ(SurfaceDrag.ActiveHandle, -1);
    EXPECT_EQ(TabOrderPage, -1);
    EXPECT_EQ(StatusButton, -1);
    EXPECT_EQ(MenuPageCount, 0);
    EXPECT_TRUE(MenuListFiles[3].isEmpty());
    EXPECT_TRUE(ChosenFileName.isEmpty());
    EXPECT_EQ(TipFlags[4], 0);
    EXPECT_EQ(ButtonClipboard.Height, 0);
    EXPECT_TRUE(ButtonClipboard.Command.isEmpty());
}

// The globals of the tip dialog, Button Properties and the resampler's cache go back with them.
TEST(EditorGlobals, ResetGivesTheDialogsAndTheResamplerCacheTheirStartValues)
{
    TipNumber = 5;
    WorkingButton.Command = "setup.exe";
    WorkingButton.Width = 40;
    WorkingButton.Pictures.set(psUp, 0, QImage(4, 4, QImage::Format_RGB32));
    StateFrame[psDown] = 3;
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(0xFF102030u);
    QImage resized;
    // Resizing 8 × 6 to 4 × 3 fills the resampler's cache. Asserting its width of 4 first shows
    // that the zeros after the reset come from the reset and not from an unused cache.
    ASSERT_TRUE(ResampleBitmap(picture, resized, 4, 3, true));
    ASSERT_EQ(CachedResultSize().width(), 4);

    ResetEditorGlobals();
    EXPECT_EQ(TipNumber, 0);
    EXPECT_TRUE(WorkingButton.Command.isEmpty());
    EXPECT_EQ(WorkingButton.Width, 0);
    EXPECT_TRUE(WorkingButton.Pictures.empty());
    EXPECT_EQ(StateFrame[psDown], 0);
    EXPECT_EQ(CachedResultSize(), QSize(0, 0));
    EXPECT_EQ(ResampleCounts().windowPasses, 0);
}
