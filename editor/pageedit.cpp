// The edit guard.
#include "pageedit.h"

#include "mdiform1.h"

#include <algorithm>

TPageEdit::TPageEdit(TMDIForm1Cls &form, TSnapshot kind)
    : form_(form), page_(std::max(form.CurrentMenu, 0))
{
    // Without an open page there is nothing to keep; record 0 is never a page.
    if (page_ < 1)
        return;
    const TAVMenu &before = form_.MenuRecords[page_];
    mark_.page = page_;
    mark_.undoDepthBefore = before.UndoDepth;
    mark_.redoDepthBefore = before.RedoDepth;
    mark_.modifiedBefore = before.Modified;
    if (kind != TSnapshot::TakenWhenOpened)
        form_.SaveUndoSnapshot(kind == TSnapshot::WithoutPictures);
    form_.MenuRecords[page_].Modified = 1;
    mark_.undoDepthAfter = form_.MenuRecords[page_].UndoDepth;
    mark_.redoDepthAfter = form_.MenuRecords[page_].RedoDepth;
}

TAVMenu &TPageEdit::page()
{
    return form_.MenuRecords[page_];
}

void WithdrawPageEdit(TMDIForm1Cls &form, const TPageEditMark &mark)
{
    if (mark.page < 1 || mark.page > MaxMenuPages)
        return;
    TAVMenu &page = form.MenuRecords[mark.page];
    if (page.Closed || page.UndoDepth != mark.undoDepthAfter || page.RedoDepth != mark.redoDepthAfter)
        return;
    // The snapshot file of the withdrawn step stays until the next step writes over it; the
    // redo snapshots were never removed, so the redo chain is whole again.
    page.UndoDepth = mark.undoDepthBefore;
    page.RedoDepth = mark.redoDepthBefore;
    page.Modified = mark.modifiedBefore;
}
