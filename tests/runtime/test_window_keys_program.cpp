// Makes a real autorun program for the scripted check of the keys of the program's windows under
// Xvfb with a window manager (tests/scripts/xvfb_runtime_window_keys.sh). It does nothing in
// ordinary runs: the script runs it with --gtest_also_run_disabled_tests and names the output
// folder in VIRELDO_WINDOW_KEYS_OUT.
//
// The menu "keys.mnu": caption "Window Keys", a 300 x 200 dark blue background in the middle of
// the screen, with
//   button 1  a 60 x 30 picture button at (20, 20), command "$Picture";
//   button 2  a text button "&Text" of 80 x 25 at (120, 100), white, command "$Text";
//   button 3  a push button "&Search" of 80 x 25 at (20, 150), command "\nowhere\missing.zzq",
//             a file missing on the medium: the search walks the whole medium, showing the
//             search window, and ends in "cannot find the specified file".
// Beside the program: a select sound of each button ("select<N>.wav"), so that the trace tells
// which button was selected.
#include "menu_package_fixture.h"
#include "wave_fixture.h"

using namespace menufixture;

namespace {

TEST(WindowKeysProgram, DISABLED_WriteAutorunProgramForTheWindowKeys)
{
    QString out;
    ASSERT_NO_FATAL_FAILURE(MakeScriptOutputFolder("VIRELDO_WINDOW_KEYS_OUT", out));

    TMenuLook look;
    auto menu = NewScreenMenu("Window Keys", qRgb(0, 0, 90), plMiddle, look);
    const int picture = AddScreenPictureButton(*menu, look, 20, 20);
    menu->Buttons[picture].Command = "$Picture";
    const int text = AddPushButton(*menu, look, 120, 100, btText, "&Text");
    menu->Buttons[text].Command = "$Text";
    menu->Buttons[text].FontColour = 0xFFFFFF;
    const int search = AddPushButton(*menu, look, 20, 150, btWindows, "&Search");
    menu->Buttons[search].Command = "\\nowhere\\missing.zzq";
    for (const int n : {text, search}) {
        menu->Buttons[n].Width = 80;
        menu->Buttons[n].Height = 25;
    }

    const QByteArray bytes = MenuFileBytes(*menu, look, out + QLatin1Char('/'));
    ASSERT_FALSE(bytes.isEmpty());
    ASSERT_NO_FATAL_FAILURE(WriteRealAutorunProgram(out, {{"keys.mnu", bytes}}));
    const QByteArray wave = wavefixture::Wave(1, 8, 10);   // 10 ms of 8-bit PCM
    for (int n = 1; n <= menu->ButtonCount; ++n)
        ASSERT_TRUE(WriteFileBeside(out, QStringLiteral("select%1.wav").arg(n), wave));
}

} // namespace
