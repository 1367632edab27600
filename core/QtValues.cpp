/*
 * Converts menu values to Qt values and back: colours between TColor and QColor, point sizes and
 * pixels at 96 DPI, fonts with family substitution and style bits, stored alignment codes, and
 * label texts with "&" accelerators. The font builders form a chain: AskedMenuFont sets the stored
 * name, size and style on a base font, and WithSubstitutedFamily then adds the drawing family in
 * front. MenuFontName and the other readers reverse that chain, reading the stored name back from
 * the second family.
 */
#include "QtValues.h"

#include "FontSubstitution.h"
#include "ZindleUtils.h"

#include <QPainter>
#include <QStringList>

// ---- Colours ------------------------------------------------------------------------------

QColor QColorFromTColor(TColor colour)
{
    // ColorToRGB resolves system colours first; the result holds red in its low byte, then green,
    // then blue.
    const auto rgb = static_cast<std::uint32_t>(ColorToRGB(colour));
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

TColor TColorFromQColor(const QColor &colour)
{
    // The inverse packing; alpha is dropped, so a translucent colour comes back opaque.
    return TColor(colour.red() | (colour.green() << 8) | (colour.blue() << 16));
}

QPalette PaletteWithTextColour(QPalette palette, TColor colour)
{
    const QColor text = QColorFromTColor(colour);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::ButtonText, text);
    return palette;
}

TColor TextColourOf(const QPalette &palette)
{
    return TColorFromQColor(palette.color(QPalette::WindowText));
}

// ---- Fonts --------------------------------------------------------------------------------

int PixelsFromPoints(int points)
{
    // Adding half of 72 before dividing rounds to nearest: 10 * 96 = 960, (960 + 36) / 72 = 13;
    // negative values mirror this, so -10 gives -13.
    const int scaled = points * ScreenDpi;
    return scaled >= 0 ? (scaled + 36) / 72 : -((-scaled + 36) / 72);
}

int PointsFromPixels(int pixels)
{
    const int scaled = pixels * 72;
    // Same rounding the other way: 13 * 72 = 936, (936 + 48) / 96 = 10, giving back the point size
    // that made 13 pixels.
    return scaled >= 0 ? (scaled + ScreenDpi / 2) / ScreenDpi : -((-scaled + ScreenDpi / 2) / ScreenDpi);
}

namespace {
// Sets the family that draws name, keeping name itself in the font when a substitute draws it.
void setMenuFamily(QFont &font, const QString &name)
{
    // When the substitute is the name itself, or there is no name, one family is enough; otherwise
    // the stored name rides second so MenuFontName can return it.
    const QString family = SubstituteFontFamily(name);
    if (family == name || name.isEmpty())
        font.setFamilies({family});
    else
        font.setFamilies({family, name});
}
} // namespace

QFont AskedMenuFont(const QByteArray &name, int size, std::uint8_t style, const QFont &base)
{
    QFont font = base;
    // An empty name leaves base's families untouched, and a size of 0 or less leaves base's size.
    if (!name.isEmpty())
        font.setFamilies({FromAnsi(name)});
    if (size > 0)
        font.setPixelSize(PixelsFromPoints(size));
    // All three style bits are set or cleared, so base's bold, italic and underline never carry
    // over.
    ApplyFontStyleBits(font, style);
    return font;
}

QFont AskedMenuFont(const TFontValues &values, const QFont &base)
{
    std::uint8_t style = 0;
    if (values.Bold)
        style |= fsBold;
    if (values.Italic)
        style |= fsItalic;
    if (values.Underline)
        style |= fsUnderline;
    return AskedMenuFont(values.Name, values.Size, style, base);
}

QFont AskedMenuFontOfPixels(const QByteArray &name, int pixels, std::uint8_t style)
{
    QFont font;
    font.setFamilies({FromAnsi(name)});
    // Without a positive pixel height the default QFont size stays.
    if (pixels > 0)
        font.setPixelSize(pixels);
    ApplyFontStyleBits(font, style);
    return font;
}

QFont WithSubstitutedFamily(const QFont &font)
{
    const QStringList families = font.families();
    // A font with two or more families has been substituted already, and one with none has nothing
    // to substitute, so both come back unchanged.
    if (families.size() != 1)
        return font;
    QFont substituted = font;
    setMenuFamily(substituted, families.first());
    return substituted;
}

