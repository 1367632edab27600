// One author's road on the design surface: the editor started on a menu, buttons selected,
// dragged on the grid, nudged, moved by the arrow keys, copied, pasted, deleted and found again,
// every step undone and redone, the menu saved, the editor closed and the menu opened again.
#include "surface_test_support.h"

using namespace surface_test;

namespace {

struct TSurfaceState {
    int count = 0;
    std::vector<QPoint> places;         // each button's image
    std::vector<QByteArray> commands;
    bool operator==(const TSurfaceState &) const = default;
};

std::ostream &operator<<(std::ostream &out, const TSurfaceState &s)
{
    out << s.count << " buttons:";
    for (std::size_t k = 0; k < s.places.size(); ++k)
        out << " (" << s.places[k].x() << "," << s.places[k].y() << " " << s.commands[k].constData() << ")";
    return out;
}

class SurfaceRoadTest : public SurfaceTest {
protected:
    TSurfaceState State()
    {
        TSurfaceState s;
        s.count = Page().ButtonCount;
        for (int b = 1; b <= s.count; ++b) {
            s.places.push_back(ImagePos(b));
            s.commands.push_back(Button(b).Command);
        }
        return s;
    }
    // The editor as the author starts it: with the menu file as its argument.
    TMDIForm1Cls *Start(const QString &path)
    {
        TMDIForm1Cls *w = NewEditor(path);
        EXPECT_TRUE(WaitForStartup(w));
        w->resize(1400, 1000);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }
};

TEST_F(SurfaceRoadTest, EditsSurviveSaveCloseAndReopenAndUndoWalksBackThroughEachOne)
{
    TScopedMsgBoxRecorder boxes;
    TSurfaceMenu menu({400, 300}, {{btGraphical, {30, 40}, {40, 20}, "setup.exe"},
                                         {btWindows, {100, 150}, {97, 25}},
                                         {btText, {200, 60}, {80, 20}, "read.txt"},
                                         {btGraphical, {250, 200}, {50, 24}, "four.exe"},
                                         {btGraphical, {390, 10}, {30, 20}, "lost.exe"}});
    // The push button exits the menu (so saving has nothing to remark).
    menu.menu.Buttons[2].Command.clear();
    menu.menu.Buttons[2].ExitMenu = -1;
    WriteMenuBytes(dir_, menu.menu, menu.look, TMenuWriteKind::MenuFile, QStringLiteral("road.mnu"));
    const QString path = folder_ + QStringLiteral("road.mnu");
    TMDIForm1Cls *w = Start(path);
    ASSERT_EQ(w->CurrentMenu, 1);
    ASSERT_EQ(Page().ButtonCount, 5);

    std::vector<TSurfaceState> steps{State()};   // the state after each step of the history
    auto step = [&](const char *what) {
        steps.push_back(State());
        EXPECT_EQ(Page().UndoDepth, int(steps.size()) - 1) << what;
    };
    // A click that only selects changes nothing, and the history does not grow.
    auto noStep = [&](const char *what) {
        EXPECT_EQ(State(), steps.back()) << what;
        EXPECT_EQ(Page().UndoDepth, int(steps.size()) - 1) << what;
    };

    // Drag the first button with the grid of 6: raw (47, 49) lands on (42, 48).
    Drag(Button(1).ImgBtn, {5, 5}, {17, 9});
    EXPECT_EQ(ImagePos(1), QPoint(42, 48));
    step("drag");
    ClickTool(w->ToolBar3, w->tbMoveRight);
    EXPECT_EQ(ImagePos(1), QPoint(43, 48));
    step("nudge");

    // The push button: a click selects it, the arrow keys move it.
    ClickAt(Button(2).WinBtn, {5, 5});
    noStep("click on the push button");
    Key(Qt::Key_Right);
    step("right");
    Key(Qt::Key_Down);
    EXPECT_EQ(PushPos(2), QPoint(101, 151));
    step("down");

    // Copy the text button and paste it beside itself.
    ClickAt(Button(3).LblBtn, {3, 3});
    noStep("click on the text button");
    Key(Qt::Key_C, Qt::ControlModifier);
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(Page().ButtonCount, 6);
    EXPECT_EQ(ImagePos(6), QPoint(206, 66));
    EXPECT_EQ(Button(6).Command, QByteArray("read.txt"));
    step("paste");

    // Delete the fourth button.
    ClickAt(Button(4).ImgBtn, {3, 3});
    noStep("click on the fourth button");
    Key(Qt::Key_Delete);
    ASSERT_EQ(Page().ButtonCount, 5);
    EXPECT_EQ(Button(4).Command, QByteArray("lost.exe"));
    step("delete");

    // Find Controls brings the lost button back.
    boxes.answer(mrYes);
    Key(Qt::Key_F12);
    EXPECT_EQ(ImagePos(4), QPoint(368, 10));
    step("find controls");
    const TSurfaceState edited = steps.back();

    // Undo walks back through every step to the menu as it was opened; Redo comes forward again.
    for (int k = int(steps.size()) - 2; k >= 0; --k) {
        w->UndoClick();
        EXPECT_EQ(State(), steps[std::size_t(k)]) << "undone to step " << k;
    }
    EXPECT_EQ(Page().UndoDepth, 0);
    for (std::size_t k = 1; k < steps.size(); ++k) {
        w->RedoClick();
        EXPECT_EQ(State(), steps[k]) << "redone to step " << k;
    }
    EXPECT_EQ(State(), edited);

    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Page().Modified, 0);
    const std::size_t messagesBefore = boxes.shown.size();
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(boxes.shown.size(), messagesBefore) << "closing asked a question";

    Start(path);
    EXPECT_EQ(State(), edited);
    EXPECT_EQ(PushPos(2), QPoint(101, 151));
    EXPECT_EQ(Button(5).LblBtn->pos(), QPoint(206, 66));
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].text, QStringLiteral("Find controls complete."));
}

} // namespace
