// The background renderer: fill, shaded border, banner and title, pixel by pixel in the pixel
// rows, every mix per channel in double precision and truncated toward zero.
#include "backrender.h"

#include "CoreGraphics.h"
#include "QtValues.h"
#include "ZindleUtils.h"
#include "picturefile.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

struct TChannels {
    double r, g, b;
};

TChannels ChannelsOfColour(TColor colour)
{
    const auto c = std::uint32_t(ColorToRGB(colour));
    return {double(c & 0xFF), double((c >> 8) & 0xFF), double((c >> 16) & 0xFF)};
}

TChannels ChannelsOfWord(std::uint32_t word)
{
    return {double((word >> 16) & 0xFF), double((word >> 8) & 0xFF), double(word & 0xFF)};
}

// A pixel word from three channel values: the low 8 bits of each.
std::uint32_t Word(int r, int g, int b)
{
    return (std::uint32_t(r) & 0xFF) << 16 | (std::uint32_t(g) & 0xFF) << 8 | (std::uint32_t(b) & 0xFF);
}

std::uint32_t WordOfColour(TColor colour)
{
    const TChannels c = ChannelsOfColour(colour);
    return Word(int(c.r), int(c.g), int(c.b));
}

// c2 x t + (1 - t) x c1 per channel.
std::uint32_t Mix(const TChannels &c1, const TChannels &c2, double t)
{
    return Word(int(c2.r * t + (1 - t) * c1.r), int(c2.g * t + (1 - t) * c1.g), int(c2.b * t + (1 - t) * c1.b));
}

// The device titles are measured on. Title sizes are given in pixels, so any device measures
// them as the work picture draws them.
const QImage &MetricsDevice()
{
    static const QImage device(1, 1, QImage::Format_RGB32);
    return device;
}

// The most memory a decoded photo may take (4 bytes a pixel).
constexpr qint64 PhotoMemoryBudget = qint64(256) << 20;

// Reads a photo named as one of the offered kinds (bitmap or JPEG), with the decoder its content
// calls for, refusing one whose data end before the end of the picture.
bool ReadPhoto(const QString &name, QImage &photo, QString &error)
{
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix != QLatin1String("bmp") && suffix != QLatin1String("jpg") && suffix != QLatin1String("jpeg")) {
        error = QStringLiteral("Unknown picture file extension (.%1)").arg(QFileInfo(name).suffix());
        return false;
    }
    TPictureRead read = ReadPictureFile(name, PhotoMemoryBudget);
    if (read.picture.isNull() || read.picture.width() < 1 || read.picture.height() < 1) {
        QString reason = read.reason;
        if (reason.endsWith(QLatin1Char('.')))
            reason.chop(1);
        error = QStringLiteral("The picture \"%1\" could not be read: %2.").arg(QFileInfo(name).fileName(), reason);
        return false;
    }
    photo = std::move(read.picture);
    return true;
}

// A photo's name gives a file of any kind (a link is followed).
bool PhotoExists(const QString &name)
{
    return !name.isEmpty() && QFileInfo::exists(name);
}

} // namespace

QFont BackgroundTitleFont(const QString &name, int points, std::uint8_t style)
{
    if (points < 1)
        points = 18;
    return MenuFont(ToAnsi(name), std::min(points, 1000), style);
}

void TPixelRows::resize(int width, int height)
{
    if (width == Width && height == Height && !Words.empty())
        return;
    Width = width;
    Height = height;
    Stride = width + 1;
    Words.assign(std::size_t(width + 1) * std::size_t(height + 1), 0);
}

void TBackgroundRenderer::WritePixels()
{
    const int w = WizardPixels.Width, h = WizardPixels.Height;
    if (WorkPicture.width() != w || WorkPicture.height() != h || WorkPicture.format() != QImage::Format_RGB32)
        WorkPicture = QImage(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t *in = WizardPixels.row(y);
        auto *out = reinterpret_cast<std::uint32_t *>(WorkPicture.scanLine(y));
        for (int x = 0; x < w; ++x)
            out[x] = in[x] | 0xFF000000u;
    }
}

void TBackgroundRenderer::FillColour(TColor colour)
{
    const std::uint32_t word = WordOfColour(colour);
    for (int y = 0; y < WizardPixels.Height; ++y)
        std::fill_n(WizardPixels.row(y), WizardPixels.Width, word);
}

