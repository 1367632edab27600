// Saving menu pages: failed saves keep the old file and the page's state, Save As names, the
// save prompts of Close, Save All, refused menus and records above the button count.
#include "files_test_support.h"

#include "pageedit.h"

#include <cerrno>
#include <cstring>

using namespace files_test;

namespace {

// An editor with the sample menu opened from folder_ + name.
TMDIForm1Cls *OpenSample(FilesTest *, TMDIForm1Cls *w, const QString &folder, const QString &name)
{
    // EXPECT rather than ASSERT, because googletest's ASSERT macros can only be used in functions
    // that return void.
    EXPECT_TRUE(w->LoadMenuPage(name, folder, TLoadTarget::NewPage));
    return w;
}

TEST_F(FilesTest, FailedSaveKeepsTheOldFileAndThePageModified)
{
    TScopedMsgBoxRecorder boxes;
    const QByteArray original = TSampleMenu().write(dir_, QStringLiteral("summer.mnu"));
    TMDIForm1Cls *w = OpenSample(this, Editor(), folder_, QStringLiteral("summer.mnu"));
    TAVMenu &page = w->CurrentPage();
    // The page is changed and marked modified so that Save has something to write.
    page.MenuCaption = "Changed";
    page.Modified = 1;

    {
        // The new file grows beyond what may be written: the write fails half-way.
        TFileSizeLimit limit(4096);
        // The page has a file, so Save writes to summer.mnu without showing a dialog.
        w->SaveMenuClick();
    }
    // The failed write leaves summer.mnu exactly as it was, and the page keeps its name and its
    // unsaved state.
    EXPECT_EQ(FileBytes(folder_ + QStringLiteral("summer.mnu")), original);
    EXPECT_EQ(page.Modified, 1);
    EXPECT_EQ(page.MenuName, "summer.mnu");
    ASSERT_FALSE(boxes.shown.empty());
    // The file size limit refuses the write (EFBIG): the system's reason follows the text.
    EXPECT_EQ(boxes.shown.back().text,
              QStringLiteral("A problem occured when saving the menu.\n\nThe file \"%1\" could not be written: %2")
                  .arg(folder_ + QStringLiteral("summer.mnu"), QString::fromLocal8Bit(std::strerror(EFBIG))));
    ASSERT_TRUE(frmSaveCls);
    EXPECT_NE(frmSaveCls->Label1->text(), QStringLiteral("Saved!"));
    // Only summer.mnu is in the folder, so the half-written attempt left no file behind.
    EXPECT_EQ(QDir(folder_).entryList(QDir::Files), QStringList{QStringLiteral("summer.mnu")});   // no leftovers

    // The same save without the limit succeeds.
    w->SaveMenuClick();
    EXPECT_EQ(page.Modified, 0);
    // The bytes now differ from the original because the caption was changed.
    EXPECT_NE(FileBytes(folder_ + QStringLiteral("summer.mnu")), original);
    EXPECT_EQ(frmSaveCls->Label1->text(), QStringLiteral("Saved!"));
}

TEST_F(FilesTest, FailedSaveAsLeavesTheNewPageUnnamed)
{
    TScopedMsgBoxRecorder boxes;
    TSampleMenu().write(dir_, QStringLiteral("summer.mnu"));
    TMDIForm1Cls *w = OpenSample(this, Editor(), folder_, QStringLiteral("summer.mnu"));
    TAVMenu &page = w->CurrentPage();
    // A page as a new one is before its first save.
    page.HasFile = 0;
    page.MenuName = "Menu 1";
    page.MenuFolder.clear();
    page.Modified = 1;
    const QString tabBefore = w->PageControl1->tabText(0);

    struct TCase {
        const char *what;
        QString path;
        QString removedWhileChoosing;   // a folder that exists until the dialog answers
    };
    // The first path is under /proc, where no file can be made. In the second, the folder exists
    // when it is picked and is removed before the write.
    const TCase cases[] = {
        {"folder that cannot hold files", QStringLiteral("/proc/vireldo-test/new"), QString()},
        {"folder removed after it was chosen", folder_ + QStringLiteral("gone/new"), folder_ + QStringLiteral("gone")},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        TFileDialogAnswer answer(c.path);
        if (!c.removedWhileChoosing.isEmpty()) {
            ASSERT_TRUE(QDir().mkpath(c.removedWhileChoosing));
            // whileChoosing runs while the dialog is open, so the folder is gone by the time the
            // save tries to write into it.
            answer.whileChoosing = [&c] { ASSERT_TRUE(QDir(c.removedWhileChoosing).removeRecursively()); };
        }
        EXPECT_EQ(w->SaveCurrentMenuAs(), TSaveOutcome::Failed);
        // The dialog must appear exactly once per attempt.
        ASSERT_EQ(answer.dialog.shown.size(), 1u);
        EXPECT_FALSE(QFileInfo::exists(c.path + QStringLiteral(".mnu")));
        EXPECT_EQ(page.HasFile, 0);
        EXPECT_EQ(page.MenuName, "Menu 1");
        EXPECT_EQ(page.Modified, 1);
        EXPECT_EQ(w->PageControl1->tabText(0), tabBefore);
        // A failed Save As must not move the File menu's list to the folder that was tried.
        EXPECT_NE(MenuListFolder, QFileInfo(c.path).absolutePath() + QLatin1Char('/'));
    }
    // Save on a page without a file goes to Save As.
    {
        TFileDialogAnswer answer(folder_ + QStringLiteral("fresh"));
        w->SaveMenuClick();
    }
    EXPECT_EQ(page.HasFile, 1);
    // The typed name "fresh" gains the .mnu ending.
    EXPECT_EQ(page.MenuName, "fresh.mnu");
    EXPECT_TRUE(QFileInfo::exists(folder_ + QStringLiteral("fresh.mnu")));
}

TEST_F(FilesTest, SaveAsKeepsTheTypedNameAndAsksBeforeReplacingAnotherFile)
{
    TSampleMenu().write(dir_, QStringLiteral("start.mnu"));
    ASSERT_TRUE(QDir(folder_).mkdir(QStringLiteral("menus.v2")));
    struct TCase {
        QString typed;      // relative to folder_
        QString written;    // relative to folder_
    };
    // Whatever ending is typed, the file gets .mnu: the name is cut at its first dot, and an
    // upper-case .MNU also becomes .mnu.
    const TCase cases[] = {
        {QStringLiteral("Summer"), QStringLiteral("Summer.mnu")},
        {QStringLiteral("Winter.txt"), QStringLiteral("Winter.mnu")},
        {QStringLiteral("Autumn.MNU"), QStringLiteral("Autumn.mnu")},        // the ending respects case
        {QStringLiteral("spring.sale.txt"), QStringLiteral("spring.mnu")},   // cut at the first dot
        {QStringLiteral("menus.v2/Main"), QStringLiteral("menus.v2/Main.mnu")},
    };
    TScopedMsgBoxRecorder boxes;
    TMDIForm1Cls *w = OpenSample(this, Editor(), folder_, QStringLiteral("start.mnu"));
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        TFileDialogAnswer answer(folder_ + c.typed);
        // Each case saves the current page under a new name, and the page then takes that name and
        // folder for the next case.
        ASSERT_EQ(w->SaveCurrentMenuAs(), TSaveOutcome::Saved);
        const QFileInfo written(folder_ + c.written);
        EXPECT_TRUE(written.isFile());
        EXPECT_EQ(w->CurrentPage().MenuName, written.fileName());
        EXPECT_EQ(w->CurrentPage().MenuFolder, written.absolutePath() + QLatin1Char('/'));
    }
    // Autumn.MNU must not exist as well as Autumn.mnu; on a case-sensitive file system the two
    // would be different files.
    EXPECT_FALSE(QFileInfo::exists(folder_ + QStringLiteral("Autumn.MNU")));   // another file on Linux

