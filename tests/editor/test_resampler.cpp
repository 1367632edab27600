// The area-averaging resampler: window and weight rules, exact values, the plane and result
// caches, and what it refuses.
#include "CoreGraphics.h"
#include "tests/core/core_fixtures.h"

#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A one-row picture whose red channel holds reds, green the reverse of reds.
QImage RowPicture(const std::vector<int> &reds)
{
    const int n = int(reds.size());
    QImage picture(n, 1, QImage::Format_RGB32);
    for (int x = 0; x < n; ++x)
        picture.setPixel(x, 0, qRgb(reds[std::size_t(x)], reds[std::size_t(n - 1 - x)], 7));
    return picture;
}

std::vector<int> Reds(const QImage &picture, int row = 0)
{
    std::vector<int> out;
    for (int x = 0; x < picture.width(); ++x)
        out.push_back(qRed(picture.pixel(x, row)));
    return out;
}

std::vector<int> Greens(const QImage &picture, int row = 0)
{
    std::vector<int> out;
    for (int x = 0; x < picture.width(); ++x)
        out.push_back(qGreen(picture.pixel(x, row)));
    return out;
}

class ResamplerTest : public ::testing::Test {
protected:
    void SetUp() override { ResetResampler(); }
    void TearDown() override { ResetResampler(); }
};

struct TRowCase {
    const char *what;
    std::vector<int> source;
    int newWidth;
    std::vector<int> expected;   // red channel; green is the same run on the reversed source
    std::vector<int> expectedReversed;
};

TEST_F(ResamplerTest, RowsFollowTheWindowAndWeightRules)
{
    const TRowCase cases[] = {
        // Column 0 is source column 0; column 1 averages source columns 0, 1 and 2 alike.
        {"halving", {0, 30, 60, 90}, 2, {0, 30}, {90, 60}},
        // Column 1 mixes source 0 and 1 with weights 1 and 0.5, column 2 with 0.5 and 1.
        {"doubling", {0, 150}, 4, {0, 50, 100, 150}, {150, 100, 50, 0}},
        // By more than 2: windows start past the last whole source column. The fourth value is
        // 110 in exact arithmetic; double precision in the given order gives 109.999..., and
        // truncation keeps 109.
        {"upscaling by 7/3", {0, 100, 200}, 7, {0, 30, 60, 109, 150, 177, 200}, {200, 170, 140, 90, 50, 22, 0}},
        {"upscaling by 2.5", {0, 120}, 5, {0, 34, 68, 100, 119}, {120, 85, 51, 19, 0}},
        // A one-pixel-wide source: every column is that pixel.
        {"one pixel wide", {10}, 4, {10, 10, 10, 10}, {10, 10, 10, 10}},
    };
    for (const TRowCase &c : cases) {
        SCOPED_TRACE(c.what);
        ResetResampler();
        QImage result;
        ASSERT_TRUE(ResampleBitmap(RowPicture(c.source), result, c.newWidth, 1, true));
        ASSERT_EQ(result.size(), QSize(c.newWidth, 1));
        EXPECT_EQ(result.format(), QImage::Format_RGB32);
        EXPECT_EQ(Reds(result), c.expected);
        EXPECT_EQ(Greens(result), c.expectedReversed);
    }
}

