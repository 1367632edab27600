// The one owner rule of the programs' dialogs and boxes (DialogOwner.h), for each of them: the
// message box, the file dialog (Open and Save) and the folder browser, driven while they run
// modally (offscreen).
//   - Opened while a small self-closing box of the main window is the active window (the editor's
//     "Saving..." box, clicked, then a shortcut that opens a dialog), the dialog's owner is the
//     main window, and the box closing and going while the dialog is open leaves the dialog open.
//   - A dialog whose owner goes while it is open goes with it, once: the call answers as Cancel.
#include "QtFileDialog.h"
#include "QtFolderBrowser.h"
#include "QtMsgBox.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// One of the dialogs: shows itself and returns whether it answered anything but Cancel.
struct TDialogKind {
    const char *name;
    std::function<bool(const QString &folder)> run;
};

const TDialogKind DialogKinds[] = {
    {"message box",
     [](const QString &) {
         TMsgBoxRequest request;
         request.text = QStringLiteral("Do you want to save the changes you made to summer.mnu");
         request.kind = 0;
         request.buttons = 11;   // Yes, No, Cancel
         request.caption = QStringLiteral("Editor");
         return TQtMsgBox().show(request) != 2;
     }},
    {"Open file dialog",
     [](const QString &folder) {
         TFileDialogRequest request;
         request.kind = TFileDialogRequest::Kind::Open;
         request.title = QStringLiteral("Open Menu...");
         request.nameFilter = QStringLiteral("Menus (*.mnu)");
         request.initialFolder = folder;
         QString chosen;
         return TQtFileDialog().choose(request, chosen);
     }},
    {"Save file dialog",
     [](const QString &folder) {
         TFileDialogRequest request;
         request.kind = TFileDialogRequest::Kind::Save;
         request.title = QStringLiteral("Save Menu As...");
         request.nameFilter = QStringLiteral("Menus (*.mnu)");
         request.initialFolder = folder;
         QString chosen;
         return TQtFileDialog().choose(request, chosen);
     }},
    {"folder browser",
     [](const QString &folder) {
         TFolderBrowseRequest request;
         request.title = QStringLiteral("Select Image folder");
         request.initialPath = folder;
         QString chosen;
         return TQtFolderBrowser().browse(request, chosen);
     }},
};

// Runs kind; once its dialog is open, `whileOpen` gets it (the dialog is rejected afterwards when
// it is still there). Returns what the call answered; fails when no dialog came up.
bool RunWhileOpen(const TDialogKind &kind, const QString &folder, const std::function<void(QDialog *)> &whileOpen)
{
    bool seen = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || seen)
            return;
        seen = true;
        poll.stop();
        QPointer<QDialog> open(dialog);
        whileOpen(dialog);
        if (open)
            open->reject();
    });
    poll.start();
    const bool answered = kind.run(folder);
    EXPECT_TRUE(seen) << "no dialog came up";
    return answered;
}

// A program's main window (it deletes itself when it closes, as the editor's does) in front.
std::unique_ptr<QWidget> ShownMainWindow()
{
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("Main window"));
    window->resize(500, 360);
    window->show();
    window->activateWindow();
    return window;
}

TEST(DialogOwner, ADialogOpenedFromASelfClosingBoxIsOwnedByTheMainWindowAndOutlivesTheBox)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const TDialogKind &kind : DialogKinds) {
        SCOPED_TRACE(kind.name);
        const std::unique_ptr<QWidget> main = ShownMainWindow();
        // The "Saving..." box: a frameless tool window of the main window that deletes itself when
        // its timer closes it; the author has clicked it, so it is the active window.
        QPointer<QWidget> box = new QWidget(main.get(), Qt::Tool | Qt::FramelessWindowHint);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->resize(153, 49);
        box->show();
        box->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == box; }, 5000));

        RunWhileOpen(kind, folder.path(), [&](QDialog *dialog) {
            EXPECT_EQ(dialog->parentWidget(), main.get());
            QPointer<QDialog> open(dialog);
            box->close();
            EXPECT_TRUE(QTest::qWaitFor([&] { return box.isNull(); }, 5000)) << "the box did not go";
            ASSERT_FALSE(open.isNull()) << "the dialog went with the box";
            EXPECT_TRUE(open->isVisible());
        });
    }
}

TEST(DialogOwner, ADialogWhoseOwnerGoesWhileItIsOpenGoesWithItAndAnswersCancel)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const TDialogKind &kind : DialogKinds) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<QWidget> main = ShownMainWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == main.get(); }, 5000));
        QPointer<QDialog> seen;
        const bool answered = RunWhileOpen(kind, folder.path(), [&](QDialog *dialog) {
            EXPECT_EQ(dialog->parentWidget(), main.get());
            seen = dialog;
            main.reset();
        });
        EXPECT_FALSE(answered);
        EXPECT_TRUE(seen.isNull()) << "the dialog outlived its owner";
    }
}

} // namespace
