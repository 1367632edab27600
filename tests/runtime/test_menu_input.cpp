// Selection, mouse, keyboard and wheel input of the menu window, driven with real events.
#include "menu_package_fixture.h"

#include "Timer.h"

#include "Shell.h"
#include "ZindleUtils.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QWheelEvent>

using namespace menufixture;

namespace {

void mouse(QWidget *control, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, QPointF(at), control->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(control, &event);
}

void key(QWidget *control, int code, const QString &text = QString())
{
    QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier, text);
    QCoreApplication::sendEvent(control, &event);
}

void wheel(QWidget *control, int delta)
{
    const QPointF at(2, 2);
    QWheelEvent event(at, control->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Delivered as the window system delivers it (sendEvent would mark it as the program's own):
    // Qt lets such wheel events travel from a control up to its window.
    QSpontaneKeyEvent::setSpontaneous(&event);
    QCoreApplication::instance()->notify(control, &event);
}


class MenuInput : public TMenuWindowTest {
protected:
    // Button 1: a picture button with two accessory frames; button 2: a picture button without
    // accessory; button 3: a text button "&Go"; button 4: a push button "&Push".
    void showStandardMenu(const QByteArray &defaultText = "Welcome", int initialButton = 0)
    {
        auto menu = NewMenu(Filled(300, 200, qRgb(0, 0, 90)));
        menu->DefaultText = defaultText;
        menu->InitialButton = initialButton;
        menu->AnimationRate = 0;
        TMenuLook look = NewLook();
        look.AccessoryLeft = 10;
        look.AccessoryTop = 150;
        look.AccessoryImageLeft = 200;
        look.AccessoryImageTop = 150;
        AddPictureButton(*menu, look, 10, 10, {1, 1, 1, 2}, "Press && go");
        AddPictureButton(*menu, look, 10, 40, {1, 1, 1, 0}, "Second");
        AddPushButton(*menu, look, 10, 70, btText, "&Go");
        AddPushButton(*menu, look, 10, 100, btWindows, "&Push");
        menu->Buttons[1].ShortcutKey = "B";
        showMenu(*menu, look);
        ASSERT_TRUE(boxes.shown.empty());
        ASSERT_EQ(window->Menu.ButtonCount, 4);
    }

    QLabel *image(int n) { return window->Menu.Buttons[n].ImgBtn; }
    QPushButton *keyButton(int n) { return window->Menu.Buttons[n].KeyBtn; }
    // The control that takes the keyboard focus for button n: its push button when it is one.
    QWidget *focusTargetOf(int n)
    {
        const TAVButton &button = window->Menu.Buttons[n];
        return button.ButtonType == btWindows ? static_cast<QWidget *>(button.WinBtn) : button.KeyBtn;
    }

    void makeActive()
    {
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == window.get(); }));
    }

    // Makes the window the active one and gives button 1's shortcut button the focus.
    void activate()
    {
        ASSERT_NO_FATAL_FAILURE(makeActive());
        // The focus the window gave its first control while the menu was still being built
        // selected nothing; move it away and back.
        keyButton(2)->setFocus();
        keyButton(1)->setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), keyButton(1));
    }
};

