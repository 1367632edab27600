// Showing a menu: LoadMenu reads a packed menu out of the program's own file and rebuilds the
// window from it; the picture slots of the menu record.
#include "frmmenu.h"
#include "messagepump.h"
#include "frmmenu_seams.h"
#include "focusmark.h"

#include "DebugTrace.h"
#include "Timer.h"
#include "mdlfilebin.h"
#include "menufonts.h"
#include "packagereader.h"
#include "QtValues.h"
#include "ZindleUtils.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include <memory>
#include <utility>

namespace {

void setTextColour(QWidget *control, TColor colour)
{
    control->setPalette(PaletteWithTextColour(control->palette(), colour));
}

// Puts a copy of the picture into slot (N, state, frame) of the menu; a slot outside the menu's
// records takes nothing.
void StorePictureIn(TAVMenu &menu, int N, int state, int frame, const QImage &picture)
{
    if (N < 0 || N > MaxButtons || state < 0 || state >= PictureStates || frame < 0 || frame > MaxFrame)
        return;
    menu.Buttons[N].Pictures.set(state, frame, picture);
}

void errorBox(const char *text)
{
    LastMsgResult = MsgBox(QString::fromLatin1(text), mtError, mbOK, MsgCaption, -1);
}

// A menu file with a damaged record was read.
void damagedBox()
{
    LastMsgResult = MsgBox(QStringLiteral("Error loading binary menu data."), mtWarning, mbOK, QString(), -1);
}

// A whole menu file without a background picture: there is nothing to show or click.
void noBackgroundBox()
{
    LastMsgResult = MsgBox(QStringLiteral("No background image could be found, menu could not be loaded."), mtWarning,
                           mbOK, QString(), -1);
}

} // namespace

void TfrmMenuCls::LoadMenu(const QByteArray &name)
{
    // A run that is ending shows no menu any more: the window stays closed.
    if (ApplicationEnding())
        return;
    OutputDebugString(QStringLiteral("LoadMenu: ") + FromAnsi(name));
    // What the window showed, so that a menu that cannot be read leaves the previous one on the
    // screen rather than a hidden window in a running program.
    const TShownMenu previous{SelectedButton, CurrentMenuFile, isVisible(), isActiveWindow()};
    SelectedButton = 0;
    CurrentMenuFile = name;
    FileError = 0;
    hide();

    if (!OpenPackedMenu(name)) {
        KeepPreviousMenu(previous);
        return;
    }
    // The new menu is read whole before the one shown is let go of: a menu whose background
    // could not be read, or that has none, has nothing to show or click, and counts as a menu
    // that could not be read.
    auto read = std::make_unique<TAVMenu>();
    TMenuLook look;
    const bool damaged = ReadMenuRecords(*read, look);
    if (read->background().isNull()) {
        const int serial = MenuLoadSerial;
        if (damaged)
            damagedBox();
        else
            noBackgroundBox();
        if (serial == MenuLoadSerial)   // else input meanwhile showed another menu, which stays
            KeepPreviousMenu(previous);
        return;
    }
    ReleaseMenu();
    TakeMenu(*read);
    ApplyMenuLook(look);
    ApplyButtonValues(look);
    if (damaged)
        damagedBox();
    PlaceAndStartMenu(previous.active);
}

bool TfrmMenuCls::OpenPackedMenu(const QByteArray &name)
{
    // The menu is read in place from the program's own file.
    QByteArray wanted = name;
    try {
        if (!OpenMenuFile(ProgramFileName, AppDir, TMenuFileAccess::Read))
            FileError = 1;
    } catch (const EFileStreamError &e) {
        LastMsgResult = MsgBox(QString::fromUtf8(e.what()), mtError, mbOK, MsgCaption, -1);
        FileError = 1;
    }
    if (FileError == 0)
        SeekPackageFile(wanted);
    if (FileError == 0 && ReadMenuHeader())
        return true;
    errorBox("Menu could not be read.");
    CloseMenuFile();
    return false;
}

