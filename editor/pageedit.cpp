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
    if (kind != TSnapshot::TakenWhenOpened)
        form_.SaveUndoSnapshot(kind == TSnapshot::WithoutPictures);
    form_.MenuRecords[page_].Modified = 1;
}

TAVMenu &TPageEdit::page()
{
    return form_.MenuRecords[page_];
}
