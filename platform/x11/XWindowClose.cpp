/*
 * Watches Qt's own X connection for the window manager's WM_DELETE_WINDOW messages through a
 * native event filter, before Qt dispatches them. WatchWindowManagerCloses interns the two atoms
 * on that connection and installs one TCloseWatch. The filter passes the window id to the
 * callback, and the callback's answer decides whether Qt sees the event.
 */
#include "XWindowClose.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <utility>

namespace {

xcb_atom_t internAtom(xcb_connection_t *connection, const QByteArray &name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, name.size(), name.constData()), nullptr);
    // XCB_ATOM_NONE on a failed request; the caller then installs nothing.
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

class TCloseWatch : public QAbstractNativeEventFilter {
public:
    TCloseWatch(xcb_atom_t protocols, xcb_atom_t deleteWindow, std::function<bool(quintptr)> onClose)
        : protocols_(protocols), deleteWindow_(deleteWindow), onClose_(std::move(onClose))
    {
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        // The mask drops the bit that marks a client-sent event; the window manager sends these
        // messages that way.
        if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE)
            return false;
        const auto *client = static_cast<const xcb_client_message_event_t *>(message);
        if (client->format != 32 || client->type != protocols_ || client->data.data32[0] != deleteWindow_)
            return false;
        // True consumes the message, so Qt never handles this close.
        return onClose_(client->window);
    }

private:
    xcb_atom_t protocols_;
    xcb_atom_t deleteWindow_;
    std::function<bool(quintptr)> onClose_;
};

} // namespace

void WatchWindowManagerCloses(std::function<bool(quintptr window)> onClose)
{
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    const xcb_atom_t protocols = internAtom(connection, "WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = internAtom(connection, "WM_DELETE_WINDOW");
    if (protocols == XCB_ATOM_NONE || deleteWindow == XCB_ATOM_NONE)
        return;
    static std::unique_ptr<TCloseWatch> watch;
    // One filter at a time: a later call removes the earlier watch before replacing it, so only
    // the latest onClose is called.
    if (watch)
        QCoreApplication::instance()->removeNativeEventFilter(watch.get());
    watch = std::make_unique<TCloseWatch>(protocols, deleteWindow, std::move(onClose));
    QCoreApplication::instance()->installNativeEventFilter(watch.get());
}
