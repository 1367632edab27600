// The about box: one window with its gradient, icon and link, opened over the menu window.
#include "frmabout.h"
#include "menu_package_fixture.h"

#include "QtMsgBox.h"
#include "Shell.h"
#include "ZindleUtils.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace menufixture;

// Readable failures for points (internal to this file).
static void PrintTo(const QPoint &point, std::ostream *os)
{
    *os << '(' << point.x() << ", " << point.y() << ')';
}

namespace {

class AboutBox : public TMenuWindowTest {
protected:
    void SetUp() override
    {
        TMenuWindowTest::SetUp();
        MsgCaption = "Autorun Vireldo";
    }
};

TEST_F(AboutBox, TheAboutBoxIsOneWindowWithItsGradientAndLink)
{
    showMenu(*NewMenu(Filled(120, 90, qRgb(1, 2, 3))), NewLook());
    TfrmAboutCls *first = ShowAboutBox(window.get());
    TfrmAboutCls *second = ShowAboutBox(window.get());
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->windowTitle(), "About");
    EXPECT_EQ(first->size(), QSize(441, 289));

    const QImage gradient = AboutGradient(422, 234);
    EXPECT_EQ(gradient.pixel(0, 0) & 0xFFFFFF, 0xFCFCFEu);
    EXPECT_EQ(gradient.pixel(0, 233) & 0xFFFFFF, 0xF4F3EEu);
    for (int y = 0; y < gradient.height(); y += 37)
        for (int x = 0; x < gradient.width(); x += 50)
            EXPECT_EQ(gradient.pixel(x, y), gradient.pixel(0, y)) << y;
    EXPECT_EQ(first->Picture2->pixmap().toImage().pixel(0, 0) & 0xFFFFFF, 0xFCFCFEu);

    TScopedShellRecorder shell;
    shell.answer(ShellNoAssociation);
    QMouseEvent press(QEvent::MouseButtonRelease, QPointF(2, 2), first->Label5->mapToGlobal(QPointF(2, 2)),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(first->Label5, &press);
    ASSERT_EQ(shell.launches.size(), 1u);
    EXPECT_EQ(shell.launches[0].request.file, QString::fromLatin1(ProductWebPage));
    EXPECT_EQ(shell.launches[0].request.show, 3);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Could not launch Web Browser. Please start you web browser and point it to:\n\n"
                                       + QString::fromLatin1(ProductWebPage));
    boxes.shown.clear();
    QCoreApplication::sendEvent(first->Label5, &press);
    EXPECT_TRUE(boxes.shown.empty());                  // opened: nothing to tell

