// Undo and redo of whole menus. Before every edit the current page is written to a snapshot file
// ("UD" + page + depth + ".und", raw pixel blocks); an undo writes the present state as a redo
// snapshot ("RD" ...) and reads the newest undo snapshot back into the page. The files are the
// history; they live in a folder of this editor process alone (snapshotfolder.h), made on first
// use and removed with the process, so two editors never share or delete each other's snapshots.
#include "mdiform1.h"

#include "mdlfilebin.h"
#include "module1.h"
#include "snapshotfolder.h"
#include "ZindleUtils.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

QString SnapshotName(const char *prefix, int page, int depth)
{
    return QString::asprintf("%s%.3d%.3d.und", prefix, page, depth);
}

// Snapshots are scratch files of this process, rebuilt from the page in memory at every edit:
// they are written without the flush to the disc that a menu save makes (see TWriteDurability).
// failure: why it could not be written.
bool WriteSnapshot(TMDIForm1Cls &form, const QString &fileName, const QString &folder, bool skipPictures,
                   QString &failure)
{
    const TScopedMenuFileDurability scratch(TWriteDurability::Unflushed);
    const TMenuWriteKind kind = skipPictures ? TMenuWriteKind::SnapshotWithoutPictures : TMenuWriteKind::Snapshot;
    return form.SaveMenuPage(fileName, folder, kind, TOverwrite::Replace, &failure) == TSaveOutcome::Saved;
}

// A snapshot that could not be written, with the reason (the file or folder and the system's
// words) when it is known.
void ReportSnapshotFailure(const QString &reason)
{
    QString text = QStringLiteral("The undo information for this change could not be saved, so it cannot be "
                                  "undone. Your menu itself is not affected.");
    if (!reason.isEmpty())
        text += QStringLiteral("\r\r") + reason;
    MsgBox(text, mtWarning, mbOKOnly, MsgCaption);
}

// One step through the current page's history, back (undo) or forward (redo): the present state
// is written as the newest snapshot of the other direction, then the newest snapshot of this
// direction is read back into the page.
void StepThroughHistory(TMDIForm1Cls &form, bool undo)
{
    // The snapshots stepped through, and those the present state goes to.
    const auto from = undo ? &TAVMenu::UndoDepth : &TAVMenu::RedoDepth;
    const auto to = undo ? &TAVMenu::RedoDepth : &TAVMenu::UndoDepth;
    const char *fromPrefix = undo ? "UD" : "RD";
    const char *toPrefix = undo ? "RD" : "UD";
    if (form.CurrentMenu < 1 || UndoRedoBusy || LoadingMenu)
        return;
    if (form.CurrentPage().*from < 1)
        return;
    const int pageNumber = form.CurrentMenu;
    UndoRedoBusy = 1;
    TMDIForm1Cls::ProcessMessages();
    if (form.CurrentMenu != pageNumber || form.MenuRecords[pageNumber].Closed) {
        UndoRedoBusy = 0;
        return;
    }
    TAVMenu &page = form.CurrentPage();
    if (!undo) {   // a redo drops the selection before the present state is kept
        page.Selection = selNone;
        form.ClearSelection(false);
    }
    const QString folder = TMDIForm1Cls::UndoFolder();
    // The present state must be kept before it is replaced; without it there is no step.
    const int kept = page.*to + 1;
    QString failure;
    if (folder.isEmpty() || !WriteSnapshot(form, SnapshotName(toPrefix, pageNumber, kept), folder, false, failure)) {
        UndoRedoBusy = 0;
        ReportSnapshotFailure(folder.isEmpty() ? EditorSnapshotFolderFailure() : failure);
        return;
    }
    page.*to = kept;
    if (form.LoadMenuPage(SnapshotName(fromPrefix, pageNumber, page.*from), folder, TLoadTarget::CurrentPage))
        page.*from -= 1;
    else
        page.*to -= 1;   // nothing was stepped over, so there is nothing to step back over
    page.Selection = selNone;
    if (undo)
        form.ClearSelection(false);
    UndoRedoBusy = 0;
}

} // namespace

QString TMDIForm1Cls::UndoFolder()
{
    return EditorSnapshotFolder(true);
}

void TMDIForm1Cls::SaveUndoSnapshot(bool skipPictures)
{
    if (UndoRedoBusy || LoadingMenu || CurrentMenu < 1)
        return;
    TAVMenu &page = CurrentPage();
    page.Modified = 1;
    page.RedoDepth = 0;   // the redo snapshots can no longer be reached
    const QString folder = UndoFolder();
    const int depth = page.UndoDepth + 1;
    // A snapshot that cannot be written is not counted: the edit goes on, but it cannot be undone.
    QString failure;
    if (folder.isEmpty()
        || !WriteSnapshot(*this, SnapshotName("UD", CurrentMenu, depth), folder, skipPictures, failure)) {
        ReportSnapshotFailure(folder.isEmpty() ? EditorSnapshotFolderFailure() : failure);
        return;
    }
    page.UndoDepth = depth;
}

void TMDIForm1Cls::UndoStep()
{
    // Text being typed on the canvas is the newest change: it becomes a step, and this undo
    // takes it back.
    CommitAccessoryEditor();
    StepThroughHistory(*this, true);
    if (CurrentMenu >= 1 && TabOrderPage == CurrentMenu)
        ShowTabOrderBadges(true);   // the badges follow the buttons the step brought back
}

void TMDIForm1Cls::RedoStep()
{
    // Text being typed on the canvas is a change of its own, after which nothing is left to redo.
    CommitAccessoryEditor();
    StepThroughHistory(*this, false);
    if (CurrentMenu >= 1 && TabOrderPage == CurrentMenu)
        ShowTabOrderBadges(true);
}

void TMDIForm1Cls::DeleteUndoFiles()
{
    if (CurrentMenu < 1)
        return;
    TAVMenu &page = CurrentPage();
    page.UndoDepth = 0;
    page.RedoDepth = 0;
    const QString snapshots = EditorSnapshotFolder(false);
    if (snapshots.isEmpty())
        return;
    // Every depth of this page's undo and redo snapshots, and no file of another page.
    const QRegularExpression own(QStringLiteral("^[UR]D%1\\d{3,}\\.und$")
                                     .arg(CurrentMenu, 3, 10, QLatin1Char('0')));
    QDir folder(snapshots);
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (own.match(name).hasMatch())
            folder.remove(name);
}

void TMDIForm1Cls::UndoClick()
{
    UndoStep();
}

void TMDIForm1Cls::RedoClick()
{
    RedoStep();
}
