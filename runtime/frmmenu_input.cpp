// Mouse, keyboard and wheel input of the menu window: the button under the mouse or with the
// keyboard focus becomes the selected button; a press shows the down picture, the release on
// the button, a click, Enter or the button's accelerator runs its command; dragging the
// background moves the window.
#include "frmmenu.h"
#include "messagepump.h"
#include "frmmenu_seams.h"

#include "ControlIndex.h"
#include "Timer.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QWindow>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// Lets pending messages be processed; false when a nested event replaced the menu meanwhile,
// so that button numbers the caller holds no longer name the same buttons.
bool processMessages(int serial)
{
    LetPendingMessagesRun();
    return serial == MenuLoadSerial;
}

} // namespace

// ---- Picture buttons ------------------------------------------------------------------------

void TfrmMenuCls::PictureButtonPressed(QObject *sender, Qt::MouseButton, int, int)
{
    // The down picture shows before messages run: a release among them (a click with no hold)
    // then leaves the button on its active picture rather than pressed after its click.
    const int N = ControlIndexFromName(sender);
    SetButtonState(N, psDown, false);
    processMessages(MenuLoadSerial);
}

void TfrmMenuCls::PictureButtonHovered(QObject *sender, int, int)
{
    if (MenuReady != 1)
        return;
    const int N = ControlIndexFromName(sender);
    if (N < 1 || N > Menu.ButtonCount)
        return;
    CurrentButton = N;
    SelectButton(N);
}

void TfrmMenuCls::PictureButtonReleased(QObject *sender, Qt::MouseButton, int X, int Y)
{
    // Nothing that goes wrong while the command starts may leave this handler.
    try {
        const int N = ControlIndexFromName(sender);
        SetButtonState(N, psActive, false);
        const auto *image = qobject_cast<const QWidget *>(sender);
        if (!image)
            return;
        // Only a release strictly inside the picture runs the command, and it runs the button
        // pressed: the keyboard may have moved the current button elsewhere meanwhile.
        if (X > 0 && X < image->width() && Y > 0 && Y < image->height() && N >= 1 && N <= Menu.ButtonCount)
            RunMenuCommand(N);
    } catch (...) {
    }
}

void TfrmMenuCls::PictureButtonClicked(QObject *)
{
}

// ---- Push and text buttons ------------------------------------------------------------------

void TfrmMenuCls::CaptionButtonHovered(QObject *sender, int, int)
{
    const int N = ControlIndexFromName(sender);
    if (N < 1 || N > Menu.ButtonCount)
        return;
    CurrentButton = N;
    SelectButton(N);
}

void TfrmMenuCls::CaptionButtonClicked(QObject *sender)
{
    const int N = ControlIndexFromName(sender);
    if (N < 1 || N > Menu.ButtonCount)
        return;
    if (InputStartsNoCommand()) {
        TraceCommandTurnedAway(N);
        return;
    }
    // The command runs once this event has returned, from Timer5.
    PendingButton = N;
    if (Timer5)
        Timer5->setInterval(10);
}

void TfrmMenuCls::CaptionButtonFocused(QObject *sender)
{
    const int N = ControlIndexFromName(sender);
    if (N < 1 || N > Menu.ButtonCount)
        return;
    CurrentButton = N;
    SelectButton(N);
}

void TfrmMenuCls::CaptionButtonKeyDown(QObject *sender, int key)
{
    MoveFocusByArrowKey(sender, key);
}

void TfrmMenuCls::CaptionButtonKeyPress(QObject *sender, int key)
{
    RunByEnterOrDigit(sender, key);
}

// ---- Hidden shortcut buttons ----------------------------------------------------------------

namespace {

// Selects the button whose shortcut button sent an event and lets pending messages be
// processed: the button's number, or 0 when the sender names no button of the menu or a nested
// event replaced the menu meanwhile (serial: MenuLoadSerial before).
int selectShortcutButton(TfrmMenuCls &window, QObject *sender, int serial)
{
    const int N = ControlIndexFromName(sender);
    if (N < 1 || N > window.Menu.ButtonCount)
        return 0;
    window.CurrentButton = N;
    window.SelectButton(N);
    return processMessages(serial) ? N : 0;
}

} // namespace

void TfrmMenuCls::ShortcutButtonFocused(QObject *sender)
{
    const int serial = MenuLoadSerial;
    const int N = selectShortcutButton(*this, sender, serial);
    if (N == 0)
        return;
    SetControlTag(Menu.Buttons[N].ImgBtn, -1);
    SetButtonState(N, psActive, false);
}

