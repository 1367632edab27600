// Geometry of the design surface: snapping, drag limits, nudges, add and paste places, the text
// box's handles, keeping controls on the menu, tab-order badges.
#include "surfacegeometry.h"

#include <gtest/gtest.h>

#include <vector>

using namespace surface;

namespace {

// Snapping divides with truncation and multiplies back. For example, 17 on grid 6 gives 2 × 6 =
// 12, and -7 gives -1 × 6 = -6. Negatives therefore move up, toward zero, never down.
TEST(SurfaceSnap, TowardZeroOnEveryGridAndGuardedBelowOne)
{
    struct Row { int value, grid, expected; };
    const Row rows[] = {
        {17, 6, 12}, {18, 6, 18}, {-7, 6, -6}, {-5, 6, 0}, {0, 6, 0}, {-13, 4, -12},
        {7, 4, 4}, {3, 2, 2}, {-3, 2, -2}, {20, 3, 18}, {24, 5, 20}, {13, 7, 7}, {15, 8, 8},
        {5, 1, 5},
        {5, 0, 5}, {-9, 0, -9}, {5, -3, 5},   // a grid below 1 leaves the value alone
    };
    for (const Row &r : rows)
        EXPECT_EQ(SnapTowardZero(r.value, r.grid), r.expected) << r.value << " on grid " << r.grid;
    // Snap applies SnapTowardZero to both coordinates only when its flag is set, and otherwise
    // returns the point as it is.
    EXPECT_EQ(Snap(QPoint(17, -7), true, 6), QPoint(12, -6));
    EXPECT_EQ(Snap(QPoint(17, -7), false, 6), QPoint(17, -7));
}

// The target is the element plus the mouse minus the grab point, snapped, and is then limited by
// the row's drag limit. For the first row, x is 10 + 12 − 5 = 17, which snaps to 12, and y is 40 +
// 9 − 4 = 45, which snaps to 42.
TEST(SurfaceDrag, ButtonsLabelsAndAccessoryFollowTheMouseSnappedAndLimited)
{
    const QSize canvas(300, 200);
    struct Row {
        const char *what;
        QPoint element, mouse, down;
        bool snap;
        int grid;
        QSize size;
        TDragLimit limit;
        QPoint expected;
    };
    const Row rows[] = {
        // raw left 17 on grid 6 becomes 12; the grab point (5, 4) stays under the mouse
        {"button, grid 6", {10, 40}, {12, 9}, {5, 4}, true, 6, {97, 25}, TDragLimit::WholeCanvas, {12, 42}},
        {"button, grid 4", {10, 40}, {12, 9}, {5, 4}, true, 4, {97, 25}, TDragLimit::WholeCanvas, {16, 44}},
        {"button, no snap", {10, 40}, {12, 9}, {5, 4}, false, 6, {97, 25}, TDragLimit::WholeCanvas, {17, 45}},
        // raw -5 snaps to 0 (toward zero) and stays there
        {"button past the left", {0, 40}, {0, 5}, {5, 5}, true, 6, {97, 25}, TDragLimit::WholeCanvas, {0, 36}},
        {"button past the top", {30, 3}, {5, 0}, {5, 10}, false, 6, {97, 25}, TDragLimit::WholeCanvas, {30, 0}},
        {"button past the right", {190, 40}, {50, 5}, {5, 5}, false, 6, {97, 25}, TDragLimit::WholeCanvas, {203, 40}},
        {"button past the bottom", {30, 170}, {5, 30}, {5, 5}, true, 6, {97, 25}, TDragLimit::WholeCanvas, {30, 175}},
        {"button wider than the canvas", {0, 0}, {0, 0}, {0, 0}, false, 6, {340, 20}, TDragLimit::WholeCanvas, {-40, 0}},
        {"time label, no limits", {2, 2}, {0, 0}, {9, 3}, true, 6, {60, 17}, TDragLimit::None, {-6, 0}},
        {"date label past the right", {280, 190}, {30, 30}, {0, 0}, false, 6, {60, 17}, TDragLimit::None, {310, 220}},
        {"accessory text past the top left", {5, 5}, {0, 0}, {20, 20}, true, 4, {120, 45}, TDragLimit::TopLeft, {0, 0}},
        {"accessory picture past the right", {280, 190}, {30, 30}, {0, 0}, false, 6, {50, 50}, TDragLimit::TopLeft, {310, 220}},
    };
    // With None, the snapped target is kept even off the canvas; for the time label, 2 − 9 = −7
    // snaps to −6. TopLeft only stops the left and top edges, so the accessory picture may reach
    // 310, 220.
    for (const Row &r : rows) {
        const QPoint target = DragTarget(r.element, r.mouse, r.down, r.snap, r.grid);
        EXPECT_EQ(ClampDrag(target, r.size, canvas, r.limit), r.expected) << r.what;
    }
}

// A nudge adds dx and dy and then keeps the image on the canvas the way WholeCanvas does. For the
// 320-wide image, 1 is brought down to 300 − 320 = −20.
TEST(SurfaceDrag, NudgesMoveOnePixelAndStayOnTheCanvas)
{
    const QSize canvas(300, 200);
    struct Row { QPoint at; int dx, dy; QSize image; QPoint expected; };
    const Row rows[] = {
        {{50, 60}, -1, 0, {40, 20}, {49, 60}},
        {{50, 60}, 1, 0, {40, 20}, {51, 60}},
        {{50, 60}, 0, -1, {40, 20}, {50, 59}},
        {{50, 60}, 0, 1, {40, 20}, {50, 61}},
        {{0, 60}, -1, 0, {40, 20}, {0, 60}},      // already at the left edge
        {{50, 0}, 0, -1, {40, 20}, {50, 0}},
        {{260, 60}, 1, 0, {40, 20}, {260, 60}},   // right edge touches the canvas edge
        {{50, 180}, 0, 1, {40, 20}, {50, 180}},
        {{0, 0}, 1, 0, {320, 20}, {-20, 0}},      // wider than the canvas
    };
    for (const Row &r : rows)
        EXPECT_EQ(Nudge(r.at, r.dx, r.dy, r.image, canvas), r.expected) << r.at.x() << "," << r.at.y();
}

// Each call adds 8 and wraps back to 8 once the offset would pass width − 80 or height − 20. On
// 300 × 100, 88 is above 80. On 120 × 400, 48 is above 40. On 50 × 10 both limits are negative, so
// every call gives 8.
TEST(SurfaceAdd, NewButtonsGoDownTheDiagonalAndWrapNearEitherEdge)
{
    struct Row { QSize canvas; std::vector<int> offsets; };
    const Row rows[] = {
        // 88 is above 100 - 20, so the eleventh goes back to 8
        {{300, 100}, {8, 16, 24, 32, 40, 48, 56, 64, 72, 80, 8, 16}},
        // 48 is above 120 - 80
        {{120, 400}, {8, 16, 24, 32, 40, 8, 16}},
        // a canvas too small for either margin keeps 8
        {{50, 10}, {8, 8, 8}},
    };
    for (const Row &r : rows) {
        int offset = 0;
        std::vector<int> seen;
        for (std::size_t k = 0; k < r.offsets.size(); ++k) {
            offset = NextAddOffset(offset, r.canvas);
            seen.push_back(offset);
        }
        EXPECT_EQ(seen, r.offsets) << r.canvas.width() << " x " << r.canvas.height();
    }
}

// While any record sits exactly at the candidate place, the candidate steps by (6, 6). The whole
// list is searched again after each step, so the order of the records does not matter, as the
// fourth row shows by walking 40 → 46 → 52 → 58.
TEST(SurfacePaste, PastedButtonsStepPastButtonsSittingExactlyThere)
{
    struct Row { QPoint start; std::vector<QPoint> occupied; QPoint expected; };
    const Row rows[] = {
        {{40, 50}, {}, {40, 50}},
        {{40, 50}, {{40, 50}}, {46, 56}},
        {{40, 50}, {{40, 50}, {46, 56}}, {52, 62}},
        {{40, 50}, {{46, 56}, {40, 50}, {52, 62}}, {58, 68}},   // order of the records does not matter
        {{40, 50}, {{41, 50}, {40, 51}}, {40, 50}},             // only an exact place counts
        {{46, 56}, {{40, 50}, {46, 56}}, {52, 62}},             // the next paste starts where the last ended
    };
    for (const Row &r : rows)
        EXPECT_EQ(FreePastePosition(r.start, r.occupied.data(), int(r.occupied.size())), r.expected)
            << r.occupied.size() << " occupied";
}

// The box holds left, top, right and bottom. Handles go clockwise from the top left corner, and
// each is a 7 × 7 square centred on its point. The middle ones use integer halves: (40 + 160) / 2
// = 100 and (120 + 165) / 2 = 142, so the squares start at 98 and 140.
TEST(SurfaceHandles, EightHandlesOutlineAndShadowOfTheTextBox)
{
    const TTextBox box{40, 120, 160, 165};
    const QPoint corners[8] = {{38, 118}, {98, 118}, {158, 118}, {158, 140},
                               {158, 163}, {98, 163}, {38, 163}, {38, 140}};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(HandleRect(box, k), QRect(corners[k], QSize(7, 7))) << "handle " << k;
        // the point lies in the handle's third row and column
        EXPECT_EQ(HandleRect(box, k).topLeft() + QPoint(2, 2), HandlePoint(box, k));
    }
    // The outline is two pixels larger than the box (160 − 40 + 2 = 122), and the shadow is the
    // box's 120 × 45 moved by the given offset.
    EXPECT_EQ(TextOutlineRect(box), QRect(40, 120, 122, 47));
    EXPECT_EQ(ShadowRect(box, 2), QRect(42, 122, 120, 45));
    EXPECT_EQ(ShadowRect(box, 0), QRect(40, 120, 120, 45));
    // fromRect takes right and bottom as x + width and y + height, so it is the reverse of the
    // box's 120 × 45 size.
    EXPECT_EQ(TTextBox::fromRect(QRect(40, 120, 120, 45)), box);
    // The cursor kind repeats every 4 handle numbers, from 0 to 3.
    const int cursors[16] = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3};
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(HandleCursorKind(k), cursors[k]);
}

