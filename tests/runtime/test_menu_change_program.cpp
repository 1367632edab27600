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
//             that cannot be read.
// Beside the program: the change sounds "a.wav", "b.wav" and "bad.wav", which hold no sound, so
// that the trace names each one as it is asked for (the last step of a menu change, also of one
// that failed).
#include "menu_package_fixture.h"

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
    for (const int n : {picture, push, text})
        menu->Buttons[n].Command = other;
    menu->Buttons[message].Command = "$Hello";
    menu->Buttons[broken].Command = "bad.mnu";
    for (const int n : {push, text, message, broken}) {
        menu->Buttons[n].Width = 80;
        menu->Buttons[n].Height = 25;
    }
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
}

} // namespace
