// Makes a real autorun program for the scripted check of the keyboard under Xvfb with a window
// manager (tests/scripts/xvfb_runtime_keyboard.sh). It does nothing in ordinary runs: the script
// runs it with --gtest_also_run_disabled_tests and names the output folder in
// VIRELDO_KEYBOARD_OUT.
//
// The menu "keys.mnu": caption "Keys Menu", a 300 x 200 dark blue background placed in the
// middle of the screen's lower right quarter, with
//   button 1  a 60 x 30 picture button at (20, 20), shortcut key S, command "$Picture";
//   button 2  a push button "&Run" of 80 x 25 at (20, 100) that starts "wait.sh" beside the
//             program, minimises the menu and restores it when the program ends;
//   button 3  a text button "&Text" of 80 x 25 at (120, 100), command "$Text";
//   button 4  a push button "&Push" of 80 x 25 at (20, 150), command "$Push".
// Beside the program: "wait.sh", a script that ends after a moment, and a select and a click
// sound of each button ("select<N>.wav", "click<N>.wav"), so that the trace tells which button
// was selected and which clicked.
#include "menu_package_fixture.h"
#include "wave_fixture.h"

using namespace menufixture;

namespace {

TEST(KeyboardProgram, DISABLED_WriteAutorunProgramForRealKeys)
{
    QString out;
    ASSERT_NO_FATAL_FAILURE(MakeScriptOutputFolder("VIRELDO_KEYBOARD_OUT", out));

    TMenuLook look;
    auto menu = NewScreenMenu("Keys Menu", qRgb(0, 0, 90), plMiddleBottomRight, look);

    const int picture = AddScreenPictureButton(*menu, look, 20, 20);
    menu->Buttons[picture].ShortcutKey = "S";
    menu->Buttons[picture].Command = "$Picture";

    const int run = AddPushButton(*menu, look, 20, 100, btWindows, "&Run");
    menu->Buttons[run].Command = "%wait.sh";
    menu->Buttons[run].MinimizeMenu = -1;
    menu->Buttons[run].RestoreMenu = -1;
    const int text = AddPushButton(*menu, look, 120, 100, btText, "&Text");
    menu->Buttons[text].Command = "$Text";
    const int push = AddPushButton(*menu, look, 20, 150, btWindows, "&Push");
    menu->Buttons[push].Command = "$Push";
    for (const int n : {run, text, push}) {
        menu->Buttons[n].Width = 80;
        menu->Buttons[n].Height = 25;
    }

    const QByteArray bytes = MenuFileBytes(*menu, look, out + QLatin1Char('/'));
    ASSERT_FALSE(bytes.isEmpty());
    ASSERT_NO_FATAL_FAILURE(WriteRealAutorunProgram(out, {{"keys.mnu", bytes}}));
    ASSERT_TRUE(WriteFileBeside(out, QStringLiteral("wait.sh"), "#!/bin/sh\nsleep 1\n", true));
    const QByteArray wave = wavefixture::Wave(1, 8, 10);   // 10 ms of 8-bit PCM
    for (int n = 1; n <= menu->ButtonCount; ++n)
        for (const char *kind : {"select", "click"})
            ASSERT_TRUE(WriteFileBeside(out, QStringLiteral("%1%2.wav").arg(QLatin1String(kind)).arg(n), wave));
}

} // namespace
