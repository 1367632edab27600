// The longest name a folder holds (255 bytes) for every file the editor writes: the menu saved
// under it, the autorun program built under it with "Autorun.inf" beside it, the background
// bitmap of Menu Properties, and the settings file of an editor whose program has such a name.
// Each is written whole and leaves no temporary file in its folder.
#include "files_test_support.h"
#include "test_exewiz_fixtures.h"

#include "editorsettings.h"
#include "frmformprops.h"

#include <QProcess>
#include <QToolBar>

#include <functional>

#include <unistd.h>

using namespace files_test;

namespace {

// 251 characters: with a four-character extension the name has 255 bytes.
const QString LongStem = QString(251, QLatin1Char('n'));

class LongFileNamesTest : public FilesTest {
protected:
    void SetUp() override
    {
        FilesTest::SetUp();
        ASSERT_TRUE(app_.isValid() && settings_.isValid());
        // The settings file's folder below the configuration folder; every writer writes there.
        out = settings_.path() + QStringLiteral("/Autorun Vireldo/");
        TipFlags[0] = 1;   // no first-use tip in front of Menu Properties
    }
    void TearDown() override
    {
        for (auto &entry : PackFiles)
            entry.clear();
        FilesTest::TearDown();
    }

public:
    // The editor with one saved menu open, AppDir holding the editor program file.
    TMDIForm1Cls *EditorWithMenu()
    {
        TMDIForm1Cls *w = Editor();
        AppDir = app_.path() + QLatin1Char('/');
        EXPECT_TRUE(exewiz::InstallEditorProgram(AppDir));
        TSampleMenu().write(dir_, QStringLiteral("start.mnu"));
        EXPECT_TRUE(w->LoadMenuPage(QStringLiteral("start.mnu"), folder_, TLoadTarget::NewPage));
        return w;
    }

    QTemporaryDir app_, settings_;
    QString out;   // the folder every writer writes into
};

} // namespace