    // "Winter.doc" would replace Winter.mnu, which the dialog never asked about.
    boxes.shown.clear();
    // Winter.mnu now holds placeholder bytes, so an overwrite would show up as changed contents.
    ASSERT_TRUE(WriteBytes(folder_ + QStringLiteral("Winter.mnu"), "keep me"));
    // The answer is No to the overwrite question, so the save is cancelled.
    boxes.answer(mrNo);
    {
        TFileDialogAnswer answer(folder_ + QStringLiteral("Winter.doc"));
        EXPECT_EQ(w->SaveCurrentMenuAs(), TSaveOutcome::Cancelled);
    }
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("File exists, do you wish to overwrite it?"));
    EXPECT_EQ(FileBytes(folder_ + QStringLiteral("Winter.mnu")), QByteArray("keep me"));
    // The page keeps the name of the last case in the loop, menus.v2/Main.
    EXPECT_EQ(w->CurrentPage().MenuName, "Main.mnu");
    boxes.answer(mrYes);
    {
        TFileDialogAnswer answer(folder_ + QStringLiteral("Winter.doc"));
        EXPECT_EQ(w->SaveCurrentMenuAs(), TSaveOutcome::Saved);
    }
    EXPECT_NE(FileBytes(folder_ + QStringLiteral("Winter.mnu")), QByteArray("keep me"));
    EXPECT_EQ(w->CurrentPage().MenuName, "Winter.mnu");
}

