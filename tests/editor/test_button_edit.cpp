// Adding, copying, cutting, pasting and deleting buttons on the design surface, and the property
// dialogs' entry points, driven by real clicks and keys on the editor window.
#include "surface_test_support.h"

using namespace surface_test;

namespace {

class ButtonEditTest : public SurfaceTest {
protected:
    void SetUp() override
    {
        SurfaceTest::SetUp();
        NextButtonOffset = 0;
        LastButtonType = 0;
        ButtonClipboard.clearValues();
        ButtonClipboard.Height = 0;
    }
    int Count() { return Page().ButtonCount; }
    QWidget *ControlNamed(const QString &name) { return window_->findChild<QWidget *>(name); }
};

TEST_F(ButtonEditTest, AddPlacesNewButtonsDownTheDiagonalAndStartsAgainNearTheEdges)
{
    TScopedMsgBoxRecorder boxes;
    TScopedPropertyDialogs dialogs;
    TMDIForm1Cls *w = Open(TSurfaceMenu({300, 100}, {}));
    // 88 is above 100 - 20, so the eleventh button goes back to 8.
    const int expected[] = {8, 16, 24, 32, 40, 48, 56, 64, 72, 80, 8};
    for (int k = 1; k <= 11; ++k) {
        dialogs.answerButtonOk(btWindows);
        ClickTool(w->ToolBar1, w->tbAddButton);
        ASSERT_EQ(Count(), k);
        const int at = expected[k - 1];
        EXPECT_EQ(PushPos(k), QPoint(at, at)) << "button " << k;
        EXPECT_EQ(ImagePos(k), QPoint(at, at)) << "button " << k;
        EXPECT_TRUE(Button(k).WinBtn->isVisible());
        EXPECT_EQ(w->Label2->text(), QString::number(k));
    }
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(dialogs.buttonOpens, 11);
}

TEST_F(ButtonEditTest, AConfirmedAddIsOneUndoStepAndACancelledAddLeavesNoTrace)
{
    TScopedMsgBoxRecorder boxes;
    TScopedPropertyDialogs dialogs;
    TMDIForm1Cls *w = Open(TSurfaceMenu({300, 200}, {{btWindows, {50, 50}, {97, 25}}}));
    ASSERT_EQ(Page().Modified, 0);

    // While the dialog is open the history has no step of its own for the new button.
    int depthWhileOpen = -1;
    int typeWhileOpen = -1;
    dialogs.whileOpen = [&](TMDIForm1Cls &form) {
        depthWhileOpen = form.CurrentPage().UndoDepth;
        typeWhileOpen = form.CurrentPage().Buttons[form.CurrentPage().ButtonCount].ButtonType;
    };
    dialogs.answerButtonCancel();
    w->mnuAddButton->trigger();
    EXPECT_EQ(depthWhileOpen, 0);
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(Page().UndoDepth, 0);
    EXPECT_EQ(Page().Modified, 0);
    EXPECT_EQ(ControlNamed(QStringLiteral("WinBtn001002")), nullptr);
    EXPECT_EQ(ControlNamed(QStringLiteral("ImgBtn001002")), nullptr);
    EXPECT_EQ(Page().Selection, selNone);
    EXPECT_EQ(w->Label2->text(), QStringLiteral("(na)"));
    EXPECT_EQ(NextButtonOffset, 8);   // the place stays used

    // Confirmed as a text button: one step, and the next new button starts as a text button.
    dialogs.answerButtonOk(btText, {}, QSize(90, 22));
    w->mnuAddButton->trigger();
    ASSERT_EQ(Count(), 2);
    EXPECT_EQ(Page().UndoDepth, 1);
    EXPECT_EQ(Page().Modified, 1);
    EXPECT_EQ(typeWhileOpen, btGraphical);
    EXPECT_EQ(LastButtonType, btText);
    EXPECT_TRUE(Button(2).LblBtn->isVisible());
    EXPECT_EQ(Button(2).LblBtn->size(), QSize(90, 22));
    EXPECT_EQ(PushPos(2), QPoint(16, 16));

    dialogs.answerButtonCancel();
    w->mnuAddButton->trigger();
    EXPECT_EQ(typeWhileOpen, btText);
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(Page().UndoDepth, 1);

    // The one step of the Add removes the button; nothing of the cancelled one comes back.
    w->UndoClick();
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(ControlNamed(QStringLiteral("LblBtn001002")), nullptr);
    EXPECT_EQ(Page().Buttons[2].Caption, QByteArray());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ButtonEditTest, TheHundredAndFirstButtonIsRefused)
{
    TScopedMsgBoxRecorder boxes;
    TScopedPropertyDialogs dialogs;
    std::vector<TButtonSpec> hundred;
    for (int b = 0; b < 100; ++b)
        hundred.push_back({btWindows, {(b % 10) * 30, (b / 10) * 20}, {28, 18}});
    TMDIForm1Cls *w = Open(TSurfaceMenu({320, 220}, hundred));
    ASSERT_EQ(Count(), 100);
    dialogs.answerButtonOk(btWindows);
    ClickTool(w->ToolBar1, w->tbAddButton);
    EXPECT_EQ(Count(), 100);
    EXPECT_EQ(dialogs.buttonOpens, 0);
    EXPECT_EQ(Page().UndoDepth, 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, MessageText(QStringLiteral(
        "You cannot add more than 100 buttons.\r\n\r\nTry organising you buttons into submenus instead.")));
    EXPECT_EQ(boxes.shown[0].kind, mtWarning);

    // Paste on a full page does nothing and says nothing.
    ClickAt(Button(1).WinBtn, {5, 5});
    Key(Qt::Key_C, Qt::ControlModifier);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Count(), 100);
    EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST_F(ButtonEditTest, PastedCopiesStepAwayFromButtonsSittingExactlyThere)
{
    TScopedMsgBoxRecorder boxes;
    TMDIForm1Cls *w = Open(TSurfaceMenu({300, 200}, {{btGraphical, {40, 50}, {30, 20}, "setup.exe"}}));
    // Nothing copied yet: Paste does nothing.
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Count(), 1);

