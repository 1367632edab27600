// The background renderer: exact channel values of fills, gradients and borders, the banner's
// place, the title and its shadow, photos, and that nothing is written outside the picture.
#include "backrender.h"
#include "CoreGraphics.h"
#include "FontSubstitution.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>

#include <sys/stat.h>

namespace {

using TRgb = std::array<int, 3>;

TRgb At(const QImage &picture, int x, int y)
{
    const QRgb p = picture.pixel(x, y);
    return {qRed(p), qGreen(p), qBlue(p)};
}

// TColor ($00BBGGRR) of red, green, blue.
constexpr TColor Colour(int r, int g, int b)
{
    return TColor(r | g << 8 | b << 16);
}

// Settings with only a fill: no border, no banner, no title.
TBackgroundSettings FillOnly()
{
    TBackgroundSettings s;
    s.Border = bsNone;
    s.BannerFill = bnNone;
    s.BannerBorder = false;
    return s;
}

class BackRenderTest : public ::testing::Test {
protected:
    void SetUp() override { ResetResampler(); }
    TBackgroundRenderer renderer;
};

TEST_F(BackRenderTest, VerticalGradientOfTheWizardsColoursHasTheExactRowValues)
{
    TBackgroundSettings s = FillOnly();   // 440 x 320, $00FEFCFC to $00DDEFF2, "Vertical"
    const TRenderOutcome outcome = renderer.RenderBackground(s);
    EXPECT_TRUE(outcome.error.isEmpty());
    const QImage &picture = renderer.picture();
    ASSERT_EQ(picture.size(), QSize(440, 320));
    for (int x : {0, 219, 439}) {
        EXPECT_EQ(At(picture, x, 0), (TRgb{252, 252, 254}));
        EXPECT_EQ(At(picture, x, 160), (TRgb{247, 245, 237}));
        EXPECT_EQ(At(picture, x, 319), (TRgb{242, 239, 221}));
    }
    EXPECT_EQ(renderer.RingCount, 0);
}

TEST_F(BackRenderTest, GradientDirectionsFollowTheirTable)
{
    struct TCase {
        const char *what;
        int direction;
        int x, y;
        TRgb expected;
    } cases[] = {
        {"horizontal, middle column", gdHorizontal, 220, 7, {247, 245, 237}},
        {"diagonal left to right, (100, 50)", gdDiagonalLeftToRight, 100, 50, {250, 249, 247}},
        {"diagonal right to left starts part way at (0, 0)", gdDiagonalRightToLeft, 0, 0, {246, 244, 234}},
        {"no direction selected takes the first colour", -1, 300, 300, {252, 252, 254}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        TBackgroundSettings s = FillOnly();
        s.GradientDirection = c.direction;
        renderer.RenderBackground(s);
        EXPECT_EQ(At(renderer.picture(), c.x, c.y), c.expected);
    }
}

TEST_F(BackRenderTest, RoundedBorderRingsRunFromWhiteAndBlackToTheFill)
{
    TBackgroundSettings s = FillOnly();
    s.Fill = bfSingle;
    s.SingleColour = Colour(100, 150, 200);
    s.Border = bsRounded;
    s.BorderThickness = 6;
    renderer.RenderBackground(s);
    const QImage &p = renderer.picture();
    const int w = 440, h = 320;
    EXPECT_EQ(renderer.RingCount, 6);
    // Outermost ring: white along the top and left, black along the bottom and right.
    EXPECT_EQ(At(p, 200, 0), (TRgb{255, 255, 255}));
    EXPECT_EQ(At(p, 0, 100), (TRgb{255, 255, 255}));
    EXPECT_EQ(At(p, 200, h - 1), (TRgb{0, 0, 0}));
    EXPECT_EQ(At(p, w - 1, 100), (TRgb{0, 0, 0}));
    // Corners: top-right lightened then darkened, bottom-left darkened then lightened.
    EXPECT_EQ(At(p, w - 1, 0), (TRgb{0, 0, 0}));
    EXPECT_EQ(At(p, 0, h - 1), (TRgb{255, 255, 255}));
    // Second ring at weight 1/6 for the fill, sixth ring at 5/6.
    EXPECT_EQ(At(p, 200, 1), (TRgb{229, 237, 245}));
    EXPECT_EQ(At(p, 200, h - 2), (TRgb{16, 25, 33}));
    EXPECT_EQ(At(p, 200, 5), (TRgb{125, 167, 209}));
    EXPECT_EQ(At(p, 5, 200), (TRgb{125, 167, 209}));
    EXPECT_EQ(At(p, 200, h - 6), (TRgb{83, 125, 166}));
    EXPECT_EQ(At(p, w - 6, 200), (TRgb{83, 125, 166}));
    // Inside the rings the fill is untouched.
    EXPECT_EQ(At(p, 6, 6), (TRgb{100, 150, 200}));
    EXPECT_EQ(At(p, w - 7, h - 7), (TRgb{100, 150, 200}));
}

TEST_F(BackRenderTest, BevelledBorderHalvesTowardWhiteAndBlack)
{
    TBackgroundSettings s = FillOnly();
    s.Fill = bfSingle;
    s.SingleColour = Colour(100, 150, 200);
    s.Border = bsBevelled;
    s.BorderThickness = 4;
    renderer.RenderBackground(s);
    const QImage &p = renderer.picture();
    EXPECT_EQ(At(p, 100, 0), (TRgb{177, 202, 227}));     // int(100 x 0.5 + 127.5)
    EXPECT_EQ(At(p, 100, 3), (TRgb{177, 202, 227}));     // every ring alike
    EXPECT_EQ(At(p, 100, 319), (TRgb{50, 75, 100}));
    EXPECT_EQ(At(p, 0, 0)[0], 216);                       // lightened twice
    EXPECT_EQ(At(p, 100, 4), (TRgb{100, 150, 200}));
}

TEST_F(BackRenderTest, RingsAreLimitedToHalfThePicture)
{
    TBackgroundSettings s = FillOnly();
    s.Width = 60;
    s.Height = 40;
    s.Border = bsRounded;
    s.BorderThickness = 30;
    renderer.RenderBackground(s);
    EXPECT_EQ(renderer.RingCount, 20);
    EXPECT_EQ(renderer.picture().size(), QSize(60, 40));
}

TEST_F(BackRenderTest, DefaultsGiveTheBannerInsideTheRingsWithItsHorizontalGradient)
{
    const TBackgroundSettings s;   // the wizard's opening values, no title
    renderer.RenderBackground(s);
    const QImage &p = renderer.picture();
    ASSERT_EQ(p.size(), QSize(440, 320));
    ASSERT_EQ(renderer.RingCount, 6);
    // Banner from R + 3 to W - R - 4 across, R + 3 down to R + 7 + the height of "T" in 18 pt
    // Arial at 96 DPI (24 pixels).
    QFont arial(SubstituteFontFamily(QStringLiteral("Arial")));
    arial.setPixelSize(24);
    const int y1 = 6 + 7 + QFontMetrics(arial).height();
    EXPECT_EQ(At(p, 9, 9), (TRgb{0, 0x99, 0xFF}));        // first colour at its left edge
    EXPECT_EQ(At(p, 9, y1), (TRgb{0, 0x99, 0xFF}));
    EXPECT_EQ(At(p, 430, 20), (TRgb{0xB4, 0xE2, 0xFF}));  // second colour at its right edge
    // Left and right of it, inside the rings, row 20 of the background gradient.
    EXPECT_EQ(At(p, 8, 20), (TRgb{251, 251, 251}));
    EXPECT_EQ(At(p, 431, 20), (TRgb{251, 251, 251}));
    // Outside the banner the background's vertical gradient stays.
    const TRgb below = At(p, 100, y1 + 1);
    const double t = double(y1 + 1) / 320;
    EXPECT_EQ(below, (TRgb{int(242 * t + (1 - t) * 252), int(239 * t + (1 - t) * 252), int(221 * t + (1 - t) * 254)}));
    EXPECT_NE(At(p, 100, y1), below);
}

TEST_F(BackRenderTest, BannerBorderBoxClosesItsCorners)
{
    TBackgroundSettings s = FillOnly();
    s.Fill = bfSingle;
    s.SingleColour = Colour(10, 10, 10);
    s.BannerFill = bnSingle;
    s.BannerColour = Colour(0, 200, 0);
    s.BannerBorder = true;
    s.BannerBorderColour = Colour(200, 0, 0);
    s.Box = true;
    s.BannerBorderThickness = 3;
    renderer.RenderBackground(s);
    const QImage &p = renderer.picture();
    const TRgb fill{10, 10, 10}, banner{0, 200, 0}, line{200, 0, 0};
    // No rings: the banner runs from x0 = 3 + 3 to x1 = 440 - 4 - 3, from y0 = 3 + 3 down.
    const int x0 = 6, x1 = 433, y0 = 6;
    int y1 = y0;
    while (At(p, x0, y1 + 1) == banner)
        ++y1;
    ASSERT_GT(y1, y0 + 10);
    EXPECT_EQ(At(p, x0, y0), banner);
    EXPECT_EQ(At(p, x1, y1), banner);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // Three lines above and below over the banner's width...
        EXPECT_EQ(At(p, x0, y0 - 1 - k), line);
        EXPECT_EQ(At(p, x1, y0 - 1 - k), line);
        EXPECT_EQ(At(p, (x0 + x1) / 2, y1 + 1 + k), line);
        // ...and three on each side from the outermost top line to the outermost bottom one.
        EXPECT_EQ(At(p, x0 - 1 - k, y0 - 3), line);
        EXPECT_EQ(At(p, x0 - 1 - k, y1 + 3), line);
        EXPECT_EQ(At(p, x1 + 1 + k, y0 - 3), line);
        EXPECT_EQ(At(p, x1 + 1 + k, y1 + 3), line);
    }
    EXPECT_EQ(At(p, x0, y0 - 4), fill);
    EXPECT_EQ(At(p, x0, y1 + 4), fill);
    EXPECT_EQ(At(p, x0 - 4, y0), fill);
    EXPECT_EQ(At(p, x1 + 4, y0), fill);
    EXPECT_EQ(At(p, x0 - 1, y0 - 4), fill);
}

TEST_F(BackRenderTest, BannerGradientsOfEveryDirection)
{
    // Banner on a black picture without rings: x0 = 3, x1 = 56 on a 60-wide picture.
    struct TCase {
        const char *what;
        int direction;
        bool fade;
        int x, y;      // relative to the banner's top-left corner
        TRgb expected;
    } cases[] = {
        {"center out, corner", bdCenterOut, false, 0, 0, {200, 0, 0}},
        {"outside in, corner", bdOutsideIn, false, 0, 0, {0, 0, 100}},
        {"horizontal, left", bdHorizontal, false, 0, 5, {0, 0, 100}},
        {"horizontal, right", bdHorizontal, false, 53, 5, {200, 0, 0}},
        {"diagonal right to left, top left", bdDiagonalRightToLeft, false, 0, 0, {0, 0, 100}},
        {"diagonal left to right, top left", bdDiagonalLeftToRight, false, 0, 0, {200, 0, 0}},
        {"vertical, top row", bdVertical, false, 20, 0, {0, 0, 100}},
        // Fading mixes toward the black background: the far edge is black.
        {"fading horizontal, right", bdHorizontal, true, 53, 5, {0, 0, 0}},
        {"no direction keeps t at 0", -1, false, 40, 7, {0, 0, 100}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        TBackgroundSettings s = FillOnly();
        s.Width = 60;
        s.Fill = bfSingle;
        s.SingleColour = 0;
        s.BannerFill = bnGradient;
        s.BannerFrom = Colour(0, 0, 100);
        s.BannerTo = Colour(200, 0, 0);
        s.BannerDirection = c.direction;
        s.Fade = c.fade;
        renderer.RenderBackground(s);
        EXPECT_EQ(At(renderer.picture(), 3 + c.x, 3 + c.y), c.expected);
    }
}

TEST_F(BackRenderTest, ABannerOnePixelWideTakesTheFirstColour)
{
    // 61 wide, 20 rings, a box of 7: x0 = 20 + 3 + 7 = 30 and x1 = 61 - 20 - 4 - 7 = 30.
    TBackgroundSettings s = FillOnly();
    s.Width = 61;
    s.Height = 40;
    s.Border = bsRounded;
    s.BorderThickness = 30;
    s.BannerFill = bnGradient;
    s.BannerFrom = Colour(30, 60, 90);
    s.BannerTo = Colour(200, 200, 200);
    s.BannerBorder = true;
    s.Box = true;
    s.BannerBorderThickness = 7;
    for (int direction : {bdCenterOut, bdOutsideIn, bdHorizontal}) {
        SCOPED_TRACE(direction);
        s.BannerDirection = direction;
        renderer.RenderBackground(s);
        ASSERT_EQ(renderer.RingCount, 20);
        EXPECT_EQ(At(renderer.picture(), 30, 31), (TRgb{30, 60, 90}));
    }
}

// Every write stays inside the picture: the spare column and row of the pixel rows (0 in a fresh
// renderer) stay 0, and the sanitizer build sees no access beyond them.
TEST_F(BackRenderTest, LargeTitlesShadowsAndBannersStayInsideALowPicture)
{
    for (int alignment : {tlLeft, tlCenter, tlRight}) {
        SCOPED_TRACE(alignment);
        TBackgroundRenderer fresh;
        TBackgroundSettings s;
        s.Width = 60;
        s.Height = 40;
        s.Title = QStringLiteral("A very wide title WWWWWW");
        s.TitleSize = 72;
        s.TitleAlignment = alignment;
        s.Bold = true;
        s.Shadow = true;
        s.ShadowDepth = 8;
        s.BannerDirection = bdVertical;
        s.Fade = true;
        s.BannerBorder = true;
        s.Box = true;
        s.BannerBorderThickness = 8;
        fresh.RenderBackground(s);
        fresh.RenderBannerTitle(s);
        const TPixelRows &a = fresh.WizardPixels;
        ASSERT_EQ(a.Width, 60);
        ASSERT_EQ(a.Height, 40);
        ASSERT_EQ(fresh.picture().size(), QSize(60, 40));
        ASSERT_EQ(a.Stride, 61);
        ASSERT_EQ(a.Words.size(), 61u * 41u);
        for (int x = 0; x <= 60; ++x)
            EXPECT_EQ(a.row(40)[x], 0u) << "row 40, column " << x;
        for (int y = 0; y <= 40; ++y)
            EXPECT_EQ(a.row(y)[60], 0u) << "column 60, row " << y;
    }
}

TEST_F(BackRenderTest, TitleRedrawErasesThePreviousTitle)
{
    TBackgroundSettings s;
    s.Title = QString();
    renderer.RenderBackground(s);
    const QImage untitled = renderer.picture().copy();

    s.Title = QStringLiteral("Welcome");
    renderer.RenderBannerTitle(s);
    EXPECT_NE(renderer.picture(), untitled);
    s.Title = QString();
    renderer.RenderBannerTitle(s);
    EXPECT_EQ(renderer.picture(), untitled);
}

TEST_F(BackRenderTest, TitleIsAlignedInsideTheRings)
{
    TBackgroundSettings s = FillOnly();
    s.Fill = bfSingle;
    s.SingleColour = 0;
    s.TitleColour = Colour(255, 255, 255);
    s.Title = QStringLiteral("MMMM");
    s.Border = bsNone;
    // Columns holding a lit pixel of the title.
    auto litColumns = [&](int &first, int &last) {
        first = 10000;
        last = -1;
        const QImage &p = renderer.picture();
        for (int x = 0; x < p.width(); ++x)
            for (int y = 0; y < p.height(); ++y)
                if (At(p, x, y)[0] > 128) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
    };
    int first = 0, last = 0;
    s.TitleAlignment = tlLeft;
    renderer.RenderBackground(s);
    litColumns(first, last);
    EXPECT_GE(first, 9);
    EXPECT_LE(first, 12);
    s.TitleAlignment = tlRight;
    renderer.RenderBackground(s);
    litColumns(first, last);
    EXPECT_LE(last, 440 - 7 - 1);
    EXPECT_GE(last, 440 - 7 - 4);
    s.TitleAlignment = tlCenter;
    renderer.RenderBackground(s);
    litColumns(first, last);
    EXPECT_LE(std::abs((first + last) / 2 - 220), 2);
}

TEST_F(BackRenderTest, ShadowKeepsTwoThirdsOfTheBrightnessUnderTheText)
{
    TBackgroundSettings s = FillOnly();
    s.Fill = bfSingle;
    s.SingleColour = Colour(200, 100, 50);
    s.TitleColour = Colour(255, 255, 255);
    s.Title = QStringLiteral("HHHH");
    s.TitleSize = 36;
    s.Bold = true;
    s.Shadow = true;
    s.ShadowDepth = 8;
    renderer.RenderBackground(s);
    const QImage &p = renderer.picture();
    int darkest = 0, unchanged = 0, other = 0;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) {
            const TRgb c = At(p, x, y);
            if (c == TRgb{132, 66, 33})
                ++darkest;
            else if (c == TRgb{200, 100, 50})
                ++unchanged;
            else if (c[0] < 132 || c[1] < 66 || c[2] < 33)
                ADD_FAILURE() << "darker than the shadow at " << x << "," << y;
            else
                ++other;
        }
    EXPECT_GT(darkest, 50);   // under the solid strokes
    EXPECT_GT(other, 0);      // the title itself and the soft edges
    EXPECT_GT(unchanged, 440 * 300);
    // Nothing above the shadow's first row is darkened.
    for (int x = 0; x < 440; ++x)
        EXPECT_EQ(At(p, x, 5 + 8 - 1), (TRgb{200, 100, 50})) << x;
}

class BackRenderPhotoTest : public BackRenderTest {
protected:
    QString Photo(const QString &name, int w, int h)
    {
        QImage photo(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                photo.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
        const QString path = dir.filePath(name);
        EXPECT_TRUE(photo.save(path, "BMP"));
        return path;
    }
    TBackgroundSettings PhotoSettings(const QString &path)
    {
        TBackgroundSettings s = FillOnly();
        s.Fill = bfPhoto;
        s.PhotoFile = path;
        return s;
    }
    QTemporaryDir dir;
};

TEST_F(BackRenderPhotoTest, LockedPhotoSetsTheSizeWithinTheBars)
{
    const TRenderOutcome big = renderer.RenderBackground(PhotoSettings(Photo("big.bmp", 1024, 768)));
    EXPECT_TRUE(big.sizeFromPhoto);
    EXPECT_EQ(big.width, 800);
    EXPECT_EQ(big.height, 600);
    EXPECT_EQ(renderer.picture().size(), QSize(800, 600));

    TBackgroundRenderer other;
    const QString smallPath = Photo("small.bmp", 300, 200);
    const TRenderOutcome small = other.RenderBackground(PhotoSettings(smallPath));
    EXPECT_TRUE(small.sizeFromPhoto);
    EXPECT_EQ(small.width, 300);
    EXPECT_EQ(small.height, 200);
    // Its own size: the photo's pixels as they are.
    EXPECT_EQ(other.picture().convertToFormat(QImage::Format_RGB32), QImage(smallPath).convertToFormat(QImage::Format_RGB32));
}

TEST_F(BackRenderPhotoTest, UnlockedPhotoIsResampledToTheBarsAndOnlyOnceRead)
{
    const QString path = Photo("p.bmp", 200, 100);
    TBackgroundSettings s = PhotoSettings(path);
    s.LockAspect = false;
    s.Width = 100;
    s.Height = 50;
    TRenderOutcome outcome = renderer.RenderBackground(s);
    EXPECT_FALSE(outcome.sizeFromPhoto);
    EXPECT_EQ(renderer.picture().size(), QSize(100, 50));
    // Halving: column 1 is the mean of source columns 0, 1, 2 (reds 0, 1, 2).
    EXPECT_EQ(qRed(renderer.picture().pixel(1, 0)), 1);
    EXPECT_EQ(ResampleCounts().planeLoads, 1);

    s.Width = 150;
    renderer.RenderBackground(s);
    EXPECT_EQ(renderer.picture().size(), QSize(150, 50));
    EXPECT_EQ(ResampleCounts().planeLoads, 1);
    EXPECT_EQ(renderer.LastPhotoWidth, 150);

    // Same photo at the same size: the resampled picture is reused.
    const TResampleCounts before = ResampleCounts();
    renderer.RenderBackground(s);
    EXPECT_EQ(ResampleCounts().windowPasses, before.windowPasses);
    EXPECT_EQ(ResampleCounts().cacheHits, before.cacheHits);
}

TEST_F(BackRenderPhotoTest, MissingPhotoGivesTheFallbackColour)
{
    for (const QString &name : {QString(), dir.filePath("gone.jpg")}) {
        SCOPED_TRACE(name.toStdString());
        TBackgroundSettings s = PhotoSettings(name);
        const TRenderOutcome outcome = renderer.RenderBackground(s);
        EXPECT_TRUE(outcome.error.isEmpty());
        EXPECT_FALSE(outcome.sizeFromPhoto);
        EXPECT_EQ(renderer.picture().size(), QSize(440, 320));
        EXPECT_EQ(At(renderer.picture(), 200, 200), (TRgb{236, 233, 216}));
    }
}

// A photo the picture reader refuses is reported with the reader's reason, whatever kind of file
// it is (a named pipe and a folder are files that exist too); the picture keeps what it showed.
TEST_F(BackRenderPhotoTest, UnreadablePhotoKeepsThePreviousPictureOrGivesTheFallback)
{
    const QString damaged = dir.filePath("damaged.jpg");
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture at all");
    }
    const QString unknown = Photo("photo.png", 10, 10);   // a bitmap's bytes under another name
    const QString pipe = dir.filePath("pipe.jpg");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    const QString folder = dir.filePath("folder.bmp");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString unreadable = QStringLiteral(" could not be read: ");
    const struct {
        QString path;
        QString error;
    } refused[] = {
        {damaged, QStringLiteral("The picture \"damaged.jpg\"") + unreadable + QStringLiteral("The file is not a picture.")},
        {unknown, QStringLiteral("Unknown picture file extension (.png)")},
        {pipe, QStringLiteral("The picture \"pipe.jpg\"") + unreadable + QStringLiteral("The file is not a regular file.")},
        {folder, QStringLiteral("The picture \"folder.bmp\"") + unreadable + QStringLiteral("The file is not a regular file.")},
    };

    // Nothing rendered yet: the fallback colour, and the error.
    for (const auto &r : refused) {
        SCOPED_TRACE(r.path.toStdString());
        TBackgroundRenderer fresh;
        const TRenderOutcome first = fresh.RenderBackground(PhotoSettings(r.path));
        EXPECT_EQ(first.error, r.error);
        EXPECT_EQ(At(fresh.picture(), 200, 200), (TRgb{236, 233, 216}));
        EXPECT_TRUE(fresh.LastPhotoName.isEmpty());
    }

    // After a picture: it stays as it was, whole.
    TBackgroundSettings single = FillOnly();
    single.Fill = bfSingle;
    single.SingleColour = Colour(1, 2, 3);
    single.Width = 100;
    renderer.RenderBackground(single);
    const QImage before = renderer.picture().copy();
    for (const auto &r : refused) {
        SCOPED_TRACE(r.path.toStdString());
        const TRenderOutcome outcome = renderer.RenderBackground(PhotoSettings(r.path));
        EXPECT_EQ(outcome.error, r.error);
        EXPECT_FALSE(outcome.sizeFromPhoto);
        EXPECT_EQ(renderer.picture(), before);
        EXPECT_EQ(renderer.WizardPixels.Width, 100);
    }
}

} // namespace
