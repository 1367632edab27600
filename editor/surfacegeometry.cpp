// Geometry of the design surface without widgets (see surfacegeometry.h).
#include "surfacegeometry.h"

#include <algorithm>

namespace surface {

// ---- Snapping and drags ---------------------------------------------------------------------

int SnapTowardZero(int value, int grid)
{
    if (grid < 1)
        return value;
    // Negative values move toward zero, that is right or down: -13 on grid 5 gives -13 / 5 = -2,
    // so -10.
    return value / grid * grid;   // integer division truncates toward zero
}

QPoint Snap(QPoint point, bool snapOn, int grid)
{
    if (!snapOn)
        return point;
    return QPoint(SnapTowardZero(point.x(), grid), SnapTowardZero(point.y(), grid));
}

QPoint DragTarget(QPoint elementTopLeft, QPoint mouse, QPoint down, bool snapOn, int grid)
{
    // Example: an element at (100, 50), grabbed at (10, 10), with the mouse now at (25, 4) gives
    // (115, 44). On grid 8 that becomes (112, 40).
    return Snap(elementTopLeft + mouse - down, snapOn, grid);
}

QPoint ClampDrag(QPoint topLeft, QSize element, QSize canvas, TDragLimit limit)
{
    if (limit == TDragLimit::None)
        return topLeft;
    // The left and top limits come first, so the right and bottom ones win. On a canvas 100 wide,
    // a button 120 wide at x = 30 gives max 30, then min(30, -20) = -20.
    int x = std::max(topLeft.x(), 0);
    int y = std::max(topLeft.y(), 0);
    if (limit == TDragLimit::WholeCanvas) {
        x = std::min(x, canvas.width() - element.width());
        y = std::min(y, canvas.height() - element.height());
    }
    return QPoint(x, y);
}

QPoint Nudge(QPoint topLeft, int dx, int dy, QSize image, QSize canvas)
{
    return ClampDrag(topLeft + QPoint(dx, dy), image, canvas, TDragLimit::WholeCanvas);
}

// ---- Adding and pasting ---------------------------------------------------------------------

int NextAddOffset(int offset, QSize canvas)
{
    // Example on a 200 x 100 canvas: 72 becomes 80, which is not above 100 - 20 and stays. 80
    // becomes 88, which is above 80, so it returns to 8.
    offset += 8;
    if (offset > canvas.width() - 80)
        offset = 8;
    if (offset > canvas.height() - 20)
        offset = 8;
    return offset;
}

QPoint FreePastePosition(QPoint start, const QPoint *occupied, int count)
{
    QPoint at = start;
    // Each step moves past one occupied place, so the loop ends after at most count steps.
    for (int steps = 0; steps <= count; ++steps) {
        // A negative count scans nothing. Positions along the diagonal are distinct, so count + 1
        // checks always reach a free one. Example: start (10, 10) with (10, 10) and (16, 16)
        // occupied gives (22, 22).
        const bool taken = std::any_of(occupied, occupied + std::max(count, 0),
                                       [at](QPoint p) { return p == at; });
        if (!taken)
            break;
        at += QPoint(6, 6);
    }
    return at;
}

// ---- The accessory text box and its size handles ----------------------------------------------

namespace {
// Which edges each handle moves.
enum : unsigned { EdgeLeft = 1, EdgeTop = 2, EdgeRight = 4, EdgeBottom = 8 };
// This is indexed by handle 0..7 clockwise from the top left. Corners move two edges and sides
// move one.
constexpr unsigned HandleEdges[8] = {
    EdgeLeft | EdgeTop, EdgeTop, EdgeTop | EdgeRight, EdgeRight,
    EdgeRight | EdgeBottom, EdgeBottom, EdgeLeft | EdgeBottom, EdgeLeft,
};
} // namespace

QPoint HandlePoint(const TTextBox &box, int handle)
{
    const int midX = box.left + (box.right - box.left) / 2;
    const int midY = box.top + (box.bottom - box.top) / 2;
    // The & 7 gives handles 8..15 the points of handles 0..7. Midpoints truncate: left 10, right
    // 21 gives midX 15.
    switch (handle & 7) {
    case 0: return QPoint(box.left, box.top);
    case 1: return QPoint(midX, box.top);
    case 2: return QPoint(box.right, box.top);
    case 3: return QPoint(box.right, midY);
    case 4: return QPoint(box.right, box.bottom);
    case 5: return QPoint(midX, box.bottom);
    case 6: return QPoint(box.left, box.bottom);
    default: return QPoint(box.left, midY);
    }
}

QRect HandleRect(const TTextBox &box, int handle)
{
    const QPoint p = HandlePoint(box, handle);
    return QRect(p.x() - 2, p.y() - 2, HandleSize, HandleSize);
}

QRect TextOutlineRect(const TTextBox &box)
{
    // The outline is 2 pixels wider and higher than the box.
    return QRect(box.left, box.top, box.right - box.left + 2, box.bottom - box.top + 2);
}

QRect ShadowRect(const TTextBox &box, int shadowOffset)
{
    return QRect(box.left + shadowOffset, box.top + shadowOffset, box.right - box.left, box.bottom - box.top);
}

int HandleCursorKind(int handle)
{
    // Adding 4 before the second % keeps negative handles in 0..3: -1 gives 3. Handle 5, the
    // bottom middle, gives 1, north/south.
    return ((handle % 4) + 4) % 4;
}

TTextBox DragHandle(const TTextBox &box, int handle, QPoint canvasPoint, bool snapOn, int grid)
{
    // Negative handles are returned unchanged as well.
    if (handle < 0 || handle > 7)
        return box;
    const QPoint p = Snap(canvasPoint, snapOn, grid);
    const unsigned edges = HandleEdges[handle];
    TTextBox out = box;
    // No handle moves both opposite edges, so each test compares with the untouched opposite edge.
    // Example: with left 10 and right 20, a left handle at x = 18 fails 18 < 18, while x = 17 sets
    // left to 17.
    if ((edges & EdgeLeft) && p.x() < out.right - 2)
        out.left = p.x();
    if ((edges & EdgeTop) && p.y() < out.bottom - 2)
        out.top = p.y();
    if ((edges & EdgeRight) && p.x() > out.left + 2)
        out.right = p.x();
    if ((edges & EdgeBottom) && p.y() > out.top + 2)
        out.bottom = p.y();
    return out;
}

// ---- Keeping controls on the menu -------------------------------------------------------------

QPoint KeepCorner(QPoint topLeft, QSize canvas)
{
    int x = topLeft.x(), y = topLeft.y();
    if (x < 0)
        x = 0;
    if (y < 0)
        y = 0;
    // The upper limits come last, so on a canvas narrower than 32 x ends negative. On a width of
    // 100, x = 90 becomes 68.
    if (x > canvas.width() - KeepInset)
        x = canvas.width() - KeepInset;
    if (y > canvas.height() - KeepInset)
        y = canvas.height() - KeepInset;
    return QPoint(x, y);
}

QRect KeepAccessoryLabel(const QRect &label, QSize canvas)
{
    const QPoint at = KeepCorner(label.topLeft(), canvas);
    // The minimum size is applied after the corner has moved, so the label may reach past the
    // right or bottom edge.
    return QRect(at.x(), at.y(), std::max(label.width(), KeepInset), std::max(label.height(), KeepInset));
}

QPoint KeepWhole(QPoint topLeft, QSize size, QSize canvas)
{
    int x = topLeft.x(), y = topLeft.y();
    if (x < 0)
        x = 0;
    if (y < 0)
        y = 0;
    // Here too an element larger than the canvas ends at a negative position.
    if (x > canvas.width() - size.width())
        x = canvas.width() - size.width();
    if (y > canvas.height() - size.height())
        y = canvas.height() - size.height();
    return QPoint(x, y);
}

// ---- Tab order ------------------------------------------------------------------------------

QString BadgeCaption(int button)
{
    // This pads to a field width of 2 with '0': 7 gives "07", and 100 keeps all three digits.
    return QStringLiteral("%1").arg(button, 2, 10, QLatin1Char('0'));
}

QPoint BadgePosition(const QRect &button, QSize canvas)
{
    const int x0 = button.x(), y0 = button.y();
    const int x1 = button.x() + button.width(), y1 = button.y() + button.height();
    // On a 640-wide canvas, room on the right needs the button's right edge below 614. Being below
    // the top needs its top edge above 27.
    const bool roomRight = x1 < canvas.width() - (BadgeWidth + 6);
    const bool belowTop = y0 > BadgeHeight + 6;
    if (roomRight && belowTop)
        return QPoint(x1, y0);
    if (belowTop)
        return QPoint(x0 - BadgeWidth, y0);
    // Subtracting the badge width lines the badge's right edge up with the button's right edge.
    if (roomRight)
        return QPoint(x1 - BadgeWidth, y1);
    // Near the right edge and near the top: under the button's left edge, kept on the canvas.
    const int x = std::max(0, std::min(x0, canvas.width() - BadgeWidth));
    const int y = std::max(0, std::min(y1, canvas.height() - BadgeHeight));
    return QPoint(x, y);
}

int TabOrderClick(int badge, int buttonCount, int &counter)
{
    if (badge < 1 || badge > buttonCount)
        return 0;
    // Example: with counter 4, badge 2 resets counter to 0 and returns slot 1. Badge 5 would
    // instead return 5 and leave counter at 5.
    if (badge <= counter)
        counter = 0;
    const int slot = counter + 1;
    ++counter;
    return slot;
}

} // namespace surface
