// What the tests of the editor's dialogs share: a main window with one new page, clicks on the
// parts of a scroll bar, and the colour chooser that is open.
#pragma once

#include "editor_test_support.h"
#include "frmbtnbrowse.h"
#include "frmcolors.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include <memory>

namespace editor_test {

// Every test has a main window with one new page (page 1), as the program makes it, without
// running the start-up sequence.
class OnePageTest : public EditorTest {
protected:
    TMDIForm1Cls *Editor()
    {
        TMDIForm1Cls *w = NewEditor(QStringLiteral("\"\""));
        w->Timer2->setInterval(0);
        w->CurrentMenu = -1;
        EXPECT_TRUE(w->CreateMenuPage(false));
        return w;
    }
};

// A click on a part of a scroll bar: its arrows move one step, the trough beside the slider a
// page.
inline void ClickBar(QScrollBar *bar, QStyle::SubControl part)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.subControls = QStyle::SC_All;
    const QRect r = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
    Click(bar, r.center());
}

// An image browser opened as its callers open it, but not modal, after its first load.
inline std::unique_ptr<TfrmBtnBrowseCls> OpenLoadedBrowser()
{
    auto browser = std::make_unique<TfrmBtnBrowseCls>();
    browser->show();
    TfrmBtnBrowseCls *b = browser.get();
    EXPECT_TRUE(WaitFor([b] { return b->Timer1->interval() == 10 || !b->isVisible(); }));
    return browser;
}

// The colour chooser that is open (null when none).
inline TfrmColorsCls *OpenChooser()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *chooser = qobject_cast<TfrmColorsCls *>(top); chooser && chooser->isVisible())
            return chooser;
    return nullptr;
}

} // namespace editor_test
