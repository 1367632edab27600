#include "DesktopKeyboard.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

// Qt's connection to the X server and the atoms read here.
struct TX11 {
    xcb_connection_t *connection = nullptr;
    xcb_window_t root = XCB_WINDOW_NONE;
    xcb_atom_t activeWindow = XCB_ATOM_NONE;      // _NET_ACTIVE_WINDOW
    xcb_atom_t processId = XCB_ATOM_NONE;         // _NET_WM_PID
    xcb_atom_t userTime = XCB_ATOM_NONE;          // _NET_WM_USER_TIME
    xcb_atom_t userTimeWindow = XCB_ATOM_NONE;    // _NET_WM_USER_TIME_WINDOW
    xcb_atom_t wmState = XCB_ATOM_NONE;           // WM_STATE
    xcb_atom_t netWmState = XCB_ATOM_NONE;        // _NET_WM_STATE
    xcb_atom_t demandsAttention = XCB_ATOM_NONE;  // _NET_WM_STATE_DEMANDS_ATTENTION
};

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    xcb_generic_error_t *error = nullptr;
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), &error);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    std::free(error);
    return atom;
}

// The X server the program's windows are on; null on any other platform.
const TX11 *x11()
{
    static TX11 server;
    static bool asked = false;
    if (asked)
        return server.connection ? &server : nullptr;
    asked = true;
    auto *native = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = native ? native->connection() : nullptr;
    if (!connection)
        return nullptr;
    server.root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    server.activeWindow = internAtom(connection, "_NET_ACTIVE_WINDOW");
    server.processId = internAtom(connection, "_NET_WM_PID");
    server.userTime = internAtom(connection, "_NET_WM_USER_TIME");
    server.userTimeWindow = internAtom(connection, "_NET_WM_USER_TIME_WINDOW");
    server.wmState = internAtom(connection, "WM_STATE");
    server.netWmState = internAtom(connection, "_NET_WM_STATE");
    server.demandsAttention = internAtom(connection, "_NET_WM_STATE_DEMANDS_ATTENTION");
    server.connection = connection;
    return &server;
}

// The first 32-bit value of a window's property of the given type; false when it has none (or
// the window is gone).
bool readValue(const TX11 &x, xcb_window_t window, xcb_atom_t property, xcb_atom_t type, quint32 &value)
{
    if (window == XCB_WINDOW_NONE || property == XCB_ATOM_NONE)
        return false;
    xcb_generic_error_t *error = nullptr;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        x.connection, xcb_get_property(x.connection, 0, window, property, type, 0, 1), &error);
    const bool found = reply && reply->type == type && reply->format == 32 && xcb_get_property_value_length(reply) >= 4;
    if (found)
        std::memcpy(&value, xcb_get_property_value(reply), sizeof value);
    std::free(reply);
    std::free(error);
    return found;
}

xcb_window_t activeWindow(const TX11 &x)
{
    quint32 window = XCB_WINDOW_NONE;
    return readValue(x, x.root, x.activeWindow, XCB_ATOM_WINDOW, window) ? xcb_window_t(window) : xcb_window_t(XCB_WINDOW_NONE);
}

// Mapped, with all its ancestors (the manager's frame): on the screen.
bool viewable(const TX11 &x, xcb_window_t window)
{
    xcb_generic_error_t *error = nullptr;
    xcb_get_window_attributes_reply_t *reply =
        xcb_get_window_attributes_reply(x.connection, xcb_get_window_attributes(x.connection, window), &error);
    const bool shown = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    std::free(error);
    return shown;
}

// When the user last gave a window input (the window that holds the time for it, where it
// names one); false when it tells none.
bool userTimeOf(const TX11 &x, xcb_window_t window, quint32 &time)
{
    quint32 holder = XCB_WINDOW_NONE;
    if (readValue(x, window, x.userTimeWindow, XCB_ATOM_WINDOW, holder) && holder != XCB_WINDOW_NONE
        && readValue(x, holder, x.userTime, XCB_ATOM_CARDINAL, time))
        return time != 0;
    return readValue(x, window, x.userTime, XCB_ATOM_CARDINAL, time) && time != 0;
}

