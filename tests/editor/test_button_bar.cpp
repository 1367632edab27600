// The Button tool bar (its order, its read-outs and their hint) and the menu items found by their
// design names.
#include "surface_test_support.h"

#include <QHelpEvent>
#include <QMenu>
#include <QToolTip>

using namespace surface_test;

namespace {

class ButtonBarTest : public SurfaceTest {
protected:
    TMDIForm1Cls *OpenThree()
    {
        return Open(TSurfaceMenu({300, 200}, {{btGraphical, {30, 40}, {120, 36}},
                                              {btWindows, {10, 100}, {97, 25}, "", "Push"},
                                              {btText, {150, 120}, {80, 20}, "readme.txt", "Text"}}));
    }
};

TEST_F(ButtonBarTest, TheBarReadsFromLeftToRightAndItsPlaceReadOutHasItsHint)
{
    TMDIForm1Cls *w = OpenThree();
    QToolBar *bar = w->ToolBar3;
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
    QApplication::sendEvent(w->Label3, &help);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Button location and size"));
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
        const QList<QAction *> found = w->findChildren<QAction *>(QLatin1String(r.name));
        ASSERT_EQ(found.size(), 1) << r.name;
        EXPECT_EQ(found[0]->text(), QLatin1String(r.caption)) << r.name;
        const QMenu *holder = nullptr;
        for (QObject *o : found[0]->associatedObjects())
            if (auto *menu = qobject_cast<QMenu *>(o))
                holder = menu;
        ASSERT_NE(holder, nullptr) << r.name;
        EXPECT_EQ(holder->title(), QLatin1String(r.menu)) << r.name;
    }
    const QMenu *grid = w->findChild<QMenu *>(QStringLiteral("GridSize1"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->title(), QStringLiteral("Grid Size"));
    EXPECT_TRUE(grid->menuAction()->associatedObjects().contains(static_cast<QObject *>(w->mnuTools)));

    // Found by its name, a grid item sets the grid and carries the check mark.
    w->findChild<QAction *>(QStringLiteral("N41"))->trigger();
    EXPECT_EQ(GridSize, 4);
    EXPECT_TRUE(w->findChild<QAction *>(QStringLiteral("N41"))->isChecked());
    EXPECT_FALSE(w->findChild<QAction *>(QStringLiteral("N61"))->isChecked());
}

} // namespace