    ClickAt(Button(1).ImgBtn, {3, 3});
    ASSERT_EQ(Page().Selection, 1);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Page().UndoDepth, 0);   // a click that only selects and Copy take no step
    EXPECT_EQ(Page().Modified, 0);

    const QPoint expected[] = {{46, 56}, {52, 62}};
    for (int k = 0; k < 2; ++k) {
        Key(Qt::Key_V, Qt::ControlModifier);
        const int n = k + 2;
        ASSERT_EQ(Count(), n);
        EXPECT_EQ(ImagePos(n), expected[k]);
        EXPECT_EQ(PushPos(n), expected[k]);
        EXPECT_EQ(Button(n).Command, QByteArray("setup.exe"));
        EXPECT_EQ(Button(n).Pictures.at(psUp, 0), Button(1).Pictures.at(psUp, 0));
        EXPECT_TRUE(Button(n).ImgBtn->isVisible());
        EXPECT_EQ(Page().Selection, n);
        EXPECT_EQ(Page().UndoDepth, n - 1);   // each paste is a step of its own
    }
    EXPECT_EQ(Page().Modified, 1);
    w->UndoClick();
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(ImagePos(2), QPoint(46, 56));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ButtonEditTest, CutThenPastePutsTheButtonBackWhereItWas)
{
    TScopedMsgBoxRecorder boxes;
    TMDIForm1Cls *w = Open(TSurfaceMenu({300, 200}, {{btText, {10, 10}, {80, 20}, "a.txt", "First"},
                                                     {btWindows, {40, 50}, {70, 24}, "b.exe", "Second"}}));
    ClickAt(Button(2).WinBtn, {5, 5});
    ASSERT_EQ(Page().Selection, 2);
    Key(Qt::Key_X, Qt::ControlModifier);
    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(ControlNamed(QStringLiteral("WinBtn001002")), nullptr);
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(Count(), 2);
    EXPECT_EQ(PushPos(2), QPoint(40, 50));
    EXPECT_EQ(Button(2).WinBtn->size(), QSize(70, 24));
    EXPECT_EQ(Button(2).Command, QByteArray("b.exe"));
    EXPECT_EQ(Button(2).WinBtn->text(), QStringLiteral("Second"));
    EXPECT_TRUE(Button(2).WinBtn->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), Button(2).WinBtn);
    EXPECT_TRUE(boxes.shown.empty());
    (void)w;
}

