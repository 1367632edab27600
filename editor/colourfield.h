// The colour chooser's arithmetic, without widgets: the 35 palette colours, the hue and
// brightness field with its grey plane and the saturation mix, the hold of a pick inside the
// field, the order in which "&Add" fills the custom colours, the greys of "Reset All", and the
// corrections of a typed red, green or blue value.
//
// Colours are TColor values $00BBGGRR; the field's arrays hold pixel words $00RRGGBB.
#pragma once

#include "MenuType.h"
#include "UBmpArray.h"

#include <QPoint>
#include <QString>

#include <cstdint>

namespace colour_field {

constexpr int FieldWidth = 240;
constexpr int FieldHeight = 140;
constexpr int PaletteCount = 35;           // swatches 1..35
constexpr int FirstCustomSwatch = 36;      // swatches 36..42
constexpr int LastCustomSwatch = 42;

// The palette as its list holds it: red, green and blue as three-digit numbers, swatch n at
// index n - 1 (the swatches run down each column of five).
extern const char *const PaletteTexts[PaletteCount];
// The colour of a palette text: characters 1-3, 4-6 and 7-9, each group read as a number (a
// shorter text gives a shorter last group).
TColor PaletteTextColour(const QString &text);
TColor PaletteColour(int swatch);          // 1..35

// The pure hue of a field column 0..239 as a pixel word: red, yellow, green, cyan, blue,
// magenta and back to red, in six segments of 40 columns.
std::uint32_t HueWord(int column);
// The hues faded towards white above the middle row (array row 70) and towards black below it.
void BuildHueField(TBmpArray &hueField);
// The grey of each row: int((1 - y / 140) x 255) for row number y = 1..140.
void BuildGreyPlane(TBmpArray &greyPlane);
// Each channel := int(hue x s + (1 - s) x grey); result is sized like the field.
void MixSaturation(const TBmpArray &hueField, const TBmpArray &greyPlane, double saturation, TBmpArray &result);

// A point of the field held within it: x in 0..239, y in 0..139.
QPoint HoldInField(QPoint at);

// The custom swatch the next "&Add" fills: the first custom slot when no custom swatch is
// selected, the selected one, or the one after it when the last action was an Add (wrapping
// after the seventh).
int NextCustomSwatch(int selectedSwatch, bool justAdded);

// The grey of custom colour i (0..6) after "Reset All": int((6 - i) x 42.5) in all channels.
TColor ResetCustomColour(int i);

// What becomes of a red, green or blue edit's text: not a whole number gives the last valid
// value back, above 255 gives 255, below 0 gives 0; each correction beeps.
struct TChannelEntry {
    int value = 0;        // the value the edit holds afterwards
    bool beep = false;    // a correction was made
    bool replace = false; // the edit's text is to be replaced by value
};
TChannelEntry CheckChannelText(const QString &text, int lastValue);

// The colour value of three channels.
inline TColor ColourOf(int red, int green, int blue) { return TColor(red | (green << 8) | (blue << 16)); }
inline int RedOf(TColor c) { return c & 0xFF; }
inline int GreenOf(TColor c) { return (c >> 8) & 0xFF; }
inline int BlueOf(TColor c) { return (c >> 16) & 0xFF; }
// A pixel word $00RRGGBB as a colour value and back.
inline TColor ColourOfWord(std::uint32_t w) { return ColourOf(int((w >> 16) & 0xFF), int((w >> 8) & 0xFF), int(w & 0xFF)); }

} // namespace colour_field