QFont MenuFont(const QByteArray &name, int size, std::uint8_t style, const QFont &base)
{
    const QFont asked = AskedMenuFont(name, size, style, base);
    // An empty name kept base's family, which is left as it is.
    return name.isEmpty() ? asked : WithSubstitutedFamily(asked);
}

QFont MenuFont(const TFontValues &values, const QFont &base)
{
    const QFont asked = AskedMenuFont(values, base);
    return values.Name.isEmpty() ? asked : WithSubstitutedFamily(asked);
}

QFont MenuFontOfPixels(const QByteArray &name, int pixels, std::uint8_t style)
{
    return WithSubstitutedFamily(AskedMenuFontOfPixels(name, pixels, style));
}

QByteArray MenuFontName(const QFont &font)
{
    const QStringList families = font.families();
    // The second family is the stored name placed by setMenuFamily; with one family, that one is
    // the name.
    if (families.size() >= 2)
        return ToAnsi(families.at(1));
    return ToAnsi(families.isEmpty() ? font.family() : families.first());
}

int MenuFontSize(const QFont &font)
{
    // A pixel-sized font is turned back into points; with neither size set, 10 is assumed.
    if (font.pixelSize() > 0)
        return PointsFromPixels(font.pixelSize());
    return font.pointSize() > 0 ? font.pointSize() : 10;
}

std::uint8_t FontStyleBits(const QFont &font)
{
    std::uint8_t style = 0;
    if (font.bold())
        style |= fsBold;
    if (font.italic())
        style |= fsItalic;
    if (font.underline())
        style |= fsUnderline;
    return style;
}

void ApplyFontStyleBits(QFont &font, std::uint8_t style)
{
    font.setBold(style & fsBold);
    font.setItalic(style & fsItalic);
    font.setUnderline(style & fsUnderline);
}

TFontValues FontValuesOf(const QFont &font)
{
    TFontValues values;
    values.Name = MenuFontName(font);
    values.Size = MenuFontSize(font);
    const std::uint8_t style = FontStyleBits(font);
    values.Bold = style & fsBold;
    values.Italic = style & fsItalic;
    values.Underline = style & fsUnderline;
    return values;
}

// ---- Alignment ----------------------------------------------------------------------------

Qt::Alignment QtAlignmentFromStored(int stored, Qt::Alignment current)
{
    // Every known code puts the text at the top; an unknown code keeps the caller's alignment.
    switch (stored) {
    case taLeftJustify: return Qt::AlignLeft | Qt::AlignTop;
    case taRightJustify: return Qt::AlignRight | Qt::AlignTop;
    case taCenter: return Qt::AlignHCenter | Qt::AlignTop;
    default: return current;
    }
}

std::uint8_t StoredAlignmentOf(Qt::Alignment alignment)
{
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    // Right is checked before centre; any other horizontal alignment, justify included, is stored
    // as left.
    if (horizontal & Qt::AlignRight)
        return taRightJustify;
    if (horizontal & Qt::AlignHCenter)
        return taCenter;
    return taLeftJustify;
}

QString LabelShownText(const QString &stored)
{
    QString shown;
    shown.reserve(stored.size());
    // "&File" shows "File", "a&&b" shows "a&b"; a single "&" at the very end is dropped.
    for (qsizetype k = 0; k < stored.size(); ++k) {
        if (stored.at(k) == QLatin1Char('&')) {
            if (k + 1 < stored.size() && stored.at(k + 1) == QLatin1Char('&'))
                shown += QLatin1Char('&'), ++k;
            continue;
        }
        shown += stored.at(k);
    }
    return shown;
}

void DrawLabelCaption(QPainter &painter, const TLabelCaption &label, const QString &stored)
{
    QRect place = label.contents.adjusted(label.margin, label.margin, -label.margin, -label.margin);
    // The indent moves only the side the text is aligned to; a centred label gets none.
    if (label.indent > 0) {
        if (label.alignment & Qt::AlignLeft)
            place.setLeft(place.left() + label.indent);
        else if (label.alignment & Qt::AlignRight)
            place.setRight(place.right() - label.indent);
    }
    int flags = int(label.alignment) | Qt::TextShowMnemonic;
    if (label.wordWrap)
        flags |= Qt::TextWordWrap;
    // Qt still drops the "&" characters but draws no underline, so the shown text matches
    // LabelShownText either way.
    if (!label.underline)
        flags |= Qt::TextHideMnemonic;
    painter.drawText(place, flags, stored);
}
