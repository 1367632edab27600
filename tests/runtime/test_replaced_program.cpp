// Makes two real autorun programs for the scripted check of a program whose file is replaced
// while it runs (tests/scripts/xvfb_runtime_replaced.sh). It does nothing in ordinary runs: the
// script runs it with --gtest_also_run_disabled_tests and names the output folder in
// VIRELDO_REPLACED_OUT.
//
// "Autorun.exe" packs "main.mnu" (caption "Main Menu", a 300 x 200 dark blue background in the
// middle of the screen, one push button "&Sub" of 80 x 25 at (20, 100) whose command is
// "sub.mnu") and "sub.mnu" (caption "Sub Menu", dark red). "Rebuilt.exe" is the same disc built
// again with a 64 KB "readme.txt" of blanks packed first: every menu lies elsewhere in it, and
// where "sub.mnu" lay in the first program there are blanks.
#include "menu_package_fixture.h"

using namespace menufixture;

namespace {

QByteArray MenuBytes(const QByteArray &caption, QRgb background, const QByteArray &subMenu, const QString &folder)
{
    TMenuLook look;
    auto menu = NewScreenMenu(caption, background, plMiddle, look);
    const int button = AddPushButton(*menu, look, 20, 100, btWindows, subMenu.isEmpty() ? "E&xit" : "&Sub");
    menu->Buttons[button].Width = 80;
    menu->Buttons[button].Height = 25;
    menu->Buttons[button].Command = subMenu;
    menu->Buttons[button].ExitMenu = subMenu.isEmpty() ? -1 : 0;
    return MenuFileBytes(*menu, look, folder);
}

TEST(ReplacedProgram, DISABLED_WriteAProgramAndItsRebuiltDisc)
{
    QString out;
    ASSERT_NO_FATAL_FAILURE(MakeScriptOutputFolder("VIRELDO_REPLACED_OUT", out));
    const QByteArray main = MenuBytes("Main Menu", qRgb(0, 0, 90), "sub.mnu", out + QLatin1Char('/'));
    const QByteArray sub = MenuBytes("Sub Menu", qRgb(90, 0, 0), QByteArray(), out + QLatin1Char('/'));
    ASSERT_FALSE(main.isEmpty() || sub.isEmpty());
    ASSERT_LT(main.size(), 64 * 1024) << "sub.mnu of the first program must lie where the rebuilt one has blanks";
    ASSERT_NO_FATAL_FAILURE(WriteRealAutorunProgram(out, {{"main.mnu", main}, {"sub.mnu", sub}}));
    ASSERT_NO_FATAL_FAILURE(WriteRealAutorunProgram(
        out, {{"readme.txt", QByteArray(64 * 1024, ' ')}, {"main.mnu", main}, {"sub.mnu", sub}},
        QStringLiteral("Rebuilt.exe")));
}

} // namespace
