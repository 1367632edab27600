// Menu Properties driven by real events: loading the page's values, locations, the animation
// rate, the background tools (Save, Copy, Paste, the wizard), OK's checks and the write, and
// Cancel on a menu being made.
#include "dialog_test_support.h"
#include "btnprops_test_support.h"

#include "Beep.h"
#include "FileDialog.h"
#include "MsgBoxProvider.h"
#include "ZindleUtils.h"
#include "frmbackwiz.h"
#include "frmbtnbrowse.h"
#include "frmclrtrans.h"
#include "frmformprops.h"
#include "frmfutip.h"
#include "mdiform1.h"
#include "Shell.h"
#include "tests/core/core_fixtures.h"
#include "tests/core/layout_fixtures.h"

#include <QAction>
#include <QGroupBox>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>

#include <unistd.h>

#include <memory>

using namespace editor_test;

namespace {

// Selects everything first, so the first key press replaces the old contents and the field ends up
// holding exactly text. Each character goes in as a real key event, so the field's own key
// handling runs, as it would for an author typing, unlike setText. With an empty text nothing is
// sent and the old contents stay, only selected.
void Type(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(edit, &press);
    }
}

// Sends the focus-out event straight to the field without moving focus anywhere. The field's leave
// handling runs (the animation rate check relies on it), while no other widget gains focus.
void LeaveField(QWidget *field)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(field, &out);
}

// Each test holds at most one open dialog in dialog, plus a temporary folder for saves and a
// recorder that catches and answers every message box while the fixture lives.
class FormPropsTest : public OnePageTest {
protected:
    // TipFlags[0] = 1 marks the first-use tip as seen, so opening the dialog does not raise that
    // modal tip. The tip test sets it back to 0 itself.
    void SetUp() override
    {
        EditorTest::SetUp();
        // The save tests build their targets with Path, so they need the temporary folder to
        // exist.
        ASSERT_TRUE(folder.isValid());
        TipFlags[0] = 1;   // no first-use tip in the way
    }
    // The dialog is destroyed before the base tear-down, while the editor window it was built from
    // is still there.
    void TearDown() override
    {
        dialog.reset();
        EditorTest::TearDown();
    }
    // A new dialog replaces, and so destroys, any dialog opened earlier in the same test. It is
    // shown without exec, so it is non-modal and the test can keep driving it. The pointer
    // returned stays valid until the next Open or dialog.reset().
    TfrmFormPropsCls *Open(TMDIForm1Cls *w)
    {
        dialog = std::make_unique<TfrmFormPropsCls>(*w);
        dialog->show();
        return dialog.get();
    }
    QString Path(const QString &name) const { return folder.filePath(name); }
    // Writes the nine bytes "old bytes", which the failed-save tests later expect to find
    // unchanged. A failing ASSERT here returns only from this helper, not from the calling test.
    static void WriteOldFile(const QString &path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write("old bytes"), 9);
    }
    // What a Save Image As onto target (clicked, the file dialog answering target) left behind.
    struct TSaveOnto {
        // How many file dialogs the save asked for.
        std::size_t dialogRequests = 0;
        // A copy of the message boxes raised by this save alone, because boxes is cleared before
        // the click.
        std::vector<TMsgBoxRequest> messages;
        QByteArray targetBytes;       // the file at target afterwards
        QStringList entriesBefore;    // the target's folder, hidden entries too
        QStringList entriesAfter;
    };
    // Performs the save through a real click on the toolbar button of ToolButton3, not through
    // trigger(), and records the result before any check runs. This lets the read-only-folder test
    // restore permissions before it asserts anything.
    TSaveOnto SaveImageOnto(TfrmFormPropsCls *d, const QString &target)
    {
        TSaveOnto save;
        const QDir where = QFileInfo(target).dir();
        // Hidden entries are listed too, so a leftover file beside the target, dot-named or not,
        // makes entriesAfter differ from entriesBefore.
        const QDir::Filters all = QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot;
        save.entriesBefore = where.entryList(all);
        boxes.shown.clear();
        // The recorder lives only for this call, so its answer applies to this single save.
        TScopedFileDialogRecorder files;
        files.answer(target);
        Click(d->ToolBar1->widgetForAction(d->ToolButton3));
        save.dialogRequests = files.shown.size();
        save.messages = boxes.shown;
        QFile file(target);
        // If the target cannot be opened, targetBytes stays empty and the comparison with "old
        // bytes" fails.
        if (file.open(QIODevice::ReadOnly))
            save.targetBytes = file.readAll();
        save.entriesAfter = where.entryList(all);
        return save;
    }
    // Only the start of the error text is fixed: the tests compare with startsWith, so the message
    // may go on after it. The path is shown with native separators.
    static QString FailedSaveText(const QString &target)
    {
        return QStringLiteral("The image could not be saved as ") + QDir::toNativeSeparators(target) + QStringLiteral(".");
    }

    // Removed together with its contents when the fixture is destroyed.
    QTemporaryDir folder;
    std::unique_ptr<TfrmFormPropsCls> dialog;
    // As a member it covers the whole test, dialog opening included. Tests clear shown before each
    // step they count.
    TScopedMsgBoxRecorder boxes;
};

// The page's values are set before Open, so these checks show what the dialog loads when it opens,
// not what it later picks up.
TEST_F(FormPropsTest, OpensWithThePagesValues)
{
    TMDIForm1Cls *w = Editor();
    TAVMenu &page = w->CurrentPage();
    page.MenuCaption = "Summer Disc";
    page.DefaultText = "First line\r\nSecond line";
    page.Placement = plBottomRight;
    page.AnimationRate = 250;
    page.AnimateCaption = 1;
    page.TransparentColour = 12;
    TfrmFormPropsCls *d = Open(w);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Menu Properties"));
    EXPECT_EQ(d->size(), QSize(513, 401));
    // While the dialog is open the flag stays at 1. Only a successful OK sets it to 0, as the OK
    // test shows.
    EXPECT_EQ(MenuPropsCancelled, 1);
    EXPECT_EQ(d->Text1->text(), QStringLiteral("Summer Disc"));
    // The page keeps CR LF line breaks, while the memo shows plain LF. OK turns them back into CR
    // LF.
    EXPECT_EQ(d->Memo1->toPlainText(), QStringLiteral("First line\nSecond line"));
    EXPECT_TRUE(d->LocationOptions[plBottomRight]->isChecked());
    EXPECT_EQ(d->PosiLabel->text(), QStringLiteral("Bottom Right Corner"));
    EXPECT_EQ(d->Text7->text(), QStringLiteral("250"));
    EXPECT_TRUE(d->Check1->isChecked());
    // Index 12 shows a red swatch; with no choice (-1) the swatch is grey 171, as the pop-up test
    // shows.
    EXPECT_EQ(d->TransparentChoice, 12);
    EXPECT_EQ(d->Panel7->palette().color(QPalette::Window), QColor(255, 0, 0));
    // No background yet.
    EXPECT_TRUE(d->lblNotSet->isVisible());
    EXPECT_FALSE(d->Image1->isVisible());
}