// Each handle moves only its own edges, and each edge is checked on its own. An edge that would
// come within 3 pixels of the opposite edge keeps its place, which is why handle 0 at (200, 130)
// still moves the top. Handles 8 and above change nothing.
TEST(SurfaceHandles, DraggingMovesOnlyTheHandlesEdgesAndKeepsThreePixels)
{
    const TTextBox box{40, 120, 160, 165};
    struct Row { const char *what; int handle; QPoint point; bool snap; int grid; TTextBox expected; };
    const Row rows[] = {
        {"0 up and left", 0, {30, 100}, false, 6, {30, 100, 160, 165}},
        {"1 moves only the top", 1, {10, 110}, false, 6, {40, 110, 160, 165}},
        {"2 top and right", 2, {200, 130}, false, 6, {40, 130, 200, 165}},
        {"3 moves only the right", 3, {100, 10}, false, 6, {40, 120, 100, 165}},
        {"4 right and bottom", 4, {170, 200}, false, 6, {40, 120, 170, 200}},
        {"5 moves only the bottom", 5, {0, 150}, false, 6, {40, 120, 160, 150}},
        {"6 left and bottom", 6, {50, 170}, false, 6, {50, 120, 160, 170}},
        {"7 moves only the left", 7, {45, 0}, false, 6, {45, 120, 160, 165}},
        // the right edge stops 3 pixels right of the left edge
        {"3 to width 3", 3, {43, 140}, false, 6, {40, 120, 43, 165}},
        {"3 to width 2 refused", 3, {42, 140}, false, 6, box},
        {"3 past the left refused", 3, {10, 140}, false, 6, box},
        {"5 to height 3", 5, {100, 123}, false, 6, {40, 120, 160, 123}},
        {"1 to height 2 refused", 1, {100, 163}, false, 6, box},
        // handle 0 past the right edge: the left edge keeps its place, the top still moves
        {"0 past the right", 0, {200, 130}, false, 6, {40, 130, 160, 165}},
        {"4 past the top left", 4, {10, 10}, false, 6, box},
        // the mouse at (98, 48) plus 2 gives (100, 50), which snaps to (96, 48)
        {"0 snapped", 0, {100, 50}, true, 6, {96, 48, 160, 165}},
        {"0 not snapped", 0, {100, 50}, false, 6, {100, 50, 160, 165}},
        {"8 moves nothing", 8, {0, 0}, false, 6, box},
        {"15 moves nothing", 15, {300, 300}, false, 6, box},
    };
    for (const Row &r : rows)
        EXPECT_EQ(DragHandle(box, r.handle, r.point, r.snap, r.grid), r.expected) << r.what;
}

