// Selection on the design surface: which element of the current page is selected and how that
// shows (the dotted outline, the button bar's read-outs, the status bar), the select tools,
// hovering over buttons and the background, and clicks on empty places.
#include "mdiform1.h"

#include "mdiform1_surface.h"
#include "module1.h"
#include "Beep.h"
#include "ControlIndex.h"
#include "ZindleUtils.h"
#include "mdlfilebin.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace surface_widgets;

namespace {
// ShowButtonStatus compares the status panel with this exact text to tell whether the panel still
// shows a command.
const QString CommandPanelText = QStringLiteral(" Command: ");
} // namespace

// Finds the button index from the control's name, then accepts it only if the control really is
// one of that button's three widgets; anything else, including a widget from another page whose
// name carries the same number, gives 0.
int TMDIForm1Cls::ButtonOfControl(const QObject *control) const
{
    if (CurrentMenu < 1 || !control)
        return 0;
    const TAVMenu &page = MenuRecords[CurrentMenu];
    const int n = ControlIndexFromName(control);
    if (n < 1 || n > page.ButtonCount)
        return 0;
    const TAVButton &button = page.Buttons[n];
    const bool own = control == button.WinBtn || control == button.ImgBtn || control == button.LblBtn;
    return own ? n : 0;
}

// A graphical button shows its picture widget and other button types show their window button, so
// the bounds come from whichever of the two is shown; they are in the canvas's coordinates, and
// the result is an empty rectangle when the index is out of range.
QRect TMDIForm1Cls::ButtonBounds(int button) const
{
    if (CurrentMenu < 1 || button < 1 || button > MenuRecords[CurrentMenu].ButtonCount)
        return {};
    const TAVButton &record = MenuRecords[CurrentMenu].Buttons[button];
    const QWidget *shown = record.ButtonType == btGraphical ? static_cast<QWidget *>(record.ImgBtn)
                                                            : static_cast<QWidget *>(record.WinBtn);
    return shown ? shown->geometry() : QRect();
}

// With no current page the result is an invalid QSize; a page without a background picture gives 0
// by 0 instead.
QSize TMDIForm1Cls::CanvasSize() const
{
    if (CurrentMenu < 1)
        return {};
    const QImage &background = MenuRecords[CurrentMenu].background();
    return background.isNull() ? QSize(0, 0) : background.size();
}