TEST_F(FormPropsTest, LocationButtonsNameTheirPlace)
{
    TMDIForm1Cls *w = Editor();
    TfrmFormPropsCls *d = Open(w);
    const char *const captions[11] = {"Middle of Screen", "Top Left Corner", "Top Right Corner",
                                      "Bottom Left Corner", "Bottom Right Corner", "Middle Top Left",
                                      "Middle Top Right", "Middle Bottom Left", "Middle Bottom Right",
                                      "Upper Middle Left", "Upper Middle Right"};
    const QPoint places[11] = {{128, 132}, {42, 74}, {214, 78}, {42, 188}, {214, 188}, {85, 101},
                               {167, 101}, {85, 156}, {167, 156}, {114, 101}, {141, 101}};
    // The buttons are clicked out of index order, so each click has to move the check mark and the
    // label away from some other button. For example, n = 4 is "Option1004" at (214, 188), "Bottom
    // Right Corner".
    for (int n : {4, 9, 0, 10, 1, 2, 3, 5, 6, 7, 8}) {
        SCOPED_TRACE(n);
        QRadioButton *option = d->LocationOptions[std::size_t(n)];
        EXPECT_EQ(option->objectName(), QStringLiteral("Option%1").arg(1000 + n));
        EXPECT_EQ(option->pos(), places[n]);
        EXPECT_EQ(option->toolTip(), QLatin1String(captions[n]));
        Click(option);
        EXPECT_TRUE(option->isChecked());
        EXPECT_EQ(d->PosiLabel->text(), QLatin1String(captions[n]));
    }
}

// Every location button, the corner ones too, stands wholly on the monitor's screen (its blue
// picture), none on the grey bezel around it.
TEST_F(FormPropsTest, EveryLocationButtonStandsOnTheMonitorsScreen)
{
    TMDIForm1Cls *w = Editor();
    TfrmFormPropsCls *d = Open(w);
    const QImage monitor = d->picMonitor->pixmap().toImage();
    ASSERT_FALSE(monitor.isNull());
    // A point counts as screen only if it lies inside the picture and its pixel is opaque, with
    // blue above red by more than 60. Points outside the picture count as bezel.
    const auto onScreen = [&monitor](QPoint at) {
        if (!monitor.rect().contains(at))
            return false;
        const QRgb p = monitor.pixel(at);
        return qAlpha(p) == 255 && qBlue(p) > qRed(p) + 60;
    };
    // Makes sure the colour rule can tell bezel from screen at all. Without it, a picture that was
    // all blue would pass every button.
    ASSERT_FALSE(onScreen(QPoint(3, 3)));   // the bezel is no screen
    for (int n = 0; n < 11; ++n) {
        SCOPED_TRACE(d->LocationOptions[std::size_t(n)]->toolTip().toStdString());
        const QWidget *option = d->LocationOptions[std::size_t(n)];
        // Maps the button's top-left into StageF coordinates and subtracts the monitor picture's
        // position, which gives the button's place in the picture, provided picMonitor's pos is
        // given in StageF's coordinates. QRect's right and bottom are inclusive, so all four
        // corners and the centre land on pixels the button covers.
        const QRect place(option->mapTo(d->StageF, QPoint()) - d->picMonitor->pos(), option->size());
        for (QPoint at : {place.topLeft(), place.topRight(), place.bottomLeft(), place.bottomRight(), place.center()})
            EXPECT_TRUE(onScreen(at)) << "at " << at.x() << "," << at.y() << " of the monitor picture";
    }
}

// A picture that fits is centred at its own size. For 100 x 50 in 215 x 115 that gives left (215 -
// 100) / 2 = 57 and top (115 - 50) / 2 = 32. A larger picture is scaled to fit its limiting side.
TEST_F(FormPropsTest, PreviewCentresSmallPicturesAndFitsLargeOnes)
{
    TMDIForm1Cls *w = Editor();
    TfrmFormPropsCls *d = Open(w);
    struct TCase {
        QSize picture;
        QRect drawn;   // where the picture lands in the 215 x 115 preview
    } cases[] = {
        {{100, 50}, {57, 32, 100, 50}},
        {{440, 320}, {28, 0, 158, 115}},    // taller than wide for the preview: height 115
        {{800, 200}, {0, 30, 215, 53}},     // width 215, height trunc(215 / 800 x 200)
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.picture.width());
        d->SetBackgroundPicture(fixtures::SolidImage(c.picture.width(), c.picture.height(), qRgb(255, 0, 0)));
        d->ShowBackgroundPreview();
        EXPECT_TRUE(d->Image1->isVisible());
        EXPECT_FALSE(d->lblNotSet->isVisible());
        const QImage shown = d->Image1->pixmap().toImage();
        ASSERT_EQ(shown.size(), QSize(215, 115));
        const QRect r = c.drawn;
        // Pixels are checked one pixel inside the drawn rectangle and two pixels outside it, so a
        // rounding difference of one pixel at the edges does not fail the case.
        EXPECT_EQ(shown.pixel(r.center()), qRgb(255, 0, 0));
        EXPECT_EQ(shown.pixel(r.left() + 1, r.top() + 1), qRgb(255, 0, 0));
        EXPECT_EQ(shown.pixel(r.right() - 1, r.bottom() - 1), qRgb(255, 0, 0));
        if (r.left() > 1) {
            EXPECT_EQ(shown.pixel(r.left() - 2, r.center().y()), qRgb(171, 171, 171));
        }
        if (r.top() > 1) {
            EXPECT_EQ(shown.pixel(r.center().x(), r.top() - 2), qRgb(171, 171, 171));
        }
        // The shared picture keeps the full size of the background, not the size of the preview.
        EXPECT_EQ(SharedPicture.size(), c.picture);
    }
}

