// Dragging, snapping and nudging on the design surface: buttons (by their push button, label or
// image), the clock labels and the accessory picture follow the mouse, snapped to the grid and
// kept on the canvas as each allows; the arrow keys move a focused push button and the nudge
// tools the selected button by one pixel. The geometry itself is surfacegeometry.h's.
#include "mdiform1.h"

#include "mdiform1_surface.h"
#include "commandpump.h"
#include "pageedit.h"
#include "surfacegeometry.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace surface_widgets;

// ---- Snapping ---------------------------------------------------------------------------------

void TMDIForm1Cls::SnapToGrid()
{
    if (!SnapEnabled)
        return;
    SurfaceDrag.NewLeft = surface::SnapTowardZero(SurfaceDrag.NewLeft, GridSize);
    SurfaceDrag.NewTop = surface::SnapTowardZero(SurfaceDrag.NewTop, GridSize);
}

void TMDIForm1Cls::SetSnapToGrid(bool on)
{
    SnapEnabled = on ? 1 : 0;
}

void TMDIForm1Cls::SnapToGridClick()
{
    SetSnapToGrid(ToolButton19->isChecked());
}

// NewLeft and NewTop for an element whose top left corner is at, pressed at DownX, DownY and
// now under the mouse at mouse (both in the element's own coordinates), snapped.
QPoint TMDIForm1Cls::DragPoint(QPoint at, QPoint mouse)
{
    SurfaceDrag.NewLeft = at.x() + mouse.x() - SurfaceDrag.DownX;
    SurfaceDrag.NewTop = at.y() + mouse.y() - SurfaceDrag.DownY;
    SnapToGrid();
    return QPoint(SurfaceDrag.NewLeft, SurfaceDrag.NewTop);
}

// ---- Buttons ----------------------------------------------------------------------------------

void TMDIForm1Cls::CaptionButtonPress(QWidget *sender, QMouseEvent *event)
{
    const int n = ButtonOfControl(sender);
    if (n < 1)
        return;
    TAVButton &button = CurrentPage().Buttons[n];
    SelectPressedButton(n, button.WinBtn->geometry());
    // A press on a push button gives it the keyboard focus, so the arrow keys move it.
    if (sender == button.WinBtn)
        button.WinBtn->setFocus(Qt::MouseFocusReason);
    StartButtonDragOrProperties(n, event);
}

void TMDIForm1Cls::PictureButtonPress(QWidget *sender, QMouseEvent *event)
{
    const int n = ButtonOfControl(sender);
    if (n < 1)
        return;
    const bool editing = mmoAccEdit && mmoAccEdit->isVisible();
    ClearSelection(true);
    if (editing)
        LeaveAccessoryEditor();
    if (ButtonOfControl(sender) != n)
        return;
    SelectPressedButton(n, CurrentPage().Buttons[n].ImgBtn->geometry());
    StartButtonDragOrProperties(n, event);
}

void TMDIForm1Cls::BeginElementDrag(const QWidget *element)
{
    TPageEdit edit(*this, TSnapshot::WithoutPictures);   // one snapshot for the whole drag
    SurfaceDrag.PressEdit = edit.mark();
    SurfaceDrag.PressBounds = element ? element->geometry() : QRect();
}

void TMDIForm1Cls::EndElementDrag(const QWidget *element, bool sizeCounts)
{
    const TPageEditMark press = SurfaceDrag.PressEdit;
    SurfaceDrag.PressEdit = TPageEditMark();
    if (!element || press.page < 1)
        return;
    const QRect now = element->geometry();
    const bool unchanged = sizeCounts ? now == SurfaceDrag.PressBounds : now.topLeft() == SurfaceDrag.PressBounds.topLeft();
    if (unchanged)
        WithdrawPageEdit(*this, press);
}

