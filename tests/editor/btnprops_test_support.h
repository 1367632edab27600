// Helpers of the Button Properties tests: an editor window with one page holding a background
// and buttons, the dialog opened on one of them and waited for until it has loaded, real
// clicks on its controls, and the page saved to bytes to compare before and after.
#pragma once

#include "editor_test_support.h"

#include "frmbtnbrowse.h"
#include "frmproperties.h"
#include "MsgBoxProvider.h"
#include "PathResolver.h"
#include "ZindleUtils.h"
#include "tests/core/layout_fixtures.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>

#include <deque>

namespace btnprops_test {

using namespace editor_test;

class ButtonPropertiesTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        ASSERT_TRUE(save_.isValid());
    }
    void TearDown() override
    {
        dialog.reset();
        EditorTest::TearDown();
    }

    // A main window without its start-up sequence, with one page 300 x 200 and no tips.
    TMDIForm1Cls *Editor()
    {
        TMDIForm1Cls *w = NewEditor(QStringLiteral("\"\""));
        w->Timer2->setInterval(0);
        w->CurrentMenu = -1;
        TipFlags.fill(1);
        EXPECT_TRUE(w->CreateMenuPage(false));
        w->SetButtonPicture(0, psUp, 0, layout_fixtures::MakePicture(300, 200, 1));
        w->ApplyMenuToPage();
        return w;
    }

    // Adds a button of the type at (left, top) to the current page.
    int AddButton(TMDIForm1Cls *w, int type, QPoint at = QPoint(20, 30))
    {
        TAVMenu &page = w->CurrentPage();
        const int n = ++page.ButtonCount;
        w->CreateButtonControls(n);
        page.Buttons[n].ButtonType = type;
        if (type == btGraphical)
            page.Buttons[n].Pictures.set(psUp, 0, layout_fixtures::MakePicture(40, 20, std::uint32_t(10 + n)));
        page.Buttons[n].ImgBtn->move(at);
        page.Buttons[n].WinBtn->move(at);
        page.Buttons[n].LblBtn->move(at);
        w->RefreshButtons();
        return n;
    }

    // Adds a graphical button whose up state holds the frames given.
    int AddFramedButton(TMDIForm1Cls *w, const std::vector<QImage> &up)
    {
        const int n = AddButton(w, btGraphical);
        for (size_t f = 0; f < up.size(); ++f)
            w->CurrentPage().Buttons[n].Pictures.set(psUp, int(f), up[f]);
        return n;
    }

    // Opens Button Properties on button (not modal, so the test drives it) and waits for it to load.
    TfrmPropertiesCls *Open(TMDIForm1Cls *w, int button)
    {
        w->CurrentPage().Selection = button;
        dialog = std::make_unique<TfrmPropertiesCls>(*w, button);
        dialog->show();
        EXPECT_TRUE(WaitFor([this] { return dialog->PropertiesLoaded == 1; }));
        return dialog.get();
    }

    // The current page as a snapshot file's bytes (raw pixel blocks, every value).
    QByteArray PageBytes(TMDIForm1Cls *w, const QString &name)
    {
        EXPECT_EQ(w->SaveMenuPage(name, save_.path() + QLatin1Char('/'), TMenuWriteKind::Snapshot), TSaveOutcome::Saved);
        QFile file(save_.path() + QLatin1Char('/') + name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    // A real left click on a child of the dialog found by its object name.
    template <class T = QWidget>
    T *Find(const char *name)
    {
        T *child = dialog->findChild<T *>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    void ClickOn(const char *name) { Click(Find(name)); }

    QTemporaryDir save_;
    std::unique_ptr<TfrmPropertiesCls> dialog;
};

// A folder on a medium whose root the test knows: a new folder directly below the mount point
// /dev/shm, so that its file "a.pdf" lies at "\\" + Name() + "\\a.pdf" on that medium.
class TMediumFolder {
public:
    static constexpr const char *Root = "/dev/shm";
    TMediumFolder() : dir_(QLatin1String(Root) + QStringLiteral("/vireldo-XXXXXX")) {}
    // False where /dev/shm is not a mount point of its own; the test is skipped there.
    bool isValid() const { return dir_.isValid() && MountPointOf(QLatin1String(Root)) == QLatin1String(Root); }
    QString path() const { return dir_.path(); }
    QString Name() const { return QDir(dir_.path()).dirName(); }

private:
    QTemporaryDir dir_;
};

// Types text into an edit box by key events; the first key replaces what it held.
inline void TypeText(QWidget *edit, const QString &text, bool replace = true)
{
    edit->setFocus();
    if (replace) {
        QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
        QCoreApplication::sendEvent(edit, &selectAll);
        if (text.isEmpty()) {
            QKeyEvent erase(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
            QCoreApplication::sendEvent(edit, &erase);
        }
    }
    for (const QChar c : text) {
        const int key = c == QLatin1Char('\n') ? Qt::Key_Return : 0;
        const QString typed = c == QLatin1Char('\n') ? QStringLiteral("\r") : QString(c);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, typed);
        QCoreApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, typed);
        QCoreApplication::sendEvent(edit, &release);
    }
}

// Pastes text over what an edit box held, as Ctrl+V does.
inline void PasteText(QWidget *edit, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    edit->setFocus();
    QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QCoreApplication::sendEvent(edit, &selectAll);
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::sendEvent(edit, &paste);
}

inline void PressKey(QWidget *target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(target, &release);
}

// A click on a check box's indicator.
inline void Tick(QAbstractButton *box)
{
    Click(box, QPoint(6, box->height() / 2));
}

// A press of a mouse button (with modifiers) at a widget's centre.
inline void Press(QWidget *widget, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointF local(widget->rect().center());
    const QPointF global(widget->mapToGlobal(widget->rect().center()));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, modifiers);
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton, modifiers);
    QCoreApplication::sendEvent(widget, &release);
}