TEST_F(FormPropsTest, AnAnimationRateThatIsNoWholeNumberBecomes100WithABeep)
{
    TMDIForm1Cls *w = Editor();
    // Gives the page a 300 x 200 background (the Cancel test sees that size), so OK does not stop
    // to ask for one.
    w->SetButtonPicture(0, psUp, 0, fixtures::SolidImage(300, 200, qRgb(0, 0, 255)));
    struct TCase {
        const char *typed;
        bool leaveFirst;     // the field is left before OK
        const char *shown;
        int stored;
        int beeps;
    } cases[] = {
        {"abc", true, "100", 100, 1},
        {"abc", false, "100", 100, 1},   // OK through its accelerator, the field not left
        {"0", true, "0", 0, 0},
        {"-40", false, "-40", -40, 0},
        {"12.5", false, "100", 100, 1},
    };
    // Each case opens a new dialog, which replaces the one before, and gets a new beep recorder,
    // so count holds only that case's beeps. Text that is not a whole number becomes 100 with one
    // beep, whether the field is left first or OK is pressed directly. "0" and "-40" pass as
    // typed.
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.typed);
        TScopedBeepRecorder beeps;
        TfrmFormPropsCls *d = Open(w);
        Type(d->Text7, QLatin1String(c.typed));
        // Checks that the typed text really reached the field, so a fallback to "100" comes from
        // the dialog's check and not from keys that were refused.
        ASSERT_EQ(d->Text7->text(), QLatin1String(c.typed));
        if (c.leaveFirst) {
            LeaveField(d->Text7);
            EXPECT_EQ(d->Text7->text(), QLatin1String(c.shown));
        }
        Click(d->Command1000);
        EXPECT_EQ(d->Text7->text(), QLatin1String(c.shown));
        EXPECT_EQ(beeps.count, c.beeps);
        EXPECT_EQ(d->result(), QDialog::Accepted);
        // The stored rate follows the text shown, so a negative value such as -40 is written as it
        // is.
        EXPECT_EQ(w->CurrentPage().AnimationRate, c.stored);
    }
}

TEST_F(FormPropsTest, OkWritesThePageAndAppliesTheBackground)
{
    TMDIForm1Cls *w = Editor();
    w->SetButtonPicture(0, psUp, 0, fixtures::SolidImage(300, 200, qRgb(0, 0, 255)));
    TfrmFormPropsCls *d = Open(w);
    Type(d->Text1, QStringLiteral("Autumn"));
    d->Memo1->setPlainText(QStringLiteral("Pick a button\nbelow"));
    // One click leaves AnimateCaption at 1, so the box starts unchecked on this page.
    Click(d->Check1);
    Click(d->LocationOptions[plTopRight]);
    // Sets the transparency index without opening the pop-up; OK stores it as it is.
    d->ApplyTransColourIndex(10);
    d->SetBackgroundPicture(fixtures::SolidImage(200, 100, qRgb(0, 255, 0)));
    Click(d->Command1000);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(MenuPropsCancelled, 0);
    const TAVMenu &page = w->CurrentPage();
    EXPECT_EQ(page.MenuCaption, QByteArray("Autumn"));
    // The memo's LF becomes CR LF in the stored default text.
    EXPECT_EQ(page.DefaultText, QByteArray("Pick a button\r\nbelow"));
    EXPECT_EQ(page.AnimateCaption, 1);
    EXPECT_EQ(page.Placement, plTopRight);
    EXPECT_EQ(page.TransparentColour, 10);
    EXPECT_EQ(page.background().size(), QSize(200, 100));
    EXPECT_EQ(page.background().pixel(5, 5), qRgb(0, 255, 0));
    // The page shows the new background and frame.
    EXPECT_EQ(page.BackgroundImage->pixmap().size(), QSize(200, 100));
    // The frame is 4 pixels larger each way than the 200 x 100 background, 2 on each side.
    EXPECT_EQ(page.FramePanel->size(), QSize(204, 104));
}

// A menu file holds Windows-1252 text: a caption or default text with letters it cannot spell
// is refused by name and the dialog stays, rather than storing "?" in their place.
TEST_F(FormPropsTest, TextsAMenuFileCannotSpellAreRefused)
{
    TMDIForm1Cls *w = Editor();
    w->SetButtonPicture(0, psUp, 0, fixtures::SolidImage(300, 200, qRgb(0, 0, 255)));
    w->CurrentPage().MenuCaption = "Kept";
    w->CurrentPage().DefaultText = "Kept too";
    TfrmFormPropsCls *d = Open(w);
    // é exists in Windows-1252 and Ж does not, so each case has one letter the file can store and
    // one it cannot.
    const QString unspellable = QStringLiteral("Caf\u00e9 \u0416");   // Cyrillic Zhe: not in Windows-1252
    struct TCase {
        const char *what;
        QString caption, text;
        const char *message;
    } cases[] = {
        {"caption", unspellable, QStringLiteral("Pick one"),
         "The Menu Caption holds characters that a menu file cannot store. Please change them."},
        {"default text", QStringLiteral("Disc"), QStringLiteral("Line one\n") + unspellable,
         "The Default Text holds characters that a menu file cannot store. Please change them."},
    };
    // The same dialog serves both cases: each refusal leaves it open, so the second case types
    // over the first case's entries.
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        boxes.shown.clear();
        Type(d->Text1, c.caption);
        d->Memo1->setPlainText(c.text);
        Click(d->Command1000);
        // Exactly one message names the field at fault. Nothing is written, and the cancelled flag
        // stays at 1.
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, QLatin1String(c.message));
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->result(), 0);
        EXPECT_EQ(MenuPropsCancelled, 1);
        EXPECT_EQ(w->CurrentPage().MenuCaption, QByteArray("Kept"));
        EXPECT_EQ(w->CurrentPage().DefaultText, QByteArray("Kept too"));
        EXPECT_EQ(d->Text1->text(), c.caption);   // the author's entries stay for mending
        EXPECT_EQ(d->Memo1->toPlainText(), c.text);
    }
    // Letters Windows-1252 has are stored as its bytes.
    boxes.shown.clear();
    Type(d->Text1, QStringLiteral("Caf\u00e9"));
    d->Memo1->setPlainText(QStringLiteral("\u00a9 2024"));
    Click(d->Command1000);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(d->result(), QDialog::Accepted);
    // é is stored as the single byte 0xE9 and © as 0xA9, their Windows-1252 codes.
    EXPECT_EQ(w->CurrentPage().MenuCaption, QByteArray("Caf\xE9"));
    EXPECT_EQ(w->CurrentPage().DefaultText, QByteArray("\xA9 2024"));
}

