// Makes a real autorun program for the scripted check of menu changes under Xvfb with a window
// manager (tests/scripts/xvfb_runtime_menu_change.sh). It does nothing in ordinary runs: the
// script runs it with --gtest_also_run_disabled_tests and names the output folder in
// VIRELDO_MENU_CHANGE_OUT.
//
// Two 300 x 200 menus placed in the middle of the screen's lower right quarter, whose buttons
// show each other: "a.mnu" ("Menu A", dark green, no initial button) and "b.mnu" ("Menu B", dark
// blue, initial button 2). Each has
//   button 1  a 60 x 30 picture button at (20, 20), shortcut key S, showing the other menu;
//   button 2  a push button of 80 x 25 at (20, 100) showing the other menu ("&Next" in A,
//             "&Back" in B);
//   button 3  a text button "&Go" of 80 x 25 at (120, 100) showing the other menu;
//   button 4  a push button "&Message" of 80 x 25 at (20, 150) showing the message "Hello";
//   button 5  a text button "Bro&ken" of 80 x 25 at (120, 150) showing "bad.mnu", a packed menu
//             that cannot be read;
//   button 6  a push button "&Run" of 80 x 25 at (210, 100) starting "\quick.sh" beside the
//             program, with "minimise, then restore".
// Every button has an accessory text ("A1" to "A6", "B1" to "B6"), shown in white at (180, 20).
// Beside the program: the change sounds "a.wav", "b.wav" and "bad.wav", which hold no sound, so
// that the trace names each one as it is asked for (the last step of a menu change, also of one
// that failed), and a select sound of each button of each menu ("as1.wav" to "bs6.wav"), so
// that the trace names each button selected.
#include "menu_package_fixture.h"
#include "wave_fixture.h"

using namespace menufixture;

namespace {

QByteArray changeMenu(const QString &folder, const QByteArray &caption, QRgb colour, int initial,
                      const QByteArray &other, const QByteArray &pushCaption)
{
    TMenuLook look;
    auto menu = NewScreenMenu(caption, colour, plMiddleBottomRight, look);
    menu->InitialButton = initial;
    const int picture = AddScreenPictureButton(*menu, look, 20, 20);
    menu->Buttons[picture].ShortcutKey = "S";
    const int push = AddPushButton(*menu, look, 20, 100, btWindows, pushCaption);
    const int text = AddPushButton(*menu, look, 120, 100, btText, "&Go");
    const int message = AddPushButton(*menu, look, 20, 150, btWindows, "&Message");
    const int broken = AddPushButton(*menu, look, 120, 150, btText, "Bro&ken");
    const int run = AddPushButton(*menu, look, 210, 100, btWindows, "&Run");
    for (const int n : {picture, push, text})
        menu->Buttons[n].Command = other;
    menu->Buttons[message].Command = "$Hello";
    menu->Buttons[broken].Command = "bad.mnu";
    menu->Buttons[run].Command = "\\quick.sh";
    menu->Buttons[run].MinimizeMenu = -1;
    menu->Buttons[run].RestoreMenu = -1;
    for (const int n : {push, text, message, broken, run}) {
        menu->Buttons[n].Width = 80;
        menu->Buttons[n].Height = 25;
    }
    for (const int n : {text, broken})
        menu->Buttons[n].FontColour = 0xFFFFFF;
    for (int n = 1; n <= menu->ButtonCount; ++n)
        menu->Buttons[n].AccessoryText = caption.right(1) + QByteArray::number(n);
    look.AccessoryLeft = 180;
    look.AccessoryTop = 20;
    look.AccessoryWidth = 110;
    look.AccessoryHeight = 40;
    look.AccessoryColour = 0xFFFFFF;
    look.AccessoryFont.Size = 16;
    return MenuFileBytes(*menu, look, folder + QLatin1Char('/'));
}

TEST(MenuChangeProgram, DISABLED_WriteAutorunProgramForMenuChanges)
{
    QString out;
    ASSERT_NO_FATAL_FAILURE(MakeScriptOutputFolder("VIRELDO_MENU_CHANGE_OUT", out));
    const QByteArray a = changeMenu(out, "Menu A", qRgb(0, 90, 0), 0, "b.mnu", "&Next");
    const QByteArray b = changeMenu(out, "Menu B", qRgb(0, 0, 90), 2, "a.mnu", "&Back");
    ASSERT_FALSE(a.isEmpty());
    ASSERT_FALSE(b.isEmpty());
    // A menu file of a format the program does not read.
    const QByteArray bad("MENU\x01\x05\x01\x00\x00\x00\x00", 11);
    ASSERT_NO_FATAL_FAILURE(WriteRealAutorunProgram(out, {{"a.mnu", a}, {"b.mnu", b}, {"bad.mnu", bad}}));
    for (const char *sound : {"a.wav", "b.wav", "bad.wav"})
        ASSERT_TRUE(WriteFileBeside(out, QString::fromLatin1(sound), "no sound"));
    const QByteArray wave = wavefixture::Wave(1, 8, 10);   // 10 ms of 8-bit PCM
    for (const char *menu : {"a", "b"})
        for (int n = 1; n <= 6; ++n)
            ASSERT_TRUE(WriteFileBeside(out, QStringLiteral("%1s%2.wav").arg(QLatin1String(menu)).arg(n), wave));
    // The program the Run button starts: it notes each start and ends a moment later.
    ASSERT_TRUE(WriteFileBeside(out, QStringLiteral("quick.sh"),
                                "#!/bin/sh\necho started >> \"$(dirname \"$0\")/quick.log\"\nsleep 1\n", true));
}

} // namespace
