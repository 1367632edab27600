// The Button Command Wizard over Button Properties, driven by real events: the ten actions with
// their steps and skips, the command text and the four after-action boxes each writes, Browse,
// and what it refuses.
#include "btnprops_test_support.h"

#include "frmbtnwiz.h"

#include "FileDialog.h"
#include "FolderBrowser.h"
#include "PathResolver.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

using namespace btnprops_test;

namespace {

// The note the message box recorder sees once when the wizard finishes with a document, program or
// folder target, and not for the other actions; the actions test compares it word for word.
const QString PathsNote = QStringLiteral(
    "The Command Wizard has now filled out the command parameters for you.\n\nIf you plan to move the files when "
    "you write the CD, you should adjust any\npaths in the command now.");

// Adds to ButtonPropertiesTest a wizard built over its Properties dialog and helpers that read
// which wizard page shows and the dialog's four boxes.
class ButtonWizardTest : public ButtonPropertiesTest {
protected:
    void TearDown() override
    {
        // The wizard is a Qt child of the dialog. If the dialog were deleted first, Qt would
        // delete the wizard as its child and the unique_ptr would then delete it a second time, so
        // the wizard goes first.
        wizard.reset();
        ButtonPropertiesTest::TearDown();
    }

    // Button Properties on a button whose boxes are all ticked but exit, and the wizard over it.
    TfrmBtnWizCls *Wizard()
    {
        // Each call adds a fresh button and opens a new dialog, so a loop must reset both the
        // wizard and the dialog before calling again.
        TMDIForm1Cls *w = Editor();
        const int n = AddButton(w, btWindows);
        TAVButton &b = w->CurrentPage().Buttons[n];
        b.Command = "old.exe";
        b.Arguments = "-old";
        // -1 reads back as a ticked box: after Cancel, Boxes() gives true, false, true, true, so
        // only exit starts unticked.
        b.MinimizeMenu = b.RestoreMenu = b.MaximizeWindow = -1;
        Open(w, n);
        // The wizard takes the open dialog both as the place its Finish writes into and as its
        // parent.
        wizard = std::make_unique<TfrmBtnWizCls>(*dialog, dialog.get());
        // show() rather than exec(), so the test drives the wizard without a nested modal loop and
        // reads result() after Finish.
        wizard->show();
        return wizard.get();
    }

    // Which group box shows: 1 action, 3 menu action, 2 target, 4 address, 5 message, 0 none.
    int Shown() const
    {
        const std::pair<QGroupBox *, int> boxes[] = {{wizard->Frame1, 1}, {wizard->Frame3, 3}, {wizard->Frame2, 2},
                                                     {wizard->Frame4, 4}, {wizard->Frame5, 5}};
        // 0 means no box shows. When a second visible box is met, the result becomes -1 and stays
        // -1, because -1 is nonzero. For example, Frame3 and Frame2 both visible give 3 and then
        // -1, which no case expects, so an overlap fails the check.
        int shown = 0;
        for (const auto &[box, number] : boxes)
            if (box->isVisible())
                shown = shown ? -1 : number;
        return shown;
    }

    // Command2001 is the forward button, labelled "&Next >>" and then "&Finish". Command2000 is
    // Back.
    void Next() { Click(wizard->Command2001); }
    void Back() { Click(wizard->Command2000); }

    // The four boxes of Button Properties: minimize, exit, restore, maximize.
    std::vector<bool> Boxes() const
    {
        // Check1[0] to Check1[3] are read in the order minimize, exit, restore, maximize, the
        // order the cases list.
        return {dialog->Check1[0]->isChecked(), dialog->Check1[1]->isChecked(), dialog->Check1[2]->isChecked(),
                dialog->Check1[3]->isChecked()};
    }

    std::unique_ptr<TfrmBtnWizCls> wizard;
};

} // namespace

