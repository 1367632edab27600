// The accessory text box on the design surface: a press marks it with a dotted outline and
// eight size handles, dragging a handle moves its edges, dragging inside moves the whole box,
// and a right press opens the in-place editor of the menu's default text.
#include "mdiform1.h"

#include "mdiform1_surface.h"
#include "pageedit.h"
#include "surfacegeometry.h"
#include "ControlIndex.h"
#include "ZindleUtils.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>

using namespace surface_widgets;

namespace {
surface::TTextBox MarkedBox()
{
    return {SurfaceDrag.TextLeft, SurfaceDrag.TextTop, SurfaceDrag.TextRight, SurfaceDrag.TextBottom};
}

void SetMarkedBox(const surface::TTextBox &box)
{
    SurfaceDrag.TextLeft = box.left;
    SurfaceDrag.TextTop = box.top;
    SurfaceDrag.TextRight = box.right;
    SurfaceDrag.TextBottom = box.bottom;
}
} // namespace

void TMDIForm1Cls::PlaceTextHandles()
{
    if (CurrentMenu < 1 || !CurrentPage().AccessoryLabel)
        return;
    TAVMenu &page = CurrentPage();
    const surface::TTextBox box = MarkedBox();
    for (int k = 0; k < 8; ++k)
        if (QFrame *handle = Handles[std::size_t(k)])
            handle->setGeometry(surface::HandleRect(box, k));
    page.AccessoryLabel->setGeometry(box.rect());
    if (page.ShadowLabel)
        page.ShadowLabel->setGeometry(surface::ShadowRect(box, page.ShadowOffset));
    if (shpSelection)
        shpSelection->setGeometry(surface::TextOutlineRect(box));
}

void TMDIForm1Cls::MarkTextBox()
{
    TAVMenu &page = CurrentPage();
    SetMarkedBox(surface::TTextBox::fromRect(page.AccessoryLabel->geometry()));
    PlaceTextHandles();
    if (shpSelection) {
        if (shpSelection->parentWidget() != page.MenuPanel)
            shpSelection->setParent(page.MenuPanel);
        shpSelection->lower();
        if (page.BackgroundImage)
            page.BackgroundImage->lower();
    }
    for (int k = 0; k < 8; ++k) {
        if (QFrame *handle = Handles[std::size_t(k)]) {
            if (handle->parentWidget() != page.MenuPanel)
                handle->setParent(page.MenuPanel);
            handle->raise();
            handle->show();
        }
    }
    if (shpSelection)
        shpSelection->show();
}

void TMDIForm1Cls::AccessoryTextPress(QWidget *sender, QMouseEvent *event)
{
    if (CurrentMenu < 1)
        return;
    TAVMenu &page = CurrentPage();
    if (!page.AccessoryLabel || (sender != page.AccessoryLabel && sender != shpSelection))
        return;
    ClearSelection(false);
    MarkTextBox();
    if (event->button() == Qt::RightButton) {
        OpenAccessoryEditor();
        return;
    }
    SurfaceDrag.DragWidth = page.AccessoryLabel->width();
    SurfaceDrag.DragHeight = page.AccessoryLabel->height();
    const QPoint down = MousePoint(event);
    SurfaceDrag.DownX = down.x();
    SurfaceDrag.DownY = down.y();
    SetSelection(selAccessory);
    BeginElementDrag(page.AccessoryLabel);
    // Marking the box took the outline off the canvas and put it back, which loses the press's
    // hold on the mouse: the outline takes the mouse again until the release.
    if (sender == shpSelection && shpSelection->isVisible())
        shpSelection->grabMouse();
}

void TMDIForm1Cls::AccessoryTextMove(QWidget *sender, QMouseEvent *event)
{
    if (CurrentMenu < 1)
        return;
    TAVMenu &page = CurrentPage();
    if (!page.AccessoryLabel || (sender != page.AccessoryLabel && sender != shpSelection))
        return;
    if (LabelStoredText(page.AccessoryLabel) != FromAnsi(page.DefaultText))
        ShowDefaultAccessoryText();
    if (page.Selection != selAccessory || SurfaceDrag.DownX <= -1)
        return;
    // The box moves whole; it may leave the canvas only to the right and below.
    const QPoint at = surface::ClampDrag(DragPoint(sender->pos(), MousePoint(event)), QSize(), CanvasSize(),
                                         surface::TDragLimit::TopLeft);
    SurfaceDrag.NewLeft = at.x();
    SurfaceDrag.NewTop = at.y();
    SetMarkedBox({at.x(), at.y(), at.x() + SurfaceDrag.DragWidth, at.y() + SurfaceDrag.DragHeight});
    PlaceTextHandles();
}

