// The formatting tools' pieces without widgets.
#include "formaticons.h"

#include "QtValues.h"
#include "ZindleUtils.h"

#include <QIcon>
#include <QPainter>

namespace {

constexpr QRgb Green = 0xFF00FF00;
constexpr QRgb Magenta = 0xFFFF00FF;
constexpr int IconSize = 16;

// icon drawn over a background of one colour, 32-bit.
QImage OnBackground(const QImage &icon, QRgb background)
{
    // Opaque 16 x 16 canvas filled first, so the icon's transparent parts come out as the
    // background colour.
    QImage out(IconSize, IconSize, QImage::Format_RGB32);
    out.fill(background);
    QPainter painter(&out);
    painter.drawImage(0, 0, icon);
    return out;
}

// The icon with its own transparency, 16 x 16: its soft edges stay soft instead of being mixed
// with a key colour. A pixel of the key colour itself is transparent, as a colour key makes it.
QImage KeyedOut(const QImage &icon, QRgb key)
{
    // The icon is drawn at the origin on a transparent canvas: a larger icon is clipped to 16 x
    // 16, and a smaller one leaves the rest transparent.
    QImage drawn(IconSize, IconSize, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    {
        QPainter painter(&drawn);
        painter.drawImage(0, 0, icon);
    }
    // Un-premultiplied so that each pixel's colour can be compared with the key as plain RGB.
    QImage out = drawn.convertToFormat(QImage::Format_ARGB32);
    // Alpha is forced full before the comparison, so a half-transparent pixel of the key's colour
    // is cleared too.
    for (int y = 0; y < out.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if (qAlpha(row[x]) != 0 && (row[x] | 0xFF000000) == key)
                row[x] = 0;
    }
    return out;
}

QImage IconPicture(const char *name)
{
    // The SVG is rendered at 16 x 16 and turned into a plain ARGB image.
    return EditorIcon(name)
        .pixmap(IconSize, IconSize)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

} // namespace

QIcon EditorIcon(const char *name)
{
    return QIcon(QStringLiteral(":/editor/icons/%1.svg").arg(QLatin1String(name)));
}

QString FontSeparator()
{
    // Twelve copies of one 8-bit character, turned into text by FromAnsi.
    return FromAnsi(QByteArray(12, char(0x97)));
}

QImage ColourBarIcon(const QImage &icon, TColor colour)
{
    const QRgb bar = QColorFromTColor(colour).rgb();
    // The key is magenta for a green bar and green otherwise; pixels of the icon in the key colour
    // become transparent.
    const QRgb mask = bar == Green ? Magenta : Green;
    QImage out = KeyedOut(icon, mask);
    // Rows 12 to 15, the bottom four, are painted solid in the bar colour over the icon.
    for (int y = 12; y < IconSize; ++y)
        for (int x = 0; x < IconSize; ++x)
            out.setPixel(x, y, bar);
    return out;
}

int FontPopularity(const QStringList &rows, const QString &fontName)
{
    for (const QString &row : rows) {
        // Rows read name|percent, and only the two characters after the first bar count:
        // "Arial|85" gives 85 and "Arial|7" gives 7. The first row with the name decides, and an
        // unreadable number gives 0.
        const qsizetype bar = row.indexOf(QLatin1Char('|'));
        if (bar < 0 || row.left(bar) != fontName)
            continue;
        bool ok = false;
        const int percent = row.mid(bar + 1, 2).toInt(&ok);
        return ok ? percent : 0;
    }
    return 0;
}

QString FontPopularityHint(int percent)
{
    if (percent < 10)
        return QStringLiteral("Less than 10% popularity");
    return QString::number(percent) + QStringLiteral("% popularity");
}

QImage FontPopularityBadge(int percent, const QImage &barTemplate, const QImage &rareSign)
{
    if (percent < 10)
        return KeyedOut(rareSign, Magenta);
    double red, green;
    // Above 50, green stays 192 and red falls to 0 at 100 (75 gives red 127.5); at 50 or below,
    // red is 255 and green rises to 192 at 50.
    if (percent > 50) {
        red = (100 - percent) * 5.1;
        green = 192;
    } else {
        red = 255;
        green = percent * 3.84;
    }
    const QImage onBlack = OnBackground(barTemplate, 0xFF000000);
    QImage badge = KeyedOut(barTemplate, Magenta);
    // Higher percents give taller bars: 75 gives top 15 - 11 = 4, so rows 4 to 15 are coloured.
    // qMax keeps a percent above 100 inside the image.
    const int top = 15 - int(percent / 6.4);
    for (int y = qMax(0, top); y <= 15; ++y) {
        for (int x = 3; x <= 12; ++x) {
            // The template drawn on black gives each pixel's intensity in its blue channel. Black
            // pixels keep the keyed template's pixel; the others take the colour scaled by that
            // intensity.
            const QRgb t = onBlack.pixel(x, y) & 0x00FFFFFF;
            if (t == 0)
                continue;
            const double a = qBlue(t) / 255.0;
            badge.setPixel(x, y, qRgb(int(red * a), int(green * a), 0));
        }
    }
    return badge;
}

QStringList FontFamilyNames(const QStringList &families)
{
    QStringList names;
    for (QString family : families) {
        // The foundry is the last bracketed part; the name itself may hold brackets.
        const qsizetype foundry = family.lastIndexOf(QStringLiteral(" ["));
        if (foundry > 0 && family.endsWith(QLatin1Char(']')))
            family.truncate(foundry);
        // Families that match once the foundry is cut are kept once, in the order first seen.
        if (!names.contains(family))
            names << family;
    }
    return names;
}

QImage FontBarTemplate()
{
    // Rendered once per run; each call returns a copy of the same image.
    static const QImage picture = IconPicture("fontbar");   // drawn once, asked for often
    return picture;
}

QImage FontRareSign()
{
    static const QImage picture = IconPicture("fontrare");
    return picture;
}
