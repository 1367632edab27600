// The one place where the values a menu stores become Qt values and back: colours, fonts, style
// bits and alignment. The editor and the runtime both use these, so a menu's texts look alike in
// both programs.
//
// Colours: a TColor is $00BBGGRR. A value with its top bit set names a system colour by its low
// byte (the top byte is $80 in older files and $FF in newer ones; both resolve alike, through
// ColorToRGB).
//
// Fonts: the family goes through the font substitution table (core/FontSubstitution.h); a size
// in points becomes pixels at 96 DPI (size 10 is 13 pixels, 8 is 11), so a text takes the same
// room on every screen. The name the menu stores is kept in the QFont: when a substitute draws
// it, the font's families are {substitute, stored name}; MenuFontName gives the stored name back,
// so a menu saved again keeps the fonts its author chose.
//
// Alignment: stored 0 left, 1 right, 2 centre; the text sits at the top of its label.
//
// Label texts: a label of a menu (a text button's caption, the accessory text and its shadow)
// shows its stored text as plain text by the accelerator rule of labels: "&" marks the letter
// after it and is not shown, "&&" shows one "&". A text button's caption has that letter
// underlined, on the disc and on the editor's design surface alike (DrawLabelCaption); the
// accessory text shows no underline.
#pragma once

#include "MenuType.h"
#include "mdlfilebin.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>

#include <cstdint>

class QPainter;

// ---- Colours ------------------------------------------------------------------------------
QColor QColorFromTColor(TColor colour);
TColor TColorFromQColor(const QColor &colour);
// The palette with the text colour of labels and push buttons set (WindowText, ButtonText).
QPalette PaletteWithTextColour(QPalette palette, TColor colour);
// The text colour of a label's palette (WindowText) as a TColor.
TColor TextColourOf(const QPalette &palette);

// ---- Fonts --------------------------------------------------------------------------------
constexpr int ScreenDpi = 96;
// Points to pixels at 96 DPI, rounded half away from zero (10 -> 13, 8 -> 11); and back
// (pixels -> the one point size that gives them).
int PixelsFromPoints(int points);
int PointsFromPixels(int pixels);

// The font of a menu value: name through the substitution table, size in points at 96 DPI,
// style bits fsBold | fsItalic | fsUnderline. An empty name keeps base's family, a size of 0 or
// less keeps base's size.
QFont MenuFont(const QByteArray &name, int size, std::uint8_t style, const QFont &base = QFont());
QFont MenuFont(const TFontValues &values, const QFont &base = QFont());
// A form's design font given by its pixel height (Tahoma of height -11 is 11 pixels).
QFont MenuFontOfPixels(const QByteArray &name, int pixels, std::uint8_t style = 0);

// The same fonts as asked for, before the substitution table: the family is the stored name
// alone ({name}), so making one starts no font lookup. WithSubstitutedFamily gives such a font
// the family that draws it ({substitute, name}, or {name} when that is an installed family that
// draws Latin letters), which makes it equal to the MenuFont of the same values; a font with two
// or more families (substituted already) or none is returned as it is.
QFont AskedMenuFont(const QByteArray &name, int size, std::uint8_t style, const QFont &base = QFont());
QFont AskedMenuFont(const TFontValues &values, const QFont &base = QFont());
QFont AskedMenuFontOfPixels(const QByteArray &name, int pixels, std::uint8_t style = 0);
QFont WithSubstitutedFamily(const QFont &font);

// What a menu stores for a font made by MenuFont (or any QFont): the name asked for, the size
// in points, the style bits.
QByteArray MenuFontName(const QFont &font);
int MenuFontSize(const QFont &font);
std::uint8_t FontStyleBits(const QFont &font);
void ApplyFontStyleBits(QFont &font, std::uint8_t style);
TFontValues FontValuesOf(const QFont &font);

// ---- Alignment ----------------------------------------------------------------------------
// Stored 0 left, 1 right, 2 centre, at the top; any other value gives current.
Qt::Alignment QtAlignmentFromStored(int stored, Qt::Alignment current = Qt::AlignLeft | Qt::AlignTop);
// The stored value of a label's alignment (its horizontal part).
std::uint8_t StoredAlignmentOf(Qt::Alignment alignment);

// ---- Label texts --------------------------------------------------------------------------
// The plain text a label shows for a stored text (already converted from Windows-1252): "&" is
// not shown, "&&" shows "&". It is the text that Qt draws for the stored text itself with the
// accelerator shown (Qt::TextShowMnemonic), as a text button's label draws its caption, which
// then has the letter after each single "&" underlined.
QString LabelShownText(const QString &stored);

// How a label draws a stored text with its accelerator, on the disc (a text button's caption) and
// on the editor's design surface alike: the characters of LabelShownText, the letter after a
// single "&" underlined when underline is set (the style's choice, as on push buttons), in the
// painter's font and pen. The text is placed as a label places its own: within its contents
// rectangle less its margin on every side and, when above 0, its indent on the side it is aligned
// to; aligned by its alignment as it shows on the screen (left and right as drawn), wrapped at
// words when the label wraps them.
struct TLabelCaption {
    QRect contents;
    int margin = 0;
    int indent = -1;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;
    bool underline = true;
};
void DrawLabelCaption(QPainter &painter, const TLabelCaption &label, const QString &stored);