TEST_F(MenuInput, HoverShowsActivePictureAccessoryTextAndPicture)
{
    showStandardMenu();
    EXPECT_EQ(window->Menu.AccessoryLabel->text(), QStringLiteral("Welcome"));
    EXPECT_EQ(ShownColour(image(1)), PictureColour(1, psUp, 0));
    sounds.played.clear();

    mouse(image(1), QEvent::MouseMove, QPoint(3, 3));
    EXPECT_EQ(window->SelectedButton, 1);
    EXPECT_EQ(window->CurrentButton, 1);
    EXPECT_EQ(ShownColour(image(1)), PictureColour(1, psActive, 0));
    EXPECT_EQ(window->Menu.AccessoryLabel->text(), QStringLiteral("Press & go"));
    EXPECT_EQ(window->Menu.ShadowLabel->text(), QStringLiteral("Press & go"));
    EXPECT_FALSE(window->Menu.AccessoryImage->isHidden());
    EXPECT_EQ(ShownColour(window->Menu.AccessoryImage), PictureColour(1, psAccessory, 0));
    EXPECT_EQ(sounds.played.size(), 1u);   // the select sound, once

    // Staying on the button selects nothing again.
    mouse(image(1), QEvent::MouseMove, QPoint(4, 4));
    EXPECT_EQ(sounds.played.size(), 1u);

    // On to a button without accessory picture.
    mouse(image(2), QEvent::MouseMove, QPoint(3, 3));
    EXPECT_EQ(ShownColour(image(1)), PictureColour(1, psUp, 0));
    EXPECT_EQ(ShownColour(image(2)), PictureColour(2, psActive, 0));
    EXPECT_EQ(window->Menu.AccessoryLabel->text(), QStringLiteral("Second"));
    EXPECT_TRUE(window->Menu.AccessoryImage->isHidden());

    // The background deselects and shows the default text.
    mouse(window->Menu.BackgroundImage, QEvent::MouseMove, QPoint(250, 150));
    EXPECT_LE(window->SelectedButton, 0);
    EXPECT_EQ(ShownColour(image(2)), PictureColour(2, psUp, 0));
    EXPECT_EQ(window->Menu.AccessoryLabel->text(), QStringLiteral("Welcome"));
}

TEST_F(MenuInput, WithoutDefaultTextTheLastAccessoryTextStays)
{
    showStandardMenu(QByteArray());
    mouse(image(1), QEvent::MouseMove, QPoint(3, 3));
    mouse(window->Menu.BackgroundImage, QEvent::MouseMove, QPoint(250, 150));
    EXPECT_EQ(window->Menu.AccessoryLabel->text(), QStringLiteral("Press & go"));
    EXPECT_EQ(ShownColour(image(1)), PictureColour(1, psUp, 0));
    EXPECT_TRUE(window->Menu.AccessoryImage->isHidden());
}

TEST_F(MenuInput, PressAndReleaseOnThePictureRunTheCommandOnce)
{
    showStandardMenu();
    struct TCase {
        Qt::MouseButton button;
        QPoint release;
        bool runs;
    };
    const TCase cases[] = {
        {Qt::LeftButton, {5, 5}, true},
        {Qt::RightButton, {5, 5}, true},    // any mouse button
        {Qt::LeftButton, {0, 5}, false},    // on the left edge
        {Qt::LeftButton, {20, 5}, false},   // on the right edge (the picture is 20 wide)
        {Qt::LeftButton, {5, 10}, false},   // on the bottom edge
        {Qt::LeftButton, {60, 60}, false},  // released elsewhere
    };
    for (const TCase &c : cases) {
        commands.clear();
        mouse(image(1), QEvent::MouseMove, QPoint(3, 3));
        mouse(image(1), QEvent::MouseButtonPress, QPoint(5, 5), c.button);
        EXPECT_EQ(ShownColour(image(1)), PictureColour(1, psDown, 0));
        mouse(image(1), QEvent::MouseButtonRelease, c.release, c.button);
        EXPECT_EQ(ShownColour(image(1)), PictureColour(1, psActive, 0));
        EXPECT_EQ(commands, c.runs ? std::vector<int>{1} : std::vector<int>{})
            << "release at " << c.release.x() << "," << c.release.y();
    }
}

