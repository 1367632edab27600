#include "messagepump.h"

#include "frmmenu.h"
#include "launch.h"

#include "DebugTrace.h"
#include "InputClock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QInputEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QWheelEvent>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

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

// Whether window is open or one of the windows it owns.
bool belongsTo(QWidget *window, const QWidget *open)
{
    for (QWidget *w = window; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        if (w == open)
            return true;
    return false;
}

// A window shown by the program that changes what the user looks at: any but a pop-up menu or a
// tool tip, which open over what is shown and take the input given for them.
bool isNewScreen(QObject *receiver, const QEvent *event)
{
    if (event->spontaneous() || !receiver->isWidgetType())
        return false;
    const auto *widget = static_cast<QWidget *>(receiver);
    return widget->isWindow() && widget->windowType() != Qt::Popup && widget->windowType() != Qt::ToolTip;
}

// A moment on the input clock, once one has been set. The clock wraps (the X server's after 49
// days), so a moment tells times before it only for a day after it was set: input given before a
// change reaches the program within moments, and a menu left shown for weeks takes its input.
class TMoment {
public:
    void set(quint32 time)
    {
        time_ = time;
        since_.start();
    }
    bool after(quint32 given) const { return since_.isValid() && since_.elapsed() < 86400000 && TimeBefore(given, time_); }

private:
    quint32 time_ = 0;
    QElapsedTimer since_;
};

// The rule by which the user's input is taken (messagepump.h), an event filter of the whole
// application. It judges the input the window system gives (spontaneous events at the program's
// windows, and the accelerators its keys make); what the program sends itself passes.
class TInputRule : public QObject {
public:
    static TInputRule &get()
    {
        if (!rule_) {
            rule_ = new TInputRule(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(rule_);
        }
        return *rule_;
    }
    static TInputRule *existing() { return rule_; }
    ~TInputRule() override
    {
        if (rule_ == this)
            rule_ = nullptr;
    }

    void pumpStarted(QWidget *open) { pumps_.push_back({QThread::currentThread()->loopLevel(), open}); }
    void pumpEnded()
    {
        pumps_.pop_back();
        if (!inPump() && (!held_.empty() || dropped_ > 0 || droppedForOpen_ > 0))
            askForTurn();
    }
    void screenChanged() { screenShown_.set(InputClock().now()); }
    void commandEnded() { commandEnded_.set(InputClock().now()); }
    bool refusing() const { return refusing_; }
    void reset()
    {
        held_.clear();
        screenShown_ = {};
        commandEnded_ = {};
        shortcutGiven_.reset();
        dropped_ = droppedForOpen_ = 0;
    }

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if (event == replayed_) {
            replayed_ = nullptr;
            return false;
        }
        const QEvent::Type type = event->type();
        if (type == QEvent::Show) {
            if (isNewScreen(receiver, event))
                screenChanged();
            return false;
        }
        if (!IsUserInput(type))
            return false;
        if (type == QEvent::ShortcutOverride) {
            // A key of the window system, which may make an accelerator next: when it was given.
            if (event->spontaneous() && receiver->isWindowType())
                shortcutGiven_ = InputClock().given(static_cast<QInputEvent *>(event)->timestamp());
            return false;
        }
        quint32 given = 0;
        if (type == QEvent::Shortcut) {
            // The accelerator of that key (one per key); any other one the program made itself.
            if (!shortcutGiven_)
                return false;
            given = *std::exchange(shortcutGiven_, std::nullopt);
        } else {
            if (type == QEvent::KeyPress && event->spontaneous() && receiver->isWindowType())
                shortcutGiven_.reset();   // the key made no accelerator
            // The mouse, the keys and the wheel: what the program's windows take.
            auto *input = dynamic_cast<QInputEvent *>(event);
            const bool taken = dynamic_cast<QMouseEvent *>(event) || dynamic_cast<QKeyEvent *>(event)
                || dynamic_cast<QWheelEvent *>(event);
            if (!input || !taken || !event->spontaneous() || !receiver->isWindowType())
                return false;
            given = InputClock().given(input->timestamp());
        }
        if (ApplicationEnding())
            return true;   // nothing runs any more
        return judge(receiver, event, given);
    }

    bool event(QEvent *event) override
    {
        if (event->type() != turnType())
            return QObject::event(event);
        turnAsked_ = false;
        if (!inPump())   // else the pump asks again as it ends
            handleHeld();
        return true;
    }

private:
    struct THeld {
        QPointer<QObject> receiver;
        std::function<std::unique_ptr<QEvent>()> make;
        quint32 given;
    };
    struct TPump {
        int loopLevel;
        QPointer<QWidget> open;   // the window that takes its input meanwhile, if any
    };

    using QObject::QObject;

    static QEvent::Type turnType()
    {
        static const auto type = QEvent::Type(QEvent::registerEventType());
        return type;
    }

    // Pending messages are let run in the loop that runs now (not in a loop opened inside them,
    // such as a message box's).
    bool inPump() const { return !pumps_.empty() && pumps_.back().loopLevel == QThread::currentThread()->loopLevel(); }

    // Input of the menu window itself given while a command ran starts no command (the other
    // windows start none anyway).
    bool givenDuringCommand(QObject *receiver, quint32 given) const
    {
        if (!frmMenuCls || windowOf(receiver) != frmMenuCls)
            return false;
        return Launching == 1 || commandEnded_.after(given);
    }

    // True when the event is held or dropped, false when it goes on now.
    bool judge(QObject *receiver, QEvent *event, quint32 given)
    {
        if (inPump()) {
            if (const QWidget *open = pumps_.back().open) {
                if (belongsTo(windowOf(receiver), open) && !screenShown_.after(given))
                    return false;
                ++droppedForOpen_;
                return true;
            }
            hold(receiver, event, given);
            return true;
        }
        // Behind input still held, and input that starts no command, it is handled in turn.
        if (!held_.empty() || givenDuringCommand(receiver, given)) {
            hold(receiver, event, given);
            return true;
        }
        if (screenShown_.after(given)) {
            ++dropped_;
            askForTurn();
            return true;
        }
        return false;
    }

    void hold(QObject *receiver, const QEvent *event, quint32 given)
    {
        held_.push_back({receiver, heldCopy(event), given});
        askForTurn();
    }

    // What makes the event again when it is handled. A pointer event is made anew from its values
    // then: the point it carries is shared with the device's, which every later event changes.
    static std::function<std::unique_ptr<QEvent>()> heldCopy(const QEvent *event)
    {
        if (auto *mouse = dynamic_cast<const QMouseEvent *>(event)) {
            return [type = mouse->type(), local = mouse->position(), scene = mouse->scenePosition(),
                    global = mouse->globalPosition(), button = mouse->button(), buttons = mouse->buttons(),
                    modifiers = mouse->modifiers(), device = QPointer<const QPointingDevice>(mouse->pointingDevice()),
                    time = mouse->timestamp()] {
                auto made = std::make_unique<QMouseEvent>(type, local, scene, global, button, buttons, modifiers,
                                                          device ? device.data() : QPointingDevice::primaryPointingDevice());
                made->setTimestamp(time);
                return std::unique_ptr<QEvent>(std::move(made));
            };
        }
        if (auto *wheel = dynamic_cast<const QWheelEvent *>(event)) {
            return [local = wheel->position(), global = wheel->globalPosition(), pixels = wheel->pixelDelta(),
                    angle = wheel->angleDelta(), buttons = wheel->buttons(), modifiers = wheel->modifiers(),
                    phase = wheel->phase(), inverted = wheel->inverted(), source = wheel->source(),
                    device = QPointer<const QPointingDevice>(wheel->pointingDevice()), time = wheel->timestamp()] {
                auto made = std::make_unique<QWheelEvent>(local, global, pixels, angle, buttons, modifiers, phase, inverted,
                                                          source, device ? device.data() : QPointingDevice::primaryPointingDevice());
                made->setTimestamp(time);
                return std::unique_ptr<QEvent>(std::move(made));
            };
        }
        std::shared_ptr<QEvent> copy(event->clone());
        return [copy] { return std::unique_ptr<QEvent>(copy->clone()); };
    }

    // The next turn of the loop that runs handles the input held (or, in a pump, the turn after it).
    void askForTurn()
    {
        if (turnAsked_)
            return;
        turnAsked_ = true;
        QCoreApplication::postEvent(this, new QEvent(turnType()));
    }

    void handleHeld()
    {
        while (!held_.empty()) {
            if (ApplicationEnding()) {
                held_.clear();
                break;
            }
            THeld next = std::move(held_.front());
            held_.pop_front();
            if (!next.receiver)
                continue;
            if (screenShown_.after(next.given)) {
                ++dropped_;
                continue;
            }
            const std::unique_ptr<QEvent> event = next.make();
            const bool refusing = std::exchange(refusing_, givenDuringCommand(next.receiver, next.given));
            replayed_ = event.get();
            QCoreApplication::sendEvent(next.receiver, event.get());
            replayed_ = nullptr;
            refusing_ = refusing;
        }
        if (dropped_ > 0)
            OutputDebugString(QStringLiteral("Input dropped: %1 events given before the screen changed").arg(dropped_));
        if (droppedForOpen_ > 0)
            OutputDebugString(QStringLiteral("Input dropped: %1 events for other windows while one waited for its own")
                                  .arg(droppedForOpen_));
        dropped_ = droppedForOpen_ = 0;
    }

    static inline TInputRule *rule_ = nullptr;
    std::vector<TPump> pumps_;
    std::deque<THeld> held_;
    bool turnAsked_ = false;
    QEvent *replayed_ = nullptr;               // the held event being handled now
    bool refusing_ = false;                    // the input handled now was given while a command ran
    std::optional<quint32> shortcutGiven_;     // when the last key of the window system was given
    TMoment screenShown_;
    TMoment commandEnded_;
    int dropped_ = 0;
    int droppedForOpen_ = 0;
};

// Pending messages let run while it lives.
class TPumpScope {
public:
    explicit TPumpScope(QWidget *open) : rule_(TInputRule::get()) { rule_.pumpStarted(open); }
    ~TPumpScope() { rule_.pumpEnded(); }
    TPumpScope(const TPumpScope &) = delete;
    TPumpScope &operator=(const TPumpScope &) = delete;

private:
    TInputRule &rule_;
};

} // namespace

void InstallInputRule()
{
    TInputRule::get();
}

void LetPendingMessagesRun()
{
    LetPendingMessagesRunFor(nullptr);
}

void LetPendingMessagesRunFor(QWidget *window)
{
    if (ApplicationEnding())
        return;
    const TPumpScope pump(window);
    QCoreApplication::processEvents();
}

void CommandEnded()
{
    TInputRule::get().commandEnded();
}

bool InputStartsNoCommand()
{
    return TInputRule::get().refusing();
}

void ResetInputRule()
{
    if (TInputRule *rule = TInputRule::existing())
        rule->reset();
}