void TMDIForm1Cls::AccessoryTextRelease(QWidget *, QMouseEvent *)
{
    if (shpSelection && QWidget::mouseGrabber() == shpSelection)
        shpSelection->releaseMouse();
    if (CurrentMenu >= 1 && CurrentPage().Selection == selAccessory)
        SetSelection(selNone);
    SurfaceDrag.DownX = -1;
    if (CurrentMenu >= 1)
        EndElementDrag(CurrentPage().AccessoryLabel, true);
}

// ---- Size handles -----------------------------------------------------------------------------

void TMDIForm1Cls::SizeHandlePress(QWidget *sender, QMouseEvent *)
{
    if (CurrentMenu < 1)
        return;
    const int handle = ControlIndexFromName(sender);
    if (handle < 0 || handle >= surface::HandleCount)
        return;
    SurfaceDrag.ActiveHandle = handle;
    // The canvas takes the keyboard focus, which ends an open in-place edit: its text is a step
    // of its own, before the step of the handle's drag.
    if (mmoAccEdit && mmoAccEdit->isVisible())
        LeaveAccessoryEditor();
    if (CurrentMenu < 1)
        return;
    BeginElementDrag(CurrentPage().AccessoryLabel);
    if (CurrentPage().MenuPanel)
        CurrentPage().MenuPanel->setFocus(Qt::MouseFocusReason);
    SetSelection(selNone);
}

void TMDIForm1Cls::SizeHandleMove(QWidget *sender, QMouseEvent *event)
{
    if (CurrentMenu < 1 || SurfaceDrag.ActiveHandle == -1)
        return;
    if (!(event->buttons() & Qt::LeftButton) && !(event->buttons() & Qt::RightButton) &&
        !(event->buttons() & Qt::MiddleButton)) {
        SurfaceDrag.ActiveHandle = -1;
        return;
    }
    // The point the handle stands for: the mouse on the canvas, 2 further right and down.
    const QPoint point = sender->pos() + MousePoint(event) + QPoint(2, 2);
    SurfaceDrag.NewLeft = point.x();
    SurfaceDrag.NewTop = point.y();
    SetMarkedBox(surface::DragHandle(MarkedBox(), SurfaceDrag.ActiveHandle, point, SnapEnabled != 0, GridSize));
    PlaceTextHandles();
}

void TMDIForm1Cls::SizeHandleRelease(QWidget *, QMouseEvent *)
{
    SurfaceDrag.ActiveHandle = -1;
    if (CurrentMenu >= 1)
        EndElementDrag(CurrentPage().AccessoryLabel, true);
}

// ---- The in-place editor ----------------------------------------------------------------------

void TMDIForm1Cls::OpenAccessoryEditor()
{
    TAVMenu &page = CurrentPage();
    QLabel *label = page.AccessoryLabel;
    if (!mmoAccEdit || !label || !page.MenuPanel)
        return;
    if (mmoAccEdit->parentWidget() != page.MenuPanel)
        mmoAccEdit->setParent(page.MenuPanel);
    mmoAccEdit->setGeometry(label->x() + 1, label->y() + 1, label->width(), label->height());
    mmoAccEdit->setPlainText(LabelStoredText(label));
    mmoAccEdit->setFont(label->font());
    QPalette colours = mmoAccEdit->palette();
    colours.setColor(QPalette::Text, label->palette().color(QPalette::WindowText));
    mmoAccEdit->setPalette(colours);
    AccessoryEditorPage = CurrentMenu;
    mmoAccEdit->raise();
    mmoAccEdit->show();
    mmoAccEdit->setFocus(Qt::MouseFocusReason);
    label->hide();
}

void TMDIForm1Cls::CommitAccessoryEditor()
{
    if (AccessoryEditorPage >= 1)
        LeaveAccessoryEditor();
}

void TMDIForm1Cls::LeaveAccessoryEditor()
{
    // Runs once per opening: hiding the focused editor loses the focus a second time.
    const int pageNumber = AccessoryEditorPage;
    if (pageNumber < 1 || !mmoAccEdit)
        return;
    AccessoryEditorPage = 0;
    const QString text = mmoAccEdit->toPlainText();
    TAVMenu &page = MenuRecords[pageNumber];
    if (!page.Closed && page.AccessoryLabel) {
        const QByteArray stored = ToAnsi(text);
        if (stored != page.DefaultText) {
            // The edit belongs to the page that opened the editor, whichever is current now.
            const int current = CurrentMenu;
            CurrentMenu = pageNumber;
            {
                TPageEdit edit(*this, TSnapshot::WithoutPictures);
                edit.page().DefaultText = stored;
            }
            CurrentMenu = current;
        }
        ShowLabelText(page.AccessoryLabel, text);
        ShowLabelText(page.ShadowLabel, text);
        page.AccessoryLabel->show();
    }
    mmoAccEdit->hide();
    mmoAccEdit->setParent(pnlDrawer);
}
