// Pixel arrays and pixel blocks: stored bytes, the two routes (pixel array and straight from the
// picture) giving the same blocks and pictures, exact consumption, and damaged blocks.
#include "core_fixtures.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <climits>

using namespace fixtures;

namespace {

// Builds a zlib stream the way the writers are expected to, so tests can compare written blocks
// byte for byte. The output buffer starts at compressBound, zlib's worst case for this input, and
// is then cut to the length compress2 reports. The default level 9 matches the 78 DA header that
// the compressed-block test expects; another level would change the stream bytes.
QByteArray Deflate(const QByteArray &bytes, int level = 9)
{
    // On entry this is the room in out; on return it is the number of bytes compress2 actually
    // wrote.
    uLongf length = compressBound(uLong(bytes.size()));
    QByteArray out(qsizetype(length), '\0');
    compress2(reinterpret_cast<Bytef *>(out.data()), &length, reinterpret_cast<const Bytef *>(bytes.constData()),
              uLong(bytes.size()), level);
    out.resize(qsizetype(length));
    return out;
}

// A compressed block put together by hand.
QByteArray CompressedBlock(std::int64_t w, std::int64_t h, std::int64_t u, const QByteArray &zlib,
                           const QByteArray &trailing = {})
{
    // Lays out a compressed block as W, H, N and U, each a little-endian 32-bit word, followed by
    // the stream and any trailing bytes. N counts the 4 bytes of U plus everything after it, so
    // trailing bytes sit inside the block. For example, a 30-byte stream with "junk!" behind it
    // gets N = 4 + 30 + 5 = 39.
    return LE32(w) + LE32(h) + LE32(4 + zlib.size() + trailing.size()) + LE32(u) + zlib + trailing;
}

// The direct route: WritePixelBlock encodes the QImage itself into the menu file stream, and
// WrittenBytes hands back what was written.
QByteArray BlockFromPicture(const QImage &picture, bool raw)
{
    return WrittenBytes([&] { WritePixelBlock(*MenuFileStream, picture, raw); });
}

// The other route: the picture goes through the TBmpArray cell grid first. BmpArrayInit comes
// before Bitmap is set, and BitmapToBmpArray fills Pixels from Bitmap; the save functions then
// write Pixels.
QByteArray BlockFromArray(const QImage &picture, bool raw)
{
    TBmpArray a;
    BmpArrayInit(a);
    a.Bitmap = picture;
    BitmapToBmpArray(a);
    return WrittenBytes([&] {
        if (raw)
            BmpArraySaveRaw(*MenuFileStream, a);
        else
            BmpArraySaveCompressed(*MenuFileStream, a);
    });
}

// Writers, readers and the image record helpers share the MenuFileStream and FileError globals.
// Both hooks drop whatever menu file a test left open, and SetUp zeroes FileError, so one test's
// stream or error cannot reach the next.
class PixelBlocks : public ::testing::Test {
protected:
    void SetUp() override
    {
        AbandonMenuFile();
        FileError = 0;
    }
    void TearDown() override { AbandonMenuFile(); }
};

} // namespace

// A raw block is W and H as little-endian words, then one little-endian word per pixel, with no
// length field. Red 0xFF0000 becomes the word 0x00FF0000, stored as 00 00 FF 00 with its fourth
// byte zero.
TEST_F(PixelBlocks, OnePureRedPixelMakesTheStoredRawBlock)
{
    const QImage red = SolidImage(1, 1, 0xFF0000);
    const QByteArray expected = Bytes({1, 0, 0, 0, 1, 0, 0, 0, 0x00, 0x00, 0xFF, 0x00});
    EXPECT_EQ(BlockFromPicture(red, true).toHex(' '), expected.toHex(' '));
    EXPECT_EQ(BlockFromArray(red, true).toHex(' '), expected.toHex(' '));
}