    // Closing and asking again makes a new box.
    QPointer<TfrmAboutCls> closed = first;
    first->Command1->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    TfrmAboutCls *third = ShowAboutBox(window.get());
    EXPECT_NE(third, nullptr);
    third->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(AboutBox, EscapeAndReturnOnTheFocusedCloseCloseTheBox)
{
    showMenu(*NewMenu(Filled(120, 90, qRgb(1, 2, 3))), NewLook());
    struct TCase {
        const char *name;
        int key;
        bool closes;
    };
    const TCase cases[] = {
        {"Escape", Qt::Key_Escape, true},
        {"Return on the focused Close", Qt::Key_Return, true},
        {"Enter on the focused Close", Qt::Key_Enter, true},
        {"a letter", Qt::Key_X, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<TfrmAboutCls> box = ShowAboutBox(window.get());
        ASSERT_TRUE(box);
        // The box holds the keyboard on its one button as it opens.
        EXPECT_EQ(box->focusWidget(), box->Command1);
        QTest::keyClick(box->windowHandle(), Qt::Key(c.key));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(box.isNull(), c.closes);
        if (box) {
            box->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

TEST_F(AboutBox, TheAboutBoxOpensCentredOnTheMenuWindowAndInsideTheScreen)
{
    showMenu(*NewMenu(Filled(120, 90, qRgb(1, 2, 3))), NewLook());
    const QRect screen = window->screen()->availableGeometry();
    const QPoint o = screen.topLeft();
    // The menu is 120 x 90, the box 441 x 289. Centred where it fits; else its frame (the
    // platform's, round the client area) stays on the screen, in the corner nearest the menu.
    struct TCase {
        QPoint menuAt;
        QPoint boxAt;   // the box's client area; (-1, -1): its frame in the screen's top left
                        // corner; (-2, -2): in the bottom right one
    };
    const TCase cases[] = {
        {o + QPoint(300, 250), o + QPoint(139, 150)},
        {o + QPoint(340, 200), o + QPoint(179, 100)},
        {o, {-1, -1}},
        {screen.bottomRight() - QPoint(119, 89), {-2, -2}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "menu at " << c.menuAt.x() << "," << c.menuAt.y());
        window->move(c.menuAt);
        ASSERT_EQ(window->geometry().topLeft(), c.menuAt);
        QPointer<TfrmAboutCls> box = ShowAboutBox(window.get());
        ASSERT_TRUE(box);
        EXPECT_EQ(box->size(), QSize(441, 289));
        if (c.boxAt == QPoint(-1, -1)) {
            EXPECT_EQ(box->frameGeometry().topLeft(), screen.topLeft());
        } else if (c.boxAt == QPoint(-2, -2)) {
            EXPECT_EQ(box->frameGeometry().bottomRight(), screen.bottomRight());
        } else {
            EXPECT_EQ(box->geometry().topLeft(), c.boxAt);
        }
        EXPECT_TRUE(screen.contains(box->frameGeometry()));
        box->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(box.isNull());
    }
}

TEST_F(AboutBox, OpeningTheAboutBoxLeavesTheMenuControlsToTheMenuWindow)
{
    // The menu paints its controls itself only while none of them has a native window of its
    // own; opening the box must not give them one, nor the controls of a menu loaded after.
    auto menu = NewMenu(Filled(120, 90, qRgb(1, 2, 3)));
    TMenuLook look = NewLook();
    look.TimeVisible = true;
    AddPictureButton(*menu, look, 10, 10, {1, 1, 1, 0});
    AddPushButton(*menu, look, 10, 40, btWindows, "&One");
    showMenu(*menu, look);
    QPointer<TfrmAboutCls> box = ShowAboutBox(window.get());
    ASSERT_TRUE(box);
    const auto nativeControls = [this] {
        QStringList native;
        for (const QWidget *control : window->findChildren<QWidget *>())
            if (!control->isWindow() && control->testAttribute(Qt::WA_NativeWindow))
                native << control->objectName();
        return native.join(' ').toStdString();
    };
    EXPECT_EQ(nativeControls(), "");
    window->LoadMenu("main.mnu");
    EXPECT_EQ(nativeControls(), "");
    box->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The programs' real message box in place of the recorder while it lives.
class TScopedQtMsgBox {
public:
    TScopedQtMsgBox() : previous_(&MsgBoxProvider()) { SetMsgBoxProvider(&box_); }
    ~TScopedQtMsgBox() { SetMsgBoxProvider(previous_); }
    TScopedQtMsgBox(const TScopedQtMsgBox &) = delete;
    TScopedQtMsgBox &operator=(const TScopedQtMsgBox &) = delete;

private:
    TQtMsgBox box_;
    IMsgBoxProvider *previous_;
};

// What a test saw of the one message box it answered.
struct TSeenBox {
    bool seen = false;
    QWidget *owner = nullptr;
    QString text;
    bool stillOpen = false;   // when it was answered
};

// Answers the next message box that opens with a click on its first button; `meanwhile` runs
// once the box shows, and the click waits until `ready` holds (the box's own loop runs the while).
class TBoxAnswer : public QObject {
public:
    TBoxAnswer(TSeenBox &seen, std::function<void()> meanwhile = {}, std::function<bool()> ready = {})
        : seen_(seen), meanwhile_(std::move(meanwhile)), ready_(std::move(ready))
    {
        poll_.setInterval(5);
        connect(&poll_, &QTimer::timeout, this, [this] { poll(); });
        poll_.start();
    }

private:
    void poll()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        if (!seen_.seen) {
            seen_.seen = true;
            seen_.owner = box->parentWidget();
            seen_.text = box->text();
            if (meanwhile_)
                meanwhile_();
            return;
        }
        // The box is answered at the latest after about two seconds.
        if (ready_ && !ready_() && ++waited_ < 400)
            return;
        poll_.stop();
        seen_.stillOpen = true;
        const QList<QAbstractButton *> buttons = box->buttons();
        if (!buttons.isEmpty())
            QTest::mouseClick(buttons.first(), Qt::LeftButton);
        if (box && box->isVisible())
            box->done(0);
    }

    TSeenBox &seen_;
    std::function<void()> meanwhile_;
    std::function<bool()> ready_;
    int waited_ = 0;
    QTimer poll_;
};

// A message box shown while the about box is open opens over the menu window: the about box
// deletes itself when it closes, and closing it while the box is open must leave the box open
// until it is answered.
TEST_F(AboutBox, AMessageBoxOutlivesTheAboutBoxClosingWhileItIsOpen)
{
    showMenu(*NewMenu(Filled(120, 90, qRgb(1, 2, 3))), NewLook());
    TScopedQtMsgBox realBoxes;
    QPointer<TfrmAboutCls> about = ShowAboutBox(window.get());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == about; }, 5000));
    TSeenBox seen;
    TBoxAnswer answer(seen, [&] { about->close(); }, [&] { return about.isNull(); });
    const int result = MsgBox(QStringLiteral("Cannot find the specified file."), mtError, mbOK, MsgCaption);
    ASSERT_TRUE(seen.seen);
    EXPECT_EQ(seen.text, QStringLiteral("Cannot find the specified file."));
    EXPECT_EQ(seen.owner, window.get());
    EXPECT_TRUE(seen.stillOpen) << "the box went with the about box";
    EXPECT_EQ(result, mrOk);
    EXPECT_TRUE(about.isNull());
    EXPECT_TRUE(window->isVisible());
}

// The about box closed just before a box shows, and asked for again at once (its end still to
// come): the box opens over the menu window and is answered, and the about box asked for is a
// new one that stays open, not the closed one on its way out.
TEST_F(AboutBox, TheAboutBoxAskedForAgainAsItClosesIsANewOneThatStays)
{
    showMenu(*NewMenu(Filled(120, 90, qRgb(1, 2, 3))), NewLook());
    TScopedQtMsgBox realBoxes;
    QPointer<TfrmAboutCls> closed = ShowAboutBox(window.get());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == closed; }, 5000));
    QTest::keyClick(closed.data(), Qt::Key_Escape);
    ASSERT_TRUE(closed) << "its end waits for the event loop";
    ASSERT_FALSE(closed->isVisible());

    QPointer<TfrmAboutCls> again = ShowAboutBox(window.get());
    ASSERT_TRUE(again);
    EXPECT_NE(again, closed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return again && QApplication::activeWindow() == again; }, 5000));
    TSeenBox seen;
    TBoxAnswer answer(seen, {}, [&] { return closed.isNull(); });
    EXPECT_EQ(MsgBox(QStringLiteral("Cannot find the specified file."), mtError, mbOK, MsgCaption), mrOk);
    EXPECT_EQ(seen.owner, window.get());
    EXPECT_TRUE(seen.stillOpen);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    ASSERT_TRUE(again) << "the about box asked for went away";
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(ShowAboutBox(window.get()), again.data()) << "asking once more brings the open one forward";
    again->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