// Checks the free function WizardCommand without any window. The TWizardTarget fields, as the
// cases use them, are the path or menu name, the address, the subject and the message.
TEST(ButtonWizardCommand, TextsEachActionWrites)
{
    // Folders gain one trailing backslash unless they already end in one, so "\\" stays "\\". A
    // menu name gains ".mnu" unless it already has that suffix in any case. "\r\n", "\r" and "\n"
    // each become the single byte \xb6 after a "$". An e-mail gets "?Subject=" only when the
    // subject is not empty. Both no-action kinds and the exit button ignore the typed fields.
    const struct {
        int action;
        TWizardTarget typed;
        QByteArray command;
    } cases[] = {
        {waOpenDocument, {"\\docs\\a.pdf", "", "", ""}, "\\docs\\a.pdf"},
        {waStartProgram, {"\\setup\\go.exe", "", "", ""}, "\\setup\\go.exe"},
        {waOpenFolder, {"\\data", "", "", ""}, "\\data\\"},
        {waOpenFolder, {"\\data\\", "", "", ""}, "\\data\\"},
        {waOpenFolder, {"\\", "", "", ""}, "\\"},
        {waWebAddress, {"", "www.example.com/a b", "", ""}, "www.example.com/a b"},
        {waSubMenu, {"Intro", "", "", ""}, "Intro.mnu"},
        {waSubMenu, {"Intro.MNU", "", "", ""}, "Intro.MNU"},
        {waMessage, {"", "", "", "Two\nlines"}, "$Two\xb6lines"},
        {waMessage, {"", "", "", "a\r\nb\rc"}, "$a\xb6" "b\xb6" "c"},
        {waMessage, {"", "", "", ""}, "$"},
        {waNoActionSound, {"x", "y", "", "z"}, "*"},
        {waNoAction, {"x", "y", "", "z"}, ""},
        {waEmail, {"", "sales@example.com", "", ""}, "mailto:sales@example.com"},
        {waEmail, {"", "sales@example.com", "Price list", ""}, "mailto:sales@example.com?Subject=Price list"},
        {waExitButton, {"x", "y", "", ""}, ""},
    };
    // The trace prints the action number and the expected command, so a failing row can be found
    // among repeated actions.
    for (const auto &c : cases)
        EXPECT_EQ(WizardCommand(c.action, c.typed), c.command) << c.action << " " << c.command.toStdString();
}

