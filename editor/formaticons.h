// The formatting tools' pieces without widgets: the icons that show a value (the colour bar of a
// colour tool and the font popularity badge, 16 x 16 pictures that keep the artwork's own
// transparency, so soft glyph edges never take on a mask colour; a pixel of the mask colour
// itself is transparent), the popularity figures and the names the font box offers.
#pragma once

#include "MenuType.h"

#include <QIcon>
#include <QImage>
#include <QString>
#include <QStringList>

// The icon with a bar of colour over its bottom four pixel rows (0,12)-(16,16); above it the
// icon as drawn. The mask is green, or magenta when the colour itself is green, so the bar always
// stays visible.
QImage ColourBarIcon(const QImage &icon, TColor colour);

// The popularity of a font from rows of name + "|" + percentage: the number formed by at most
// the two characters after the "|" of the first row whose name equals the font's exactly; 0 when
// no row names it.
int FontPopularity(const QStringList &rows, const QString &fontName);
// "99% popularity", or "Less than 10% popularity" below 10.
QString FontPopularityHint(int percent);
// The badge: from 10 % on, the bar template's pixels in columns 3..12 of the bottom
// trunc(percent / 6.4) + 1 rows coloured from red (rare) to green (common), scaled by the
// template's blue byte; below 10 % the rare sign. Magenta is transparent in both.
QImage FontPopularityBadge(int percent, const QImage &barTemplate, const QImage &rareSign);

// The names the font box offers for the machine's font families: a family Qt tells apart by its
// foundry ("Foo [Bar]") is offered by its name alone ("Foo"), each name once, in the order met.
QStringList FontFamilyNames(const QStringList &families);

// One of the editor's own icons (resources/editor/icons/<name>.svg).
QIcon EditorIcon(const char *name);
// The separator entry of the font box: twelve em dashes (byte 0x97 of Windows-1252).
QString FontSeparator();

// The template and sign the programs draw with (our own icons), 16 x 16.
QImage FontBarTemplate();
QImage FontRareSign();