// Each refused step leaves the box as it was, so sweeping the right edge down to 0 stops at 40 + 3
// = 43. The bottom then stops at 123 in the same way, while x = 0 cannot move the right edge.
TEST(SurfaceHandles, ARepeatedDragNeverShrinksBelowThreePixels)
{
    TTextBox box{40, 120, 160, 165};
    for (int x = 160; x >= 0; --x)
        box = DragHandle(box, 3, QPoint(x, 140), false, 6);
    EXPECT_EQ(box, (TTextBox{40, 120, 43, 165}));
    for (int y = 165; y >= 0; --y)
        box = DragHandle(box, 4, QPoint(0, y), false, 6);
    EXPECT_EQ(box, (TTextBox{40, 120, 43, 123}));
}

// KeepCorner holds each coordinate in 0 to size − 32, which is 368 by 268 here. The upper limit is
// applied last, so on a canvas 20 wide x ends at 20 − 32 = −12.
TEST(SurfaceKeep, FindControlsBringsEveryKindOfElementBack)
{
    const QSize canvas(400, 300);
    struct Row { QPoint at; QPoint expected; };
    const Row corners[] = {
        {{390, -20}, {368, 0}}, {{100, 100}, {100, 100}}, {{-5, 290}, {0, 268}},
        {{368, 268}, {368, 268}}, {{369, 269}, {368, 268}}, {{-1000, -1000}, {0, 0}},
    };
    for (const Row &r : corners)
        EXPECT_EQ(KeepCorner(r.at, canvas), r.expected) << r.at.x() << "," << r.at.y();

    // A label smaller than 32 on a side is grown to 32, and its place is limited by the same 32
    // margin whatever its real size. That is why y 280 becomes 268 and not 300 − 45 = 255.
    EXPECT_EQ(KeepAccessoryLabel(QRect(5, 5, 20, 10), canvas), QRect(5, 5, 32, 32));
    EXPECT_EQ(KeepAccessoryLabel(QRect(-10, 280, 120, 45), canvas), QRect(0, 268, 120, 45));
    EXPECT_EQ(KeepAccessoryLabel(QRect(40, 120, 120, 45), canvas), QRect(40, 120, 120, 45));

    // KeepWhole uses the element's real size, so 350 + 80 passes 400 and x becomes 320. In the
    // same way 290 + 17 passes 300 and y becomes 283.
    EXPECT_EQ(KeepWhole(QPoint(350, 100), QSize(80, 17), canvas), QPoint(320, 100));
    EXPECT_EQ(KeepWhole(QPoint(-4, 290), QSize(60, 17), canvas), QPoint(0, 283));
    EXPECT_EQ(KeepWhole(QPoint(20, 200), QSize(60, 17), canvas), QPoint(20, 200));

    // On a canvas narrower than 32 the right-edge test comes last and wins.
    EXPECT_EQ(KeepCorner(QPoint(5, 5), QSize(20, 300)), QPoint(-12, 5));
    EXPECT_EQ(KeepAccessoryLabel(QRect(5, 5, 20, 10), QSize(20, 300)), QRect(-12, 5, 32, 32));
}