void TMDIForm1Cls::StartButtonDragOrProperties(int n, QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint down = MousePoint(event);
        SurfaceDrag.DownX = down.x();
        SurfaceDrag.DownY = down.y();
        BeginElementDrag(CurrentPage().Buttons[n].ImgBtn);
        return;
    }
    SurfaceDrag.DownX = -1;
    const int pageNumber = CurrentMenu;
    ShowButtonProperties();
    // The dialog ran an event loop of its own: look the button up again.
    if (CurrentMenu != pageNumber || n > CurrentPage().ButtonCount)
        return;
    const TAVButton &record = CurrentPage().Buttons[n];
    if (record.ButtonType == btGraphical)
        OutlineBounds(record.ImgBtn->geometry());
    else
        OutlineBounds(QRect(record.WinBtn->pos(), QSize(record.Width, record.Height)));
}

void TMDIForm1Cls::DragSelectedButton(QMouseEvent *event, bool byImage)
{
    if (CurrentMenu < 1 || SurfaceDrag.DownX <= -1)
        return;
    // A drag lasts while the left button is held.
    if (!(event->buttons() & Qt::LeftButton)) {
        SurfaceDrag.DownX = -1;
        return;
    }
    TAVMenu &page = CurrentPage();
    const int n = page.Selection;
    if (n < 1 || n > page.ButtonCount)
        return;
    TAVButton &button = page.Buttons[n];
    QWidget *element = byImage ? static_cast<QWidget *>(button.ImgBtn) : static_cast<QWidget *>(button.WinBtn);
    const QPoint target = surface::ClampDrag(DragPoint(element->pos(), MousePoint(event)), element->size(),
                                             CanvasSize(), surface::TDragLimit::WholeCanvas);
    SurfaceDrag.NewLeft = target.x();
    SurfaceDrag.NewTop = target.y();
    MoveButtonControls(button, target);
    OutlineBounds(QRect(target, element->size()));
    UpdateButtonBar();
}

void TMDIForm1Cls::CaptionButtonMove(QWidget *sender, QMouseEvent *event)
{
    HoverOverButton(ButtonOfControl(sender));
    DragSelectedButton(event, false);
}

void TMDIForm1Cls::PictureButtonMove(QWidget *sender, QMouseEvent *event)
{
    HoverOverButton(ButtonOfControl(sender));
    DragSelectedButton(event, true);
}

void TMDIForm1Cls::EndButtonDrag()
{
    SurfaceDrag.DownX = -1;
    if (CurrentMenu >= 1 && SurfaceDrag.PressEdit.page == CurrentMenu) {
        const int n = CurrentPage().Selection;
        if (n >= 1 && n <= CurrentPage().ButtonCount)
            EndElementDrag(CurrentPage().Buttons[n].ImgBtn, false);
    }
    if (CurrentMenu >= 1 && TabOrderPage == CurrentMenu)
        ShowTabOrderBadges(true);
}

void TMDIForm1Cls::CaptionButtonRelease(QWidget *, QMouseEvent *)
{
    EndButtonDrag();
}

void TMDIForm1Cls::PictureButtonRelease(QWidget *, QMouseEvent *)
{
    EndButtonDrag();
}

// ---- Arrow keys and nudges --------------------------------------------------------------------

bool TMDIForm1Cls::CaptionButtonKey(QWidget *sender, QKeyEvent *event)
{
    const int n = ButtonOfControl(sender);
    if (n < 1)
        return false;
    if (event->key() == Qt::Key_Delete) {
        // The deletion frees push buttons, this one perhaps: not while its key event runs, nor
        // inside another command that lets messages run meanwhile.
        command_pump::RunWhenNoCommandRuns(this, [this] { DeleteButtonClick(); });
        return true;
    }
    QPoint step;
    switch (event->key()) {
    case Qt::Key_Left: step = QPoint(-1, 0); break;
    case Qt::Key_Up: step = QPoint(0, -1); break;
    case Qt::Key_Right: step = QPoint(1, 0); break;
    case Qt::Key_Down: step = QPoint(0, 1); break;
    default: return false;
    }
    TAVButton &button = CurrentPage().Buttons[n];
    // The key moves the focused push button: it becomes the selection first, so the outline,
    // the read-outs and a following Delete all mean that button.
    if (CurrentPage().Selection != n)
        SelectPressedButton(n, button.WinBtn->geometry());
    {
        TPageEdit edit(*this, TSnapshot::WithoutPictures);
    }
    if (ButtonOfControl(sender) != n)
        return true;
    MoveButtonControls(button, button.WinBtn->pos() + step);
    OutlineBounds(button.WinBtn->geometry());
    UpdateButtonBar();
    button.WinBtn->setFocus(Qt::OtherFocusReason);
    return true;
}