TEST_F(FormPropsTest, CancelChangesNothing)
{
    TMDIForm1Cls *w = Editor();
    w->SetButtonPicture(0, psUp, 0, fixtures::SolidImage(300, 200, qRgb(0, 0, 255)));
    w->CurrentPage().MenuCaption = "Kept";
    TfrmFormPropsCls *d = Open(w);
    Type(d->Text1, QStringLiteral("Changed"));
    // The new picture lives only in the dialog; Cancel must leave the page's 300 x 200 background.
    d->SetBackgroundPicture(fixtures::SolidImage(50, 50, qRgb(1, 2, 3)));
    Click(d->Command1001);
    EXPECT_EQ(d->result(), QDialog::Rejected);
    EXPECT_EQ(MenuPropsCancelled, 1);
    EXPECT_EQ(w->CurrentPage().MenuCaption, QByteArray("Kept"));
    EXPECT_EQ(w->CurrentPage().background().size(), QSize(300, 200));
    // Cancel on a page that is not being made leaves that page open.
    EXPECT_EQ(w->CurrentPage().Closed, 0);
}

TEST_F(FormPropsTest, OkWithoutABackgroundAsksAndYesOpensTheWizard)
{
    TMDIForm1Cls *w = Editor();
    TfrmFormPropsCls *d = Open(w);
    // No keeps the dialog open with nothing written. The same question follows any OK without a
    // background.
    boxes.answer(mrNo);
    Click(d->Command1000);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("In order to proceed you must set a background image for your "
                                                  "menu. Would you like to do that now?"));
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(MenuPropsCancelled, 1);

    // Yes: the wizard; Next, Next, Finish hands its picture back; the dialog stays open.
    boxes.answer(mrYes);
    TModalWatcher watcher;
    watcher.on<TfrmBackWizCls>([](TfrmBackWizCls *wizard) {
        Click(wizard->Command1000);
        Click(wizard->Command1000);
        Click(wizard->Command1000);
    });
    Click(d->Command1000);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->BackPicture.size(), QSize(440, 320));
    EXPECT_TRUE(d->Image1->isVisible());
    // The wizard's picture reaches only the dialog; the page gets it on the next OK.
    EXPECT_EQ(w->CurrentPage().background().isNull(), true);   // confirmed only by a later OK
    Click(d->Command1000);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(w->CurrentPage().background().size(), QSize(440, 320));
}

TEST_F(FormPropsTest, DefaultTextOverTheLimitIsCutOnlyOnYes)
{
    TMDIForm1Cls *w = Editor();
    w->SetButtonPicture(0, psUp, 0, fixtures::SolidImage(300, 200, qRgb(0, 0, 255)));
    // 2048 characters is the largest default text stored without a question. over adds two more.
    const QString exact(2048, QLatin1Char('a'));
    const QString over = exact + QStringLiteral("bc");
    {
        TfrmFormPropsCls *d = Open(w);
        d->Memo1->setPlainText(exact);
        Click(d->Command1000);
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_EQ(w->CurrentPage().DefaultText.size(), 2048);
    }
    // No and Cancel both leave the dialog open with the full text in the memo, and the page is not
    // written.
    for (int answer : {mrNo, mrCancel}) {
        SCOPED_TRACE(answer);
        boxes.shown.clear();
        TfrmFormPropsCls *d = Open(w);
        d->Memo1->setPlainText(over);
        boxes.answer(answer);
        Click(d->Command1000);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].kind, mtWarning);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->Memo1->toPlainText(), over);
        EXPECT_EQ(MenuPropsCancelled, 1);
    }
    boxes.shown.clear();
    TfrmFormPropsCls *d = Open(w);
    d->Memo1->setPlainText(over);
    boxes.answer(mrYes);
    Click(d->Command1000);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    // Yes keeps the first 2048 characters, here all the letters "a", and drops "bc".
    EXPECT_EQ(w->CurrentPage().DefaultText, exact.toLatin1());
}

