// The main window's pumping and closing: letting pending messages run while a command works,
// Exit, the close query with its save questions, and a close asked while a command runs, which
// waits for the command's end (commandpump.h).
#include "mdiform1.h"

#include "commandpump.h"

#include "DebugTrace.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QWindow>

#include "XWindowClose.h"

// The window manager's close of the main window (its WM_DELETE_WINDOW message), as it comes from
// the X server. Qt counts a close among the user's input: it waits while a command lets messages
// run, and when it then reaches the window while a modal dialog of the command holds it off, it is
// dropped. It is taken before Qt queues it instead, and carried out as soon as no command runs: at
// once (at the next turn of the loop) when none does, else once the running one has ended. The
// watch is the newest main window's; one that has gone takes nothing.
void TMDIForm1Cls::WatchWindowManagerCloses()
{
    QPointer<TMDIForm1Cls> self(this);
    ::WatchWindowManagerCloses([self](quintptr id) {
        const QWindow *handle = self ? self->windowHandle() : nullptr;
        if (!handle || id != handle->winId())
            return false;
        return self->TakeWindowManagerClose();
    });
}

bool TMDIForm1Cls::TakeWindowManagerClose()
{
    if (closing_)
        return false;   // the close going on finishes as Qt delivers this one
    // While the questions of a close are open, they decide.
    if (!confirming_)
        CloseAfterCommand();
    return true;
}

void TMDIForm1Cls::CloseAfterCommand()
{
    if (closeAsked_)
        return;
    closeAsked_ = true;
    OutputDebugString(command_pump::CommandRunning()
                          ? QStringLiteral("Close asked while a command runs: it follows once the command has ended")
                          : QStringLiteral("Close asked"));
    command_pump::RunWhenNoCommandRuns(this, [this] {
        if (!closeAsked_)
            return;   // another close has answered it meanwhile
        closeAsked_ = false;
        OutputDebugString(QStringLiteral("Close carried out"));
        close();
    }, command_pump::TPopups::Close);   // a drop-down open meanwhile closes with the window
}

void TMDIForm1Cls::ProcessMessages()
{
    command_pump::LetPendingMessagesRun();
}

void TMDIForm1Cls::ExitClick()
{
    ProcessMessages();
    close();
}

bool TMDIForm1Cls::ConfirmClose()
{
    // Every modified page is asked about first; a Cancel, a failed save or a cancelled Save As
    // keeps the editor open with all of its pages and their undo history.
    CommitAccessoryEditor();   // text typed on the canvas makes its page one to ask about
    const int wasCurrent = CurrentMenu;
    for (int i = 1; i <= MenuPageCount; ++i) {
        TAVMenu &page = MenuRecords[i];
        if (page.Closed || page.Modified != 1)
            continue;
        CurrentMenu = i;
        if (QWidget *tab = TabOfPage(i)) {
            const QSignalBlocker quiet(PageControl1);
            PageControl1->setCurrentWidget(tab);
        }
        if (!QuerySaveChanges()) {
            CurrentMenu = wasCurrent;
            if (QWidget *tab = TabOfPage(wasCurrent)) {
                const QSignalBlocker quiet(PageControl1);
                PageControl1->setCurrentWidget(tab);
            }
            return false;
        }
    }
    // Closing is certain now: the undo history of every page goes.
    for (int i = 1; i <= MenuPageCount; ++i) {
        if (MenuRecords[i].Closed)
            continue;
        CurrentMenu = i;
        DeleteUndoFiles();
    }
    return true;
}

void TMDIForm1Cls::FinishClose()
{
    Timer1->setInterval(0);
    Timer2->setInterval(0);
    SaveEditorSettings();
}

void TMDIForm1Cls::closeEvent(QCloseEvent *event)
{
    if (closing_) {
        event->accept();
        return;
    }
    // A close asked while the questions of another are open is that close: its answers decide.
    if (confirming_) {
        event->ignore();
        return;
    }
    if (command_pump::CommandRunning()) {
        // Asked while a command runs (while a drop-down is open, or by the program itself):
        // neither lost nor carried out under the command, which would go on with a window closed
        // and freed under it. The window closes once the command has ended, with its questions.
        event->ignore();
        CloseAfterCommand();
        return;
    }
    // This close answers any that waited for a command.
    closeAsked_ = false;
    confirming_ = true;
    const bool confirmed = ConfirmClose();
    confirming_ = false;
    if (!confirmed) {
        event->ignore();
        return;
    }
    closing_ = true;
    FinishClose();
    event->accept();
}
