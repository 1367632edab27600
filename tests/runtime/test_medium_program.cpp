// Makes a real autorun program for the scripted check of where a disc's missing files are looked
// for (tests/scripts/xvfb_runtime_medium.sh): once from a disc folder copied onto the system's
// disk, once from a medium of its own. It does nothing in ordinary runs: the script runs it with
// --gtest_also_run_disabled_tests and names the output folder in VIRELDO_MEDIUM_OUT.
//
//   "main.mnu"   "Medium Main", 300 x 200, in the middle; push buttons 80 x 25:
//                1 "&Setup" at (20, 20) -> "%tools\zz_setup.sh", not on the disc (the script puts
//                  programs of that name beside the disc folder and above it)
//                2 "&Broken" at (120, 20) -> "%broken.sh", on the disc but written on Windows:
//                  its "#!/bin/sh" line ends in a carriage return, so it cannot start
//                3 "&Find" at (20, 60) -> "\old\found.sh", moved elsewhere on the medium
#include "menu_package_fixture.h"

using namespace menufixture;

namespace {

TEST(MediumProgram, DISABLED_WriteAutorunProgramForTheMedium)
{
    QString out;
    ASSERT_NO_FATAL_FAILURE(MakeScriptOutputFolder("VIRELDO_MEDIUM_OUT", out));
    const QString folder = out + QLatin1Char('/');

    auto menu = NewMenu(Filled(300, 200, qRgb(0, 50, 80)));
    menu->MenuCaption = "Medium Main";
    menu->Placement = plMiddle;
    menu->AnimationRate = 0;
    TMenuLook look = NewLook();
    const struct {
        QPoint at;
        QByteArray caption, command;
    } pushes[] = {{{20, 20}, "&Setup", "%tools\\zz_setup.sh"},
                  {{120, 20}, "&Broken", "%broken.sh"},
                  {{20, 60}, "&Find", "\\old\\found.sh"}};
    for (const auto &push : pushes) {
        const int n = AddPushButton(*menu, look, push.at.x(), push.at.y(), btWindows, push.caption);
        menu->Buttons[n].Width = 80;
        menu->Buttons[n].Height = 25;
        menu->Buttons[n].Command = push.command;
    }
    const QByteArray bytes = MenuFileBytes(*menu, look, folder);
    ASSERT_FALSE(bytes.isEmpty());
    ASSERT_NO_FATAL_FAILURE(WriteRealAutorunProgram(out, {{"main.mnu", bytes}}));
}

} // namespace
