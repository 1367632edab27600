// Routing the design surface's events to the main window's handlers. Controls made at run time
// are told apart by their names ("ImgBtn001007", "TimLbl001", "Handle003", "TabOrd012", ...);
// a handler takes the member's number from the digits at the end of the name.
#include "mdiform1.h"

#include "module1.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>

namespace {

using TMouseHandler = void (TMDIForm1Cls::*)(QWidget *, QMouseEvent *);
using TKeyHandler = bool (TMDIForm1Cls::*)(QWidget *, QKeyEvent *);   // true: the key is used
using TClickHandler = void (TMDIForm1Cls::*)(QWidget *);

// The handlers of one kind of design-surface control, found by the start of its name. A click
// handler runs on the release of the mouse button (after the release handler, if any).
struct TSurfaceRoute {
    const char *prefix;
    TMouseHandler press = nullptr;     // also a double click's second press
    TMouseHandler move = nullptr;
    TMouseHandler release = nullptr;
    TKeyHandler key = nullptr;
    TClickHandler click = nullptr;
};

using F = TMDIForm1Cls;
// The mouse events of these controls end at their handlers: a push button on the design surface
// is never "clicked" (it is selected and dragged), and nothing passes on to the canvas under a
// control (a release would reach the space around the menu as a click there).
const TSurfaceRoute SurfaceRoutes[] = {
    {"WinBtn", &F::CaptionButtonPress, &F::CaptionButtonMove, &F::CaptionButtonRelease, &F::CaptionButtonKey},
    {"LblBtn", &F::CaptionButtonPress, &F::CaptionButtonMove, &F::CaptionButtonRelease},
    {"ImgBtn", &F::PictureButtonPress, &F::PictureButtonMove, &F::PictureButtonRelease},
    {"BackgroundImage", &F::BackgroundPress, &F::BackgroundMove, nullptr, nullptr, &F::BackgroundClick},
    {"AccessoryImage", &F::AccessoryPicturePress, &F::AccessoryPictureMove, &F::AccessoryPictureRelease},
    {"AccessoryLabel", &F::AccessoryTextPress, &F::AccessoryTextMove, &F::AccessoryTextRelease},
    {"shpSelection", &F::AccessoryTextPress, &F::AccessoryTextMove, &F::AccessoryTextRelease},
    {"TimLbl", &F::ClockLabelPress, &F::ClockLabelMove, &F::ClockLabelRelease},
    {"DatLbl", &F::ClockLabelPress, &F::ClockLabelMove, &F::ClockLabelRelease},
    {"Handle", &F::SizeHandlePress, &F::SizeHandleMove, &F::SizeHandleRelease},
    {"TabOrd", nullptr, nullptr, nullptr, nullptr, &F::TabBadgeClick},
    {"PageSurface", nullptr, nullptr, nullptr, nullptr, &F::PageSurfaceClick},
};

const TSurfaceRoute *RouteOf(const QString &name)
{
    for (const TSurfaceRoute &route : SurfaceRoutes)
        if (name.startsWith(QLatin1String(route.prefix)))
            return &route;
    return nullptr;
}

} // namespace

bool TMDIForm1Cls::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == mmoAccEdit) {
        // The in-place editor ends when the focus goes elsewhere in the window; its own context
        // menu or another window taking the focus leave it open.
        if (type == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                LeaveAccessoryEditor();
        }
        return false;
    }
    if (!watched->isWidgetType())
        return false;
    // The clock labels size themselves to their text, also when their font changes.
    if (type == QEvent::FontChange) {
        const QString name = watched->objectName();
        if (name.startsWith(QLatin1String("TimLbl")) || name.startsWith(QLatin1String("DatLbl")))
            static_cast<QWidget *>(watched)->adjustSize();
        return false;
    }
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    const bool move = type == QEvent::MouseMove;
    const bool release = type == QEvent::MouseButtonRelease;
    const bool key = type == QEvent::KeyPress;
    if (!press && !move && !release && !key)
        return false;

    auto *widget = static_cast<QWidget *>(watched);
    const TSurfaceRoute *route = RouteOf(widget->objectName());
    if (!route)
        return false;
    if (key)
        return route->key && (this->*route->key)(widget, static_cast<QKeyEvent *>(event));
    auto *mouse = static_cast<QMouseEvent *>(event);
    const TMouseHandler handler = press ? route->press : move ? route->move : route->release;
    if (handler)
        (this->*handler)(widget, mouse);
    if (release && route->click)
        (this->*route->click)(widget);
    return true;
}
