// Makes a real autorun program with a shaped menu for the scripted check under Xvfb
// (tests/scripts/xvfb_runtime_shape.sh). It does nothing in ordinary runs: the script runs it
// with --gtest_also_run_disabled_tests and names the output folder in VIRELDO_SHAPE_OUT.
//
// The menu "shape.mnu": caption "Shaped Menu", placed in the middle of the screen, a 200 x 150
// blue background whose left 30 columns and a 20 x 10 hole at (100, 60) are red, the
// transparent colour (palette index 12). The menu "clear.mnu": caption "Clear Menu", a 60 x 40
// background all of the transparent colour.
#include "menu_package_fixture.h"

using namespace menufixture;

namespace {

TEST(ShapedProgram, DISABLED_WriteAutorunProgramWithAShapedMenu)
{
    QString out;
    ASSERT_NO_FATAL_FAILURE(MakeScriptOutputFolder("VIRELDO_SHAPE_OUT", out));

    QImage background = Filled(200, 150, qRgb(0, 0, 255));
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x)
            if (x < 30 || (x >= 100 && x < 120 && y >= 60 && y < 70))
                background.setPixel(x, y, qRgb(255, 0, 0));
    auto menu = NewMenu(background);
    menu->MenuCaption = "Shaped Menu";
    menu->TransparentColour = 12;
    menu->Placement = plMiddle;
    menu->AnimationRate = 0;

    const QByteArray bytes = MenuFileBytes(*menu, NewLook(), out + QLatin1Char('/'));
    ASSERT_FALSE(bytes.isEmpty());
    auto clear = NewMenu(Filled(60, 40, qRgb(255, 0, 0)));
    clear->MenuCaption = "Clear Menu";
    clear->TransparentColour = 12;
    clear->AnimationRate = 0;
    const QByteArray clearBytes = MenuFileBytes(*clear, NewLook(), out + QLatin1Char('/'));
    ASSERT_FALSE(clearBytes.isEmpty());
    ASSERT_NO_FATAL_FAILURE(WriteRealAutorunProgram(out, {{"shape.mnu", bytes}, {"clear.mnu", clearBytes}}));
}

} // namespace
