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

// ---- Picture hand-over --------------------------------------------------------------------
extern QImage SharedPicture;          // the one picture passed between windows
extern QString PickedPictureName;     // file name of the picture last chosen in the image browser
extern QString PickedPictureFolder;   // its folder, with a trailing separator
extern QString LastPictureFolder;     // where the image browser opens next (settings line 10)

// ---- Colour hand-over ---------------------------------------------------------------------
extern int ColourTarget;              // receiver code of the colour chooser; -1 none
extern TColor PickedColour;
extern int ChooserRed, ChooserGreen, ChooserBlue;
extern int SaturationPosition;        // 100 after start-up
extern std::array<TColor, 7> CustomColours;   // settings lines 1-7

// ---- Transparency -------------------------------------------------------------------------
extern int TransparentIndex;          // QBColor index 9..14, or -1 for none
extern int TransparencyCaller;        // 1 main window, 2 Menu Properties

// ---- Dialog results -----------------------------------------------------------------------
extern std::uint8_t DialogCancelled;
extern std::uint8_t MenuPropsCancelled;
extern std::uint8_t MenuWizardActive;
extern std::uint8_t BackgroundWizardClosed;

// ---- Start-up and documents ---------------------------------------------------------------
extern std::uint8_t StartCreateNew;   // the start dialog ended with "Create a new menu."
// File name last chosen (start dialog: without folder; Save As: full path). The start dialog
// sets it to "null" when it opens and when it is cancelled, and to empty when OK was pressed
// with no file selected.
extern QString ChosenFileName;
extern std::uint8_t SplashDone;       // 1 once the start-up splash has closed itself
extern std::uint8_t LoadingMenu;      // 1 while LoadMenuPage runs

// ---- Options (kept in the settings file) --------------------------------------------------
extern std::uint8_t ShowHints;        // line 8
extern std::uint8_t AutoPlaceButtons; // line 26
constexpr int TipCount = 15;
extern std::array<int, TipCount> TipFlags;   // lines 11-25; 1 = do not show the tip again
extern int BrowserLeft, BrowserTop, BrowserWidth, BrowserHeight;   // lines 28-31
extern std::uint8_t BrowserShowNames; // line 27

// ---- Button clipboard ---------------------------------------------------------------------
extern TAVButton ButtonClipboard;     // Height 0 = empty
extern int ClipboardLeft, ClipboardTop;

// Shows first-use tip n (0..14) in a new modal tip dialog unless TipFlags[n] is set.
void ShowFirstUseTip(int n);

// Puts every global of this unit back to its state at program start (tests start editors one
// after another in one process).
void ResetEditorGlobals();
