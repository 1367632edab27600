// The tip dialog, the start dialog's choices, help topics and web links, and the shipped
// editor file with the runtime block.
#include "editor_test_support.h"

#include "frmfutip.h"
#include "frmstart.h"
#include "FileDialog.h"
#include "MsgBoxProvider.h"
#include "Shell.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace editor_test;

// ---- Tips ------------------------------------------------------------------------------------

TEST(TipDialog, TextsOfTheTips)
{
    // TipText gives a tip's text by number, with "\r\n" line ends as the checks show; index 9
    // already gives an empty string.
    EXPECT_EQ(TfrmFUTipCls::TipText(0).right(20), QStringLiteral("\"Menu Properties...\""));
    EXPECT_TRUE(TfrmFUTipCls::TipText(1).contains(QStringLiteral("tab to set the action of your button.\r\n\r\nYou can return")));
    EXPECT_TRUE(TfrmFUTipCls::TipText(4).contains(QStringLiteral("primary colors, then select")));
    EXPECT_TRUE(TfrmFUTipCls::TipText(6).contains(QStringLiteral("updates and the way Windows")));
    EXPECT_TRUE(TfrmFUTipCls::TipText(8).endsWith(QStringLiteral("your choices in the Wizard.")));
    EXPECT_TRUE(TfrmFUTipCls::TipText(9).isEmpty());

    TfrmFUTipCls tip;
    EXPECT_EQ(tip.windowTitle(), QStringLiteral(" Tip"));
    tip.SetTipText(1);
    EXPECT_EQ(TipNumber, 1);
    EXPECT_TRUE(tip.Label1->text().contains(QStringLiteral("button.\n\nYou can return")));
}

TEST(TipDialog, OnlyOkWithTheBoxTickedStopsTheTip)
{
    // Each case pairs a way of closing the tip with the value TipFlags[5] must hold afterwards:
    // only OK with the box ticked sets it to 1, whether OK is clicked or reached through Esc.
    struct TCase {
        const char *what;
        bool tick;
        int how;   // 0 OK click, 1 Esc key, 2 close box
        int flag;
    } cases[] = {
        {"OK, not ticked", false, 0, 0},
        {"OK, ticked", true, 0, 1},
        {"Esc presses OK", true, 1, 1},
        {"close box sets nothing", true, 2, 0},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        // TipFlags is global and a flagged tip is not shown, so without this reset the flag set by
        // "OK, ticked" would keep the tip from showing in the later cases and the handler would
        // never run.
        TipFlags.fill(0);
        TModalWatcher watcher;
        // The handler acts on the tip dialog that ShowFirstUseTip brings up, ticking the box first
        // when the case asks for it and then closing the dialog the case's way.
        watcher.on<TfrmFUTipCls>([&](TfrmFUTipCls *tip) {
            if (c.tick)
                Click(tip->Check1);
            if (c.how == 0) {
                Click(tip->Command1);
            } else if (c.how == 1) {
                // Esc is sent straight to the dialog as a key press; the case expects it to act as
                // OK, so a ticked box still sets the flag.
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(tip, &esc);
            } else {
                // Closing by the close box goes past OK, so the flag stays 0 even with the box
                // ticked.
                tip->close();
            }
        });
        ShowFirstUseTip(5);
        EXPECT_EQ(TipFlags[5], c.flag);
    }
}

TEST(TipDialog, FlaggedTipIsNotShown)
{
    TipFlags.fill(0);
    // Tip 3 is flagged and tip 4 is not, so ShowFirstUseTip must skip the first and show the
    // second, as the handler's count shows.
    TipFlags[3] = 1;
    int shown = 0;
    TModalWatcher watcher;
    watcher.on<TfrmFUTipCls>([&](TfrmFUTipCls *tip) { ++shown; Click(tip->Command1); });
    ShowFirstUseTip(3);
    EXPECT_EQ(shown, 0);
    ShowFirstUseTip(4);
    EXPECT_EQ(shown, 1);
    // The global flags are cleared again so later tests start with every tip unflagged.
    TipFlags.fill(0);
}

