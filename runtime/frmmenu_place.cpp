// The menu window's place on the screen and its shape.
#include "frmmenu.h"
#include "menuplace.h"
#include "shaperegion.h"

#include "ZindleUtils.h"
#include "mdlfilebin.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

QPoint MenuWindowPosition(const QRect &screen, const QSize &size, int mode)
{
    const int sw = screen.width(), sh = screen.height();
    const int w = size.width(), h = size.height();
    // C++ integer division truncates toward zero, as the placement rules ask.
    const int quarterTop = (sh / 2 - h) / 2;
    int left = 0, top = 0;
    switch (mode) {
    case plTopLeft:
        left = 0;
        top = 0;
        break;
    case plTopRight:
        left = sw - w;
        top = 0;
        break;
    case plBottomLeft:
        left = 0;
        top = sh - h;
        break;
    case plBottomRight:
        left = sw - w;
        top = sh - h;
        break;
    case plMiddleTopLeft:
        left = (sw / 2 - w) / 2;
        top = quarterTop;
        break;
    case plMiddleTopRight:
        left = sw / 2 + (sw / 2 - w) / 2;
        top = quarterTop;
        break;
    case plMiddleBottomLeft:
        left = (sw / 2 - w) / 2;
        top = sh / 2 + (sh / 2 - h) / 2;
        break;
    case plMiddleBottomRight:
        left = sw / 2 + (sw / 2 - w) / 2;
        top = sh / 2 + (sh / 2 - h) / 2;
        break;
    case plUpperMiddleLeft:
        left = (sw - w) / 3;
        top = quarterTop;
        break;
    case plUpperMiddleRight:
        left = int(std::trunc(double(sw - w) / 1.66));
        top = quarterTop;
        break;
    default:   // plMiddle and every value outside the list
        left = (sw - w) / 2;
        top = (sh - h) / 2;
        break;
    }
    if (left < 0)
        left = 0;
    if (top < 0)
        top = 0;
    if (left + w > sw)
        left = sw - w;
    if (top + h > sh)
        top = sh - h;
    return screen.topLeft() + QPoint(left, top);
}

QRect PlaceOverMenu(const QRect &menu, const QSize &box, const QRect &screen)
{
    QRect place(QPoint(), box);
    place.moveCenter(menu.center());
    // Kept on the screen: from its right and bottom edges first, so that the top left corner
    // wins when the window is larger than the screen.
    place.moveRight(std::min(place.right(), screen.right()));
    place.moveBottom(std::min(place.bottom(), screen.bottom()));
    place.moveLeft(std::max(place.left(), screen.left()));
    place.moveTop(std::max(place.top(), screen.top()));
    return place;
}

void MoveOverMenu(QWidget *window, const QWidget *menu, const QMargins &frame)
{
    if (!window || !menu)
        return;
    const QScreen *screen = menu->screen();
    const QRect area = (screen ? screen->availableGeometry() : menu->geometry()).marginsRemoved(frame);
    window->setGeometry(PlaceOverMenu(menu->geometry(), window->size(), area));
    KeepPlaceUntilShown(window);
}

namespace {
// Watches a window's platform window for its first exposure after a placement (menuplace.h).
class TPlaceKeeper : public QObject {
    Q_OBJECT
public:
    explicit TPlaceKeeper(QWidget *window) : QObject(window), window_(window) {}

    void keep(const QPoint &at)
    {
        placedAt_ = at;
        pending_ = true;
        QWindow *handle = window_ ? window_->windowHandle() : nullptr;
        if (handle != watched_) {
            if (watched_)
                watched_->removeEventFilter(this);
            watched_ = handle;
            if (watched_)
                watched_->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (pending_ && watched == watched_ && event->type() == QEvent::Expose && watched_->isExposed()) {
            pending_ = false;
            putBack();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The widget and its platform window each keep a record of the place; either may have taken
    // the corner, and a wrong platform record also keeps the next placement from reaching the
    // screen when the two records agree.
    void putBack()
    {
        if (!window_ || !watched_)
            return;
        const QRect placed(placedAt_, window_->size());
        const QRect widgetRecord = window_->geometry();
        const QRect platformRecord = watched_->geometry();
        if (widgetRecord.topLeft() == placedAt_ && platformRecord.topLeft() == placedAt_)
            return;
        DebugLog(QStringLiteral("Window place recorded at %1,%2 (window %3,%4), put back at %5,%6")
                     .arg(widgetRecord.x())
                     .arg(widgetRecord.y())
                     .arg(platformRecord.x())
                     .arg(platformRecord.y())
                     .arg(placedAt_.x())
                     .arg(placedAt_.y()));
        if (widgetRecord != placed)
            window_->setGeometry(placed);
        if (watched_->geometry() != placed)
            watched_->setGeometry(placed);
    }

    QPointer<QWidget> window_;
    QPointer<QWindow> watched_;
    QPoint placedAt_;
    bool pending_ = false;
};
} // namespace

void KeepPlaceUntilShown(QWidget *window)
{
    if (!window || !window->windowHandle())
        return;   // a window made when it shows is made in its place: there is no answer to read
    auto *keeper = window->findChild<TPlaceKeeper *>(QString(), Qt::FindDirectChildrenOnly);
    if (!keeper)
        keeper = new TPlaceKeeper(window);
    keeper->keep(window->geometry().topLeft());
}

void TfrmMenuCls::PlaceMenuWindow(int mode)
{
    const QSize size = Menu.background().size();
    const QScreen *screen = this->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const QPoint at = MenuWindowPosition(screenRect, size, mode);
    // A menu without a background still gets a window Qt can make.
    setGeometry(at.x(), at.y(), std::max(1, size.width()), std::max(1, size.height()));
    KeepPlaceUntilShown(this);
}

void TfrmMenuCls::ApplyMenuShape(int index)
{
    const bool transparent = Menu.TransparentColour != -1;
    if (RegionSet != 1 && !transparent)
        return;   // the first menus without a transparent colour keep a plain window

    QRegion region;
    bool shaped = false;
    if (transparent) {
        const QByteArray shape = index >= 1 && index < int(ShapeStrings.size())
                                     ? ShapeStrings[std::size_t(index)]
                                     : QByteArray();
        shaped = ShapeStringToRegion(shape, region);
        if (!shaped)
            DebugLog(QStringLiteral("The menu's shape string is damaged; the window stays rectangular"));
    }
    if (shaped && region.isEmpty()) {
        // Every pixel is transparent: nothing of the window shows. An empty mask would mean no
        // mask at all, so the mask is one pixel outside the window.
        setMask(QRegion(-1, -1, 1, 1));
    } else if (shaped) {
        setMask(region);
    } else
        clearMask();   // the whole rectangle again, also after an earlier menu's shape
    RegionSet = 1;
}

#include "frmmenu_place.moc"