void TfrmMenuCls::KeepPreviousMenu(const TShownMenu &previous)
{
    if (!HasButtonPicture(0, psUp, 0)) {
        EndApplication();   // no menu has been shown yet: the program ends
        return;
    }
    SelectedButton = previous.selectedButton;
    CurrentMenuFile = previous.menuFile;
    if (ApplicationEnding())
        return;
    if (previous.visible || MenuReady == 1)
        show();
    // The menu stays as it was, the keyboard with it: the window is the active one again when it
    // was before, and its button with the focus keeps it.
    if (previous.active) {
        activateWindow();
        ReclaimActivation();
    }
}

void TfrmMenuCls::ReleaseMenu()
{
    // From here on the menu is replaced: handlers that hold a button number of the old menu
    // learn it from the count, and a click still waiting for Timer5 belongs to the old menu.
    ++MenuLoadSerial;
    if (Timer5)
        Timer5->setInterval(0);
    PendingButton = 0;

    for (int n = 1; n <= Menu.ButtonCount && n <= MaxButtons; ++n)
        ReleaseButtonControls(n);
    for (int n = 0; n <= MaxButtons; ++n)
        Menu.Buttons[n].Pictures.clearAll();
    FrameCount = {};
    ShownState = {};
    CurrentFrame = {};
    FrameDirection = {};
    AccessoryFrame = 0;
    // The accessory picture shows no button's picture of this menu yet.
    SetControlTag(Menu.AccessoryImage, -1);
}

bool TfrmMenuCls::ReadMenuRecords(TAVMenu &read, TMenuLook &look)
{
    read.TransparentColour = -1;
    look.AccessoryFont.Name = MenuFontName(Menu.AccessoryLabel->font());
    TMenuReadOptions options;
    // A button's record starts as the window's record of that number would once its controls are
    // made again (TakeMenu makes them).
    options.BeforeButton = [this, &read](int n) {
        if (n <= MaxButtons)
            read.Buttons[n].values() = Menu.Buttons[n].values();
    };
    int pictureNumber = 0;
    options.StorePicture = [&read, &pictureNumber](int n, int state, int frame, const QImage &picture) {
        DebugLog(QStringLiteral("Getting Image ") + QString::number(++pictureNumber));
        StorePictureIn(read, n, state, frame, picture);
    };
    TMenuReadResult result;
    ReadMenuBody(read, look, options, result);
    const bool damaged = FileError == 1;
    CloseMenuFile();
    return damaged;
}

void TfrmMenuCls::TakeMenu(TAVMenu &read)
{
    // The window's fixed controls stay the window's; the buttons' are made for the menu read, in
    // button order, each before its values are put back into its record.
    read.BackgroundImage = Menu.BackgroundImage;
    read.AccessoryImage = Menu.AccessoryImage;
    read.AccessoryLabel = Menu.AccessoryLabel;
    read.ShadowLabel = Menu.ShadowLabel;
    read.TimeLabel = Menu.TimeLabel;
    read.DateLabel = Menu.DateLabel;
    std::swap(Menu, read);
    for (int n = 1; n <= Menu.ButtonCount && n <= MaxButtons; ++n) {
        const TButtonValues values = Menu.Buttons[n].values();
        BuildButtonControls(n);
        Menu.Buttons[n].values() = values;
    }
}

