// The one way an editing command reaches the page it changes.
//
// A command constructs a TPageEdit before it changes anything. The guard writes the current
// page's undo snapshot, marks the page modified and hands the command the page:
//
//     TPageEdit edit(*this, TSnapshot::WithoutPictures);   // a move changes no picture
//     edit.page().Buttons[b].ImgBtn->move(to);
//
// Commands that may change pictures or the buttons themselves (add, delete, cut, the property
// dialogs) keep the pictures in the snapshot; commands that only move controls or change texts,
// fonts and colours leave them out, and an undo keeps the pictures the page has then.
//
// Some edits begin before it is known whether they change anything: a property dialog takes its
// snapshot as it opens and the author may cancel it; a press on an element takes the drag's
// snapshot and the mouse may be released where it was pressed. Such an edit keeps its guard's
// mark() and, when it turns out to have changed nothing, hands it to WithdrawPageEdit: the step
// leaves the history and the page is as modified as it was before, so a cancelled dialog or a
// click that only selects leaves no undo step that does nothing and no question on closing.
#pragma once

#include <cstdint>

class TMDIForm1Cls;
struct TAVMenu;

// TakenWhenOpened: the edit a dialog confirms whose opening took the page's snapshot already
// (Button Properties' OK); it marks the page modified and takes no second snapshot, so one undo
// step takes the whole dialog back.
enum class TSnapshot { WithPictures, WithoutPictures, TakenWhenOpened };

// The page's history as an edit found and left it.
struct TPageEditMark {
    int page = 0;                  // 0: no edit began (no page was open)
    int undoDepthBefore = 0, redoDepthBefore = 0;
    std::uint8_t modifiedBefore = 0;
    int undoDepthAfter = 0, redoDepthAfter = 0;   // the depths right after the edit's snapshot
};

class TPageEdit {
public:
    // Takes the undo snapshot (none while an undo, a redo or a load runs) and marks the page
    // modified. A command constructs one only while a page is open; without one nothing is
    // written and page() is the record that is never a page (MenuRecords[0]).
    TPageEdit(TMDIForm1Cls &form, TSnapshot kind);
    TPageEdit(const TPageEdit &) = delete;
    TPageEdit &operator=(const TPageEdit &) = delete;

    // The page being edited: the page that was current when the edit began, also after a
    // message box about a snapshot that could not be written has let events run.
    TAVMenu &page();
    int pageNumber() const { return page_; }
    // What WithdrawPageEdit needs to take this edit back.
    const TPageEditMark &mark() const { return mark_; }

private:
    TMDIForm1Cls &form_;
    int page_;
    TPageEditMark mark_;
};

// Takes back an edit that changed nothing: its page gets the undo and redo depths and the
// Modified flag it had before the edit. Nothing happens when the page has closed or its history
// has moved on since (another step, an undo or a redo), or when mark is of no edit.
void WithdrawPageEdit(TMDIForm1Cls &form, const TPageEditMark &mark);
