// Routing the design surface's events to the main window's handlers. Controls made at run time
// are told apart by their names ("ImgBtn001007", "TimLbl001", "Handle003", "TabOrd012", ...);
// a handler takes the member's number from the digits at the end of the name.
#include "mdiform1.h"

#include "module1.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>

bool TMDIForm1Cls::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == mmoAccEdit) {
        if (type == QEvent::FocusOut)
            mmoAccEditExit();
        return false;
    }
    // A clock label whose text changed asks its canvas for a new layout.
    if (type == QEvent::LayoutRequest && watched->objectName().startsWith(QLatin1String("MenuPanel"))) {
        for (QObject *child : watched->children()) {
            const QString name = child->objectName();
            if (child->isWidgetType() && (name.startsWith(QLatin1String("TimLbl")) || name.startsWith(QLatin1String("DatLbl"))))
                static_cast<QWidget *>(child)->adjustSize();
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
    const QString name = widget->objectName();
    auto *mouse = static_cast<QMouseEvent *>(event);
    auto starts = [&name](const char *prefix) { return name.startsWith(QLatin1String(prefix)); };

    if (starts("WinBtn") || starts("LblBtn")) {
        if (key && starts("WinBtn")) {
            cmdButton_KeyDown(widget, static_cast<QKeyEvent *>(event));
            return false;
        }
        if (press)
            cmdButton_MouseDown(widget, mouse);
        else if (move)
            cmdButton_MouseMove(widget, mouse);
        else if (release)
            cmdButton_MouseUp(widget, mouse);
        // A push button on the design surface is never "clicked": it is selected and dragged.
        return !key;
    }
    if (starts("ImgBtn")) {
        if (press)
            ImgBtnMouseDown(widget, mouse);
        else if (move)
            ImgBtnMouseMove(widget, mouse);
        else if (release)
            ImgBtnMouseUp(widget, mouse);
        return false;
    }
    if (starts("BackgroundImage")) {
        if (press)
            MenPnlMouseDown(widget, mouse);
        else if (move)
            MenPnlMouseMove(widget, mouse);
        else if (release)
            MenPnlClick(widget);
        return false;
    }
    if (starts("AccessoryImage")) {
        if (press)
            AccImgMouseDown(widget, mouse);
        else if (move)
            AccImgMouseMove(widget, mouse);
        else if (release)
            AccImgMouseUp(widget, mouse);
        return false;
    }
    if (starts("AccessoryLabel") || widget == shpSelection) {
        if (press)
            mmoAccEditMouseDown(widget, mouse);
        else if (move)
            mmoAccEditMouseMove(widget, mouse);
        else if (release)
            mmoAccEditMouseUp(widget, mouse);
        return false;
    }
    if (starts("TimLbl") || starts("DatLbl")) {
        if (press)
            ControlDragMouseDown(widget, mouse);
        else if (move)
            ControlDragMouseMove(widget, mouse);
        else if (release)
            ControlDragMouseUp(widget, mouse);
        return false;
    }
    if (starts("Handle")) {
        if (press)
            shpHandleMouseDown(widget, mouse);
        else if (move)
            shpHandleMouseMove(widget, mouse);
        else if (release)
            shpHandleMouseUp(widget, mouse);
        return false;
    }
    if (starts("TabOrd")) {
        if (release)
            Panel4Click(widget);
        return false;
    }
    if (starts("PageSurface")) {
        if (release)
            ScrollBoxClick(widget);
        return false;
    }
    return false;
}
