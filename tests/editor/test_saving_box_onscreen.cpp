// A dialog opened by a shortcut while the editor's self-closing "Saving..." box is the active
// window, on a real X server with a window manager: the click on the box and the keys come from
// the X server (xdotool), so they reach the editor as the author's do. Skipped off an X server;
// the scripted check xvfb_editor_saving_box.sh runs it under Xvfb with openbox.
#include "files_test_support.h"

#include "QtFileDialog.h"
#include "QtMsgBox.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QScopeGuard>

using namespace files_test;

namespace {

class SavingBoxOnScreen : public FilesTest {
protected:
    void SetUp() override
    {
        FilesTest::SetUp();
        if (const QString why = NoRealInput(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        ASSERT_FALSE(sample_.write(dir_, QStringLiteral("summer.mnu")).isEmpty());
    }
    TSampleMenu sample_;
};

// A shortcut that opens a dialog while the self-closing "Saving..." box is the active window (the
// author clicked it, then pressed the key) opens the dialog over the main window: the box closes
// by its timer while the dialog is open, and the dialog stays open, whole, until it is answered.
TEST_F(SavingBoxOnScreen, ADialogOpenedFromTheSavingBoxIsOwnedByTheMainWindowAndOutlivesTheBox)
{
    TQtFileDialog fileDialog;
    TQtMsgBox messageBox;
    const struct {
        const char *keys;
        const char *opens;
        std::function<bool(QWidget *)> isIt;
    } cases[] = {
        {"ctrl+o", "Open's file dialog", [](QWidget *w) { return qobject_cast<QFileDialog *>(w) != nullptr; }},
        {"ctrl+e", "Create Autorun EXE's save question", [](QWidget *w) { return qobject_cast<QMessageBox *>(w) != nullptr; }},
    };
    for (int round = 1; round <= BurstRounds(); ++round) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.opens) + ", round " + std::to_string(round));
            TMDIForm1Cls *w = Editor();
            w->resize(900, 600);
            ASSERT_TRUE(w->LoadMenuPage(QStringLiteral("summer.mnu"), folder_, TLoadTarget::NewPage));
            ASSERT_TRUE(InFront(w));
            w->ScreenPosItems[1]->trigger();   // a change to save
            ASSERT_EQ(w->CurrentPage().Modified, 1);
            {
                TScopedMsgBoxRecorder reminders;   // the reminder about an exit button
                w->mnuSave->trigger();
            }
            ASSERT_TRUE(frmSaveCls);
            QPointer<TfrmSaveCls> box = frmSaveCls.data();
            box->Timer1->setInterval(5000);   // it stays while the author clicks it
            w->ScreenPosItems[2]->trigger();   // changed again: Create Autorun EXE asks about it

            // The author clicks the box (the window manager gives it the keyboard once it has
            // placed it).
            bool active = false;
            for (int tries = 0; tries < 40 && box && !active; ++tries) {
                ASSERT_TRUE(RealClickAtMiddle(box));
                active = WaitFor([&] { return QApplication::activeWindow() == box; }, 250);
            }
            ASSERT_TRUE(active) << "the box did not become the active window";

            SetFileDialog(&fileDialog);
            SetMsgBoxProvider(&messageBox);
            const auto restore = qScopeGuard([] {
                SetFileDialog(nullptr);
                SetMsgBoxProvider(nullptr);
            });
            bool seen = false;
            TModalWatcher watcher;
            watcher.on<QDialog>([&](QDialog *dialog) {
                if (!c.isIt(dialog)) {
                    dialog->reject();   // what follows the answer (the wizard after Cancel)
                    return;
                }
                seen = true;
                EXPECT_EQ(dialog->parentWidget(), w) << "owned by "
                    << (dialog->parentWidget() ? dialog->parentWidget()->objectName().toStdString() : "nothing");
                // The box's timer closes it while the dialog is open.
                QPointer<QDialog> open(dialog);
                if (box)
                    box->Timer1->setInterval(100);
                EXPECT_TRUE(WaitFor([&] { return box.isNull(); })) << "the box did not go";
                ASSERT_FALSE(open.isNull()) << "the dialog went with the box";
                EXPECT_TRUE(open->isVisible());
                open->reject();
            });
            ASSERT_TRUE(RealKeys(QLatin1String(c.keys)));
            EXPECT_TRUE(WaitFor([&] { return seen && !QApplication::activeModalWidget(); }, 15000));
            DeleteUndoFilesOfOpenPages(w);
        }
    }
}

} // namespace
