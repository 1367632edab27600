// The menu window's placement on the screen and its shape from the shape string.
#include "menu_package_fixture.h"
#include "menuplace.h"
#include "shaperegion.h"

#include "ZindleUtils.h"

#include <QGuiApplication>
#include <QRandomGenerator>
#include <QScreen>

using namespace menufixture;

namespace {

struct TPlaceCase {
    QSize screen;
    QSize window;
    int mode;
    QPoint expected;
};

TEST(MenuPlacement, EveryModeOnAKnownScreen)
{
    const QSize screen(1024, 768), picture(400, 300);
    const TPlaceCase cases[] = {
        {screen, picture, plMiddle, {312, 234}},
        {screen, picture, plTopLeft, {0, 0}},
        {screen, picture, plTopRight, {624, 0}},
        {screen, picture, plBottomLeft, {0, 468}},
        {screen, picture, plBottomRight, {624, 468}},
        {screen, picture, plMiddleTopLeft, {56, 42}},
        {screen, picture, plMiddleTopRight, {568, 42}},
        {screen, picture, plMiddleBottomLeft, {56, 426}},
        {screen, picture, plMiddleBottomRight, {568, 426}},
        {screen, picture, plUpperMiddleLeft, {208, 42}},
        {screen, picture, plUpperMiddleRight, {375, 42}},
        // Values outside the list place the window in the middle.
        {screen, picture, 11, {312, 234}},
        {screen, picture, -1, {312, 234}},
        {screen, picture, 1000, {312, 234}},
        // A quarter smaller than the window: negative positions become the edge.
        {screen, QSize(600, 500), plMiddleTopLeft, {0, 0}},
        // Wider than the screen: the right edge lies on the screen's edge, the left is negative.
        {screen, QSize(1100, 300), plTopRight, {-76, 0}},
        {screen, QSize(1100, 800), plMiddle, {-76, -32}},
        {screen, QSize(1100, 800), plTopLeft, {-76, -32}},
        // Odd sizes: integer division truncates.
        {QSize(1023, 767), QSize(401, 301), plMiddleBottomRight, {566, 424}},
    };
    for (const TPlaceCase &c : cases) {
        EXPECT_EQ(MenuWindowPosition(QRect(QPoint(0, 0), c.screen), c.window, c.mode), c.expected)
            << "mode " << c.mode << " window " << c.window.width() << "x" << c.window.height();
    }
}

TEST(MenuPlacement, ASecondScreenKeepsItsOrigin)
{
    EXPECT_EQ(MenuWindowPosition(QRect(1024, 100, 800, 600), QSize(200, 100), plBottomRight), QPoint(1624, 600));
}

// The region the shape string describes, made the slow way: one subtraction per run.
QRegion referenceRegion(const QByteArray &shape)
{
    const int w = shape.mid(0, 4).toInt(), h = shape.mid(4, 4).toInt();
    QRegion region(0, 0, w, h);
    int row = 1;
    qsizetype p = 8;
    while (p < shape.size() - 1) {
        if (shape.at(p) == 'Y') {
            row = shape.mid(p + 1, 4).toInt();
            p += 5;
        }
        const int x0 = shape.mid(p, 4).toInt(), x1 = shape.mid(p + 4, 4).toInt();
        if (x1 > x0)
            region -= QRegion(x0, row - 1, x1 - x0, 1);
        p += 8;
    }
    return region & QRect(0, 0, w, h);
}

TEST(ShapeRegion, WellFormedStringsGiveTheRectangleLessTheRuns)
{
    const QByteArray cases[] = {
        "00030002",                                   // no runs: the whole rectangle
        "0003000200010002Y00020001" "0003",           // the documented 3 x 2 example
        "00100005" "00000010",                        // a whole first row
        "00100005" "00000002" "00040006" "Y0005" "00010003" "00070010",
        "00100005" "Y0003" "00020004" "Y0001" "00050006",   // rows out of order
        "00100005" "00000006" "00040008",            // overlapping runs of one row
        "00100005" "00080020",                        // a run past the right edge
        "00100005" "Y0009" "00000005" "Y0000" "00000005",   // rows outside the picture
        "00100005" "Y0002" "00050005" "00070003",     // empty and reversed runs
    };
    for (const QByteArray &shape : cases) {
        QRegion region;
        ASSERT_TRUE(ShapeStringToRegion(shape, region)) << shape.constData();
        EXPECT_EQ(region, referenceRegion(shape)) << shape.constData();
    }
}

TEST(ShapeRegion, DamagedStringsAreRefused)
{
    const QByteArray cases[] = {
        "", "0003", "NULL", "null", "0003000x", "00-1000200010002",
        "0003000200010",          // a run cut off
        "000300020001000Z",       // a letter inside a field
        "00030002Y000",           // a row mark cut off
        "00030002y00020001000",   // a lower-case mark
    };
    for (const QByteArray &shape : cases) {
        QRegion region(0, 0, 5, 5);
        EXPECT_FALSE(ShapeStringToRegion(shape, region)) << shape.constData();
        EXPECT_TRUE(region.isEmpty()) << shape.constData();
    }
}

// Pictures with scattered transparent pixels: the core's shape string turned into a region
// covers exactly the pixels that are not of the transparent colour.
TEST(ShapeRegion, MatchesTheOpaquePixelsOfThePictureTheStringWasMadeFrom)
{
    QRandomGenerator random(1234);
    const QRgb transparent = qRgb(255, 0, 0);   // palette index 12
    for (int round = 0; round < 20; ++round) {
        const int w = 1 + int(random.bounded(40)), h = 1 + int(random.bounded(30));
        QImage picture = Filled(w, h, qRgb(0, 0, 200));
        QRegion opaque;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (random.bounded(3) == 0)
                    picture.setPixel(x, y, transparent);
                else
                    opaque += QRect(x, y, 1, 1);
            }
        QByteArray shape;
        MakeShapeString(picture, 12, shape);
        QRegion region;
        ASSERT_TRUE(ShapeStringToRegion(shape, region));
        EXPECT_EQ(region, opaque) << "round " << round;
    }
}

