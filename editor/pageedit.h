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
#pragma once

class TMDIForm1Cls;
struct TAVMenu;

// TakenWhenOpened: the edit a dialog confirms whose opening took the page's snapshot already
// (Button Properties' OK); it marks the page modified and takes no second snapshot, so one undo
// step takes the whole dialog back.
enum class TSnapshot { WithPictures, WithoutPictures, TakenWhenOpened };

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

private:
    TMDIForm1Cls &form_;
    int page_;
};
