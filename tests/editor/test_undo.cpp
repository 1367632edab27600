// Whole-menu undo and redo through snapshot files.
#include "files_test_support.h"

#include "pageedit.h"

#include <QPushButton>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

using namespace files_test;

namespace {

// The values the edits below change.
struct TState {
    QByteArray caption;
    QByteArray command;
    QPoint position;
    int buttons = 0;
    bool operator==(const TState &) const = default;
};

TState StateOf(TAVMenu &page)
{
    return {page.MenuCaption, page.Buttons[1].Command, page.Buttons[1].ImgBtn ? page.Buttons[1].ImgBtn->pos() : QPoint(),
            page.ButtonCount};
}

QStringList SnapshotFiles(int page)
{
    const QString prefix = QStringLiteral("%1").arg(page, 3, 10, QLatin1Char('0'));
    QStringList own;
    for (const QString &name : QDir(TMDIForm1Cls::UndoFolder()).entryList(QDir::Files))
        if (name.mid(2, 3) == prefix)
            own << name;
    return own;
}

class UndoTest : public FilesTest {
protected:
    TMDIForm1Cls *OpenSample()
    {
        TSampleMenu().write(dir_, QStringLiteral("summer.mnu"));
        TMDIForm1Cls *w = Editor();
        EXPECT_TRUE(w->LoadMenuPage(QStringLiteral("summer.mnu"), folder_, TLoadTarget::NewPage));
        return w;
    }
    // Three kinds of edit, each with its snapshot first as the editing commands take it.
    static void EditCaption(TMDIForm1Cls *w, const QByteArray &caption)
    {
        TPageEdit edit(*w, TSnapshot::WithPictures);
        edit.page().MenuCaption = caption;
    }
    static void EditCommand(TMDIForm1Cls *w, const QByteArray &command)
    {
        TPageEdit edit(*w, TSnapshot::WithPictures);
        edit.page().Buttons[1].Command = command;
    }
    static void Move(TMDIForm1Cls *w, QPoint to)
    {
        TPageEdit edit(*w, TSnapshot::WithoutPictures);   // a move's snapshot holds no pictures
        edit.page().Buttons[1].ImgBtn->move(to);
    }
};

TEST_F(UndoTest, ThreeEditsUndoneGiveTheOriginalAndRedoReappliesThem)
{
    TScopedMsgBoxRecorder boxes;
    TMDIForm1Cls *w = OpenSample();
    TAVMenu &page = w->CurrentPage();
    const TState original = StateOf(page);
    const QImage upBefore = page.Buttons[1].Pictures.at(psUp, 1);

    EditCaption(w, "First");
    const TState s1 = StateOf(page);
    EditCommand(w, "second.exe");
    const TState s2 = StateOf(page);
    Move(w, QPoint(77, 33));
    const TState s3 = StateOf(page);
    EXPECT_EQ(page.UndoDepth, 3);
    EXPECT_EQ(page.Modified, 1);

    w->UndoClick();
    EXPECT_EQ(StateOf(page), s2);
    // Undoing a move keeps the pictures the page has.
    EXPECT_TRUE(SamePixels(page.Buttons[1].Pictures.at(psUp, 1), upBefore));
    w->UndoClick();
    EXPECT_EQ(StateOf(page), s1);
    w->UndoClick();
    EXPECT_EQ(StateOf(page), original);
    EXPECT_EQ(page.UndoDepth, 0);
    EXPECT_EQ(page.RedoDepth, 3);
    EXPECT_EQ(page.Modified, 1);
    w->UndoClick();   // nothing left to undo
    EXPECT_EQ(StateOf(page), original);

    w->RedoClick();
    EXPECT_EQ(StateOf(page), s1);
    EXPECT_EQ(page.UndoDepth, 1);
    w->RedoClick();
    w->RedoClick();
    EXPECT_EQ(StateOf(page), s3);
    EXPECT_EQ(page.RedoDepth, 0);
    // The pictures came back whole after all the reloads.
    TSampleMenu sample;
    EXPECT_TRUE(SamePixels(page.background(), sample.menu.background()));
    EXPECT_TRUE(SamePixels(page.Buttons[1].Pictures.at(psAccessory, 0), sample.menu.Buttons[1].Pictures.at(psAccessory, 0)));
    EXPECT_TRUE(boxes.shown.empty());
    // The history lives in the editor's private folder, not beside the program.
    EXPECT_NE(TMDIForm1Cls::UndoFolder(), AppDir);
    EXPECT_TRUE(SnapshotFiles(1).contains(QStringLiteral("UD001003.und")));
    EXPECT_FALSE(QFileInfo::exists(AppDir + QStringLiteral("UD001001.und")));
}

TEST_F(UndoTest, ANewEditDropsTheRedoChain)
{
    TScopedMsgBoxRecorder boxes;
    TMDIForm1Cls *w = OpenSample();
    TAVMenu &page = w->CurrentPage();
    EditCaption(w, "First");
    w->UndoClick();
    EditCaption(w, "Other");
    w->RedoClick();
    EXPECT_EQ(page.MenuCaption, "Other");
    EXPECT_EQ(page.RedoDepth, 0);
}

TEST_F(UndoTest, AnUndoneNewButtonLeavesNothingForTheNextOne)
{
    TScopedMsgBoxRecorder boxes;
    TMDIForm1Cls *w = OpenSample();
    TAVMenu &page = w->CurrentPage();
    // A button added the way Add Button does it, with its snapshot taken without it.
    TPageEdit edit(*w, TSnapshot::WithPictures);
    page.ButtonCount = 4;
    w->CreateButtonControls(4);
    page.Buttons[4].Command = "added.exe";
    page.Buttons[4].Pictures.set(psUp, 0, MakePicture(20, 20, 4));
    page.Buttons[4].Pictures.set(psDown, 0, MakePicture(20, 20, 5));

    w->UndoClick();
    EXPECT_EQ(page.ButtonCount, 3);
    EXPECT_TRUE(page.Buttons[4].Command.isEmpty());
    EXPECT_TRUE(page.Buttons[4].Pictures.empty());
    EXPECT_EQ(w->findChild<QPushButton *>(QStringLiteral("WinBtn001004")), nullptr);
    ASSERT_EQ(w->SaveMenuPage(QStringLiteral("after.mnu"), folder_, TMenuWriteKind::MenuFile), TSaveOutcome::Saved);
    TAVMenu back;
    TMenuLook look;
    ReadMenuBytes(FileBytes(folder_ + QStringLiteral("after.mnu")), back, look);
    EXPECT_EQ(CountMenuPictures(back), CountMenuPictures(TSampleMenu().menu));

    // Redo brings the button back with everything it had.
    w->RedoClick();
    EXPECT_EQ(page.ButtonCount, 4);
    EXPECT_EQ(page.Buttons[4].Command, "added.exe");
    EXPECT_TRUE(page.Buttons[4].Pictures.present(psDown, 0));
}

TEST_F(UndoTest, AnUnreadableSnapshotNeverClosesThePage)
{
    TScopedMsgBoxRecorder boxes;
    TMDIForm1Cls *w = OpenSample();
    TAVMenu &page = w->CurrentPage();
    EditCaption(w, "Edited");
    const QString snapshot = TMDIForm1Cls::UndoFolder() + QStringLiteral("UD001001.und");
    QByteArray bytes = FileBytes(snapshot);
    ASSERT_GT(bytes.size(), 400);
    bytes.truncate(bytes.size() / 2);   // the background picture is cut off
    ASSERT_TRUE(WriteBytes(snapshot, bytes));

    w->UndoClick();
    EXPECT_EQ(OpenPages(w), 1);
    EXPECT_EQ(w->CurrentMenu, 1);
    EXPECT_EQ(page.Closed, 0);
    EXPECT_EQ(page.MenuCaption, "Edited");
    EXPECT_EQ(page.ButtonCount, 3);
    EXPECT_FALSE(page.background().isNull());
    EXPECT_EQ(page.UndoDepth, 1);
    EXPECT_EQ(page.RedoDepth, 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(UndoRedoBusy, 0);
    EXPECT_EQ(LoadingMenu, 0);
}

// A snapshot that cannot be written: the edit goes on uncounted, and the author is told why,
// with the file or the folder and the system's reason.
TEST_F(UndoTest, ASnapshotThatCannotBeWrittenIsReportedWithItsReasonAndNotCounted)
{
    const QString told = QStringLiteral("The undo information for this change could not be saved, so it cannot be "
                                        "undone. Your menu itself is not affected.\n\n");
    const bool tempWasSet = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray tempBefore = qgetenv("TMPDIR");
    // The temporary folder named is a file: no folder can be made in it (root may write anywhere).
    const QString notAFolder = folder_ + QStringLiteral("not a folder");
    ASSERT_TRUE(WriteBytes(notAFolder, "a file"));
    const QString missingFolder = folder_ + QStringLiteral("no such folder");
    // Points the system's temporary folder at folder, with the snapshots made so far gone; gives
    // what puts it back.
    const auto TemporaryFolderIs = [&](const QString &folder) -> std::function<void()> {
        EXPECT_TRUE(QDir(TMDIForm1Cls::UndoFolder()).removeRecursively());
        qputenv("TMPDIR", QFile::encodeName(folder));
        return [&] {
            if (tempWasSet)
                qputenv("TMPDIR", tempBefore);
            else
                qunsetenv("TMPDIR");
        };
    };
    const auto FolderNotMade = [](const QString &folder, int error) {
        return QStringLiteral("The folder for the undo information could not be made in \"%1\": %2")
            .arg(folder, QString::fromLocal8Bit(std::strerror(error)));
    };
    const struct {
        const char *what;
        std::function<std::function<void()>()> fail;   // makes the write fail; gives what ends that
        std::function<QString()> reason;
    } cases[] = {
        {"a file larger than the system allows",
         [] {
             auto limit = std::make_shared<TFileSizeLimit>(2048);
             return [limit]() mutable { limit.reset(); };
         },
         [] {
             return QStringLiteral("The file \"%1UD001001.und\" could not be written: %2")
                 .arg(TMDIForm1Cls::UndoFolder(), QString::fromLocal8Bit(std::strerror(EFBIG)));
         }},
        {"a folder for the snapshots that cannot be made",
         [&] { return TemporaryFolderIs(notAFolder); },
         [&] { return FolderNotMade(notAFolder, ENOTDIR); }},
        // Qt's own temporary folder is empty then: the snapshots must not go to the root instead.
        {"a temporary folder that does not exist",
         [&] { return TemporaryFolderIs(missingFolder); },
         [&] { return FolderNotMade(missingFolder, ENOENT); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TScopedMsgBoxRecorder boxes;
        TMDIForm1Cls *w = OpenSample();
        TAVMenu &page = w->CurrentPage();
        const QString reason = c.reason();
        {
            const std::function<void()> end = c.fail();
            EditCaption(w, "Edited anyway");
            end();
        }
        EXPECT_EQ(page.UndoDepth, 0);
        EXPECT_EQ(page.Modified, 1);
        EXPECT_EQ(page.MenuCaption, "Edited anyway");
        EXPECT_EQ(Texts(boxes), QStringList{told + reason});
        EXPECT_TRUE(SnapshotFiles(1).isEmpty());
        // The next edit is recorded as the first.
        EditCaption(w, "Later");
        EXPECT_EQ(page.UndoDepth, 1);
        w->UndoClick();
        EXPECT_EQ(page.MenuCaption, "Edited anyway");
        DeleteUndoFilesOfOpenPages(w);
    }
}

TEST_F(UndoTest, ClosingAPageRemovesItsSnapshotsOnly)
{
    TScopedMsgBoxRecorder boxes;
    TMDIForm1Cls *w = OpenSample();
    ASSERT_TRUE(w->LoadMenuPage(QStringLiteral("summer.mnu"), folder_, TLoadTarget::NewPage));
    ASSERT_EQ(w->CurrentMenu, 2);
    EditCaption(w, "two a");
    EditCaption(w, "two b");
    w->UndoClick();
    w->PageControl1->setCurrentIndex(0);
    ASSERT_EQ(w->CurrentMenu, 1);
    EditCaption(w, "one");
    EXPECT_EQ(SnapshotFiles(1), QStringList{QStringLiteral("UD001001.und")});
    EXPECT_EQ(SnapshotFiles(2).size(), 3);   // UD002001, UD002002, RD002001

    w->PageControl1->setCurrentIndex(1);
    ASSERT_EQ(w->CurrentMenu, 2);
    boxes.answer(mrNo);
    w->CloseMenuClick();
    EXPECT_TRUE(SnapshotFiles(2).isEmpty());
    EXPECT_EQ(SnapshotFiles(1), QStringList{QStringLiteral("UD001001.und")});
    boxes.answer(mrNo);
    w->CloseMenuClick();
    EXPECT_TRUE(SnapshotFiles(1).isEmpty());
}

} // namespace
