#include "commandpump.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <deque>

namespace {

// How many calls that let pending messages run are on the stack.
int pumping = 0;

class TPumping {
public:
    TPumping() { ++pumping; }
    ~TPumping()
    {
        --pumping;
        // Input left waiting in Qt's queue is handled at the loop's next turn, without waiting for
        // another event of the window system to wake the loop.
        if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
            dispatcher->wakeUp();
    }
    TPumping(const TPumping &) = delete;
    TPumping &operator=(const TPumping &) = delete;
};

// The open window that a command waits on: the pop-up in front, else the modal window.
QWidget *OpenWindowOfACommand()
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup;
    return QApplication::activeModalWidget();
}

// Closes the pop-ups that are open, the one in front first.
void ClosePopups()
{
    for (int left = 16; left > 0; --left) {
        QWidget *popup = QApplication::activePopupWidget();
        if (!popup)
            break;
        popup->close();
    }
}

// The works that wait for the running command's end. The turn after a pumping is a zero timer
// (timers run only at a turn of a loop, never in the middle of a handler); the end of a modal
// window or pop-up is seen as it hides or goes.
class TAfterCommand : public QObject {
public:
    explicit TAfterCommand(QObject *parent) : QObject(parent)
    {
        turn_.setSingleShot(true);
        turn_.setInterval(0);
        connect(&turn_, &QTimer::timeout, this, [this] { runIfNoCommand(); });
    }

    void add(QObject *context, std::function<void()> work, command_pump::TPopups popups)
    {
        works_.push_back({context, std::move(work), popups});
        if (!watched_)
            turn_.start();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == watched_ && event->type() == QEvent::Hide)
            windowEnded();
        return false;
    }

private:
    struct TWork {
        QPointer<QObject> context;
        std::function<void()> work;
        command_pump::TPopups popups;
    };

    void runIfNoCommand()
    {
        while (!works_.empty()) {
            if (works_.front().popups == command_pump::TPopups::Close && QApplication::activePopupWidget()) {
                // Closed now; the loop of a pop-up closed from inside it ends before the next turn.
                ClosePopups();
                turn_.start();
                return;
            }
            if (QWidget *open = OpenWindowOfACommand()) {
                watch(open);
                return;
            }
            if (pumping > 0) {
                turn_.start();
                return;
            }
            TWork next = std::move(works_.front());
            works_.pop_front();
            if (next.context)
                next.work();
        }
    }

    // Waits for window to hide or go; the works are looked at again at the turn after that (the
    // loop the window ran has ended by then).
    void watch(QWidget *window)
    {
        watched_ = window;
        window->installEventFilter(this);
        gone_ = connect(window, &QObject::destroyed, this, [this] { windowEnded(); });
    }

    void windowEnded()
    {
        if (watched_)
            watched_->removeEventFilter(this);
        disconnect(gone_);
        watched_ = nullptr;
        turn_.start();
    }

    std::deque<TWork> works_;
    QTimer turn_;
    QPointer<QWidget> watched_;
    QMetaObject::Connection gone_;
};

TAfterCommand &AfterCommand()
{
    static QPointer<TAfterCommand> after;
    if (!after)
        after = new TAfterCommand(QCoreApplication::instance());
    return *after;
}

} // namespace

namespace command_pump {

void LetPendingMessagesRun(int milliseconds)
{
    const TPumping pump;
    QCoreApplication::sendPostedEvents();
    if (milliseconds > 0)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, milliseconds);
    else
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void LetPendingMessagesRunUntil(const std::function<bool()> &done)
{
    const TPumping pump;
    while (!done())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
}

void LetPendingMessagesRunFor(QWidget *modalWindow)
{
    if (!modalWindow) {
        LetPendingMessagesRun();
        return;
    }
    const TPumping pump;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool CommandRunning()
{
    return pumping > 0 || OpenWindowOfACommand() != nullptr;
}

void RunWhenNoCommandRuns(QObject *context, std::function<void()> work, TPopups popups)
{
    if (popups == TPopups::Close)
        ClosePopups();
    AfterCommand().add(context, std::move(work), popups);
}

} // namespace command_pump
