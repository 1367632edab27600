// Bitmap files: where their pixel data start and end by their headers, run-length data walked to
// their end, and the picture reader refusing a bitmap whose data end early.
#include "bitmapfile.h"
#include "picture_fixtures.h"
#include "picturefile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace picture_fixtures;

namespace {

// Each value is cut to one char, so the list holds bytes 0 to 255 as they appear in the file.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// A 4 x 2 picture of 256 greys in 8-bit runs: the bottom row four pixels of index 7, the top
// row indexes 1, 2, 3 given one by one (padded to an even count), then the end of the picture.
const QByteArray Runs8 = Bytes({4, 7, 0, 0, 0, 3, 1, 2, 3, 0, 0, 1});

// A width of 8 bits picks 8-bit runs and any other value picks 4-bit runs. The other fields keep
// TBitmapFields' defaults, so the pixels are the only thing that changes from one case to the
// next.
TBitmapFields RunFields(const QByteArray &pixels, int bits = 8)
{
    TBitmapFields f;
    f.bits = bits;
    f.compression = bits == 8 ? BitmapRuns8 : BitmapRuns4;
    f.pixels = pixels;
    return f;
}

// A bitmap as Qt writes it (bottom row first, with the 40-byte header) stored top row first: the
// height field negated and the rows in the other order. It holds the same picture.
QByteArray TopDown(const QByteArray &bottomUp)
{
    // Reads a little-endian unsigned field. The loop starts at the highest byte, so each shift
    // moves the earlier bytes up; the bytes 0x36 0x04 at offset 10 give 0x0436, which is 1078.
    const auto field = [&bottomUp](int at, int bytes) {
        quint32 v = 0;
        for (int i = bytes - 1; i >= 0; --i)
            v = v << 8 | quint8(bottomUp[at + i]);
        return v;
    };
    // Offsets 10, 18, 22 and 28 are the file header's pixel-data offset and the 40-byte header's
    // width, height and bits per pixel.
    const qint64 dataStart = field(10, 4), width = field(18, 4), height = field(22, 4), bits = field(28, 2);
    // Each row is padded to whole 4-byte words. A 37-pixel 1-bit row gives (37 + 31) / 32 * 4 = 8
    // bytes.
    const qint64 rowBytes = (width * bits + 31) / 32 * 4;
    // The headers and colour table up to the pixel data are kept byte for byte; only the height
    // field is then rewritten.
    QByteArray out = bottomUp.left(dataStart);
    // The height is stored as its two's-complement negative, so a height of 3 becomes 0xFFFFFFFD,
    // written low byte first at offset 22.
    const quint32 negated = quint32(-qint32(height));
    for (int i = 0; i < 4; ++i)
        out[22 + i] = char(negated >> (8 * i) & 0xFF);
    // The file's last stored row is the picture's top row, so copying from the last row back to
    // the first puts the top row first. Any bytes after the rows are dropped.
    for (qint64 row = height - 1; row >= 0; --row)
        out += bottomUp.mid(dataStart + row * rowBytes, rowBytes);
    return out;
}

// Two colours in a pattern whose rows all differ.
QImage MonoPattern(int w, int h)
{
    // A pixel is white where (x + 3y) % 5 is 0, so each row is the row above shifted by three
    // columns. Rows less than five apart differ, which lets a wrong row order show at height 3.
    QImage image(w, h, QImage::Format_Mono);
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, uint((x + y * 3) % 5 == 0));
    return image;
}

} // namespace

