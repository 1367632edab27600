// Tab order: numbered badges beside the buttons of the current page; clicking them one after
// the other renumbers the buttons in the clicked order, while every button stays where it is.
#include "mdiform1.h"

#include "mdiform1_surface.h"
#include "module1.h"
#include "pageedit.h"
#include "surfacegeometry.h"
#include "ControlIndex.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

using namespace surface_widgets;

void TMDIForm1Cls::TabOrderToolClick()
{
    TabCounter = 0;
    ShowTabOrderBadges(ToolButton56->isChecked());
    if (ToolButton56->isChecked())
        ShowFirstUseTip(7);
}

void TMDIForm1Cls::TabOrderMenuClick()
{
    ToolButton56->setChecked(!ToolButton56->isChecked());
    TabOrderToolClick();
}

void TMDIForm1Cls::ShowTabOrderBadges(bool show)
{
    if (CurrentMenu < 1)
        return;
    for (int k = 1; k <= MaxButtons; ++k) {
        if (QFrame *badge = TabOrderBadges[std::size_t(k)]) {
            badge->hide();
            if (badge->parentWidget() != pnlDrawer)
                badge->setParent(pnlDrawer);
        }
    }
    TabOrderPage = show ? CurrentMenu : -1;
    if (!show)
        return;
    TAVMenu &page = CurrentPage();
    const QSize canvas = CanvasSize();
    for (int k = 1; k <= page.ButtonCount; ++k) {
        auto *badge = qobject_cast<QLabel *>(TabOrderBadges[std::size_t(k)]);
        if (!badge)
            continue;
        badge->setText(surface::BadgeCaption(k));
        badge->setParent(page.MenuPanel);
        badge->setGeometry(QRect(surface::BadgePosition(ButtonBounds(k), canvas),
                                 QSize(surface::BadgeWidth, surface::BadgeHeight)));
        badge->raise();
        badge->show();
    }
}

void TMDIForm1Cls::TabBadgeClick(QWidget *sender)
{
    if (CurrentMenu < 1 || TabOrderPage != CurrentMenu)
        return;
    const int k = ControlIndexFromName(sender);
    // A badge left over from a button that is gone does nothing.
    if (k < 1 || k > CurrentPage().ButtonCount || sender != TabOrderBadges[std::size_t(k)])
        return;
    SetSelection(selNone);
    ClearSelection(false);
    if (CurrentPage().Closed)
        return;
    const int t = surface::TabOrderClick(k, CurrentPage().ButtonCount, TabCounter);
    if (t == k) {
        // The button already has this number: the pass goes on, nothing moves and no step is taken.
        ShowTabOrderBadges(true);
        return;
    }
    // Records move with their pictures: the step to undo keeps them.
    TPageEdit edit(*this, TSnapshot::WithPictures);
    TAVMenu &page = edit.page();

    TAVButton &spare = page.Buttons[MaxButtons + 1];
    TakeRecordKeepingControls(spare, page.Buttons[k]);
    const QRect clickedImage = page.Buttons[k].ImgBtn->geometry();
    // Slots t .. k-1 move one place up, each control taking the place of the one before it.
    for (int i = k; i > t; --i) {
        TAVButton &to = page.Buttons[i];
        const TAVButton &from = page.Buttons[i - 1];
        TakeRecordKeepingControls(to, from);
        to.ImgBtn->setGeometry(from.ImgBtn->geometry());
        to.WinBtn->setGeometry(from.WinBtn->geometry());
        to.LblBtn->setGeometry(from.WinBtn->geometry());
    }
    TAVButton &moved = page.Buttons[t];
    TakeRecordKeepingControls(moved, spare);
    moved.ImgBtn->setGeometry(clickedImage);
    moved.WinBtn->setGeometry(QRect(clickedImage.topLeft(), QSize(moved.Width, moved.Height)));
    moved.LblBtn->setGeometry(moved.WinBtn->geometry());
    spare.clearValues();
    for (int i = t; i <= k; ++i)
        SetTag(page.Buttons[i].ImgBtn, 0);

    RefreshButtons();
    ClearSelection(false);
    ShowTabOrderBadges(true);
}
