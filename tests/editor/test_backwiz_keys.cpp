// The Background Wizard by the keyboard, with real key events at the control that has the focus:
// Tab and Shift+Tab reach every control of each stage in reading order, the bars among them, the
// arrows, Page Up, Page Down, Home and End move a bar, whose value shown follows, and Enter in the
// title's font or size box takes what the box holds without pressing Next.
#include "dialog_test_support.h"
#include "keys_test_support.h"

#include "MsgBoxProvider.h"
#include "frmbackwiz.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <memory>
#include <string>
#include <vector>

using namespace editor_test;

namespace {

class BackWizKeysTest : public EditorTest {
protected:
    void TearDown() override
    {
        wizard.reset();
        Pump(20);
        EditorTest::TearDown();
    }
    // A shown, active wizard on stage (0 Start, 1 Background, 2 Banner).
    TfrmBackWizCls *OpenOnStage(int stage)
    {
        wizard = std::make_unique<TfrmBackWizCls>(nullptr, [](const QImage &) {});
        TfrmBackWizCls *w = wizard.get();
        w->show();
        w->activateWindow();
        EXPECT_TRUE(WaitFor([w] { return w->isActiveWindow(); }));
        for (int k = 0; k < stage; ++k)
            Click(w->Command1000);
        EXPECT_EQ(w->WizardStage, stage);
        return w;
    }

    std::unique_ptr<TfrmBackWizCls> wizard;
    TScopedMsgBoxRecorder boxes;
};

} // namespace

TEST_F(BackWizKeysTest, TabAndShiftTabReachEveryControlOfEachStageInReadingOrder)
{
    // From Cancel, the last control, round to it. In a group of options the one chosen is the
    // stop; the colour panels are reached by their arrows.
    const struct {
        int stage;
        const char *order;
    } stages[] = {
        {0, "Option1001 Command2 Command1000 Command1002"},
        {1, "HScroll1000 HScroll1001 BitBtn000 Option2002 BitBtn001 BitBtn002 Combo1000 Button1 Option3002 "
            "ScrollBar1 Command1001 Command1000 Command1002"},
        {2, "Text1 BitBtn003 cmbTB000 Combo2 ToolButton1 ToolButton2 ToolButton3 ToolButton4 Option4000 ScrollBar2 "
            "BitBtn005 Option5002 BitBtn004 BitBtn006 Combo1001 CheckBox1 Option6000 BitBtn007 Check1 HScroll2 "
            "Command1001 Command1000 Command1002"},
    };
    for (const auto &s : stages) {
        SCOPED_TRACE(s.stage);
        TfrmBackWizCls *w = OpenOnStage(s.stage);
        w->Command1002->setFocus(Qt::TabFocusReason);
        const std::vector<std::string> order = Names(s.order);
        EXPECT_EQ(Walk(order.size(), Qt::Key_Tab), order);
        std::vector<std::string> back(order.rbegin() + 1, order.rend());
        back.push_back("Command1002");
        EXPECT_EQ(Walk(back.size(), Qt::Key_Backtab, Qt::ShiftModifier), back);
        EXPECT_TRUE(w->isVisible());
        wizard.reset();
    }
}

TEST_F(BackWizKeysTest, TheKeysMoveEachBarAndItsValueShownFollows)
{
    // The bars as designed: range and large step.
    const struct {
        const char *bar;
        const char *label;
        int stage, low, high, page;
    } bars[] = {
        {"HScroll1000", "Label3000", 1, 60, 800, 40},   // width
        {"HScroll1001", "Label3001", 1, 40, 600, 40},   // height
        {"ScrollBar1", "Label4", 1, 1, 30, 4},          // border thickness
        {"ScrollBar2", "Label7", 2, 1, 8, 2},           // shadow depth
        {"HScroll2", "Label5", 2, 1, 8, 2},             // banner border thickness
    };
    for (const auto &b : bars) {
        SCOPED_TRACE(b.bar);
        TfrmBackWizCls *w = OpenOnStage(b.stage);
        auto *bar = w->findChild<QScrollBar *>(QLatin1String(b.bar));
        auto *label = w->findChild<QLabel *>(QLatin1String(b.label));
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(label, nullptr);
        w->Command1002->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(TabTo(b.bar)) << NameOf(QApplication::focusWidget());
        // Each key from where the one before left the bar: Right, Up and Page Up towards the
        // larger value, as on a slider.
        const struct {
            int key;
            int value;
        } steps[] = {
            {Qt::Key_End, b.high},
            {Qt::Key_Left, b.high - 1},
            {Qt::Key_PageDown, b.high - 1 - b.page},
            {Qt::Key_PageUp, b.high - 1},
            {Qt::Key_Home, b.low},
            {Qt::Key_Right, b.low + 1},
            {Qt::Key_Up, b.low + 2},
            {Qt::Key_Down, b.low + 1},
        };
        for (const auto &step : steps) {
            SCOPED_TRACE(QKeySequence(step.key).toString().toStdString());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(step.key));
            EXPECT_EQ(bar->value(), step.value);
            EXPECT_EQ(label->text(), QString::number(step.value));
            EXPECT_EQ(NameOf(QApplication::focusWidget()), b.bar);
        }
        EXPECT_TRUE(w->isVisible());
        wizard.reset();
    }
}

TEST_F(BackWizKeysTest, EnterInTheTitleFontOrSizeBoxTakesWhatItHoldsAndTheWizardStaysOnItsStage)
{
    // As in Button Properties' font boxes: the box takes what it holds (the list's row of the
    // name typed) and keeps the keyboard, the next render draws the title with it, and the
    // wizard neither finishes nor leaves the Banner stage, where Next reads Finish.
    enum Box { Font, Size };
    const struct {
        const char *what;
        Box box;
        int key;
    } ways[] = {{"size, Return", Size, Qt::Key_Return},
                {"size, keypad Enter", Size, Qt::Key_Enter},
                {"font, Return", Font, Qt::Key_Return},
                {"font, keypad Enter", Font, Qt::Key_Enter}};
    for (const auto &way : ways) {
        SCOPED_TRACE(way.what);
        TfrmBackWizCls *w = OpenOnStage(2);
        w->Text1->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Title"));
        ASSERT_TRUE(WaitFor([w] { return w->Renders >= 1 && !w->PreviewDirty; }));
        QComboBox *box = way.box == Size ? w->Combo2 : w->cmbTB000;
        ASSERT_TRUE(TabTo(NameOf(box)));
        // A size not shown, or another font of the list typed in small letters.
        ASSERT_GE(w->cmbTB000->count(), 2);
        const int row = w->cmbTB000->currentIndex() == 0 ? 1 : 0;
        const QString name = w->cmbTB000->itemText(row);
        const QString typed = way.box == Size ? QStringLiteral("36") : name.toLower();
        const QImage before = w->WorkPicture();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), typed);
        const int renders = w->Renders;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(way.key));
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->result(), 0);
        EXPECT_EQ(w->WizardStage, 2);
        EXPECT_EQ(NameOf(QApplication::focusWidget()), NameOf(box));
        if (way.box == Size) {
            EXPECT_EQ(box->currentText(), typed);
        } else {
            EXPECT_EQ(box->currentIndex(), row);
            EXPECT_EQ(box->currentText(), name);
        }
        EXPECT_TRUE(WaitFor([&] { return w->Renders > renders && !w->PreviewDirty; }));
        if (way.box == Size) {
            EXPECT_NE(w->WorkPicture(), before) << "the title was not drawn larger";
        }
        wizard.reset();
    }
}