TEST_F(ButtonEditTest, DeletingButtonTwoOfFourMovesTheLaterRecordsDown)
{
    TScopedMsgBoxRecorder boxes;
    TMDIForm1Cls *w = Open(TSurfaceMenu({400, 300}, {{btGraphical, {10, 10}, {40, 20}, "one.exe", {}, 10},
                                                     {btGraphical, {60, 10}, {44, 22}, "two.exe", {}, 20},
                                                     {btGraphical, {110, 10}, {48, 24}, "three.exe", {}, 30},
                                                     {btText, {10, 100}, {90, 20}, "four.txt", "Four"}}));
    const QImage one = Button(1).Pictures.at(psUp, 0);
    const QImage three = Button(3).Pictures.at(psUp, 0);
    ASSERT_NE(one, three);

    ClickAt(Button(2).ImgBtn, {4, 4});
    ASSERT_EQ(Page().Selection, 2);
    const int depth = Page().UndoDepth;
    Key(Qt::Key_Delete);
    ASSERT_EQ(Count(), 3);
    EXPECT_EQ(Page().UndoDepth, depth + 1);
    EXPECT_EQ(Page().Selection, selNone);
    EXPECT_EQ(w->Label2->text(), QStringLiteral("(na)"));

    const QByteArray commands[] = {"one.exe", "three.exe", "four.txt"};
    for (int b = 1; b <= 3; ++b)
        EXPECT_EQ(Button(b).Command, commands[b - 1]) << b;
    EXPECT_EQ(Button(1).Pictures.at(psUp, 0), one);
    EXPECT_EQ(Button(2).Pictures.at(psUp, 0), three);
    EXPECT_TRUE(Button(3).Pictures.at(psUp, 0).isNull());
    // The controls named ...002 and ...003 show the moved buttons at their places.
    EXPECT_EQ(Button(2).ImgBtn->objectName(), QStringLiteral("ImgBtn001002"));
    EXPECT_EQ(ImagePos(2), QPoint(110, 10));
    EXPECT_EQ(Button(2).ImgBtn->size(), QSize(48, 24));
    EXPECT_TRUE(Button(2).ImgBtn->isVisible());
    EXPECT_EQ(Button(3).LblBtn->objectName(), QStringLiteral("LblBtn001003"));
    EXPECT_EQ(Button(3).LblBtn->pos(), QPoint(10, 100));
    EXPECT_TRUE(Button(3).LblBtn->isVisible());
    EXPECT_FALSE(Button(3).ImgBtn->isVisible());
    for (const char *name : {"WinBtn001004", "ImgBtn001004", "LblBtn001004"})
        EXPECT_EQ(ControlNamed(QLatin1String(name)), nullptr) << name;
    EXPECT_EQ(Page().Buttons[4].Command, QByteArray());

    w->UndoClick();
    ASSERT_EQ(Count(), 4);
    EXPECT_EQ(Button(2).Command, QByteArray("two.exe"));
    EXPECT_EQ(ImagePos(2), QPoint(60, 10));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ButtonEditTest, DeletingTheOnlyButtonLeavesAnEmptyPage)
{
    TScopedMsgBoxRecorder boxes;
    TMDIForm1Cls *w = Open(TSurfaceMenu({300, 200}, {{btWindows, {20, 20}, {97, 25}, "only.exe"}}));
    ClickAt(Button(1).WinBtn, {5, 5});
    ClickTool(w->ToolBar1, w->tbDeleteButton);
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(Page().Buttons[1].Command, QByteArray());
    EXPECT_EQ(ControlNamed(QStringLiteral("WinBtn001001")), nullptr);

    // Nothing selected now: Delete and Button Properties say so.
    ClickTool(w->ToolBar1, w->tbDeleteButton);
    Key(Qt::Key_F3);
    ASSERT_EQ(boxes.shown.size(), 2u);
    for (const TMsgBoxRequest &box : boxes.shown) {
        EXPECT_EQ(box.text, QStringLiteral("There is currently no button selected."));
        EXPECT_EQ(box.kind, mtInformation);
    }
}

