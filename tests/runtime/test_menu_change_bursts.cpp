// Quick bursts of input on a button whose command shows another menu: the first input changes the
// menu once, the rest of the burst arrives while that command runs and is dropped, and no control
// of the replaced menu is freed while one of its events is still being handled (the sanitizer
// build reports a use after free otherwise). The real launcher runs the commands.
#include "menu_package_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QThread>

#include <functional>

using namespace menufixture;

namespace {

// "a.mnu" and "b.mnu", each with picture button 1 (shortcut key "1") whose command shows the
// other menu.
class MenuChangeBursts : public TMenuWindowTest {
protected:
    void SetUp() override
    {
        TMenuWindowTest::SetUp();
        ButtonCommandHook = nullptr;   // the launcher itself, with its busy rule
        std::vector<std::pair<QByteArray, QByteArray>> files;
        for (const char *name : {"a", "b"}) {
            auto menu = NewMenu(Filled(200, 120, qRgb(0, 0, 90)));
            menu->MenuCaption = QByteArray("Menu ") + name;
            menu->AnimationRate = 0;
            TMenuLook look = NewLook();
            const int n = AddPictureButton(*menu, look, 10, 10, {1, 1, 1, 0});
            menu->Buttons[n].ShortcutKey = "1";
            menu->Buttons[n].Command = QByteArray(name[0] == 'a' ? "b" : "a") + ".mnu";
            files.emplace_back(QByteArray(name) + ".mnu", MenuFileBytes(*menu, look, folder));
        }
        ASSERT_NO_FATAL_FAILURE(install(files));
        window->LoadMenu("a.mnu");
        ASSERT_EQ(window->windowTitle(), QStringLiteral("Menu a"));
    }

    // Lets pending events run until done holds (5 s at most), then once more.
    static void settleUntil(const std::function<bool()> &done)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 5000) {
            QCoreApplication::processEvents();
            QThread::msleep(2);
        }
        QCoreApplication::processEvents();
    }
};

void postMouse(QWidget *control, QEvent::Type type)
{
    const QPointF at(5, 5);
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QCoreApplication::postEvent(control, new QMouseEvent(type, at, control->mapToGlobal(at), Qt::LeftButton, held,
                                                         Qt::NoModifier));
}

void postKey(QWidget *control, int code, const QString &text)
{
    QCoreApplication::postEvent(control, new QKeyEvent(QEvent::KeyPress, code, Qt::NoModifier, text));
    QCoreApplication::postEvent(control, new QKeyEvent(QEvent::KeyRelease, code, Qt::NoModifier, text));
}

TEST_F(MenuChangeBursts, ABurstChangesTheMenuOnceAndFreesTheOldControlsOnlyOnceTheirEventsAreOver)
{
    struct TBurst {
        const char *what;
        int count;
        bool keys;           // Return on the shortcut button, else clicks on the picture
        QString keyText;
    };
    const TBurst bursts[] = {
        {"two clicks with no hold", 2, false, {}},
        {"three clicks with no hold", 3, false, {}},
        {"Return twice", 2, true, QStringLiteral("\r")},
        {"the digit 1 twice", 2, true, QStringLiteral("1")},
    };
    for (const TBurst &burst : bursts) {
        const QString before = window->windowTitle();
        const int serial = MenuLoadSerial;
        QPointer<QLabel> image = window->Menu.Buttons[1].ImgBtn;
        QPointer<QPushButton> key = window->Menu.Buttons[1].KeyBtn;
        for (int i = 0; i < burst.count; ++i) {
            if (burst.keys) {
                postKey(key, burst.keyText == QStringLiteral("\r") ? Qt::Key_Return : Qt::Key_1, burst.keyText);
            } else {
                postMouse(image, QEvent::MouseButtonPress);
                postMouse(image, QEvent::MouseButtonRelease);
            }
        }
        // The burst is over once the replaced menu's controls are gone (or never, when they are
        // leaked: the checks below then say so).
        settleUntil([&] { return image.isNull() && key.isNull(); });
        EXPECT_EQ(MenuLoadSerial - serial, 1) << burst.what << ": the burst changed the menu more than once";
        EXPECT_NE(window->windowTitle(), before) << burst.what;
        EXPECT_TRUE(window->isVisible()) << burst.what;
        EXPECT_EQ(Launching, 0) << burst.what;
        // The replaced menu's controls are gone once nothing of theirs runs any more.
        EXPECT_TRUE(image.isNull()) << burst.what;
        EXPECT_TRUE(key.isNull()) << burst.what;
    }
}

} // namespace
