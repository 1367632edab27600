// Editing commands and their undo snapshots. Every command that changes a page goes through the
// edit guard TPageEdit, which writes the page as it was before the change; the table below lists
// each command with the snapshot it must take. A command built later adds its row.
#include "files_test_support.h"
#include "format_test_support.h"

#include "frmShadowSet.h"
#include "frmclrtrans.h"
#include "frmcolors.h"

#include "frmformprops.h"
#include "frmproperties.h"
#include "pageedit.h"
#include "propertydialogs.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace files_test;

namespace {

// A drag by real mouse events: pressed at local in control, moved by (dx, dy), released.
void DragOn(TMDIForm1Cls *w, QWidget *control, QPoint local, QPoint by)
{
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
    const QPoint start = control->mapTo(w, local);
    QTest::mousePress(w->windowHandle(), Qt::LeftButton, {}, start);
    QTest::mouseMove(w->windowHandle(), start + by / 2);
    QTest::mouseMove(w->windowHandle(), start + by);
    QTest::mouseRelease(w->windowHandle(), Qt::LeftButton, {}, start + by);
}

enum class TExpectedSnapshot { None, WithPictures, WithoutPictures };

// The window a command runs in: without its start-up sequence (the menu opened by LoadMenuPage),
// or started with the menu file as its argument, as the author starts it (the start-up sequence
// makes the size handles and the tab-order badges).
enum class TEditorStart { Bare, Started };

struct TEditingCommand {
    const char *name;
    // Runs the command as the author would on the fixture: page 1 is current and shows the
    // sample menu opened from folder + "summer.mnu", unmodified, with nothing to undo.
    std::function<void(TMDIForm1Cls *w, const QString &folder)> run;
    TExpectedSnapshot snapshot;
    TEditorStart start = TEditorStart::Bare;
};

const TEditingCommand EditingCommands[] = {
    // The guard on its own, as every command uses it.
    {"an edit that keeps the pictures",
     [](TMDIForm1Cls *w, const QString &) {
         TPageEdit edit(*w, TSnapshot::WithPictures);
         edit.page().MenuCaption = "Edited";
         edit.page().Buttons[1].Command = "edited.exe";
     },
     TExpectedSnapshot::WithPictures},
    {"an edit that leaves the pictures out",
     [](TMDIForm1Cls *w, const QString &) {
         TPageEdit edit(*w, TSnapshot::WithoutPictures);
         edit.page().Buttons[1].ImgBtn->move(70, 40);
     },
     TExpectedSnapshot::WithoutPictures},
    // The design surface. The select tools take no snapshot, so they pick the button first.
    {"Add Button",
     [](TMDIForm1Cls *w, const QString &) {
         TScopedPropertyDialogs dialogs;
         dialogs.answerButtonOk(btWindows);
         w->mnuAddButton->trigger();
     },
     TExpectedSnapshot::WithPictures},
    {"Paste",
     [](TMDIForm1Cls *w, const QString &) {
         w->tbFirst->trigger();
         w->mnuCopy->trigger();
         w->mnuPaste->trigger();
     },
     TExpectedSnapshot::WithPictures},
    {"Delete Button",
     [](TMDIForm1Cls *w, const QString &) {
         w->tbLast->trigger();
         w->mnuDeleteButton->trigger();
     },
     TExpectedSnapshot::WithPictures},
    {"Cut",
     [](TMDIForm1Cls *w, const QString &) {
         w->tbFirst->trigger();
         w->mnuCut->trigger();
     },
     TExpectedSnapshot::WithPictures},
    {"Button Properties",
     [](TMDIForm1Cls *w, const QString &) {
         TScopedPropertyDialogs dialogs;
         dialogs.answerButtonOk(btText, {}, QSize(50, 20));
         w->tbFirst->trigger();
         w->mnuButtonProps->trigger();
     },
     TExpectedSnapshot::WithPictures},
    {"Menu Properties",
     [](TMDIForm1Cls *w, const QString &) {
         TScopedPropertyDialogs dialogs;
         dialogs.whileOpen = [](TMDIForm1Cls &form) { form.CurrentPage().MenuCaption = "From the dialog"; };
         dialogs.answerMenu(true);
         w->mnuMenuProps->trigger();
     },
     TExpectedSnapshot::WithPictures},
    {"Menu Properties, the real dialog's OK",
     [](TMDIForm1Cls *w, const QString &) {
         TipFlags[0] = 1;
         TModalWatcher watcher;
         watcher.on<TfrmFormPropsCls>([](TfrmFormPropsCls *props) {
             props->Text1->setText(QStringLiteral("Typed in Menu Properties"));
             Click(props->LocationOptions[plTopLeft]);
             Click(props->Command1000);
         });
         w->mnuMenuProps->trigger();
         EXPECT_EQ(w->CurrentPage().MenuCaption, QByteArray("Typed in Menu Properties"));
         EXPECT_EQ(w->CurrentPage().Placement, plTopLeft);
     },
     TExpectedSnapshot::WithPictures},
    {"Find Controls",   // the push button at (60, 90) is lower than 120 - 32
     [](TMDIForm1Cls *w, const QString &) {
         TScopedMsgBoxRecorder boxes;
         boxes.answer(mrYes);
         w->mnuFindControls->trigger();
     },
     TExpectedSnapshot::WithoutPictures},
    {"AutoSeek",
     [](TMDIForm1Cls *w, const QString &) {
         TipFlags[3] = 1;
         w->tbFirst->trigger();
         w->mnuAutoSeek->trigger();
     },
     TExpectedSnapshot::WithoutPictures},
    {"a button dragged",
     [](TMDIForm1Cls *w, const QString &) { DragOn(w, w->CurrentPage().Buttons[1].ImgBtn, {3, 3}, {30, 24}); },
     TExpectedSnapshot::WithoutPictures},
    {"a clock label dragged",
     [](TMDIForm1Cls *w, const QString &) { DragOn(w, w->CurrentPage().TimeLabel, {2, 2}, {-30, 24}); },
     TExpectedSnapshot::WithoutPictures},
    {"the accessory text dragged",
     [](TMDIForm1Cls *w, const QString &) {
         // (70, 10) of the text lies beside the buttons that overlap it.
         DragOn(w, w->CurrentPage().AccessoryLabel, {70, 10}, {36, 30});
         EXPECT_EQ(w->CurrentPage().AccessoryLabel->pos(), QPoint(54, 48));   // on the grid of 6
     },
     TExpectedSnapshot::WithoutPictures},
    {"a size handle dragged",
     [](TMDIForm1Cls *w, const QString &) {
         EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
         QLabel *text = w->CurrentPage().AccessoryLabel;
         QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, text->mapTo(w, QPoint(70, 10)));
         ASSERT_EQ(w->CurrentPage().UndoDepth, 0);   // marking the box is no step
         QFrame *rightEdge = w->Handles[3];
         ASSERT_TRUE(rightEdge->isVisible());
         // The handle's top left pixel stands for the point (121, 42); 17 further right is on
         // the grid of 6.
         DragOn(w, rightEdge, {0, 0}, {17, 0});
         EXPECT_EQ(text->geometry(), QRect(21, 22, 117, 40));
     },
     TExpectedSnapshot::WithoutPictures, TEditorStart::Started},
    {"the default text typed in place",
     [](TMDIForm1Cls *w, const QString &) {
         EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
         QLabel *text = w->CurrentPage().AccessoryLabel;
         const QPoint at = text->mapTo(w, QPoint(70, 10));
         QTest::mousePress(w->windowHandle(), Qt::RightButton, {}, at);
         QTest::mouseRelease(w->windowHandle(), Qt::RightButton, {}, at);
         ASSERT_TRUE(w->mmoAccEdit->isVisible());
         w->mmoAccEdit->selectAll();
         QTest::keyClicks(w->mmoAccEdit, QStringLiteral("Typed in place"));
         QWidget *background = w->CurrentPage().BackgroundImage;
         QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, background->mapTo(w, QPoint(150, 110)));
         EXPECT_EQ(w->CurrentPage().DefaultText, QByteArray("Typed in place"));
     },
     TExpectedSnapshot::WithoutPictures},
    {"an arrow key on a push button",
     [](TMDIForm1Cls *w, const QString &) {
         EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
         w->CurrentPage().Buttons[3].WinBtn->setFocus();
         QTest::keyClick(w->windowHandle(), Qt::Key_Left);
     },
     TExpectedSnapshot::WithoutPictures},
    {"a nudge",
     [](TMDIForm1Cls *w, const QString &) {
         w->tbFirst->trigger();
         w->tbMoveDown->trigger();
     },
     TExpectedSnapshot::WithoutPictures},
    // Records move with their pictures, so the step keeps them.
    {"a tab-order badge clicked",
     [](TMDIForm1Cls *w, const QString &) {
         TipFlags[7] = 1;
         EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
         w->abOrder1->trigger();
         ASSERT_EQ(TabOrderPage, 1);
         QFrame *exitBadge = TabOrderBadges[3];
         ASSERT_TRUE(exitBadge && exitBadge->isVisible());
         QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, exitBadge->mapTo(w, QPoint(5, 5)));
         // Exit is first now; the picture button moved to second place with its pictures.
         EXPECT_EQ(w->CurrentPage().Buttons[1].ButtonType, btWindows);
         EXPECT_EQ(w->CurrentPage().Buttons[2].Command, QByteArray("setup.exe"));
         EXPECT_FALSE(w->CurrentPage().Buttons[2].Pictures.empty());
         w->abOrder1->trigger();   // the mode ends; the new order stays
         EXPECT_EQ(TabOrderPage, -1);
     },
     TExpectedSnapshot::WithPictures, TEditorStart::Started},
    // The real Button Properties through the main window: the snapshot as the dialog opens,
    // then OK writes the button without a second one, so one undo takes the whole dialog back.
    {"Button Properties confirmed in the dialog",
     [](TMDIForm1Cls *w, const QString &) {
         w->tbFirst->trigger();
         TModalWatcher watcher;
         bool confirmed = false;
         watcher.on<TfrmPropertiesCls>([&](TfrmPropertiesCls *dialog) {
             ASSERT_TRUE(WaitFor([&] { return dialog->PropertiesLoaded == 1; }));
             dialog->Text2000->setText(QStringLiteral("\\other\\setup.exe"));
             dialog->Text1[0]->setText(QStringLiteral("77"));
             Click(dialog->Command1000);
             confirmed = dialog->result() == QDialog::Accepted;
         });
         w->mnuButtonProps->trigger();
         EXPECT_TRUE(confirmed);
     },
     TExpectedSnapshot::WithPictures},
    // The formatting tools: fonts, styles, alignment, clock and date, placement, colours and the
    // shadow, each through the tool bar or its menu entry.
    {"Bold", [](TMDIForm1Cls *w, const QString &) { Click(format_test::Tool(w, w->ToolButton29)); },
     TExpectedSnapshot::WithoutPictures},
    {"Format > Italic", [](TMDIForm1Cls *w, const QString &) { w->Italic1->trigger(); }, TExpectedSnapshot::WithoutPictures},
    {"Underline", [](TMDIForm1Cls *w, const QString &) { Click(format_test::Tool(w, w->ToolButton31)); },
     TExpectedSnapshot::WithoutPictures},
    {"the font box", [](TMDIForm1Cls *w, const QString &) { format_test::ChooseEntry(w->cmbTB000, 4); },
     TExpectedSnapshot::WithoutPictures},
    {"Format > Font", [](TMDIForm1Cls *w, const QString &) { w->FormatFontItems[11]->trigger(); },
     TExpectedSnapshot::WithoutPictures},
    {"Format > Size", [](TMDIForm1Cls *w, const QString &) { w->FormatSizeItems[5]->trigger(); },
     TExpectedSnapshot::WithoutPictures},
    {"a size typed into the size box",
     [](TMDIForm1Cls *w, const QString &) { format_test::TypeAndEnter(w->cmbTB001, QStringLiteral("23")); },
     TExpectedSnapshot::WithoutPictures},
    {"Align Right", [](TMDIForm1Cls *w, const QString &) { Click(format_test::Tool(w, w->ToolButton35)); },
     TExpectedSnapshot::WithoutPictures},
    {"Format > Align Left", [](TMDIForm1Cls *w, const QString &) { w->LeftAlign1->trigger(); },
     TExpectedSnapshot::WithoutPictures},
    {"Show/Hide Date", [](TMDIForm1Cls *w, const QString &) { Click(format_test::Tool(w, w->ToolButton38)); },
     TExpectedSnapshot::WithoutPictures},
    {"Menu > Hide Time", [](TMDIForm1Cls *w, const QString &) { w->N8->trigger(); }, TExpectedSnapshot::WithoutPictures},
    {"Screen Position", [](TMDIForm1Cls *w, const QString &) { w->ScreenPosItems[4]->trigger(); },
     TExpectedSnapshot::WithoutPictures},
    {"Text Color",
     [](TMDIForm1Cls *w, const QString &) { format_test::ChooseSwatchWith(w, w->ToolButton27, "Color013"); },
     TExpectedSnapshot::WithoutPictures},
    {"Shadow Color",
     [](TMDIForm1Cls *w, const QString &) { format_test::ChooseSwatchWith(w, w->ToolButton40, "Color030"); },
     TExpectedSnapshot::WithoutPictures},
    {"Date/Time Color",
     [](TMDIForm1Cls *w, const QString &) {
         Click(format_test::Tool(w, w->ToolButton39));
         auto *chooser = format_test::OpenWindow<TfrmColorsCls>();
         ASSERT_NE(chooser, nullptr);
         Click(chooser->Command1);
         chooser->Text1002->setText(QStringLiteral("12"));
         Click(chooser->Command3000);
         Pump(20);
     },
     TExpectedSnapshot::WithoutPictures},
    {"Transparent Color",
     [](TMDIForm1Cls *w, const QString &) {
         TipFlags[4] = 1;
         Click(format_test::Tool(w, w->ToolButton42));
         auto *popup = format_test::OpenWindow<TfrmClrTransCls>();
         ASSERT_NE(popup, nullptr);
         Click(popup->NameLabels[5]);
         Pump(20);
     },
     TExpectedSnapshot::WithoutPictures},
    {"Shadow Depth",
     [](TMDIForm1Cls *w, const QString &) {
         Click(format_test::Tool(w, w->ToolButton54));
         auto *popup = format_test::OpenWindow<TfrmShadowSets>();
         ASSERT_NE(popup, nullptr);
         Click(popup->Labels[5]);
         Pump(20);
     },
     TExpectedSnapshot::WithoutPictures},
    // Commands that write the page's file change its state but are no edits.
    {"Save", [](TMDIForm1Cls *w, const QString &) { w->mnuSave->trigger(); }, TExpectedSnapshot::None},
    {"Save As",
     [](TMDIForm1Cls *w, const QString &folder) {
         TFileDialogAnswer answer(folder + QStringLiteral("copy.mnu"));
         w->mnuSaveAs->trigger();
     },
     TExpectedSnapshot::None},
};