TEST_F(ButtonEditTest, ButtonPropertiesOpensFromF3AndAnyPressButTheLeft)
{
    TScopedMsgBoxRecorder boxes;
    TScopedPropertyDialogs dialogs;
    TMDIForm1Cls *w = Open(TSurfaceMenu({300, 200}, {{btGraphical, {20, 30}, {40, 20}},
                                                     {btWindows, {100, 30}, {97, 25}}}));
    // A right press on the image selects the button and opens the dialog; OK with a bigger
    // picture outlines the new size.
    dialogs.answerButtonOk(btGraphical, MakePicture(60, 30, 9));
    Press(Button(1).ImgBtn, {5, 5}, Qt::RightButton);
    Release(Button(1).ImgBtn, {5, 5}, Qt::RightButton);
    EXPECT_EQ(dialogs.buttonOpens, 1);
    EXPECT_EQ(dialogs.lastButton, 1);
    EXPECT_EQ(Page().UndoDepth, 1);   // the dialog's snapshot, taken as it opens
    EXPECT_EQ(Button(1).ImgBtn->size(), QSize(60, 30));
    EXPECT_EQ(w->shpHighlight200->geometry(), QRect(18, 28, 64, 34));

    // A middle press on the push button; Cancel changes nothing, the history included.
    dialogs.answerButtonCancel();
    Press(Button(2).WinBtn, {5, 5}, Qt::MiddleButton);
    Release(Button(2).WinBtn, {5, 5}, Qt::MiddleButton);
    EXPECT_EQ(dialogs.lastButton, 2);
    EXPECT_EQ(Page().UndoDepth, 1);

    // F3 opens it for the selection.
    dialogs.answerButtonOk(btText, {}, QSize(80, 20));
    Key(Qt::Key_F3);
    EXPECT_EQ(dialogs.buttonOpens, 3);
    EXPECT_EQ(dialogs.lastButton, 2);
    EXPECT_TRUE(Button(2).LblBtn->isVisible());
    EXPECT_FALSE(Button(2).WinBtn->isVisible());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ButtonEditTest, MenuPropertiesOpensFromF2AndARightPressOnTheBackground)
{
    TScopedMsgBoxRecorder boxes;
    TScopedPropertyDialogs dialogs;
    TMDIForm1Cls *w = Open(TSurfaceMenu({400, 300}, {{btGraphical, {390, -20}, {40, 20}},
                                                     {btGraphical, {100, 100}, {40, 20}}}));
    // Cancelled: the controls stay where they are, and the page is as unchanged as it was.
    dialogs.answerMenu(false);
    Key(Qt::Key_F2);
    EXPECT_EQ(dialogs.menuOpens, 1);
    EXPECT_EQ(ImagePos(1), QPoint(390, -20));
    EXPECT_EQ(Page().UndoDepth, 0);
    EXPECT_EQ(Page().Modified, 0);

    // Confirmed from a right press on the background: lost controls come back onto the menu.
    ClickAt(Button(2).ImgBtn, {5, 5});   // selected first, to see the selection end
    dialogs.answerMenu(true);
    ClickAt(Page().BackgroundImage, {200, 200}, Qt::RightButton);
    EXPECT_EQ(dialogs.menuOpens, 2);
    EXPECT_EQ(ImagePos(1), QPoint(368, 0));
    EXPECT_EQ(Page().Selection, selNone);
    EXPECT_EQ(dialogs.wizardOpens, 0);

    // A new menu made with the wizard: a confirmed Menu Properties is followed by the wizard.
    MenuWizardActive = 1;
    dialogs.answerMenu(true);
    Key(Qt::Key_F2);
    EXPECT_EQ(dialogs.wizardOpens, 1);
    EXPECT_EQ(MenuWizardActive, 0);
    EXPECT_EQ(Page().Modified, 1);
    EXPECT_TRUE(boxes.shown.empty());
    (void)w;
}

} // namespace
