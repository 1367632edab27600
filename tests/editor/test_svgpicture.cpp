// The editor's pictures drawn from their SVG resources: size, format by background, and that
// the drawing lands on the background.
#include "svgpicture.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// Counts the pixels whose QRgb differs from background, alpha included, so a pixel that differs
// from a transparent background only in alpha still counts.
int PixelsOtherThan(const QImage &picture, QRgb background)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            count += picture.pixel(x, y) != background;
    return count;
}

TEST(SvgPictureTest, OverATransparentBackgroundTheDrawingKeepsItsAlpha)
{
    const QImage picture = SvgPicture(QStringLiteral("monitor"), QSize(220, 190));
    EXPECT_EQ(picture.size(), QSize(220, 190));
    EXPECT_EQ(picture.format(), QImage::Format_ARGB32_Premultiplied);
    // At least a twentieth of the picture must be drawn: 220 * 190 / 20 = 2090 pixels.
    EXPECT_GT(PixelsOtherThan(picture, qRgba(0, 0, 0, 0)), 220 * 190 / 20);
}

TEST(SvgPictureTest, OverAnOpaqueBackgroundThePictureIsPlainRgbOnThatColour)
{
    const QImage picture = SvgPicture(QStringLiteral("showcase1"), QSize(416, 68), Qt::white);
    EXPECT_EQ(picture.size(), QSize(416, 68));
    EXPECT_EQ(picture.format(), QImage::Format_RGB32);
    // Against the white fill, more than 416 * 68 / 20 = 1414 pixels must differ.
    EXPECT_GT(PixelsOtherThan(picture, qRgb(255, 255, 255)), 416 * 68 / 20);
}

TEST(SvgPictureTest, AMissingPictureLeavesOnlyTheBackground)
{
    const QImage picture = SvgPicture(QStringLiteral("no such picture"), QSize(30, 20), QColor(10, 20, 30));
    EXPECT_EQ(picture.size(), QSize(30, 20));
    // An unknown name is still expected at the requested size, with every pixel exactly the
    // background.
    EXPECT_EQ(PixelsOtherThan(picture, qRgb(10, 20, 30)), 0);
}

} // namespace
