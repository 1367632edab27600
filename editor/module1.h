// The editor's shared state: the globals through which the main window and the dialogs hand
// values to each other, and the first-use tips. A caller puts its inputs here, shows a dialog,
// and reads the results from the same globals when the dialog has done its work.
//
// Paths and folders are held as QString (folders with a trailing "\" or "/" as stored); texts
// that go into menu files stay 8-bit (QByteArray) in the records.
#pragma once

#include "MenuType.h"

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>

constexpr int TipCount = 15;

// Each global of this unit is declared once, here, with its value at program start;
// ResetEditorGlobals() puts the whole record back. The references below give each its own name.
struct TEditorSharedState {
    // ---- Picture hand-over ----------------------------------------------------------------
    QImage SharedPicture;           // the one picture passed between windows
    QString PickedPictureName;      // file name of the picture last chosen in the image browser
    QString PickedPictureFolder;    // its folder, with a trailing separator
    QString LastPictureFolder;      // where the image browser opens next (settings line 10)

    // ---- Colour hand-over -----------------------------------------------------------------
    int ColourTarget = 0;           // receiver code of the colour chooser; -1 none
    TColor PickedColour = 0;
    int ChooserRed = 0, ChooserGreen = 0, ChooserBlue = 0;
    int SaturationPosition = 0;     // 100 after start-up
    std::array<TColor, 7> CustomColours{};   // settings lines 1-7

    // ---- Transparency ---------------------------------------------------------------------
    int TransparentIndex = 0;       // QBColor index 9..14, or -1 for none
    int TransparencyCaller = 0;     // 1 main window, 2 Menu Properties

    // ---- Dialog results -------------------------------------------------------------------
    std::uint8_t DialogCancelled = 0;
    std::uint8_t MenuPropsCancelled = 0;
    std::uint8_t MenuWizardActive = 0;
    std::uint8_t BackgroundWizardClosed = 0;

    // ---- Start-up and documents -----------------------------------------------------------
    std::uint8_t StartCreateNew = 0;   // the start dialog ended with "Create a new menu."
    // File name last chosen (start dialog: without folder; Save As: full path). The start
    // dialog sets it to "null" when it opens and when it is cancelled, and to empty when OK
    // was pressed with no file selected.
    QString ChosenFileName;
    std::uint8_t SplashDone = 0;    // 1 once the start-up splash has closed itself
    std::uint8_t LoadingMenu = 0;   // 1 while LoadMenuPage runs

    // ---- Options (kept in the settings file) ----------------------------------------------
    std::uint8_t ShowHints = 0;         // line 8
    std::uint8_t AutoPlaceButtons = 0;  // line 26
    std::array<int, TipCount> TipFlags{};   // lines 11-25; 1 = do not show the tip again
    int TipNumber = 0;                  // the tip the tip dialog showed last
    int BrowserLeft = 0, BrowserTop = 0, BrowserWidth = 0, BrowserHeight = 0;   // lines 28-31
    std::uint8_t BrowserShowNames = 0;  // line 27

    // ---- Button clipboard -----------------------------------------------------------------
    TAVButton ButtonClipboard;      // Height 0 = empty
    int ClipboardLeft = 0, ClipboardTop = 0;
};
extern TEditorSharedState EditorSharedState;
inline QImage &SharedPicture = EditorSharedState.SharedPicture;
inline QString &PickedPictureName = EditorSharedState.PickedPictureName;
inline QString &PickedPictureFolder = EditorSharedState.PickedPictureFolder;
inline QString &LastPictureFolder = EditorSharedState.LastPictureFolder;
inline int &ColourTarget = EditorSharedState.ColourTarget;
inline TColor &PickedColour = EditorSharedState.PickedColour;
inline int &ChooserRed = EditorSharedState.ChooserRed;
inline int &ChooserGreen = EditorSharedState.ChooserGreen;
inline int &ChooserBlue = EditorSharedState.ChooserBlue;
inline int &SaturationPosition = EditorSharedState.SaturationPosition;
inline std::array<TColor, 7> &CustomColours = EditorSharedState.CustomColours;
inline int &TransparentIndex = EditorSharedState.TransparentIndex;
inline int &TransparencyCaller = EditorSharedState.TransparencyCaller;
inline std::uint8_t &DialogCancelled = EditorSharedState.DialogCancelled;
inline std::uint8_t &MenuPropsCancelled = EditorSharedState.MenuPropsCancelled;
inline std::uint8_t &MenuWizardActive = EditorSharedState.MenuWizardActive;
inline std::uint8_t &BackgroundWizardClosed = EditorSharedState.BackgroundWizardClosed;
inline std::uint8_t &StartCreateNew = EditorSharedState.StartCreateNew;
inline QString &ChosenFileName = EditorSharedState.ChosenFileName;
inline std::uint8_t &SplashDone = EditorSharedState.SplashDone;
inline std::uint8_t &LoadingMenu = EditorSharedState.LoadingMenu;
inline std::uint8_t &ShowHints = EditorSharedState.ShowHints;
inline std::uint8_t &AutoPlaceButtons = EditorSharedState.AutoPlaceButtons;
inline std::array<int, TipCount> &TipFlags = EditorSharedState.TipFlags;
inline int &TipNumber = EditorSharedState.TipNumber;
inline int &BrowserLeft = EditorSharedState.BrowserLeft;
inline int &BrowserTop = EditorSharedState.BrowserTop;
inline int &BrowserWidth = EditorSharedState.BrowserWidth;
inline int &BrowserHeight = EditorSharedState.BrowserHeight;
inline std::uint8_t &BrowserShowNames = EditorSharedState.BrowserShowNames;
inline TAVButton &ButtonClipboard = EditorSharedState.ButtonClipboard;
inline int &ClipboardLeft = EditorSharedState.ClipboardLeft;
inline int &ClipboardTop = EditorSharedState.ClipboardTop;

// Shows first-use tip n (0..14) in a new modal tip dialog unless TipFlags[n] is set.
void ShowFirstUseTip(int n);

// Menu files hold Windows-1252 text, in which a character it cannot spell would be stored as
// "?". True when it spells every text of the fields (caption, text); otherwise a message names
// the first field that holds such a character, and false.
bool FieldsSpelledInAnsi(std::initializer_list<std::pair<QString, QString>> fields);

// Puts every global of the editor's units (this one's, the main window's, Button Properties'
// and the resampler's cache) back to its value at program start (tests start editors one after
// another in one process).
void ResetEditorGlobals();
