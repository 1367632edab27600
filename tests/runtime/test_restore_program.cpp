// Makes a real autorun program for the scripted check of the menu's return after a launched
// program under Xvfb with a window manager (tests/scripts/xvfb_runtime_restore.sh). It does
// nothing in ordinary runs: the script runs it with --gtest_also_run_disabled_tests and names the
// output folder in VIRELDO_RESTORE_OUT.
//
// Three menus of push buttons (80 x 25), each a program of its own once started with its name:
//   "restore.mnu"  "Restore Menu", 300 x 200, in the middle of the screen's lower right quarter:
//                  1 "&Run" at (20, 20): "%wait.sh", minimise, then restore;
//                  2 "&Note" at (20, 60): the message "Note";
//                  3 "&Stay" at (20, 100): "%wait.sh", restore (the menu stays on the screen);
//                  4 "&Window" at (20, 140): "%window.sh", minimise, then restore.
//   "other.mnu"    "Other Menu", top left: another program the user may move to;
//                  1 "&One", 2 "&Two": the messages "Other one", "Other two".
//   "launched.mnu" "Launched Menu", bottom left: the window of the program "window.sh" starts;
//                  1 "&One", 2 "&Two": the messages "Launched one", "Launched two".
// Beside the program: "wait.sh", which ends once a file "go" appears beside it (and removes it),
// "window.sh", which starts the program again with "launched.mnu" (tracing into launched.txt)
// and ends it, and itself, once "go" appears (both end too when their folder goes); and a select sound of each button of the restore
// menu ("restores1.wav" to "restores4.wav"), so that the trace names each button selected.
#include "menu_package_fixture.h"
#include "wave_fixture.h"

using namespace menufixture;

namespace {

struct TPush {
    QByteArray caption, command;
    int minimize = 0, restore = 0;
};

QByteArray pushMenu(const QString &folder, const QByteArray &caption, QRgb colour, int placement,
                    const std::vector<TPush> &pushes)
{
    TMenuLook look;
    auto menu = NewScreenMenu(caption, colour, placement, look);
    int top = 20;
    for (const TPush &push : pushes) {
        const int n = AddPushButton(*menu, look, 20, top, btWindows, push.caption);
        TAVButton &button = menu->Buttons[n];
        button.Command = push.command;
        button.MinimizeMenu = push.minimize;
        button.RestoreMenu = push.restore;
        button.Width = 80;
        button.Height = 25;
        top += 40;
    }
    return MenuFileBytes(*menu, look, folder + QLatin1Char('/'));
}

TEST(RestoreProgram, DISABLED_WriteAutorunProgramForTheRestore)
{
    QString out;
    ASSERT_NO_FATAL_FAILURE(MakeScriptOutputFolder("VIRELDO_RESTORE_OUT", out));
    const QByteArray restore = pushMenu(out, "Restore Menu", qRgb(0, 0, 90), plMiddleBottomRight,
                                        {{"&Run", "%wait.sh", -1, -1},
                                         {"&Note", "$Note"},
                                         {"&Stay", "%wait.sh", 0, -1},
                                         {"&Window", "%window.sh", -1, -1}});
    const QByteArray other = pushMenu(out, "Other Menu", qRgb(0, 90, 0), plTopLeft,
                                      {{"&One", "$Other one"}, {"&Two", "$Other two"}});
    const QByteArray launched = pushMenu(out, "Launched Menu", qRgb(90, 0, 0), plBottomLeft,
                                         {{"&One", "$Launched one"}, {"&Two", "$Launched two"}});
    ASSERT_FALSE(restore.isEmpty() || other.isEmpty() || launched.isEmpty());
    ASSERT_NO_FATAL_FAILURE(WriteRealAutorunProgram(
        out, {{"restore.mnu", restore}, {"other.mnu", other}, {"launched.mnu", launched}}));
    ASSERT_TRUE(WriteFileBeside(out, QStringLiteral("wait.sh"),
                                "#!/bin/sh\n"
                                "here=$(dirname \"$0\")\n"
                                "while [ ! -e \"$here/go\" ] && [ -d \"$here\" ]; do sleep 0.05; done\n"
                                "rm -f \"$here/go\"\n",
                                true));
    ASSERT_TRUE(WriteFileBeside(out, QStringLiteral("window.sh"),
                                "#!/bin/sh\n"
                                "here=$(dirname \"$0\")\n"
                                "\"$here/Autorun.exe\" launched.mnu 2>\"$here/launched.txt\" &\n"
                                "shown=$!\n"
                                "while [ ! -e \"$here/go\" ] && [ -d \"$here\" ]; do sleep 0.05; done\n"
                                "rm -f \"$here/go\"\n"
                                "kill \"$shown\"\n"
                                "wait \"$shown\"\n",
                                true));
    const QByteArray wave = wavefixture::Wave(1, 8, 10);   // 10 ms of 8-bit PCM
    for (int n = 1; n <= 4; ++n)
        ASSERT_TRUE(WriteFileBeside(out, QStringLiteral("restores%1.wav").arg(n), wave));
}

} // namespace
