// A close of the editor asked while a command runs (the program's own close, as a signal handler
// or a timer asks for it): neither lost nor carried out under the command, which would go on with
// its window closed under it, but carried out once the command has ended, with its save question
// then. A drop-down open meanwhile closes with the window, so that the command that opened it
// ends. (The window manager's close on a real X server: tests/scripts/xvfb_editor_quick_user.sh.)
#include "files_test_support.h"

#include <QDialog>
#include <QMenu>
#include <QTimer>

using namespace files_test;

namespace {

class CloseDuringCommandTest : public FilesTest {};

TEST_F(CloseDuringCommandTest, ACloseAskedWhileACommandRunsIsCarriedOutOnceItHasEnded)
{
    TSampleMenu sample;
    ASSERT_FALSE(sample.write(dir_, QStringLiteral("summer.mnu")).isEmpty());
    // A command, during which askClose() runs.
    const struct {
        const char *name;
        std::function<void(TMDIForm1Cls *, const std::function<void()> &askClose)> command;
    } cases[] = {
        {"while it lets messages run",
         [](TMDIForm1Cls *, const std::function<void()> &askClose) {
             QTimer::singleShot(0, askClose);
             for (int k = 0; k < 20; ++k)
                 TMDIForm1Cls::ProcessMessages();
         }},
        {"while a modal dialog it opened is open",
         [](TMDIForm1Cls *w, const std::function<void()> &askClose) {
             QDialog dialog(w);
             QTimer::singleShot(0, &dialog, [&] {
                 askClose();
                 QTimer::singleShot(50, &dialog, &QDialog::reject);
             });
             dialog.exec();
         }},
        {"while a drop-down it opened is open",
         [](TMDIForm1Cls *w, const std::function<void()> &askClose) {
             QTimer::singleShot(50, askClose);
             // Without the close, the drop-down would stay until its user closes it.
             QTimer::singleShot(5000, w->PopupMenu2, &QMenu::close);
             w->PopupMenu2->exec(w->mapToGlobal(QPoint(40, 40)));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TScopedMsgBoxRecorder boxes;
        boxes.answer(mrNo);
        TMDIForm1Cls *w = Editor();
        ASSERT_TRUE(w->LoadMenuPage(QStringLiteral("summer.mnu"), folder_, TLoadTarget::NewPage));
        w->ScreenPosItems[1]->trigger();   // a change to ask about
        ASSERT_EQ(w->CurrentPage().Modified, 1);
        ASSERT_TRUE(w->isVisible());

        QElapsedTimer running;
        running.start();
        c.command(w, [w] { w->close(); });
        EXPECT_LT(running.elapsed(), 4000) << "the command did not end";
        EXPECT_TRUE(boxes.shown.empty()) << "asked inside the command: " << Texts(boxes).join(' ').toStdString();
        EXPECT_TRUE(w->isVisible()) << "closed under the command";

        EXPECT_TRUE(WaitFor([w] { return !w->isVisible(); })) << "the close was lost";
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Do you want to save the changes you made to summer.mnu"));
    }
}

} // namespace