// The limit counts the stored form, where each line break is CR LF, two characters. With
// 681-letter lines, three lines plus two breaks make 2047 characters, so the 2048th is a CR. It is
// dropped rather than stored alone.
TEST_F(FormPropsTest, DefaultTextCutOnYesKeepsEachLineBreakWholeOrDropsIt)
{
    TMDIForm1Cls *w = Editor();
    w->SetButtonPicture(0, psUp, 0, fixtures::SolidImage(300, 200, qRgb(0, 0, 255)));
    struct TCase {
        int lineLength, lines;   // stored as lines of "x" joined by "\r\n"
        int keptLines;           // whole lines kept
        bool keptBreak;          // the last kept line keeps its "\r\n"
    } cases[] = {
        {681, 4, 3, false},      // the 2048th character is the CR of the third line break
        {1, 700, 683, false},    // the same with one-letter lines
        {62, 40, 32, true},      // the cut falls just after an LF
        {100, 30, 20, false},    // the cut falls inside a line (2040 + 8 letters)
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.lineLength);
        const QString line(c.lineLength, QLatin1Char('x'));
        QStringList lines;
        for (int n = 0; n < c.lines; ++n)
            lines << line;
        // The expected value is built from the same lines: the whole kept lines joined by CR LF,
        // then either the final break or, in the 100-letter case, a break and 8 letters. That
        // gives 20 x 102 + 8 = 2048.
        QString expected = QStringList(lines.mid(0, c.keptLines)).join(QStringLiteral("\r\n"));
        if (c.keptBreak)
            expected += QStringLiteral("\r\n");
        else if (c.lineLength == 100)
            expected += QStringLiteral("\r\n") + QString(8, QLatin1Char('x'));
        boxes.shown.clear();
        TfrmFormPropsCls *d = Open(w);
        // The memo gets LF breaks; the dialog turns them into CR LF before it counts.
        d->Memo1->setPlainText(lines.join(QLatin1Char('\n')));
        boxes.answer(mrYes);
        Click(d->Command1000);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(d->result(), QDialog::Accepted);
        const QByteArray stored = w->CurrentPage().DefaultText;
        EXPECT_LE(stored.size(), 2048);
        EXPECT_EQ(stored, expected.toLatin1());
        // Every CR stored is the first half of a CR LF.
        EXPECT_EQ(stored.count('\r'), stored.count("\r\n"));   // no lone CR
    }
}

// The file name loses everything from its first dot, and ".bmp" in lower case takes its place:
// "pic.tar.gz" becomes "pic.bmp", and ".hidden" becomes ".bmp". Dots in folder names are left as
// they are.
TEST(BackgroundSaveNameTest, EndsInDotBmpWithCaseAndKeepsTheFolder)
{
    const struct {
        const char *chosen, *written;
    } cases[] = {
        {"/d/pic", "/d/pic.bmp"},
        {"/d/pic.jpg", "/d/pic.bmp"},
        {"/d/pic.BMP", "/d/pic.bmp"},
        {"/d/pic.bmp", "/d/pic.bmp"},
        {"/d/pic.tar.gz", "/d/pic.bmp"},
        {"/d/my.pictures/pic", "/d/my.pictures/pic.bmp"},
        {"/d/my.pictures/.hidden", "/d/my.pictures/.bmp"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BackgroundSaveName(QLatin1String(c.chosen)), QLatin1String(c.written)) << c.chosen;
}

TEST_F(FormPropsTest, SaveImageAsWritesABitmapUnderTheBmpName)
{
    TMDIForm1Cls *w = Editor();
    TfrmFormPropsCls *d = Open(w);
    const QImage background = fixtures::SolidImage(40, 30, qRgb(10, 200, 30));

    // Without a background: nothing to save.
    d->ToolButton3->trigger();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("No image to copy."));
    boxes.shown.clear();

    d->SetBackgroundPicture(background);
    struct TCase {
        const char *chosen, *written;
    } cases[] = {{"pic", "pic.bmp"}, {"photo.jpg", "photo.bmp"}, {"upper.BMP", "upper.bmp"}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.chosen);
        TScopedFileDialogRecorder files;
        files.answer(Path(QLatin1String(c.chosen)));
        // trigger() runs the action directly; each save asks for exactly one Save dialog.
        d->ToolButton3->trigger();
        ASSERT_EQ(files.shown.size(), 1u);
        EXPECT_EQ(files.shown[0].kind, TFileDialogRequest::Kind::Save);
        EXPECT_EQ(files.shown[0].title, QStringLiteral("Save Image As..."));
        EXPECT_EQ(files.shown[0].nameFilter, QStringLiteral("Bitmaps (*.bmp)"));
        const QImage written(Path(QLatin1String(c.written)), "BMP");
        // Compared after conversion to RGB32, because the file is read back in whatever format the
        // BMP reader returns.
        EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), background);
        EXPECT_TRUE(boxes.shown.empty());
    }
    // The name the author typed, "pic", is never created; only "pic.bmp" is.
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("pic"))));
}

// "old.jpg" becomes "old.bmp", which already exists. The file dialog never confirmed that name, so
// the dialog asks before overwriting. Only Yes replaces the old bytes, and a bitmap file starts
// with "BM".
TEST_F(FormPropsTest, SaveAsksAboutAnExistingBmpNameTheDialogDidNotShow)
{
    TMDIForm1Cls *w = Editor();
    TfrmFormPropsCls *d = Open(w);
    d->SetBackgroundPicture(fixtures::SolidImage(40, 30, qRgb(10, 200, 30)));
    const QString target = Path(QStringLiteral("old.bmp"));
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old bytes");
    }
    for (int answer : {mrNo, mrCancel, mrYes}) {
        SCOPED_TRACE(answer);
        boxes.shown.clear();
        TScopedFileDialogRecorder files;
        files.answer(Path(QStringLiteral("old.jpg")));
        boxes.answer(answer);
        d->ToolButton3->trigger();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Are you sure you wish to overwrite the existing ")
                                           + QDir::toNativeSeparators(target) + QStringLiteral(" image?"));
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        if (answer == mrYes)
            EXPECT_TRUE(file.readAll().startsWith("BM"));
        else
            EXPECT_EQ(file.readAll(), QByteArray("old bytes"));
    }
    // The name the dialog returned itself was asked about by the dialog: no second question.
    boxes.shown.clear();
    // The file dialog returned the existing name itself, so it counts as already confirmed and no
    // second question follows.
    TScopedFileDialogRecorder files;
    files.answer(target);
    d->ToolButton3->trigger();
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(FormPropsTest, AFailedSaveIsReportedAndLeavesNoFile)
{
    TMDIForm1Cls *w = Editor();
    TfrmFormPropsCls *d = Open(w);
    d->SetBackgroundPicture(fixtures::SolidImage(40, 30, qRgb(10, 200, 30)));
    const QString missingFolder = Path(QStringLiteral("gone/pic.bmp"));
    TScopedFileDialogRecorder files;
    // The folder "gone" does not exist, so the write fails with an error message, and no file
    // appears.
    files.answer(missingFolder);
    d->ToolButton3->trigger();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, mtError);
    EXPECT_TRUE(boxes.shown[0].text.startsWith(QStringLiteral("The image could not be saved as ")));
    EXPECT_FALSE(QFile::exists(missingFolder));
}

