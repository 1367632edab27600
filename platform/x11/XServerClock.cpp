/*
 * Gives the program the X server's time as its input clock, over a connection separate from Qt's.
 * open connects, makes an unmapped input-only window that listens to property changes, and interns
 * the property name. now asks the time by appending nothing to that property and waiting for the
 * server's PropertyNotify, whose timestamp is the server time. Event timestamps are taken as
 * given, cut to 32 bits.
 */
#include "XServerClock.h"

#include "DebugTrace.h"
#include "InputClock.h"

#include <QByteArray>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

class TXServerClock : public IInputClock {
public:
    ~TXServerClock() override
    {
        if (connection_)
            xcb_disconnect(connection_);
    }

    // Opens the connection and makes the window whose property is changed; false when the
    // server cannot be reached.
    bool open(const QByteArray &display)
    {
        int screenNumber = 0;
        connection_ = xcb_connect(display.isEmpty() ? nullptr : display.constData(), &screenNumber);
        if (!connection_ || xcb_connection_has_error(connection_))
            return false;
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
        // Steps to the screen that xcb_connect reported; open fails when the setup lists fewer
        // screens.
        for (int i = 0; i < screenNumber && screens.rem; ++i)
            xcb_screen_next(&screens);
        if (!screens.rem)
            return false;
        window_ = xcb_generate_id(connection_);
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screens.data->root, -1, -1, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
        static const char name[] = "_VIRELDO_INPUT_CLOCK";
        xcb_intern_atom_reply_t *atom =
            xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, sizeof name - 1, name), nullptr);
        if (!atom)
            return false;
        property_ = atom->atom;
        std::free(atom);
        // The first answer fills last_; a server that gives none makes open fail.
        return now(last_);
    }

    quint32 now() override
    {
        if (!now(last_))
            OutputDebugString(QStringLiteral("Input clock: the X server did not answer; the last time it told is kept"));
        // After a failed ask, the last time the server gave is returned, not a fresh one.
        return last_;
    }

    quint32 given(quint64 eventTimestamp) override { return quint32(eventTimestamp); }

private:
    // Appends nothing to the window's property, which the server answers with a property event
    // stamped with its time.
    bool now(quint32 &time)
    {
        xcb_change_property(connection_, XCB_PROP_MODE_APPEND, window_, property_, XCB_ATOM_STRING, 8, 0, nullptr);
        xcb_flush(connection_);
        // Blocks until the answer, freeing every other event on this connection unread. A null
        // from xcb_wait_for_event, as on a broken connection, ends the loop with false.
        while (xcb_generic_event_t *event = xcb_wait_for_event(connection_)) {
            // Masking with 0x7F drops the bit that marks an event sent by a client, so only the
            // type is compared.
            const bool answer = (event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY
                && reinterpret_cast<xcb_property_notify_event_t *>(event)->window == window_;
            if (answer)
                time = reinterpret_cast<xcb_property_notify_event_t *>(event)->time;
            std::free(event);
            if (answer)
                return true;
        }
        return false;
    }

    xcb_connection_t *connection_ = nullptr;
    xcb_window_t window_ = 0;
    xcb_atom_t property_ = 0;
    quint32 last_ = 0;
};

} // namespace

bool InstallXServerClock()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    static TXServerClock clock;
    // Static, so the connection is tried once per run; after a failed open, later calls return
    // false without trying again.
    static const bool opened = clock.open(qgetenv("DISPLAY"));
    if (!opened) {
        OutputDebugString(QStringLiteral("Input clock: no connection of its own to the X server; input is taken in the order it is seen"));
        return false;
    }
    SetInputClock(&clock);
    OutputDebugString(QStringLiteral("Input clock: the X server's"));
    return true;
}