// Offsets in a compressed block: W at 0, H at 4, N at 8, U at 12, and the stream from 16. For the
// single red pixel, U is 4 (one 4-byte word) and N is 4 plus the stream length.
TEST_F(PixelBlocks, CompressedBlockCarriesNAndUBeforeALevelNineZlibStream)
{
    const QImage red = SolidImage(1, 1, 0xFF0000);
    for (const QByteArray &block : {BlockFromPicture(red, false), BlockFromArray(red, false)}) {
        ASSERT_GE(block.size(), 16);
        EXPECT_EQ(block.left(8), LE32(1) + LE32(1));
        const QByteArray zlib = block.mid(16);
        EXPECT_EQ(block.mid(8, 4), LE32(4 + zlib.size()));
        EXPECT_EQ(block.mid(12, 4), LE32(4));
        EXPECT_EQ(zlib.left(2).toHex(), QByteArray("78da"));   // zlib wrapper, best compression
        // The stream must be identical to a level-9 deflate of the very word the raw block stores,
        // so both routes compress the same way.
        EXPECT_EQ(zlib, Deflate(Bytes({0, 0, 0xFF, 0})));
    }
}

// The sizes include a single column, a single row and odd widths, so both routes must walk columns
// and rows alike; each block is then read back both ways.
TEST_F(PixelBlocks, BothRoutesWriteTheSameBlocksAndReadTheSamePictures)
{
    const QImage pictures[] = {PatternImage(37, 23, 1), PatternImage(1, 40, 2), PatternImage(64, 1, 3),
                               PatternImage(200, 150, 4)};
    for (const QImage &picture : pictures) {
        for (bool raw : {true, false}) {
            const QByteArray fast = BlockFromPicture(picture, raw);
            EXPECT_EQ(fast, BlockFromArray(picture, raw)) << picture.width() << "x" << picture.height();
            // Straight into a picture...
            auto stream = TFileStream::fromBytes(fast);
            QImage direct;
            // A block read straight into a QImage comes back as RGB32, whatever format the written
            // picture had.
            ASSERT_TRUE(ReadPixelBlock(*stream, raw, direct));
            EXPECT_EQ(direct.format(), QImage::Format_RGB32);
            EXPECT_TRUE(SamePixels(direct, picture));
            // ...and through the pixel array.
            auto again = TFileStream::fromBytes(fast);
            TBmpArray a;
            // The load must size the grid exactly Width x Height, unlike BitmapToBmpArray, which
            // keeps a spare column and row.
            ASSERT_TRUE(raw ? BmpArrayLoadRaw(*again, a) : BmpArrayLoadCompressed(*again, a));
            EXPECT_EQ(a.Width, picture.width());
            EXPECT_EQ(a.Height, picture.height());
            ASSERT_EQ(a.Pixels.size(), size_t(picture.width()));   // exactly [W][H] after a load
            EXPECT_EQ(a.Pixels[0].size(), size_t(picture.height()));
            // Converting the loaded cells back must give the same image that ReadPixelBlock
            // produced directly.
            BmpArrayToBitmap(a);
            EXPECT_EQ(a.Bitmap, direct);
        }
    }
}

// The bytes of a following record are appended to each block. Each reader must stop at the block's
// last byte, leaving pos() at the block size, so that the next record starts in the right place.
TEST_F(PixelBlocks, ReadersConsumeExactlyTheirBlock)
{
    const QImage picture = PatternImage(6, 5, 7);
    const QByteArray next = Bytes({5, 1, 2, 3});
    const QByteArray raw = BlockFromPicture(picture, true);
    // Raw blocks have no length field: 8 header bytes plus 4 x 6 x 5 = 120 pixel bytes, 128 in
    // all.
    ASSERT_EQ(raw.size(), 8 + 4 * 6 * 5);
    const QByteArray compressed = BlockFromPicture(picture, false);
    // Bytes after the end of the zlib stream but inside N belong to the block.
    const QByteArray zlib = compressed.mid(16);
    // U is 120 for 6 x 5 pixels, and N takes in the five trailing bytes. A reader that stopped
    // where the zlib stream ends would leave them unread and end with pos() 5 short.
    const QByteArray padded = CompressedBlock(6, 5, 4 * 6 * 5, zlib, QByteArray("junk!"));
    struct Case {
        const char *name;
        QByteArray block;
        bool raw;
    };
    const Case cases[] = {{"raw", raw, true}, {"compressed", compressed, false}, {"padded", padded, false}};
    for (const Case &c : cases) {
        auto stream = TFileStream::fromBytes(c.block + next);
        QImage read;
        ASSERT_TRUE(ReadPixelBlock(*stream, c.raw, read)) << c.name;
        EXPECT_EQ(stream->pos(), c.block.size()) << c.name;
        EXPECT_TRUE(SamePixels(read, picture)) << c.name;
        auto again = TFileStream::fromBytes(c.block + next);
        TBmpArray a;
        ASSERT_TRUE(c.raw ? BmpArrayLoadRaw(*again, a) : BmpArrayLoadCompressed(*again, a)) << c.name;
        EXPECT_EQ(again->pos(), c.block.size()) << c.name;
    }
}