TEST_F(FormPropsTest, AFailedSaveOverAnExistingFileInAReadOnlyFolderKeepsThatFile)
{
    TMDIForm1Cls *w = Editor();
    TfrmFormPropsCls *d = Open(w);
    d->SetBackgroundPicture(fixtures::SolidImage(40, 30, qRgb(10, 200, 30)));
    const QString locked = Path(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(locked));
    const QString target = locked + QStringLiteral("/pic.bmp");
    WriteOldFile(target);
    const QFile::Permissions open = QFile::permissions(locked);
    // The folder loses its write permission but keeps read and search, so the existing file can
    // still be read afterwards.
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
    // The permission bits may not stop this user (root ignores them), so access() decides whether
    // the failure can happen at all. If it cannot, no save is attempted.
    const bool stillWritable = ::access(QFile::encodeName(locked).constData(), W_OK) == 0;
    const TSaveOnto save = stillWritable ? TSaveOnto() : SaveImageOnto(d, target);
    // Permissions are restored before any check or skip, so the temporary folder can still be
    // removed whatever the outcome.
    QFile::setPermissions(locked, open);
    if (stillWritable)
        GTEST_SKIP() << "a read-only folder stays writable for this user (root)";
    // The failure is reported, the file keeps its bytes and nothing is left beside it.
    EXPECT_EQ(save.dialogRequests, 1u);
    ASSERT_EQ(save.messages.size(), 1u);
    EXPECT_EQ(save.messages[0].kind, mtError);
    EXPECT_TRUE(save.messages[0].text.startsWith(FailedSaveText(target))) << save.messages[0].text.toStdString();
    EXPECT_EQ(save.targetBytes, QByteArray("old bytes"));
    EXPECT_EQ(save.entriesAfter, save.entriesBefore);
}

TEST_F(FormPropsTest, AFailedWriteOverAnExistingFileKeepsThatFile)
{
    TMDIForm1Cls *w = Editor();
    TfrmFormPropsCls *d = Open(w);
    d->SetBackgroundPicture(fixtures::SolidImage(40, 30, qRgb(10, 200, 30)));
    const QString target = Path(QStringLiteral("full.bmp"));
    WriteOldFile(target);
    TSaveOnto save;
    {
        // The bitmap (about 4.8 KB) does not fit: the write fails, even for root.
        layout_fixtures::TFileSizeLimit limit(1000);
        ASSERT_TRUE(limit.ok());
        save = SaveImageOnto(d, target);
    }
    // The failure is reported, the file keeps its bytes and nothing is left beside it.
    EXPECT_EQ(save.dialogRequests, 1u);
    ASSERT_EQ(save.messages.size(), 1u);
    EXPECT_EQ(save.messages[0].kind, mtError);
    EXPECT_TRUE(save.messages[0].text.startsWith(FailedSaveText(target))) << save.messages[0].text.toStdString();
    EXPECT_EQ(save.targetBytes, QByteArray("old bytes"));
    EXPECT_EQ(save.entriesAfter, save.entriesBefore);
}

TEST_F(FormPropsTest, FirstUseTipZeroShowsOnceOnOpeningUntilMarkedSeen)
{
    TMDIForm1Cls *w = Editor();
    // The tip counts as unseen; SetUp had marked it seen.
    TipFlags[0] = 0;
    std::vector<int> tips;
    bool markSeen = false;
    TModalWatcher watcher;
    // Records which tip opened. It ticks "don't show again" only in the marking pass, then closes
    // the tip.
    watcher.on<TfrmFUTipCls>([&](TfrmFUTipCls *tip) {
        tips.push_back(TipNumber);
        if (markSeen)
            btnprops_test::Tick(tip->Check1);
        Click(tip->Command1);
    });
    for (bool mark : {false, true}) {
        SCOPED_TRACE(mark);
        markSeen = mark;
        tips.clear();
        Open(w);
        // The tip arrives from the dialog's timer after opening, not during Open, so the test
        // waits for it.
        ASSERT_TRUE(WaitFor([&tips] { return !tips.empty(); }));
        Pump(150);   // the dialog's timer has stopped: no second tip
        EXPECT_EQ(tips, std::vector<int>{0});
        // Closing the tip without the tick leaves the flag at 0, so the next opening shows the tip
        // again. With the tick the flag becomes 1.
        EXPECT_EQ(TipFlags[0], mark ? 1 : 0);
        dialog.reset();
    }
    tips.clear();
    // After the marking pass, a third opening shows no tip at all.
    TfrmFormPropsCls *d = Open(w);
    Pump(150);
    EXPECT_TRUE(tips.empty());
    EXPECT_TRUE(d->isVisible());
}

