// The colour chooser's arithmetic.
#include "colourfield.h"

#include "ZindleUtils.h"

#include <algorithm>
#include <cmath>

namespace colour_field {

const char *const PaletteTexts[PaletteCount] = {
    "064000000", "128000000", "255000000", "255064064", "255128128",   // column 1
    "064032000", "128064000", "255128000", "255192064", "255255128",   // column 2
    "064064000", "128128000", "255255000", "25525564",  "255255128",   // column 3
    "000064000", "000128000", "000255000", "064255064", "128255128",   // column 4
    "000064064", "000128128", "000255255", "064255255", "128255255",   // column 5
    "000000064", "000000128", "000000255", "064064255", "128128255",   // column 6
    "064000064", "128000128", "255000255", "255064255", "255128255",   // column 7
};

TColor PaletteTextColour(const QString &text)
{
    // QString::mid gives a shorter or empty group on a short text, and toInt gives 0 for a group
    // it cannot read. For example, "255128000" gives red 255, green 128, blue 0.
    return ColourOf(text.mid(0, 3).toInt(), text.mid(3, 3).toInt(), text.mid(6, 3).toInt());
}

TColor PaletteColour(int swatch)
{
    // A swatch outside 1..35 gives 0, which is black.
    if (swatch < 1 || swatch > PaletteCount)
        return 0;
    return PaletteTextColour(QLatin1String(PaletteTexts[swatch - 1]));
}

namespace {
std::uint32_t Word(int red, int green, int blue)
{
    // Each channel is taken to be in 0..255; a larger value would spill into the next channel's
    // bits.
    return (std::uint32_t(red) << 16) | (std::uint32_t(green) << 8) | std::uint32_t(blue);
}

void SizeArray(TBmpArray &a)
{
    a.Width = FieldWidth;
    a.Height = FieldHeight;
    // Pixels is indexed [x][y], a column of FieldHeight words for each x, and every word starts at
    // zero.
    a.Pixels.assign(FieldWidth, std::vector<std::uint32_t>(FieldHeight, 0));
}
} // namespace

std::uint32_t HueWord(int column)
{
    // Column 45 is segment 1 with k 6: up is int(38.25) = 38 and down is int(216.75) = 216, giving
    // red 216, green 255, blue 0. Column 239 has k 40, so down is 0 and the colour is pure red.
    const int segment = column / 40;
    const int k = column % 40 + 1;
    const int up = int(double(k) / 40 * 255);
    const int down = int(double(40 - k) / 40 * 255);
    switch (segment) {
    case 0: return Word(255, up, 0);
    case 1: return Word(down, 255, 0);
    case 2: return Word(0, 255, up);
    case 3: return Word(0, down, 255);
    case 4: return Word(up, 0, 255);
    default: return Word(255, 0, down);
    }
}

void BuildHueField(TBmpArray &hueField)
{
    SizeArray(hueField);
    // mid is 71. Row 1 has f = 70/71 towards white; row 71 (array row 70) has f = 0 and shows the
    // pure hue; row 140 has f = -69/71, whose size leads towards black.
    const int mid = FieldHeight / 2 + 1;
    for (int y = 1; y <= FieldHeight; ++y) {
        double f = double(mid - y) / mid;
        const double target = f > 0 ? 255 : 0;
        f = std::fabs(f);
        for (int x = 0; x < FieldWidth; ++x) {
            const std::uint32_t hue = HueWord(x);
            const auto channel = [f, target](std::uint32_t c) { return int((1 - f) * double(c) + target * f); };
            hueField.Pixels[x][y - 1] = Word(channel((hue >> 16) & 0xFF), channel((hue >> 8) & 0xFF), channel(hue & 0xFF));
        }
    }
}

void BuildGreyPlane(TBmpArray &greyPlane)
{
    SizeArray(greyPlane);
    for (int y = 1; y <= FieldHeight; ++y) {
        // Row 1 gives int(253.18) = 253 and row 140 gives 0.
        const int grey = int((1 - double(y) / FieldHeight) * 255);
        for (int x = 0; x < FieldWidth; ++x)
            greyPlane.Pixels[x][y - 1] = Word(grey, grey, grey);
    }
}

void MixSaturation(const TBmpArray &hueField, const TBmpArray &greyPlane, double saturation, TBmpArray &result)
{
    // The result is resized only when its size differs. hueField and greyPlane must already be
    // built, since both are read at every [x][y] of the field.
    if (result.Width != FieldWidth || result.Height != FieldHeight || int(result.Pixels.size()) < FieldWidth)
        SizeArray(result);
    const double s = saturation;
    for (int x = 0; x < FieldWidth; ++x) {
        for (int y = 0; y < FieldHeight; ++y) {
            const std::uint32_t hue = hueField.Pixels[x][y];
            const std::uint32_t grey = greyPlane.Pixels[x][y];
            // A saturation of 1 gives the hue and 0 gives the grey. For example, hue 200 and grey
            // 100 at 0.5 give 150.
            const auto mix = [s](std::uint32_t h, std::uint32_t g) { return int(double(h) * s + (1 - s) * double(g)); };
            result.Pixels[x][y] = Word(mix((hue >> 16) & 0xFF, (grey >> 16) & 0xFF), mix((hue >> 8) & 0xFF, (grey >> 8) & 0xFF),
                                       mix(hue & 0xFF, grey & 0xFF));
        }
    }
}

QPoint HoldInField(QPoint at)
{
    return QPoint(std::clamp(at.x(), 0, FieldWidth - 1), std::clamp(at.y(), 0, FieldHeight - 1));
}

int NextCustomSwatch(int selectedSwatch, bool justAdded)
{
    // With swatch 10 selected the result is 36. With 38 selected and justAdded it is 39. With 42
    // selected and justAdded, 43 wraps back to 36.
    int next = selectedSwatch;
    if (next < FirstCustomSwatch)
        next = FirstCustomSwatch;
    else if (justAdded)
        ++next;
    if (next > LastCustomSwatch)
        next = FirstCustomSwatch;
    return next;
}

TColor ResetCustomColour(int i)
{
    // i 0 gives 255, i 1 gives int(212.5) = 212, and i 6 gives 0.
    const int v = int((6 - i) * 42.5);
    return ColourOf(v, v, v);
}

TChannelEntry CheckChannelText(const QString &text, int lastValue)
{
    TChannelEntry entry;
    std::int32_t value = 0;
    // If either check fails, the last valid value is put back in the edit, with a beep.
    if (!IsNumeric(text) || !NumericValue(text, value)) {
        entry.value = lastValue;
        entry.beep = true;
        entry.replace = true;
        return entry;
    }
    entry.value = value;
    // "300" becomes 255 and "-5" becomes 0, both with a beep and a replaced text. A value in
    // 0..255 is kept as typed, without a beep.
    if (value > 255) {
        entry.value = 255;
        entry.beep = entry.replace = true;
    } else if (value < 0) {
        entry.value = 0;
        entry.beep = entry.replace = true;
    }
    return entry;
}

} // namespace colour_field
