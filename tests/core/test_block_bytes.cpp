// Pixel blocks of pictures larger than the writers' conversion pieces and stream buffer: the
// stored bytes are exactly the pixel words (fourth byte masked) and, compressed, exactly zlib's
// level-9 stream of them, block after block on one stream (the compressor state is reused).
#include "core_fixtures.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <zlib.h>

using namespace fixtures;

namespace {

QByteArray Deflate9(const QByteArray &bytes)
{
    uLongf length = compressBound(uLong(bytes.size()));
    QByteArray out(qsizetype(length), '\0');
    compress2(reinterpret_cast<Bytef *>(out.data()), &length, reinterpret_cast<const Bytef *>(bytes.constData()),
              uLong(bytes.size()), 9);
    out.resize(qsizetype(length));
    return out;
}

// Noise compresses badly (long literal runs), a pattern well: both kinds of deflate block.
QImage NoiseImage(int w, int h, quint32 seed, QImage::Format format)
{
    QImage image(w, h, format);
    QRandomGenerator random(seed);
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = random.generate();
    }
    return image;
}

QByteArray ExpectedWords(const QImage &picture)
{
    QByteArray words;
    const bool alpha = picture.hasAlphaChannel();
    for (int y = 0; y < picture.height(); ++y) {
        const auto *line = reinterpret_cast<const quint32 *>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const quint32 word = alpha ? line[x] ^ 0xFF000000u : line[x] & 0x00FFFFFFu;
            words.append(reinterpret_cast<const char *>(&word), 4);
        }
    }
    return words;
}

// The colour bytes of the pixel words (a read picture carries no fourth byte).
QByteArray ColoursOf(const QImage &picture)
{
    QByteArray words = ExpectedWords(picture);
    for (qsizetype i = 3; i < words.size(); i += 4)
        words[i] = 0;
    return words;
}

TEST(BlockBytes, LargeBlocksAreTheWordsAndZlibsStreamOfThem)
{
    AbandonMenuFile();
    FileError = 0;
    struct TCase {
        const char *what;
        QImage picture;
    };
    const TCase cases[] = {
        {"one pixel", PatternImage(1, 1, 3)},
        {"pattern of several pieces", PatternImage(300, 200, 7)},
        {"noise of several pieces", NoiseImage(333, 201, 11, QImage::Format_RGB32)},
        {"noise with alpha", NoiseImage(260, 130, 12, QImage::Format_ARGB32)},
        {"noise over the stream buffer", NoiseImage(800, 600, 13, QImage::Format_RGB32)},
        {"pattern, exactly one piece", PatternImage(128, 128, 9)},
    };
    QByteArray expected;
    for (const TCase &c : cases) {
        const QByteArray words = ExpectedWords(c.picture);
        const QByteArray zlib = Deflate9(words);
        expected += LE32(c.picture.width()) + LE32(c.picture.height()) + LE32(4 + zlib.size())
                    + LE32(words.size()) + zlib;
        expected += LE32(c.picture.width()) + LE32(c.picture.height()) + words;
    }
    const QByteArray written = WrittenBytes([&] {
        for (const TCase &c : cases) {
            WritePixelBlock(*MenuFileStream, c.picture, false);
            WritePixelBlock(*MenuFileStream, c.picture, true);
        }
    });
    EXPECT_EQ(FileError, 0);
    ASSERT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected);
    // Each block reads back to its picture.
    OpenBytes(written);
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        for (bool raw : {false, true}) {
            QImage read;
            ASSERT_TRUE(ReadPixelBlock(*MenuFileStream, raw, read));
            EXPECT_EQ(read.size(), c.picture.size());
            EXPECT_EQ(ColoursOf(read), ColoursOf(c.picture));
        }
    }
    AbandonMenuFile();
}

TEST(BlockBytes, CompressStreamIsZlibsStreamAfterTheLength)
{
    for (int size : {0, 1, 70000, 3 * 1024 * 1024 + 5}) {
        QByteArray source(size, '\0');
        QRandomGenerator random{quint32(size)};
        for (int i = 0; i < size; ++i)
            source[i] = char(i % 7 == 0 ? random.generate() : i / 1000);
        const QByteArray packed = CompressStream(source);
        EXPECT_EQ(packed.left(4), LE32(size));
        EXPECT_EQ(packed.mid(4), Deflate9(source)) << size;
        QByteArray back;
        ASSERT_TRUE(DecompressStream(packed, back));
        EXPECT_EQ(back, source);
    }
}

} // namespace