TEST_F(MenuInput, AReleaseRunsTheButtonPressedWhereverTheKeyboardMovedTheCurrentButton)
{
    showStandardMenu();
    activate();
    struct TCase {
        const char *what;
        QWidget *pressed;     // where the left button goes down (none: no press)
        QWidget *released;
        std::vector<int> runs;
    };
    QLabel *text = window->Menu.Buttons[3].LblBtn;
    const TCase cases[] = {
        {"picture button 1", image(1), image(1), {1}},
        {"picture button 2", image(2), image(2), {2}},
        {"text button 3", text, text, {3}},
        {"a release on text button 3 whose press went to picture button 1", image(1), text, {}},
    };
    for (const TCase &c : cases) {
        commands.clear();
        // The pointer rests on the button; then Tab moves the keyboard (and the current button)
        // on to push button 4.
        keyButton(1)->setFocus(Qt::TabFocusReason);
        mouse(c.released, QEvent::MouseMove, QPoint(3, 3));
        window->Menu.Buttons[4].WinBtn->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(window->CurrentButton, 4) << c.what;
        mouse(c.pressed, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
        mouse(c.released, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton);
        // A text button's command runs from its timer.
        ASSERT_TRUE(waitFor([&] { return window->Timer5->interval() == 0; })) << c.what;
        EXPECT_EQ(commands, c.runs) << c.what;
        mouse(c.pressed, QEvent::MouseButtonRelease, QPoint(60, 60), Qt::LeftButton);   // ends the odd case's press
    }
}

TEST_F(MenuInput, AClickedPictureButtonShowsItsUpPictureOnceThePointerIsOnTheBackground)
{
    showStandardMenu();
    struct TCase {
        const char *what;
        std::function<void()> before;   // what happened before the click
    };
    const std::vector<TCase> cases = {
        {"the pointer came to rest on it as its menu showed", [] {}},
        {"Tab moved the selection on to another button", [&] {
             mouse(image(1), QEvent::MouseMove, QPoint(3, 3));
             keyButton(2)->setFocus(Qt::TabFocusReason);
             ASSERT_TRUE(waitFor([&] { return window->SelectedButton == 2; }));
         }},
    };
    for (const TCase &c : cases) {
        window->LoadMenu("main.mnu");
        ASSERT_NO_FATAL_FAILURE(makeActive());
        c.before();
        commands.clear();
        // A click with no hold: the release is already waiting when the press is handled.
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const QPointF at(5, 5);
            QCoreApplication::postEvent(image(1), new QMouseEvent(type, at, image(1)->mapToGlobal(at), Qt::LeftButton,
                                                                  type == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                                                   : Qt::NoButton,
                                                                  Qt::NoModifier));
        }
        ASSERT_TRUE(waitFor([&] { return !commands.empty(); })) << c.what;
        ASSERT_NE(window->SelectedButton, 1) << c.what;   // the button clicked is not the one selected
        EXPECT_EQ(commands, std::vector<int>{1}) << c.what;
        EXPECT_NE(ShownColour(image(1)), PictureColour(1, psDown, 0)) << c.what << ": pressed after its click";

        mouse(window->Menu.BackgroundImage, QEvent::MouseMove, QPoint(250, 150));
        for (int n : {1, 2})
            EXPECT_EQ(ShownColour(image(n)), PictureColour(n, psUp, 0)) << c.what << ", button " << n;
    }
}

TEST_F(MenuInput, PushAndTextButtonsRunTheirCommandOnceFromTheDeferredTimer)
{
    showStandardMenu();
    bool timerStopped = false;
    onCommand = [&](int) { timerStopped = window->Timer5->interval() == 0; };

    window->Menu.Buttons[4].WinBtn->click();
    EXPECT_TRUE(commands.empty());               // not inside the click
    EXPECT_EQ(window->Timer5->interval(), 10);
    window->RunPendingCommand();
    EXPECT_EQ(commands, std::vector<int>{4});
    EXPECT_TRUE(timerStopped);
    window->RunPendingCommand();                       // a late second tick runs nothing
    EXPECT_EQ(commands, std::vector<int>{4});

    // The text button: a left click on its label, then the real timer.
    commands.clear();
    QLabel *label = window->Menu.Buttons[3].LblBtn;
    mouse(label, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    mouse(label, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return !commands.empty(); }));
    QThread::msleep(30);
    QCoreApplication::processEvents();
    EXPECT_EQ(commands, std::vector<int>{3});
}