TEST(ButtonWizardCommand, PathsBelowTheMountPointOfTheirMedium)
{
    // /dev/shm is a mount point of its own on Linux machines.
    if (MountPointOf(QStringLiteral("/dev/shm")) != QLatin1String("/dev/shm"))
        GTEST_SKIP() << "/dev/shm is no mount point here";
    // The directory lies directly below the mount point, so its own name is the first piece of the
    // driveless path.
    QTemporaryDir dir(QStringLiteral("/dev/shm/wizard-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("setup")));
    const QString below = QLatin1Char('\\') + QDir(dir.path()).dirName();
    // The mount point itself has nothing below it and maps to a lone backslash.
    EXPECT_EQ(DrivelessPath(QStringLiteral("/dev/shm")), QStringLiteral("\\"));
    EXPECT_EQ(DrivelessPath(dir.path() + QStringLiteral("/setup")), below + QStringLiteral("\\setup"));
    EXPECT_EQ(DrivelessPath(dir.path() + QStringLiteral("/setup/go.exe")), below + QStringLiteral("\\setup\\go.exe"));
}

TEST_F(ButtonWizardTest, EachActionWritesItsCommandAndBoxes)
{
    // menuAction picks Option2. In the cases, 1 ticks minimize and 2 ticks exit, and maximize
    // ticks the fourth box. Restore ends unticked in every case, even though Wizard() ticked it,
    // so Finish writes all four boxes.
    struct Case {
        int action;
        int menuAction;       // 0 remain, 1 minimize, 2 exit
        bool maximize;
        std::vector<int> boxesShown;   // after each Next, until it finishes
        std::function<void(TfrmBtnWizCls *)> type;
        QString command;
        std::vector<bool> boxes;       // minimize, exit, restore, maximize
        bool note;
    };
    // A sub-menu skips the menu action page. Both no-action kinds finish after the menu action.
    // The exit button finishes from the first page.
    const Case cases[] = {
        {waOpenDocument, 1, false, {3, 2}, [](TfrmBtnWizCls *z) { TypeText(z->Text1, QStringLiteral("\\docs\\a.pdf")); },
         QStringLiteral("\\docs\\a.pdf"), {true, false, false, false}, true},
        {waStartProgram, 0, true, {3, 2}, [](TfrmBtnWizCls *z) { TypeText(z->Text1, QStringLiteral("\\go.exe")); },
         QStringLiteral("\\go.exe"), {false, false, false, true}, true},
        {waOpenFolder, 2, false, {3, 2}, [](TfrmBtnWizCls *z) { TypeText(z->Text1, QStringLiteral("\\data")); },
         QStringLiteral("\\data\\"), {false, true, false, false}, true},
        {waWebAddress, 0, false, {3, 4}, [](TfrmBtnWizCls *z) { TypeText(z->Text2, QStringLiteral("http://x.org/")); },
         QStringLiteral("http://x.org/"), {false, false, false, false}, false},
        {waSubMenu, 0, false, {2}, [](TfrmBtnWizCls *z) { TypeText(z->Text1, QStringLiteral("Intro")); },
         QStringLiteral("Intro.mnu"), {false, false, false, false}, false},
        {waMessage, 1, true, {3, 5}, [](TfrmBtnWizCls *z) { TypeText(z->Text3, QStringLiteral("Insert\ndisc 2")); },
         QString::fromLatin1("$Insert\xb6" "disc 2"), {true, false, false, true}, false},
        {waNoActionSound, 2, false, {3}, nullptr, QStringLiteral("*"), {false, true, false, false}, false},
        {waNoAction, 0, false, {3}, nullptr, QString(), {false, false, false, false}, false},
        {waEmail, 0, false, {3, 4},
         [](TfrmBtnWizCls *z) {
             TypeText(z->Text2, QStringLiteral("a@b.c"));
             TypeText(z->Text4, QStringLiteral("Hi"));
         },
         QStringLiteral("mailto:a@b.c?Subject=Hi"), {false, false, false, false}, false},
        {waEmail, 0, false, {3, 4}, [](TfrmBtnWizCls *z) { TypeText(z->Text2, QStringLiteral("a@b.c")); },
         QStringLiteral("mailto:a@b.c"), {false, false, false, false}, false},
        {waExitButton, 0, false, {}, nullptr, QString(), {false, true, false, false}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action);
        TScopedMsgBoxRecorder boxes;
        TfrmBtnWizCls *z = Wizard();
        EXPECT_EQ(Shown(), 1);
        EXPECT_FALSE(z->Command2000->isEnabled());
        // Clicking at x = 6, half the height down, hits the radio button's indicator rather than
        // its label's far end.
        Click(z->Option1[c.action], QPoint(6, z->Option1[c.action]->height() / 2));
        EXPECT_EQ(z->WizardAction, c.action);
        // The exit button needs no further page, so the forward button reads Finish at once.
        EXPECT_EQ(z->Command2001->text(), c.action == waExitButton ? QStringLiteral("&Finish") : QStringLiteral("&Next >>"));
        for (int box : c.boxesShown) {
            Next();
            EXPECT_EQ(Shown(), box);
            EXPECT_TRUE(z->Command2000->isEnabled());
            // The menu action choice is made on its own page, before the next Next moves on.
            if (box == 3) {
                Click(z->Option2[c.menuAction], QPoint(6, z->Option2[c.menuAction]->height() / 2));
                if (c.maximize)
                    Tick(z->Check1);
            }
        }
        // Typing happens after the last step, on the page that shows last, before the final Next.
        if (c.type)
            c.type(z);
        Next();   // Finish
        EXPECT_FALSE(z->isVisible());
        // The exit button ends Rejected, yet it still clears the command and arguments and ticks
        // exit, as the next checks show.
        EXPECT_EQ(z->result(), c.action == waExitButton ? QDialog::Rejected : QDialog::Accepted);
        EXPECT_EQ(dialog->Text2000->text(), c.command);
        // The arguments survive every action except the exit button, which empties them.
        EXPECT_EQ(dialog->Text2001->text(), c.action == waExitButton ? QString() : QStringLiteral("-old"));
        EXPECT_EQ(Boxes(), c.boxes);
        EXPECT_EQ(boxes.shown.size(), c.note ? 1u : 0u);
        if (c.note && !boxes.shown.empty()) {
            EXPECT_EQ(boxes.shown[0].text, PathsNote);
        }
        // The same order as in TearDown, so the next Wizard() call starts from a new button and
        // dialog.
        wizard.reset();
        dialog.reset();
    }
}

TEST_F(ButtonWizardTest, BackAndNextSkipWhatAnActionDoesNotNeed)
{
    TfrmBtnWizCls *z = Wizard();
    // A sub-menu has no menu action: Next goes straight to the target, Back straight home.
    Click(z->Option1[waSubMenu], QPoint(6, 8));
    Next();
    EXPECT_EQ(Shown(), 2);
    // Steps are counted with the skipped menu action page included: the target page is step 2 even
    // when it comes straight after step 0.
    EXPECT_EQ(z->WizardStep, 2);
    EXPECT_EQ(z->Command2001->text(), QStringLiteral("&Finish"));
    EXPECT_TRUE(z->Command2000->isEnabled());
    Back();
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(z->WizardStep, 0);
    EXPECT_FALSE(z->Command2000->isEnabled());
    EXPECT_EQ(z->Command2001->text(), QStringLiteral("&Next >>"));
    // Back on the first step never moves.
    z->Command2000->setEnabled(true);
    Back();
    EXPECT_EQ(z->WizardStep, 0);
    EXPECT_EQ(Shown(), 1);

    // No target for "no action": Back from the menu action returns to the first step.
    Click(z->Option1[waNoActionSound], QPoint(6, 8));
    Next();
    EXPECT_EQ(Shown(), 3);
    Back();
    EXPECT_EQ(Shown(), 1);
    // With no target page, the second Next is Finish and writes "*".
    Next();
    Next();
    EXPECT_FALSE(z->isVisible());
    EXPECT_EQ(dialog->Text2000->text(), QStringLiteral("*"));
}

TEST_F(ButtonWizardTest, EnterGoesOnForwardAfterEachStepAndBackStaysAClick)
{
    // Enter reaches the widget with the focus and, when that takes no Enter, the wizard's default
    // button. After each step forward, Next (Finish on the last step) keeps both.
    struct Case {
        int action;
        std::vector<int> boxesShown;   // after each Enter, until the next one finishes
        std::function<void(TfrmBtnWizCls *)> type;
        QString command;
        // How many message boxes appear, 1 being the paths note for the document.
        size_t boxes;
    };
    const Case cases[] = {
        {waOpenDocument, {3, 2}, [](TfrmBtnWizCls *z) { TypeText(z->Text1, QStringLiteral("\\a.pdf")); },
         QStringLiteral("\\a.pdf"), 1},
        {waSubMenu, {2}, nullptr, QStringLiteral(".mnu"), 0},
        {waNoAction, {3}, nullptr, QString(), 0},
        {waExitButton, {}, nullptr, QString(), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action);
        TScopedMsgBoxRecorder boxes;
        TfrmBtnWizCls *z = Wizard();
        Click(z->Option1[c.action], QPoint(6, z->Option1[c.action]->height() / 2));
        for (int box : c.boxesShown) {
            PressEnter(z);
            EXPECT_EQ(Shown(), box);
            // Focus and the default flag both land on the forward button, so the next Enter goes
            // forward again rather than reaching Back.
            EXPECT_EQ(z->focusWidget(), z->Command2001);
            EXPECT_TRUE(z->Command2001->isDefault());
            EXPECT_FALSE(z->Command2000->isDefault());
        }
        if (c.type)
            c.type(z);   // the focus is in the edit box now; Enter passes on to Finish
        PressEnter(z);
        EXPECT_FALSE(z->isVisible());
        EXPECT_EQ(dialog->Text2000->text(), c.command);
        // Only the exit button ticks exit here; the other actions keep the menu action their page
        // starts with.
        EXPECT_EQ(Boxes()[1], c.action == waExitButton);
        EXPECT_EQ(boxes.shown.size(), c.boxes);
        wizard.reset();
        dialog.reset();
    }

    // Back is a click; Enter after it goes forward again.
    TfrmBtnWizCls *z = Wizard();
    // Two Enters from the start pass the menu action page and reach the target page.
    PressEnter(z);
    PressEnter(z);
    ASSERT_EQ(Shown(), 2);
    Back();
    EXPECT_EQ(Shown(), 3);
    PressEnter(z);
    // Enter after a Back click still goes forward, to step 2 again.
    EXPECT_EQ(Shown(), 2);
    EXPECT_EQ(z->WizardStep, 2);
}

// The keys of the author's keyboard on an X server, the wizard in front with the focus the window
// manager gave it (tests/scripts/xvfb_editor_wizard_keys.sh; skipped elsewhere).
TEST_F(ButtonWizardTest, OnScreenEnterGoesForwardEachTimeAndAltBGoesBack)
{
    // NoRealInput gives an empty reason only where real key events can be sent; otherwise the test
    // is skipped with that reason.
    if (const QString why = NoRealInput(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    TScopedMsgBoxRecorder boxes;
    TfrmBtnWizCls *z = Wizard();
    ASSERT_TRUE(InFront(z));
    // Each key press counts only once the expected page actually shows, because real events arrive
    // asynchronously.
    const auto after = [this](const char *keys, int box) {
        return RealKeys(QLatin1String(keys)) && WaitFor([this, box] { return Shown() == box; });
    };
    EXPECT_TRUE(after("Return", 3));
    EXPECT_TRUE(after("Return", 2));
    // alt+b takes the wizard back one step, from the target page to the menu action.
    EXPECT_TRUE(after("alt+b", 3));
    EXPECT_TRUE(after("Return", 2));
    ASSERT_TRUE(RealKeys(QStringLiteral("Return")));   // Finish
    EXPECT_TRUE(WaitFor([z] { return !z->isVisible(); }));
    EXPECT_EQ(boxes.shown.size(), 1u);   // the note on paths that a finished file command gets
}

TEST_F(ButtonWizardTest, CancelAndTheCloseBoxWriteNothing)
{
    // The first pass presses Cancel (Command1); the second closes the window as the close box
    // would.
    for (int way = 0; way < 2; ++way) {
        TfrmBtnWizCls *z = Wizard();
        Click(z->Option1[waExitButton], QPoint(6, 8));
        if (way == 0)
            Click(z->Command1);
        else
            z->close();
        EXPECT_FALSE(z->isVisible());
        // Even with the exit button chosen, the command and the boxes stay exactly as Wizard() set
        // them.
        EXPECT_EQ(dialog->Text2000->text(), QStringLiteral("old.exe"));
        EXPECT_EQ(Boxes(), std::vector<bool>({true, false, true, true}));
        wizard.reset();
        dialog.reset();
    }
}

TEST_F(ButtonWizardTest, BrowseFillsTheTargetForEachAction)
{
    // TMediumFolder stands on /dev/shm and is invalid where that is no mount point, hence the
    // skip.
    TMediumFolder dir;
    if (!dir.isValid())
        GTEST_SKIP() << "/dev/shm is no mount point here";
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("setup")));
    const QString file = dir.path() + QStringLiteral("/setup/go.exe");
    QFile(file).open(QIODevice::WriteOnly);
    const QString menu = dir.path() + QStringLiteral("/Intro.mnu");
    QFile(menu).open(QIODevice::WriteOnly);
    // The same files as the medium names them: below its root, with "\" separators.
    const QString onMedium = QLatin1Char('\\') + dir.Name();

    TScopedFileDialogRecorder files;
    TScopedFolderBrowserRecorder folders;
    // One wizard serves all cases; each case selects its action before Browse.
    TfrmBtnWizCls *z = Wizard();
    // An application is first looked for among the files the author may run, whatever their
    // names (a script, a program without extension); Windows programs and all files are the
    // further choices.
    const struct {
        int action;
        QString chosen;
        QString title, filter;
        bool onlyExecutables;
        QStringList moreFilters;
        QString target;
    } cases[] = {
        {waOpenDocument, file, QStringLiteral("Open Target File"), QStringLiteral("All Files (*)"), false, {},
         onMedium + QStringLiteral("\\setup\\go.exe")},
        {waStartProgram, file, QStringLiteral("Open Target Application"), QStringLiteral("Programs and scripts (*)"), true,
         {QStringLiteral("Applications (*.exe *.EXE)"), QStringLiteral("All files (*)")},
         onMedium + QStringLiteral("\\setup\\go.exe")},
        {waSubMenu, menu, QStringLiteral("Open Target Menu"), QStringLiteral("Autorun Vireldo Menu (*.mnu *.MNU)"), false,
         {}, QStringLiteral("Intro.mnu")},
    };
    for (const auto &c : cases) {
        Click(z->Option1[c.action], QPoint(6, 8));
        // The answer is queued before the click, since Browse opens the dialog at once.
        files.answer(c.chosen);
        Click(z->Button1);
        ASSERT_FALSE(files.shown.empty());
        EXPECT_EQ(files.shown.back().title, c.title);
        EXPECT_EQ(files.shown.back().nameFilter, c.filter);
        EXPECT_EQ(files.shown.back().firstOnlyExecutables, c.onlyExecutables) << c.title.toStdString();
        EXPECT_EQ(files.shown.back().moreNameFilters, c.moreFilters) << c.title.toStdString();
        // Files below the medium become backslash paths from its root, while a sub-menu keeps only
        // its file name.
        EXPECT_EQ(z->Text1->text(), c.target);
        // A cancelled dialog leaves the target as it was.
        files.answerCancel();
        Click(z->Button1);
        EXPECT_EQ(z->Text1->text(), c.target);
    }

    // Folders: one below the root, and the medium's root itself.
    Click(z->Option1[waOpenFolder], QPoint(6, 8));
    const struct {
        QString chosen, target;
    } chosenFolders[] = {{dir.path() + QStringLiteral("/setup"), onMedium + QStringLiteral("\\setup")},
                         {QLatin1String(TMediumFolder::Root), QStringLiteral("\\")}};
    for (const auto &c : chosenFolders) {
        folders.answer(c.chosen);
        Click(z->Button1);
        ASSERT_FALSE(folders.shown.empty());
        EXPECT_EQ(folders.shown.back().title, QStringLiteral("Open Target Folder"));
        EXPECT_EQ(z->Text1->text(), c.target);
    }
    // Only the folder action opens the folder browser, once per Browse click.
    EXPECT_EQ(folders.shown.size(), 2u);
}

TEST_F(ButtonWizardTest, NamesThatAMenuFileCannotSpellAreRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.path() + QString::fromUtf8("/\u6587\u4ef6.pdf");
    QFile(file).open(QIODevice::WriteOnly);
    TScopedFileDialogRecorder files;
    TScopedMsgBoxRecorder boxes;
    TfrmBtnWizCls *z = Wizard();
    files.answer(file);
    Click(z->Button1);
    // The refused name is not written, and the target stays empty.
    EXPECT_EQ(z->Text1->text(), QString());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("cannot store")));

    // A typed message of such characters is refused at Finish, and the wizard stays on its target.
    Click(z->Option1[waMessage], QPoint(6, 8));
    // From step 0, the first Next reaches the menu action and the second reaches the message page.
    Next();
    Next();
    TypeText(z->Text3, QString::fromUtf8("\u3053\u3093\u306b\u3061\u306f"));
    // Finish shows a second box and does nothing more: the wizard stays on step 2 and the dialog
    // keeps "old.exe".
    Next();
    EXPECT_TRUE(z->isVisible());
    EXPECT_EQ(Shown(), 5);
    EXPECT_EQ(z->WizardStep, 2);
    EXPECT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(dialog->Text2000->text(), QStringLiteral("old.exe"));
}

TEST_F(ButtonWizardTest, TheCommandWizardButtonOpensItModally)
{
    TMDIForm1Cls *w = Editor();
    // The button comes from AddButton alone, without the ticks Wizard() sets.
    TfrmPropertiesCls *d = Open(w, AddButton(w, btWindows));
    TModalWatcher watcher;
    bool seen = false;
    // The handler runs inside the wizard's modal loop, so Click on ToolButton24 returns only after
    // the handler has finished it.
    watcher.on<TfrmBtnWizCls>([&](TfrmBtnWizCls *z) {
        seen = true;
        EXPECT_EQ(z->windowTitle(), QStringLiteral("Button Command Wizard"));
        Click(z->Option1[waExitButton], QPoint(6, 8));
        Click(z->Command2001);
    });
    Click(d->ToolButton24);
    EXPECT_TRUE(seen);
    // Finishing with the exit button ticks exit in the dialog and empties its command.
    EXPECT_TRUE(d->Check1[1]->isChecked());
    EXPECT_EQ(d->Text2000->text(), QString());
}