// For a 10 x 5 picture, BitmapToBmpArray builds 11 columns of 6 cells; the extra column x = 10 and
// the extra row y = 5 hold 0.
TEST_F(PixelBlocks, BitmapToArrayKeepsASpareColumnAndRow)
{
    TBmpArray a;
    BmpArrayInit(a);
    a.Bitmap = PatternImage(10, 5, 11);
    BitmapToBmpArray(a);
    EXPECT_EQ(a.Width, 10);
    EXPECT_EQ(a.Height, 5);
    ASSERT_EQ(a.Pixels.size(), 11u);
    for (const auto &column : a.Pixels)
        ASSERT_EQ(column.size(), 6u);
    for (int x = 0; x <= 10; ++x)
        EXPECT_EQ(a.Pixels[x][5], 0u);
    for (int y = 0; y <= 5; ++y)
        EXPECT_EQ(a.Pixels[10][y], 0u);
    // Cells keep only the low 24 colour bits. QImage::pixel gives 0xFFRRGGBB for an opaque pixel,
    // so the alpha byte is masked off before comparing.
    EXPECT_EQ(a.Pixels[3][2], a.Bitmap.pixel(3, 2) & 0xFFFFFFu);
    // Saving writes 10 x 5 words, not the spare cells.
    const QByteArray raw = WrittenBytes([&] { BmpArraySaveRaw(*MenuFileStream, a); });
    // 8 + 4 x 10 x 5 = 208 bytes, so none of the spare cells are written.
    EXPECT_EQ(raw.size(), 8 + 4 * 10 * 5);
}

// Pictures in RGB888 and in 8-bit indexed form with a three-colour table go through a whole image
// record, written and then read back. The reader must turn them into 32-bit RGB32 with equal
// colours and leave FileError at 0.
TEST_F(PixelBlocks, PicturesOfOtherDepthsComeBackAs32BitWithTheSameColours)
{
    const QImage source = PatternImage(31, 17, 13);
    const QImage deep24 = source.convertToFormat(QImage::Format_RGB888);
    QImage indexed(4, 3, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(255, 0, 0), qRgb(0, 128, 255), qRgb(7, 8, 9)});
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            indexed.setPixel(x, y, uint((x + y) % 3));
    for (const QImage &picture : {deep24, indexed}) {
        for (bool raw : {true, false}) {
            // Cleared on each pass so that an error from one format or block kind cannot show up
            // under the next.
            FileError = 0;
            const QByteArray written = WrittenBytes([&] { WriteMenuImage(1, 0, 0, raw, picture, 0); });
            OpenBytes(written);
            FileMajor = 7;
            QImage read;
            ReadMenuImage(read, raw);
            EXPECT_EQ(FileError, 0);
            EXPECT_EQ(read.format(), QImage::Format_RGB32);
            EXPECT_EQ(read.depth(), 32);
            EXPECT_TRUE(SamePixels(read, picture));
        }
    }
}

