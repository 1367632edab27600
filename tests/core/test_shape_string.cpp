// The shape string of a background picture and its transparent colour.
#include "core_fixtures.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace fixtures;

namespace {

constexpr int Red = 12;        // palette index of pure red ($0000FF, pixel word $FF0000)
constexpr int Magenta = 13;

// A picture of the given rows: 'T' is pure red (transparent with index 12), anything else grey.
QImage Rows(std::initializer_list<const char *> rows, QImage::Format format = QImage::Format_RGB32)
{
    const int h = int(rows.size());
    const int w = h ? int(std::strlen(*rows.begin())) : 0;
    QImage image(w, h, format);
    int y = 0;
    for (const char *row : rows) {
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, row[x] == 'T' ? qRgb(255, 0, 0) : qRgb(128, 128, 128));
        ++y;
    }
    return image;
}

QByteArray Shape(const QImage &picture, int index)
{
    QByteArray shape("unset");
    MakeShapeString(picture, index, shape);
    return shape;
}

} // namespace

TEST(ShapeString, TheThreeByTwoExample)
{
    const QByteArray shape = Shape(Rows({".T.", ".TT"}), Red);
    EXPECT_EQ(shape, QByteArray("00030002" "00010002" "Y0002" "00010003"));
    EXPECT_EQ(shape.size(), 29);
}

TEST(ShapeString, RunsAndRowMarks)
{
    struct Case {
        const char *name;
        QImage picture;
        QByteArray expected;
    };
    const Case cases[] = {
        {"no transparent pixel", Rows({"....", "....", "...."}), "00040003"},
        {"full row", Rows({"....", "TTTT"}), "00040002" "Y0002" "00000004"},
        {"first row carries no mark", Rows({"TT..", "...."}), "00040002" "00000002"},
        {"runs at both ends", Rows({"T..TT"}), "00050001" "00000001" "00030005"},
        {"one mark for several runs of a row",
         Rows({".....", ".T...", ".....", ".....", "T.T.T"}),
         "00050005" "Y0002" "00010002" "Y0005" "00000001" "00020003" "00040005"},
        {"rows without runs write nothing", Rows({"T", ".", "T", "T"}),
         "00010004" "00000001" "Y0003" "00000001" "Y0004" "00000001"},
        {"all transparent", Rows({"TT", "TT"}), "00020002" "00000002" "Y0002" "00000002"},
        {"other colour index", Rows({"TT"}), QByteArray("00020001")},
    };
    for (const Case &c : cases) {
        const int index = QByteArray(c.name) == "other colour index" ? Magenta : Red;
        EXPECT_EQ(Shape(c.picture, index), c.expected) << c.name;
    }
}

TEST(ShapeString, NoTransparentColourGivesNull)
{
    const QImage picture = Rows({"TT", "TT"});
    for (int index : {0, -1, -100, 16, 17, 255})
        EXPECT_EQ(Shape(picture, index), QByteArray("NULL")) << index;
    for (int index = 1; index <= 15; ++index)
        EXPECT_NE(Shape(picture, index), QByteArray("NULL")) << index;
}

TEST(ShapeString, EveryPaletteColourMatchesItsOwnPixels)
{
    // Palette colours in pixel-word order ($00RRGGBB), indexes 1..15.
    const std::uint32_t words[16] = {0, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000,
                                     0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000,
                                     0xFF00FF, 0xFFFF00, 0xFFFFFF};
    for (int index = 1; index <= 15; ++index) {
        QImage picture(3, 1, QImage::Format_RGB32);
        picture.fill(0xFF000000u | (words[index] ^ 0x010101u));   // near but not equal
        picture.setPixel(1, 0, 0xFF000000u | words[index]);
        EXPECT_EQ(Shape(picture, index), QByteArray("00030001" "00010002")) << index;
    }
}

TEST(ShapeString, MatchingColourThatIsNotFullyOpaqueIsNotTransparent)
{
    // Qt's RGB32 pictures are always opaque; a picture with an alpha channel carries a pixel
    // word whose fourth byte is 255 - alpha, so only fully opaque pixels can match.
    QImage picture(4, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(255, 0, 0, 255));
    picture.setPixel(1, 0, qRgba(255, 0, 0, 254));
    picture.setPixel(2, 0, qRgba(255, 0, 0, 0));
    picture.setPixel(3, 0, qRgba(255, 0, 0, 255));
    EXPECT_EQ(Shape(picture, Red), QByteArray("00040001" "00000001" "00030004"));
    // The pixel array holds the same words.
    TBmpArray a;
    a.Bitmap = picture;
    BitmapToBmpArray(a);
    EXPECT_EQ(a.Pixels[0][0], 0x00FF0000u);
    EXPECT_EQ(a.Pixels[1][0], 0x01FF0000u);
    EXPECT_EQ(a.Pixels[2][0], 0xFFFF0000u);
}

TEST(ShapeString, PicturesOfOtherFormatsGiveTheSameShape)
{
    const QImage picture = Rows({"T..T", ".TT.", "TTTT"});
    const QByteArray expected = Shape(picture, Red);
    for (QImage::Format format : {QImage::Format_RGB888, QImage::Format_ARGB32_Premultiplied,
                                  QImage::Format_RGB16, QImage::Format_Indexed8})
        EXPECT_EQ(Shape(picture.convertToFormat(format), Red), expected) << int(format);
}

TEST(ShapeString, WideAndTallPicturesUseFourDigitFields)
{
    QImage wide(9999, 2, QImage::Format_RGB32);
    wide.fill(0xFF808080u);
    wide.setPixel(9998, 1, 0xFFFF0000u);
    EXPECT_EQ(Shape(wide, Red), QByteArray("99990002" "Y0002" "99989999"));
    // Beyond four digits the picture cannot be described: no shape rather than a wrong one.
    QImage tooWide(10000, 1, QImage::Format_RGB32);
    tooWide.fill(0xFFFF0000u);
    EXPECT_EQ(Shape(tooWide, Red), QByteArray("NULL"));
    EXPECT_EQ(Shape(QImage(), Red), QByteArray("00000000"));
}
