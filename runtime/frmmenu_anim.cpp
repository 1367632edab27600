// Everything of the menu window that happens over time: the frame animation of the button and
// accessory pictures, the clock and date, the scrolling title, the deferred command of a push or
// text button, the delayed end after an exit button and the watch that restores the menu.
#include "frmmenu.h"
#include "messagepump.h"
#include "frmmenu_seams.h"

#include "DebugTrace.h"
#include "DesktopKeyboard.h"
#include "launch.h"
#include "Timer.h"
#include "ZindleUtils.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QRandomGenerator>
#include <QTime>

namespace {

// The system's long time format without the time zone Qt adds to it.
QString longTimeText()
{
    const QLocale locale = QLocale::system();
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return locale.toString(QTime::currentTime(), format.trimmed());
}

QString shortDateText()
{
    const QLocale locale = QLocale::system();
    return locale.toString(QDate::currentDate(), QLocale::ShortFormat);
}

// A clock label is sized to its text while it shows. A hidden one keeps its size: a menu without
// clock or date lays out no text for them (nor loads a font engine to do it); the menu that shows
// them sizes them (PlaceAndStartMenu).
void setLabelText(QLabel *label, const QString &text)
{
    if (!label || label->text() == text)
        return;
    label->setText(text);
    if (!label->isHidden())
        label->adjustSize();
}

// The next frame of a button by its animation mode; false when nothing is to be redrawn.
bool nextFrame(int mode, int frame, int last, int &direction, int &next)
{
    switch (mode) {
    case amNone:
        if (frame == 0)
            return false;
        next = 0;
        return true;
    case amRandom:
        next = int(QRandomGenerator::global()->bounded(quint32(last) + 1));
        return true;
    case amScrollOnce:
        if (frame + 1 > last)
            return false;   // stays on the last frame
        next = frame + 1;
        return true;
    case amScrollLoop:
        next = frame + 1 > last ? 0 : frame + 1;
        return true;
    case amCycleOnce:
    case amCycleLoop:
        if (direction == 0) {
            next = frame + 1;
            if (next > last) {
                next = last - 1;
                direction = 1;
            }
        } else {
            next = frame - 1;
            if (next < 0) {
                if (mode == amCycleOnce)
                    return false;   // stays on frame 0
                next = 1;
                direction = 0;
            }
        }
        return true;
    default:
        next = frame;   // redrawn unchanged
        return true;
    }
}

} // namespace

void TfrmMenuCls::AnimateButtons()
{
    const int count = std::min(Menu.ButtonCount, MaxButtons);
    for (int N = 1; N <= count; ++N) {
        const int state = ShownState[N];
        if (state < psUp || state >= PictureStates)
            continue;
        const int last = FrameCount[N][state];
        if (last <= 0)
            continue;
        int direction = FrameDirection[N];
        int next = CurrentFrame[N];
        if (!nextFrame(Menu.Buttons[N].AnimationMode, CurrentFrame[N], last, direction, next))
            continue;
        FrameDirection[N] = direction;
        if (next < 0 || next > MaxFrame)
            continue;
        if (HasButtonPicture(N, state, next))
            ShowPicture(Menu.Buttons[N].ImgBtn, Menu.Buttons[N].Pictures.at(state, next));
        CurrentFrame[N] = next;
    }

    // The accessory picture of the current button runs through its frames at every tick.
    const int C = CurrentButton;
    if (C < 1 || C > count)
        return;
    const int last = FrameCount[C][psAccessory];
    if (last <= 0)
        return;
    ++AccessoryFrame;
    if (AccessoryFrame > last || AccessoryFrame < 0)
        AccessoryFrame = 0;
    if (HasButtonPicture(C, psAccessory, AccessoryFrame))
        ShowPicture(Menu.AccessoryImage, Menu.Buttons[C].Pictures.at(psAccessory, AccessoryFrame));
}

void TfrmMenuCls::AnimationTick()
{
    // A tick never reports a failure.
    try {
        AnimateButtons();
    } catch (...) {
    }
    LetPendingMessagesRun();
}

void TfrmMenuCls::ShowClock()
{
    setLabelText(Menu.TimeLabel, longTimeText());
    setLabelText(Menu.DateLabel, shortDateText());
}