enum class TOwner { Nobody, ThisProgram, LaunchedProgram, Another };

TOwner ownerOf(const TX11 &x, xcb_window_t window, qint64 launched)
{
    if (window == XCB_WINDOW_NONE)
        return TOwner::Nobody;
    quint32 process = 0;
    if (!readValue(x, window, x.processId, XCB_ATOM_CARDINAL, process))
        return TOwner::Another;   // a window that names no process is nobody's we know
    if (pid_t(process) == ::getpid())
        return TOwner::ThisProgram;
    // The launched program leads a session of its own: its helpers and children are in it.
    if (launched > 0 && (qint64(process) == launched || qint64(::getsid(pid_t(process))) == launched))
        return TOwner::LaunchedProgram;
    return TOwner::Another;
}

xcb_window_t windowOf(QWidget *widget)
{
    QWindow *handle = widget ? widget->windowHandle() : nullptr;
    return handle ? xcb_window_t(handle->winId()) : xcb_window_t(XCB_WINDOW_NONE);
}

// The window manager's state of a window: 1 normal, 3 iconic (minimised); 0 withdrawn or unknown.
quint32 managerState(const TX11 &x, xcb_window_t window)
{
    quint32 state = 0;
    return readValue(x, window, x.wmState, x.wmState, state) ? state : 0;
}

QString windowText(const TX11 &x, xcb_window_t window)
{
    quint32 process = 0;
    const bool named = readValue(x, window, x.processId, XCB_ATOM_CARDINAL, process);
    return QStringLiteral("window 0x%1 (%2)")
        .arg(window, 0, 16)
        .arg(named ? QStringLiteral("process %1").arg(process) : QStringLiteral("no process named"));
}

// Asks the window manager to mark the window as asking for attention.
void askForAttention(const TX11 &x, xcb_window_t window)
{
    xcb_client_message_event_t message;
    std::memset(&message, 0, sizeof message);
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = x.netWmState;
    message.data.data32[0] = 1;   // add
    message.data.data32[1] = x.demandsAttention;
    message.data.data32[3] = 1;   // asked by the application
    xcb_send_event(x.connection, 0, x.root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
}

// A window shown again without the keyboard takes the keyboard again once the window manager is
// done bringing it back: the manager marks it as asking for attention only after it has handled
// the request to show it (the requests reach it in order), so once the mark is there whatever
// the manager sent to hand it the keyboard has been turned away. At the latest after a few
// seconds, should the manager never mark it.
class TKeyboardTakenAgain : public QObject, public QAbstractNativeEventFilter {
public:
    TKeyboardTakenAgain(const TX11 &x, QWidget *window) : QObject(window), x_(x), window_(window)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
        QTimer::singleShot(3000, this, [this] { takeAgain(); });
    }
    ~TKeyboardTakenAgain() override
    {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (done_ || type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        if (notify->atom == x_.netWmState && notify->window == windowOf(window_) && marked())
            QTimer::singleShot(0, this, [this] { takeAgain(); });
        return false;
    }

private:
    bool marked() const
    {
        xcb_generic_error_t *error = nullptr;
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            x_.connection, xcb_get_property(x_.connection, 0, windowOf(window_), x_.netWmState, XCB_ATOM_ATOM, 0, 64),
            &error);
        bool found = false;
        if (reply && reply->format == 32) {
            const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
            for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i)
                found = found || atoms[i] == x_.demandsAttention;
        }
        std::free(reply);
        std::free(error);
        return found;
    }
    void takeAgain()
    {
        if (done_)
            return;
        done_ = true;
        if (window_ && window_->windowHandle())
            window_->windowHandle()->setFlag(Qt::WindowDoesNotAcceptFocus, false);
        deleteLater();
    }

    const TX11 &x_;
    QPointer<QWidget> window_;
    bool done_ = false;
};

} // namespace