void TMDIForm1Cls::OutlineBounds(const QRect &bounds)
{
    if (CurrentMenu < 1 || !shpHighlight200)
        return;
    TAVMenu &page = CurrentPage();
    if (!page.MenuPanel)
        return;
    // The outline is reparented only when it is not already on this canvas, and it is made
    // transparent to the mouse at that point.
    if (shpHighlight200->parentWidget() != page.MenuPanel) {
        shpHighlight200->setParent(page.MenuPanel);
        // The outline lies over the background: a click on it is a click on the background.
        shpHighlight200->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    SetOutlinePen(true);
    // The outline grows by two pixels on each side; for example, a button at 10, 20 sized 100 by
    // 30 gives an outline at 8, 18 sized 104 by 34.
    shpHighlight200->setGeometry(bounds.adjusted(-2, -2, 2, 2));
    // Above the background picture, below every other control of the canvas.
    shpHighlight200->lower();
    if (page.BackgroundImage)
        page.BackgroundImage->lower();
    shpHighlight200->show();
}

void TMDIForm1Cls::ParkOutline()
{
    if (!shpHighlight200)
        return;
    shpHighlight200->hide();
    if (shpHighlight200->parentWidget() != pnlDrawer)
        shpHighlight200->setParent(pnlDrawer);
    // Moving the outline one pixel more than its own width to the left of x = 0 puts it wholly off
    // the visible area of the drawer.
    shpHighlight200->move(-(shpHighlight200->width() + 1), shpHighlight200->y());
}

void TMDIForm1Cls::RestoreFlashedPicture(int button)
{
    if (CurrentMenu < 1 || button < 1 || button > CurrentPage().ButtonCount)
        return;
    TAVButton &record = CurrentPage().Buttons[button];
    // A tag of 1 on the picture widget marks the state described in SetSelection's comment; any
    // other tag means there is nothing to restore.
    if (!record.ImgBtn || TagOf(record.ImgBtn) != 1)
        return;
    ShowPictureIn(record.ImgBtn, record.Pictures.at(psUp, 0));
    SetTag(record.ImgBtn, 0);
}

void TMDIForm1Cls::SetSelection(int code)
{
    if (CurrentMenu < 1)
        return;
    TAVMenu &page = CurrentPage();
    // A button that leaves the selection while Flash Button shows the background behind it
    // gets its own picture back.
    if (page.Selection != code)
        RestoreFlashedPicture(page.Selection);
    page.Selection = code;
}

void TMDIForm1Cls::ClearSelection(bool keepButton)
{
    if (CurrentMenu < 1)
        return;
    TAVMenu &page = CurrentPage();
    // With keepButton set, the selection, the read-outs and the outline stay, and only the handles
    // and the selection frame are put away.
    if (!keepButton) {
        if (page.Selection >= 1 && page.Selection <= page.ButtonCount) {
            TAVButton &record = page.Buttons[page.Selection];
            // Here the up picture is put back and the tag reset even when the tag is not 1.
            ShowPictureIn(record.ImgBtn, record.Pictures.at(psUp, 0));
            SetTag(record.ImgBtn, 0);
        }
        page.Selection = selNone;
        Label2->setText(QStringLiteral("(na)"));
        Label3->setText(QStringLiteral("(na)"));
        ParkOutline();
    }
    // The eight handles at indices 0 to 7 are hidden and returned to the drawer.
    for (int k = 0; k < 8; ++k) {
        if (QFrame *handle = Handles[std::size_t(k)]) {
            handle->hide();
            if (handle->parentWidget() != pnlDrawer)
                handle->setParent(pnlDrawer);
        }
    }
    if (shpSelection) {
        shpSelection->hide();
        if (shpSelection->parentWidget() != pnlDrawer)
            shpSelection->setParent(pnlDrawer);
    }
    // With the selection gone, the font tools show the accessory label's font.
    RefreshFontTools(page.AccessoryLabel);
}

// This is the unconditional version of the parking done in ClearSelection: it covers every handle,
// every tab-order badge and the accessory editor, so nothing of these is left inside a canvas that
// is about to be deleted.
void TMDIForm1Cls::ParkSurfaceWidgets()
{
    ParkOutline();
    for (QFrame *handle : Handles) {
        if (handle) {
            handle->hide();
            handle->setParent(pnlDrawer);
        }
    }
    if (shpSelection) {
        shpSelection->hide();
        shpSelection->setParent(pnlDrawer);
    }
    for (int n = 1; n <= MaxButtons; ++n) {
        if (QFrame *badge = TabOrderBadges[std::size_t(n)]) {
            badge->hide();
            badge->setParent(pnlDrawer);
        }
    }
    if (mmoAccEdit && mmoAccEdit->parentWidget() != pnlDrawer) {
        // Parking is no commit: the page the editor was opened on is going away.
        AccessoryEditorPage = 0;
        mmoAccEdit->hide();
        mmoAccEdit->setParent(pnlDrawer);
    }
}

void TMDIForm1Cls::UpdateButtonBar()
{
    if (CurrentMenu < 1)
        return;
    const TAVMenu &page = CurrentPage();
    const int n = page.Selection;
    // When no button is selected the read-outs are left as they are; ClearSelection is what sets
    // them to "(na)".
    if (n < 1 || n > page.ButtonCount)
        return;
    const QRect r = ButtonBounds(n);
    Label2->setText(QString::number(n));
    // This reads, for example, "L 10, T 20, W 100, H 30" for a button at 10, 20 sized 100 by 30.
    Label3->setText(QStringLiteral("L %1, T %2, W %3, H %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()));
}

void TMDIForm1Cls::ShowNoButtonSelected()
{
    // The hint about the formatting toolbar is added only while a clock label is being dragged.
    const bool clockHeld = CurrentMenu >= 1 && CurrentPage().Selection == selLabelDrag;
    const QString text = clockHeld
        ? QStringLiteral("There is currently no button selected.\r\rTo format the time or date, you can use the "
                         "formatting option in the formatting toolbar.")
        : QStringLiteral("There is currently no button selected.");
    MsgBox(text, mtInformation, mbOKOnly, MsgCaption, -1, 0);
}

void TMDIForm1Cls::ShowButtonStatus(int button)
{
    // When the panel shows anything other than a command, the cached button is reset to -1, so the
    // next button asked for is always written.
    if (StatusPanel0->text() != CommandPanelText)
        StatusButton = -1;
    // Asking again for the button already shown does nothing; because -1 is also the reset value,
    // asking for the version status while the panel does not show a command also does nothing.
    if (button == StatusButton)
        return;
    if (button == -1) {
        ShowVersionStatus();
        return;
    }
    if (CurrentMenu < 1 || button < 1 || button > CurrentPage().ButtonCount)
        return;
    StatusButton = button;
    const QByteArray &command = CurrentPage().Buttons[button].Command;
    // An empty command is shown as "(none)".
    StatusCommand = command.isEmpty() ? QByteArray("(none)") : command;
    StatusPanel0->setText(CommandPanelText);
    StatusPanel1->setText(FromAnsi(StatusCommand));
}

void TMDIForm1Cls::StepSelection(TSelectStep step)
{
    if (CurrentMenu < 1)
        return;
    TAVMenu &page = CurrentPage();
    // A page without buttons has nothing to select.
    if (page.ButtonCount < 1) {
        Beep();
        return;
    }
    // Any selection code below 0 counts as 0; for example, Previous from 0 gives -1, which is
    // raised to 1 with a beep.
    int s = std::max(page.Selection, 0);
    switch (step) {
    case TSelectStep::First:
        s = 1;
        break;
    case TSelectStep::Previous:
        if (--s < 1) {
            s = 1;
            Beep();
        }
        break;
    case TSelectStep::Next:
        // Going past either end stays on the end button and beeps; for example, with 3 buttons and
        // button 3 selected, Next gives 4, which falls back to 3.
        if (++s > page.ButtonCount) {
            s = page.ButtonCount;
            Beep();
        }
        break;
    case TSelectStep::Last:
        s = page.ButtonCount;
        break;
    }
    SetSelection(s);
    UpdateButtonBar();
    OutlineBounds(ButtonBounds(s));
}

void TMDIForm1Cls::SelectFirstClick() { StepSelection(TSelectStep::First); }
void TMDIForm1Cls::SelectPreviousClick() { StepSelection(TSelectStep::Previous); }
void TMDIForm1Cls::SelectNextClick() { StepSelection(TSelectStep::Next); }
void TMDIForm1Cls::SelectLastClick() { StepSelection(TSelectStep::Last); }

void TMDIForm1Cls::SelectPressedButton(int button, const QRect &outline)
{
    // Only the handles and the selection frame are cleared; the drag size is taken from the
    // pressed button's outline before it becomes the selection.
    ClearSelection(true);
    SurfaceDrag.DragWidth = outline.width();
    SurfaceDrag.DragHeight = outline.height();
    SetSelection(button);
    UpdateButtonBar();
    OutlineBounds(outline);
}

void TMDIForm1Cls::HoverOverButton(int button)
{
    if (CurrentMenu < 1 || button < 1 || button > CurrentPage().ButtonCount)
        return;
    TAVMenu &page = CurrentPage();
    // The accessory label's tag holds the button whose text it shows, so further moves over the
    // same button do nothing; a closed page is skipped.
    if (page.Closed || !page.AccessoryLabel || TagOf(page.AccessoryLabel) == button)
        return;
    SetTag(page.AccessoryLabel, button);
    const QString text = FromAnsi(page.Buttons[button].AccessoryText);
    ShowLabelText(page.AccessoryLabel, text);
    ShowLabelText(page.ShadowLabel, text);
    ShowButtonStatus(button);
    ShowAccessoryPicture(button);
}

void TMDIForm1Cls::ShowAccessoryPicture(int button)
{
    if (CurrentMenu < 1 || !CurrentPage().AccessoryImage)
        return;
    TAVMenu &page = CurrentPage();
    QLabel *image = page.AccessoryImage;
    // The picture belongs to one button and is shown at the menu's place for it (where the disc
    // program shows it); a button without one, or none, shows nothing there.
    if (button < 1 || button > page.ButtonCount || !GetButtonPicture(button, psAccessory, 0, false)) {
        image->hide();
        SetTag(image, 0);
        return;
    }
    ShowPictureIn(image, page.Buttons[button].Pictures.at(psAccessory, 0));
    SetTag(image, button);
    image->show();
}

void TMDIForm1Cls::KeepAccessoryPictureOfItsButton()
{
    if (CurrentMenu < 1 || !CurrentPage().AccessoryImage)
        return;
    // A shown picture stays (in its present version) while its button is there and still has
    // one; a page just made shows none.
    const QLabel *image = CurrentPage().AccessoryImage;
    // A hidden picture counts as button 0, which hides it; otherwise the tagged button's picture
    // is shown again in its present version.
    ShowAccessoryPicture(image->isHidden() ? 0 : TagOf(image));
}

// There is no page check here, so callers must make sure a current page exists first.
void TMDIForm1Cls::ShowDefaultAccessoryText()
{
    TAVMenu &page = CurrentPage();
    const QString text = FromAnsi(page.DefaultText);
    ShowLabelText(page.AccessoryLabel, text);
    ShowLabelText(page.ShadowLabel, text);
}

void TMDIForm1Cls::BackgroundMove(QWidget *, QMouseEvent *)
{
    if (CurrentMenu < 1 || !CurrentPage().AccessoryLabel)
        return;
    TAVMenu &page = CurrentPage();
    // A tag of 0 means the default text is already shown, so moves over the background rewrite it
    // only once after leaving a button.
    if (TagOf(page.AccessoryLabel) == 0)
        return;
    SetTag(page.AccessoryLabel, 0);
    ShowDefaultAccessoryText();
}

void TMDIForm1Cls::BackgroundPress(QWidget *, QMouseEvent *event)
{
    // Only the right mouse button acts: it clears the selection and opens the menu's properties.
    if (CurrentMenu < 1 || event->button() != Qt::RightButton)
        return;
    ClearSelection(false);
    ShowMenuProperties();
    RefreshFormatTools();
}

void TMDIForm1Cls::BackgroundClick(QWidget *)
{
    EmptyPlaceClick();
}

void TMDIForm1Cls::PageSurfaceClick(QWidget *)
{
    EmptyPlaceClick();
}

void TMDIForm1Cls::EmptyPlaceClick()
{
    ClearSelection(false);
    // A click on an empty place also leaves the accessory editor when it is open.
    if (mmoAccEdit && mmoAccEdit->isVisible())
        LeaveAccessoryEditor();
}

void TMDIForm1Cls::ClockLabelRelease(QWidget *sender, QMouseEvent *)
{
    if (CurrentMenu < 1)
        return;
    TAVMenu &page = CurrentPage();
    auto *label = qobject_cast<QLabel *>(sender);
    if (!label || (label != page.TimeLabel && label != page.DateLabel))
        return;
    SetSelection(selNone);
    // A DownX of -1 marks that no press is pending, the same value the start-up gives it.
    SurfaceDrag.DownX = -1;
    EndElementDrag(label, false);
    // ClearSelection resets Selection to selNone, so the clock label's code is written directly
    // afterwards, and not through SetSelection.
    ClearSelection(false);
    // The time label's name is built from the "TimLbl" prefix in CreateMenuPage, which is how the
    // two clock labels are told apart.
    const bool time = label->objectName().startsWith(QLatin1String("Tim"));
    page.Selection = time ? selTimeLabel : selDateLabel;
    RefreshFontTools(time ? page.TimeLabel : page.DateLabel);
    OutlineBounds(label->geometry());
}