TRenderOutcome TBackgroundRenderer::RenderBackground(const TBackgroundSettings &s)
{
    TRenderOutcome outcome;
    const int fill = s.Fill == bfSingle || s.Fill == bfGradient ? s.Fill : bfPhoto;
    QImage photo;
    bool photoFailed = false;
    // Whatever kind of file the name gives (a named pipe, a folder) goes to the picture reader,
    // which refuses all but a picture with its reason; only a name that gives nothing is missing.
    if (fill == bfPhoto && PhotoExists(s.PhotoFile) && s.PhotoFile != LastPhotoName) {
        // Read before anything changes, so that a photo that cannot be read leaves the picture.
        if (!ReadPhoto(s.PhotoFile, photo, outcome.error)) {
            if (!WorkPicture.isNull())
                return outcome;
            photoFailed = true;
        }
    }

    WizardPixels.resize(std::clamp(s.Width, 1, 16384), std::clamp(s.Height, 1, 16384));
    if (photoFailed)
        FillColour(MissingPhotoColour);
    else if (fill == bfPhoto)
        FillPhoto(s, photo, outcome);
    else if (fill == bfSingle)
        FillColour(s.SingleColour);
    else
        FillGradient(s);
    ShadeBorder(s);
    RenderBanner(s);
    return outcome;
}

void TBackgroundRenderer::FillPhoto(const TBackgroundSettings &s, const QImage &photo, TRenderOutcome &outcome)
{
    const QString &name = s.PhotoFile;
    if (!PhotoExists(name)) {
        FillColour(MissingPhotoColour);
        return;
    }
    int w = WizardPixels.Width, h = WizardPixels.Height;
    if (name != LastPhotoName) {
        if (s.LockAspect) {
            w = std::clamp(photo.width(), MinBackgroundWidth, MaxBackgroundWidth);
            const double proportional = double(photo.height()) / photo.width() * w;
            h = std::clamp(int(std::nearbyint(proportional)), MinBackgroundHeight, MaxBackgroundHeight);
            outcome.sizeFromPhoto = true;
            outcome.width = w;
            outcome.height = h;
            WizardPixels.resize(w, h);
        }
        SourceBitmap = photo.convertToFormat(QImage::Format_RGB32);
        ResampleBitmap(SourceBitmap, ResampledBitmap, w, h, true);
    } else if (w != LastPhotoWidth || h != LastPhotoHeight) {
        ResampleBitmap(SourceBitmap, ResampledBitmap, w, h, false);
    }
    LastPhotoName = name;
    LastPhotoWidth = w;
    LastPhotoHeight = h;
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const std::uint32_t *>(ResampledBitmap.constScanLine(y));
        std::uint32_t *out = WizardPixels.row(y);
        for (int x = 0; x < w; ++x)
            out[x] = line[x] & 0x00FFFFFFu;
    }
}

void TBackgroundRenderer::FillGradient(const TBackgroundSettings &s)
{
    const TChannels c1 = ChannelsOfColour(s.GradientFrom), c2 = ChannelsOfColour(s.GradientTo);
    const int w = WizardPixels.Width, h = WizardPixels.Height;
    const double W = w, H = h;
    // t depends on one number per direction (the row, the column, or a sum of both), so each
    // distinct word is mixed once and copied where it belongs.
    std::vector<std::uint32_t> words;
    switch (s.GradientDirection) {
    case gdVertical:
        for (int y = 0; y < h; ++y)
            std::fill_n(WizardPixels.row(y), w, Mix(c1, c2, y / H));
        break;
    case gdHorizontal:
        words.resize(std::size_t(w));
        for (int x = 0; x < w; ++x)
            words[std::size_t(x)] = Mix(c1, c2, x / W);
        for (int y = 0; y < h; ++y)
            std::copy(words.begin(), words.end(), WizardPixels.row(y));
        break;
    case gdDiagonalLeftToRight:
        // t = (x + y) / (W + H): row y is the run of words from y on.
        words.resize(std::size_t(w + h));
        for (int k = 0; k < w + h; ++k)
            words[std::size_t(k)] = Mix(c1, c2, k / (W + H));
        for (int y = 0; y < h; ++y)
            std::copy_n(words.begin() + y, w, WizardPixels.row(y));
        break;
    case gdDiagonalRightToLeft:
        // t = (W - x + y) / (W + H): row y runs backwards from W + y.
        words.resize(std::size_t(w + h + 1));
        for (int k = 0; k <= w + h; ++k)
            words[std::size_t(k)] = Mix(c1, c2, k / (W + H));
        for (int y = 0; y < h; ++y) {
            std::uint32_t *out = WizardPixels.row(y);
            for (int x = 0; x < w; ++x)
                out[x] = words[std::size_t(w - x + y)];
        }
        break;
    default:
        FillColour(s.GradientFrom);   // t = 0 everywhere
        break;
    }
}

