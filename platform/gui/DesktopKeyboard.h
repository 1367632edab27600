// The keyboard between a program's window and the other programs of the desktop, as far as the
// window system tells it. On X11 it is read through Qt's own connection to the server: the window
// manager's active window (_NET_ACTIVE_WINDOW), the process a window belongs to (_NET_WM_PID),
// when its user last gave it input (_NET_WM_USER_TIME) and what the manager shows (WM_STATE).
// Elsewhere (the offscreen platform of the tests) nothing more is known than what Qt says: the
// user is never seen to move to another program, and a window shows as Qt has it.
#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

class QWidget;

// Watches, from its making until it goes, whether the user has moved to a window of another
// program, that is a window that is neither one of this program's nor one of the launched
// program's (the process launched, or any process of the session it leads):
//   - another program's window became the active one while the window that had the keyboard
//     before was still on the screen (the user clicked it or switched to it). One the window
//     manager made active because the one before went away (this program's window minimised,
//     the launched program's window closed) is no move;
//   - or the active window is another program's, and its user has given it input since the
//     watched window last had the user's input (the user works there, whichever way it got the
//     keyboard).
class TKeyboardWatch {
public:
    TKeyboardWatch(QWidget *window, qint64 launchedProcess);
    ~TKeyboardWatch();
    TKeyboardWatch(const TKeyboardWatch &) = delete;
    TKeyboardWatch &operator=(const TKeyboardWatch &) = delete;

    // Whether the user has moved away by now; why says to which window, for the trace.
    bool userMovedAway(QString *why = nullptr) const;

private:
    class TImpl;
    std::unique_ptr<TImpl> impl_;
};

// Shows window again, from the task bar when it is minimised, without taking the keyboard from
// the window that has it: while the window manager brings it back the window takes no keyboard
// (the manager would hand it one), and it is marked as asking for the user's attention. A window
// that shows already is only marked.
void ShowWithoutKeyboard(QWidget *window);

// Whether the window system shows window: on X11 the window manager has it in its normal state
// (without a manager: Qt has it not minimised) and it is on the screen; elsewhere it is visible
// and not minimised.
bool ShownByWindowSystem(QWidget *window);

// Asks the window system to show a minimised window again even where Qt takes it for shown
// already (the manager kept it minimised when it was asked before). The keyboard goes as the
// manager gives it.
void AskToShowAgain(QWidget *window);
