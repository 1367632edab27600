// Makes the programs the start-up benchmark (bench/bench_runtime_start.sh) compares. It does
// nothing in ordinary runs: the script runs it with --gtest_also_run_disabled_tests and names the
// output folder in VIRELDO_BENCH_OUT.
//
// "Autorun.exe": a copy of AutorunVireldo with one packed menu "start.mnu", caption "Start
// Bench", placed in the middle of the screen, a 400 x 300 background (a colour gradient) and no
// buttons; "picture.bmp": the same 400 x 300 picture, which the bare window shows.
#include "menu_package_fixture.h"

using namespace menufixture;

namespace {

TEST(StartBenchProgram, DISABLED_WriteAutorunProgramWithA400x300Menu)
{
    QString out;
    ASSERT_NO_FATAL_FAILURE(MakeScriptOutputFolder("VIRELDO_BENCH_OUT", out));

    QImage picture(400, 300, QImage::Format_RGB32);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            picture.setPixel(x, y, qRgb(x * 255 / 399, y * 255 / 299, 128));
    ASSERT_TRUE(picture.save(out + QStringLiteral("/picture.bmp"), "BMP"));

    auto menu = NewMenu(picture);
    menu->MenuCaption = "Start Bench";
    menu->Placement = plMiddle;
    menu->AnimationRate = 0;
    const QByteArray bytes = MenuFileBytes(*menu, NewLook(), out + QLatin1Char('/'));
    ASSERT_FALSE(bytes.isEmpty());
    ASSERT_NO_FATAL_FAILURE(WriteRealAutorunProgram(out, {{"start.mnu", bytes}}));
}

} // namespace
