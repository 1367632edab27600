// The shape string: the runs of transparent background pixels, row by row, as text of
// four-digit decimal fields. "NULL" when the menu has no transparent colour.
//
//   W H  then per row y (1-based) with transparent pixels: ["Y" y when y differs from the row
//   of the last mark, which starts as 1] and each run as x0 x1 (0-based, x1 just after the run).
#include "mdlfilebin.h"

#include "PixelWords.h"
#include "ZindleUtils.h"

#include <cstdio>

namespace {
constexpr int MaxShapeSide = 9999;   // every number must fit four digits

void appendField(QByteArray &shape, int value)
{
    char field[16];   // room for any int, although every value here has four digits
    std::snprintf(field, sizeof field, "%.4d", value);
    shape.append(field, 4);
}
} // namespace

void MakeShapeString(const QImage &picture, int colourIndex, QByteArray &shape, const QByteArray &fourthBytes)
{
    // Only the 15 palette colours 1..15 can be a transparent colour; any other index means none.
    if (colourIndex <= 0 || colourIndex > 15) {
        shape = "NULL";
        return;
    }
    bool alpha = false;
    const QImage source = pixelwords::wordSource(picture, alpha);
    const int w = source.isNull() ? 0 : source.width();
    const int h = source.isNull() ? 0 : source.height();
    // A picture too large for four-digit fields cannot be described; saves refuse such a
    // background beforehand, and here it is left whole rather than described wrongly.
    if (w > MaxShapeSide || h > MaxShapeSide) {
        shape = "NULL";
        return;
    }
    // The pixel word of the colour: $00RRGGBB with a fourth byte of 0, so a pixel that is not
    // fully opaque never matches.
    const std::uint32_t transparent = SwapRedBlue(std::uint32_t(QBColor(colourIndex)));
    const bool stored = !alpha && fourthBytes.size() == qsizetype(w) * h;
    auto wordAt = [&](const std::uint32_t *line, int x, int y) {
        const std::uint32_t word = pixelwords::toWord(line[x], alpha);
        return stored ? word | std::uint32_t(std::uint8_t(fourthBytes[qsizetype(y) * w + x])) << 24 : word;
    };

    QByteArray out;
    appendField(out, w);
    appendField(out, h);
    int lastMark = 1;
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const std::uint32_t *>(source.constScanLine(y));
        int x = 0;
        while (x < w) {
            if (wordAt(line, x, y) != transparent) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < w && wordAt(line, x, y) == transparent)
                ++x;
            if (y + 1 != lastMark) {
                out.append('Y');
                appendField(out, y + 1);
                lastMark = y + 1;
            }
            appendField(out, start);
            appendField(out, x);
        }
    }
    shape = out;
}