TEST_F(ResamplerTest, RowsAndColumnsWeighTogether)
{
    // 4 x 4 halved both ways: pixel (1, 1) is the plain mean of the 3 x 3 block at the top left,
    // pixel (1, 0) the mean of row 0's first three, pixel (0, 1) of column 0's first three.
    QImage source(4, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            source.setPixel(x, y, qRgb(10 * x + 40 * y, 0, 0));
    QImage result;
    ASSERT_TRUE(ResampleBitmap(source, result, 2, 2, true));
    EXPECT_EQ(qRed(result.pixel(0, 0)), 0);
    EXPECT_EQ(qRed(result.pixel(1, 0)), 10);    // (0 + 10 + 20) / 3
    EXPECT_EQ(qRed(result.pixel(0, 1)), 40);    // (0 + 40 + 80) / 3
    EXPECT_EQ(qRed(result.pixel(1, 1)), 50);    // mean of 0..20 plus mean of 0..80
}

TEST_F(ResamplerTest, OwnSizeIsAnExactCopyAndTheRepeatComesFromTheCache)
{
    QImage source(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            source.setPixel(x, y, qRgb(x * 50 + 3, y * 90 + 1, (x * 7 + y * 31) & 0xFF));
    QImage result;
    ASSERT_TRUE(ResampleBitmap(source, result, 5, 3, true));
    EXPECT_EQ(result, source);

    const TResampleCounts before = ResampleCounts();
    QImage again;
    ASSERT_TRUE(ResampleBitmap(source, again, 5, 3, false));
    EXPECT_EQ(again, source);
    EXPECT_EQ(ResampleCounts().cacheHits, before.cacheHits + 1);
    EXPECT_EQ(ResampleCounts().planeLoads, before.planeLoads);
}

TEST_F(ResamplerTest, CachedPlanesServeNewSizesWithoutReadingTheSourceAgain)
{
    const QImage first = fixtures::SolidImage(6, 6, qRgb(100, 100, 100));
    const QImage second = fixtures::SolidImage(6, 6, qRgb(200, 200, 200));
    QImage result;
    ASSERT_TRUE(ResampleBitmap(first, result, 3, 3, true));
    const TResampleCounts loaded = ResampleCounts();
    EXPECT_EQ(loaded.planeLoads, 1);

    // reload false: the planes of the first picture, whatever the source now holds (miss).
    ASSERT_TRUE(ResampleBitmap(second, result, 4, 2, false));
    EXPECT_EQ(result.size(), QSize(4, 2));
    EXPECT_EQ(result.pixel(3, 1), qRgb(100, 100, 100));
    EXPECT_EQ(ResampleCounts().planeLoads, 1);
    EXPECT_EQ(ResampleCounts().windowPasses, loaded.windowPasses + 1);
    EXPECT_EQ(CachedResultSize(), QSize(4, 2));

    // Sizes asked for alternately are each computed from the planes; the repeat of the last
    // one is a cache hit.
    ASSERT_TRUE(ResampleBitmap(second, result, 3, 3, false));
    ASSERT_TRUE(ResampleBitmap(second, result, 3, 3, false));
    EXPECT_EQ(result.pixel(2, 2), qRgb(100, 100, 100));
    EXPECT_EQ(ResampleCounts().windowPasses, loaded.windowPasses + 2);
    EXPECT_EQ(ResampleCounts().cacheHits, loaded.cacheHits + 1);

    // reload true reads the new picture even for the cached size.
    ASSERT_TRUE(ResampleBitmap(second, result, 3, 3, true));
    EXPECT_EQ(result.pixel(0, 0), qRgb(200, 200, 200));
    EXPECT_EQ(ResampleCounts().planeLoads, 2);
}

TEST_F(ResamplerTest, ASourceOfAnotherSizeThanThePlanesIsReadAgain)
{
    QImage result;
    ASSERT_TRUE(ResampleBitmap(fixtures::SolidImage(4, 4, qRgb(10, 20, 30)), result, 2, 2, true));
    // The caller forgot reload: a picture of another size cannot be the one the planes hold.
    ASSERT_TRUE(ResampleBitmap(fixtures::SolidImage(8, 2, qRgb(90, 80, 70)), result, 2, 2, false));
    EXPECT_EQ(result.pixel(1, 1), qRgb(90, 80, 70));
}

TEST_F(ResamplerTest, RefusesSizesBelowOneAndEmptySources)
{
    const QImage source = fixtures::SolidImage(4, 4, qRgb(1, 2, 3));
    const QImage untouched = fixtures::SolidImage(2, 2, qRgb(9, 9, 9));
    struct TCase {
        const char *what;
        QImage source;
        int w, h;
    } cases[] = {
        {"width 0", source, 0, 3},
        {"height 0", source, 3, 0},
        {"negative width", source, -2, 3},
        {"null source", QImage(), 3, 3},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        QImage destination = untouched;
        EXPECT_FALSE(ResampleBitmap(c.source, destination, c.w, c.h, true));
        EXPECT_EQ(destination, untouched);
    }
    EXPECT_EQ(ResampleCounts().windowPasses, 0);
}

// The Part's window rule written out plainly, pixel by pixel and channel by channel, as the
// reference the resampler must match exactly.
QImage PlainResample(const QImage &source, int nw, int nh)
{
    const int sw = source.width(), sh = source.height();
    const double sx = 1 / (double(nw) / sw), sy = 1 / (double(nh) / sh);
    QImage out(nw, nh, QImage::Format_RGB32);
    for (int x = 0; x < nw; ++x)
        for (int y = 0; y < nh; ++y) {
            double a0 = (x - 1) * sx, a1 = x * sx, b0 = (y - 1) * sy, b1 = y * sy;
            a0 = a0 < 0 ? 0 : a0;
            b0 = b0 < 0 ? 0 : b0;
            a1 = a1 > sw - 1 ? sw - 1 : a1;
            b1 = b1 > sh - 1 ? sh - 1 : b1;
            double ws = 0, sum[3] = {0, 0, 0};
            for (int i = int(a0);; ++i) {
                const double wx = i < a0 ? 1 - (a0 - i) : i > a1 ? 1 - (i - a1) : 1;
                for (int j = int(b0);; ++j) {
                    const double wy = j < b0 ? 1 - (b0 - j) : j > b1 ? 1 - (j - b1) : 1;
                    const double w = wx * wy;
                    const QRgb p = source.pixel(i, j);
                    ws += w;
                    sum[0] += qRed(p) * w;
                    sum[1] += qGreen(p) * w;
                    sum[2] += qBlue(p) * w;
                    if (j >= b1)
                        break;
                }
                if (i >= a1)
                    break;
            }
            int c[3];
            for (int k = 0; k < 3; ++k) {
                double v = ws > 0 ? sum[k] / ws : sum[k];
                v = v > 255 ? 255 : v < 0 ? 0 : v;
                c[k] = int(v);
            }
            out.setPixel(x, y, qRgb(c[0], c[1], c[2]));
        }
    return out;
}

TEST_F(ResamplerTest, EveryChannelMatchesThePlainWindowRule)
{
    QImage source(37, 23, QImage::Format_RGB32);
    std::uint32_t state = 7;
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            source.setPixel(x, y, 0xFF000000u | (state >> 8));
        }
    const QSize sizes[] = {{13, 7}, {80, 50}, {37, 60}, {5, 23}, {100, 9}, {1, 1}};
    for (const QSize size : sizes) {
        SCOPED_TRACE(size.width() * 1000 + size.height());
        QImage result;
        ASSERT_TRUE(ResampleBitmap(source, result, size.width(), size.height(), true));
        EXPECT_EQ(result, PlainResample(source, size.width(), size.height()));
    }
}

} // namespace