TEST_F(PixelBlocks, FourthByteIsZeroInBlocksAndFullInPictures)
{
    // RGB32 carries 0xFF in the fourth byte; blocks carry 0.
    const QByteArray raw = BlockFromPicture(SolidImage(2, 1, 0x123456), true);
    // 0x123456 is stored as the word 0x00123456, little-endian 56 34 12 00, even though the RGB32
    // pixel in memory is 0xFF123456.
    EXPECT_EQ(raw.mid(8).toHex(' '), QByteArray("56 34 12 00 56 34 12 00"));
    // A picture with alpha: an opaque pixel still gives 0, a half-transparent one does not.
    QImage alpha(2, 1, QImage::Format_ARGB32);
    alpha.setPixel(0, 0, qRgba(0x12, 0x34, 0x56, 0xFF));
    alpha.setPixel(1, 0, qRgba(0x12, 0x34, 0x56, 0x80));
    EXPECT_EQ(BlockFromPicture(alpha, true).mid(8).toHex(' '), QByteArray("56 34 12 00 56 34 12 7f"));
    // Both routes must agree on the fourth bytes written for an alpha picture, not only on the
    // colours.
    EXPECT_EQ(BlockFromArray(alpha, true), BlockFromPicture(alpha, true));
    // A stored word with a non-zero fourth byte reads as an ordinary opaque RGB32 pixel.
    auto stream = TFileStream::fromBytes(LE32(1) + LE32(1) + Bytes({0x56, 0x34, 0x12, 0x7F}));
    QImage read;
    ASSERT_TRUE(ReadPixelBlock(*stream, true, read));
    // On reading, the stored fourth byte 0x7F is dropped, and the pixel comes back with alpha
    // 0xFF.
    EXPECT_EQ(read.pixel(0, 0), 0xFF123456u);
}

// ReadPixelBlock can hand back the stored fourth bytes through TBlockReadExtras, and passing them
// to WritePixelBlock must reproduce the block exactly. The "stale" start checks that the output is
// overwritten: a block whose fourth bytes are all 0 must leave it empty.
TEST_F(PixelBlocks, FourthBytesReadComeBackInTheBlocksWritten)
{
    // Fourth bytes 0, 0xFF, 0x01 and 0x80 (one row of four); then a picture whose words all have 0.
    const QByteArray odd = Bytes({0x56, 0x34, 0x12, 0x00, 0x56, 0x34, 0x12, 0xFF, 0x01, 0x02, 0x03, 0x01,
                                  0x00, 0x00, 0x00, 0x80});
    const QByteArray plain = Bytes({0x56, 0x34, 0x12, 0x00, 0x01, 0x02, 0x03, 0x00});
    struct Case {
        QByteArray words;
        int width;
        QRgb second;          // the second pixel as the picture shows it
        QByteArray fourth;
    } cases[] = {{odd, 4, 0xFF123456u, QByteArray::fromHex("00ff0180")}, {plain, 2, 0xFF030201u, QByteArray()}};
    for (const Case &c : cases)
        for (bool raw : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.width << (raw ? " raw" : " compressed"));
            // The compressed form is built by hand: N is 4 for U plus the stream length, and U is
            // the number of word bytes (16 for four pixels, 8 for two).
            const QByteArray block = raw ? LE32(c.width) + LE32(1) + c.words
                                         : LE32(c.width) + LE32(1) + LE32(quint32(4 + Deflate(c.words).size()))
                                               + LE32(quint32(c.words.size())) + Deflate(c.words);
            auto stream = TFileStream::fromBytes(block);
            QImage read;
            QByteArray fourth = "stale";
            ASSERT_TRUE(ReadPixelBlock(*stream, raw, read, TBlockReadExtras{nullptr, &fourth}));
            EXPECT_EQ(read.format(), QImage::Format_RGB32);
            EXPECT_EQ(read.pixel(1, 0), c.second);
            EXPECT_EQ(fourth, c.fourth);
            EXPECT_EQ(WrittenBytes([&] { WritePixelBlock(*MenuFileStream, read, raw, fourth); }), block);
            // Without them the words are written as the picture shows them.
            if (!c.fourth.isEmpty()) {
                // Without the fourth bytes, the writer puts its own bytes where the odd row had
                // FF, 01 and 80, so the block must differ.
                EXPECT_NE(WrittenBytes([&] { WritePixelBlock(*MenuFileStream, read, raw); }), block);
            }
        }
}