TEST(SurfaceTabOrder, BadgeCaptions)
{
    // Numbers below 10 get a leading zero, and 100 and above are shown in full.
    EXPECT_EQ(BadgeCaption(1), QStringLiteral("01"));
    EXPECT_EQ(BadgeCaption(9), QStringLiteral("09"));
    EXPECT_EQ(BadgeCaption(42), QStringLiteral("42"));
    EXPECT_EQ(BadgeCaption(99), QStringLiteral("99"));
    EXPECT_EQ(BadgeCaption(100), QStringLiteral("100"));
}

TEST(SurfaceTabOrder, BadgePlacementTable)
{
    // Normally the badge sits at the button's top right corner, (150, 100). When the canvas has 26
    // pixels or fewer left right of the button, x moves to the left edge − 20 (330 → 310). When
    // the top is 27 or less, the badge goes below the button: at the right edge − 20 if there is
    // room, otherwise at the left edge.
    const QSize canvas(400, 300);
    struct Row { const char *what; QRect button; QPoint expected; };
    const Row rows[] = {
        {"room on the right, below the top", {100, 100, 50, 30}, {150, 100}},
        {"right edge within 26 of the canvas edge", {330, 100, 50, 30}, {310, 100}},
        {"right edge exactly 26 from the edge", {300, 100, 74, 30}, {280, 100}},
        {"right edge 27 from the edge", {300, 100, 73, 30}, {373, 100}},
        {"near the top with room on the right", {100, 20, 50, 30}, {130, 50}},
        {"top exactly 27", {100, 27, 50, 30}, {130, 57}},
        {"top 28", {100, 28, 50, 30}, {150, 28}},
        {"near the top, no room on the right: under the left edge", {340, 10, 50, 30}, {340, 40}},
        {"near the top and right, tall: kept inside the canvas", {390, 0, 10, 300}, {380, 279}},
        {"at the top right corner", {380, 0, 20, 20}, {380, 20}},
    };
    for (const Row &r : rows)
        EXPECT_EQ(BadgePosition(r.button, canvas), r.expected) << r.what;
}