TEST(BitmapFile, LayoutFollowsTheHeadersAsTheDecoderReadsThem)
{
    // The masks are 12 bytes after the 40-byte header, giving a start of 14 + 40 + 12. Three
    // 16-bit pixels take 48 bits, which pad to 8 bytes.
    TBitmapFields masks16;
    masks16.bits = 16;
    masks16.compression = BitmapMasks;
    masks16.width = 3;
    masks16.masks = QByteArray(12, '\0');
    // With a 124-byte header the masks sit inside it, so none follow. Three 32-bit pixels take 96
    // bits, which is 12 bytes.
    TBitmapFields v5 = masks16;
    v5.bits = 32;
    v5.infoSize = 124;
    v5.masks.clear();
    // The 12-byte header has 3-byte colour entries, so 256 colours take 768 bytes. The negative
    // height marks the rows as stored top row first.
    TBitmapFields core;
    core.infoSize = 12;
    core.width = 5;
    core.height = -3;
    // An offset beyond the colour table is taken as it is. Five 24-bit pixels take 120 bits, which
    // pad to 16 bytes.
    TBitmapFields farOffset;
    farOffset.bits = 24;
    farOffset.width = 5;
    farOffset.dataOffset = 200;
    // Two colours of 4 bytes end the table at 14 + 40 + 8. That is where the data start even
    // though the offset says 20. A 33-pixel 1-bit row pads to 8 bytes.
    TBitmapFields nearOffset;
    nearOffset.bits = 1;
    nearOffset.width = 33;
    nearOffset.dataOffset = 20;   // inside the table: the decoder reads on from the table's end
    // Only the 3 colours used are stored, making a 12-byte table. Nine 4-bit pixels take 36 bits,
    // which pad to 8 bytes.
    TBitmapFields fewColours;
    fewColours.bits = 4;
    fewColours.width = 9;
    fewColours.coloursUsed = 3;
    TBitmapFields tooManyColours = fewColours;
    tooManyColours.coloursUsed = 257;
    TBitmapFields tooLarge;
    tooLarge.width = 16385;
    tooLarge.height = 16384;
    TBitmapFields runsOf24 = RunFields(Runs8);
    runsOf24.bits = 24;
    TBitmapFields noWidth;
    noWidth.width = 0;

    // Only the valid cases give expected values. For default fields the data start after 256
    // four-byte colours, at 14 + 40 + 1024.
    struct TCase {
        const char *what;
        TBitmapFields fields;
        bool valid;
        qint64 dataStart, rowBytes;
        int height;
        bool topDown;
    } cases[] = {
        {"8-bit, 256 colours", TBitmapFields(), true, 14 + 40 + 1024, 4, 2, false},
        {"16-bit, masks after the header", masks16, true, 14 + 40 + 12, 8, 2, false},
        {"32-bit, masks inside the header", v5, true, 14 + 124, 12, 2, false},
        {"oldest header, 3-byte colours, top row first", core, true, 14 + 12 + 768, 8, 3, true},
        {"offset past the table", farOffset, true, 200, 16, 2, false},
        {"offset inside the table", nearOffset, true, 14 + 40 + 8, 8, 2, false},
        {"4-bit, 3 colours used", fewColours, true, 14 + 40 + 12, 8, 2, false},
        {"more than 256 colours", tooManyColours, false, 0, 0, 0, false},
        {"more pixels than the decoder takes", tooLarge, false, 0, 0, 0, false},
        {"runs of 24-bit pixels", runsOf24, false, 0, 0, 0, false},
        {"no width", noWidth, false, 0, 0, 0, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        const TBitmapLayout layout = BitmapLayout(BuildBitmap(c.fields));
        EXPECT_EQ(layout.valid, c.valid);
        // An invalid layout has no start, row size or height worth checking.
        if (!c.valid)
            continue;
        EXPECT_EQ(layout.dataStart, c.dataStart);
        EXPECT_EQ(layout.rowBytes, c.rowBytes);
        EXPECT_EQ(layout.height, c.height);
        EXPECT_EQ(layout.topDown, c.topDown);
    }
    // The two signature bytes alone are refused, and so is a file cut at 30 bytes, inside its
    // 40-byte header.
    EXPECT_FALSE(BitmapLayout(QByteArray("BM")).valid);
    EXPECT_FALSE(BitmapLayout(BuildBitmap(TBitmapFields()).left(30)).valid);   // header cut
}

TEST(BitmapFile, EveryRowTheHeadersPromiseMustBeThere)
{
    // The pixel data are sized exactly to the padded rows times the row count, so 33 one-bit
    // pixels over 3 rows take 8 * 3 = 24 bytes. Widths of 16 and 32 bits need mask compression and
    // 12 mask bytes.
    const auto fields = [](int bits, int width, int height) {
        TBitmapFields f;
        f.bits = bits;
        f.width = width;
        f.height = height;
        f.pixels = QByteArray(int((qint64(width) * bits + 31) / 32 * 4 * std::abs(height)), '\x11');
        if (bits == 16 || bits == 32) {
            f.compression = BitmapMasks;
            f.masks = QByteArray(12, '\0');
        }
        return f;
    };
    // A header promising 16000 x 16000 true-colour pixels over a few bytes of data.
    TBitmapFields huge = fields(24, 2, 2);
    // The data stay sized for 2 x 2 pixels, 16 bytes, while the header promises 16000 rows of
    // 48000 bytes.
    huge.width = 16000;
    huge.height = 16000;
    struct TCase {
        const char *what;
        QByteArray whole;
    } cases[] = {
        {"1-bit", BuildBitmap(fields(1, 33, 3))},
        {"4-bit", BuildBitmap(fields(4, 9, 3))},
        {"8-bit", Encoded(IndexedPattern(5, 3), "BMP")},
        {"16-bit with masks", BuildBitmap(fields(16, 3, 2))},
        {"24-bit", Encoded(Pattern(5, 3), "BMP")},
        {"32-bit with masks, top row first", BuildBitmap(fields(32, 3, -2))},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(BitmapDataComplete(c.whole));
        // Bytes after the last row do not matter, but one byte fewer or a file ending where the
        // pixels start is refused.
        EXPECT_TRUE(BitmapDataComplete(c.whole + "trailing"));
        EXPECT_FALSE(BitmapDataComplete(c.whole.left(c.whole.size() - 1)));
        EXPECT_FALSE(BitmapDataComplete(c.whole.left(BitmapLayout(c.whole).dataStart)));
    }
    EXPECT_FALSE(BitmapDataComplete(BuildBitmap(huge)));
    EXPECT_FALSE(BitmapDataComplete(QByteArray("BM not a bitmap at all")));
}

TEST(BitmapFile, RunsMustReachTheirEnd)
{
    // Runs8 reads: a run of 4 pixels of index 7, end of line, 3 pixels given one by one plus a
    // padding byte, end of picture. "A jump" moves one right and one row up, then gives one pixel
    // of index 5. In "a jump past the last row" the jump leaves the picture, which counts as done.
    struct TCase {
        const char *what;
        TBitmapFields fields;
        bool complete;
    } cases[] = {
        {"8-bit runs to the end mark", RunFields(Runs8), true},
        {"8-bit runs without the end mark", RunFields(Runs8.left(Runs8.size() - 2)), false},
        {"a line end past the last row", RunFields(Runs8.left(Runs8.size() - 2) + Bytes({0, 0})), true},
        {"cut inside pixels given one by one", RunFields(Runs8.left(7)), false},
        {"cut inside a run", RunFields(Runs8.left(1)), false},
        {"a jump, then the end mark", RunFields(Bytes({0, 2, 1, 1, 1, 5, 0, 1})), true},
        {"cut inside a jump", RunFields(Bytes({0, 2, 1})), false},
        {"a jump past the last row", RunFields(Bytes({0, 2, 0, 9})), true},
        {"no runs at all", RunFields(QByteArray()), false},
        {"4-bit runs to the end mark", RunFields(Bytes({3, 0xAB, 0, 0, 0, 3, 0x12, 0x30, 0, 1}), 4), true},
        {"4-bit, padding cut", RunFields(Bytes({3, 0xAB, 0, 0, 0, 3, 0x12}), 4), false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BitmapDataComplete(BuildBitmap(c.fields)), c.complete);
    }
    // The offset points past the 4000 bytes kept, so there are no runs to walk.
    TBitmapFields far = RunFields(Runs8);
    far.dataOffset = 5000;   // the runs would start past the file's end
    EXPECT_FALSE(BitmapDataComplete(BuildBitmap(far).left(4000)));
}

TEST(BitmapFile, RunsSetTheirPixelsAndLeaveSkippedOnesAsTheCallerHadThem)
{
    struct TCase {
        const char *what;
        TBitmapFields fields;
        std::vector<int> topRow, bottomRow;
    } cases[] = {
        {"8-bit", RunFields(Runs8), {1, 2, 3, 0xEE}, {7, 7, 7, 7}},
        {"a jump", RunFields(Bytes({0, 2, 1, 1, 1, 5, 0, 1})), {0xEE, 5, 0xEE, 0xEE}, {0xEE, 0xEE, 0xEE, 0xEE}},
        {"4-bit", RunFields(Bytes({3, 0xAB, 0, 0, 0, 3, 0x12, 0x30, 0, 1}), 4), {1, 2, 3, 0xEE}, {0xA, 0xB, 0xA, 0xEE}},
        {"a run past the row's end", RunFields(Bytes({9, 4, 0, 1})), {0xEE, 0xEE, 0xEE, 0xEE}, {4, 4, 4, 4}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray file = BuildBitmap(c.fields);
        // Rows are 6 bytes apart and the top row comes first. Bytes 4, 5, 10 and 11 lie beyond the
        // 4 pixels and must keep 0xEE; pixels the runs never reach keep 0xEE as well.
        std::vector<unsigned char> pixels(2 * 6, 0xEE);   // 6 bytes a row: the last two are no pixels
        ASSERT_TRUE(DecodeBitmapRuns(file, BitmapLayout(file), pixels.data(), 6));
        EXPECT_EQ(std::vector<int>(pixels.begin(), pixels.begin() + 4), c.topRow);
        EXPECT_EQ(std::vector<int>(pixels.begin() + 6, pixels.begin() + 10), c.bottomRow);
        EXPECT_EQ(pixels[4], 0xEE);
        EXPECT_EQ(pixels[11], 0xEE);
    }
}

TEST(PictureFile, ABitmapWhoseDataEndEarlyIsRefusedWithTheReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TBitmapFields huge;
    huge.bits = 24;
    huge.width = 16000;
    huge.height = 16000;
    huge.pixels = QByteArray(3000, '\x22');
    std::vector<TCutBitmap> cases = CutBitmaps();
    // The cut falls exactly where the pixel data of an 8-bit bitmap with its whole table would
    // begin.
    cases.push_back({"8-bit cut before its pixels", Encoded(IndexedPattern(200, 150), "BMP").left(14 + 40 + 1024)});
    cases.push_back({"runs without their end", BuildBitmap(RunFields(Runs8.left(Runs8.size() - 2)))});
    cases.push_back({"16000 x 16000 promised, 3,000 bytes given", BuildBitmap(huge)});
    for (const TCutBitmap &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = WriteFile(dir.filePath(QStringLiteral("cut.bmp")), c.data);
        // The budget is large, so the only reason left for refusing is the missing data, and
        // overBudget must stay false.
        const TPictureRead read = ReadPictureFile(path, qint64(1) << 30);
        EXPECT_TRUE(read.picture.isNull());
        EXPECT_FALSE(read.overBudget);
        EXPECT_EQ(read.reason, DataEndsEarly);
    }
}

TEST(PictureFile, WholeBitmapsReadPixelForPixel)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The fixture's greys map index i to the grey i, i, i. The top row's last pixel is never
    // written by the runs and reads as index 0.
    QImage runs(4, 2, QImage::Format_RGB32);
    const int indexes[2][4] = {{1, 2, 3, 0}, {7, 7, 7, 7}};   // the pixel the runs skip: index 0
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            runs.setPixel(x, y, qRgb(indexes[y][x], indexes[y][x], indexes[y][x]));
    struct TCase {
        const char *what;
        QByteArray data;
        QImage expected;
    } cases[] = {
        {"24-bit", Encoded(Pattern(640, 480), "BMP"), Pattern(640, 480)},
        {"8-bit", Encoded(IndexedPattern(200, 150), "BMP"), IndexedPattern(200, 150).convertToFormat(QImage::Format_RGB32)},
        {"8-bit runs", BuildBitmap(RunFields(Runs8)), runs},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = WriteFile(dir.filePath(QStringLiteral("whole.bmp")), c.data);
        const TPictureRead read = ReadPictureFile(path, qint64(1) << 30);
        ASSERT_FALSE(read.picture.isNull()) << read.reason.toStdString();
        EXPECT_EQ(read.picture.convertToFormat(QImage::Format_RGB32), c.expected);
    }
}

TEST(PictureFile, TopDownBitmapsReadWithTheirTopRowFirst)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct TCase {
        const char *what;
        QImage picture;
    } cases[] = {
        {"24-bit", Pattern(5, 3)},
        {"8-bit", IndexedPattern(7, 4)},
        {"1-bit", MonoPattern(37, 3)},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        // The same picture is stored top row first, so any reversal of the rows would fail the
        // comparison.
        const QByteArray data = TopDown(Encoded(c.picture, "BMP"));
        ASSERT_TRUE(BitmapLayout(data).topDown);
        ASSERT_TRUE(BitmapDataComplete(data));
        const QString path = WriteFile(dir.filePath(QStringLiteral("topdown.bmp")), data);
        const TPictureRead read = ReadPictureFile(path, qint64(1) << 30);
        ASSERT_FALSE(read.picture.isNull()) << read.reason.toStdString();
        EXPECT_EQ(read.picture.convertToFormat(QImage::Format_RGB32), c.picture.convertToFormat(QImage::Format_RGB32));
        // Cut in its last row, it is refused like any other bitmap whose data end early.
        WriteFile(path, data.left(data.size() - 1));
        EXPECT_EQ(ReadPictureFile(path, qint64(1) << 30).reason, DataEndsEarly);
    }
    // Run-length data are stored bottom row first only; a top-down bitmap of runs is refused.
    TBitmapFields runs = RunFields(Runs8);
    // A negative height on runs leads to a refusal of the kind itself, not to DataEndsEarly.
    runs.height = -2;
    const TPictureRead read = ReadPictureFile(WriteFile(dir.filePath(QStringLiteral("runs.bmp")), BuildBitmap(runs)), qint64(1) << 30);
    EXPECT_TRUE(read.picture.isNull());
    EXPECT_EQ(read.reason, KindNotRead);
}