void TfrmMenuCls::ApplyMenuLook(const TMenuLook &look)
{
    const QString caption = FromAnsi(Menu.MenuCaption);
    setWindowTitle(caption);
    QCoreApplication::setApplicationName(caption);
    MarqueeText = Menu.MenuCaption + "     ";
    MarqueeLength = int(MarqueeText.size());

    QLabel *accessory = Menu.AccessoryLabel;
    QLabel *shadow = Menu.ShadowLabel;
    ShowLabelText(accessory, Menu.DefaultText);
    ShowLabelText(shadow, Menu.DefaultText);
    SetAskedMenuFont(accessory, AskedMenuFont(look.AccessoryFont, accessory->font()));
    SetAskedMenuFont(shadow, accessory->font());
    setTextColour(accessory, look.AccessoryColour);
    accessory->setGeometry(look.AccessoryLeft, look.AccessoryTop, look.AccessoryWidth, look.AccessoryHeight);
    accessory->show();
    accessory->setAlignment(QtAlignmentFromStored(look.AccessoryAlignment, accessory->alignment()));
    shadow->setAlignment(accessory->alignment());
    Menu.TimeLabel->setVisible(look.TimeVisible);
    Menu.DateLabel->setVisible(look.DateVisible);
    setTextColour(Menu.TimeLabel, look.ClockColour);
    setTextColour(Menu.DateLabel, look.ClockColour);
    Menu.TimeLabel->move(look.TimeLeft, look.TimeTop);
    Menu.DateLabel->move(look.DateLeft, look.DateTop);
    Menu.TransparentColour = Menu.TransparentColour > 0 ? QBColor(Menu.TransparentColour) : -1;
    Menu.AccessoryImage->move(look.AccessoryImageLeft, look.AccessoryImageTop);
    ShapeStrings[1] = look.ShapeString;
    SetAskedMenuFont(Menu.TimeLabel, AskedMenuFont(look.TimeFont, Menu.TimeLabel->font()));
    SetAskedMenuFont(Menu.DateLabel, AskedMenuFont(look.DateFont, Menu.DateLabel->font()));
    shadow->setGeometry(accessory->x() + Menu.ShadowOffset, accessory->y() + Menu.ShadowOffset, accessory->width(),
                        accessory->height());
    shadow->setVisible(Menu.ShadowOffset > 0);
    setTextColour(shadow, look.ShadowColour);
}

void TfrmMenuCls::ApplyButtonValues(const TMenuLook &look)
{
    for (int n = 1; n <= Menu.ButtonCount; ++n) {
        TAVButton &button = Menu.Buttons[n];
        if (!button.ImgBtn)
            continue;
        const QPoint at = look.ButtonPos[n];
        button.ImgBtn->move(at);
        button.WinBtn->move(at);
        button.LblBtn->move(at);
        button.KeyBtn->setText(QStringLiteral("&") + FromAnsi(button.ShortcutKey));
        if (button.ButtonType == btWindows)
            button.KeyBtn->hide();
        button.WinBtn->setText(FromAnsi(button.Caption));
        // An italic caption gets one space after it, so that its slanted end is not cut off.
        const bool italic = FileMajor != 6 && (button.FontStyle & fsItalic);
        ShowTextButtonCaption(button.LblBtn, italic ? button.Caption + ' ' : button.Caption);
        if (button.ButtonType == btText)
            button.KeyBtn->setText(FromAnsi(button.Caption));
        button.WinBtn->resize(button.Width, button.Height);
        button.LblBtn->resize(button.Width, button.Height);
        if (FileMajor != 6) {
            const QFont font = AskedMenuFont(button.FontName, button.FontSize, button.FontStyle, button.WinBtn->font());
            SetAskedMenuFont(button.WinBtn, font);
            SetAskedMenuFont(button.LblBtn, font);
            setTextColour(button.LblBtn, button.FontColour);
            button.LblBtn->setAlignment(QtAlignmentFromStored(button.Alignment, button.LblBtn->alignment()));
        }
    }
}