void TMDIForm1Cls::NudgeClick(int dx, int dy)
{
    if (CurrentMenu < 1)
        return;
    const int n = CurrentPage().Selection;
    if (n < 1 || n > CurrentPage().ButtonCount)
        return;
    const QRect bounds = ButtonBounds(n);
    const QPoint to = surface::Nudge(bounds.topLeft(), dx, dy, bounds.size(), CanvasSize());
    if (to == bounds.topLeft())
        return;   // at the edge already: nothing changes
    {
        TPageEdit edit(*this, TSnapshot::WithoutPictures);
    }
    if (CurrentMenu < 1 || CurrentPage().Selection != n)
        return;
    MoveButtonControls(CurrentPage().Buttons[n], to);
    OutlineBounds(ButtonBounds(n));
    UpdateButtonBar();
}

// ---- Clock labels and the accessory picture ---------------------------------------------------

void TMDIForm1Cls::ClockLabelPress(QWidget *sender, QMouseEvent *event)
{
    if (CurrentMenu < 1)
        return;
    TAVMenu &page = CurrentPage();
    if (sender != page.TimeLabel && sender != page.DateLabel)
        return;
    BeginElementDrag(sender);
    const QPoint down = MousePoint(event);
    SurfaceDrag.DownX = down.x();
    SurfaceDrag.DownY = down.y();
    SurfaceDrag.DragWidth = sender->width();
    SurfaceDrag.DragHeight = sender->height();
    SetSelection(selLabelDrag);
}

void TMDIForm1Cls::ClockLabelMove(QWidget *sender, QMouseEvent *event)
{
    if (CurrentMenu < 1 || CurrentPage().Selection != selLabelDrag)
        return;
    TAVMenu &page = CurrentPage();
    if (sender != page.TimeLabel && sender != page.DateLabel)
        return;
    // Clock labels go anywhere, also off the canvas.
    sender->move(DragPoint(sender->pos(), MousePoint(event)));
}

void TMDIForm1Cls::AccessoryPicturePress(QWidget *sender, QMouseEvent *event)
{
    if (CurrentMenu < 1 || sender != CurrentPage().AccessoryImage)
        return;
    if (event->button() == Qt::RightButton) {
        sender->hide();
        return;
    }
    ClearSelection(false);
    const QPoint down = MousePoint(event);
    SurfaceDrag.DownX = down.x();
    SurfaceDrag.DownY = down.y();
    SurfaceDrag.DragWidth = sender->width();
    SurfaceDrag.DragHeight = sender->height();
    SetSelection(selAccessory);
    BeginElementDrag(sender);
}

void TMDIForm1Cls::AccessoryPictureMove(QWidget *sender, QMouseEvent *event)
{
    if (CurrentMenu < 1 || CurrentPage().Selection != selAccessory || SurfaceDrag.DownX <= -1)
        return;
    if (sender != CurrentPage().AccessoryImage)
        return;
    const QPoint target = surface::ClampDrag(DragPoint(sender->pos(), MousePoint(event)), sender->size(),
                                             CanvasSize(), surface::TDragLimit::TopLeft);
    sender->move(target);
}

void TMDIForm1Cls::AccessoryPictureRelease(QWidget *sender, QMouseEvent *)
{
    if (CurrentMenu >= 1 && CurrentPage().Selection == selAccessory)
        SetSelection(selNone);
    SurfaceDrag.DownX = -1;
    EndElementDrag(sender, false);
}
