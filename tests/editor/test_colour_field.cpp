// The colour chooser's arithmetic without widgets.
#include "colourfield.h"

#include <gtest/gtest.h>

using namespace colour_field;

namespace {
struct TRgb {
    int r, g, b;
    bool operator==(const TRgb &) const = default;
};
TRgb RgbOfWord(std::uint32_t w) { return {int((w >> 16) & 0xFF), int((w >> 8) & 0xFF), int(w & 0xFF)}; }
TRgb RgbOf(TColor c) { return {RedOf(c), GreenOf(c), BlueOf(c)}; }
void PrintTo(const TRgb &c, std::ostream *os) { *os << "(" << c.r << "," << c.g << "," << c.b << ")"; }
} // namespace

TEST(ColourField, PaletteRunsDownEachColumn)
{
    struct TCase {
        int swatch;
        TRgb rgb;
    } cases[] = {
        {1, {64, 0, 0}},       {2, {128, 0, 0}},     {3, {255, 0, 0}},     {5, {255, 128, 128}},
        {6, {64, 32, 0}},      {9, {255, 192, 64}},  {10, {255, 255, 128}},
        {14, {255, 255, 64}},  // the eight-character entry "25525564"
        {15, {255, 255, 128}}, // the same colour as swatch 10
        {23, {0, 255, 255}},   {28, {0, 0, 255}},    {35, {255, 128, 255}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.swatch);
        EXPECT_EQ(RgbOf(PaletteColour(c.swatch)), c.rgb);
    }
    EXPECT_EQ(PaletteColour(14), TColor(0x40FFFF));
    EXPECT_EQ(PaletteColour(0), 0);
    EXPECT_EQ(PaletteColour(36), 0);
}

TEST(ColourField, HuesBrightnessAndSaturation)
{
    TBmpArray hue, grey, mixed;
    BuildHueField(hue);
    BuildGreyPlane(grey);
    ASSERT_EQ(hue.Width, 240);
    ASSERT_EQ(hue.Height, 140);

    MixSaturation(hue, grey, 1.0, mixed);
    // Array row 70 holds the pure hues.
    struct TCase {
        int column, row;
        TRgb rgb;
    } full[] = {
        {0, 70, {255, 6, 0}}, {39, 70, {255, 255, 0}}, {40, 70, {248, 255, 0}}, {79, 70, {0, 255, 0}},
        {119, 70, {0, 255, 255}}, {159, 70, {0, 0, 255}}, {199, 70, {255, 0, 255}}, {239, 70, {255, 0, 0}},
        // The bottom row fades to black: int(2 / 71 x 255) = 7.
        {239, 139, {7, 0, 0}}, {0, 139, {7, 0, 0}},
        // Half way up: f = 36 / 71 towards white: int(35/71 x 6 + 36/71 x 255) = 132.
        {0, 34, {255, 132, 129}},
    };
    for (const TCase &c : full) {
        SCOPED_TRACE(testing::Message() << c.column << "," << c.row);
        EXPECT_EQ(RgbOfWord(mixed.Pixels[c.column][c.row]), c.rgb);
    }

    // Saturation 0: the grey plane alone; row 70 is int((1 - 71/140) x 255) = 125 throughout.
    MixSaturation(hue, grey, 0.0, mixed);
    for (int x = 0; x < 240; x += 17)
        EXPECT_EQ(RgbOfWord(mixed.Pixels[x][70]), (TRgb{125, 125, 125}));
    EXPECT_EQ(RgbOfWord(mixed.Pixels[5][0]), (TRgb{253, 253, 253}));
    EXPECT_EQ(RgbOfWord(mixed.Pixels[5][139]), (TRgb{0, 0, 0}));

    // Half: int(255 x .5 + .5 x 125) = 190, int(6 x .5 + 62.5) = 65, int(62.5) = 62.
    MixSaturation(hue, grey, 0.5, mixed);
    EXPECT_EQ(RgbOfWord(mixed.Pixels[0][70]), (TRgb{190, 65, 62}));
}

TEST(ColourField, PicksAreHeldInsideTheField)
{
    EXPECT_EQ(HoldInField({-5, 300}), QPoint(0, 139));
    EXPECT_EQ(HoldInField({500, -1}), QPoint(239, 0));
    EXPECT_EQ(HoldInField({120, 70}), QPoint(120, 70));
}

TEST(ColourField, AddFillsTheCustomRowAndWraps)
{
    // No custom swatch selected: the first Add takes slot 1 (swatch 36), the next ones follow.
    int selected = -1;
    bool justAdded = false;
    std::vector<int> filled;
    for (int k = 0; k < 9; ++k) {
        selected = NextCustomSwatch(selected, justAdded);
        justAdded = true;
        filled.push_back(selected);
    }
    EXPECT_EQ(filled, (std::vector<int>{36, 37, 38, 39, 40, 41, 42, 36, 37}));
    EXPECT_EQ(NextCustomSwatch(14, true), 36);   // a palette swatch selected
    EXPECT_EQ(NextCustomSwatch(40, false), 40);  // a custom swatch pressed: that one
    EXPECT_EQ(NextCustomSwatch(42, true), 36);
}

TEST(ColourField, ResetGreysAndChannelCorrections)
{
    const int greys[7] = {255, 212, 170, 127, 85, 42, 0};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(RgbOf(ResetCustomColour(i)), (TRgb{greys[i], greys[i], greys[i]}));

    struct TCase {
        const char *text;
        int value;
        bool beep;
    } cases[] = {
        {"200", 200, false}, {"255", 255, false}, {"0", 0, false}, {" 42", 42, false}, {"$1F", 31, false},
        {"256", 255, true},  {"300", 255, true},  {"-5", 0, true},
        {"a", 77, true}, {"", 77, true}, {"42 ", 77, true}, {"4.2", 77, true},   // the last valid value (77) returns
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.text);
        const TChannelEntry entry = CheckChannelText(QString::fromLatin1(c.text), 77);
        EXPECT_EQ(entry.value, c.value);
        EXPECT_EQ(entry.beep, c.beep);
        EXPECT_EQ(entry.replace, c.beep);
    }
}
