// The Button tool bar (its order, its read-outs and their hint), the read-outs of a page that has
// just been made, and the menu items found by their design names.
#include "surface_test_support.h"

#include <QHelpEvent>
#include <QMenu>
#include <QTabBar>
#include <QToolTip>

using namespace surface_test;

namespace {

// Fixture whose only addition is a helper that opens the same three-button page for every test in
// this file.
class ButtonBarTest : public SurfaceTest {
protected:
    // Opens a 300×200 page with three buttons: a graphical one, a push button at 10,100 sized
    // 97×25 with caption "Push", and a text button whose command is "readme.txt". Button 2 is the
    // push button, so selecting it makes the place read-out "L 10, T 100, W 97, H 25".
    TMDIForm1Cls *OpenThree()
    {
        return Open(TSurfaceMenu({300, 200}, {{btGraphical, {30, 40}, {120, 36}},
                                              {btWindows, {10, 100}, {97, 25}, "", "Push"},
                                              {btText, {150, 120}, {80, 20}, "readme.txt", "Text"}}));
    }
};

// Runs the same checks twice, once for a page made by New and once for a page opened from a file.
// Each time the read-outs are captured while the new page is first shown, and then the first page
// is checked again.
TEST_F(ButtonBarTest, ANewPageReadsNothingSelectedAndThePageLeftKeepsNoHiddenSelection)
{
    TScopedMsgBoxRecorder boxes;
    struct Row {
        const char *what;
        bool open;   // the page is read from a file; else New makes it
    };
    // Each row opens a fresh window, so the first row leaves nothing behind for the second.
    for (const Row &r : {Row{"New", false}, Row{"Open", true}}) {
        TMDIForm1Cls *w = OpenThree();
        // Button 2 is selected first so that the read-outs hold real values, and a later "(na)"
        // shows that they were cleared.
        ClickAt(Button(2).WinBtn, {3, 3});
        ASSERT_EQ(w->Label2->text(), QStringLiteral("2")) << r.what;
        ASSERT_EQ(w->Label3->text(), QStringLiteral("L 10, T 100, W 97, H 25")) << r.what;

        // What the bar reads while the new, empty page is first shown.
        QString number, place;
        // The Open path writes an empty 200×100 menu into the test folder and answers the file
        // dialog with that path. The read-outs are read as soon as ToolButton3's click returns.
        if (r.open) {
            const TSurfaceMenu other({200, 100}, {});
            WriteMenuBytes(dir_, other.menu, other.look, TMenuWriteKind::MenuFile, QStringLiteral("other.mnu"));
            TFileDialogAnswer answer(folder_ + QStringLiteral("other.mnu"));
            ClickTool(w->ToolBar1, w->ToolButton3);
            number = w->Label2->text();
            place = w->Label3->text();
        } else {
            // Menu Properties opens over the new page; its OK gives the page a background.
            TScopedPropertyDialogs dialogs;
            dialogs.answerMenu(true);
            // The callback can run more than once while the dialog is open. The isEmpty guard
            // keeps only the read-outs from the first call, which are the values shown before OK
            // changes the page.
            dialogs.whileOpen = [&number, &place](TMDIForm1Cls &form) {
                if (number.isEmpty()) {
                    number = form.Label2->text();
                    place = form.Label3->text();
                }
                // Giving the page an up picture and applying it is the OK that sets the new page's
                // background.
                form.SetButtonPicture(0, psUp, 0, MakePicture(200, 100, 3));
                form.ApplyMenuToPage();
            };
            ClickTool(w->ToolBar1, w->ToolButton1);
        }
        // The new page is the second page and the current one, so CurrentMenu counts pages from 1.
        ASSERT_EQ(w->PageControl1->count(), 2) << r.what;
        ASSERT_EQ(w->CurrentMenu, 2) << r.what;
        EXPECT_EQ(number, QStringLiteral("(na)")) << r.what;
        EXPECT_EQ(place, QStringLiteral("(na)")) << r.what;

        // Back on the first page no button is selected behind "(na)".
        QTabBar *tabs = w->PageControl1->tabBar();
        // The tab's centre is mapped from tab-bar coordinates into the window's coordinates,
        // because the click position is given relative to the window.
        QTest::mouseClick(Handle(), Qt::LeftButton, {}, tabs->mapTo(w, tabs->tabRect(0).center()));
        ASSERT_EQ(w->CurrentMenu, 1) << r.what;
        EXPECT_EQ(Page().Selection, selNone) << r.what;
        EXPECT_EQ(w->Label2->text(), QStringLiteral("(na)")) << r.what;
        // The highlight shape must not stay parented to the first page's menu panel, where it
        // would still outline the button selected earlier.
        EXPECT_NE(w->shpHighlight200->parentWidget(), Page().MenuPanel) << r.what;
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ButtonBarTest, TheBarReadsFromLeftToRightAndItsPlaceReadOutHasItsHint)
{
    TMDIForm1Cls *w = OpenThree();
    QToolBar *bar = w->ToolBar3;
    // Lists the bar's widgets in their expected left-to-right order, each with a name for failure
    // messages. widgetForAction returns null for an action that is not on this bar, which the
    // ASSERT_NE below catches.
    const std::pair<const char *, QWidget *> order[] = {
        {"Find Controls", bar->widgetForAction(w->tbFindControls)},
        {"caption Button", w->lblButtonCaption},
        {"First", bar->widgetForAction(w->tbFirst)},
        {"Previous", bar->widgetForAction(w->tbPrevious)},
        {"button number", w->Panel3},
        {"Next", bar->widgetForAction(w->tbNext)},
        {"Last", bar->widgetForAction(w->tbLast)},
        {"caption Nudge", w->lblNudgeCaption},
        {"Move Left", bar->widgetForAction(w->tbMoveLeft)},
        {"Move Right", bar->widgetForAction(w->tbMoveRight)},
        {"Move Up", bar->widgetForAction(w->tbMoveUp)},
        {"Move Down", bar->widgetForAction(w->tbMoveDown)},
        {"location and size", w->Panel7},
    };
    // Starting at -1 lets a first widget at x 0 pass. Each later widget must start strictly to the
    // right of the one before it.
    int left = -1;
    for (const auto &[what, widget] : order) {
        ASSERT_NE(widget, nullptr) << what;
        EXPECT_TRUE(widget->isVisible()) << what;
        const int x = widget->mapTo(bar, QPoint(0, 0)).x();
        EXPECT_GT(x, left) << what;
        left = x;
    }
    EXPECT_EQ(w->Label2->parentWidget(), w->Panel3);
    EXPECT_EQ(w->Label3->parentWidget(), w->Panel7);

    // The hint comes up over the place read-out when hints are on.
    ShowHints = 1;
    const QPoint over = w->Label3->rect().center();
    QHelpEvent help(QEvent::ToolTip, over, w->Label3->mapToGlobal(over));
    // sendEvent delivers the help event at once, so the tooltip text can be read on the next line.
    QApplication::sendEvent(w->Label3, &help);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Button location and size"));
    // Hides the tooltip so that it does not carry over into later tests.
    QToolTip::hideText();
}

TEST_F(ButtonBarTest, MenuItemsAreFoundByTheirDesignNames)
{
    TMDIForm1Cls *w = OpenThree();
    struct Row {
        const char *name;
        const char *caption;
        const char *menu;   // the title of the menu that holds it
    };
    const Row rows[] = {
        {"mnuAutoAuto", "&Automatically place new buttons", "Options"},
        {"mnuInsertBtn", "&Add Button", "Buttons"},
        {"mnuDelete", "&Delete Button", "Buttons"},
        {"AutoSeekPosition1", "AutoSeek Position", "Buttons"},
        {"SelectNext1", "Select Next", "Buttons"},
        {"SelectPrevious1", "Select Previous", "Buttons"},
        {"mnuBtnProps", "&Button Properties...", "&Menu"},
        {"N21", "2", "Grid Size"},
        {"N31", "3", "Grid Size"},
        {"N41", "4", "Grid Size"},
        {"N51", "5", "Grid Size"},
        {"N61", "6", "Grid Size"},
        {"N71", "7", "Grid Size"},
        {"N82", "8", "Grid Size"},
    };
    for (const Row &r : rows) {
        // Looks up actions by object name across the whole window. A count of exactly one proves
        // that each design name is unique.
        const QList<QAction *> found = w->findChildren<QAction *>(QLatin1String(r.name));
        ASSERT_EQ(found.size(), 1) << r.name;
        EXPECT_EQ(found[0]->text(), QLatin1String(r.caption)) << r.name;
        const QMenu *holder = nullptr;
        // An action can belong to several objects. The last QMenu among them is taken as its
        // holder.
        for (QObject *o : found[0]->associatedObjects())
            if (auto *menu = qobject_cast<QMenu *>(o))
                holder = menu;
        ASSERT_NE(holder, nullptr) << r.name;
        EXPECT_EQ(holder->title(), QLatin1String(r.menu)) << r.name;
    }
    const QMenu *grid = w->findChild<QMenu *>(QStringLiteral("GridSize1"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->title(), QStringLiteral("Grid Size"));
    // The Grid Size submenu is reached through its menu action, which must sit in mnuTools.
    EXPECT_TRUE(grid->menuAction()->associatedObjects().contains(static_cast<QObject *>(w->mnuTools)));

    // Found by its name, a grid item sets the grid and carries the check mark.
    w->findChild<QAction *>(QStringLiteral("N41"))->trigger();
    EXPECT_EQ(GridSize, 4);
    EXPECT_TRUE(w->findChild<QAction *>(QStringLiteral("N41"))->isChecked());
    EXPECT_FALSE(w->findChild<QAction *>(QStringLiteral("N61"))->isChecked());
}

} // namespace
