// Editing commands and their undo snapshots. Every command that changes a page goes through the
// edit guard TPageEdit, which writes the page as it was before the change; the table below lists
// each command with the snapshot it must take. A command built later adds its row.
#include "files_test_support.h"

#include "pageedit.h"

#include <QPushButton>

#include <functional>

using namespace files_test;

namespace {

enum class TExpectedSnapshot { None, WithPictures, WithoutPictures };

struct TEditingCommand {
    const char *name;
    // Runs the command as the author would on the fixture: page 1 is current and shows the
    // sample menu opened from folder + "summer.mnu", unmodified, with nothing to undo.
    std::function<void(TMDIForm1Cls *w, const QString &folder)> run;
    TExpectedSnapshot snapshot;
};

const TEditingCommand EditingCommands[] = {
    // The guard on its own, as every command uses it.
    {"an edit that keeps the pictures",
     [](TMDIForm1Cls *w, const QString &) {
         TPageEdit edit(*w, TSnapshot::WithPictures);
         edit.page().MenuCaption = "Edited";
         edit.page().Buttons[1].Command = "edited.exe";
     },
     TExpectedSnapshot::WithPictures},
    {"an edit that leaves the pictures out",
     [](TMDIForm1Cls *w, const QString &) {
         TPageEdit edit(*w, TSnapshot::WithoutPictures);
         edit.page().Buttons[1].ImgBtn->move(70, 40);
     },
     TExpectedSnapshot::WithoutPictures},
    // Commands that write the page's file change its state but are no edits.
    {"Save", [](TMDIForm1Cls *w, const QString &) { w->mnuSave->trigger(); }, TExpectedSnapshot::None},
    {"Save As",
     [](TMDIForm1Cls *w, const QString &folder) {
         TFileDialogAnswer answer(folder + QStringLiteral("copy.mnu"));
         w->mnuSaveAs->trigger();
     },
     TExpectedSnapshot::None},
};

// The page as a snapshot of the given kind would hold it now.
QByteArray SnapshotBytes(TMDIForm1Cls *w, const QString &folder, bool withPictures)
{
    const QString name = withPictures ? QStringLiteral("with.und") : QStringLiteral("without.und");
    EXPECT_TRUE(w->SaveMenuPage(true, false, name, folder, true, !withPictures));
    return FileBytes(folder + name);
}

QStringList UndoFilesOfPage1()
{
    return QDir(TMDIForm1Cls::UndoFolder()).entryList({QStringLiteral("?D001*.und")}, QDir::Files);
}

// The editor of the row before left its history behind (it was not closed through its prompts).
void RemoveUndoFiles()
{
    QDir folder(TMDIForm1Cls::UndoFolder());
    for (const QString &name : folder.entryList(QDir::Files))
        folder.remove(name);
}

class PageEditTest : public FilesTest {};

TEST_F(PageEditTest, EachEditingCommandTakesItsSnapshotBeforeItChangesThePage)
{
    TSampleMenu().write(dir_, QStringLiteral("summer.mnu"));
    QTemporaryDir reference;
    ASSERT_TRUE(reference.isValid());
    const QString referenceFolder = reference.path() + QLatin1Char('/');

    for (const TEditingCommand &command : EditingCommands) {
        SCOPED_TRACE(command.name);
        TScopedMsgBoxRecorder boxes;
        RemoveUndoFiles();
        TMDIForm1Cls *w = Editor();
        ASSERT_TRUE(w->LoadMenuPage(QStringLiteral("summer.mnu"), folder_, false));
        ASSERT_EQ(w->CurrentMenu, 1);
        TAVMenu &page = w->CurrentPage();
        ASSERT_EQ(page.Modified, 0);
        ASSERT_TRUE(UndoFilesOfPage1().isEmpty());
        const QByteArray before = SnapshotBytes(w, referenceFolder, true);
        const QByteArray beforeWithoutPictures = SnapshotBytes(w, referenceFolder, false);
        ASSERT_NE(before, beforeWithoutPictures);

        command.run(w, folder_);
        ASSERT_EQ(w->CurrentMenu, 1);

        if (command.snapshot == TExpectedSnapshot::None) {
            EXPECT_EQ(page.UndoDepth, 0);
            EXPECT_TRUE(UndoFilesOfPage1().isEmpty());
            continue;
        }
        EXPECT_EQ(page.Modified, 1);
        EXPECT_EQ(page.UndoDepth, 1);
        EXPECT_EQ(UndoFilesOfPage1(), QStringList{QStringLiteral("UD001001.und")});
        // The snapshot is the page as it was before the command, with or without its pictures.
        const QByteArray taken = FileBytes(TMDIForm1Cls::UndoFolder() + QStringLiteral("UD001001.und"));
        EXPECT_EQ(taken, command.snapshot == TExpectedSnapshot::WithPictures ? before : beforeWithoutPictures);
        EXPECT_NE(SnapshotBytes(w, referenceFolder, true), before) << "the command changed nothing";
        // Undo brings that page back whole.
        w->mnuUndo->trigger();
        EXPECT_EQ(SnapshotBytes(w, referenceFolder, true), before);
        EXPECT_TRUE(boxes.shown.empty());
    }
}

TEST_F(PageEditTest, WithoutAnOpenPageAnEditTakesNoSnapshotAndTouchesNoPage)
{
    TMDIForm1Cls *w = Editor();
    ASSERT_EQ(w->CurrentMenu, -1);
    {
        TPageEdit edit(*w, TSnapshot::WithPictures);
        EXPECT_EQ(edit.pageNumber(), 0);
        EXPECT_EQ(&edit.page(), &w->MenuRecords[0]);
    }
    EXPECT_TRUE(QDir(TMDIForm1Cls::UndoFolder()).entryList(QDir::Files).isEmpty());
    for (int n = 1; n <= MaxMenuPages; ++n)
        ASSERT_EQ(w->MenuRecords[n].Modified, 0) << n;
}

} // namespace
