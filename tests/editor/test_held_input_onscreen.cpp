// Input that comes while an editor command lets pending messages run, on a real X server: the
// keys and clicks come from the X server (xdotool), so they wait where the author's would. Skipped
// off an X server; the scripted check xvfb_editor_held_input.sh runs it under Xvfb without a
// window manager (whose events would wake the program and hide input left waiting).
#include "files_test_support.h"

#include "propertydialogs.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QToolBar>

using namespace files_test;

namespace {

class HeldInputOnScreen : public FilesTest {
protected:
    void SetUp() override
    {
        FilesTest::SetUp();
        if (const QString why = NoRealInput(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
    }
};

// Input that comes while a command lets pending messages run waits: no other command starts
// inside the running one. It is handled as soon as the program's loop turns again, at once,
// without waiting for any further event of the window system.
TEST_F(HeldInputOnScreen, InputThatComesWhileACommandLetsMessagesRunWaitsAndRunsRightAfterIt)
{
    TScopedPropertyDialogs dialogs;   // New's Menu Properties: counted, not shown
    TScopedMsgBoxRecorder boxes;
    const struct {
        const char *what;
        std::function<bool(TMDIForm1Cls *)> send;   // New Menu by real input
    } cases[] = {
        {"Ctrl+N", [](TMDIForm1Cls *) { return RealKeys(QStringLiteral("ctrl+n")); }},
        {"a click on the New tool button",
         [](TMDIForm1Cls *w) { return RealClickAtMiddle(w->ToolBar1->widgetForAction(w->ToolButton1)); }},
    };
    TMDIForm1Cls *w = Editor();
    w->resize(900, 600);
    ASSERT_TRUE(InFront(w));
    Pump(300);
    for (int round = 1; round <= BurstRounds(); ++round) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", round " + std::to_string(round));
            const int opened = dialogs.menuOpens;
            // The input is sent while the program does not turn its loop: it waits in the
            // program's connection when the command starts.
            ASSERT_TRUE(c.send(w));
            QThread::msleep(300);
            // The command: it lets the pending messages run, as a save or a page load does.
            QElapsedTimer working;
            working.start();
            while (working.elapsed() < 400)
                TMDIForm1Cls::ProcessMessages();
            EXPECT_EQ(dialogs.menuOpens, opened) << "New ran inside the command";
            // The command has ended: the program's own loop takes the input at once (the loop
            // sleeps until an event comes, here none but the input and the limit).
            QEventLoop loop;
            dialogs.whileOpen = [&loop](TMDIForm1Cls &) { loop.quit(); };
            QTimer::singleShot(5000, &loop, &QEventLoop::quit);
            QElapsedTimer waited;
            waited.start();
            loop.exec();
            dialogs.whileOpen = nullptr;
            EXPECT_EQ(dialogs.menuOpens, opened + 1) << "New did not run after the command";
            EXPECT_LT(waited.elapsed(), 1000) << "the input waited for another event";
            MenuWizardActive = 0;
        }
    }
    DeleteUndoFilesOfOpenPages(w);
}

} // namespace