TEST_F(MenuInput, ArrowsAndWheelMoveTheSelectionWithWrapAround)
{
    showStandardMenu();
    activate();
    struct TStep {
        const char *what;
        std::function<void()> act;
        int expected;
    };
    EXPECT_EQ(window->CurrentButton, 1);
    EXPECT_EQ(window->SelectedButton, 1);
    const std::vector<TStep> steps = {
        {"wheel down", [&] { wheel(window.get(), -120); }, 2},
        {"Down", [&] { key(keyButton(2), Qt::Key_Down); }, 3},
        {"Right onto the push button", [&] { key(keyButton(3), Qt::Key_Right); }, 4},
        {"Down wraps", [&] { key(window->Menu.Buttons[4].WinBtn, Qt::Key_Down); }, 1},
        {"Up wraps", [&] { key(keyButton(1), Qt::Key_Up); }, 4},
        {"Left", [&] { key(window->Menu.Buttons[4].WinBtn, Qt::Key_Left); }, 3},
        {"wheel over a picture button goes down", [&] { wheel(image(1), -120); }, 4},
        {"wheel down wraps", [&] { wheel(window.get(), -120); }, 1},
        {"wheel up wraps", [&] { wheel(window.get(), 120); }, 4},
        {"wheel up over the background", [&] { wheel(window->Menu.BackgroundImage, 120); }, 3},
    };
    for (const TStep &step : steps) {
        step.act();
        EXPECT_EQ(window->CurrentButton, step.expected) << step.what;
        EXPECT_EQ(window->SelectedButton, step.expected) << step.what;
    }
    // The text button's focus is on its hidden shortcut button; the push button's on itself.
    EXPECT_EQ(QApplication::focusWidget(), keyButton(3));
    EXPECT_EQ(window->Menu.AccessoryLabel->text(), QStringLiteral("Welcome"));
    key(keyButton(3), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), window->Menu.Buttons[4].WinBtn);
    EXPECT_TRUE(commands.empty());
}

TEST_F(MenuInput, APushButtonWithTheKeyboardFocusLooksFocusedUntilTheFocusMovesOn)
{
    showStandardMenu();
    activate();
    QPushButton *push = window->Menu.Buttons[4].WinBtn;
    const QImage plain = push->grab().toImage();
    struct TWay {
        const char *what;
        std::function<void()> act;
    };
    const std::vector<TWay> ways = {
        {"Down", [&] { key(keyButton(3), Qt::Key_Down); }},
        {"Tab", [&] { key(keyButton(3), Qt::Key_Tab); }},
        {"wheel down", [&] { wheel(window.get(), -120); }},
    };
    for (const TWay &way : ways) {
        keyButton(3)->setFocus();
        window->CurrentButton = 3;
        QCoreApplication::processEvents();
        ASSERT_EQ(push->grab().toImage(), plain) << way.what;

        way.act();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), push) << way.what;
        EXPECT_EQ(window->SelectedButton, 4) << way.what;
        EXPECT_NE(push->grab().toImage(), plain) << way.what << ": the focused push button looks like the others";

        key(push, Qt::Key_Down);   // on to button 1
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), keyButton(1)) << way.what;
        EXPECT_EQ(push->grab().toImage(), plain) << way.what << ": the look stayed after the focus moved on";
    }
}

