// The editor's shared state and the first-use tips.
#include "module1.h"

#include "frmfutip.h"

QImage SharedPicture;
QString PickedPictureName;
QString PickedPictureFolder;
QString LastPictureFolder;

int ColourTarget = 0;
TColor PickedColour = 0;
int ChooserRed = 0, ChooserGreen = 0, ChooserBlue = 0;
int SaturationPosition = 0;
std::array<TColor, 7> CustomColours{};

int TransparentIndex = 0;
int TransparencyCaller = 0;

std::uint8_t DialogCancelled = 0;
std::uint8_t MenuPropsCancelled = 0;
std::uint8_t MenuWizardActive = 0;
std::uint8_t BackgroundWizardClosed = 0;

std::uint8_t StartCreateNew = 0;
QString ChosenFileName;
std::uint8_t SplashDone = 0;
std::uint8_t LoadingMenu = 0;

std::uint8_t ShowHints = 0;
std::uint8_t AutoPlaceButtons = 0;
std::array<int, TipCount> TipFlags{};
int BrowserLeft = 0, BrowserTop = 0, BrowserWidth = 0, BrowserHeight = 0;
std::uint8_t BrowserShowNames = 0;

TAVButton ButtonClipboard;
int ClipboardLeft = 0, ClipboardTop = 0;

void ShowFirstUseTip(int n)
{
    if (n < 0 || n >= TipCount || TipFlags[n] != 0)
        return;
    TfrmFUTipCls tip;
    tip.SetTipText(n);
    tip.exec();
}

void ResetEditorGlobals()
{
    SharedPicture = QImage();
    PickedPictureName.clear();
    PickedPictureFolder.clear();
    LastPictureFolder.clear();
    ColourTarget = 0;
    PickedColour = 0;
    ChooserRed = ChooserGreen = ChooserBlue = 0;
    SaturationPosition = 0;
    CustomColours.fill(0);
    TransparentIndex = 0;
    TransparencyCaller = 0;
    DialogCancelled = MenuPropsCancelled = MenuWizardActive = BackgroundWizardClosed = 0;
    StartCreateNew = 0;
    ChosenFileName.clear();
    SplashDone = 0;
    LoadingMenu = 0;
    ShowHints = 0;
    AutoPlaceButtons = 0;
    TipFlags.fill(0);
    BrowserLeft = BrowserTop = BrowserWidth = BrowserHeight = 0;
    BrowserShowNames = 0;
    ButtonClipboard.clearValues();
    ClipboardLeft = ClipboardTop = 0;
}
