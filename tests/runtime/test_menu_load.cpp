// Showing menus one after the other: what a menu load releases and starts again, and what the
// window does when a later menu cannot be read.
#include "menu_package_fixture.h"

#include "Timer.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

using namespace menufixture;

namespace {

void mouse(QWidget *control, QEvent::Type type, QPoint at, Qt::MouseButton button)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, QPointF(at), control->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(control, &event);
}

class MenuLoad : public TMenuWindowTest {
protected:
    // "main.mnu" with three picture buttons, "sub.mnu" with one text button.
    void installTwoMenus(int initialButton = 0)
    {
        auto main = NewMenu(Filled(200, 120, qRgb(0, 0, 90)));
        main->MenuCaption = "Main";
        main->DefaultText = "Choose";
        main->AnimationRate = 0;
        main->InitialButton = initialButton;
        TMenuLook look = NewLook();
        for (int i = 0; i < 3; ++i) {
            const int n = AddPictureButton(*main, look, 10, 10 + 20 * i, {2, 2, 1, 1}, "Button text");
            main->Buttons[n].AnimationMode = amScrollLoop;
        }
        auto sub = NewMenu(Filled(150, 100, qRgb(90, 0, 0)));
        sub->MenuCaption = "Sub";
        sub->AnimationRate = 0;
        TMenuLook subLook = NewLook();
        AddPushButton(*sub, subLook, 10, 10, btText, "&Back");
        install({{"main.mnu", MenuFileBytes(*main, look, folder)}, {"sub.mnu", MenuFileBytes(*sub, subLook, folder)},
                 {"oldformat.mnu", QByteArray("MENU\x01\x05\x01\x00\x00\x00\x00", 11)},
                 {"toomany.mnu", QByteArray("MENU\x01\x07\x01\x00\x65\x00\x00", 11)}});
    }

    std::vector<QString> boxTexts() const
    {
        std::vector<QString> texts;
        for (const TMsgBoxRequest &box : boxes.shown)
            texts.push_back(box.text);
        return texts;
    }
};

TEST_F(MenuLoad, AMenuThatCannotBeReadLeavesThePreviousMenuOnTheScreen)
{
    installTwoMenus();
    window->LoadMenu("main.mnu");
    ASSERT_TRUE(boxes.shown.empty());
    QLabel *firstImage = window->Menu.Buttons[1].ImgBtn;
    mouse(firstImage, QEvent::MouseMove, QPoint(3, 3), Qt::NoButton);
    ASSERT_EQ(window->SelectedButton, 1);

    struct TCase {
        QByteArray name;
        QString lastBox;
    };
    const TCase cases[] = {
        {"missing.mnu", QStringLiteral("Menu could not be read.")},
        {"oldformat.mnu", QStringLiteral("Menu could not be read.")},   // major 5
        {"toomany.mnu", QStringLiteral("Menu could not be read.")},   // 101 buttons
    };
    for (const TCase &c : cases) {
        boxes.shown.clear();
        window->LoadMenu(c.name);
        ASSERT_FALSE(boxes.shown.empty()) << c.name.constData();
        EXPECT_EQ(boxes.shown.back().text, c.lastBox) << c.name.constData();
        EXPECT_TRUE(window->isVisible()) << c.name.constData();
        EXPECT_EQ(window->Menu.ButtonCount, 3);
        EXPECT_EQ(window->Menu.Buttons[1].ImgBtn, firstImage);
        EXPECT_EQ(window->CurrentMenuFile, QByteArray("main.mnu"));
        EXPECT_EQ(window->SelectedButton, 1);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Main"));
    }
    // The menu still works.
    mouse(window->Menu.Buttons[2].ImgBtn, QEvent::MouseMove, QPoint(3, 3), Qt::NoButton);
    EXPECT_EQ(window->SelectedButton, 2);
}

TEST_F(MenuLoad, TheInitialButtonIsSelectedOnlyWhenTheMenuHasIt)
{
    for (int initial : {0, 2, 3, 4, 100, -5}) {
        installTwoMenus(initial);
        window->LoadMenu("main.mnu");
        const bool exists = initial >= 1 && initial <= 3;
        EXPECT_EQ(window->SelectedButton, exists ? initial : 0) << initial;
        if (exists) {
            EXPECT_EQ(ShownColour(window->Menu.Buttons[initial].ImgBtn), PictureColour(initial, psActive, 0));
            // The accessory shows the default text although a button is selected.
            EXPECT_EQ(window->Menu.AccessoryLabel->text(), QStringLiteral("Choose"));
        }
    }
}