TEST_F(MenuInput, KeysThatArriveTogetherLeaveTheSelectionWhereTheKeyboardIs)
{
    // On a busy machine the second key is already waiting while the first one's selection lets
    // messages run: it arrives inside that selection. The select sounds name the buttons.
    showStandardMenu();
    for (int n = 1; n <= 4; ++n) {
        QFile sound(folder + QStringLiteral("select%1.wav").arg(n));
        ASSERT_TRUE(sound.open(QIODevice::WriteOnly));
    }
    struct TCase {
        const char *what;
        std::vector<int> keys;
        int expected;
        std::vector<std::string> heard;   // the select sounds, in order
    };
    const std::vector<TCase> cases = {
        {"Up Up from button 1", {Qt::Key_Up, Qt::Key_Up}, 3, {"select4.wav", "select3.wav"}},
        {"Down Down Down from button 1", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, 4,
         {"select2.wav", "select4.wav"}},
        {"Down Up: back on button 1", {Qt::Key_Down, Qt::Key_Up}, 1, {"select2.wav", "select1.wav"}},
    };
    for (const TCase &c : cases) {
        ASSERT_NO_FATAL_FAILURE(activate());
        sounds.played.clear();
        commands.clear();
        // Queued on the window as the window system queues them: each goes to the control that
        // has the keyboard focus when it is handled.
        for (int code : c.keys) {
            QCoreApplication::postEvent(window->windowHandle(), new QKeyEvent(QEvent::KeyPress, code, Qt::NoModifier));
            QCoreApplication::postEvent(window->windowHandle(), new QKeyEvent(QEvent::KeyRelease, code, Qt::NoModifier));
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(window->CurrentButton, c.expected) << c.what;
        EXPECT_EQ(window->SelectedButton, c.expected) << c.what << ": the selection shown is not where the keyboard is";
        EXPECT_EQ(QApplication::focusWidget(), focusTargetOf(c.expected)) << c.what;
        EXPECT_EQ(ShownColour(image(1)), PictureColour(1, c.expected == 1 ? psActive : psUp, 0)) << c.what;
        std::vector<std::string> heard;
        for (const TSoundRequest &sound : sounds.played)
            heard.push_back(QFileInfo(sound.file).fileName().toStdString());
        // The first key's sound and the last selection's sound; a step passed over among the
        // queued keys may be heard or not.
        ASSERT_FALSE(heard.empty()) << c.what;
        EXPECT_EQ(heard.front(), c.heard.front()) << c.what;
        EXPECT_EQ(heard.back(), c.heard.back()) << c.what;
        // Return runs the button shown selected.
        QTest::keyClick(window->windowHandle(), Qt::Key_Return);
        QThread::msleep(30);
        QCoreApplication::processEvents();
        EXPECT_EQ(commands, std::vector<int>{c.expected}) << c.what;
    }
}

TEST_F(MenuInput, PointerMovesThatArriveTogetherSelectTheButtonThePointerStopsOn)
{
    showStandardMenu();
    ASSERT_NO_FATAL_FAILURE(activate());
    QWindow *handle = window->windowHandle();
    // Over button 2, then on to button 1 before the first move has been handled.
    for (QLabel *over : {image(2), image(1)}) {
        const QPointF at = handle->mapFromGlobal(over->mapToGlobal(QPointF(5, 5)));
        QCoreApplication::postEvent(handle, new QMouseEvent(QEvent::MouseMove, at, handle->mapToGlobal(at),
                                                            Qt::NoButton, Qt::NoButton, Qt::NoModifier));
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(window->CurrentButton, 1);
    EXPECT_EQ(window->SelectedButton, 1);
    EXPECT_EQ(ShownColour(image(1)), PictureColour(1, psActive, 0));
    EXPECT_EQ(ShownColour(image(2)), PictureColour(2, psUp, 0));
}

TEST_F(MenuInput, OutOfRangeFocusNumbersWrapIntoTheMenu)
{
    showStandardMenu();
    for (int start : {-7, 0, 5, 99}) {
        window->CurrentButton = start;
        window->FocusNextButton();
        EXPECT_EQ(window->CurrentButton, 1) << start;
        window->CurrentButton = start;
        window->MoveFocusByArrowKey(keyButton(1), Qt::Key_Up);
        EXPECT_EQ(window->CurrentButton, 4) << start;
    }
}

TEST_F(MenuInput, AMenuWithoutButtonsIgnoresWheelAndArrows)
{
    showMenu(*NewMenu(Filled(50, 50, qRgb(1, 2, 3))), NewLook());
    window->FocusNextButton();
    window->FocusPreviousButton();
    window->MoveFocusByArrowKey(nullptr, Qt::Key_Down);
    EXPECT_EQ(window->CurrentButton, 0);
    EXPECT_EQ(window->SelectedButton, 0);
}

TEST_F(MenuInput, EnterRunsTheFocusedButtonOnce)
{
    showStandardMenu();
    activate();
    key(keyButton(1), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(commands, std::vector<int>{1});
    EXPECT_EQ(ShownColour(image(1)), PictureColour(1, psActive, 0));
    commands.clear();
    key(window->Menu.Buttons[4].WinBtn, Qt::Key_Enter, QStringLiteral("\r"));
    QThread::msleep(30);
    QCoreApplication::processEvents();
    EXPECT_EQ(commands, std::vector<int>{4});
}

TEST_F(MenuInput, DigitKeysPickTheButtonOfTheirNumberAndOthersNothing)
{
    showStandardMenu();
    activate();
    key(keyButton(1), Qt::Key_2, QStringLiteral("2"));
    EXPECT_EQ(commands, std::vector<int>{2});
    EXPECT_EQ(window->SelectedButton, 2);
    commands.clear();
    for (const char *digit : {"5", "8", "9", "0"})
        key(keyButton(1), Qt::Key_0 + (digit[0] - '0'), QString::fromLatin1(digit));
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(window->SelectedButton, 2);
}

TEST_F(MenuInput, TheDigitNinePicksButtonNineOfALongerMenu)
{
    auto menu = NewMenu(Filled(200, 300, qRgb(0, 0, 90)));
    TMenuLook look = NewLook();
    for (int i = 0; i < 10; ++i)
        AddPushButton(*menu, look, 10, 5 + 25 * i, btText, "Item " + QByteArray::number(i + 1));
    showMenu(*menu, look);
    activate();
    key(keyButton(1), Qt::Key_9, QStringLiteral("9"));
    EXPECT_EQ(commands, std::vector<int>{9});
    EXPECT_EQ(window->SelectedButton, 9);
    commands.clear();
    key(keyButton(9), Qt::Key_0, QStringLiteral("0"));   // no digit names button 10
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(window->SelectedButton, 9);
}

TEST_F(MenuInput, AnAcceleratorSelectsItsButtonAndThenRunsIt)
{
    showStandardMenu();
    // Every button has a select sound of its own, so that the sounds name the button selected.
    for (int n = 1; n <= 4; ++n) {
        QFile sound(folder + QStringLiteral("select%1.wav").arg(n));
        ASSERT_TRUE(sound.open(QIODevice::WriteOnly));
    }
    window->Menu.Buttons[3].AccessoryText = "About Go";
    window->Menu.Buttons[4].AccessoryText = "About Push";
    activate();
    EXPECT_EQ(keyButton(1)->text(), QStringLiteral("&B"));
    EXPECT_EQ(keyButton(3)->text(), QStringLiteral("&Go"));   // a text button's caption
    EXPECT_TRUE(keyButton(4)->isHidden());                    // a push button has its own

    struct TCase {
        const char *kind;
        int key;
        int button;
        QWidget *focus;            // the control that has the keyboard focus afterwards
        const char *accessory;
    };
    const TCase cases[] = {
        {"picture button, by its shortcut button", Qt::Key_B, 1, keyButton(1), "Press & go"},
        {"text button, by its shortcut button", Qt::Key_G, 3, keyButton(3), "About Go"},
        {"push button, by its own caption", Qt::Key_P, 4, window->Menu.Buttons[4].WinBtn, "About Push"},
    };
    for (const TCase &c : cases) {
        // Another button has the focus and the selection.
        keyButton(2)->setFocus();
        mouse(image(2), QEvent::MouseMove, QPoint(3, 3));
        QCoreApplication::processEvents();
        ASSERT_EQ(window->SelectedButton, 2) << c.kind;
        ASSERT_EQ(QApplication::focusWidget(), keyButton(2)) << c.kind;
        commands.clear();
        sounds.played.clear();
        int selectedAtRun = -1;
        std::vector<std::string> soundsAtRun;
        std::string accessoryAtRun;
        bool accessoryPictureAtRun = false;
        onCommand = [&](int) {
            selectedAtRun = window->SelectedButton;
            for (const TSoundRequest &sound : sounds.played)
                soundsAtRun.push_back(QFileInfo(sound.file).fileName().toStdString());
            accessoryAtRun = window->Menu.AccessoryLabel->text().toStdString();
            accessoryPictureAtRun = !window->Menu.AccessoryImage->isHidden();
        };

        QTest::keyClick(window->windowHandle(), c.key, Qt::AltModifier);
        ASSERT_TRUE(waitFor([&] { return !commands.empty(); })) << c.kind;
        QThread::msleep(30);
        QCoreApplication::processEvents();
        EXPECT_EQ(commands, std::vector<int>{c.button}) << c.kind;
        EXPECT_EQ(selectedAtRun, c.button) << c.kind;
        EXPECT_EQ(soundsAtRun, std::vector<std::string>{"select" + std::to_string(c.button) + ".wav"}) << c.kind;
        EXPECT_EQ(accessoryAtRun, c.accessory) << c.kind;
        EXPECT_EQ(accessoryPictureAtRun, c.button == 1) << c.kind;
        EXPECT_EQ(window->CurrentButton, c.button) << c.kind;
        EXPECT_EQ(QApplication::focusWidget(), c.focus) << c.kind;
    }
    onCommand = nullptr;
}

TEST_F(MenuInput, WhenTheLaunchedProgramEndsTheButtonThatRanItHasTheKeyboardAgain)
{
    showStandardMenu();
    activate();
    QWindow *handle = window->windowHandle();
    struct TCase {
        const char *how;
        std::function<void()> run;   // runs a button's command, which minimises the menu
        int button;
        QWidget *focus;              // the control with the keyboard focus once the menu is back
        int next;                    // the button Down moves on to
    };
    const std::vector<TCase> cases = {
        {"a push button given the focus by the keys, run by Return",
         [&] {
             QTest::keyClick(handle, Qt::Key_Up);   // from button 1 round to button 4
             QTest::keyClick(handle, Qt::Key_Return);
         },
         4, window->Menu.Buttons[4].WinBtn, 1},
        {"a picture button clicked with the mouse",
         [&] {
             mouse(image(2), QEvent::MouseMove, QPoint(3, 3));
             mouse(image(2), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
             mouse(image(2), QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton);
         },
         2, keyButton(2), 3},
    };
    for (const TCase &c : cases) {
        commands.clear();
        c.run();
        ASSERT_EQ(commands, std::vector<int>{c.button}) << c.how;
        window->showMinimized();
        QCoreApplication::processEvents();

        // The program the command started has ended.
        LaunchedProgramRunning = [] { return false; };
        window->PollLaunchedProgram();
        ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == window.get(); })) << c.how;
        EXPECT_FALSE(window->isMinimized()) << c.how;
        EXPECT_EQ(QApplication::focusWidget(), c.focus) << c.how;
        EXPECT_EQ(window->SelectedButton, c.button) << c.how;

        commands.clear();
        QTest::keyClick(handle, Qt::Key_Return);
        EXPECT_EQ(commands, std::vector<int>{c.button}) << c.how;
        QTest::keyClick(handle, Qt::Key_Down);
        EXPECT_EQ(window->SelectedButton, c.next) << c.how;
        EXPECT_EQ(QApplication::focusWidget(), focusTargetOf(c.next)) << c.how;
    }
}

TEST_F(MenuInput, DraggingTheBackgroundMovesTheWindowAndAPlainMoveDoesNot)
{
    showStandardMenu();
    const QPoint start = window->pos();
    QLabel *background = window->Menu.BackgroundImage;
    mouse(background, QEvent::MouseMove, QPoint(200, 100));
    mouse(background, QEvent::MouseMove, QPoint(210, 120));
    EXPECT_EQ(window->pos(), start);
    mouse(background, QEvent::MouseButtonPress, QPoint(200, 100), Qt::RightButton);
    mouse(background, QEvent::MouseMove, QPoint(230, 100));
    EXPECT_EQ(window->pos(), start);   // only the left button drags
    mouse(background, QEvent::MouseButtonRelease, QPoint(230, 100), Qt::RightButton);
    mouse(background, QEvent::MouseButtonPress, QPoint(200, 100), Qt::LeftButton);
    mouse(background, QEvent::MouseMove, QPoint(215, 90));
    EXPECT_EQ(window->pos(), start + QPoint(15, -10));
    mouse(background, QEvent::MouseButtonRelease, QPoint(215, 90), Qt::LeftButton);
    EXPECT_EQ(window->DragState, 0);
    mouse(background, QEvent::MouseMove, QPoint(100, 100));
    EXPECT_EQ(window->pos(), start + QPoint(15, -10));
}

TEST_F(MenuInput, ADragInEqualStepsFollowsThePointersWholeMove)
{
    // Taken on the background, which moves with the window, a step equal to the one before
    // arrives at the same point of the background as that one.
    showStandardMenu();
    QLabel *background = window->Menu.BackgroundImage;
    const QPoint start = window->pos();
    const QPoint grabbed = background->mapToGlobal(QPoint(200, 100));
    mouse(background, QEvent::MouseButtonPress, QPoint(200, 100), Qt::LeftButton);
    for (int step = 1; step <= 20; ++step)
        mouse(background, QEvent::MouseMove, background->mapFromGlobal(grabbed + step * QPoint(-10, -5)));
    mouse(background, QEvent::MouseButtonRelease, background->mapFromGlobal(grabbed + QPoint(-200, -100)),
          Qt::LeftButton);
    EXPECT_EQ(window->pos(), start + QPoint(-200, -100));
}

TEST_F(MenuInput, WithoutADefaultButtonNothingRunsUntilAKeySelectsAButton)
{
    struct TCase {
        const char *how;
        int initial;          // the menu's initial button: none, or one it does not have
        int key;
        Qt::KeyboardModifiers modifiers;
        int selected;         // the button the key selects
    };
    const TCase cases[] = {
        {"Tab", 0, Qt::Key_Tab, Qt::NoModifier, 1},
        {"Shift+Tab", 0, Qt::Key_Backtab, Qt::ShiftModifier, 4},
        {"Down", 0, Qt::Key_Down, Qt::NoModifier, 1},
        {"Up", 0, Qt::Key_Up, Qt::NoModifier, 4},
        {"Right, initial button 9 of 4", 9, Qt::Key_Right, Qt::NoModifier, 1},
        {"Left, initial button 9 of 4", 9, Qt::Key_Left, Qt::NoModifier, 4},
    };
    for (const TCase &c : cases) {
        window.reset();
        showStandardMenu("Welcome", c.initial);
        ASSERT_NO_FATAL_FAILURE(makeActive());
        commands.clear();
        // Nothing is shown selected, and the keys that run a button run none.
        EXPECT_LE(window->SelectedButton, 0) << c.how;
        EXPECT_EQ(ShownColour(image(1)), PictureColour(1, psUp, 0)) << c.how;
        for (const int run : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Space)})
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(run));
        EXPECT_TRUE(commands.empty()) << c.how << ": a key ran button " << (commands.empty() ? 0 : commands[0]);
        EXPECT_LE(window->SelectedButton, 0) << c.how;
        // The first key that moves selects: the first button or the last.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(c.key), c.modifiers);
        EXPECT_EQ(window->SelectedButton, c.selected) << c.how;
        EXPECT_EQ(window->CurrentButton, c.selected) << c.how;
        EXPECT_EQ(QApplication::focusWidget(), focusTargetOf(c.selected)) << c.how;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(commands, std::vector<int>{c.selected}) << c.how;
    }
}

