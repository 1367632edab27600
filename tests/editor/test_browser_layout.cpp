// The image browser's geometry without widgets, and reading picture files.
#include "browserlayout.h"
#include "picturefile.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace browser_layout;

TEST(BrowserLayout, ColumnsFollowTheHeightOfEachThumbnail)
{
    // Pictures 40x20, 30x25, 50x10; labels 60, 20, 20 wide.
    const std::vector<TThumbSize> thumbs{{40, 20, 60}, {30, 25, 20}, {50, 10, 20}};
    struct TCase {
        const char *what;
        bool names;
        int clientHeight;
        std::vector<QPoint> places;
        QSize panel;
    } cases[] = {
        // Names shown: each takes height + 14 + 4.
        {"names, one column", true, 300, {{8, 8}, {8, 46}, {8, 89}}, {8 + 68 + 8, 279}},
        // Names hidden: height + 1 + 4; the label's width no longer counts.
        {"no names, one column", false, 300, {{8, 8}, {8, 33}, {8, 63}}, {8 + 58 + 8, 279}},
        // limit 70: the third (63 + 11 = 74 > 70) starts the second column.
        {"no names, wrap", false, 91, {{8, 8}, {8, 33}, {8 + 48 + 8, 8}}, {64 + 58 + 8, 70}},
        // limit 40: with names the second (46 + 39 > 40) and third start new columns.
        {"names, a column each", true, 61, {{8, 8}, {8 + 68 + 8, 8}, {84 + 38 + 8, 8}}, {130 + 58 + 8, 40}},
        // The first thumbnail stays in the first column even when it is taller than the window.
        {"first taller than the window", false, 20, {{8, 8}, {8 + 48 + 8, 8}, {64 + 38 + 8, 8}}, {110 + 58 + 8, -1}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        const TThumbLayout layout = LayoutThumbnails(thumbs, c.names, c.clientHeight);
        EXPECT_EQ(layout.givenUpAt, -1);
        EXPECT_EQ(layout.places, c.places);
        EXPECT_EQ(layout.panel, c.panel);
    }
}

TEST(BrowserLayout, AThumbnailWiderThanTheLimitGivesTheFolderUp)
{
    struct TCase {
        int width;
        int labelWidth;
        bool names;
        int givenUpAt;
    } cases[] = {
        {39992, 10, true, -1},      // w = 40000 is shown
        {39993, 10, true, 1},       // one pixel more gives up
        {100, 39993, true, 1},      // a long name counts when names are shown
        {100, 39993, false, -1},    // and not when they are hidden
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.width);
        const TThumbLayout layout = LayoutThumbnails({{10, 10, 10}, {c.width, 5, c.labelWidth}, {10, 10, 10}}, c.names, 400);
        EXPECT_EQ(layout.givenUpAt, c.givenUpAt);
        EXPECT_EQ(int(layout.places.size()), c.givenUpAt == 1 ? 2 : 3);
    }
}

TEST(BrowserLayout, SelectionFrameHoldsTheNameWhenNamesAreShown)
{
    EXPECT_EQ(SelectionFrame(QRect(8, 46, 30, 25), 20, true), QRect(5, 43, 36, 43));
    EXPECT_EQ(SelectionFrame(QRect(8, 46, 30, 25), 50, true), QRect(5, 43, 56, 43));
    EXPECT_EQ(SelectionFrame(QRect(8, 46, 30, 25), 50, false), QRect(5, 43, 36, 31));
}

