// The background renderer behind the Background Wizard: builds a menu background picture pixel by
// pixel from a size, a fill (photo, one colour or a two-colour gradient), a shaded border and a
// banner strip with a title and an optional drop shadow.
//
// All pixel work goes through the pixel rows WizardPixels, which hold the picture without its
// title; the work picture (WizardPixels with the title drawn on it) is what the wizard's preview
// shows and what Finish hands over. Every channel is mixed in double precision and truncated
// toward zero, in the order the formulas are written, so results are the same on every machine.
// Nothing is written outside the picture.
//
// No widgets here: the wizard reads its controls into TBackgroundSettings and applies what the
// renderer reports back (the size a photo set, a photo that could not be read).
#pragma once

#include "MenuType.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

// Ranges of the picture size bars; a photo with the lock sets the size within them.
constexpr int MinBackgroundWidth = 60, MaxBackgroundWidth = 800;
constexpr int MinBackgroundHeight = 40, MaxBackgroundHeight = 600;
// The colour of a photo fill whose file does not exist ($00D8E9EC).
constexpr TColor MissingPhotoColour = 0x00D8E9EC;

enum TBackgroundFill : int { bfPhoto = 0, bfSingle = 1, bfGradient = 2 };
enum TBorderStyle : int { bsNone = 0, bsBevelled = 1, bsRounded = 2 };
enum TBannerFill : int { bnNone = 0, bnSingle = 1, bnGradient = 2 };
// Directions of the background gradient (index of its list; -1 none selected).
enum : int { gdDiagonalLeftToRight = 0, gdVertical = 1, gdDiagonalRightToLeft = 2, gdHorizontal = 3 };
// Directions of the banner gradient (index of its list; -1 none selected).
enum : int {
    bdCenterOut = 0, bdOutsideIn = 1, bdVertical = 2, bdHorizontal = 3,
    bdDiagonalRightToLeft = 4, bdDiagonalLeftToRight = 5
};
enum : int { tlLeft = 0, tlCenter = 1, tlRight = 2 };

// Everything a render reads; the defaults are those the wizard opens with. Colours are TColor
// ($00BBGGRR).
struct TBackgroundSettings {
    int Width = 440;
    int Height = 320;
    int Fill = bfGradient;
    QString PhotoFile;
    bool LockAspect = true;
    TColor SingleColour = 0x00FEFCFC;
    TColor GradientFrom = 0x00FEFCFC;
    TColor GradientTo = 0x00DDEFF2;
    int GradientDirection = gdVertical;
    int Border = bsRounded;
    int BorderThickness = 6;

    QString Title;
    QString TitleFontName = QStringLiteral("Arial");
    int TitleSize = 18;                 // points; below 1 (no number in the size box) means 18
    TColor TitleColour = 0x00FFFFFF;
    bool Bold = false, Italic = false, Underline = false, Shadow = false;
    int ShadowDepth = 1;
    int TitleAlignment = tlLeft;

    int BannerFill = bnGradient;
    TColor BannerColour = 0x00CC6600;
    TColor BannerFrom = 0x00FF9900;
    TColor BannerTo = 0x00FFE2B4;
    int BannerDirection = bdHorizontal;
    bool Fade = false;
    bool BannerBorder = false;          // "Single"
    TColor BannerBorderColour = 0x00663333;
    bool Box = false;
    int BannerBorderThickness = 1;
};

// What a full render reports to the wizard.
struct TRenderOutcome {
    bool sizeFromPhoto = false;   // a newly loaded photo with the lock set the size:
    int width = 0, height = 0;    // the bars take these positions
    QString error;                // a photo that could not be read (the previous picture stays)
};

// A picture as pixel words $00RRGGBB, row by row: column x of row y at Words[y * Stride + x].
// One spare column and one spare row beyond the picture are never written.
struct TPixelRows {
    int Width = 0, Height = 0, Stride = 0;
    std::vector<std::uint32_t> Words;

    std::uint32_t *row(int y) { return Words.data() + std::size_t(y) * std::size_t(Stride); }
    const std::uint32_t *row(int y) const { return Words.data() + std::size_t(y) * std::size_t(Stride); }
    std::uint32_t &at(int x, int y) { return row(y)[x]; }
    // Width x Height with the spare column and row; the words keep no meaning.
    void resize(int width, int height);
};

class TBackgroundRenderer {
public:
    TPixelRows WizardPixels;            // the picture under construction, without its title
    QImage WorkPicture;                 // WizardPixels with the title: what the preview shows
    int RingCount = 0;                  // border rings of the last full render
    QImage SourceBitmap;                // the photo loaded last, 32-bit
    QImage ResampledBitmap;             // that photo at the picture size
    QString LastPhotoName;
    int LastPhotoWidth = 0, LastPhotoHeight = 0;

    // The full render: fill, border, banner and title.
    TRenderOutcome RenderBackground(const TBackgroundSettings &settings);
    // Redraws only the title (and its shadow) over the pixels of the last full render.
    void RenderBannerTitle(const TBackgroundSettings &settings);

    const QImage &picture() const { return WorkPicture; }

private:
    void FillPhoto(const TBackgroundSettings &s, const QImage &photo, TRenderOutcome &outcome);
    void FillGradient(const TBackgroundSettings &s);
    void FillColour(TColor colour);
    void ShadeBorder(const TBackgroundSettings &s);
    void RenderBanner(const TBackgroundSettings &s);
    void WritePixels();

    // Style bits of the title font as the last title left them: the banner's height is measured
    // before the title sets this render's styles.
    std::uint8_t canvasStyle_ = 0;
};

// The title font: the family through the shared substitution, the size in points (at most 1000)
// at 96 DPI, the style bits (fsBold, fsItalic, fsUnderline).
class QFont;
QFont BackgroundTitleFont(const QString &name, int points, std::uint8_t style);