// ---- Start dialog ----------------------------------------------------------------------------

class StartDialogTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        ASSERT_TRUE(folder_.isValid());
        // Two .mnu files written out of order, plus a .txt file: the dialog must list only the
        // .mnu names, sorted, as the next test checks.
        for (const char *name : {"Beta.mnu", "Alpha.mnu", "notes.txt"}) {
            QFile file(folder_.path() + QLatin1Char('/') + QLatin1String(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        // The dialog lists the working folder, so the test moves into the temporary folder;
        // TearDown moves back, since the change would otherwise reach every later test in the
        // process.
        previous_ = QDir::currentPath();
        QDir::setCurrent(folder_.path());
    }
    void TearDown() override
    {
        QDir::setCurrent(previous_);
        EditorTest::TearDown();
    }
    QTemporaryDir folder_;
    QString previous_;
};

TEST_F(StartDialogTest, ListsTheMenuFilesOfTheWorkingFolder)
{
    TfrmStartCls start;
    // Constructing the dialog sets ChosenFileName to "null", the same value the cancel and close
    // cases below must leave behind.
    EXPECT_EQ(ChosenFileName, QStringLiteral("null"));
    ASSERT_EQ(start.File1->count(), 2);
    EXPECT_EQ(start.File1->item(0)->text(), QStringLiteral("Alpha.mnu"));
    EXPECT_EQ(start.File1->item(1)->text(), QStringLiteral("Beta.mnu"));
    EXPECT_TRUE(start.Option1000->isChecked());
}

TEST_F(StartDialogTest, ClickingAFileThenOkChoosesIt)
{
    TfrmStartCls start;
    start.show();
    Pump(20);
    QListWidget *list = start.File1;
    // Clicking a file also selects Option1001; OK then takes the clicked name, and the working
    // folder with a trailing slash.
    Click(list->viewport(), list->visualItemRect(list->item(1)).center());
    EXPECT_TRUE(start.Option1001->isChecked());
    Click(start.Command1000);
    EXPECT_EQ(start.result(), QDialog::Accepted);
    EXPECT_EQ(StartCreateNew, 0);
    EXPECT_EQ(ChosenFileName, QStringLiteral("Beta.mnu"));
    EXPECT_EQ(MenuListFolder, QDir::currentPath() + QLatin1Char('/'));
}

TEST_F(StartDialogTest, OpenExistingWithoutAFileLeavesTheNameEmpty)
{
    TfrmStartCls start;
    start.show();
    Pump(20);
    QListWidget *list = start.File1;
    Click(list->viewport(), list->visualItemRect(list->item(0)).center());
    Click(start.Option1001);   // choosing the option again clears the file selection
    Click(start.Command1000);
    EXPECT_EQ(StartCreateNew, 0);
    EXPECT_TRUE(ChosenFileName.isEmpty());
}

TEST_F(StartDialogTest, BrowseOpensTheChosenFileWhicheverOptionIsSelected)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString chosen = elsewhere.path() + QStringLiteral("/Winter.mnu");
    struct TCase {
        const char *what;
        bool answer;
    };
    // In the cancelled case the start dialog stays shown and ChosenFileName keeps "null". In the
    // chosen case the path is split into its bare name and its folder with a trailing slash,
    // although Option1000 is still the selected option.
    for (const TCase c : {TCase{"cancelled", false}, TCase{"chosen", true}}) {
        SCOPED_TRACE(c.what);
        TScopedFileDialogRecorder dialog;
        if (c.answer)
            dialog.answer(chosen);
        TfrmStartCls start;
        start.show();
        ASSERT_TRUE(start.Option1000->isChecked());
        Click(start.Button1);
        ASSERT_EQ(dialog.shown.size(), 1u);
        EXPECT_EQ(dialog.shown[0].kind, TFileDialogRequest::Kind::Open);
        EXPECT_EQ(dialog.shown[0].title, QStringLiteral("Open Menu..."));
        EXPECT_EQ(dialog.shown[0].nameFilter, QStringLiteral("Autorun Vireldo Menu (*.mnu)"));
        if (!c.answer) {
            EXPECT_TRUE(start.isVisible());   // back in the start dialog
            EXPECT_EQ(ChosenFileName, QStringLiteral("null"));
            continue;
        }
        EXPECT_EQ(start.result(), QDialog::Accepted);
        EXPECT_EQ(StartCreateNew, 0);
        EXPECT_EQ(ChosenFileName, QStringLiteral("Winter.mnu"));
        EXPECT_EQ(MenuListFolder, elsewhere.path() + QLatin1Char('/'));
    }
}