TEST_F(MenuLoad, ASubMenuStartedFromAButtonsOwnEventReplacesTheMenuSafely)
{
    installTwoMenus();
    window->LoadMenu("main.mnu");
    onCommand = [&](int) { window->LoadMenu("sub.mnu"); };

    // From the picture button's release.
    QPointer<QLabel> image = window->Menu.Buttons[1].ImgBtn;
    mouse(image, QEvent::MouseMove, QPoint(3, 3), Qt::NoButton);
    mouse(image, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    mouse(image, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton);
    EXPECT_EQ(commands, std::vector<int>{1});
    EXPECT_EQ(window->Menu.ButtonCount, 1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Sub"));
    EXPECT_EQ(window->SelectedButton, 0);
    EXPECT_TRUE(window->isVisible());
    // The old controls went once their events were over.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(image.isNull());

    // From the shortcut button of a picture button, whose handler goes on after the command.
    onCommand = nullptr;
    window->LoadMenu("main.mnu");
    onCommand = [&](int) { window->LoadMenu("sub.mnu"); };
    commands.clear();
    QPointer<QPushButton> key = window->Menu.Buttons[3].KeyBtn;
    window->btnShortcut_Click(key);
    EXPECT_EQ(commands, std::vector<int>{3});
    EXPECT_EQ(window->Menu.ButtonCount, 1);
    EXPECT_EQ(window->SelectedButton, 0);
    EXPECT_EQ(window->ShownState[1], psUp);

    // Enter on the shortcut button.
    onCommand = nullptr;
    window->LoadMenu("main.mnu");
    onCommand = [&](int) { window->LoadMenu("sub.mnu"); };
    commands.clear();
    window->btnShortcutKeyPress(window->Menu.Buttons[2].KeyBtn, 13);
    EXPECT_EQ(commands, std::vector<int>{2});
    EXPECT_EQ(window->Menu.ButtonCount, 1);
}

TEST_F(MenuLoad, AClickWaitingForItsTimerDoesNotRunInTheNextMenu)
{
    installTwoMenus();
    window->LoadMenu("sub.mnu");
    window->cmdButton_Click(window->Menu.Buttons[1].LblBtn);
    ASSERT_EQ(window->Timer5->interval(), 10);
    window->LoadMenu("main.mnu");
    EXPECT_EQ(window->Timer5->interval(), 0);
    window->Timer5Timer();
    EXPECT_TRUE(commands.empty());
}

TEST_F(MenuLoad, TheNextMenuStartsItsButtonsAtRest)
{
    installTwoMenus();
    window->LoadMenu("main.mnu");
    window->CurrentButton = 1;
    window->SelectButton(1);
    window->Timer3_Timer();
    ASSERT_EQ(window->ShownState[1], psActive);
    ASSERT_EQ(window->CurrentFrame[1], 1);
    window->LoadMenu("main.mnu");
    EXPECT_EQ(window->ShownState[1], psUp);
    EXPECT_EQ(window->CurrentFrame[1], 0);
    EXPECT_EQ(window->AccessoryFrame, 0);
    // The accessory picture is shown afresh from the new menu's button.
    window->SelectButton(1);
    EXPECT_FALSE(window->Menu.AccessoryImage->isHidden());
    EXPECT_EQ(ShownColour(window->Menu.AccessoryImage), PictureColour(1, psAccessory, 0));
    EXPECT_EQ(ShownColour(window->Menu.Buttons[1].ImgBtn), PictureColour(1, psActive, 0));
}

TEST_F(MenuLoad, LabelsShowPlainTextWithTheAcceleratorRules)
{
    auto menu = NewMenu(Filled(200, 120, qRgb(0, 0, 90)));
    menu->DefaultText = "Tom && Jerry <b>&bold</b>";
    menu->AnimationRate = 0;
    TMenuLook look = NewLook();
    AddPushButton(*menu, look, 10, 10, btText, "Save && &Quit");
    showMenu(*menu, look);
    EXPECT_EQ(window->Menu.AccessoryLabel->text(), QStringLiteral("Tom & Jerry <b>bold</b>"));
    EXPECT_EQ(window->Menu.AccessoryLabel->textFormat(), Qt::PlainText);
    EXPECT_EQ(window->Menu.Buttons[1].LblBtn->text(), QStringLiteral("Save & Quit"));
    EXPECT_EQ(window->Menu.Buttons[1].LblBtn->textFormat(), Qt::PlainText);
    EXPECT_EQ(window->Menu.Buttons[1].KeyBtn->text(), QStringLiteral("Save && &Quit"));
}

} // namespace
