// The Menu Creation Wizard and the guided mode of a new menu: every way out of the wizard ends
// the mode, and so does a New that is refused.
#include "dialog_test_support.h"

#include "MsgBoxProvider.h"
#include "frmmenuwiz.h"
#include "propertydialogs.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <memory>

using namespace editor_test;

namespace {

// Fixture for the wizard tests: it owns the wizard it opens and a recorder that keeps every
// message box shown from set-up to tear-down, so box counts cover the whole test.
class MenuWizTest : public OnePageTest {
protected:
    void TearDown() override
    {
        // The wizard was built over the editor window, so it is destroyed before the editor's own
        // tear-down runs.
        wizard.reset();
        EditorTest::TearDown();
    }
    // Each call builds a fresh wizard; assigning to the unique_ptr destroys any wizard an earlier
    // call left open.
    TfrmMenuWizCls *Open(TMDIForm1Cls *w)
    {
        wizard = std::make_unique<TfrmMenuWizCls>(*w);
        wizard->show();
        return wizard.get();
    }
    std::unique_ptr<TfrmMenuWizCls> wizard;
    TScopedMsgBoxRecorder boxes;
};

TEST_F(MenuWizTest, OpensWithTheAddChoice)
{
    TMDIForm1Cls *w = Editor();
    TfrmMenuWizCls *d = Open(w);
    EXPECT_EQ(d->windowTitle(), QStringLiteral(" Menu Creation Wizard"));
    EXPECT_EQ(d->size(), QSize(373, 101));
    EXPECT_TRUE(d->Option1000->isChecked());
    EXPECT_EQ(d->Option1000->text(), QStringLiteral("I would like to add a button to my menu."));
    EXPECT_EQ(d->Option1001->text(), QStringLiteral("Complete menu creation wizard now."));
    // Command1000 acts on whichever option is ticked (add a button, or finish), and Command1001 is
    // Cancel.
    EXPECT_EQ(d->Commands[0], d->Command1000);
    EXPECT_EQ(d->Commands[1], d->Command1001);
    EXPECT_EQ(d->Options[0], d->Option1000);
    EXPECT_EQ(d->Options[1], d->Option1001);
    EXPECT_TRUE(d->Command1000->isDefault());
}

TEST_F(MenuWizTest, EveryWayOutEndsTheGuidedMode)
{
    // Only OK with the finish option ticked gives Accepted; the other three ways out all give
    // Rejected.
    struct TWay {
        const char *what;
        std::function<void(TfrmMenuWizCls *)> leave;
        int result;
    } ways[] = {
        {"OK with the finish option",
         [](TfrmMenuWizCls *d) {
             Click(d->Option1001);
             Click(d->Command1000);
         },
         QDialog::Accepted},
        {"Cancel", [](TfrmMenuWizCls *d) { Click(d->Command1001); }, QDialog::Rejected},
        {"Escape",
         [](TfrmMenuWizCls *d) {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QCoreApplication::sendEvent(d, &escape);
         },
         QDialog::Rejected},
        {"the close box", [](TfrmMenuWizCls *d) { d->close(); }, QDialog::Rejected},
    };
    TMDIForm1Cls *w = Editor();
    for (const TWay &way : ways) {
        SCOPED_TRACE(way.what);
        // Set again before each way out, so each way is shown to clear the guided mode by itself.
        MenuWizardActive = 1;
        TfrmMenuWizCls *d = Open(w);
        way.leave(d);
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(d->result(), way.result);
        EXPECT_EQ(MenuWizardActive, 0);
    }
}

TEST_F(MenuWizTest, ARefusedAddTicksTheFinishOption)
{
    TMDIForm1Cls *w = Editor();
    TAVMenu &page = w->CurrentPage();
    // A page already holding MaxButtons makes Add Button refuse, which the wizard answers by
    // ticking the finish option and staying open.
    page.ButtonCount = MaxButtons;   // no room for another button
    MenuWizardActive = 1;
    TfrmMenuWizCls *d = Open(w);
    Click(d->Command1000);
    EXPECT_EQ(page.ButtonCount, MaxButtons);
    EXPECT_EQ(boxes.shown.size(), 1u);   // Add Button's refusal
    EXPECT_TRUE(d->Option1001->isChecked());
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->Option1000->text(), QStringLiteral("I would like to add a button to my menu."));
    EXPECT_EQ(MenuWizardActive, 1);
    // Puts the count back so the page is as it was for whatever runs after.
    page.ButtonCount = 0;
}

TEST_F(MenuWizTest, AnAddedButtonChangesTheChoiceToAnotherAndACancelledOneTicksFinish)
{
    TMDIForm1Cls *w = Editor();
    w->SetButtonPicture(0, psUp, 0, QImage(300, 200, QImage::Format_RGB32));
    w->ApplyMenuToPage();
    MenuWizardActive = 1;
    TScopedPropertyDialogs dialogs;
    // The three Button Properties openings use these answers in order: OK, OK, then Cancel. The
    // button counts go 1, 2, 2, and buttonOpens ends at 3.
    dialogs.answerButtonOk(btText, {}, QSize(80, 20));
    dialogs.answerButtonOk(btText, {}, QSize(80, 20));
    dialogs.answerButtonCancel();
    TfrmMenuWizCls *d = Open(w);
    const QString another = QStringLiteral("I would like to add another button to my menu.");
    Click(d->Command1000);
    EXPECT_EQ(w->CurrentPage().ButtonCount, 1);
    // After the first added button the add option reads "another" and keeps that text from then
    // on.
    EXPECT_EQ(d->Option1000->text(), another);
    EXPECT_TRUE(d->Option1000->isChecked());
    EXPECT_TRUE(d->isVisible());
    Click(d->Command1000);
    EXPECT_EQ(w->CurrentPage().ButtonCount, 2);
    EXPECT_EQ(d->Option1000->text(), another);
    // Button Properties cancelled: the new button goes again and the wizard offers to finish.
    Click(d->Command1000);
    EXPECT_EQ(w->CurrentPage().ButtonCount, 2);
    EXPECT_TRUE(d->Option1001->isChecked());
    EXPECT_EQ(d->Option1000->text(), another);
    EXPECT_EQ(dialogs.buttonOpens, 3);
    EXPECT_EQ(MenuWizardActive, 1);
    // With the finish option ticked, the same button ends the wizard instead of adding another
    // button.
    Click(d->Command1000);   // finish
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(MenuWizardActive, 0);
}

TEST_F(MenuWizTest, ANewMenuRefusedAtTheLimitIsNoMenuBeingMade)
{
    TMDIForm1Cls *w = Editor();
    // A full page count makes New refuse with a message box, so the wizard never starts.
    MenuPageCount = MaxMenuPages;   // every record of this run used
    w->mnuNew->trigger();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("at most 100 menus")));
    EXPECT_EQ(MenuWizardActive, 0);
    // The refused New adds no tab: the one page the fixture opened is still the only one.
    EXPECT_EQ(w->PageControl1->count(), 1);
}

} // namespace
