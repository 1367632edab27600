// The menu window's place on the screen and its shape.
#include "frmmenu.h"
#include "menuplace.h"
#include "shaperegion.h"

#include "ZindleUtils.h"
#include "mdlfilebin.h"

#include <QGuiApplication>
#include <QScreen>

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
