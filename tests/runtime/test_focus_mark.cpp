// The focus mark of a text button: shown on its label while the button has the keyboard focus
// (reached with the arrow keys), gone once the focus has moved on, as push and picture buttons
// show theirs.
#include "focusmark.h"
#include "menu_package_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace menufixture;

namespace {

class FocusMark : public TMenuWindowTest {};

TEST_F(FocusMark, ATextButtonShowsTheFocusWhileItHasTheKeyboard)
{
    // Button 1 a picture button, 2 a text button, 3 a push button.
    auto menu = NewMenu(Filled(300, 200, qRgb(0, 0, 90)));
    menu->AnimationRate = 0;
    TMenuLook look = NewLook();
    AddPictureButton(*menu, look, 10, 10, {1, 1, 1, 0});
    const int text = AddPushButton(*menu, look, 10, 70, btText, "&Go");
    AddPushButton(*menu, look, 10, 120, btWindows, "&Push");
    showMenu(*menu, look);
    ASSERT_EQ(window->Menu.ButtonCount, 3);
    QLabel *label = window->Menu.Buttons[text].LblBtn;
    ASSERT_TRUE(label->isVisible());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window.get(); }));
    // The focus the window gave its first control while the menu was still being built selected
    // nothing; move it away and back.
    window->Menu.Buttons[3].WinBtn->setFocus();
    window->Menu.Buttons[1].KeyBtn->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->SelectedButton == 1; }));
    // The label as the window shows it: the background round it too.
    const auto shown = [&] {
        QCoreApplication::processEvents();
        return window->grab(label->geometry().adjusted(-2, -2, 2, 2)).toImage();
    };
    const QImage unfocused = shown();
    EXPECT_FALSE(ShowsFocusMark(label));

    QWindow *handle = window->windowHandle();
    QTest::keyClick(handle, Qt::Key_Down);   // from the picture button to the text button
    ASSERT_EQ(QApplication::focusWidget(), window->Menu.Buttons[text].KeyBtn);
    EXPECT_EQ(window->SelectedButton, text);
    EXPECT_TRUE(ShowsFocusMark(label));
    const QImage focused = shown();
    EXPECT_NE(focused, unfocused) << "the focus mark is not drawn on the label";

    QTest::keyClick(handle, Qt::Key_Down);   // on to the push button
    ASSERT_EQ(QApplication::focusWidget(), window->Menu.Buttons[3].WinBtn);
    EXPECT_FALSE(ShowsFocusMark(label));
    EXPECT_EQ(shown(), unfocused) << "the focus mark stays after the focus has left";

    QTest::keyClick(handle, Qt::Key_Up);     // and back
    EXPECT_TRUE(ShowsFocusMark(label));
    EXPECT_EQ(shown(), focused);
}

} // namespace
