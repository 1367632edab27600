// What the author is told when a save meets the system's edges: a full disk, a file system
// mounted read-only (a disc, a locked share), a folder that cannot be flushed after the file was
// replaced, a folder removed while its menu was open, and the autorun application on a full disk. Each message keeps the editor's own text
// and adds the system's reason and its true cause, in one box; a save whose file is in place is
// not called failed.
#include "files_test_support.h"
#include "test_exewiz_fixtures.h"
#include "tests/core/tmpfs_fixture.h"

#include "AtomicWrite.h"
#include "editorsettings.h"

#include <cerrno>
#include <cstring>

using namespace files_test;

namespace {

QString Reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

class SaveReasons : public FilesTest {
protected:
    // The sample menu opened from folder, then edited; its file's bytes come back.
    QByteArray OpenEdited(TMDIForm1Cls *w, const QString &folder)
    {
        const QByteArray original = TSampleMenu().write(dir_, QStringLiteral("summer.mnu"));
        if (folder != folder_) {
            EXPECT_TRUE(QFile::copy(folder_ + QStringLiteral("summer.mnu"), folder + QStringLiteral("summer.mnu")));
        }
        EXPECT_TRUE(w->LoadMenuPage(QStringLiteral("summer.mnu"), folder, TLoadTarget::NewPage));
        w->CurrentPage().MenuCaption = "Changed";
        w->CurrentPage().Modified = 1;
        return original;
    }
};

// A full disk and a read-only file system: one box, the editor's text and then the file with the
// system's reason (the folder named as the cause); the old file and the page's changes are kept.
TEST_F(SaveReasons, AFullDiskOrAReadOnlyFileSystemIsNamedInTheOneMessage)
{
    struct TCase {
        const char *name;
        bool readOnly;   // else full
        QString why;
    };
    const TCase cases[] = {
        {"a full disk", false, Reason(ENOSPC)},
        {"a file system mounted read-only", true, QStringLiteral("the folder is not writable (%1)").arg(Reason(EROFS))},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        fixtures::TScopedTmpfs disk(folder_ + QStringLiteral("disk-") + QString::number(int(c.readOnly)), 512 * 1024);
        if (!disk.mounted())
            GTEST_SKIP() << disk.why().toStdString();
        TMDIForm1Cls *w = Editor();
        const QByteArray original = OpenEdited(w, disk.path());
        ASSERT_TRUE(c.readOnly ? disk.makeReadOnly() : disk.fill());
        const QString path = disk.path() + QStringLiteral("summer.mnu");

        TScopedMsgBoxRecorder boxes;
        w->SaveMenuClick();

        EXPECT_EQ(Texts(boxes), QStringList{QStringLiteral("A problem occured when saving the menu.\n\nThe file \"%1\" "
                                                           "could not be written: %2")
                                                .arg(path, c.why)});
        EXPECT_EQ(FileBytes(path), original);
        EXPECT_EQ(w->CurrentPage().Modified, 1);
    }
}

// The folder's flush fails after the rename: the menu is saved (the page is no longer modified)
// and the author is warned that it may not last a power cut, not told that the save failed.
TEST_F(SaveReasons, AFolderFlushThatFailsAfterTheSaveIsAWarningNotAFailure)
{
    TMDIForm1Cls *w = Editor();
    const QByteArray original = OpenEdited(w, folder_);
    const QString path = folder_ + QStringLiteral("summer.mnu");
    TWriterSeams seams;
    seams.syncFolder = [](int) { return EIO; };
    const TScopedWriterSeams scope(seams);

    TScopedMsgBoxRecorder boxes;
    w->SaveMenuClick();

    EXPECT_EQ(Texts(boxes), QStringList{QStringLiteral("\"%1\" was saved, but it may not survive a power cut: its "
                                                       "folder could not be flushed to the disc (%2).")
                                            .arg(path, Reason(EIO))});
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown[0].kind, mtWarning);
    EXPECT_NE(FileBytes(path), original);
    EXPECT_EQ(w->CurrentPage().Modified, 0);
    ASSERT_TRUE(frmSaveCls);
    EXPECT_EQ(frmSaveCls->Label1->text(), QStringLiteral("Saved!"));
}

