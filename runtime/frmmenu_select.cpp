// Button states, the selected button and the accessory text and picture.
#include "frmmenu.h"
#include "messagepump.h"
#include "frmmenu_seams.h"

#include "DebugTrace.h"
#include "menufonts.h"
#include "menusounds.h"
#include "QtValues.h"
#include "ZindleUtils.h"

#include <QCoreApplication>
#include <QLabel>

#include <utility>

namespace {

// Gives both accessory labels the text when the accessory label does not show it already.
void showAccessoryText(TAVMenu &menu, const QByteArray &text)
{
    if (!menu.AccessoryLabel)
        return;
    if (LabelShownText(FromAnsi(text)) == menu.AccessoryLabel->text())
        return;
    ShowLabelText(menu.AccessoryLabel, text);
    ShowLabelText(menu.ShadowLabel, text);
    // The first text a menu without any shows: the fonts get their families (menufonts.h).
    if (!menu.AccessoryLabel->isHidden() && !menu.AccessoryLabel->text().isEmpty())
        ResolveMenuFonts(menu.AccessoryLabel->window());
}

} // namespace

std::function<void(int N)> ButtonCommandHook;
int MenuLoadSerial = 0;

void TraceCommandTurnedAway(int N)
{
    OutputDebugString(QStringLiteral("Launch: button %1 turned away, asked for while a command ran").arg(N));
}

void RunMenuCommand(int N)
{
    // A command asked for by input given while another command ran is turned away.
    if (InputStartsNoCommand()) {
        TraceCommandTurnedAway(N);
        return;
    }
    if (ButtonCommandHook)
        ButtonCommandHook(N);
    else
        RunButtonCommand(N);
}

void TfrmMenuCls::SetButtonState(int N, int state, bool withAccessory)
{
    // Numbers come from control names, the focus and the file's initial button: only a button
    // of the menu shown has controls and tables to change.
    if (MenuReady != 1 || N <= 0 || N > Menu.ButtonCount || state < psUp || state >= PictureStates)
        return;
    QLabel *image = Menu.Buttons[N].ImgBtn;
    if (image && HasButtonPicture(N, state, 0) && ControlTag(image) != state) {
        ShowPicture(image, Menu.Buttons[N].Pictures.at(state, 0));
        SetControlTag(image, state);
    }
    if (withAccessory) {
        const int serial = MenuLoadSerial;
        LetPendingMessagesRun();
        if (serial != MenuLoadSerial)
            return;   // a nested event replaced the menu; N is no longer this button
        ShowAccessory(N);
    }
    CurrentFrame[N] = 0;
    ShownState[N] = state;
    FrameDirection[N] = 0;
}

void TfrmMenuCls::SelectButton(int N)
{
    if (MenuReady != 1 || N > Menu.ButtonCount)
        return;   // not a button of this menu: the selection stays as it is
    if (SelectBusy == 1) {
        // Another selection is being shown and lets messages run; a key or pointer move among
        // them has moved the focus on. Dropping it would leave the selection shown on one
        // button and the keyboard on another: it is shown once the running one is done.
        QueuedSelection = N;
        return;
    }
    if (N == SelectedButton)
        return;
    SelectBusy = 1;
    struct TBusyReset {
        TfrmMenuCls &window;
        ~TBusyReset()
        {
            window.SelectBusy = 0;
            window.QueuedSelection.reset();
        }
    } busyReset{*this};

    const int serial = MenuLoadSerial;
    for (;;) {
        if (N >= 0)
            SelectSoundFile = PlaySelectSound(CurrentMenuFile, N);
        SetButtonState(SelectedButton, psUp, false);
        if (N > 0)
            SetButtonState(N, psActive, true);
        if (serial != MenuLoadSerial)
            return;   // the menu was replaced meanwhile and starts without a selection
        SelectedButton = N;
        LetPendingMessagesRun();
        // A selection asked for meanwhile was checked against this same menu when it was asked.
        if (serial != MenuLoadSerial || !QueuedSelection || *QueuedSelection == SelectedButton)
            return;
        N = *std::exchange(QueuedSelection, std::nullopt);
    }
}

void TfrmMenuCls::ShowAccessory(int N)
{
    if (N > Menu.ButtonCount)
        N = -2;   // a number without a button shows what no selection shows
    if (N < 0) {
        if (!Menu.DefaultText.isEmpty())
            showAccessoryText(Menu, Menu.DefaultText);
        if (Menu.AccessoryImage)
            Menu.AccessoryImage->hide();
        return;
    }
    const TAVButton &button = Menu.Buttons[N];
    showAccessoryText(Menu, button.AccessoryText.isEmpty() ? Menu.DefaultText : button.AccessoryText);
    QLabel *image = Menu.AccessoryImage;
    if (!image)
        return;
    if (HasButtonPicture(N, psAccessory, 0)) {
        if (ControlTag(image) != N) {
            ShowPicture(image, button.Pictures.at(psAccessory, 0));
            SetControlTag(image, N);
        }
        image->show();
    } else {
        image->hide();
    }
}
