// Makes a real autorun program for the scripted check of real input under Xvfb with a window
// manager (tests/scripts/xvfb_runtime_input.sh). It does nothing in ordinary runs: the script runs
// it with --gtest_also_run_disabled_tests and names the output folder in VIRELDO_INPUT_OUT.
//
// The menu "input.mnu": caption "Input Menu", a 300 x 200 dark green background placed in the
// middle of the screen's lower right quarter, button 1 a 60 x 30 picture button at (20, 20) (up
// red, active yellow, down blue) with the command "$Picture one", buttons 2 and 3 push buttons
// "&One" and "&Two" of 80 x 25 at (20, 100) and (120, 100) with the commands "$One" and "$Two".
#include "menu_package_fixture.h"

using namespace menufixture;

namespace {

TEST(InputProgram, DISABLED_WriteAutorunProgramForRealInput)
{
    QString out;
    ASSERT_NO_FATAL_FAILURE(MakeScriptOutputFolder("VIRELDO_INPUT_OUT", out));

    TMenuLook look;
    auto menu = NewScreenMenu("Input Menu", qRgb(0, 90, 0), plMiddleBottomRight, look);
    const int picture = AddScreenPictureButton(*menu, look, 20, 20);
    menu->Buttons[picture].Command = "$Picture one";
    const int one = AddPushButton(*menu, look, 20, 100, btWindows, "&One");
    const int two = AddPushButton(*menu, look, 120, 100, btWindows, "&Two");
    for (const int n : {one, two}) {
        menu->Buttons[n].Width = 80;
        menu->Buttons[n].Height = 25;
        menu->Buttons[n].Command = "$" + menu->Buttons[n].Caption.mid(1);
    }

    const QByteArray bytes = MenuFileBytes(*menu, look, out + QLatin1Char('/'));
    ASSERT_FALSE(bytes.isEmpty());
    ASSERT_NO_FATAL_FAILURE(WriteRealAutorunProgram(out, {{"input.mnu", bytes}}));
}

} // namespace