TEST_F(LongFileNamesTest, EveryWriterWritesTheLongestNameAndLeavesNoTemporaryFile)
{
    struct TWriter {
        const char *what;
        // Writes into out under a 255-byte name: round 0 a new file, round 1 over that file.
        std::function<void(LongFileNamesTest &, int round)> write;
        QStringList expected;   // the file names out then holds, in order
        std::function<void(const QString &out)> check;
    };
    const TWriter writers[] = {
        {"menu, Save As",
         [](LongFileNamesTest &t, int) {
             TMDIForm1Cls *w = t.EditorWithMenu();
             TFileDialogAnswer answer(t.out + LongStem + QStringLiteral(".mnu"));
             TScopedMsgBoxRecorder boxes;
             EXPECT_EQ(w->SaveCurrentMenuAs(), TSaveOutcome::Saved) << Texts(boxes).join(" | ").toStdString();
         },
         {LongStem + QStringLiteral(".mnu")},
         [](const QString &out) {
             EXPECT_TRUE(FileBytes(out + LongStem + QStringLiteral(".mnu")).startsWith("MENU\x01\x07"));
         }},
        {"Create Autorun EXE, with Autorun.inf",
         [](LongFileNamesTest &t, int round) {
             TMDIForm1Cls *w = t.EditorWithMenu();
             TfrmEXEWizCls wizard(w);
             wizard.show();
             exewiz::TypeInto(wizard.Text11, t.out + LongStem + QStringLiteral(".exe"));
             TScopedMsgBoxRecorder boxes;
             boxes.answer(mrYes);   // a name longer than eight characters: go on
             boxes.answer(mrYes);   // the program of round 0 is replaced
             exewiz::Forward(&wizard);
             exewiz::Forward(&wizard);
             exewiz::Forward(&wizard);
             EXPECT_EQ(wizard.Step, 4) << exewiz::Texts(boxes).join(" | ").toStdString();
             EXPECT_EQ(boxes.shown.size(), std::size_t(round + 1));
         },
         {QStringLiteral("Autorun.inf"), LongStem + QStringLiteral(".exe")},
         [](const QString &out) {
             const exewiz::TPackage package = exewiz::ReadPackage(FileBytes(out + LongStem + QStringLiteral(".exe")));
             ASSERT_TRUE(package.valid) << package.why.toStdString();
             ASSERT_EQ(package.files.size(), 1u);
             EXPECT_EQ(package.files[0].name, QByteArray("start.mnu"));
             const QByteArray name = LongStem.toLatin1() + ".exe";
             EXPECT_EQ(FileBytes(out + QStringLiteral("Autorun.inf")),
                       "[autorun]\r\nopen=" + name + "\r\nicon=" + name + "\r\n");
         }},
        {"background bitmap, Menu Properties",
         [](LongFileNamesTest &t, int) {
             TMDIForm1Cls *w = t.EditorWithMenu();
             TfrmFormPropsCls dialog(*w);
             dialog.show();
             dialog.SetBackgroundPicture(MakePicture(40, 30, 5));
             TScopedMsgBoxRecorder boxes;
             TScopedFileDialogRecorder files;
             files.answer(t.out + LongStem + QStringLiteral(".bmp"));
             Click(dialog.ToolBar1->widgetForAction(dialog.ToolButton3));
             EXPECT_TRUE(boxes.shown.empty()) << Texts(boxes).join(" | ").toStdString();
         },
         {LongStem + QStringLiteral(".bmp")},
         [](const QString &out) {
             const QImage written(out + LongStem + QStringLiteral(".bmp"), "BMP");
             EXPECT_EQ(written.size(), QSize(40, 30));
         }},
        // The settings file is named after the program: this test program runs under a name of
        // 251 bytes and saves its settings, "<name>.ini" in out.
        {"settings file",
         [](LongFileNamesTest &t, int) {
             const QString program = t.app_.path() + QLatin1Char('/') + LongStem;
             QFile::remove(program);
             // A second name of this program's file (a copy where the folder is on another disc).
             const QString self = QCoreApplication::applicationFilePath();
             if (::link(QFile::encodeName(self).constData(), QFile::encodeName(program).constData()) != 0) {
                 ASSERT_TRUE(QFile::copy(self, program));
             }
             QProcess process;
             QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
             env.insert("QT_QPA_PLATFORM", "offscreen");
             env.insert("XDG_CONFIG_HOME", t.settings_.path());
             process.setProcessEnvironment(env);
             process.start(program, {"--gtest_also_run_disabled_tests",
                                     "--gtest_filter=LongFileNamesProgram.DISABLED_SavesItsSettings"});
             const bool finished = process.waitForFinished(60000);
             const QString output = QString::fromLocal8Bit(process.readAllStandardOutput());
             QFile::remove(program);
             ASSERT_TRUE(finished);
             EXPECT_EQ(process.exitCode(), 0) << output.toStdString();
         },
         {LongStem + QStringLiteral(".ini")},
         [](const QString &out) {
             const QList<QByteArray> lines = FileBytes(out + LongStem + QStringLiteral(".ini")).split('\n');
             EXPECT_EQ(lines.size(), 38);   // 36 values, the empty line, and the end after it
         }},
    };
    for (const TWriter &writer : writers) {
        ASSERT_TRUE(QDir(out).removeRecursively() && QDir().mkpath(out));
        for (const int round : {0, 1}) {
            SCOPED_TRACE(std::string(writer.what) + (round ? ", over the file" : ", a new file"));
            writer.write(*this, round);
            const QStringList written = QDir(out).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
            EXPECT_EQ(written.join(QLatin1Char('\n')).toStdString(), writer.expected.join(QLatin1Char('\n')).toStdString());
            writer.check(out);
            DeleteUndoFilesOfOpenPages(window_.get());
            window_.reset();
        }
    }
}

// Run by the test above as a program of its own under a 251-byte name; nothing in ordinary runs.
TEST(LongFileNamesProgram, DISABLED_SavesItsSettings)
{
    ResetEditorGlobals();
    ASSERT_EQ(QFile::encodeName(QFileInfo(EditorSettingsFile()).fileName()).size(), 255);
    TScopedMsgBoxRecorder boxes;
    auto w = std::make_unique<TMDIForm1Cls>();
    w->Timer2->setInterval(0);
    w->SaveEditorSettings();
    for (const TMsgBoxRequest &box : boxes.shown)
        ADD_FAILURE() << box.text.toStdString();
    w.reset();
}