// ---- TKeyboardWatch ---------------------------------------------------------------------------
class TKeyboardWatch::TImpl : public QAbstractNativeEventFilter {
public:
    TImpl(const TX11 &x, QWidget *window, qint64 launched) : x_(x), window_(window), launched_(launched)
    {
        previous_ = activeWindow(x_);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~TImpl() override
    {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (moved_ || type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        if (notify->window == x_.root && notify->atom == x_.activeWindow)
            activeWindowChanged();
        return false;
    }

    bool movedAway(QString *why) const
    {
        if (moved_) {
            if (why)
                *why = why_;
            return true;
        }
        // The user works in the window that has the keyboard now.
        const xcb_window_t now = activeWindow(x_);
        quint32 theirs = 0, ours = 0;
        if (ownerOf(x_, now, launched_) != TOwner::Another || !userTimeOf(x_, now, theirs)
            || !userTimeOf(x_, windowOf(window_), ours) || qint32(theirs - ours) <= 0)
            return false;
        if (why)
            *why = QStringLiteral("the user has used %1 since").arg(windowText(x_, now));
        return true;
    }

private:
    void activeWindowChanged()
    {
        const xcb_window_t now = activeWindow(x_);
        if (now == XCB_WINDOW_NONE || now == previous_)
            return;   // the manager passes the keyboard through none on its way
        // Moved by the user when the window it left is still there; the manager's own choice
        // when that one went (minimised, closed).
        if (ownerOf(x_, now, launched_) == TOwner::Another && previous_ != XCB_WINDOW_NONE && viewable(x_, previous_)) {
            moved_ = true;
            why_ = QStringLiteral("the user moved from %1 to %2").arg(windowText(x_, previous_), windowText(x_, now));
        }
        previous_ = now;
    }

    const TX11 &x_;
    QPointer<QWidget> window_;
    qint64 launched_ = 0;
    xcb_window_t previous_ = XCB_WINDOW_NONE;
    bool moved_ = false;
    QString why_;
};

TKeyboardWatch::TKeyboardWatch(QWidget *window, qint64 launchedProcess)
{
    if (const TX11 *x = x11())
        impl_ = std::make_unique<TImpl>(*x, window, launchedProcess);
}

TKeyboardWatch::~TKeyboardWatch() = default;

bool TKeyboardWatch::userMovedAway(QString *why) const
{
    return impl_ && impl_->movedAway(why);
}

// ---- Showing a window again --------------------------------------------------------------------
bool ShownByWindowSystem(QWidget *window)
{
    if (!window || window->isHidden())
        return false;
    const TX11 *x = x11();
    const xcb_window_t id = windowOf(window);
    if (!x || id == XCB_WINDOW_NONE)
        return !window->isMinimized();
    // Without a window manager (none keeps a state of the window) mapped is shown.
    const quint32 state = managerState(*x, id);
    return (state == 1 || (state == 0 && !window->isMinimized())) && viewable(*x, id);
}

void AskToShowAgain(QWidget *window)
{
    window->showNormal();
    const TX11 *x = x11();
    const xcb_window_t id = windowOf(window);
    if (!x || id == XCB_WINDOW_NONE)
        return;
    // Leaving the minimised state is a map request to the manager (Qt sends it only when it has
    // the window minimised itself).
    xcb_map_window(x->connection, id);
    xcb_flush(x->connection);
}

void ShowWithoutKeyboard(QWidget *window)
{
    const TX11 *x = x11();
    const xcb_window_t id = windowOf(window);
    if (!x || id == XCB_WINDOW_NONE) {
        if (window->isMinimized()) {
            window->setAttribute(Qt::WA_ShowWithoutActivating);
            window->showNormal();
        }
        QApplication::alert(window);
        return;
    }
    if (window->isMinimized() || managerState(*x, id) != 1) {
        // The manager hands a window it brings back from the task bar the keyboard; one that
        // takes none is left without.
        window->windowHandle()->setFlag(Qt::WindowDoesNotAcceptFocus, true);
        new TKeyboardTakenAgain(*x, window);
        AskToShowAgain(window);
    }
    askForAttention(*x, id);
    xcb_flush(x->connection);
}