// Each damaged block is offered to three readers: ReadPixelBlock, the TBmpArray loaders and
// ReadMenuImage. Each must report failure and leave what it was given exactly as before, so damage
// can never half-fill a picture or an array.
TEST_F(PixelBlocks, DamagedBlocksAreRefusedAndLeaveTheTargets)
{
    const QByteArray fourWords = Bytes({1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 0});
    const QByteArray zlib4 = Deflate(fourWords);
    // This stream inflates to 32 bytes, twice what a 2 x 2 block may hold.
    const QByteArray longer = Deflate(fourWords + fourWords);
    QByteArray damaged = zlib4;
    damaged[damaged.size() - 1] = char(damaged.at(damaged.size() - 1) ^ 0x55);   // checksum
    struct Case {
        const char *name;
        QByteArray block;
        bool raw;
    };
    // The raw cases give a zero or negative size, a W x H x 4 that overflows, or fewer bytes than
    // the size needs. The compressed cases give N below 4 or past the end, U unequal to 4 x W x H,
    // a stream that inflates to more or fewer bytes than U, or a broken stream. "huge U from few
    // bytes" declares 4 x 16384 x 16384 = 1073741824 bytes against a 16-byte stream.
    const Case cases[] = {
        {"raw width 0", LE32(0) + LE32(4) + QByteArray(64, 'x'), true},
        {"raw height -1", LE32(4) + LE32(-1) + QByteArray(64, 'x'), true},
        {"raw both negative", LE32(-2) + LE32(-2) + QByteArray(64, 'x'), true},
        {"raw size overflows", LE32(INT_MAX) + LE32(INT_MAX) + QByteArray(64, 'x'), true},
        {"raw 65536 x 65536", LE32(65536) + LE32(65536) + QByteArray(64, 'x'), true},
        {"raw beyond the file", LE32(1000) + LE32(1000) + QByteArray(64, 'x'), true},
        {"raw one word short", LE32(2) + LE32(2) + fourWords.left(15), true},
        {"raw cut in height", LE32(2) + Bytes({2, 0}), true},
        {"raw empty", QByteArray(), true},
        {"N negative", LE32(2) + LE32(2) + LE32(-4) + LE32(16) + zlib4, false},
        {"N below 4", LE32(2) + LE32(2) + LE32(3) + LE32(16) + zlib4, false},
        {"N beyond the file", LE32(2) + LE32(2) + LE32(4 + zlib4.size() + 1) + LE32(16) + zlib4, false},
        {"U does not match", CompressedBlock(2, 2, 12, zlib4), false},
        {"U zero", CompressedBlock(2, 2, 0, zlib4), false},
        {"U of a larger picture", CompressedBlock(2, 2, 32, zlib4), false},
        {"stream gives more than U", CompressedBlock(2, 2, 16, longer), false},
        {"stream gives less than U", CompressedBlock(4, 2, 32, zlib4), false},
        {"damaged checksum", CompressedBlock(2, 2, 16, damaged), false},
        {"cut zlib stream", CompressedBlock(2, 2, 16, zlib4.left(zlib4.size() - 5)), false},
        {"not zlib", CompressedBlock(2, 2, 16, QByteArray("this is no zlib stream")), false},
        {"huge U from few bytes", CompressedBlock(16384, 16384, 4LL * 16384 * 16384, zlib4), false},
        {"compressed width 0", CompressedBlock(0, 4, 0, zlib4), false},
        {"compressed size overflows", CompressedBlock(INT_MAX, INT_MAX, 4, zlib4), false},
        {"compressed cut in N", LE32(2) + LE32(2) + Bytes({9}), false},
    };
    // A 3 x 3 picture and a 1 x 1 array are set up before each read, so that any partial write by
    // a failing reader becomes visible.
    const QImage before = SolidImage(3, 3, 0x445566);
    for (const Case &c : cases) {
        auto stream = TFileStream::fromBytes(c.block);
        QImage picture = before;
        EXPECT_FALSE(ReadPixelBlock(*stream, c.raw, picture)) << c.name;
        EXPECT_EQ(picture, before) << c.name;

        auto again = TFileStream::fromBytes(c.block);
        TBmpArray a;
        a.Width = 1;
        a.Height = 1;
        a.Pixels = {{0xABCDEFu}};
        EXPECT_FALSE(c.raw ? BmpArrayLoadRaw(*again, a) : BmpArrayLoadCompressed(*again, a)) << c.name;
        EXPECT_EQ(a.Width, 1) << c.name;
        EXPECT_EQ(a.Height, 1) << c.name;
        EXPECT_EQ(a.Pixels, (std::vector<std::vector<std::uint32_t>>{{0xABCDEFu}})) << c.name;

        // As an image record: damage, the caller's picture unchanged.
        FileError = 0;
        FileMajor = 7;
        OpenBytes(Bytes({5, 1, 1, 0, 0, 0, 0, 0}) + c.block);
        QImage recordPicture = before;
        ReadMenuImage(recordPicture, c.raw);
        EXPECT_EQ(FileError, 1) << c.name;
        EXPECT_EQ(recordPicture, before) << c.name;
    }
    // The sound versions of the same pieces are read.
    auto sound = TFileStream::fromBytes(CompressedBlock(2, 2, 16, zlib4));
    QImage picture;
    ASSERT_TRUE(ReadPixelBlock(*sound, false, picture));
    EXPECT_EQ(picture.pixel(1, 1), 0xFF0C0B0Au);
}

