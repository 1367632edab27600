// The commands that change the set of buttons on the current page or open its property dialogs:
// Add Button with its automatic placement, Copy, Cut and Paste through the one-button
// clipboard, Delete Button, Button Properties and Menu Properties. The dialogs themselves are
// reached through propertydialogs.h.
#include "mdiform1.h"

#include "mdiform1_surface.h"
#include "module1.h"
#include "pageedit.h"
#include "propertydialogs.h"
#include "surfacegeometry.h"
#include "ZindleUtils.h"
#include "mdlfilebin.h"

#include <QLabel>
#include <QPushButton>

#include <vector>

using namespace surface_widgets;

// ---- Add Button -------------------------------------------------------------------------------

void TMDIForm1Cls::AddButtonClick()
{
    if (CurrentMenu < 1)
        return;
    if (CurrentPage().ButtonCount > MaxButtons - 1) {
        MsgBox(QStringLiteral("You cannot add more than 100 buttons.\r\n\r\nTry organising you buttons into "
                              "submenus instead."),
               mtWarning, mbOKOnly, MsgCaption);
        return;
    }
    ClearSelection(false);
    NextButtonOffset = surface::NextAddOffset(NextButtonOffset, CanvasSize());

    const int pageNumber = CurrentMenu;
    TAVMenu *page = &CurrentPage();
    const int n = ++page->ButtonCount;
    page->Buttons[n].clearValues();
    page->Buttons[n].ButtonType = LastButtonType;
    CreateButtonControls(n);
    SetSelection(n);
    UpdateButtonBar();

    // The dialog opens without a snapshot of its own: the one step of a confirmed Add is taken
    // below, and a cancelled Add leaves the history as it was.
    RunButtonPropertiesDialog(n);
    if (CurrentMenu != pageNumber || MenuRecords[pageNumber].Closed)
        return;
    page = &CurrentPage();

    if (DialogCancelled == 1) {
        page->Selection = selNone;
        DeleteButtonControls(page->Buttons[n]);
        page->Buttons[n].clearValues();
        page->ButtonCount = n - 1;
        ClearSelection(false);
        return;
    }

    SetSelection(n);
    LastButtonType = page->Buttons[n].ButtonType;
    // The step to undo is the page as it was without the new button.
    page->ButtonCount = n - 1;
    {
        TPageEdit edit(*this, TSnapshot::WithPictures);
    }
    if (CurrentMenu != pageNumber)
        return;
    page = &CurrentPage();
    page->ButtonCount = n;

    RefreshButtons();
    UpdateButtonBar();
    OutlineBounds(ButtonBounds(n));
    if (AutoPlaceButtons == 1 && page->Buttons[n].ButtonType == btGraphical)
        AutoSeekButton(TAutoSeekCaller::AfterAdd);
}

// ---- Copy, Cut, Paste -------------------------------------------------------------------------

void TMDIForm1Cls::CopyClick()
{
    if (CurrentMenu < 1)
        return;
    const TAVMenu &page = CurrentPage();
    const int n = page.Selection;
    if (n < 1 || n > page.ButtonCount)
        return;
    CopyButton(page.Buttons[n], ButtonClipboard, false);
    const QPoint at = page.Buttons[n].ImgBtn ? page.Buttons[n].ImgBtn->pos() : QPoint();
    ClipboardLeft = at.x();
    ClipboardTop = at.y();
}

void TMDIForm1Cls::CutClick()
{
    if (CurrentMenu < 1)
        return;
    const int n = CurrentPage().Selection;
    if (n < 1 || n > CurrentPage().ButtonCount)
        return;
    CopyClick();
    DeleteButtonClick();
}

void TMDIForm1Cls::PasteClick()
{
    if (CurrentMenu < 1 || ButtonClipboard.Height == 0 || CurrentPage().ButtonCount >= MaxButtons)
        return;
    TPageEdit edit(*this, TSnapshot::WithPictures);
    TAVMenu &page = edit.page();
    if (page.Closed || page.ButtonCount >= MaxButtons)
        return;
    const int n = ++page.ButtonCount;
    page.Buttons[n].clearValues();
    CreateButtonControls(n);
    TAVButton &button = page.Buttons[n];
    CopyButton(ButtonClipboard, button, false);

    std::vector<QPoint> occupied;
    occupied.reserve(std::size_t(n));
    for (int b = 1; b < n; ++b)
        if (page.Buttons[b].ImgBtn)
            occupied.push_back(page.Buttons[b].ImgBtn->pos());
    const QPoint at = surface::FreePastePosition(QPoint(ClipboardLeft, ClipboardTop), occupied.data(),
                                                 int(occupied.size()));
    ClipboardLeft = at.x();
    ClipboardTop = at.y();
    button.WinBtn->setGeometry(at.x(), at.y(), ButtonClipboard.Width, ButtonClipboard.Height);
    MoveButtonControls(button, at);

    RefreshButtons();
    SetSelection(n);
    UpdateButtonBar();
    if (button.ButtonType != btGraphical && button.ButtonType != btText)
        button.WinBtn->setFocus(Qt::OtherFocusReason);
    OutlineBounds(ButtonBounds(n));
}

