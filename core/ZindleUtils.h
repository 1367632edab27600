// Small utilities of both programs: the message box, the 16-colour palette, the red/blue swap
// between colour values and pixel words, the integer text test, the debug trace and the folder
// picker.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

#include "MenuType.h"

// Message kinds, button sets and results of MsgBox.
enum : int { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3 };
enum : int { mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8 };
enum : int { mbOKOnly = mbOK, mbYesNo = mbYes | mbNo, mbYesNoCancel = mbYes | mbNo | mbCancel };
enum : int { mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// Shows a modal message through the platform's message box seam; returns the result code.
// caption empty: the kind's standard caption. defaultButton -1 keeps the dialog's own default.
int MsgBox(const QString &text, int kind, int buttons, const QString &caption,
           int defaultButton = -1, int helpContext = 0);
// The same with 8-bit stored text (Windows-1252), converted for display.
int MsgBox(const QByteArray &text, int kind, int buttons, const QString &caption,
           int defaultButton = -1, int helpContext = 0);
// While silenced answers true, MsgBox shows nothing and answers with the button that starts
// nothing (Cancel, else No, else OK): the runtime silences its boxes once its run is ending.
// Null: every box shows.
void SetMsgBoxSilenced(std::function<bool()> silenced);

TColor QBColor(int index);
std::uint32_t SwapRedBlue(std::uint32_t colour);
bool IsNumeric(const QString &text);
// The value of a text IsNumeric accepts (leading blanks, sign, "$", "x" or "0x" for hexadecimal;
// a hexadecimal text fills all 32 bits, so "$FFFFFFFF" is -1); false for any other text.
bool NumericValue(const QString &text, std::int32_t &value);
void DebugLog(const QString &text, int number = 0);
// System colours (top bit set: top byte $80 or $FF) resolve to their usual RGB by their low
// byte; others lose their top byte.
TColor ColorToRGB(TColor colour);
// Shows the platform's folder browser; true and path set when the user chose a folder.
bool BrowseForFolder(void *owner, const QString &title, QString &path);

// Windows-1252 bytes to and from Qt text.
QString FromAnsi(const QByteArray &bytes);
QByteArray ToAnsi(const QString &text);
// True when Windows-1252 spells every character of text (ToAnsi loses nothing).
bool SpelledInAnsi(const QString &text);
// A message text for display: "\r\n" and lone "\r" become line breaks.
QString MessageText(const QString &text);
// A text edited with "\n" line breaks as menus store it: every "\n" becomes "\r\n".
QString StoredLineBreaks(const QString &text);
// The first limit characters (or bytes) of a stored text whose line breaks are "\r\n": a line
// break the cut would split loses its CR too, so no lone CR is left behind.
template <typename Text>
Text LeftKeepingLineBreaks(const Text &text, qsizetype limit)
{
    Text kept = text.left(limit);
    if (kept.size() < text.size() && kept.endsWith('\r'))
        kept.chop(1);
    return kept;
}