// CompressStream puts the unpacked length, as a little-endian word, in front of a level-9 stream.
// DecompressStream must find that the inflated data matches the length, and on any failure it
// leaves out untouched.
TEST_F(PixelBlocks, WholeBufferCompressionRoundTripsAndChecksItsLength)
{
    // 500 repeats of a 12-byte text plus a zero and an 0xFF byte give 6002 bytes.
    const QByteArray source = QByteArray("pixel words ").repeated(500) + QByteArray("\x00\xFF", 2);
    const QByteArray packed = CompressStream(source);
    EXPECT_EQ(packed.left(4), LE32(source.size()));
    EXPECT_EQ(packed.mid(4), Deflate(source));
    QByteArray out("unchanged");
    ASSERT_TRUE(DecompressStream(packed, out));
    EXPECT_EQ(out, source);
    // A length that does not match the stream, or a stream cut short, is damage.
    for (const QByteArray &bad : {LE32(source.size() + 1) + packed.mid(4), LE32(source.size() - 1) + packed.mid(4),
                                  packed.left(packed.size() / 2), QByteArray("ab")}) {
        out = "unchanged";
        EXPECT_FALSE(DecompressStream(bad, out));
        EXPECT_EQ(out, QByteArray("unchanged"));
    }
    QByteArray empty("x");
    // An empty buffer packs and unpacks to empty, replacing the "x" that out held before.
    ASSERT_TRUE(DecompressStream(CompressStream(QByteArray()), empty));
    EXPECT_TRUE(empty.isEmpty());
}

TEST_F(PixelBlocks, InitSizesTheArrayAndBitmapOnlyForAPositiveWidth)
{
    TBmpArray a;
    a.Width = 4;
    a.Height = 3;
    // With Width 4 and Height 3 set, BmpArrayInit makes a 4 x 3 RGB32 bitmap and 4 columns of 3
    // cells, with no spare column or row.
    BmpArrayInit(a);
    EXPECT_EQ(a.Bitmap.size(), QSize(4, 3));
    EXPECT_EQ(a.Bitmap.format(), QImage::Format_RGB32);
    ASSERT_EQ(a.Pixels.size(), 4u);
    EXPECT_EQ(a.Pixels[3].size(), 3u);

    TBmpArray empty;
    BmpArrayInit(empty);
    // A default-constructed array gets no cells.
    EXPECT_TRUE(empty.Pixels.empty());
    // Converting an array whose cells do not cover its size fills the rest with black.
    TBmpArray partial;
    partial.Width = 2;
    partial.Height = 2;
    // With one cell for a 2 x 2 array, BmpArrayToBitmap still makes a 2 x 2 picture. The given
    // cell becomes opaque (0x00FF0000 to 0xFFFF0000), and the uncovered cells become opaque black.
    partial.Pixels = {{0x00FF0000u}};
    BmpArrayToBitmap(partial);
    ASSERT_EQ(partial.Bitmap.size(), QSize(2, 2));
    EXPECT_EQ(partial.Bitmap.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(partial.Bitmap.pixel(1, 1), 0xFF000000u);
}