void TfrmMenuCls::ScrollTitle()
{
    if (MarqueeText.isEmpty()) {
        MarqueeText = Menu.MenuCaption + QByteArray(5, ' ');
        MarqueeLength = int(MarqueeText.size());
    }
    // The length kept with the text is trusted only as far as the text goes.
    const int length = int(MarqueeText.size());
    ++MarqueePos;
    if (MarqueePos > length || MarqueePos > MarqueeLength || MarqueePos < 1)
        MarqueePos = 1;
    MarqueeShown = MarqueeText.mid(MarqueePos - 1) + MarqueeText.left(MarqueePos - 1);
    if (Timer4 && Timer4->isActive()) {
        setWindowTitle(FromAnsi(MarqueeShown));
        repaint();
        LetPendingMessagesRun();
    }
}

void TfrmMenuCls::EndAfterExitButton()
{
    if (Timer2)
        Timer2->setInterval(0);
    LetPendingMessagesRun();
    EndApplication();
}

void TfrmMenuCls::RunPendingCommand()
{
    // Stopped first: the command may let messages be processed, and a second tick must not
    // run it again.
    if (Timer5)
        Timer5->setInterval(0);
    const int N = PendingButton;
    PendingButton = 0;
    if (N >= 1 && N <= Menu.ButtonCount)
        RunMenuCommand(N);
}

std::function<bool()> LaunchedProgramRunning;

void TfrmMenuCls::WatchKeyboardFrom(qint64 process)
{
    restoreDue_ = restoreAsked_ = restoreHeld_ = false;
    restoreAsks_ = 0;
    restoreWithKeyboard_ = true;
    keyboardWatch_ = std::make_unique<TKeyboardWatch>(this, process);
}

void TfrmMenuCls::PollLaunchedProgram()
{
    // What it does may let messages run, among them its own next tick.
    if (restoreBusy_)
        return;
    if (!restoreDue_) {
        if (LaunchedProgramRunning && LaunchedProgramRunning())
            return;
        // The program has ended (or cannot be asked): the menu comes back.
        LaunchedProgramRunning = nullptr;
        restoreDue_ = true;
    }
    if (ApplicationEnding()) {
        EndRestore();
        return;
    }
    // Not in the middle of a command (a menu being changed has its window hidden) nor while a box
    // is open: asked to show the menu then, the window manager brings the box to the front in the
    // menu's place and leaves the menu minimised. The poll goes on and brings it back after.
    if (Launching == 1 || QApplication::activeModalWidget()) {
        if (!restoreHeld_)
            OutputDebugString(QStringLiteral("Menu restore waits: a command or a box is under way"));
        restoreHeld_ = true;
        return;
    }
    restoreBusy_ = true;
    if (!restoreAsked_) {
        restoreAsked_ = true;
        QString why;
        restoreWithKeyboard_ = !(keyboardWatch_ && keyboardWatch_->userMovedAway(&why));
        keyboardWatch_.reset();
        OutputDebugString(QStringLiteral("Menu restored: the launched program has ended"));
        if (!restoreWithKeyboard_)
            OutputDebugString(QStringLiteral("Menu restored without the keyboard: ") + why);
        BringBackMenu(false);
    } else if (!ShownByWindowSystem(this)) {
        // Asked before, and still not shown: the window manager kept it minimised. Asked again
        // for a while (a window system that never shows it is left alone then).
        if (++restoreAsks_ > 50) {
            OutputDebugString(QStringLiteral("Menu restore: the window system does not show the menu"));
            restoreBusy_ = false;
            EndRestore();
            return;
        }
        BringBackMenu(true);
    }
    restoreBusy_ = false;
    if (ShownByWindowSystem(this))
        EndRestore();
}

void TfrmMenuCls::BringBackMenu(bool again)
{
    if (!restoreWithKeyboard_) {
        ShowWithoutKeyboard(this);
        return;
    }
    if (again)
        AskToShowAgain(this);
    else
        showNormal();
    raise();
    activateWindow();
    ReclaimActivation();
    // The keyboard comes back to the current button, the one whose command started the program:
    // Return runs it again, the arrows move on from it. (The window itself takes no keys; given
    // the focus, it would keep them from the buttons.)
    FocusCurrentButton();
}

void TfrmMenuCls::EndRestore()
{
    if (tmrARstr)
        tmrARstr->setInterval(0);
    restoreDue_ = restoreAsked_ = restoreHeld_ = false;
    restoreAsks_ = 0;
    keyboardWatch_.reset();
}