void TBackgroundRenderer::ShadeBorder(const TBackgroundSettings &s)
{
    if (s.Border != bsBevelled && s.Border != bsRounded) {
        RingCount = 0;
        return;
    }
    const int w = WizardPixels.Width, h = WizardPixels.Height;
    RingCount = std::max(0, std::min({s.BorderThickness, w / 2, h / 2}));
    auto shade = [&](int x, int y, double k, bool lighten) {
        if (x < 0 || x >= w || y < 0 || y >= h)
            return;
        std::uint32_t &word = WizardPixels.at(x, y);
        const TChannels c = ChannelsOfWord(word);
        if (lighten)
            word = Word(int(c.r * k + (1 - k) * 255), int(c.g * k + (1 - k) * 255), int(c.b * k + (1 - k) * 255));
        else
            word = Word(int(c.r * k), int(c.g * k), int(c.b * k));
    };
    auto weight = [&](int ring) { return s.Border == bsBevelled ? 0.5 : double(ring) / RingCount; };
    for (int i = 0; i < RingCount; ++i) {
        const double k = weight(i);
        for (int x = i; x <= w - 1 - i; ++x) {
            shade(x, i, k, true);
            shade(x, h - 1 - i, k, false);
        }
    }
    for (int i = 0; i < RingCount; ++i) {
        const double k = weight(i);
        for (int y = i; y <= h - 1 - i; ++y) {
            shade(i, y, k, true);
            shade(w - 1 - i, y, k, false);
        }
    }
}

void TBackgroundRenderer::RenderBanner(const TBackgroundSettings &s)
{
    const int w = WizardPixels.Width, h = WizardPixels.Height;
    const int r = RingCount, bt = s.BannerBorderThickness;
    const QFontMetrics measure(BackgroundTitleFont(s.TitleFontName, s.TitleSize, canvasStyle_), &MetricsDevice());
    int x0 = r + 3, x1 = w - r - 4, y0 = r + 3, y1 = r + 7 + measure.height();
    if (s.BannerBorder) {
        y0 += bt;
        y1 += bt;
        if (s.Box) {
            x0 += bt;
            x1 -= bt;
        }
    }
    // The picture's columns and rows within [x0, x1] and [y0, y1].
    const auto firstColumn = [](int from) { return std::max(from, 0); };
    const auto lastColumn = [w](int to) { return std::min(to, w - 1); };
    const auto firstRow = [](int from) { return std::max(from, 0); };
    const auto lastRow = [h](int to) { return std::min(to, h - 1); };

    if (s.BannerFill == bnSingle) {
        const std::uint32_t word = WordOfColour(s.BannerColour);
        for (int y = firstRow(y0); y <= lastRow(y1); ++y)
            for (int x = firstColumn(x0); x <= lastColumn(x1); ++x)
                WizardPixels.at(x, y) = word;
    } else if (s.BannerFill == bnGradient) {
        if (s.BannerDirection == bdVertical && s.Fade)
            y1 = int(y1 * 1.5);
        const TChannels c1 = ChannelsOfColour(s.BannerFrom), fixedC2 = ChannelsOfColour(s.BannerTo);
        const double DX = x1 - x0, DY = y1 - y0;
        double t = 0;
        for (int y = firstRow(y0); y <= lastRow(y1); ++y) {
            for (int x = firstColumn(x0); x <= lastColumn(x1); ++x) {
                const double dx = x - x0, dy = y - y0;
                switch (s.BannerDirection) {
                case bdCenterOut:
                case bdOutsideIn: {
                    // A strip one pixel wide or high has no centre to measure from.
                    if (DX / 2 == 0 || DY / 2 == 0) {
                        t = 0;
                        break;
                    }
                    const double centreOut = (std::abs(dx - DX / 2) / (DX / 2) + std::abs(dy - DY / 2) / (DY / 2)) / 2;
                    t = s.BannerDirection == bdCenterOut ? centreOut : 1 - centreOut;
                    break;
                }
                case bdVertical: t = DY == 0 ? 0 : dy / DY; break;
                case bdHorizontal: t = DX == 0 ? 0 : dx / DX; break;
                case bdDiagonalRightToLeft: t = DX + DY == 0 ? 0 : (dx + dy) / (DX + DY); break;
                case bdDiagonalLeftToRight: t = DX + DY == 0 ? 0 : 1 - (dx + dy) / (DX + DY); break;
                default: break;
                }
                std::uint32_t &word = WizardPixels.at(x, y);
                word = Mix(c1, s.Fade ? ChannelsOfWord(word) : fixedC2, t);
            }
        }
    }

    if (s.BannerBorder) {
        const std::uint32_t word = WordOfColour(s.BannerBorderColour);
        auto put = [&](int x, int y) {
            if (x >= 0 && x < w && y >= 0 && y < h)
                WizardPixels.at(x, y) = word;
        };
        for (int k = 0; k < bt; ++k) {
            for (int x = firstColumn(x0); x <= lastColumn(x1); ++x) {
                put(x, y0 - 1 - k);
                put(x, y1 + 1 + k);
            }
            if (s.Box) {
                for (int y = firstRow(y0 - bt); y <= lastRow(y1 + bt); ++y) {
                    put(x0 - 1 - k, y);
                    put(x1 + 1 + k, y);
                }
            }
        }
    }
    RenderBannerTitle(s);
}

