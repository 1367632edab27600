// The whole road from the editor to the disc: two menus written with the core's writer are
// opened through the File menu's Open command, the autorun application wizard is run from the
// Create Autorun EXE command with the second menu as default, and the built program, started as
// a process of its own, shows that menu.
//
// With VIRELDO_DISC_FOLDER set, the program and "Autorun.inf" are written into that folder and
// kept (the scripted check under Xvfb starts the program from there); otherwise a temporary
// folder is used.
#include "test_exewiz_fixtures.h"

#include "FileDialog.h"

#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTabBar>
#include <QTabWidget>

using namespace editor_test;
using namespace exewiz;

namespace {

// The background colours the scripted check looks for on the screen.
constexpr QRgb FirstBackground = qRgb(200, 40, 40);
constexpr QRgb SecondBackground = qRgb(30, 60, 200);

class ExeWizRoad : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        ASSERT_TRUE(menus_.isValid() && app_.isValid() && temp_.isValid());
        menus = menus_.path() + '/';
        app = app_.path() + '/';
        disc = qEnvironmentVariable("VIRELDO_DISC_FOLDER");
        if (disc.isEmpty())
            disc = temp_.path();
        ASSERT_TRUE(QDir().mkpath(disc));
        disc = QFileInfo(disc).canonicalFilePath() + '/';
        QFile::remove(disc + "Autorun.exe");
        QFile::remove(disc + "Autorun.inf");
    }
    void TearDown() override
    {
        for (auto &entry : PackFiles)
            entry.clear();
        EditorTest::TearDown();
    }

    // The File menu's Open command, with the author choosing folder + name in the dialog.
    void OpenThroughFileMenu(TMDIForm1Cls *w, const QString &name)
    {
        TScopedFileDialogRecorder dialog;
        dialog.answer(menus + name);
        w->mnuOpen->trigger();
        ASSERT_EQ(dialog.shown.size(), 1u);
        EXPECT_EQ(dialog.shown[0].title, QStringLiteral("Open Menu..."));
    }

    QTemporaryDir menus_, app_, temp_;
    QString menus, app, disc;
};

} // namespace

TEST_F(ExeWizRoad, EditorToDisc)
{
    WriteMenu(menus, "First.mnu", "First menu", FirstBackground);
    WriteMenu(menus, "Second.mnu", "Second menu", SecondBackground);
    WriteMenu(menus, "Unused.mnu", "Unused menu", qRgb(0, 200, 0));

    TMDIForm1Cls *w = NewEditor(QStringLiteral("\"\""));
    w->Timer2->setInterval(0);
    w->CurrentMenu = -1;
    AppDir = app;
    ASSERT_TRUE(InstallEditorProgram(app));
    TScopedMsgBoxRecorder boxes;

    OpenThroughFileMenu(w, "First.mnu");
    OpenThroughFileMenu(w, "Second.mnu");
    ASSERT_EQ(MenuPageCount, 2);
    ASSERT_EQ(w->PageControl1->count(), 2);
    EXPECT_EQ(w->MenuRecords[1].MenuName, QStringLiteral("First.mnu"));
    EXPECT_EQ(w->MenuRecords[2].MenuName, QStringLiteral("Second.mnu"));
    // The first menu's page in front: the wizard works from it, the second becomes the default.
    QTabBar *bar = w->PageControl1->tabBar();
    Click(bar, bar->tabRect(0).center());
    ASSERT_EQ(w->CurrentMenu, 1);
    boxes.shown.clear();

    struct Seen {
        bool shown = false;
        QStringList offered, included;
        int step = 0;
        QString programName;
    } seen;
    {
        TModalWatcher watcher;
        watcher.on<TfrmEXEWizCls>([&](TfrmEXEWizCls *wiz) {
            seen.shown = true;
            TypeInto(wiz->Text11, disc + "Autorun.exe");
            Forward(wiz);
            seen.offered = Captions(wiz->CheckBoxes);
            for (QCheckBox *box : wiz->CheckBoxes)
                if (box->text() == "Second")
                    Tick(box);
            Forward(wiz);
            seen.included = Captions(wiz->RadioButtons);
            for (QRadioButton *radio : wiz->RadioButtons)
                if (radio->text() == "Second")
                    Tick(radio);
            Forward(wiz);
            seen.step = wiz->Step;
            seen.programName = wiz->Label4->text();
            Click(wiz->Command1);
        });
        w->tbCreateEXE->trigger();
    }
    ASSERT_TRUE(seen.shown);
    EXPECT_TRUE(boxes.shown.empty()) << Texts(boxes).join(" | ").toStdString();
    EXPECT_EQ(seen.offered, (QStringList{"First", "Second", "Unused"}));
    EXPECT_EQ(seen.included, (QStringList{"First", "Second"}));
    EXPECT_EQ(seen.step, 4);
    EXPECT_EQ(seen.programName, QStringLiteral("Autorun.exe"));
    // The page that was in front is the current one again.
    EXPECT_EQ(w->CurrentMenu, 1);
    EXPECT_EQ(TMDIForm1Cls::PageTag(w->PageControl1->currentWidget()), 1);

    // The package: both menus, the default first, byte for byte as saved.
    const QByteArray program = FileBytes(disc + "Autorun.exe");
    const TPackage package = ReadPackage(program);
    ASSERT_TRUE(package.valid) << package.why.toStdString();
    const QByteArray image = RuntimeImageOf(app + QString::fromLatin1(EditorProgramFileName));
    EXPECT_EQ(package.start, image.size());
    EXPECT_TRUE(program.left(image.size()) == image);
    ASSERT_EQ(package.files.size(), 2u);
    EXPECT_EQ(package.files[0].name, QByteArray("Second.mnu"));
    EXPECT_EQ(package.files[1].name, QByteArray("First.mnu"));
    EXPECT_TRUE(package.files[0].data == FileBytes(menus + "Second.mnu"));
    EXPECT_TRUE(package.files[1].data == FileBytes(menus + "First.mnu"));
    EXPECT_EQ(FileBytes(disc + "Autorun.inf"), QByteArray("[autorun]\r\nopen=Autorun.exe\r\nicon=Autorun.exe\r\n"));

    // The built program on its own shows the default menu first.
    ASSERT_TRUE(QFileInfo(disc + "Autorun.exe").isExecutable());
    const TRun run = RunProgram(disc + "Autorun.exe");
    ASSERT_TRUE(run.finished) << run.trace.join('\n').toStdString();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(FirstLine(run, "LoadMenu: "), QStringLiteral("LoadMenu: second.mnu")) << run.trace.join('\n').toStdString();
    EXPECT_EQ(FirstLine(run, "Menu shown: "), QStringLiteral("Menu shown: Second menu")) << run.trace.join('\n').toStdString();
    EXPECT_TRUE(FirstLine(run, "MsgBox").isEmpty()) << FirstLine(run, "MsgBox").toStdString();
}