// The page as a snapshot of the given kind would hold it now.
QByteArray SnapshotBytes(TMDIForm1Cls *w, const QString &folder, bool withPictures)
{
    const QString name = withPictures ? QStringLiteral("with.und") : QStringLiteral("without.und");
    const TMenuWriteKind kind = withPictures ? TMenuWriteKind::Snapshot : TMenuWriteKind::SnapshotWithoutPictures;
    EXPECT_EQ(w->SaveMenuPage(name, folder, kind), TSaveOutcome::Saved);
    return FileBytes(folder + name);
}

QStringList UndoFilesOfPage1()
{
    return QDir(TMDIForm1Cls::UndoFolder()).entryList({QStringLiteral("?D001*.und")}, QDir::Files);
}

// The editor of the row before left its history behind (it was not closed through its prompts).
void RemoveUndoFiles()
{
    QDir folder(TMDIForm1Cls::UndoFolder());
    for (const QString &name : folder.entryList(QDir::Files))
        folder.remove(name);
}

class PageEditTest : public FilesTest {
protected:
    TMDIForm1Cls *StartedEditor(const QString &menuFile)
    {
        TMDIForm1Cls *w = NewEditor(menuFile);
        EXPECT_TRUE(WaitForStartup(w));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return w;
    }
};

TEST_F(PageEditTest, EachEditingCommandTakesItsSnapshotBeforeItChangesThePage)
{
    TSampleMenu().write(dir_, QStringLiteral("summer.mnu"));
    QTemporaryDir reference;
    ASSERT_TRUE(reference.isValid());
    const QString referenceFolder = reference.path() + QLatin1Char('/');

    for (const TEditingCommand &command : EditingCommands) {
        SCOPED_TRACE(command.name);
        TScopedMsgBoxRecorder boxes;
        RemoveUndoFiles();
        TMDIForm1Cls *w = nullptr;
        if (command.start == TEditorStart::Started) {
            w = StartedEditor(folder_ + QStringLiteral("summer.mnu"));
        } else {
            w = Editor();
            ASSERT_TRUE(w->LoadMenuPage(QStringLiteral("summer.mnu"), folder_, TLoadTarget::NewPage));
        }
        ASSERT_EQ(w->CurrentMenu, 1);
        TAVMenu &page = w->CurrentPage();
        ASSERT_EQ(page.Modified, 0);
        ASSERT_TRUE(UndoFilesOfPage1().isEmpty());
        const QByteArray before = SnapshotBytes(w, referenceFolder, true);
        const QByteArray beforeWithoutPictures = SnapshotBytes(w, referenceFolder, false);
        ASSERT_NE(before, beforeWithoutPictures);

        command.run(w, folder_);
        ASSERT_EQ(w->CurrentMenu, 1);

        if (command.snapshot == TExpectedSnapshot::None) {
            EXPECT_EQ(page.UndoDepth, 0);
            EXPECT_TRUE(UndoFilesOfPage1().isEmpty());
            continue;
        }
        EXPECT_EQ(page.Modified, 1);
        EXPECT_EQ(page.UndoDepth, 1);
        EXPECT_EQ(UndoFilesOfPage1(), QStringList{QStringLiteral("UD001001.und")});
        // The snapshot is the page as it was before the command, with or without its pictures.
        const QByteArray taken = FileBytes(TMDIForm1Cls::UndoFolder() + QStringLiteral("UD001001.und"));
        EXPECT_EQ(taken, command.snapshot == TExpectedSnapshot::WithPictures ? before : beforeWithoutPictures);
        EXPECT_NE(SnapshotBytes(w, referenceFolder, true), before) << "the command changed nothing";
        // Undo brings that page back whole.
        w->mnuUndo->trigger();
        EXPECT_EQ(SnapshotBytes(w, referenceFolder, true), before);
        EXPECT_TRUE(boxes.shown.empty());
    }
}

TEST_F(PageEditTest, WithoutAnOpenPageAnEditTakesNoSnapshotAndTouchesNoPage)
{
    TMDIForm1Cls *w = Editor();
    ASSERT_EQ(w->CurrentMenu, -1);
    {
        TPageEdit edit(*w, TSnapshot::WithPictures);
        EXPECT_EQ(edit.pageNumber(), 0);
        EXPECT_EQ(&edit.page(), &w->MenuRecords[0]);
    }
    EXPECT_TRUE(QDir(TMDIForm1Cls::UndoFolder()).entryList(QDir::Files).isEmpty());
    for (int n = 1; n <= MaxMenuPages; ++n)
        ASSERT_EQ(w->MenuRecords[n].Modified, 0) << n;
}

} // namespace