void TfrmMenuCls::ShortcutButtonClicked(QObject *sender)
{
    const int serial = MenuLoadSerial;
    const int N = selectShortcutButton(*this, sender, serial);
    if (N == 0)
        return;
    if (Menu.Buttons[N].ButtonType != btGraphical) {
        RunMenuCommand(N);
        return;
    }
    SetControlTag(Menu.Buttons[N].ImgBtn, -1);
    SetButtonState(N, psDown, false);
    if (!processMessages(serial))
        return;
    RunMenuCommand(N);
    // A command that showed another menu took this button away.
    if (!processMessages(serial))
        return;
    SetButtonState(N, psActive, false);
}

namespace {

// The control that takes the keyboard focus for button N: its shortcut button when that is
// shown, else its push button when that is shown.
QWidget *focusTarget(const TAVButton &button)
{
    if (button.KeyBtn && !button.KeyBtn->isHidden())
        return button.KeyBtn;
    if (button.WinBtn && !button.WinBtn->isHidden())
        return button.WinBtn;
    return nullptr;
}

} // namespace

// Moves the keyboard focus to button N; its focus handler then selects it. Where the focus
// cannot move (the window is not the active one, or the control has it already) the handler
// runs all the same, so the selection always follows.
static void moveFocusTo(TfrmMenuCls &window, int N)
{
    if (N < 1 || N > window.Menu.ButtonCount)
        return;
    QWidget *target = focusTarget(window.Menu.Buttons[N]);
    if (!target)
        return;
    // The keys and the wheel move the focus: the focused push button shows its focus frame.
    window.setAttribute(Qt::WA_KeyboardFocusChange);
    const int serial = MenuLoadSerial;
    target->setFocus(Qt::OtherFocusReason);
    if (serial != MenuLoadSerial)
        return;   // the focus handler let a menu change run: N names no button of it
    if (window.focusWidget() != target)
        return;   // a key among the messages the handler let run moved the focus on: it wins
    if (QApplication::focusWidget() == target && window.SelectedButton == N)
        return;
    if (target == window.Menu.Buttons[N].KeyBtn)
        window.ShortcutButtonFocused(target);
    else
        window.CaptionButtonFocused(target);
}

void TfrmMenuCls::MoveFocusByArrowKey(QObject *, int key)
{
    const int count = Menu.ButtonCount;
    if (count < 1)
        return;
    int next = CurrentButton;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        next = (CurrentButton <= 1 || CurrentButton > count) ? count : CurrentButton - 1;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        next = (CurrentButton >= count || CurrentButton < 1) ? 1 : CurrentButton + 1;
        break;
    default:
        return;
    }
    CurrentButton = next;
    moveFocusTo(*this, next);
}

void TfrmMenuCls::AcceleratorPressed(QObject *sender)
{
    const int N = ControlIndexFromName(sender);
    if (N < 1 || N > Menu.ButtonCount)
        return;
    CurrentButton = N;
    moveFocusTo(*this, N);
}

void TfrmMenuCls::FocusCurrentButton()
{
    moveFocusTo(*this, CurrentButton);
}

void TfrmMenuCls::FocusStartButton()
{
    const int count = Menu.ButtonCount;
    const int N = Menu.InitialButton >= 1 && Menu.InitialButton <= count ? Menu.InitialButton : 0;
    QWidget *target = N > 0 ? focusTarget(Menu.Buttons[N]) : nullptr;
    // Without a start button no button has the keyboard: had the first one, Return would run it
    // while nothing shows it selected. The window holds the keyboard itself (given the window's
    // activation back, Qt would otherwise hand it to the first button).
    CurrentButton = target ? N : 0;
    const bool quiet = quietFocus_;
    quietFocus_ = true;
    if (target)
        target->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
    quietFocus_ = quiet;
}

bool TfrmMenuCls::FocusSelects(const QFocusEvent *event) const
{
    // The pop-up menu hands the focus back as it closes, inside Qt's own closing of it: the
    // button had it before and is not chosen anew.
    return !quietFocus_ && event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
}

void TfrmMenuCls::ReclaimActivation()
{
    // Qt takes a window it hides as no longer active, but when the window system gives the
    // keyboard back to it before Qt has learnt that it lost it, Qt sees no change and leaves the
    // application without an active window: focus moves then send no focus events, so Tab moved
    // the keyboard without showing the selection. The window system's own view decides.
    QWindow *handle = windowHandle();
    if (!handle || QGuiApplication::focusWindow() != handle || QApplication::activeWindow() == this)
        return;
    if (isHidden() || isMinimized())
        return;
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(this);
    QT_WARNING_POP
}

