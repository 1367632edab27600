// The one font substitution table of both programs: menus name Windows fonts ("Arial",
// "Tahoma", "Comic Sans MS"), and a Linux desktop rarely has them. Left to itself the font
// matcher may pick any face for a missing name, a symbol or script face included; so every font
// a menu names is turned into an installed family here, and the editor and the runtime draw a
// menu's texts with the same faces.
//
// The rules, in this order:
//   1. A name that is an installed family (compared without regard to case) is used as it is,
//      unless that family has no Latin letters (a symbol face).
//   2. A name of the table below takes its metric twin when that is installed: a face drawn to
//      the same widths, so texts wrap and fit as on Windows (Liberation Sans for Arial,
//      Liberation Serif for Times New Roman, Liberation Mono for Courier New, Carlito for
//      Calibri, Caladea for Cambria).
//   3. Otherwise the first installed plain face of the name's kind (sans, serif or mono):
//      the kind of a table name is the table's, an unknown name's is guessed from its words
//      ("Mono", "Courier", "Console" ... mono; "Serif", "Roman", "Times" ... serif; else sans).
// Symbol and script faces (Wingdings, Symbol, Monotype Corsiva ...) are never the answer: a
// missing one becomes a plain sans face like every other unknown name.
//
// Needs the application object (the installed families are asked of Qt's font database).
#pragma once

#include <QString>
#include <QStringList>

enum class TFontKind { Sans, Serif, Mono };

struct TFontSubstitute {
    const char *windowsName;   // as Windows spells it
    const char *metricTwin;    // nullptr when there is none
    TFontKind kind;
};

// The table (for tests and diagnostics).
const TFontSubstitute *FontSubstitutes(int &count);

// The plain faces of a kind, in order of preference.
QStringList PlainFontFamilies(TFontKind kind);

// The kind of a font name: the table's, or guessed from the name's words.
TFontKind FontKindOfName(const QString &windowsName);

// The installed family that draws text named windowsName (see the rules above).
QString SubstituteFontFamily(const QString &windowsName);