// The menu's folder was removed while the menu was open (or the folder above it): the message
// says that the folder no longer exists, naming it, where the system says only "No such file or
// directory".
TEST_F(SaveReasons, AFolderRemovedWhileTheMenuWasOpenIsNamedAsGone)
{
    const struct {
        const char *what;
        QString removed;   // below folder_
    } cases[] = {
        {"the menu's folder", QStringLiteral("menus/summer")},
        {"the folder above it", QStringLiteral("menus")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = folder_ + QStringLiteral("menus/summer/");
        ASSERT_TRUE(QDir().mkpath(folder));
        TMDIForm1Cls *w = Editor();
        OpenEdited(w, folder);
        ASSERT_TRUE(QDir(folder_ + c.removed).removeRecursively());

        TScopedMsgBoxRecorder boxes;
        w->SaveMenuClick();

        EXPECT_EQ(Texts(boxes), QStringList{QStringLiteral("A problem occured when saving the menu.\n\nThe file \"%1\" "
                                                           "could not be written: the folder \"%2\" no longer exists")
                                                .arg(folder + QStringLiteral("summer.mnu"), folder_ + QStringLiteral("menus/summer"))});
        EXPECT_EQ(w->CurrentPage().Modified, 1);
    }
}

class AutorunReasons : public SaveReasons {
protected:
    void TearDown() override
    {
        wizard.reset();
        for (QString &entry : PackFiles)
            entry.clear();
        SaveReasons::TearDown();
    }

    // The wizard on its default-menu page, one menu checked, the program to be written to program.
    TfrmEXEWizCls *WizardBefore(const QString &program)
    {
        TMDIForm1Cls *w = NewEditor(QStringLiteral("\"\""));
        w->Timer2->setInterval(0);
        w->CurrentMenu = -1;
        AppDir = app_.path() + QLatin1Char('/');
        EXPECT_TRUE(exewiz::InstallEditorProgram(AppDir));
        const QString menus = menus_.path() + QLatin1Char('/');
        exewiz::WriteMenu(menus, QStringLiteral("Main.mnu"), "Main", qRgb(1, 2, 3));
        EXPECT_TRUE(w->LoadMenuPage(QStringLiteral("Main.mnu"), menus, TLoadTarget::NewPage));
        wizard = std::make_unique<TfrmEXEWizCls>(w);
        wizard->show();
        exewiz::TypeInto(wizard->Text11, program);
        exewiz::Forward(wizard.get());
        exewiz::Forward(wizard.get());
        EXPECT_EQ(wizard->Step, 3);
        return wizard.get();
    }

    QTemporaryDir menus_, app_;
    std::unique_ptr<TfrmEXEWizCls> wizard;
};

// Create Autorun EXE onto a full disk: the builder's message names the program and the system's
// reason; nothing is left on the disk.
TEST_F(AutorunReasons, TheAutorunApplicationOnAFullDiskSaysWhy)
{
    fixtures::TScopedTmpfs disk(folder_ + QStringLiteral("disc"), 512 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << disk.why().toStdString();
    const QString program = disk.path() + QStringLiteral("Disc.exe");
    TfrmEXEWizCls *wiz = WizardBefore(program);
    ASSERT_TRUE(disk.fill());

    TScopedMsgBoxRecorder boxes;
    exewiz::Forward(wiz);

    EXPECT_EQ(Texts(boxes), (QStringList{QStringLiteral("The autorun application could not be written:\n\n%1\n\n%2")
                                             .arg(program, Reason(ENOSPC)),
                                         QStringLiteral("Error, application compile failed")}));
    EXPECT_EQ(wiz->Step, 3);
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("filler")});
}

// "Autorun.inf" written but its folder not flushed: the program is made, the author is warned
// about the file, and the wizard shows that the files were created.
TEST_F(AutorunReasons, AnAutorunInfWhoseFolderCannotBeFlushedIsAWarning)
{
    const QString program = folder_ + QStringLiteral("Disc.exe");
    TfrmEXEWizCls *wiz = WizardBefore(program);
    TWriterSeams seams;
    seams.syncFolder = [](int) { return EIO; };
    const TScopedWriterSeams scope(seams);

    TScopedMsgBoxRecorder boxes;
    exewiz::Forward(wiz);

    const QString inf = folder_ + QStringLiteral("Autorun.inf");
    EXPECT_EQ(Texts(boxes), QStringList{QStringLiteral("\"%1\" was saved, but it may not survive a power cut: its "
                                                       "folder could not be flushed to the disc (%2).")
                                            .arg(inf, Reason(EIO))});
    EXPECT_EQ(wiz->Step, 4);
    EXPECT_EQ(FileBytes(inf), QByteArray("[autorun]\r\nopen=Disc.exe\r\nicon=Disc.exe\r\n"));
    EXPECT_TRUE(exewiz::ReadPackage(FileBytes(program)).valid);
}

// The editor's settings written but their folder not flushed: a warning, not "could not be saved".
TEST_F(SaveReasons, SettingsWhoseFolderCannotBeFlushedAreAWarning)
{
    TMDIForm1Cls *w = Editor();
    TWriterSeams seams;
    seams.syncFolder = [](int) { return EIO; };
    const TScopedWriterSeams scope(seams);

    TScopedMsgBoxRecorder boxes;
    w->SaveEditorSettings();

    EXPECT_EQ(Texts(boxes), QStringList{QStringLiteral("\"%1\" was saved, but it may not survive a power cut: its "
                                                       "folder could not be flushed to the disc (%2).")
                                            .arg(EditorSettingsFile(), Reason(EIO))});
    EXPECT_TRUE(QFileInfo(EditorSettingsFile()).isFile());
}

} // namespace