// Close asks about the unsaved edit. It closes the page only after No, or after a Yes whose save
// succeeds, and deletes the undo history only when it does close.
TEST_F(FilesTest, CloseStaysOpenWhenTheSaveFailsOrIsCancelled)
{
    TSampleMenu().write(dir_, QStringLiteral("summer.mnu"));
    struct TCase {
        const char *what;
        int answer;
        bool hasFile;
        bool failWrite;
        QString saveAsPath;   // empty: the Save As dialog is cancelled
        bool closes;
    };
    const TCase cases[] = {
        {"Yes, save fails", mrYes, true, true, {}, false},
        {"Yes, Save As cancelled", mrYes, false, false, {}, false},
        {"Cancel", mrCancel, true, false, {}, false},
        {"No", mrNo, true, false, {}, true},
        {"Yes, Save As succeeds", mrYes, false, false, QStringLiteral("closed"), true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        TScopedMsgBoxRecorder boxes;
        TMDIForm1Cls *w = OpenSample(this, Editor(), folder_, QStringLiteral("summer.mnu"));
        TAVMenu &page = w->CurrentPage();
        // The edit writes the page's first undo snapshot, UD001001.und, which the checks below
        // follow.
        const TPageEdit edit(*w, TSnapshot::WithPictures);   // an edit
        // With hasFile false, the Yes answer leads to Save As instead of a plain save.
        page.HasFile = c.hasFile ? 1 : 0;
        const QString snapshot = TMDIForm1Cls::UndoFolder() + QStringLiteral("UD001001.und");
        ASSERT_TRUE(QFileInfo::exists(snapshot));
        boxes.answer(c.answer);
        {
            // An empty path stands for cancelling the Save As dialog.
            TFileDialogAnswer answer(c.saveAsPath.isEmpty() ? QString() : folder_ + c.saveAsPath);
            // The file size limit exists only for the failing case, and only inside this block.
            std::unique_ptr<TFileSizeLimit> limit;
            if (c.failWrite)
                limit = std::make_unique<TFileSizeLimit>(4096);
            w->CloseMenuClick();
        }
        ASSERT_FALSE(boxes.shown.empty());
        EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Do you want to save the changes you made to summer.mnu"));
        EXPECT_EQ(OpenPages(w), c.closes ? 0 : 1);
        // The undo history goes only with the page.
        EXPECT_EQ(QFileInfo::exists(snapshot), !c.closes);
        // When the page stays open, the edit and its one undo step survive. Clearing Modified lets
        // the second Close go through so that the next case starts with no pages.
        if (!c.closes) {
            EXPECT_EQ(page.Modified, 1);
            EXPECT_EQ(page.UndoDepth, 1);
            page.Modified = 0;
            w->CloseMenuClick();
        }
    }
}

// Three modified pages, the second loaded from a folder that is then removed. Save All saves the
// first, fails on the second and does not try the third.
TEST_F(FilesTest, SaveAllStopsAtTheFirstFailureAndSaysSo)
{
    TScopedMsgBoxRecorder boxes;
    TSampleMenu sample;
    for (const char *name : {"one.mnu", "two.mnu", "three.mnu"})
        sample.write(dir_, QString::fromLatin1(name));
    TMDIForm1Cls *w = Editor();
    ASSERT_TRUE(QDir(folder_).mkdir(QStringLiteral("sub")));
    // A copy of two.mnu in sub/ is what the second page is loaded from, so removing sub/ leaves
    // that page nowhere to write.
    ASSERT_TRUE(QFile::copy(folder_ + QStringLiteral("two.mnu"), folder_ + QStringLiteral("sub/two.mnu")));
    ASSERT_TRUE(w->LoadMenuPage(QStringLiteral("one.mnu"), folder_, TLoadTarget::NewPage));
    ASSERT_TRUE(w->LoadMenuPage(QStringLiteral("two.mnu"), folder_ + QStringLiteral("sub/"), TLoadTarget::NewPage));
    ASSERT_TRUE(w->LoadMenuPage(QStringLiteral("three.mnu"), folder_, TLoadTarget::NewPage));
    // MenuRecords is indexed from 1, one record per open page.
    for (int i = 1; i <= 3; ++i) {
        w->MenuRecords[i].MenuCaption = "Edited " + QByteArray::number(i);
        w->MenuRecords[i].Modified = 1;
    }
    // The second page's folder is gone: its save cannot even start.
    ASSERT_TRUE(QDir(folder_ + QStringLiteral("sub")).removeRecursively());
    const QByteArray threeBefore = FileBytes(folder_ + QStringLiteral("three.mnu"));
    w->SaveAllClick();

    EXPECT_EQ(w->MenuRecords[1].Modified, 0);
    EXPECT_EQ(w->MenuRecords[2].Modified, 1);
    EXPECT_EQ(w->MenuRecords[3].Modified, 1);
    // three.mnu keeps its bytes, so the third page was never written.
    EXPECT_EQ(FileBytes(folder_ + QStringLiteral("three.mnu")), threeBefore);
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().text,
              QStringLiteral("Save All stopped: the menu two.mnu was not saved, nor were the menus after it."));
    // Save All leaves the failed page current, and the shown tab must agree with CurrentMenu.
    EXPECT_EQ(w->CurrentMenu, 2);
    EXPECT_EQ(w->CurrentMenu, TMDIForm1Cls::PageTag(w->PageControl1->currentWidget()));
}