void TfrmMenuCls::PlaceAndStartMenu(bool activate)
{
    // The window is hidden while its controls are made ready.
    for (int n = 1; n <= Menu.ButtonCount; ++n) {
        TAVButton &button = Menu.Buttons[n];
        if (!button.ImgBtn)
            continue;
        if (button.ButtonType == btGraphical) {
            button.ImgBtn->setPixmap(QPixmap::fromImage(button.Pictures.at(psUp, 0)));
            button.ImgBtn->adjustSize();
            button.ImgBtn->setProperty("tag", int(psUp));
            button.ImgBtn->show();
        } else if (button.ButtonType == btWindows) {
            button.WinBtn->show();
        } else {
            button.LblBtn->show();
        }
    }
    // The fonts get their families only when the menu draws text (menufonts.h).
    if (ShowsText())
        ResolveMenuFonts(this);

    // The clock and date as the clock timer shows them; those that show are sized to their text
    // in their fonts (a hidden one keeps its size, frmmenu_anim.cpp).
    ShowClock();
    for (QLabel *clock : {Menu.TimeLabel, Menu.DateLabel})
        if (!clock->isHidden())
            clock->adjustSize();

    // The window takes the background picture's size.
    const QImage &background = Menu.background();
    Menu.BackgroundImage->setPixmap(QPixmap::fromImage(background));
    Menu.BackgroundImage->setGeometry(0, 0, qMax(1, background.width()), qMax(1, background.height()));
    if (!background.isNull())
        resize(background.size());
    PlaceMenuWindow(Menu.Placement);
    ApplyMenuShape(1);

    CountButtonFrames();
    // A window closed while the menu was read stays closed: the run is ending.
    if (ApplicationEnding())
        return;
    show();
    // A menu that replaces the active one stays the active window (a window shown again is not
    // always given the focus by the window manager).
    if (activate) {
        activateWindow();
        ReclaimActivation();
    }
    OutputDebugString(QStringLiteral("Menu shown: ") + FromAnsi(Menu.MenuCaption));

    Timer3->setInterval(Menu.AnimationRate);
    Timer4->setInterval(Menu.AnimateCaption == 1 ? 160 : 0);

    const int serial = MenuLoadSerial;
    LetPendingMessagesRun();
    MenuReady = 1;
    LetPendingMessagesRun();
    if (serial != MenuLoadSerial)
        return;   // input meanwhile showed another menu, which has started itself
    // An initial button the menu does not have selects nothing.
    if (Menu.InitialButton > 0 && Menu.InitialButton <= Menu.ButtonCount)
        SelectButton(Menu.InitialButton);
    if (serial != MenuLoadSerial)
        return;
    ShowAccessory(-2);
    // The keyboard is on the new menu at once, on the button shown selected when there is one.
    FocusStartButton();
}

bool TfrmMenuCls::ShowsText() const
{
    const auto shows = [](const auto *control) {
        return control && !control->isHidden() && !control->text().isEmpty();
    };
    for (const QLabel *label : {Menu.AccessoryLabel, Menu.ShadowLabel, Menu.TimeLabel, Menu.DateLabel})
        if (shows(label))
            return true;
    // The shortcut buttons stand outside the window: they are never seen.
    for (int n = 1; n <= Menu.ButtonCount && n <= MaxButtons; ++n) {
        const TAVButton &button = Menu.Buttons[n];
        if (shows(button.LblBtn) || shows(button.WinBtn))
            return true;
    }
    return false;
}

void TfrmMenuCls::StoreButtonPicture(int N, int state, int frame, const QImage &picture)
{
    StorePictureIn(Menu, N, state, frame, picture);
}

bool TfrmMenuCls::HasButtonPicture(int N, int state, int frame) const
{
    if (N < 0 || N > MaxButtons || state < 0 || state >= PictureStates || frame < 0 || frame >= FrameSlots)
        return false;
    return Menu.Buttons[N].Pictures.present(state, frame);
}

void TfrmMenuCls::CountButtonFrames()
{
    for (int n = 1; n <= Menu.ButtonCount && n <= MaxButtons; ++n) {
        FrameCount[n] = {0, 0, 0, 0};
        for (int j = 1; j < FrameSlots; ++j) {
            bool any = false;
            for (int k = 0; k < PictureStates; ++k) {
                if (HasButtonPicture(n, k, j)) {
                    FrameCount[n][k] = j;
                    any = true;
                }
            }
            if (!any)
                break;
        }
    }
}
