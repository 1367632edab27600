// The settings file: its name, the record of its 36 values, and the conversions between the
// record and the file's text. No widgets: the main window applies the record
// (mdiform1_settings.cpp).
#pragma once

#include "MenuType.h"
#include "module1.h"   // TipCount

#include <QByteArray>
#include <QSize>
#include <QString>

#include <array>

constexpr int DefaultGridSize = 6;   // grid spacing at start-up and without a settings line
constexpr int MinGridSize = 2, MaxGridSize = 8;   // the sizes the Grid Size menu offers
// The image browser's place and size: X coordinates are 16-bit, so a window lies within these.
constexpr int MinWindowCoordinate = -32768, MaxWindowCoordinate = 32767;
constexpr int MaxWindowSide = 32767;
constexpr TColor MaxCustomColour = 0xFFFFFF;   // custom colours are plain RGB values

// The values of the file, in the file's order.
struct TEditorSettings {
    std::array<TColor, 7> CustomColours{};   // lines 1-7, 0..MaxCustomColour
    bool ShowHints = true;                   // 8
    QString MenuListFolder;                  // 9, never holding a line break
    QString LastPictureFolder;               // 10, never holding a line break
    std::array<int, TipCount> TipFlags{};    // 11-25, 0 or 1 (do not show the tip again)
    bool AutoPlaceButtons = true;            // 26
    bool BrowserShowNames = true;            // 27
    int BrowserLeft = 0, BrowserTop = 0;     // 28-29, MinWindowCoordinate..MaxWindowCoordinate
    int BrowserWidth = 640, BrowserHeight = 360;   // 30-31, 1..MaxWindowSide
    std::array<bool, 3> ToolBars{true, true, true};   // 32-34: Standard, Formatting, Button
    bool SnapToGrid = true;                  // 35
    int GridSize = DefaultGridSize;          // 36, MinGridSize..MaxGridSize

    bool operator==(const TEditorSettings &) const = default;
};

// Full path of the settings file: the user's configuration folder, "Autorun Vireldo", and the
// program file's name with the extension "ini".
QString EditorSettingsFile();
// A decimal number line; false (value unchanged) when the line is not one.
bool ParseSettingsNumber(const QByteArray &line, int &value);
// A true/false line: "-1", "0", any other number (non-zero is true), "True", "False".
bool ParseSettingsFlag(const QByteArray &line, bool &value);
// Custom colour k (0..6) of a first run: greys from white to black.
TColor DefaultCustomColour(int k);

// The settings of a first run: the seven greys, everything shown and on, both folders appDir,
// the image browser 640 x 360 in the middle of a screen of the given size.
TEditorSettings DefaultEditorSettings(const QString &appDir, QSize screen);
// Reads a settings file's text over settings, line by line in the file's order: a line that
// can be read and whose value lies in its range replaces that value; a missing, unreadable or
// out-of-range line leaves it as it was. Lines end in LF or CR LF.
void ReadEditorSettings(const QByteArray &text, TEditorSettings &settings);
// The file's text: the 36 lines, each ended by CR LF, then one more CR LF.
QByteArray EditorSettingsText(const TEditorSettings &settings);