// A 10000-pixel-wide background makes the page one that MenuSaveRefusal refuses. The refusal is
// shown before any write, so the old file and the page's modified state stay as they were.
TEST_F(FilesTest, MenusAFileCannotHoldAreRefusedBeforeAnyFileIsTouched)
{
    TScopedMsgBoxRecorder boxes;
    const QByteArray original = TSampleMenu().write(dir_, QStringLiteral("wide.mnu"));
    TMDIForm1Cls *w = OpenSample(this, Editor(), folder_, QStringLiteral("wide.mnu"));
    TAVMenu &page = w->CurrentPage();
    page.Buttons[0].Pictures.set(psUp, 0, MakePicture(10000, 1, 5));
    page.TransparentColour = 12;
    page.Modified = 1;
    w->SaveMenuClick();
    EXPECT_EQ(FileBytes(folder_ + QStringLiteral("wide.mnu")), original);
    EXPECT_EQ(page.Modified, 1);
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown[0].text, MenuSaveRefusal(page, TMenuWriteKind::MenuFile));
    EXPECT_FALSE(boxes.shown[0].text.isEmpty());
    EXPECT_FALSE(frmSaveCls && frmSaveCls->Label1->text() == QStringLiteral("Saved!"));
}

// Records beyond the button count are neither written to the file nor needed by it, yet saving
// must not clear them from the page.
TEST_F(FilesTest, RecordsAboveTheButtonCountNeverReachTheFile)
{
    TScopedMsgBoxRecorder boxes;
    TSampleMenu().write(dir_, QStringLiteral("summer.mnu"));
    TMDIForm1Cls *w = OpenSample(this, Editor(), folder_, QStringLiteral("summer.mnu"));
    TAVMenu &page = w->CurrentPage();
    const int picturesBefore = CountMenuPictures(page);
    // What a cancelled new button leaves behind in the record after the last button.
    TAVButton &leftover = page.Buttons[4];
    leftover.Command = "format c:";
    leftover.Pictures.set(psUp, 0, MakePicture(20, 20, 9));

    ASSERT_EQ(w->SaveMenuPage(QStringLiteral("out.mnu"), folder_, TMenuWriteKind::MenuFile), TSaveOutcome::Saved);
    TAVMenu back;
    TMenuLook look;
    ReadMenuBytes(FileBytes(folder_ + QStringLiteral("out.mnu")), back, look);
    // The saved file holds the same number of pictures as before the leftover was added.
    EXPECT_EQ(CountMenuPictures(back), picturesBefore);
    EXPECT_FALSE(back.Buttons[4].Pictures.present(psUp, 0));
    // The page itself is not changed by saving.
    EXPECT_TRUE(leftover.Pictures.present(psUp, 0));

    // Reading a file empties every record after the last button.
    ASSERT_TRUE(w->LoadMenuPage(QStringLiteral("out.mnu"), folder_, TLoadTarget::NewPage));
    // The page loaded from out.mnu is saved as a snapshot. It is then read into page 1, the page
    // that still holds the leftover record.
    ASSERT_EQ(w->SaveMenuPage(QStringLiteral("snap.und"), folder_, TMenuWriteKind::Snapshot), TSaveOutcome::Saved);
    w->CurrentMenu = 1;
    ASSERT_TRUE(w->LoadMenuPage(QStringLiteral("snap.und"), folder_, TLoadTarget::CurrentPage));
    EXPECT_TRUE(page.Buttons[4].Command.isEmpty());
    EXPECT_TRUE(page.Buttons[4].Pictures.empty());
}

} // namespace

