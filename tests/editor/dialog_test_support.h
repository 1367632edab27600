// What the tests of the editor's dialogs share: a main window with one new page, and the author's
// answer in the image browser.
#pragma once

#include "editor_test_support.h"
#include "frmbtnbrowse.h"

#include <QPointer>
#include <QPushButton>
#include <QTimer>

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

// The author in the image browser: Cancel, or a click on the first picture and OK once the
// folder has loaded. The browser loads inside a loop of its own that lets events run, so the
// answer looks again from later events instead of waiting inside that loop.
inline void AnswerImageBrowser(TfrmBtnBrowseCls *browser, bool choose, int lookLeft = 500)
{
    if (!choose) {
        Click(browser->Command1001);
        return;
    }
    if (browser->ThumbnailCount >= 1 && !browser->LoadingThumbnails) {
        Click(browser->Thumbnails[1]);
        Click(browser->Command1000);
        return;
    }
    if (lookLeft == 0) {
        ADD_FAILURE() << "the image browser showed no picture";
        Click(browser->Command1001);
        return;
    }
    QPointer<TfrmBtnBrowseCls> later(browser);
    QTimer::singleShot(10, [later, lookLeft] {
        if (later)
            AnswerImageBrowser(later, true, lookLeft - 1);
    });
}

} // namespace editor_test