void TfrmMenuCls::RunByEnterOrDigit(QObject *sender, int key)
{
    if (key == 13) {
        const int N = ControlIndexFromName(sender);
        if (N < 1 || N > Menu.ButtonCount)
            return;
        const int serial = MenuLoadSerial;
        SetButtonState(N, psDown, false);
        RunMenuCommand(N);
        if (!processMessages(serial))
            return;
        SetButtonState(N, psActive, false);
        return;
    }
    // A digit 1..9 picks the button of that number and runs it, as its accelerator would; a
    // digit without a button does nothing.
    if (key >= '1' && key <= '9') {
        const int target = key - '0';
        if (target > Menu.ButtonCount)
            return;
        QWidget *control = focusTarget(Menu.Buttons[target]);
        if (!control)
            return;
        CurrentButton = target;
        const int serial = MenuLoadSerial;
        moveFocusTo(*this, target);
        if (serial == MenuLoadSerial && target <= Menu.ButtonCount && Menu.Buttons[target].KeyBtn)
            ShortcutButtonClicked(Menu.Buttons[target].KeyBtn);
    }
}

// ---- Wheel ----------------------------------------------------------------------------------

void TfrmMenuCls::FocusNextButton()
{
    const int count = Menu.ButtonCount;
    if (count < 1)
        return;
    const int next = (CurrentButton >= count || CurrentButton < 1) ? 1 : CurrentButton + 1;
    CurrentButton = next;
    moveFocusTo(*this, next);
}

void TfrmMenuCls::FocusPreviousButton()
{
    const int count = Menu.ButtonCount;
    if (count < 1)
        return;
    const int next = (CurrentButton <= 1 || CurrentButton > count) ? count : CurrentButton - 1;
    CurrentButton = next;
    moveFocusTo(*this, next);
}

// ---- Background: deselecting and dragging the window ----------------------------------------

void TfrmMenuCls::StartWindowDrag(Qt::MouseButton button, int X, int Y, QPoint globalPos)
{
    if (button != Qt::LeftButton)
        return;
    DragStartX = X;
    DragStartY = Y;
    DragStartPointer = globalPos;
    DragStartWindow = pos();
    DragState = 2;
    setCursor(Qt::SizeAllCursor);
}

void TfrmMenuCls::DeselectOrDragWindow(int X, int Y, QPoint globalPos)
{
    if (MouseMoveBusy == 1)
        return;
    MouseMoveBusy = 1;
    const int serial = MenuLoadSerial;
    try {
        SelectButton(-1);   // leaving a button deselects it
    } catch (...) {
    }
    // On the background every button shows its up picture, also one clicked or pressed without
    // having been selected (the pointer came to rest on it as its menu showed, or the keyboard
    // moved the selection elsewhere before the click).
    for (int n = 1; serial == MenuLoadSerial && n <= Menu.ButtonCount && n <= MaxButtons; ++n)
        if (ShownState[n] != psUp)
            SetButtonState(n, psUp, false);
    ShowAccessory(-2);
    MouseMoveBusy = 0;

    if (DragState == 2) {
        // The window follows the pointer's whole move on the screen since the press, so the
        // point grabbed stays under the pointer. Taken from X and Y on the background, which
        // moves with the window, a step that repeats the one before reads as no move at all.
        const QPoint to = DragStartWindow + (globalPos - DragStartPointer);
        if (to != pos())
            move(to);
    }
    LastMouseX = X;
    LastMouseY = Y;
}

void TfrmMenuCls::EndWindowDrag(Qt::MouseButton, int, int)
{
    DragStartX = 0;
    DragStartY = 0;
    DragStartPointer = DragStartWindow = QPoint();
    DragState = 0;
    unsetCursor();
}

void TfrmMenuCls::AccessoryTextMouseMove(QObject *sender, int X, int Y)
{
    auto *label = qobject_cast<QWidget *>(sender);
    DeselectOrDragWindow(X, Y, label ? label->mapToGlobal(QPoint(X, Y)) : QCursor::pos());
}

void TfrmMenuCls::AccessoryPictureMouseMove(QObject *sender, int X, int Y)
{
    auto *image = qobject_cast<QWidget *>(sender);
    DeselectOrDragWindow(X, Y, image ? image->mapToGlobal(QPoint(X, Y)) : QCursor::pos());
}