void TBackgroundRenderer::RenderBannerTitle(const TBackgroundSettings &s)
{
    if (WizardPixels.Width < 1 || WizardPixels.Height < 1)   // nothing rendered yet
        return;
    const int w = WizardPixels.Width, h = WizardPixels.Height;
    const int r = RingCount, bt = s.BannerBorderThickness;
    const std::uint8_t style =
        std::uint8_t((s.Bold ? fsBold : 0) | (s.Italic ? fsItalic : 0) | (s.Underline ? fsUnderline : 0));
    // The styles take effect from here on: the title and the next banner measure use them.
    canvasStyle_ = style;
    const QFont titleFont = BackgroundTitleFont(s.TitleFontName, s.TitleSize, style);
    const QFontMetrics titleMeasure(titleFont, &MetricsDevice());
    const int textWidth = titleMeasure.horizontalAdvance(s.Title);
    int y = r + 5 + (s.BannerBorder ? bt : 0);
    int x = r + 9;
    if (s.TitleAlignment == tlCenter)
        x = (w - textWidth) / 2;
    else if (s.TitleAlignment == tlRight)
        x = w - textWidth - (r + 7);
    if (s.BannerBorder && s.Box)
        x += bt;

    if (s.Shadow) {
        // Black title on white, d pixels down and right: under its ink the picture keeps 66 %.
        const int d = s.ShadowDepth;
        QImage mask(w, h, QImage::Format_RGB32);
        mask.fill(Qt::white);
        {
            QPainter painter(&mask);
            painter.setFont(titleFont);
            painter.setPen(Qt::black);
            painter.drawText(x + d, y + d + titleMeasure.ascent(), s.Title);
        }
        const int last = std::min(y + d + titleMeasure.height(), h - 1);
        for (int row = std::max(y + d, 0); row <= last; ++row) {
            const auto *line = reinterpret_cast<const std::uint32_t *>(mask.constScanLine(row));
            std::uint32_t *out = WizardPixels.row(row);
            for (int column = std::max(x + d, 0); column < w; ++column) {
                const double m = line[column] & 0xFF;
                const double f = 0.66 + 0.34 * m / 255;
                const TChannels c = ChannelsOfWord(out[column]);
                out[column] = Word(int(c.r * f), int(c.g * f), int(c.b * f));
            }
        }
    }

    WritePixels();
    QPainter painter(&WorkPicture);
    painter.setFont(titleFont);
    painter.setPen(QColorFromTColor(s.TitleColour));
    painter.drawText(x, y + titleMeasure.ascent(), s.Title);
}
