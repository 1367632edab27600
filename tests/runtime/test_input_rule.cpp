// The rule by which the menu window takes the user's input (runtime/messagepump.h), driven with
// input as the window system gives it (QTest's events at the platform window): input given while
// pending messages run is handled right after, in order, and not inside; input given before the
// screen changed is dropped; input given while a command ran selects and starts no command.
#include "menu_package_fixture.h"

#include "messagepump.h"

#include "DebugTrace.h"
#include "InputClock.h"
#include "Timer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <functional>

using namespace menufixture;

namespace {


// Lets the loop turn until nothing is pending any more (the input held included).
void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

bool tracedSince(qsizetype from, const QString &text)
{
    const QStringList lines = DebugTraceLines();
    for (qsizetype i = from; i < lines.size(); ++i)
        if (lines.at(i).contains(text))
            return true;
    return false;
}

class InputRule : public TMenuWindowTest {
protected:
    // Button 1: a picture button (shortcut key B); 2: a picture button; 3: a text button "&Go";
    // 4: a push button "&Push". The menu shows at the time the clock says.
    void showMenu()
    {
        auto menu = NewMenu(Filled(300, 200, qRgb(0, 0, 90)));
        menu->AnimationRate = 0;
        TMenuLook look = NewLook();
        AddPictureButton(*menu, look, 10, 10, {1, 1, 1, 0});
        AddPictureButton(*menu, look, 10, 40, {1, 1, 1, 0});
        AddPushButton(*menu, look, 10, 70, btText, "&Go");
        AddPushButton(*menu, look, 10, 100, btWindows, "&Push");
        menu->Buttons[1].ShortcutKey = "B";
        TMenuWindowTest::showMenu(*menu, look);
        ASSERT_EQ(window->Menu.ButtonCount, 4);
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == window.get(); }));
        window->Menu.Buttons[1].KeyBtn->setFocus();
        settle();
        ASSERT_EQ(window->CurrentButton, 1);
    }

    QWindow *handle() { return window->windowHandle(); }
    QPoint centreOf(QWidget *control) { return control->geometry().center(); }
};

TEST_F(InputRule, InputGivenWhileMessagesRunIsHandledRightAfterThemInOrder)
{
    ASSERT_NO_FATAL_FAILURE(showMenu());
    // Two keys and a click given while the messages run (the window system hands them over
    // there): none is handled inside, all are handled right after, with nothing given after them.
    int selectedInside = -1;
    std::vector<int> commandsInside;
    QTimer::singleShot(0, [&] {
        QTest::keyClick(handle(), Qt::Key_Down);
        QTest::keyClick(handle(), Qt::Key_Down);
        QTest::mouseClick(handle(), Qt::LeftButton, {}, centreOf(window->Menu.Buttons[2].ImgBtn));
        selectedInside = window->CurrentButton;
        commandsInside = commands;
    });
    LetPendingMessagesRun();
    EXPECT_EQ(selectedInside, 1) << "a key was handled while the messages ran";
    EXPECT_TRUE(commandsInside.empty()) << "a click ran its command while the messages ran";
    EXPECT_EQ(window->CurrentButton, 1);

    ASSERT_TRUE(waitFor([&] { return !commands.empty(); })) << "the click held was never handled";
    EXPECT_EQ(commands, std::vector<int>{2});
    // Down, Down from button 1 reached button 3 before the click moved the pointer onto button 2.
    EXPECT_EQ(window->SelectedButton, 2);
    EXPECT_EQ(QApplication::focusWidget(), window->Menu.Buttons[3].KeyBtn) << "the keys were not both handled";
}

TEST_F(InputRule, InputCountsAgainstWhatTheScreenShowedAndWhetherACommandRanWhenItWasGiven)
{
    TScopedInputClock clock;
    struct TCase {
        const char *what;
        quint32 given;              // the menu shows at 100, a command ran from 150 to 200
        std::function<void()> give;
        int selected;               // the button selected afterwards
        std::vector<int> commands;  // the commands run
        const char *traced;         // a line the trace then holds (or none)
    };
    const auto key = [this](Qt::Key code, Qt::KeyboardModifiers modifiers = {}) {
        return [this, code, modifiers] { QTest::keyClick(handle(), code, modifiers); };
    };
    const auto click = [this](int n) {
        return [this, n] {
            const TAVButton &button = window->Menu.Buttons[n];
            QWidget *control = button.ButtonType == btGraphical ? static_cast<QWidget *>(button.ImgBtn)
                                                                 : button.ButtonType == btWindows ? static_cast<QWidget *>(button.WinBtn)
                                                                                                  : button.LblBtn;
            QTest::mouseMove(handle(), QPoint(250, 150));   // from the background onto the button
            QTest::mouseMove(handle(), centreOf(control));
            QTest::mouseClick(handle(), Qt::LeftButton, {}, centreOf(control));
        };
    };
    const std::vector<TCase> cases = {
        {"Down given before the menu showed", 90, key(Qt::Key_Down), 1, {}, "Input dropped"},
        {"a click given before the menu showed", 90, click(2), 1, {}, "Input dropped"},
        {"Down given while a command ran", 160, key(Qt::Key_Down), 2, {}, nullptr},
        {"Return given while a command ran", 160, key(Qt::Key_Return), 1, {}, "Launch: button 1 turned away"},
        {"a click on a picture button given while a command ran", 160, click(2), 2, {}, "Launch: button 2 turned away"},
        {"a click on a push button given while a command ran", 160, click(4), 4, {}, "Launch: button 4 turned away"},
        {"a click on a text button given while a command ran", 160, click(3), 3, {}, "Launch: button 3 turned away"},
        {"an accelerator given while a command ran", 160, key(Qt::Key_G, Qt::AltModifier), 3, {}, nullptr},
        {"Return given after the command", 210, key(Qt::Key_Return), 1, {1}, nullptr},
        {"a click given after the command", 210, click(2), 2, {2}, nullptr},
    };
    for (const TCase &c : cases) {
        clock.time = 100;
        ASSERT_NO_FATAL_FAILURE(showMenu());
        clock.time = 200;
        CommandEnded();
        commands.clear();
        const qsizetype traced = DebugTraceLines().size();

        clock.time = c.given;
        c.give();
        clock.time = 220;
        settle();
        // A push or text button's command would run from its timer, an accelerator's click a
        // moment after the key: both are under way by now, or never.
        EXPECT_EQ(window->Timer5->interval(), 0) << c.what << ": a push or text button's command is on its way";
        EXPECT_FALSE(window->Menu.Buttons[3].KeyBtn->isDown()) << c.what << ": the accelerator clicks its button";
        EXPECT_EQ(window->SelectedButton, c.selected) << c.what;
        EXPECT_EQ(commands, c.commands) << c.what;
        if (c.traced) {
            EXPECT_TRUE(tracedSince(traced, QString::fromLatin1(c.traced))) << c.what << ": no \"" << c.traced << "\"";
        }
    }
}

} // namespace
