// Makes a real autorun program for the scripted check of input given while the program is busy
// (tests/scripts/xvfb_runtime_busy_input.sh). It does nothing in ordinary runs: the script runs
// it with --gtest_also_run_disabled_tests and names the output folder in VIRELDO_BUSY_OUT.
//
// Two 300 x 200 menus placed in the middle of the screen's lower right quarter:
//   "t.mnu" ("Busy Menu", dark green, no initial button):
//     1  a 60 x 30 picture button at (20, 20), shortcut key O, starting "\one.sh";
//     2  a push button "T&wo" at (20, 100) starting "\two.sh";
//     3  a text button "T&hree" at (120, 100) starting "\three.sh";
//     4  a push button "&Message" at (20, 150) showing the message "Hello";
//     5  a text button "&Find" at (120, 150) starting "\gone\missing.zzq", which is nowhere;
//     6  a push button "&Go" at (210, 100) showing "s.mnu";
//   "s.mnu" ("Busy Sub", dark blue, no initial button):
//     1  a push button "&Back" at (20, 100) showing "t.mnu";
//     2  a push button "&Launch" at (120, 100) starting "\two.sh".
// Every push and text button is 80 x 25. None minimises or ends the menu.
// Beside the program: the scripts, each noting its start in "started.log"; click sounds of 3 s
// for buttons 4 to 6 of "t.mnu" ("tc4.wav" to "tc6.wav"), so that input can be given while one
// plays; the change sound of "s.mnu" ("s.wav", 3 s) and of "t.mnu" ("t.wav", 10 ms); a select
// sound of 10 ms for every button ("ts1.wav" to "ts6.wav", "ss1.wav", "ss2.wav"), so that the
// trace names each button selected.
#include "menu_package_fixture.h"
#include "wave_fixture.h"

using namespace menufixture;

namespace {

QByteArray busyMenu(const QString &folder)
{
    TMenuLook look;
    auto menu = NewScreenMenu("Busy Menu", qRgb(0, 90, 0), plMiddleBottomRight, look);
    const int picture = AddScreenPictureButton(*menu, look, 20, 20);
    menu->Buttons[picture].ShortcutKey = "O";
    menu->Buttons[picture].Command = "\\one.sh";
    struct TButton {
        QPoint at;
        int type;
        QByteArray caption, command;
    };
    const TButton buttons[] = {
        {{20, 100}, btWindows, "T&wo", "\\two.sh"},      {{120, 100}, btText, "T&hree", "\\three.sh"},
        {{20, 150}, btWindows, "&Message", "$Hello"},    {{120, 150}, btText, "&Find", "\\gone\\missing.zzq"},
        {{210, 100}, btWindows, "&Go", "s.mnu"},
    };
    for (const TButton &b : buttons) {
        const int n = AddPushButton(*menu, look, b.at.x(), b.at.y(), b.type, b.caption);
        menu->Buttons[n].Width = 80;
        menu->Buttons[n].Height = 25;
        menu->Buttons[n].Command = b.command;
        menu->Buttons[n].FontColour = 0xFFFFFF;
    }
    return MenuFileBytes(*menu, look, folder + QLatin1Char('/'));
}

QByteArray subMenu(const QString &folder)
{
    TMenuLook look;
    auto menu = NewScreenMenu("Busy Sub", qRgb(0, 0, 90), plMiddleBottomRight, look);
    for (const auto &[x, caption, command] : {std::tuple{20, QByteArray("&Back"), QByteArray("t.mnu")},
                                              std::tuple{120, QByteArray("&Launch"), QByteArray("\\two.sh")}}) {
        const int n = AddPushButton(*menu, look, x, 100, btWindows, caption);
        menu->Buttons[n].Width = 80;
        menu->Buttons[n].Height = 25;
        menu->Buttons[n].Command = command;
    }
    return MenuFileBytes(*menu, look, folder + QLatin1Char('/'));
}

TEST(BusyInputProgram, DISABLED_WriteAutorunProgramForInputWhileBusy)
{
    QString out;
    ASSERT_NO_FATAL_FAILURE(MakeScriptOutputFolder("VIRELDO_BUSY_OUT", out));
    const QByteArray t = busyMenu(out);
    const QByteArray s = subMenu(out);
    ASSERT_FALSE(t.isEmpty());
    ASSERT_FALSE(s.isEmpty());
    ASSERT_NO_FATAL_FAILURE(WriteRealAutorunProgram(out, {{"t.mnu", t}, {"s.mnu", s}}));

    const QByteArray longSound = wavefixture::Wave(1, 8, 3000);
    const QByteArray shortSound = wavefixture::Wave(1, 8, 10);
    for (const char *sound : {"tc4.wav", "tc5.wav", "tc6.wav", "s.wav"})
        ASSERT_TRUE(WriteFileBeside(out, QString::fromLatin1(sound), longSound));
    ASSERT_TRUE(WriteFileBeside(out, QStringLiteral("t.wav"), shortSound));
    for (int n = 1; n <= 6; ++n)
        ASSERT_TRUE(WriteFileBeside(out, QStringLiteral("ts%1.wav").arg(n), shortSound));
    for (int n = 1; n <= 2; ++n)
        ASSERT_TRUE(WriteFileBeside(out, QStringLiteral("ss%1.wav").arg(n), shortSound));
    for (const char *name : {"one", "two", "three"})
        ASSERT_TRUE(WriteFileBeside(out, QStringLiteral("%1.sh").arg(QLatin1String(name)),
                                    QByteArray("#!/bin/sh\necho ") + name + " >> \"$(dirname \"$0\")/started.log\"\n",
                                    true));
}

} // namespace
