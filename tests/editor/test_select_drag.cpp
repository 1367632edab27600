// Selection, the button bar, hovering, dragging with and without the grid, arrow keys, nudges
// and Find Controls on the design surface, by real mouse and key events.
#include "surface_test_support.h"

using namespace surface_test;

namespace {

class SelectDragTest : public SurfaceTest {
protected:
    void SetUp() override
    {
        SurfaceTest::SetUp();
        ButtonClipboard.Height = 0;
    }
    // Three buttons: a graphical one at (30, 40) with a 120 x 36 picture, a push button and a
    // text button.
    TMDIForm1Cls *OpenThree(QSize canvas = {300, 200})
    {
        return Open(TSurfaceMenu(canvas, {{btGraphical, {30, 40}, {120, 36}, "setup.exe"},
                                          {btWindows, {10, 100}, {97, 25}, "", "Push"},
                                          {btText, {150, 120}, {80, 20}, "readme.txt", "Text"}}));
    }
    QRect Outline() { return window_->shpHighlight200->geometry(); }
    bool OutlineShown() { return window_->shpHighlight200->parentWidget() == Page().MenuPanel && window_->shpHighlight200->isVisible(); }
};

TEST_F(SelectDragTest, APressSelectsAndTheBarShowsNumberPlaceAndSize)
{
    TScopedMsgBoxRecorder boxes;
    TMDIForm1Cls *w = OpenThree();
    EXPECT_EQ(w->Label2->text(), QStringLiteral("(na)"));
    ClickAt(Button(1).ImgBtn, {10, 10});
    EXPECT_EQ(Page().Selection, 1);
    EXPECT_EQ(w->Label2->text(), QStringLiteral("1"));
    EXPECT_EQ(w->Label3->text(), QStringLiteral("L 30, T 40, W 120, H 36"));
    EXPECT_EQ(Outline(), QRect(28, 38, 124, 40));
    EXPECT_TRUE(OutlineShown());
    // Just above the background, below every other control; never in the way of the mouse.
    const QObjectList stack = Page().MenuPanel->children();
    EXPECT_EQ(stack.indexOf(w->shpHighlight200), stack.indexOf(Page().BackgroundImage) + 1);
    EXPECT_TRUE(w->shpHighlight200->testAttribute(Qt::WA_TransparentForMouseEvents));

    ClickAt(Button(3).LblBtn, {3, 3});
    EXPECT_EQ(Page().Selection, 3);
    EXPECT_EQ(w->Label3->text(), QStringLiteral("L 150, T 120, W 80, H 20"));
    EXPECT_EQ(Outline(), QRect(148, 118, 84, 24));

    // The background and the space around the menu end the selection.
    ClickAt(Page().BackgroundImage, {280, 10});
    EXPECT_EQ(Page().Selection, selNone);
    EXPECT_EQ(w->Label2->text(), QStringLiteral("(na)"));
    EXPECT_EQ(w->Label3->text(), QStringLiteral("(na)"));
    EXPECT_EQ(w->shpHighlight200->parentWidget(), w->pnlDrawer);
    ClickAt(Button(2).WinBtn, {3, 3});
    ClickAt(Page().PageScrollBox->widget(), {2, 2});
    EXPECT_EQ(Page().Selection, selNone);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SelectDragTest, SelectToolsMoveTheSelectionAndBeepAtTheEnds)
{
    TScopedMsgBoxRecorder boxes;
    TMDIForm1Cls *w = OpenThree();
    struct Row { const char *what; int start; QAction *TMDIForm1Cls::*tool; int selected; int beeps; };
    const Row rows[] = {
        {"Previous from nothing", 0, &TMDIForm1Cls::tbPrevious, 1, 1},
        {"Next from nothing", 0, &TMDIForm1Cls::tbNext, 1, 0},
        {"First from nothing", 0, &TMDIForm1Cls::tbFirst, 1, 0},
        {"Last from nothing", 0, &TMDIForm1Cls::tbLast, 3, 0},
        {"Next on the last", 3, &TMDIForm1Cls::tbNext, 3, 1},
        {"Previous on the first", 1, &TMDIForm1Cls::tbPrevious, 1, 1},
        {"Previous", 2, &TMDIForm1Cls::tbPrevious, 1, 0},
        {"Next", 2, &TMDIForm1Cls::tbNext, 3, 0},
        {"Last on the last", 3, &TMDIForm1Cls::tbLast, 3, 0},
        {"First on the first", 1, &TMDIForm1Cls::tbFirst, 1, 0},
    };
    for (const Row &r : rows) {
        if (r.start == 0)
            ClickAt(Page().BackgroundImage, {290, 5});
        else
            ClickAt(r.start == 1 ? static_cast<QWidget *>(Button(1).ImgBtn)
                                 : r.start == 2 ? static_cast<QWidget *>(Button(2).WinBtn) : Button(3).LblBtn,
                    {2, 2});
        TScopedBeepRecorder beeps;
        ClickTool(w->ToolBar3, w->*r.tool);
        EXPECT_EQ(Page().Selection, r.selected) << r.what;
        EXPECT_EQ(beeps.count, r.beeps) << r.what;
        EXPECT_EQ(w->Label2->text(), QString::number(r.selected)) << r.what;
        const QRect shown = r.selected == 1 ? Button(1).ImgBtn->geometry()
                          : r.selected == 2 ? Button(2).WinBtn->geometry() : Button(3).WinBtn->geometry();
        EXPECT_EQ(Outline(), shown.adjusted(-2, -2, 2, 2)) << r.what;
    }
    // The menu's Select Next and Select Previous are the same tools.
    ClickAt(Page().BackgroundImage, {290, 5});
    w->mnuSelectNext->trigger();
    w->mnuSelectNext->trigger();
    EXPECT_EQ(Page().Selection, 2);
    w->mnuSelectPrevious->trigger();
    EXPECT_EQ(Page().Selection, 1);
    // With the time label selected the tools start from nothing.
    ClickAt(Page().TimeLabel, {2, 2});
    ASSERT_EQ(Page().Selection, selTimeLabel);
    ClickTool(w->ToolBar3, w->tbNext);
    EXPECT_EQ(Page().Selection, 1);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SelectDragTest, SelectToolsOnAPageWithoutButtonsOnlyBeep)
{
    TScopedMsgBoxRecorder boxes;
    TMDIForm1Cls *w = Open(TSurfaceMenu({300, 200}, {}));
    for (QAction *tool : {w->tbFirst, w->tbPrevious, w->tbNext, w->tbLast}) {
        TScopedBeepRecorder beeps;
        ClickTool(w->ToolBar3, tool);
        EXPECT_EQ(beeps.count, 1) << tool->objectName().toStdString();
        EXPECT_EQ(Page().Selection, selNone);
        EXPECT_EQ(w->Label2->text(), QStringLiteral("(na)"));
        EXPECT_EQ(w->shpHighlight200->parentWidget(), w->pnlDrawer);
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SelectDragTest, TheButtonToolBarKeepsTheDesignersObjectNames)
{
    TMDIForm1Cls *w = OpenThree();
    const std::pair<QAction *, const char *> tools[] = {
        {w->tbFindControls, "ToolButton46"}, {w->tbFirst, "ToolButton48"}, {w->tbPrevious, "ToolButton43"},
        {w->tbNext, "ToolButton44"}, {w->tbLast, "ToolButton45"}, {w->tbMoveLeft, "ToolButton47"},
        {w->tbMoveRight, "ToolButton49"}, {w->tbMoveUp, "ToolButton50"}, {w->tbMoveDown, "ToolButton51"},
    };
    for (const auto &[action, name] : tools)
        EXPECT_EQ(action->objectName(), QLatin1String(name));
}

TEST_F(SelectDragTest, HoveringShowsAccessoryTextPictureAndCommand)
{
    TScopedMsgBoxRecorder boxes;
    TSurfaceMenu m({300, 200}, {{btGraphical, {30, 40}, {120, 36}, "setup.exe"}, {btWindows, {10, 100}, {97, 25}}});
    m.menu.Buttons[1].AccessoryText = "Installs it";
    m.menu.Buttons[1].Pictures.set(psAccessory, 0, MakePicture(30, 30, 44));
    m.menu.Buttons[2].Command = "";
    TMDIForm1Cls *w = Open(m);
    MoveTo(Button(1).ImgBtn, {5, 5});
    EXPECT_EQ(Page().AccessoryLabel->text(), QStringLiteral("Installs it"));
    EXPECT_EQ(Page().ShadowLabel->text(), QStringLiteral("Installs it"));
    EXPECT_TRUE(Page().AccessoryImage->isVisible());
    EXPECT_EQ(Page().AccessoryImage->size(), QSize(30, 30));
    EXPECT_EQ(w->StatusPanel0->text(), QStringLiteral(" Command: "));
    EXPECT_EQ(w->StatusPanel1->text(), QStringLiteral("setup.exe"));

    MoveTo(Button(2).WinBtn, {5, 5});
    EXPECT_EQ(w->StatusPanel1->text(), QStringLiteral("(none)"));
    EXPECT_FALSE(Page().AccessoryImage->isVisible());   // this button has no accessory picture
    // Moving over the same button again does not write the panels again.
    w->StatusPanel1->setText(QStringLiteral("untouched"));
    MoveTo(Button(2).WinBtn, {8, 6});
    EXPECT_EQ(w->StatusPanel1->text(), QStringLiteral("untouched"));

    MoveTo(Page().BackgroundImage, {280, 180});
    EXPECT_EQ(Page().AccessoryLabel->text(), QStringLiteral("Choose one"));
    EXPECT_EQ(Page().ShadowLabel->text(), QStringLiteral("Choose one"));
}

TEST_F(SelectDragTest, TheAccessoryPictureShowsOnlyForAButtonThatHasOneAtTheMenusPlace)
{
    TScopedMsgBoxRecorder boxes;
    TScopedPropertyDialogs dialogs;
    // A banner of its own colour across the top of the menu, where an unplaced picture would sit.
    TSurfaceMenu m({300, 200}, {{btGraphical, {30, 80}, {40, 20}}, {btWindows, {100, 150}, {97, 25}}});
    const QImage accessory = MakePicture(30, 30, 44);
    m.menu.Buttons[1].Pictures.set(psAccessory, 0, accessory);
    m.look.AccessoryImageLeft = 200;
    m.look.AccessoryImageTop = 20;
    TMDIForm1Cls *w = Open(m);
    QLabel *image = Page().AccessoryImage;
    auto shown = [&] { return image->isVisible() ? image->geometry() : QRect(); };
    auto shows = [&](const QImage &picture) {
        return image->isVisible() && image->pixmap().toImage().convertToFormat(QImage::Format_RGB32)
            == picture.convertToFormat(QImage::Format_RGB32);
    };
    // Nothing is shown before a button with a picture is hovered: no empty control lies over the
    // canvas to take the mouse.
    EXPECT_EQ(shown(), QRect());

    MoveTo(Button(1).ImgBtn, {5, 5});
    EXPECT_EQ(shown(), QRect(200, 20, 30, 30));
    EXPECT_TRUE(shows(accessory));
    MoveTo(Button(2).WinBtn, {5, 5});   // a button without one
    EXPECT_EQ(shown(), QRect());
    MoveTo(Page().BackgroundImage, {290, 190});
    MoveTo(Button(1).ImgBtn, {6, 6});
    EXPECT_EQ(shown(), QRect(200, 20, 30, 30));
    MoveTo(Page().BackgroundImage, {290, 190});   // on the way to the picture it stays
    EXPECT_EQ(shown(), QRect(200, 20, 30, 30));
    // Moved and the move undone, it is shown at the place the menu had before.
    SnapEnabled = 0;
    Drag(image, {2, 2}, {30, 20});
    EXPECT_EQ(shown(), QRect(230, 40, 30, 30));
    w->UndoClick();
    EXPECT_EQ(shown(), QRect(200, 20, 30, 30));
    EXPECT_TRUE(shows(accessory));

    // Its button deleted, it goes; undone, the button shows it again when hovered.
    ClickAt(Button(1).ImgBtn, {5, 5});
    w->mnuDeleteButton->trigger();
    ASSERT_EQ(Page().ButtonCount, 1);
    EXPECT_EQ(shown(), QRect());
    MoveTo(Button(1).WinBtn, {5, 5});
    EXPECT_EQ(shown(), QRect());
    w->UndoClick();
    ASSERT_EQ(Page().ButtonCount, 2);
    EXPECT_EQ(shown(), QRect());
    MoveTo(Button(1).ImgBtn, {5, 5});
    EXPECT_EQ(shown(), QRect(200, 20, 30, 30));

    // A menu without buttons: a button added with a picture shows it; undoing the addition
    // takes the picture away with the button.
    TMDIForm1Cls *empty = Open(TSurfaceMenu({300, 200}, {}), QStringLiteral("empty.mnu"));
    AutoPlaceButtons = 0;
    EXPECT_FALSE(Page().AccessoryImage->isVisible());
    const QImage added = MakePicture(24, 16, 9);
    dialogs.answerButtonOk(btGraphical, MakePicture(40, 20, 3));
    dialogs.whileOpen = [&added](TMDIForm1Cls &form) {
        TAVMenu &page = form.CurrentPage();
        page.Buttons[page.ButtonCount].Pictures.set(psAccessory, 0, added);
    };
    empty->mnuAddButton->trigger();
    ASSERT_EQ(Page().ButtonCount, 1);
    image = Page().AccessoryImage;
    MoveTo(Button(1).ImgBtn, {5, 5});
    EXPECT_TRUE(shows(added));
    EXPECT_EQ(image->pos(), QPoint(0, 0));   // the place this menu stores
    empty->UndoClick();
    ASSERT_EQ(Page().ButtonCount, 0);
    EXPECT_FALSE(image->isVisible());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SelectDragTest, ClockLabelsAreSelectedOnReleaseAndHeldOnesGetTheLongMessage)
{
    TScopedMsgBoxRecorder boxes;
    TMDIForm1Cls *w = OpenThree();
    ClickAt(Page().TimeLabel, {2, 2});
    EXPECT_EQ(Page().Selection, selTimeLabel);
    EXPECT_EQ(Outline(), Page().TimeLabel->geometry().adjusted(-2, -2, 2, 2));
    ClickAt(Page().DateLabel, {2, 2});
    EXPECT_EQ(Page().Selection, selDateLabel);
    EXPECT_EQ(Outline(), Page().DateLabel->geometry().adjusted(-2, -2, 2, 2));

    Press(Page().TimeLabel, {2, 2});
    EXPECT_EQ(Page().Selection, selLabelDrag);
    Key(Qt::Key_F3);
    Release(Page().TimeLabel, {2, 2});
    Key(Qt::Key_F3);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text, MessageText(QStringLiteral(
        "There is currently no button selected.\r\rTo format the time or date, you can use the formatting option in "
        "the formatting toolbar.")));
    EXPECT_EQ(boxes.shown[1].text, QStringLiteral("There is currently no button selected."));
    (void)w;
}

TEST_F(SelectDragTest, DraggingFollowsTheMouseSnapsAndStaysOnTheCanvas)
{
    TScopedMsgBoxRecorder boxes;
    struct Row {
        const char *what;
        int grid;          // 0: snapping off
        int button;        // 1 graphical 40 x 20 at (100, 100), 2 push 97 x 25 at (10, 40)
        QPoint by;
        QPoint expected;
    };
    const Row rows[] = {
        {"push, snapping off", 0, 2, {7, 5}, {17, 45}},
        {"push, grid 6", 6, 2, {7, 5}, {12, 42}},
        {"push, grid 4", 4, 2, {7, 5}, {16, 44}},
        {"push past the left, grid 6", 6, 2, {-30, 0}, {0, 36}},
        {"push past the right and bottom", 0, 2, {300, 300}, {203, 175}},
        {"image past the right", 0, 1, {250, 0}, {260, 100}},
        {"image past the top, grid 6", 6, 1, {3, -150}, {102, 0}},
        {"image, grid 4", 4, 1, {-7, 9}, {92, 108}},
    };
    for (const Row &r : rows) {
        TMDIForm1Cls *w = Open(TSurfaceMenu({300, 200}, {{btGraphical, {100, 100}, {40, 20}}, {btWindows, {10, 40}, {97, 25}}}));
        if (r.grid == 0) {
            ClickTool(w->ToolBar1, w->ToolButton19);   // switches snapping off
            ASSERT_EQ(SnapEnabled, 0) << r.what;
        } else {
            w->GridSizeItems[r.grid]->trigger();
            ASSERT_TRUE(w->GridSizeItems[r.grid]->isChecked()) << r.what;
            ASSERT_EQ(SnapEnabled, 1) << r.what;
        }
        QWidget *grabbed = r.button == 1 ? static_cast<QWidget *>(Button(1).ImgBtn) : Button(2).WinBtn;
        Drag(grabbed, {5, 5}, r.by);
        const int b = r.button;
        EXPECT_EQ(ImagePos(b), r.expected) << r.what;
        EXPECT_EQ(PushPos(b), r.expected) << r.what;
        EXPECT_EQ(Button(b).LblBtn->pos(), r.expected) << r.what;
        EXPECT_EQ(Page().UndoDepth, 1) << r.what;   // one step for the whole drag
        EXPECT_EQ(Page().Selection, b) << r.what;
        EXPECT_EQ(Outline(), QRect(r.expected, grabbed->size()).adjusted(-2, -2, 2, 2)) << r.what;
        w->UndoClick();
        EXPECT_EQ(ImagePos(b), b == 1 ? QPoint(100, 100) : QPoint(10, 40)) << r.what;
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SelectDragTest, AButtonWiderThanTheCanvasEndsAtANegativeLeft)
{
    TScopedMsgBoxRecorder boxes;
    Open(TSurfaceMenu({300, 200}, {{btWindows, {0, 40}, {340, 25}}}));
    Drag(Button(1).WinBtn, {5, 5}, {30, 0});
    EXPECT_EQ(PushPos(1), QPoint(-40, 36));   // 40 snapped to the grid of 6
}

TEST_F(SelectDragTest, ClockLabelsAndTheAccessoryPictureMoveWithoutButtonLimits)
{
    TScopedMsgBoxRecorder boxes;
    TSurfaceMenu m({300, 200}, {{btGraphical, {100, 100}, {40, 20}}});
    m.menu.Buttons[1].Pictures.set(psAccessory, 0, MakePicture(30, 30, 4));
    m.look.AccessoryImageLeft = 200;
    m.look.AccessoryImageTop = 20;
    TMDIForm1Cls *w = Open(m);
    QLabel *time = Page().TimeLabel;
    ASSERT_EQ(time->pos(), QPoint(20, 170));
    // Raw (-7, 183) snaps toward zero to (-6, 180); clock labels are never clamped.
    Drag(time, {1, 1}, {-27, 13});
    EXPECT_EQ(time->pos(), QPoint(-6, 180));
    EXPECT_EQ(Page().Selection, selTimeLabel);
    EXPECT_EQ(Page().UndoDepth, 1);

    MoveTo(Button(1).ImgBtn, {3, 3});   // shows the accessory picture
    QLabel *accessory = Page().AccessoryImage;
    ASSERT_TRUE(accessory->isVisible());
    ClickTool(w->ToolBar1, w->ToolButton19);   // snapping off
    Drag(accessory, {2, 2}, {-250, 400});
    EXPECT_EQ(accessory->pos(), QPoint(0, 420));   // not above or left of the canvas, else free
    EXPECT_EQ(Page().Selection, selNone);
    EXPECT_EQ(Page().UndoDepth, 2);

    // A right press hides it and leaves the selection alone.
    ClickAt(Button(1).ImgBtn, {2, 2});
    MoveTo(Page().BackgroundImage, {10, 10});
    accessory->move(50, 50);
    accessory->show();
    ClickAt(accessory, {2, 2}, Qt::RightButton);
    EXPECT_FALSE(accessory->isVisible());
    EXPECT_EQ(Page().Selection, 1);
}

TEST_F(SelectDragTest, ArrowKeysMoveTheFocusedPushButtonByOnePixel)
{
    TScopedMsgBoxRecorder boxes;
    TMDIForm1Cls *w = Open(TSurfaceMenu({300, 200}, {{btWindows, {0, 40}, {97, 25}}, {btGraphical, {100, 100}, {40, 20}}}));
    ClickAt(Button(1).WinBtn, {5, 5});
    ASSERT_EQ(QApplication::focusWidget(), Button(1).WinBtn);
    const int depth = Page().UndoDepth;
    // Past the left edge too: the keys do not keep the button on the canvas.
    for (int key : {Qt::Key_Left, Qt::Key_Left, Qt::Key_Down, Qt::Key_Right, Qt::Key_Up, Qt::Key_Up})
        Key(key);
    EXPECT_EQ(PushPos(1), QPoint(-1, 39));
    EXPECT_EQ(ImagePos(1), QPoint(-1, 39));
    EXPECT_EQ(Button(1).LblBtn->pos(), QPoint(-1, 39));
    // The keys are the surface's: the focus stays on the button.
    EXPECT_EQ(QApplication::focusWidget(), Button(1).WinBtn);
    EXPECT_EQ(Page().UndoDepth, depth + 6);
    EXPECT_EQ(w->Label3->text(), QStringLiteral("L -1, T 39, W 97, H 25"));
    for (int k = 0; k < 6; ++k)
        w->UndoClick();
    EXPECT_EQ(PushPos(1), QPoint(0, 40));

    // A key on the focused push button makes it the selection, so Delete deletes it.
    Button(1).WinBtn->setFocus();
    ClickAt(Button(2).ImgBtn, {2, 2});
    Button(1).WinBtn->setFocus();
    ASSERT_EQ(Page().Selection, 2);
    Key(Qt::Key_Right);
    EXPECT_EQ(Page().Selection, 1);
    EXPECT_EQ(w->Label2->text(), QStringLiteral("1"));
    EXPECT_EQ(Outline(), Button(1).WinBtn->geometry().adjusted(-2, -2, 2, 2));
    Key(Qt::Key_Delete);
    ASSERT_EQ(Page().ButtonCount, 1);
    EXPECT_EQ(Button(1).ButtonType, btGraphical);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SelectDragTest, TheDeleteKeyReachingThePushButtonDeletesItAfterItsKeyEvent)
{
    TScopedMsgBoxRecorder boxes;
    Open(TSurfaceMenu({300, 200}, {{btWindows, {0, 40}, {97, 25}, "one.exe"}, {btWindows, {0, 100}, {97, 25}, "two.exe"}}));
    ClickAt(Button(2).WinBtn, {5, 5});
    // Straight to the button, past the menu's shortcut: the button's own key handling.
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(Button(2).WinBtn, &del);
    EXPECT_TRUE(del.isAccepted());
    EXPECT_TRUE(WaitFor([this] { return Page().ButtonCount == 1; }));
    EXPECT_EQ(Button(1).Command, QByteArray("one.exe"));
    EXPECT_EQ(window_->findChild<QWidget *>(QStringLiteral("WinBtn001002")), nullptr);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SelectDragTest, NudgesMoveTheSelectedButtonOnTheCanvasAndUndoBringsItBack)
{
    TScopedMsgBoxRecorder boxes;
    TMDIForm1Cls *w = Open(TSurfaceMenu({300, 200}, {{btGraphical, {259, 100}, {40, 20}}, {btText, {0, 0}, {80, 20}}}));
    ClickAt(Button(1).ImgBtn, {2, 2});
    const int depth = Page().UndoDepth;
    ClickTool(w->ToolBar3, w->tbMoveRight);
    EXPECT_EQ(ImagePos(1), QPoint(260, 100));
    ClickTool(w->ToolBar3, w->tbMoveRight);   // the right edge touches the canvas edge
    EXPECT_EQ(ImagePos(1), QPoint(260, 100));
    ClickTool(w->ToolBar3, w->tbMoveUp);
    ClickTool(w->ToolBar3, w->tbMoveLeft);
    ClickTool(w->ToolBar3, w->tbMoveDown);
    ClickTool(w->ToolBar3, w->tbMoveDown);
    EXPECT_EQ(ImagePos(1), QPoint(259, 101));
    EXPECT_EQ(PushPos(1), QPoint(259, 101));
    EXPECT_EQ(w->Label3->text(), QStringLiteral("L 259, T 101, W 40, H 20"));
    EXPECT_EQ(Outline(), QRect(257, 99, 44, 24));
    EXPECT_EQ(Page().UndoDepth, depth + 5);   // the move that changed nothing is no step
    for (int k = 0; k < 5; ++k)
        w->UndoClick();
    EXPECT_EQ(ImagePos(1), QPoint(259, 100));

    ClickAt(Button(2).LblBtn, {2, 2});
    ClickTool(w->ToolBar3, w->tbMoveLeft);
    ClickTool(w->ToolBar3, w->tbMoveUp);
    EXPECT_EQ(PushPos(2), QPoint(0, 0));
    ClickTool(w->ToolBar3, w->tbMoveDown);
    EXPECT_EQ(Button(2).LblBtn->pos(), QPoint(0, 1));
    EXPECT_EQ(w->Label3->text(), QStringLiteral("L 0, T 1, W 80, H 20"));

    // Nothing selected: the nudges do nothing.
    ClickAt(Page().BackgroundImage, {250, 190});
    const int before = Page().UndoDepth;
    ClickTool(w->ToolBar3, w->tbMoveRight);
    EXPECT_EQ(Page().UndoDepth, before);
    EXPECT_EQ(PushPos(2), QPoint(0, 1));
    EXPECT_TRUE(boxes.shown.empty());
}

// A button made a push or text button in Button Properties keeps its hidden image at the old
// picture's size; the nudges keep the control the author sees on the canvas, not that image.
TEST_F(SelectDragTest, NudgesKeepTheShownControlOnTheCanvasWhateverSizeItsHiddenImageHas)
{
    struct TRow {
        const char *name;
        QPoint at;
        QSize picture;      // the image while the button was graphical
        int type;           // the type it is given
        QSize size;         // and its push button's or label's size
        QAction *TMDIForm1Cls::*tool;
        QPoint after;       // where a nudge leaves it
    };
    const TRow rows[] = {
        // wider than the image: at the right edge already
        {"a push button at the right edge", {150, 100}, {40, 20}, btWindows, {150, 30}, &TMDIForm1Cls::tbMoveRight, {150, 100}},
        // narrower than the image: one more pixel of room on the right (by the image: back to 180)
        {"a text button near the right edge", {239, 100}, {120, 36}, btText, {60, 20}, &TMDIForm1Cls::tbMoveRight, {240, 100}},
        {"a push button at the bottom edge", {100, 175}, {40, 20}, btWindows, {97, 25}, &TMDIForm1Cls::tbMoveDown, {100, 175}},
        {"a text button near the bottom edge", {100, 179}, {40, 60}, btText, {80, 20}, &TMDIForm1Cls::tbMoveDown, {100, 180}},
    };
    for (const TRow &row : rows) {
        SCOPED_TRACE(row.name);
        TScopedMsgBoxRecorder boxes;
        TScopedPropertyDialogs dialogs;
        TMDIForm1Cls *w = Open(TSurfaceMenu({300, 200}, {{btGraphical, row.at, row.picture}}));
        dialogs.answerButtonOk(row.type, {}, row.size);
        ClickAt(Button(1).ImgBtn, {2, 2}, Qt::RightButton);   // selects it and opens Button Properties
        ASSERT_EQ(dialogs.buttonOpens, 1);
        ASSERT_EQ(Button(1).ButtonType, row.type);
        ASSERT_EQ(Button(1).ImgBtn->size(), row.picture);
        ASSERT_EQ(Button(1).WinBtn->size(), row.size);
        ASSERT_EQ(Page().Selection, 1);

        ClickTool(w->ToolBar3, w->*row.tool);
        EXPECT_EQ(PushPos(1), row.after);
        EXPECT_EQ(Button(1).LblBtn->pos(), row.after);
        EXPECT_EQ(ImagePos(1), row.after);
        EXPECT_EQ(Outline(), QRect(row.after - QPoint(2, 2), row.size + QSize(4, 4)));
        if (row.after != row.at) {
            EXPECT_EQ(w->Label3->text(), QStringLiteral("L %1, T %2, W %3, H %4")
                                             .arg(row.after.x()).arg(row.after.y()).arg(row.size.width()).arg(row.size.height()));
        }
        EXPECT_TRUE(boxes.shown.empty());
        DeleteUndoFilesOfOpenPages(w);
    }
}

TEST_F(SelectDragTest, FindControlsBringsLostElementsBackOntoTheMenu)
{
    TSurfaceMenu m({400, 300}, {{btGraphical, {390, -20}, {40, 20}}, {btWindows, {100, 100}, {97, 25}},
                                {btText, {-50, 500}, {80, 20}}});
    m.look.AccessoryLeft = 5;
    m.look.AccessoryTop = 5;
    m.look.AccessoryWidth = 20;
    m.look.AccessoryHeight = 10;
    m.menu.ShadowOffset = 2;
    m.look.TimeLeft = 390;
    m.look.TimeTop = 100;
    m.look.DateLeft = -30;
    m.look.DateTop = 295;
    m.look.AccessoryImageLeft = 500;
    m.look.AccessoryImageTop = -9;
    TMDIForm1Cls *w = Open(m);
    const QSize time = Page().TimeLabel->size(), date = Page().DateLabel->size();
    ASSERT_GT(390 + time.width(), 400);

    {   // No: nothing changes, not even the history.
        TScopedMsgBoxRecorder boxes;
        boxes.answer(mrNo);
        Key(Qt::Key_F12);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].kind, mtConfirmation);
        EXPECT_EQ(boxes.shown[0].buttons, mbYesNo);
        EXPECT_EQ(ImagePos(1), QPoint(390, -20));
        EXPECT_EQ(Page().UndoDepth, 0);
    }
    TScopedMsgBoxRecorder boxes;
    boxes.answer(mrYes);
    ClickTool(w->ToolBar3, w->tbFindControls);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].text, QStringLiteral("Find controls complete."));
    EXPECT_EQ(Page().UndoDepth, 1);

    struct Row { const char *what; QPoint actual, expected; };
    const Row rows[] = {
        {"button past the right and top", ImagePos(1), {368, 0}},
        {"button on the menu", ImagePos(2), {100, 100}},
        {"button past the left and bottom", ImagePos(3), {0, 268}},
        {"its push button", PushPos(3), {0, 268}},
        {"its label", Button(3).LblBtn->pos(), {0, 268}},
        {"accessory label", Page().AccessoryLabel->pos(), {5, 5}},
        {"shadow label", Page().ShadowLabel->pos(), {7, 7}},
        {"accessory picture", Page().AccessoryImage->pos(), {368, 0}},
        {"time label wholly inside", Page().TimeLabel->pos(), {400 - time.width(), 100}},
        {"date label wholly inside", Page().DateLabel->pos(), {0, 300 - date.height()}},
    };
    for (const Row &r : rows)
        EXPECT_EQ(r.actual, r.expected) << r.what;
    EXPECT_EQ(Page().AccessoryLabel->size(), QSize(32, 32));
    EXPECT_EQ(Page().ShadowLabel->size(), QSize(32, 32));

    w->UndoClick();
    EXPECT_EQ(ImagePos(1), QPoint(390, -20));
    EXPECT_EQ(ImagePos(3), QPoint(-50, 500));
}

} // namespace