TEST(BrowserLayout, ProgressAndGivenUpControlsAreCentred)
{
    EXPECT_EQ(ProgressTextPlace(QSize(632, 265)), QRect(213, 114, 206, 13));
    EXPECT_EQ(ProgressBarPlace(QSize(632, 265)), QRect(216, 130, 200, 17));
    EXPECT_EQ(GivenUpTextPlace(QSize(632, 265)), QRect(155, 92, 321, 45));
    EXPECT_EQ(GivenUpButtonPlace(QSize(632, 265)), QRect(259, 148, 113, 25));
    // Halves round toward zero, also below zero.
    EXPECT_EQ(ProgressTextPlace(QSize(101, 40)), QRect(-52, 1, 206, 13));
    EXPECT_EQ(ProgressBarPlace(QSize(101, 40)), QRect(-49, 17, 200, 17));
}

// ---- Picture files ----------------------------------------------------------------------------

namespace {
QByteArray Encoded(const QImage &image, const char *format, int quality = -1)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return data;
}

QImage Gradient(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x * 255 / w, y * 255 / h, (x * y) & 0xFF));
    return image;
}

QString Write(const QTemporaryDir &dir, const QString &name, const QByteArray &data)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(data);
    return path;
}
} // namespace

TEST(PictureFile, ReadsByContentAndReportsWhatCannotBeRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QImage picture = Gradient(64, 48);
    const QByteArray jpeg = Encoded(picture, "JPG", 90);
    const QByteArray bmp = Encoded(picture, "BMP");

    // A bitmap under a JPEG name reads by its content, pixel for pixel.
    TPictureRead read = ReadPictureFile(Write(dir, QStringLiteral("really a bitmap.jpg"), bmp), 1 << 20);
    ASSERT_FALSE(read.picture.isNull()) << read.reason.toStdString();
    EXPECT_EQ(read.picture.convertToFormat(QImage::Format_RGB32), picture);

    read = ReadPictureFile(Write(dir, QStringLiteral("whole.jpg"), jpeg), 1 << 20);
    EXPECT_FALSE(read.picture.isNull());
    EXPECT_EQ(read.picture.size(), QSize(64, 48));

    // Cut in its scan data: the decoder would show a grey rest; the reader calls it unreadable.
    read = ReadPictureFile(Write(dir, QStringLiteral("cut.jpg"), jpeg.left(jpeg.size() * 2 / 3)), 1 << 20);
    EXPECT_TRUE(read.picture.isNull());
    EXPECT_FALSE(read.overBudget);
    EXPECT_FALSE(read.reason.isEmpty());

    read = ReadPictureFile(Write(dir, QStringLiteral("text.bmp"), "not a picture at all"), 1 << 20);
    EXPECT_TRUE(read.picture.isNull());
    EXPECT_FALSE(read.reason.isEmpty());

    read = ReadPictureFile(dir.filePath(QStringLiteral("missing.bmp")), 1 << 20);
    EXPECT_TRUE(read.picture.isNull());
    EXPECT_FALSE(read.reason.isEmpty());

    // 64 x 48 x 4 = 12288 bytes: exactly at the cap it is read, one byte less it is not decoded.
    EXPECT_FALSE(ReadPictureFile(dir.filePath(QStringLiteral("whole.jpg")), 12288).picture.isNull());
    read = ReadPictureFile(dir.filePath(QStringLiteral("whole.jpg")), 12287);
    EXPECT_TRUE(read.picture.isNull());
    EXPECT_TRUE(read.overBudget);
}

TEST(PictureFile, JpegEndMarkerMustFollowTheLastScan)
{
    const QByteArray jpeg = Encoded(Gradient(16, 16), "JPG");
    EXPECT_TRUE(JpegDataComplete(jpeg));
    EXPECT_FALSE(JpegDataComplete(jpeg.left(jpeg.size() - 2)));
    EXPECT_TRUE(JpegDataComplete(jpeg + QByteArray("trailing bytes")));
    // An end marker before the scan (an embedded preview) does not count.
    QByteArray early = jpeg.left(jpeg.size() - 2);
    early.insert(2, QByteArray("\xFF\xD9", 2));
    EXPECT_FALSE(JpegDataComplete(early));
    EXPECT_FALSE(JpegDataComplete(QByteArray("no scan at all")));
}