// Answers the image browsers that come up, in order: once a browser has loaded its folder, a
// click on the thumbnail of the next file and on OK, or Cancel for an empty name. It polls
// from the event loop and never waits inside a handler, so a browser still loading below it
// goes on loading.
class TBrowserAnswers {
public:
    explicit TBrowserAnswers(std::deque<QString> picks) : picks_(std::move(picks))
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }
    int answered = 0;
    bool empty() const { return picks_.empty(); }

private:
    void poll()
    {
        auto *browser = qobject_cast<TfrmBtnBrowseCls *>(QApplication::activeModalWidget());
        if (!browser || browser == last_ || !browser->isVisible() || picks_.empty())
            return;
        const QString pick = picks_.front();
        if (pick.isEmpty()) {
            last_ = browser;
            picks_.pop_front();
            ++answered;
            Click(browser->Command1001);
            return;
        }
        if (browser != waiting_) {
            waiting_ = browser;
            since_.start();
        }
        const int index = browser->LoadingThumbnails ? -1 : int(browser->ThumbnailFiles.indexOf(pick));
        if (index < 1 || index >= int(browser->Thumbnails.size()) || !browser->Thumbnails[index]) {
            // A browser that never shows the picture fails the test instead of hanging it.
            if (since_.elapsed() > 8000) {
                ADD_FAILURE() << "the image browser did not show " << pick.toStdString();
                last_ = browser;
                picks_.pop_front();
                Click(browser->Command1001);
            }
            return;
        }
        last_ = browser;
        picks_.pop_front();
        ++answered;
        Click(browser->Thumbnails[index]);
        Click(browser->Command1000);
    }
    std::deque<QString> picks_;
    QTimer timer_;
    QPointer<QWidget> last_, waiting_;
    QElapsedTimer since_;
};

// Acts once on the next modal dialog of type T that comes up, when ready(dialog) holds; polls
// from the event loop with a timer of its own, so it also answers a dialog that opens while
// another poll's act is running.
template <class T>
class TModalPoll {
public:
    TModalPoll(std::function<bool(T *)> ready, std::function<void(T *)> act)
        : ready_(std::move(ready)), act_(std::move(act))
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
            if (done || !dialog || !dialog->isVisible())
                return;
            if (!since_.isValid())
                since_.start();
            if (ready_ && !ready_(dialog)) {
                // A dialog that never gets ready fails the test instead of hanging it.
                if (since_.elapsed() > 8000) {
                    done = true;
                    ADD_FAILURE() << "the dialog did not get ready";
                    dialog->reject();
                }
                return;
            }
            done = true;
            act_(dialog);
        });
        timer_.start();
    }
    bool done = false;

private:
    std::function<bool(T *)> ready_;
    std::function<void(T *)> act_;
    QTimer timer_;
    QElapsedTimer since_;
};

inline QString Texts(const TMsgBoxRecorder &boxes)
{
    QStringList texts;
    for (const auto &box : boxes.shown)
        texts << box.text;
    return texts.join(QStringLiteral(" | "));
}

} // namespace btnprops_test