// Each row starts with the counter at 0, and a badge counts only from 1 up to the number of
// buttons. A badge above the counter takes counter + 1, and a badge at or below it starts a new
// pass at 1. Badge 3 after counter 1 gives 2, while badge 2 after counter 2 gives 1.
TEST(SurfaceTabOrder, ClicksGiveSlotsInClickedOrderAndRestartOnACountedBadge)
{
    struct Click { int badge; int slot; int counterAfter; };
    struct Row { const char *what; int buttons; std::vector<Click> clicks; };
    const Row rows[] = {
        // C, B, A: each is badge 03 when it is clicked
        {"reverse three", 3, {{3, 1, 1}, {3, 2, 2}, {3, 3, 3}}},
        // badge 01 again in the same pass starts a new pass with that button as 1
        {"restart on 01", 3, {{3, 1, 1}, {1, 1, 1}, {2, 2, 2}}},
        {"restart on a later counted badge", 4, {{1, 1, 1}, {2, 2, 2}, {2, 1, 1}}},
        {"05 first of five", 5, {{5, 1, 1}, {5, 2, 2}}},
        // a stale badge (above the count) and badge 0 do nothing, not even to the pass
        {"stale badge", 3, {{2, 1, 1}, {4, 0, 1}, {0, 0, 1}, {3, 2, 2}}},
    };
    for (const Row &r : rows) {
        int counter = 0;
        for (const Click &c : r.clicks) {
            EXPECT_EQ(TabOrderClick(c.badge, r.buttons, counter), c.slot) << r.what << ", badge " << c.badge;
            EXPECT_EQ(counter, c.counterAfter) << r.what << ", badge " << c.badge;
        }
    }
}

} // namespace