TEST(ShapeRegion, ShapeToRegionReadsTheMenusEntryAndIgnoresOtherIndexes)
{
    ShapeStrings[1] = "0003000200010002Y00020001" "0003";
    EXPECT_EQ(ShapeToRegion(1), referenceRegion(ShapeStrings[1]));
    EXPECT_TRUE(ShapeToRegion(0).isEmpty());
    EXPECT_TRUE(ShapeToRegion(101).isEmpty());
    EXPECT_TRUE(ShapeToRegion(-3).isEmpty());
    ShapeStrings[1] = "NULL";
    EXPECT_TRUE(ShapeToRegion(1).isEmpty());
    ShapeStrings[1].clear();
}

// ---- The window -----------------------------------------------------------------------------

class MenuWindowShape : public TMenuWindowTest {};

// A 60 x 40 background with a transparent frame of 5 pixels and a transparent hole.
QImage framedPicture()
{
    QImage picture = Filled(60, 40, qRgb(255, 0, 0));
    for (int y = 5; y < 35; ++y)
        for (int x = 5; x < 55; ++x)
            picture.setPixel(x, y, qRgb(0, 128, 0));
    for (int y = 10; y < 14; ++y)
        for (int x = 20; x < 23; ++x)
            picture.setPixel(x, y, qRgb(255, 0, 0));
    return picture;
}

TEST_F(MenuWindowShape, PlacedAndShapedByTheMenuAndBackToARectangleAfterwards)
{
    auto shaped = NewMenu(framedPicture());
    shaped->TransparentColour = 12;
    shaped->Placement = plBottomRight;
    TMenuLook look = NewLook();
    auto plain = NewMenu(Filled(80, 50, qRgb(0, 0, 255)));
    plain->Placement = plTopRight;
    install({{"shaped.mnu", MenuFileBytes(*shaped, look, folder)}, {"plain.mnu", MenuFileBytes(*plain, look, folder)}});

    window->LoadMenu("shaped.mnu");
    ASSERT_TRUE(boxes.shown.empty()) << boxes.shown.front().text.toStdString();
    // The corners and the middle of the screen the window is on, worked out here.
    const QRect screen = window->screen()->geometry();
    EXPECT_EQ(window->geometry(), QRect(screen.x() + screen.width() - 60, screen.y() + screen.height() - 40, 60, 40));
    const QRegion expected = QRegion(5, 5, 50, 30) - QRegion(20, 10, 3, 4);
    EXPECT_EQ(window->mask(), expected);
    EXPECT_EQ(window->RegionSet, 1);

    window->LoadMenu("plain.mnu");
    EXPECT_EQ(window->geometry(), QRect(screen.x() + screen.width() - 80, screen.y(), 80, 50));
    EXPECT_TRUE(window->mask().isEmpty());   // the whole window again
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MenuWindowShape, TheFirstPlainMenuGetsNoRegionAtAll)
{
    auto plain = NewMenu(Filled(80, 50, qRgb(0, 0, 255)));
    plain->Placement = 42;   // outside the list: the middle
    showMenu(*plain, NewLook());
    EXPECT_EQ(window->RegionSet, 0);
    EXPECT_TRUE(window->mask().isEmpty());
    const QRect screen = window->screen()->geometry();
    EXPECT_EQ(window->pos(), QPoint(screen.x() + (screen.width() - 80) / 2, screen.y() + (screen.height() - 50) / 2));
}

TEST_F(MenuWindowShape, AnAllTransparentBackgroundShowsNothing)
{
    auto shaped = NewMenu(Filled(30, 20, qRgb(255, 0, 0)));   // all of the transparent colour
    shaped->TransparentColour = 12;
    showMenu(*shaped, NewLook());
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_FALSE(window->mask().isEmpty());                  // a mask is set ...
    EXPECT_TRUE(window->mask().intersected(window->rect()).isEmpty());   // ... and covers nothing
    EXPECT_EQ(window->RegionSet, 1);
}

TEST_F(MenuWindowShape, ADamagedShapeStringGivesAPlainWindow)
{
    auto shaped = NewMenu(framedPicture());
    shaped->TransparentColour = 12;
    const TMenuLook look = NewLook();
    QByteArray bytes = MenuFileBytes(*shaped, look, folder);
    QByteArray shape;
    MakeShapeString(framedPicture(), 12, shape);
    const qsizetype at = bytes.indexOf(shape);
    ASSERT_GT(at, 0);
    bytes[at + 12] = 'x';   // a letter inside the first run
    install({{"main.mnu", bytes}});
    window->LoadMenu("main.mnu");
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->mask().isEmpty());
    EXPECT_EQ(window->size(), QSize(60, 40));
}

} // namespace
