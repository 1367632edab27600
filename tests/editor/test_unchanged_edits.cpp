// Edits that turn out to change nothing: a click that only selects (a press on an element that
// takes the drag's snapshot, released where it was pressed), a dialog opened and cancelled, a
// tab-order badge that already has its number. None of them leaves an undo step, none marks the
// page modified (so closing asks nothing), and none cuts off the redo chain.
#include "surface_test_support.h"

#include "frmformprops.h"
#include "frmproperties.h"

#include <functional>

using namespace surface_test;

namespace {

struct TUnchangedEdit {
    const char *name;
    std::function<void(TMDIForm1Cls *w)> run;
};

class UnchangedEditTest : public SurfaceTest {
protected:
    void SetUp() override
    {
        SurfaceTest::SetUp();
        tipsSeen_ = {0, 1, 7, 8};   // Menu Properties, Button Properties, tab order
    }
    // A picture button on the grid with an accessory picture, a push button and a text button.
    TMDIForm1Cls *OpenMenu()
    {
        TSurfaceMenu m({400, 300}, {{btGraphical, {24, 24}, {40, 20}}, {btWindows, {120, 20}, {97, 25}},
                                    {btText, {240, 20}, {80, 20}}});
        m.menu.Buttons[1].Pictures.set(psAccessory, 0, MakePicture(30, 30, 4));
        m.look.AccessoryImageLeft = 300;
        m.look.AccessoryImageTop = 200;
        return Open(m);
    }
    // The page's whole state as a snapshot with pictures would hold it.
    QByteArray PageBytes()
    {
        EXPECT_EQ(window_->SaveMenuPage(QStringLiteral("state.und"), folder_, TMenuWriteKind::Snapshot),
                  TSaveOutcome::Saved);
        return FileBytes(folder_ + QStringLiteral("state.und"));
    }
    std::vector<TUnchangedEdit> Rows();
};

std::vector<TUnchangedEdit> UnchangedEditTest::Rows()
{
    return {
        {"a click on a picture button", [this](TMDIForm1Cls *) { ClickAt(Button(1).ImgBtn, {3, 3}); }},
        {"a click on a push button", [this](TMDIForm1Cls *) { ClickAt(Button(2).WinBtn, {5, 5}); }},
        {"a click on a text button", [this](TMDIForm1Cls *) { ClickAt(Button(3).LblBtn, {3, 3}); }},
        {"a button dragged away and back",
         [this](TMDIForm1Cls *) {
             QWidget *background = Page().BackgroundImage;
             Press(Button(1).ImgBtn, {3, 3});
             MoveTo(background, {70, 60});
             EXPECT_NE(ImagePos(1), QPoint(24, 24));
             MoveTo(background, {27, 27});
             Release(background, {27, 27});
             EXPECT_EQ(ImagePos(1), QPoint(24, 24));
         }},
        {"a click on the clock", [this](TMDIForm1Cls *) { ClickAt(Page().TimeLabel, {2, 2}); }},
        {"a right click on the date", [this](TMDIForm1Cls *) { ClickAt(Page().DateLabel, {2, 2}, Qt::RightButton); }},
        {"a click on the accessory text", [this](TMDIForm1Cls *) { ClickAt(Page().AccessoryLabel, {5, 5}); }},
        {"a click on a size handle",
         [this](TMDIForm1Cls *w) {
             ClickAt(Page().AccessoryLabel, {5, 5});
             ASSERT_TRUE(w->Handles[4]->isVisible());
             ClickAt(w->Handles[4], {2, 2});
         }},
        {"a click on the accessory picture",
         [this](TMDIForm1Cls *) {
             MoveTo(Button(1).ImgBtn, {4, 4});   // hovering shows the button's accessory picture
             ASSERT_TRUE(Page().AccessoryImage->isVisible());
             ClickAt(Page().AccessoryImage, {4, 4});
         }},
        {"Button Properties cancelled",
         [this](TMDIForm1Cls *w) {
             ClickAt(Button(2).WinBtn, {5, 5});
             TModalWatcher watcher;
             bool seen = false;
             watcher.on<TfrmPropertiesCls>([&](TfrmPropertiesCls *dialog) {
                 ASSERT_TRUE(WaitFor([&] { return dialog->PropertiesLoaded == 1; }));
                 seen = true;
                 Click(dialog->Command1001);
             });
             w->mnuButtonProps->trigger();
             EXPECT_TRUE(seen);
         }},
        {"Menu Properties cancelled",
         [](TMDIForm1Cls *w) {
             TModalWatcher watcher;
             bool seen = false;
             watcher.on<TfrmFormPropsCls>([&](TfrmFormPropsCls *dialog) {
                 seen = true;
                 Click(dialog->Command1001);
             });
             w->mnuMenuProps->trigger();
             EXPECT_TRUE(seen);
         }},
        {"the first badge clicked first",
         [this](TMDIForm1Cls *w) {
             ClickTool(w->ToolBar1, w->ToolButton56);
             ClickAt(TabOrderBadges[1], {5, 5});   // button 1 stays button 1
             ClickTool(w->ToolBar1, w->ToolButton56);
         }},
    };
}

TEST_F(UnchangedEditTest, EachLeavesNoStepNoModifiedPageAndTheRedoChainWhole)
{
    TScopedMsgBoxRecorder boxes;
    for (const TUnchangedEdit &row : Rows()) {
        SCOPED_TRACE(row.name);
        TMDIForm1Cls *w = OpenMenu();
        ASSERT_EQ(Page().Modified, 0);
        const QByteArray opened = PageBytes();

        // On the page as it was opened.
        row.run(w);
        EXPECT_EQ(PageBytes(), opened);
        EXPECT_EQ(Page().UndoDepth, 0);
        EXPECT_EQ(Page().Modified, 0);

        // On a page with a step undone: that step can still be redone.
        ClickAt(Page().BackgroundImage, {390, 290});
        w->tbFirst->trigger();
        w->tbMoveDown->trigger();
        ASSERT_EQ(ImagePos(1), QPoint(24, 25));
        w->UndoClick();
        ASSERT_EQ(Page().RedoDepth, 1);
        ClickAt(Page().BackgroundImage, {390, 290});
        row.run(w);
        EXPECT_EQ(Page().UndoDepth, 0);
        EXPECT_EQ(Page().RedoDepth, 1);
        w->RedoClick();
        EXPECT_EQ(ImagePos(1), QPoint(24, 25));
        EXPECT_EQ(Page().UndoDepth, 1);
        EXPECT_TRUE(boxes.shown.empty());
        DeleteUndoFilesOfOpenPages(w);
    }
}

TEST_F(UnchangedEditTest, ClicksThatOnlySelectLeaveThePageToCloseWithoutAQuestion)
{
    TScopedMsgBoxRecorder boxes;
    TMDIForm1Cls *w = OpenMenu();
    ClickAt(Button(1).ImgBtn, {3, 3});
    ClickAt(Button(2).WinBtn, {5, 5});
    ClickAt(Page().TimeLabel, {2, 2});
    ClickAt(Page().AccessoryLabel, {5, 5});
    w->mnuClose->trigger();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(w->PageControl1->count(), 0);
}

} // namespace
