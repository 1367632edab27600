// Makes a real autorun program for the scripted checks of the program's windows on a desktop
// (tests/scripts/xvfb_runtime_windows.sh): where they open and that the menu keeps painting while
// they are shown. It does nothing in ordinary runs: the script runs it with
// --gtest_also_run_disabled_tests and names the output folder in VIRELDO_WINDOWS_OUT.
//
// Every menu shows its clock (white) on a dark background, so that a screenshot of the clock
// changes every second while the menu paints; the accessory text shows white at the top right.
// The menus (all push buttons 80 x 25) and their buttons:
//   "main.mnu"   "Paint Main", 400 x 300, in the middle, clock at (300, 270):
//                1 picture button 60 x 30 at (20, 20) (up red, active yellow, down blue),
//                  accessory text "Picture accessory", command "$Picture one" (a message box);
//                2 "&Sub" at (20, 100) -> "sub.mnu"
//                3 "&Corner" at (120, 100) -> "corner.mnu"
//                4 "&Launch" at (20, 140) -> "%quick.sh" (the script writes it beside the
//                  program), minimise and restore after
//                5 "&Viewer" at (120, 140) -> "%doc.zzq", a document no program opens (the
//                  script writes it too): the "no suitable viewer" warning
//   "sub.mnu"    "Paint Sub", 300 x 200, bottom right, clock at (200, 170);
//                1 "&Back" at (20, 20) -> "main.mnu"
//   "corner.mnu" "Paint Corner", 300 x 200, top left, clock at (200, 170);
//                1 "&Away" at (20, 20) -> "far.mnu", 2 "&Main" at (120, 20) -> "main.mnu",
//                3 "&Note" at (20, 60) -> "$Corner note" (a message box)
//   "far.mnu"    "Paint Far", 300 x 200, middle of the bottom right quarter, clock at (200, 170);
//                1 "&Return" at (20, 20) -> "corner.mnu"
//                2 "&Search" at (120, 20) -> "\nowhere\missing.zzq", missing on the medium: the
//                  search walks the whole medium and ends in "cannot find the specified file"
#include "menu_package_fixture.h"

using namespace menufixture;

namespace {

struct TPushButton {
    QPoint at;
    QByteArray caption, command;
};

// The look of every menu here: the clock at its place, white; the accessory text, white, at the
// top right.
TMenuLook clockLook(QSize size, QPoint clock)
{
    TMenuLook look = NewLook();
    look.TimeVisible = true;
    look.ClockColour = 0xFFFFFF;
    look.TimeLeft = clock.x();
    look.TimeTop = clock.y();
    look.AccessoryLeft = size.width() - 140;
    look.AccessoryTop = 20;
    look.AccessoryColour = 0xFFFFFF;
    return look;
}

void addPushButtons(TAVMenu &menu, TMenuLook &look, const std::vector<TPushButton> &pushes)
{
    for (const TPushButton &push : pushes) {
        const int n = AddPushButton(menu, look, push.at.x(), push.at.y(), btWindows, push.caption);
        menu.Buttons[n].Width = 80;
        menu.Buttons[n].Height = 25;
        menu.Buttons[n].Command = push.command;
    }
}

// A menu of push buttons only.
QByteArray menuBytes(const QString &folder, const QByteArray &caption, int placement, QRgb colour,
                     const std::vector<TPushButton> &pushes)
{
    const QSize size(300, 200);
    auto menu = NewMenu(Filled(size.width(), size.height(), colour));
    menu->MenuCaption = caption;
    menu->Placement = placement;
    menu->AnimationRate = 0;
    TMenuLook look = clockLook(size, {200, 170});
    addPushButtons(*menu, look, pushes);
    return MenuFileBytes(*menu, look, folder);
}

TEST(DesktopWindowsProgram, DISABLED_WriteAutorunProgramForTheDesktopWindows)
{
    QString out;
    ASSERT_NO_FATAL_FAILURE(MakeScriptOutputFolder("VIRELDO_WINDOWS_OUT", out));
    const QString folder = out + QLatin1Char('/');

    const QSize mainSize(400, 300);
    auto main = NewMenu(Filled(mainSize.width(), mainSize.height(), qRgb(0, 70, 0)));
    main->MenuCaption = "Paint Main";
    main->Placement = plMiddle;
    main->AnimationRate = 0;
    TMenuLook look = clockLook(mainSize, {300, 270});
    const int picture = AddScreenPictureButton(*main, look, 20, 20, "Picture accessory");
    main->Buttons[picture].Command = "$Picture one";
    addPushButtons(*main, look,
                   {{{20, 100}, "&Sub", "sub.mnu"},
                    {{120, 100}, "&Corner", "corner.mnu"},
                    {{20, 140}, "&Launch", "%quick.sh"},
                    {{120, 140}, "&Viewer", "%doc.zzq"}});
    ASSERT_EQ(main->ButtonCount, 5);
    // The launch button minimises the menu and brings it back when the program has ended.
    main->Buttons[4].MinimizeMenu = -1;
    main->Buttons[4].RestoreMenu = -1;
    const QByteArray mainBytes = MenuFileBytes(*main, look, folder);

    const QByteArray subBytes = menuBytes(folder, "Paint Sub", plBottomRight, qRgb(0, 0, 90),
                                          {{{20, 20}, "&Back", "main.mnu"}});
    const QByteArray cornerBytes = menuBytes(folder, "Paint Corner", plTopLeft, qRgb(90, 0, 0),
                                             {{{20, 20}, "&Away", "far.mnu"},
                                              {{120, 20}, "&Main", "main.mnu"},
                                              {{20, 60}, "&Note", "$Corner note"}});
    const QByteArray farBytes = menuBytes(folder, "Paint Far", plMiddleBottomRight, qRgb(60, 0, 60),
                                          {{{20, 20}, "&Return", "corner.mnu"},
                                           {{120, 20}, "&Search", "\\nowhere\\missing.zzq"}});
    for (const QByteArray *bytes : {&mainBytes, &subBytes, &cornerBytes, &farBytes})
        ASSERT_FALSE(bytes->isEmpty());
    ASSERT_NO_FATAL_FAILURE(WriteRealAutorunProgram(
        out, {{"main.mnu", mainBytes}, {"sub.mnu", subBytes}, {"corner.mnu", cornerBytes}, {"far.mnu", farBytes}}));
}

} // namespace
