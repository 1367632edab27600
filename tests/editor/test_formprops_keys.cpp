// Menu Properties by the keyboard, with real key events at the control that has the focus: Tab
// and Shift+Tab reach every control in reading order (the background tools too, and past the
// default text), and Space and Enter on a background tool do what a click does, without closing
// the dialog.
#include "btnprops_test_support.h"
#include "dialog_test_support.h"
#include "keys_test_support.h"

#include "FileDialog.h"
#include "frmbackwiz.h"
#include "frmbtnbrowse.h"
#include "frmformprops.h"
#include "tests/core/core_fixtures.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolBar>

#include <functional>
#include <string>
#include <vector>

using namespace editor_test;

namespace {

class MenuPropsKeysTest : public OnePageTest {
protected:
    void SetUp() override
    {
        OnePageTest::SetUp();
        TipFlags[0] = 1;   // no first-use tip in the way
    }
    void TearDown() override
    {
        dialog.reset();
        QGuiApplication::clipboard()->clear();
        OnePageTest::TearDown();
    }
    // Menu Properties on a new page placed at placement, active, with the focus on the caption.
    TfrmFormPropsCls *OpenActive(int placement = plMiddle)
    {
        TMDIForm1Cls *w = Editor();
        w->CurrentPage().Placement = placement;
        dialog = std::make_unique<TfrmFormPropsCls>(*w);
        TfrmFormPropsCls *d = dialog.get();
        d->show();
        d->activateWindow();
        EXPECT_TRUE(WaitFor([d] { return d->isActiveWindow(); }));
        d->Text1->setFocus(Qt::TabFocusReason);
        return d;
    }

    std::unique_ptr<TfrmFormPropsCls> dialog;
};

} // namespace

TEST_F(MenuPropsKeysTest, TabAndShiftTabReachEveryControlInReadingOrder)
{
    // The location buttons are one stop, the one ticked; the arrows move among them.
    for (int placement : {int(plMiddle), 6}) {
        SCOPED_TRACE(placement);
        OpenActive(placement);
        const std::string location = "Option" + std::to_string(1000 + placement);
        const std::vector<std::string> order = Names("Check1 ToolButton1 ToolButton3 ToolButton5 ToolButton6 "
                                                      "ToolButton8 BitBtn9 Memo1 " + location +
                                                      " Text7 Command6 Command1000 Command1001 Text1");
        EXPECT_EQ(Walk(order.size(), Qt::Key_Tab), order);
        std::vector<std::string> back(order.rbegin() + 1, order.rend());
        back.push_back("Text1");
        EXPECT_EQ(Walk(back.size(), Qt::Key_Backtab, Qt::ShiftModifier), back);
        EXPECT_TRUE(dialog->Memo1->toPlainText().isEmpty());
        dialog.reset();
    }
}

TEST_F(MenuPropsKeysTest, SpaceAndEnterOnABackgroundToolDoWhatAClickDoes)
{
    const QImage background = fixtures::SolidImage(64, 48, qRgb(200, 100, 0));
    const QImage other = fixtures::SolidImage(30, 20, qRgb(0, 90, 40));
    struct TOpened {
        int browsers = 0, wizards = 0;
    };
    const struct {
        const char *tool;
        std::function<void()> before;
        std::function<bool(TfrmFormPropsCls *, const TOpened &, const TFileDialogRecorder &)> done;
    } cases[] = {
        {"ToolButton1", [] {}, [](TfrmFormPropsCls *, const TOpened &o, const TFileDialogRecorder &) { return o.browsers == 1; }},
        {"ToolButton3", [] {},
         [](TfrmFormPropsCls *, const TOpened &, const TFileDialogRecorder &files) {
             return files.shown.size() == 1 && files.shown[0].title == QStringLiteral("Save Image As...");
         }},
        {"ToolButton5", [] { QGuiApplication::clipboard()->clear(); },
         [background](TfrmFormPropsCls *, const TOpened &, const TFileDialogRecorder &) {
             return QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32) == background;
         }},
        {"ToolButton6", [other] { QGuiApplication::clipboard()->setImage(other); },
         [other](TfrmFormPropsCls *d, const TOpened &, const TFileDialogRecorder &) {
             return d->BackPicture.convertToFormat(QImage::Format_RGB32) == other;
         }},
        {"ToolButton8", [] {}, [](TfrmFormPropsCls *, const TOpened &o, const TFileDialogRecorder &) { return o.wizards == 1; }},
    };
    for (const auto &c : cases) {
        for (int key : {int(Qt::Key_Space), int(Qt::Key_Return), int(Qt::Key_Enter)}) {
            SCOPED_TRACE(std::string(c.tool) + " " + QKeySequence(key).toString().toStdString());
            TOpened opened;
            TModalWatcher watcher;
            watcher.on<TfrmBtnBrowseCls>([&opened](TfrmBtnBrowseCls *b) {
                ++opened.browsers;
                b->reject();
            });
            watcher.on<TfrmBackWizCls>([&opened](TfrmBackWizCls *z) {
                ++opened.wizards;
                z->reject();
            });
            TScopedFileDialogRecorder files;   // answers Cancel
            TfrmFormPropsCls *d = OpenActive();
            d->SetBackgroundPicture(background);
            d->ShowBackgroundPreview();
            // Reached by Tab, as the author reaches it.
            ASSERT_TRUE(TabTo(c.tool)) << NameOf(QApplication::focusWidget());
            c.before();
            ASSERT_FALSE(c.done(d, opened, files));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            EXPECT_TRUE(WaitFor([&] { return c.done(d, opened, files); }));
            // The key did not close the dialog as OK would.
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(d->result(), 0);
            dialog.reset();
        }
    }
}