// ---- Delete Button ----------------------------------------------------------------------------

void TMDIForm1Cls::DeleteButtonClick()
{
    if (CurrentMenu < 1)
        return;
    const int s = CurrentPage().Selection;
    if (s < 1 || s > CurrentPage().ButtonCount) {
        ShowNoButtonSelected();
        return;
    }
    TPageEdit edit(*this, TSnapshot::WithPictures);
    TAVMenu &page = edit.page();
    const int count = page.ButtonCount;
    if (page.Closed || s > count)
        return;

    page.MenuPanel->setUpdatesEnabled(false);
    // Records move down one place; the controls stay with their numbers and take the places of
    // the next ones. The last record takes the empty one after it.
    for (int i = s; i <= count; ++i) {
        TAVButton &to = page.Buttons[i];
        TAVButton &from = page.Buttons[i + 1];
        if (i < count) {
            to.ImgBtn->setGeometry(from.ImgBtn->geometry());
            to.WinBtn->setGeometry(from.WinBtn->geometry());
            to.LblBtn->setGeometry(from.WinBtn->geometry());
        }
        TakeRecordKeepingControls(to, from);
        SetTag(to.ImgBtn, 0);
    }
    page.Buttons[count].clearValues();
    page.Selection = selNone;
    ClearSelection(false);
    RefreshButtons();
    DeleteButtonControls(page.Buttons[count]);
    page.ButtonCount = count - 1;
    page.MenuPanel->setUpdatesEnabled(true);

    if (TabOrderPage == CurrentMenu)
        ShowTabOrderBadges(true);
}

// ---- The property dialogs ---------------------------------------------------------------------

void TMDIForm1Cls::RunButtonPropertiesDialog(int button)
{
    const int pageNumber = CurrentMenu;
    PropertyDialogs().showButtonProperties(*this, button);
    if (CurrentMenu != pageNumber || CurrentMenu < 1 || CurrentPage().Closed)
        return;
    if (DialogCancelled == 0)
        RefreshButtons();
}

void TMDIForm1Cls::ShowButtonProperties()
{
    if (CurrentMenu < 1)
        return;
    const int s = CurrentPage().Selection;
    if (s < 1 || s > CurrentPage().ButtonCount) {
        ShowNoButtonSelected();
        return;
    }
    TPageEditMark opened;
    {
        TPageEdit edit(*this, TSnapshot::WithPictures);
        opened = edit.mark();
    }
    if (CurrentMenu < 1 || CurrentPage().Selection != s)
        return;
    RunButtonPropertiesDialog(s);
    // A cancelled dialog changed nothing: its snapshot is no step and the page is as it was.
    if (DialogCancelled == 1)
        WithdrawPageEdit(*this, opened);
}

void TMDIForm1Cls::ShowMenuProperties()
{
    if (CurrentMenu < 1)
        return;
    const int pageNumber = CurrentMenu;
    TPageEditMark opened;
    {
        TPageEdit edit(*this, TSnapshot::WithPictures);
        opened = edit.mark();
    }
    MenuPropsCancelled = 0;
    PropertyDialogs().showMenuProperties(*this);
    // Cancelling Menu Properties of a brand-new menu closes its page; cancelling it for any
    // other page changed nothing.
    if (CurrentMenu != pageNumber || MenuRecords[pageNumber].Closed)
        return;
    if (MenuPropsCancelled == 1)
        WithdrawPageEdit(*this, opened);

    if (MenuWizardActive == 1 && MenuPropsCancelled == 0) {
        PropertyDialogs().showMenuCreationWizard(*this);
        if (CurrentMenu != pageNumber || MenuRecords[pageNumber].Closed)
            return;
        ClearSelection(false);
        EnableEditingTools(true);
        RefreshFormatTools();
        CurrentPage().Modified = 1;
    }
    if (MenuPropsCancelled == 0)
        KeepControlsOnMenu();
}