TEST_F(MenuInput, OnceTheRunIsEndingNoCommandMenuProgramOrBoxRuns)
{
    // The window closed while a command was on its way: what the command still asks for is
    // dropped, through the real launcher.
    ButtonCommandHook = nullptr;
    TScopedShellRecorder shell;
    auto menu = NewMenu(Filled(200, 100, qRgb(0, 0, 90)));
    menu->MenuCaption = "Main";
    TMenuLook look = NewLook();
    for (const char *command : {"$Hello", "other.mnu", "notes.txt"})
        menu->Buttons[AddPictureButton(*menu, look, 10, 10, {1, 1, 1, 0})].Command = command;
    auto other = NewMenu(Filled(120, 80, qRgb(90, 0, 0)));
    other->MenuCaption = "Other";
    install({{"main.mnu", MenuFileBytes(*menu, look, folder)}, {"other.mnu", MenuFileBytes(*other, look, folder)}});
    QFile notes(folder + QStringLiteral("notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();
    window->LoadMenu("main.mnu");
    ASSERT_EQ(window->windowTitle(), QStringLiteral("Main"));
    const int serial = MenuLoadSerial;
    boxes.shown.clear();

    window->close();   // the window manager's close: the run ends
    ASSERT_TRUE(ApplicationEnding());
    for (int n = 1; n <= 3; ++n)
        RunButtonCommand(n);
    window->LoadMenu("other.mnu");
    EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().text.toStdString();
    EXPECT_TRUE(shell.launches.empty());
    EXPECT_EQ(MenuLoadSerial, serial);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Main"));
    EXPECT_FALSE(window->isVisible());
    // A box asked for all the same answers with the button that starts nothing.
    EXPECT_EQ(MsgBox(QStringLiteral("Install the viewer?"), mtConfirmation, mbYesNo, QString()), mrNo);
    EXPECT_EQ(MsgBox(QStringLiteral("Go on?"), mtConfirmation, mbYesNoCancel, QString()), mrCancel);
    EXPECT_TRUE(boxes.shown.empty());
    ResetApplicationEnding();
}

} // namespace