TEST_F(StartDialogTest, CancelAndCloseBoxGiveNull)
{
    {
        TfrmStartCls start;
        start.show();
        Click(start.Command1001);
        EXPECT_EQ(ChosenFileName, QStringLiteral("null"));
        EXPECT_EQ(start.result(), QDialog::Rejected);
    }
    {
        TfrmStartCls start;
        start.show();
        start.close();
        EXPECT_EQ(ChosenFileName, QStringLiteral("null"));
    }
}

// ---- Help and web links ----------------------------------------------------------------------

class HelpTest : public EditorTest {};

TEST_F(HelpTest, F1OpensTheContentsPageThroughTheShell)
{
    TScopedShellRecorder shell;
    TScopedMsgBoxRecorder boxes;
    TMDIForm1Cls *w = NewEditor(QStringLiteral("\"\""));
    w->Timer2->setInterval(0);
    QTemporaryDir app;
    ASSERT_TRUE(app.isValid());
    // AppDir is pointed at a temporary folder so HelpTopicPath resolves under it; only the two
    // pages written here exist, which the check on the missing topic at the end relies on.
    AppDir = app.path() + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(HelpFolder() + QStringLiteral("html")));
    for (const char *page : {"vire2bjj", "vire4351"}) {
        QFile file(HelpTopicPath(QLatin1String(page)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // F1 pressed in the editor's window, as the keyboard delivers it.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // The key goes to the window handle so it passes through Qt's shortcut handling as a real key
    // would, not straight to a widget.
    QTest::keyClick(w->windowHandle(), Qt::Key_F1);
    ASSERT_EQ(shell.launches.size(), 1u);
    // The launched path shows the layout HelpTopicPath builds: AppDir, the help folder, "html",
    // then the topic name with ".htm".
    EXPECT_EQ(shell.launches[0].request.file, AppDir + QStringLiteral("Autorun Vireldo Help/html/vire2bjj.htm"));
    EXPECT_EQ(shell.launches[0].request.verb, QStringLiteral("open"));

    w->mnuMainHelp[1]->trigger();   // "Creating Your Autorun Application"
    ASSERT_EQ(shell.launches.size(), 2u);
    EXPECT_TRUE(shell.launches[1].request.file.endsWith(QStringLiteral("/html/vire4351.htm")));

    // A missing topic page shows nothing and opens nothing.
    w->mnuMainHelp[0]->trigger();
    EXPECT_EQ(shell.launches.size(), 2u);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(HelpTest, WebLinksGoToTheirAddresses)
{
    TScopedShellRecorder shell;
    TMDIForm1Cls *w = NewEditor(QStringLiteral("\"\""));
    w->Timer2->setInterval(0);
    w->mnuGotoWeb->trigger();
    w->mnuFeedback->trigger();
    w->mnuOnline->trigger();
    ASSERT_EQ(shell.launches.size(), 3u);
    for (const TShellLaunch &launch : shell.launches) {
        EXPECT_TRUE(launch.request.file.startsWith(QStringLiteral("https://")));
        EXPECT_EQ(launch.kind, TLaunchKind::WebAddress);
    }
    // Only the first two addresses are compared: they must differ, so the commands do not all open
    // one address.
    EXPECT_NE(shell.launches[0].request.file, shell.launches[1].request.file);
}

TEST(HelpPages, EveryTopicPageIsShippedBesideTheEditor)
{
    // The help pages ship in a folder beside the shipped editor file, so the folder is taken from
    // that file's path.
    const QString dist = QFileInfo(QStringLiteral(VIRELDO_SHIPPED_EDITOR)).absolutePath();
    // Each listed topic page must open and hold an h1 heading and more than 300 bytes, so an empty
    // or stub page fails.
    for (const char *page : {"vire2bjj", "vire3b3t", "vire4351", "vire9wvf", "vire3koj", "vire4704", "vire5hpv",
                             "vire4jms", "vire7c32", "vire67jh", "vire4mhz", "vire8q7n", "vire2yqx", "vire5sz0"}) {
        QFile file(dist + QStringLiteral("/Autorun Vireldo Help/html/") + QLatin1String(page) + QStringLiteral(".htm"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page;
        const QByteArray html = file.readAll();
        EXPECT_TRUE(html.contains("<h1>")) << page;
        EXPECT_GT(html.size(), 300) << page;
    }
}

// Button Properties' "Command Information" sends the author to help under "Button Command
// Summary": the command topic page it opens carries that heading.
TEST(HelpPages, TheCommandPageCarriesTheButtonCommandSummary)
{
    const QString dist = QFileInfo(QStringLiteral(VIRELDO_SHIPPED_EDITOR)).absolutePath();
    QFile file(dist + QStringLiteral("/Autorun Vireldo Help/html/vire67jh.htm"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    // The back-reference \1 makes the closing tag match the opening level, so any level from h1 to
    // h6 passes but mismatched tags do not; white space around the text is allowed.
    const QRegularExpression heading(QStringLiteral("<h([1-6])[^>]*>\\s*Button Command Summary\\s*</h\\1>"));
    EXPECT_TRUE(heading.match(html).hasMatch()) << html.toStdString();
}

// ---- The shipped editor file -----------------------------------------------------------------

TEST(ShippedEditor, CarriesTheRuntimeProgramAfterApex)
{
    QFile shipped(QStringLiteral(VIRELDO_SHIPPED_EDITOR));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray bytes = shipped.readAll();
    QFile runtime(QStringLiteral(VIRELDO_RUNTIME_PROGRAM_FILE));
    ASSERT_TRUE(runtime.open(QIODevice::ReadOnly));
    const QByteArray program = runtime.readAll();
    // The file must hold the 4-byte marker, the program and the 4-byte offset, with at least one
    // byte before them.
    ASSERT_GT(bytes.size(), program.size() + 8);

    // The last four bytes hold the block's start as a little-endian unsigned 32-bit number: bytes
    // 10 20 00 00 give 0x10 | 0x20 << 8 = 0x2010 = 8208.
    const auto *tail = reinterpret_cast<const unsigned char *>(bytes.constData() + bytes.size() - 4);
    const qint64 offset = qint64(tail[0]) | qint64(tail[1]) << 8 | qint64(tail[2]) << 16 | qint64(tail[3]) << 24;
    ASSERT_GT(offset, 0);
    // "ApEX" sits at the offset, then the runtime program, then the four offset bytes, so the
    // block runs from offset+4 to the end less 4, a length of size-offset-8; a 20000-byte file
    // with offset 8208 gives 11784 bytes.
    ASSERT_LE(offset + 8, bytes.size());
    EXPECT_EQ(bytes.mid(offset, 4), QByteArray("ApEX"));
    const QByteArray block = bytes.mid(offset + 4, bytes.size() - offset - 8);
    EXPECT_EQ(block.size(), program.size());
    EXPECT_TRUE(block == program);
    // The part before the block is a program of its own: it starts with the ELF signature.
    EXPECT_EQ(bytes.left(4), QByteArray("\x7f" "ELF"));
    // isExecutable reads the file's permission bits for the current user, so the shipped file must
    // keep its execute bit.
    EXPECT_TRUE(QFileInfo(shipped).isExecutable());
}
