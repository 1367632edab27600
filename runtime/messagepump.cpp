#include "messagepump.h"

#include "frmmenu.h"

#include "DebugTrace.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>
#include <QWindow>

bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
        return true;
    default:
        return false;
    }
}

namespace {

// The top-level widget a receiver of an event belongs to (a widget, or the platform window of
// one); null for anything else.
QWidget *windowOf(QObject *receiver)
{
    if (auto *widget = qobject_cast<QWidget *>(receiver))
        return widget->window();
    if (auto *window = qobject_cast<QWindow *>(receiver)) {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->windowHandle() == window)
                return top;
    }
    return nullptr;
}

// Drops the user's input meant for any window but one (none: for every window) while it is
// installed.
class TInputGate : public QObject {
public:
    explicit TInputGate(QWidget *open) : open_(open)
    { QCoreApplication::instance()->installEventFilter(this); }
    ~TInputGate() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if (!IsUserInput(event->type()))
            return false;
        QWidget *target = open_ ? windowOf(receiver) : nullptr;
        for (QWidget *w = target; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
            if (w == open_)
                return false;
        ++dropped_;
        return true;
    }

public:
    int dropped() const { return dropped_; }

private:
    QPointer<QWidget> open_;
    int dropped_ = 0;
};

} // namespace

void LetPendingMessagesRun()
{
    if (ApplicationEnding())
        return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void LetPendingMessagesRunFor(QWidget *window)
{
    if (ApplicationEnding())
        return;
    if (!window) {
        LetPendingMessagesRun();
        return;
    }
    const TInputGate gate(window);
    QCoreApplication::processEvents();
}

void DiscardPendingInput()
{
    if (ApplicationEnding())
        return;
    const TInputGate gate(nullptr);
    // The window system hands over the input waiting for the program in more than one turn (read
    // from the server, then delivered): turns are let run until one of them drops nothing.
    for (int turn = 0; turn < 20; ++turn) {
        const int before = gate.dropped();
        QCoreApplication::processEvents();
        if (turn > 0 && gate.dropped() == before)
            break;
    }
    if (gate.dropped() > 0)
        OutputDebugString(QStringLiteral("Input dropped: %1 events that came while a command ran").arg(gate.dropped()));
}