TEST_F(FormPropsTest, HelpOpensItsTopicThroughTheShell)
{
    TMDIForm1Cls *w = Editor();
    QTemporaryDir app;
    ASSERT_TRUE(app.isValid());
    // Points the application folder at an empty temporary one, so the help path is built under it.
    AppDir = app.path() + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(HelpFolder() + QStringLiteral("html")));
    // Creates the two topic files, empty, so both topic pages exist on disk. Help opens only the
    // first of them.
    for (const char *page : {"vire2bjj", "vire4351"}) {
        QFile topic(HelpTopicPath(QLatin1String(page)));
        ASSERT_TRUE(topic.open(QIODevice::WriteOnly));
    }
    TfrmFormPropsCls *d = Open(w);
    TScopedShellRecorder shell;
    Click(d->Command6);
    ASSERT_EQ(shell.launches.size(), 1u);
    // The launch names the topic's file under the help folder, with the verb "open"; the dialog
    // stays open and shows no message.
    EXPECT_EQ(shell.launches[0].request.file, AppDir + QStringLiteral("Autorun Vireldo Help/html/vire2bjj.htm"));
    EXPECT_EQ(shell.launches[0].request.verb, QStringLiteral("open"));
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(FormPropsTest, WizardButtonOpensTheBackgroundWizardAndOnlyItsFinishChangesTheBackground)
{
    TMDIForm1Cls *w = Editor();
    const QImage old = fixtures::SolidImage(300, 200, qRgb(0, 0, 255));
    w->SetButtonPicture(0, psUp, 0, old);
    TfrmFormPropsCls *d = Open(w);
    QWidget *wizardButton = d->ToolBar1->widgetForAction(d->ToolButton8);
    ASSERT_NE(wizardButton, nullptr);
    for (bool finish : {false, true}) {
        SCOPED_TRACE(finish);
        int wizards = 0;
        TModalWatcher watcher;
        // Command1002 closes the wizard without a picture; three Command1000 clicks go through to
        // Finish.
        watcher.on<TfrmBackWizCls>([&](TfrmBackWizCls *z) {
            ++wizards;
            if (!finish) {
                Click(z->Command1002);
                return;
            }
            for (int k = 0; k < 3; ++k)
                Click(z->Command1000);   // Next, Next, Finish
        });
        Click(wizardButton);
        EXPECT_EQ(wizards, 1);
        EXPECT_FALSE(QApplication::activeModalWidget());
        EXPECT_TRUE(d->isVisible());
        if (finish) {
            ASSERT_EQ(d->BackPicture.size(), QSize(440, 320));
            // Masking with 0xFFFFFF drops the alpha byte, so only the colour is compared.
            EXPECT_EQ(d->BackPicture.pixel(9, 9) & 0xFFFFFF, 0x0099FFu);     // the banner
            EXPECT_EQ(d->BackPicture.pixel(200, 319) & 0xFFFFFF, 0x000000u); // the Rounded border
        } else {
            EXPECT_EQ(d->BackPicture.convertToFormat(QImage::Format_RGB32), old);
        }
        EXPECT_TRUE(d->Image1->isVisible());
        // Only OK writes the page.
        EXPECT_EQ(w->CurrentPage().background().size(), QSize(300, 200));
    }
}

TEST_F(FormPropsTest, CopyAndPasteCarryTheBackgroundThroughTheClipboard)
{
    TMDIForm1Cls *w = Editor();
    TfrmFormPropsCls *d = Open(w);
    d->ToolButton5->trigger();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("No image to copy."));

    const QImage background = fixtures::SolidImage(64, 48, qRgb(200, 100, 0));
    d->SetBackgroundPicture(background);
    d->ToolButton5->trigger();
    EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), background);
    // The first dialog is destroyed before another one opens, so only the clipboard can carry the
    // picture into the second.
    dialog.reset();

    TfrmFormPropsCls *other = Open(w);
    ASSERT_TRUE(other->lblNotSet->isVisible());
    other->ToolButton6->trigger();
    EXPECT_EQ(other->BackPicture, background);
    EXPECT_TRUE(other->Image1->isVisible());

    // Nothing on the clipboard: Paste does nothing.
    QApplication::clipboard()->clear();
    other->SetBackgroundPicture(fixtures::SolidImage(5, 5, qRgb(1, 1, 1)));
    // With the clipboard empty, Paste leaves the 5 x 5 picture in place.
    other->ToolButton6->trigger();
    EXPECT_EQ(other->BackPicture.size(), QSize(5, 5));
}

TEST_F(FormPropsTest, CancelOnAMenuBeingMadeClosesThatPageOnlyAndEndsTheGuidedMode)
{
    TMDIForm1Cls *w = Editor();                // page 1, an existing menu
    w->SetButtonPicture(0, psUp, 0, fixtures::SolidImage(300, 200, qRgb(0, 0, 255)));
    // Guided mode on, so the page created next is marked as being made.
    MenuWizardActive = 1;
    ASSERT_TRUE(w->CreateMenuPage(false));    // page 2, being made
    ASSERT_EQ(w->CurrentMenu, 2);
    {
        // The first tick opens the Background Wizard by itself; it is cancelled.
        TModalWatcher watcher;
        int wizards = 0;
        watcher.on<TfrmBackWizCls>([&wizards](TfrmBackWizCls *wizard) {
            ++wizards;
            Click(wizard->Command1002);
        });
        TfrmFormPropsCls *d = Open(w);
        // The wizard opens from the dialog's first timer tick, not from Open, so the test waits
        // for it and for every modal window to close before pressing Cancel.
        ASSERT_TRUE(WaitFor([&wizards] { return wizards == 1; }));
        ASSERT_TRUE(WaitFor([] { return !QApplication::activeModalWidget(); }));
        Click(d->Command1001);
    }
    EXPECT_EQ(MenuWizardActive, 0);
    EXPECT_EQ(MenuPropsCancelled, 1);
    // Cancel closes only the page being made: its record is marked closed, the tab goes away and
    // page 1 becomes current. No question about saving is asked.
    EXPECT_EQ(w->MenuRecords[2].Closed, 1);
    EXPECT_EQ(w->PageControl1->count(), 1);
    EXPECT_EQ(w->CurrentMenu, 1);
    EXPECT_TRUE(boxes.shown.empty());   // no save question
    dialog.reset();

    // A later Menu Properties on the other, modified page: Cancel keeps it open and modified.
    w->CurrentPage().Modified = 1;
    TfrmFormPropsCls *d = Open(w);
    Pump(50);
    // After time for the first tick, no modal window is open: page 1 is no page being made, so no
    // wizard opens for it.
    EXPECT_FALSE(QApplication::activeModalWidget());   // no wizard of its own
    Click(d->Command1001);
    EXPECT_EQ(w->MenuRecords[1].Closed, 0);
    EXPECT_EQ(w->MenuRecords[1].Modified, 1);
    EXPECT_EQ(w->PageControl1->count(), 1);
}

// The transparency pop-up that is open (null when none).
TfrmClrTransCls *OpenPopup(QWidget *window)
{
    // The pop-up is looked up among the window's children. The first visible one is returned, and
    // null if none is showing.
    const auto popups = window->findChildren<TfrmClrTransCls *>();
    for (TfrmClrTransCls *popup : popups)
        if (popup->isVisible())
            return popup;
    return nullptr;
}

