// The Create Autorun EXE command (tool button "Create Autorun EXE", File menu "Create Autorun
// &EXE..."): offers to save changed menus, then opens the autorun application wizard on the page
// that was in front.
#include "mdiform1.h"

#include "frmexewiz.h"
#include "module1.h"

#include "ZindleUtils.h"
#include "mdlfilebin.h"

#include <QPointer>
#include <QSignalBlocker>
#include <QTabWidget>

namespace {
// Brings a page's tab to the front without it counting as the author's page change.
void showTab(TMDIForm1Cls &form, int page)
{
    if (QWidget *tab = form.TabOfPage(page)) {
        const QSignalBlocker quiet(form.PageControl1);
        form.PageControl1->setCurrentWidget(tab);
    }
}
} // namespace

void TMDIForm1Cls::CreateAutorunClick()
{
    // The page in front is the one the wizard works from, and the current page again afterwards.
    const int front = PageControl1->count() > 0 ? PageTag(PageControl1->currentWidget()) : CurrentMenu;
    CommitAccessoryEditor();   // text typed on the canvas is a change of its page

    // 1. Changed menus: the program is made from the saved files.
    bool anyOpen = false;
    for (int i = 1; i <= MenuPageCount; ++i) {
        CurrentMenu = i;
        TAVMenu &page = MenuRecords[i];
        if (page.Closed)
            continue;
        anyOpen = true;
        if (page.Modified != 1)
            continue;
        showTab(*this, i);
        const int answer = MsgBox(QStringLiteral("Your autorun application will be created using the last saved\r"
                                                 "copy of your menu/s, do you want to save your changes to")
                                      + QStringLiteral("\r") + page.MenuName + QStringLiteral(" now?"),
                                  mtWarning, mbYesNoCancel, MsgCaption, -1);
        if (answer == mrCancel)
            break;
        if (answer == mrYes) {
            if (page.HasFile)
                SaveMenuClick();
            else
                SaveMenuAsClick();
        }
    }
    // The questions may have visited every page; the wizard works from the page in front.
    CurrentMenu = front;
    if (front >= 1)
        showTab(*this, front);

    // 2.
    if (!anyOpen) {
        MsgBox(QStringLiteral("Please open a menu you wish to create an application from first."), mtInformation, mbOK,
               MsgCaption, -1);
        return;
    }

    // 3.
    QPointer<TfrmEXEWizCls> wizard = new TfrmEXEWizCls(this);
    wizard->exec();
    delete wizard;
    CurrentMenu = front;
}