namespace {

// Closing the editor with two edited pages asks about the first. A failed save or Cancel stops the
// close with every page and undo file kept, and No closes and removes the undo files of both
// pages.
TEST_F(FilesTest, ClosingTheEditorStopsWhenASaveFailsAndKeepsEveryUndoHistory)
{
    TSampleMenu().write(dir_, QStringLiteral("summer.mnu"));
    TSampleMenu().write(dir_, QStringLiteral("winter.mnu"));
    struct TCase {
        const char *what;
        int answer;
        bool failWrite;
        bool closes;
    };
    const TCase cases[] = {
        {"Yes, save fails", mrYes, true, false},
        {"Cancel", mrCancel, false, false},
        {"No", mrNo, false, true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        TScopedMsgBoxRecorder boxes;
        TMDIForm1Cls *w = Editor();
        ASSERT_TRUE(w->LoadMenuPage(QStringLiteral("summer.mnu"), folder_, TLoadTarget::NewPage));
        // One edit per page gives one snapshot each, and the page number appears in the file name
        // (UD001001, UD002001).
        const TPageEdit summerEdit(*w, TSnapshot::WithPictures);
        ASSERT_TRUE(w->LoadMenuPage(QStringLiteral("winter.mnu"), folder_, TLoadTarget::NewPage));
        const TPageEdit winterEdit(*w, TSnapshot::WithPictures);
        const QString first = TMDIForm1Cls::UndoFolder() + QStringLiteral("UD001001.und");
        const QString second = TMDIForm1Cls::UndoFolder() + QStringLiteral("UD002001.und");
        ASSERT_TRUE(QFileInfo::exists(first));
        ASSERT_TRUE(QFileInfo::exists(second));
        const QByteArray before = FileBytes(folder_ + QStringLiteral("summer.mnu"));

        // The same answer is recorded for every prompt, and the first prompt is for summer.mnu.
        boxes.answer(c.answer);
        bool closes = false;
        {
            std::unique_ptr<TFileSizeLimit> limit;
            if (c.failWrite)
                limit = std::make_unique<TFileSizeLimit>(4096);
            // ConfirmClose returns whether the editor may close.
            closes = w->ConfirmClose();
        }
        EXPECT_EQ(closes, c.closes);
        ASSERT_FALSE(boxes.shown.empty());
        EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Do you want to save the changes you made to summer.mnu"));
        // summer.mnu is unchanged in every case: the failed save keeps the old file, and Cancel
        // and No write nothing.
        EXPECT_EQ(FileBytes(folder_ + QStringLiteral("summer.mnu")), before);
        // Undo history goes only when closing is certain, and then for every page.
        EXPECT_EQ(QFileInfo::exists(first), !c.closes);
        EXPECT_EQ(QFileInfo::exists(second), !c.closes);
        if (!c.closes) {
            EXPECT_EQ(w->MenuRecords[1].Modified, 1);
            EXPECT_EQ(OpenPages(w), 2);
        }
        // Clears every page's Modified flag before the final ConfirmClose, so the next case starts
        // from an editor with no pending changes.
        for (int i = 1; i <= MenuPageCount; ++i)
            w->MenuRecords[i].Modified = 0;
        w->ConfirmClose();
    }
}

} // namespace