TEST_F(FormPropsTest, TransparentColourComesFromThePopUp)
{
    TMDIForm1Cls *w = Editor();
    w->SetButtonPicture(0, psUp, 0, fixtures::SolidImage(300, 200, qRgb(0, 0, 255)));
    TfrmFormPropsCls *d = Open(w);
    ASSERT_EQ(d->TransparentChoice, -1);
    EXPECT_EQ(d->Panel7->palette().color(QPalette::Window), QColor(171, 171, 171));
    struct TCase {
        const char *row;
        int index;
        QColor swatch;
    } cases[] = {{"Panel5004", 12, QColor(255, 0, 0)}, {"Label2000", -1, QColor(171, 171, 171)},
                 {"Label2006", 14, QColor(255, 255, 0)}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.row);
        // Each round opens the pop-up again, because choosing a row closes it.
        Click(d->Panel7);
        QPointer<TfrmClrTransCls> popup = OpenPopup(d);
        ASSERT_TRUE(popup);
        EXPECT_EQ(TransparencyCaller, 2);
        EXPECT_EQ(ColourTarget, -1);
        // The pop-up opens just below the swatch, one pixel under its bottom edge.
        EXPECT_EQ(popup->mapToGlobal(QPoint(0, 0)), d->Panel7->mapToGlobal(QPoint(0, d->Panel7->height() + 1)));
        Click(popup->findChild<QWidget *>(QLatin1String(c.row)));
        // Gives the event loop a turn, so a deletion the click posted can run. The QPointer turns
        // null once the pop-up is destroyed.
        Pump(10);
        EXPECT_FALSE(popup);
        // "Label2000" gives -1, no transparent colour, with the grey swatch. The last choice, 14,
        // is what OK stores.
        EXPECT_EQ(d->TransparentChoice, c.index);
        EXPECT_EQ(d->Panel7->palette().color(QPalette::Window), c.swatch);
    }
    Click(d->Command1000);
    EXPECT_EQ(w->CurrentPage().TransparentColour, 14);
}

TEST_F(FormPropsTest, OpenTakesThePictureChosenInTheImageBrowserAndACancelKeepsTheOld)
{
    TMDIForm1Cls *w = Editor();
    QTemporaryDir pictures;
    ASSERT_TRUE(pictures.isValid());
    const QImage chosen = fixtures::SolidImage(90, 60, qRgb(250, 128, 0));
    ASSERT_TRUE(chosen.save(pictures.filePath(QStringLiteral("back.bmp")), "BMP"));
    // Points the image browser at the folder that holds "back.bmp".
    LastPictureFolder = pictures.path() + QLatin1Char('/');
    TfrmFormPropsCls *d = Open(w);

    // Cancel, the picture, Cancel.
    btnprops_test::TBrowserAnswers browser({QString(), QStringLiteral("back.bmp"), QString()});
    // Cancelled with no background: still "(Image not set)".
    SharedPicture = fixtures::SolidImage(10, 10, qRgb(1, 1, 1));   // left by another window
    d->ToolButton1->trigger();
    ASSERT_EQ(browser.answered, 1);
    EXPECT_TRUE(d->BackPicture.isNull());
    EXPECT_TRUE(d->lblNotSet->isVisible());
    EXPECT_FALSE(d->Image1->isVisible());

    d->ToolButton1->trigger();
    ASSERT_EQ(browser.answered, 2);
    EXPECT_EQ(d->BackPicture.convertToFormat(QImage::Format_RGB32), chosen);
    EXPECT_TRUE(d->Image1->isVisible());

    // Cancelled with a background: it stays.
    SharedPicture = fixtures::SolidImage(10, 10, qRgb(1, 1, 1));
    d->ToolButton1->trigger();
    ASSERT_EQ(browser.answered, 3);
    EXPECT_EQ(d->BackPicture.convertToFormat(QImage::Format_RGB32), chosen);
}

TEST_F(FormPropsTest, NewThenCancelClosesOnlyTheNewPageAndALaterCancelKeepsThePageOpen)
{
    TMDIForm1Cls *w = Editor();   // page 1, an existing menu with changes
    w->SetButtonPicture(0, psUp, 0, fixtures::SolidImage(300, 200, qRgb(0, 0, 255)));
    w->ApplyMenuToPage();
    w->CurrentPage().Modified = 1;
    {
        // New: Menu Properties opens for page 2 and opens the Background Wizard by itself.
        btnprops_test::TModalPoll<TfrmBackWizCls> wizard(nullptr, [](TfrmBackWizCls *z) { Click(z->Command1002); });
        btnprops_test::TModalPoll<TfrmFormPropsCls> properties(
            [&wizard](TfrmFormPropsCls *) { return wizard.done; },
            [](TfrmFormPropsCls *d) { Click(d->Command1001); });
        w->mnuNew->trigger();
        ASSERT_TRUE(wizard.done);
        ASSERT_TRUE(properties.done);
    }
    // New made a second page, and Cancel closed it: page 1 is current again and guided mode has
    // ended.
    EXPECT_EQ(MenuPageCount, 2);
    EXPECT_EQ(w->MenuRecords[2].Closed, 1);
    EXPECT_EQ(w->PageControl1->count(), 1);
    EXPECT_EQ(w->CurrentMenu, 1);
    EXPECT_EQ(MenuWizardActive, 0);
    EXPECT_TRUE(boxes.shown.empty());   // no question about saving the new page

    // Menu Properties of page 1, cancelled: the page stays open and modified, no wizard opens.
    int wizards = 0;
    TModalWatcher watcher;
    watcher.on<TfrmBackWizCls>([&wizards](TfrmBackWizCls *z) {
        ++wizards;
        Click(z->Command1002);
    });
    btnprops_test::TModalPoll<TfrmFormPropsCls> properties(nullptr, [](TfrmFormPropsCls *d) {
        // Waits past the dialog's first tick, so a wizard that was going to open would have opened
        // before Cancel.
        Pump(100);   // past the first tick
        Click(d->Command1001);
    });
    w->mnuMenuProps->trigger();
    ASSERT_TRUE(properties.done);
    EXPECT_EQ(wizards, 0);
    EXPECT_EQ(w->MenuRecords[1].Closed, 0);
    EXPECT_EQ(w->MenuRecords[1].Modified, 1);
    EXPECT_EQ(w->PageControl1->count(), 1);
    EXPECT_EQ(w->CurrentMenu, 1);
}

} // namespace
