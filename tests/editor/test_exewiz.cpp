// The autorun application wizard: the program name checks, the menus offered and included, the
// default menu packed first, the builds that fail or are refused (old program kept, Forward
// usable again), "Autorun.inf", and the Create Autorun EXE command around the wizard.
#include "test_exewiz_fixtures.h"

#include "FileDialog.h"

#include <QLabel>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>

using namespace editor_test;
using namespace exewiz;

namespace {

// Fixture for the wizard tests: each test gets its own temporary folders for the menus (menus),
// the editor program (app) and the built program (out), plus other_ for a second menus folder, and
// it owns the wizard under test.
class ExeWizTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // A temporary folder that could not be made would send every later path to a wrong place,
        // so the test stops here; other_ is not checked.
        ASSERT_TRUE(menus_.isValid() && app_.isValid() && out_.isValid());
        // The trailing slash lets the tests join names by plain concatenation, as in menus +
        // "Main.mnu".
        menus = menus_.path() + '/';
        app = app_.path() + '/';
        out = out_.path() + '/';
    }
    void TearDown() override
    {
        // The wizard is destroyed before EditorTest::TearDown runs, so it never outlives the
        // editor window it was created with.
        wizard.reset();
        // PackFiles is shared state that the build fills with the packed paths; emptying every
        // entry keeps a test from seeing the names packed by an earlier one (one test checks that
        // PackFiles[4] is empty).
        for (auto &entry : PackFiles)
            entry.clear();
        EditorTest::TearDown();
    }

    // A main window without the start-up sequence, AppDir holding the editor program file.
    TMDIForm1Cls *Editor()
    {
        // The editor is made with a command line of two quote marks, not with the normal start-up.
        TMDIForm1Cls *w = NewEditor(QStringLiteral("\"\""));
        w->Timer2->setInterval(0);
        // No page is current until Open loads one; pages then count from 1, so a click on tab
        // index 1 gives CurrentMenu 2.
        w->CurrentMenu = -1;
        // AppDir tells the wizard where to find the editor program; the failing-build cases remove
        // or damage the file in app to make that lookup fail.
        AppDir = app;
        // EXPECT rather than ASSERT, because gtest's fatal assertions can only be used in
        // functions that return void.
        EXPECT_TRUE(InstallEditorProgram(app));
        return w;
    }

    // Opens folder + name in a new page (the page then is the current one).
    void Open(TMDIForm1Cls *w, const QString &name, const QString &folder = QString())
    {
        // Without a folder the page is loaded from the shared menus folder; the tab test passes
        // other_ to load a menu from a second folder.
        w->LoadMenuPage(name, folder.isEmpty() ? menus : folder, TLoadTarget::NewPage);
        // A fatal failure here returns only from Open, not from the test, so a caller that must
        // stop has to check for the failure itself.
        ASSERT_EQ(w->CurrentPage().MenuName, name);
    }

    // Each call replaces the previous wizard, and the unique_ptr assignment destroys the old one,
    // so every loop case starts on step 1 with fresh state; show() is used rather than a modal
    // run, so the test can drive it directly.
    TfrmEXEWizCls *Wizard(TMDIForm1Cls *w)
    {
        wizard = std::make_unique<TfrmEXEWizCls>(w);
        wizard->show();
        return wizard.get();
    }

    // Returns the one visible panel among steps 1 to 4, 0 if none is visible, and -1 if several
    // are: with panels 2 and 3 shown, visible becomes 2, then -1, and stays -1 after that.
    int VisibleStep() const
    {
        int visible = 0;
        for (int s = 1; s <= 4; ++s)
            if (wizard->Panels[s]->isVisible())
                visible = visible ? -1 : s;
        return visible;
    }

public:
    // The tests use the three path strings below; the QTemporaryDir objects keep the folders alive
    // and remove them afterwards.
    QTemporaryDir menus_, app_, out_, other_;
    QString menus, app, out;
    std::unique_ptr<TfrmEXEWizCls> wizard;
};

// The question boxes are compared by their opening words only, so these two strings hold the start
// of each question and the rest of the box may vary.
const QString LengthStart = QStringLiteral("For compatibility with all Microsoft\u00AE Windows\u00AE operating systems we "
                                           "recommend\nthe application name is no longer than eight characters.");
const QString SpaceStart = QStringLiteral("For compatibility with all Microsoft\u00AE Windows\u00AE operating systems we "
                                          "recommend\nthe application name does not contain spaces.");

} // namespace

// ---- Step 1: the program's name ------------------------------------------------------------

TEST_F(ExeWizTest, FormLoadOffersAutorunExeInTheCurrentMenusFolder)
{
    TMDIForm1Cls *w = Editor();
    WriteMenu(menus, "Main.mnu", "Main", qRgb(1, 2, 3));
    Open(w, "Main.mnu");
    TfrmEXEWizCls *wiz = Wizard(w);
    EXPECT_EQ(wiz->windowTitle(), QStringLiteral("Create Autorun Application"));
    // The wizard opens at a fixed size of 406 by 278.
    EXPECT_EQ(wiz->size(), QSize(406, 278));
    // The program name offered first is Autorun.exe in the folder of the current menu, not the
    // folder of the editor.
    EXPECT_EQ(wiz->Text11->text(), menus + "Autorun.exe");
    EXPECT_EQ(wiz->Step, 1);
    EXPECT_EQ(VisibleStep(), 1);
    // Back is hidden on step 1, and the forward button carries the Create Autorun caption until
    // step 2.
    EXPECT_FALSE(wiz->Command3000->isVisible());
    EXPECT_EQ(wiz->Command3001->text(), QStringLiteral("&Create Autorun >"));
}

// Each row types a name, queues answers to the questions and checks the boxes shown, the step
// reached and the name left in Text11.
TEST_F(ExeWizTest, ProgramNameChecksOnForward)
{
    struct Case {
        const char *typed;
        std::vector<int> answers;     // to the questions, in order
        QStringList starts;           // the boxes shown, by their first words
        int step;                     // where the wizard is afterwards
        const char *text;             // Text11 afterwards
    };
    const QString none;
    // Worked rows: "Abcdefgh" has 8 characters before ".exe" and is accepted as it is, while
    // "Abcdefghi" has 9 and is asked about. Cancel counts as No. A name that is both long and
    // spaced is asked about the length first, and No to that question ends the check before the
    // space question. The accented name passes, and the last two names get a warning and stay on
    // step 1.
    const std::vector<Case> cases = {
        {"", {}, {"You must specify a filename."}, 1, ""},
        {"Disc", {}, {}, 2, "Disc.exe"},
        {"DISC.EXE", {}, {}, 2, "DISC.EXE"},
        {"Abcdefgh.exe", {}, {}, 2, "Abcdefgh.exe"},           // 8 + ".exe" = 12: no question
        {"Abcdefgh", {}, {}, 2, "Abcdefgh.exe"},
        {"Abcdefghi.exe", {mrNo}, {LengthStart}, 1, "Abcdefghi.exe"},
        {"Abcdefghi", {mrCancel}, {LengthStart}, 1, "Abcdefghi.exe"},
        {"Abcdefghi.exe", {mrYes}, {LengthStart}, 2, "Abcdefghi.exe"},
        {"My Disc.exe", {mrNo}, {SpaceStart}, 1, "My Disc.exe"},
        {"My Disc.exe", {mrCancel}, {SpaceStart}, 1, "My Disc.exe"},
        {"My Disc.exe", {mrYes}, {SpaceStart}, 2, "My Disc.exe"},
        {"A long disc name", {mrYes, mrNo}, {LengthStart, SpaceStart}, 1, "A long disc name.exe"},
        {"A long disc name", {mrYes, mrYes}, {LengthStart, SpaceStart}, 2, "A long disc name.exe"},
        {"A long disc name", {mrNo}, {LengthStart}, 1, "A long disc name.exe"},
        // Autorun.inf names the program in Windows-1252.
        {"Caf\xc3\xa9.exe", {}, {}, 2, "Caf\xc3\xa9.exe"},
        {"\xd0\x9c\xd0\xb5\xd0\xbd\xd1\x8e", {}, {"The name of the autorun application"}, 1,
         "\xd0\x9c\xd0\xb5\xd0\xbd\xd1\x8e.exe"},
        {"\xe8\x8f\x9c\xe5\x8d\x95.exe", {}, {"The name of the autorun application"}, 1,
         "\xe8\x8f\x9c\xe5\x8d\x95.exe"},
    };
    TMDIForm1Cls *w = Editor();
    WriteMenu(menus, "Main.mnu", "Main", qRgb(1, 2, 3));
    Open(w, "Main.mnu");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // Answers are queued before the wizard runs and are used one per question, in the order
        // the questions are asked.
        TScopedMsgBoxRecorder boxes;
        for (int answer : c.answers)
            boxes.answer(answer);
        TfrmEXEWizCls *wiz = Wizard(w);
        // The names are typed in as UTF-8, so the rows above can hold characters outside ASCII.
        TypeInto(wiz->Text11, QString::fromUtf8(c.typed));
        Forward(wiz);
        const QStringList shown = Texts(boxes);
        // A fatal check on the count keeps the indexed loop below within both lists.
        ASSERT_EQ(shown.size(), c.starts.size()) << shown.join(" | ").toStdString();
        for (int i = 0; i < shown.size(); ++i)
            EXPECT_TRUE(shown[i].startsWith(c.starts[i])) << shown[i].toStdString();
        // Boxes that refuse the name are warnings, and the length and space questions are
        // confirmations.
        for (const auto &box : boxes.shown)
            EXPECT_EQ(box.kind, box.text.startsWith("You must") || box.text.startsWith("The name") ? mtWarning
                                                                                                 : mtConfirmation);
        EXPECT_EQ(wiz->Step, c.step);
        EXPECT_EQ(VisibleStep(), c.step);
        // ".exe" is added by Forward even when the wizard stays on step 1, so "Abcdefghi" reads
        // "Abcdefghi.exe" after No.
        EXPECT_EQ(wiz->Text11->text(), QString::fromUtf8(c.text));
        if (c.step == 2) {
            // On step 2, Label4 shows the program name, Back appears and the forward button
            // becomes Next.
            EXPECT_EQ(wiz->Label4->text(), QString::fromUtf8(c.text));
            EXPECT_TRUE(wiz->Command3000->isVisible());
            EXPECT_EQ(wiz->Command3001->text(), QStringLiteral("N&ext >"));
        }
    }
}

TEST_F(ExeWizTest, AFolderWithoutMenuFilesIsRefusedOnStepOne)
{
    TMDIForm1Cls *w = Editor();
    WriteMenu(menus, "Main.mnu", "Main", qRgb(1, 2, 3));
    Open(w, "Main.mnu");
    // The page stays open although its file is gone, and notes.txt leaves the folder with no .mnu
    // file, so the refusal comes from the folder listing on step 1's Forward.
    ASSERT_TRUE(QFile::remove(menus + "Main.mnu"));
    WriteBytes(menus + "notes.txt", "x");
    TScopedMsgBoxRecorder boxes;
    TfrmEXEWizCls *wiz = Wizard(w);
    Forward(wiz);
    EXPECT_EQ(Texts(boxes), QStringList{"No saved settings could be found."});
    EXPECT_EQ(boxes.shown.at(0).kind, mtWarning);
    EXPECT_EQ(wiz->Step, 1);
}

TEST_F(ExeWizTest, BrowseTakesTheChosenNameAndAlwaysEndsInExe)
{
    struct Case {
        QString before;
        QString chosen;      // empty: the author cancels
        QString after;
    };
    TMDIForm1Cls *w = Editor();
    WriteMenu(menus, "Main.mnu", "Main", qRgb(1, 2, 3));
    Open(w, "Main.mnu");
    // Even a cancelled Browse normalises the name: a trailing ".mnu" in lower case is swapped for
    // ".exe", an existing ".EXE" is kept, and anything else gets ".exe" added. A chosen ".mnu"
    // name is changed the same way.
    const std::vector<Case> cases = {
        {menus + "Main.mnu", QString(), menus + "Main.exe"},            // cancelled: ".mnu" goes, ".exe" comes
        {"Disc.EXE", QString(), "Disc.EXE"},
        {"Disc", QString(), "Disc.exe"},
        {"Main.MNU", QString(), "Main.MNU.exe"},                          // only ".mnu" as written is removed
        {"Main.mnu", out + "Disc.exe", out + "Disc.exe"},
        {"Main.mnu", out + "Menu.mnu", out + "Menu.exe"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.before.toStdString() + " / " + c.chosen.toStdString());
        TfrmEXEWizCls *wiz = Wizard(w);
        // The answer is queued before the click, because the dialog is recorded and answered when
        // Command11 opens it.
        TScopedFileDialogRecorder dialog;
        if (c.chosen.isEmpty())
            dialog.answerCancel();
        else
            dialog.answer(c.chosen);
        TypeInto(wiz->Text11, c.before);
        Click(wiz->Command11);
        EXPECT_EQ(wiz->Text11->text(), c.after);
        ASSERT_EQ(dialog.shown.size(), 1u);
        EXPECT_EQ(dialog.shown[0].title, QStringLiteral("Create Autorun Application"));
        EXPECT_EQ(dialog.shown[0].nameFilter, QStringLiteral("Autorun Application (*.exe)"));
        // A Save dialog is expected, the kind that asks before replacing an existing file, which
        // is what the Browse-overwrite test below relies on.
        EXPECT_EQ(dialog.shown[0].kind, TFileDialogRequest::Kind::Save);   // asks before replacing
    }
}

// ---- Step 2: the menus to include -----------------------------------------------------------

TEST_F(ExeWizTest, TheCurrentMenuComesFirstAndEveryOtherMenuFileOnce)
{
    TMDIForm1Cls *w = Editor();
    WriteMenu(menus, "Alpha.mnu", "Alpha", qRgb(1, 2, 3));
    WriteMenu(menus, "beta.MNU", "beta", qRgb(1, 2, 3));      // listed whatever the case of ".mnu"
    WriteMenu(menus, "Gamma.mnu", "Gamma", qRgb(1, 2, 3));
    WriteBytes(menus + "notes.txt", "not a menu");
    // The folder named folder.mnu checks that only files are listed, whatever their suffix.
    QDir(menus).mkdir("folder.mnu");                           // a folder is not a menu file
    Open(w, "Gamma.mnu");
    TfrmEXEWizCls *wiz = Wizard(w);
    Forward(wiz);
    ASSERT_EQ(wiz->Step, 2);
    // The first listed file takes the current one's place.
    EXPECT_EQ(Captions(wiz->CheckBoxes), (QStringList{"Gamma", "beta", "Alpha"}));
    EXPECT_EQ(wiz->CheckBoxCount, 3);
    // Box k (counting from 1) is named ChkOptn k and sits at y = 20k - 10, so it is 10, 30 and 50
    // for the three menus; only the current menu starts ticked.
    for (int k = 1; k <= 3; ++k) {
        QCheckBox *box = wiz->CheckBoxes[k - 1];
        EXPECT_EQ(box->objectName(), QStringLiteral("ChkOptn%1").arg(k));
        EXPECT_EQ(box->parentWidget(), wiz->pnlChkCon);
        EXPECT_EQ(box->x(), 8);
        EXPECT_EQ(box->y(), k * 20 - 10);
        EXPECT_EQ(box->width(), 348);
        EXPECT_EQ(box->isChecked(), k == 1);
    }
    // The holder panel grows with the count: 3 boxes give 3 * 20 + 16 = 76.
    EXPECT_EQ(wiz->pnlChkCon->height(), 3 * 20 + 16);

    // "Select All" ticks them all; Back and Forward make the boxes again (choices are lost).
    Click(wiz->Button1);
    for (auto *box : wiz->CheckBoxes)
        EXPECT_TRUE(box->isChecked());
    Back(wiz);
    EXPECT_EQ(wiz->Step, 1);
    Forward(wiz);
    ASSERT_EQ(wiz->CheckBoxCount, 3);
    // Leaving step 2 throws the ticks away: after Back and Forward, the boxes are made again with
    // only the first one ticked.
    EXPECT_FALSE(wiz->CheckBoxes[1]->isChecked());
}

TEST_F(ExeWizTest, TheCurrentMenuIsOfferedEvenWhenItsFileIsGoneButNotTicked)
{
    TMDIForm1Cls *w = Editor();
    WriteMenu(menus, "Alpha.mnu", "Alpha", qRgb(1, 2, 3));
    WriteMenu(menus, "Beta.mnu", "Beta", qRgb(1, 2, 3));
    WriteMenu(menus, "Main.mnu", "Main", qRgb(1, 2, 3));
    Open(w, "Main.mnu");
    // The page stays current while its file is deleted, so the current menu is no longer in the
    // folder listing.
    ASSERT_TRUE(QFile::remove(menus + "Main.mnu"));
    TfrmEXEWizCls *wiz = Wizard(w);
    Forward(wiz);
    ASSERT_EQ(wiz->Step, 2);
    // Every file of the folder is still offered (the first one is not lost to the current menu).
    EXPECT_EQ(Captions(wiz->CheckBoxes), (QStringList{"Main", "Alpha", "Beta"}));
    EXPECT_FALSE(wiz->CheckBoxes[0]->isChecked());
    // The box for the missing file is disabled, so neither a click nor Select All can tick it.
    EXPECT_FALSE(wiz->CheckBoxes[0]->isEnabled());
    Tick(wiz->CheckBoxes[0]);
    EXPECT_FALSE(wiz->CheckBoxes[0]->isChecked());
    Click(wiz->Button1);
    EXPECT_FALSE(wiz->CheckBoxes[0]->isChecked());
    EXPECT_TRUE(wiz->CheckBoxes[1]->isChecked());
    EXPECT_TRUE(wiz->CheckBoxes[2]->isChecked());
}

TEST_F(ExeWizTest, NothingCheckedStaysOnStepTwo)
{
    TMDIForm1Cls *w = Editor();
    WriteMenu(menus, "Main.mnu", "Main", qRgb(1, 2, 3));
    Open(w, "Main.mnu");
    TfrmEXEWizCls *wiz = Wizard(w);
    Forward(wiz);
    ASSERT_EQ(wiz->Step, 2);
    // Tick toggles the box, so this unticks the only menu and leaves nothing to include.
    Tick(wiz->CheckBoxes[0]);
    ASSERT_FALSE(wiz->CheckBoxes[0]->isChecked());
    TScopedMsgBoxRecorder boxes;
    Forward(wiz);
    EXPECT_EQ(Texts(boxes), QStringList{"You must select your saved settings file."});
    // An empty choice is an error box, unlike the warnings of step 1.
    EXPECT_EQ(boxes.shown.at(0).kind, mtError);
    EXPECT_EQ(wiz->Step, 2);
    EXPECT_EQ(VisibleStep(), 2);
}

TEST_F(ExeWizTest, MoreThanAHundredMenusAreRefusedBeforeBuilding)
{
    TMDIForm1Cls *w = Editor();
    // Only m000 is a real menu; m001 to m100, named with the number padded to three digits, are
    // four-byte files that are listed only because of their suffix.
    WriteMenu(menus, "m000.mnu", "Main", qRgb(1, 2, 3));
    for (int k = 1; k <= 100; ++k)
        ASSERT_TRUE(WriteBytes(menus + QStringLiteral("m%1.mnu").arg(k, 3, 10, QLatin1Char('0')), "menu"));
    Open(w, "m000.mnu");
    TfrmEXEWizCls *wiz = Wizard(w);
    TypeInto(wiz->Text11, out + "Disc.exe");
    Forward(wiz);
    ASSERT_EQ(wiz->CheckBoxCount, 101);
    // Select All ticks all 101 boxes, one over the limit.
    Click(wiz->Button1);
    {
        TScopedMsgBoxRecorder boxes;
        Forward(wiz);
        ASSERT_EQ(boxes.shown.size(), 1u);
        // The limit is checked when leaving step 2, before any building, so the wizard stays on
        // step 2.
        EXPECT_TRUE(boxes.shown[0].text.contains("at most 100 menus")) << boxes.shown[0].text.toStdString();
        EXPECT_EQ(wiz->Step, 2);
    }
    // One fewer is accepted.
    Tick(wiz->CheckBoxes[100]);
    Forward(wiz);
    EXPECT_EQ(wiz->Step, 3);
    EXPECT_EQ(wiz->RadioCount, 100);
    // Reaching step 3 builds nothing; the program is written only by step 3's Forward.
    EXPECT_FALSE(QFileInfo::exists(out + "Disc.exe"));
}

// ---- Steps 3 and 4: the default menu and the build ----------------------------------------

TEST_F(ExeWizTest, TheDefaultMenuIsPackedFirstAndTheFirstCheckedTakesItsPlace)
{
    TMDIForm1Cls *w = Editor();
    WriteMenu(menus, "Alpha.mnu", "Alpha", qRgb(1, 2, 3));
    WriteMenu(menus, "Beta.mnu", "Beta", qRgb(4, 5, 6));
    WriteMenu(menus, "Gamma.mnu", "Gamma", qRgb(7, 8, 9));
    WriteMenu(menus, "Delta.mnu", "Delta", qRgb(7, 8, 9));
    Open(w, "Gamma.mnu");
    TfrmEXEWizCls *wiz = Wizard(w);
    TypeInto(wiz->Text11, out + "Disc.exe");
    Forward(wiz);
    ASSERT_EQ(Captions(wiz->CheckBoxes), (QStringList{"Gamma", "Beta", "Delta", "Alpha"}));
    // Tick toggles, so this ticks Beta, which started unticked; Gamma stays ticked from the start.
    Tick(wiz->CheckBoxes[1]);   // Beta
    Tick(wiz->CheckBoxes[3]);   // Alpha; Delta stays out
    Forward(wiz);
    ASSERT_EQ(wiz->Step, 3);
    EXPECT_EQ(Captions(wiz->RadioButtons), (QStringList{"Gamma", "Beta", "Alpha"}));
    // IncludedMenus counts from 1 in radio order, Gamma, Beta, Alpha, and the entry after the last
    // one is empty.
    EXPECT_EQ(wiz->IncludedMenus[1], "Gamma");
    EXPECT_EQ(wiz->IncludedMenus[3], "Alpha");
    EXPECT_TRUE(wiz->IncludedMenus[4].isEmpty());
    for (int k = 1; k <= 3; ++k) {
        QRadioButton *radio = wiz->RadioButtons[k - 1];
        EXPECT_EQ(radio->objectName(), QStringLiteral("RadOptn%1").arg(k));
        EXPECT_EQ(radio->geometry().topLeft(), QPoint(8, k * 20 - 10));
        EXPECT_EQ(radio->width(), 348);
        EXPECT_EQ(radio->isChecked(), k == 1);
    }
    EXPECT_EQ(wiz->pnlOptnCon->height(), 3 * 20 + 16);
    // The third radio makes Alpha the default.
    Tick(wiz->RadioButtons[2]);   // Alpha is the default
    ASSERT_TRUE(wiz->RadioButtons[2]->isChecked());

    TScopedMsgBoxRecorder boxes;
    Forward(wiz);
    EXPECT_TRUE(boxes.shown.empty()) << Texts(boxes).join(" | ").toStdString();
    EXPECT_EQ(wiz->Step, 4);
    EXPECT_EQ(VisibleStep(), 4);
    // Forward is disabled on the last page, so the build cannot run twice.
    EXPECT_FALSE(wiz->Command3001->isEnabled());
    EXPECT_EQ(wiz->Label4->text(), QStringLiteral("Disc.exe"));
    // Packing swaps the default with the first included menu: Gamma, Beta, Alpha becomes Alpha,
    // Beta, Gamma, and PackFiles also counts from 1.
    EXPECT_EQ(PackFiles[1], menus + "Alpha.mnu");
    EXPECT_EQ(PackFiles[2], menus + "Beta.mnu");
    EXPECT_EQ(PackFiles[3], menus + "Gamma.mnu");
    EXPECT_TRUE(PackFiles[4].isEmpty());

    const QByteArray program = FileBytes(out + "Disc.exe");
    const TPackage package = ReadPackage(program);
    ASSERT_TRUE(package.valid) << package.why.toStdString();
    // The program starts with the runtime image taken from the editor program in app, and the
    // package begins right after it.
    const QByteArray image = RuntimeImageOf(app + QString::fromLatin1(EditorProgramFileName));
    ASSERT_FALSE(image.isEmpty());
    EXPECT_EQ(package.start, image.size());
    EXPECT_TRUE(program.left(image.size()) == image);
    // Each packed entry holds the bare file name and the exact bytes of that menu file, in
    // PackFiles order.
    ASSERT_EQ(package.files.size(), 3u);
    const char *order[] = {"Alpha.mnu", "Beta.mnu", "Gamma.mnu"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(package.files[i].name, QByteArray(order[i]));
        EXPECT_TRUE(package.files[i].data == FileBytes(menus + order[i])) << order[i];
    }
    // Autorun.inf is written next to the program, with CRLF line ends, and names the program for
    // both open and icon.
    EXPECT_EQ(FileBytes(out + "Autorun.inf"), QByteArray("[autorun]\r\nopen=Disc.exe\r\nicon=Disc.exe\r\n"));
    EXPECT_TRUE(QFileInfo(out + "Disc.exe").isExecutable());
}

TEST_F(ExeWizTest, ANameWithoutFolderGoesIntoTheCurrentMenusFolder)
{
    TMDIForm1Cls *w = Editor();
    WriteMenu(menus, "Main.mnu", "Main", qRgb(1, 2, 3));
    Open(w, "Main.mnu");
    TfrmEXEWizCls *wiz = Wizard(w);
    // A name without a folder is resolved against the current menu's folder.
    TypeInto(wiz->Text11, "Disc");
    // The first Forward reaches step 2, the second reaches step 3, and the third builds into the
    // menus folder.
    Forward(wiz);
    Forward(wiz);
    Forward(wiz);
    EXPECT_EQ(wiz->Step, 4);
    EXPECT_TRUE(ReadPackage(FileBytes(menus + "Disc.exe")).valid);
    EXPECT_EQ(FileBytes(menus + "Autorun.inf"), QByteArray("[autorun]\r\nopen=Disc.exe\r\nicon=Disc.exe\r\n"));
}

TEST_F(ExeWizTest, EnterGoesOnForwardAndOnTheLastPageCloses)
{
    // Enter reaches the widget with the focus and, when that takes no Enter, the default button.
    // After each step forward the forward button keeps both; on the last page, where it is
    // disabled, Close has them, so Enter closes the wizard.
    TMDIForm1Cls *w = Editor();
    WriteMenu(menus, "Main.mnu", "Main", qRgb(1, 2, 3));
    Open(w, "Main.mnu");
    TfrmEXEWizCls *wiz = Wizard(w);
    TypeInto(wiz->Text11, out + "Disc.exe");
    TScopedMsgBoxRecorder boxes;
    // Each Enter moves forward, and after it the forward button must again hold both the focus and
    // the default, or the next Enter would go elsewhere.
    for (int step : {2, 3}) {
        PressEnter(wiz);
        EXPECT_EQ(wiz->Step, step);
        EXPECT_EQ(VisibleStep(), step);
        EXPECT_EQ(wiz->focusWidget(), wiz->Command3001);
        EXPECT_TRUE(wiz->Command3001->isDefault());
        EXPECT_FALSE(wiz->Command3000->isDefault());
    }
    // Back is a click; Enter after it goes forward again.
    Back(wiz);
    EXPECT_EQ(wiz->Step, 2);
    PressEnter(wiz);
    EXPECT_EQ(wiz->Step, 3);

    PressEnter(wiz);
    EXPECT_TRUE(boxes.shown.empty()) << Texts(boxes).join(" | ").toStdString();
    EXPECT_EQ(wiz->Step, 4);
    EXPECT_TRUE(ReadPackage(FileBytes(out + "Disc.exe")).valid);
    // On the last page the disabled forward button hands the focus and the default to Close
    // (Command1).
    EXPECT_EQ(wiz->focusWidget(), wiz->Command1);
    EXPECT_TRUE(wiz->Command1->isDefault());
    PressEnter(wiz);
    // The Enter on Close hides the wizard.
    EXPECT_FALSE(wiz->isVisible());
}

// The keys of the author's keyboard on an X server, the wizard in front with the focus the window
// manager gave it (tests/scripts/xvfb_editor_wizard_keys.sh; skipped elsewhere).
TEST_F(ExeWizTest, OnScreenEnterGoesForwardEachTimeAndAltAGoesBack)
{
    // NoRealInput gives a reason when real keys cannot be sent, and the test is then skipped with
    // that reason.
    if (const QString why = NoRealInput(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    TMDIForm1Cls *w = Editor();
    WriteMenu(menus, "Main.mnu", "Main", qRgb(1, 2, 3));
    Open(w, "Main.mnu");
    TfrmEXEWizCls *wiz = Wizard(w);
    // Real keys reach only the window that has the focus, so the wizard has to be in front first.
    ASSERT_TRUE(InFront(wiz));
    TypeInto(wiz->Text11, out + "Disc.exe");
    TScopedMsgBoxRecorder boxes;
    // RealKeys sends the keys; WaitFor is reached only if sending worked, and it polls until the
    // wizard shows the expected step.
    const auto after = [wiz](const char *keys, int step) {
        return RealKeys(QLatin1String(keys)) && WaitFor([wiz, step] { return wiz->Step == step; });
    };
    EXPECT_TRUE(after("Return", 2));
    EXPECT_TRUE(after("Return", 3));
    // Alt+A has to act as Back, taking step 3 back to step 2.
    EXPECT_TRUE(after("alt+a", 2));
    EXPECT_TRUE(after("Return", 3));
    EXPECT_TRUE(after("Return", 4));
    EXPECT_TRUE(ReadPackage(FileBytes(out + "Disc.exe")).valid);
    ASSERT_TRUE(RealKeys(QStringLiteral("Return")));   // Close, on the last page
    EXPECT_TRUE(WaitFor([wiz] { return !wiz->isVisible(); }));
    EXPECT_TRUE(boxes.shown.empty()) << Texts(boxes).join(" | ").toStdString();
}

// Builds that fail or are refused: reported, the old program kept byte for byte, no success page,
// no "Autorun.inf" claimed. Forward stays disabled with the focus on Back, so a stray Enter builds
// nothing; once the cause is gone, Back and forward again build.
TEST_F(ExeWizTest, AFailedBuildKeepsTheOldProgramAndBuildsAgainOnlyAfterBackAndForward)
{
    // Each case breaks something after step 3 is reached, checks the boxes, mends it, and expects
    // the retry to build; oldProgramThere says whether the old Disc.exe should still exist after
    // the failure.
    struct Case {
        const char *name;
        std::function<void(ExeWizTest &)> breakIt;
        std::vector<int> answers;
        QStringList messages;    // first words of each box
        std::function<void(ExeWizTest &)> mendIt;
        std::vector<int> retryAnswers;
        bool oldProgramThere;
    };
    // In the first three cases this box follows the specific message and is the last one shown.
    const QString compileFailed = QStringLiteral("Error, application compile failed");
    // Case 2 writes a file that has the name of the editor program but not its layout, so no
    // runtime image can be read from it.
    const std::vector<Case> cases = {
        {"no editor program",
         [](ExeWizTest &t) { QFile::remove(t.app + QString::fromLatin1(EditorProgramFileName)); }, {},
         {"The wizard cannot locate the Menu Editor", compileFailed},
         [](ExeWizTest &t) { InstallEditorProgram(t.app); }, {mrYes}, true},
        {"editor program without runtime block",
         [](ExeWizTest &t) { WriteBytes(t.app + QString::fromLatin1(EditorProgramFileName), QByteArray(64, 'E') + U32(8)); },
         {}, {"Could not retrieve menu executable", compileFailed},
         [](ExeWizTest &t) { InstallEditorProgram(t.app); }, {mrYes}, true},
        {"a packed menu removed after step 2",
         [](ExeWizTest &t) { QFile::rename(t.menus + "Beta.mnu", t.menus + "Beta.bak"); }, {},
         {"Could not find all files.", compileFailed},
         [](ExeWizTest &t) { QFile::rename(t.menus + "Beta.bak", t.menus + "Beta.mnu"); }, {mrYes}, true},
        {"Autorun.inf cannot be written",
         [](ExeWizTest &t) {
             // Case 4 removes the old program and makes Autorun.inf a folder, so the program can
             // be built but the inf file cannot be written, and no old program is left to compare.
             QFile::remove(t.out + "Disc.exe");
             QDir(t.out).mkdir("Autorun.inf");
         },
         {}, {"The autorun application was created, but Autorun.inf could not be written"},
         [](ExeWizTest &t) { QDir(t.out).rmdir("Autorun.inf"); }, {mrYes}, false},
    };
    // Each case starts with these bytes in Disc.exe so a failed build can be shown to leave them
    // untouched.
    const QByteArray oldProgram("an older autorun program");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TMDIForm1Cls *w = Editor();
        WriteMenu(menus, "Main.mnu", "Main", qRgb(1, 2, 3));
        WriteMenu(menus, "Beta.mnu", "Beta", qRgb(1, 2, 3));
        // out is shared by all cases of this test, so an Autorun.inf from the previous case's
        // successful retry is removed first.
        QFile::remove(out + "Autorun.inf");
        ASSERT_TRUE(WriteBytes(out + "Disc.exe", oldProgram));
        Open(w, "Main.mnu");
        TfrmEXEWizCls *wiz = Wizard(w);
        TypeInto(wiz->Text11, out + "Disc.exe");
        Forward(wiz);
        // Select All ticks both menus, so Beta and Main are both packed.
        Click(wiz->Button1);
        Forward(wiz);
        ASSERT_EQ(wiz->Step, 3);
        Tick(wiz->RadioButtons[1]);   // Beta as default
        // The damage is done only after step 2, so Beta is already chosen when its file
        // disappears.
        c.breakIt(*this);
        {
            TScopedMsgBoxRecorder boxes;
            for (int answer : c.answers)
                boxes.answer(answer);
            Forward(wiz);
            const QStringList shown = Texts(boxes);
            ASSERT_EQ(shown.size(), c.messages.size()) << shown.join(" | ").toStdString();
            for (int i = 0; i < shown.size(); ++i)
                EXPECT_TRUE(shown[i].startsWith(c.messages[i])) << shown[i].toStdString();
            // Whatever boxes come before it, the last box of a failed build is an error.
            EXPECT_EQ(boxes.shown.back().kind, mtError);
        }
        EXPECT_EQ(wiz->Step, 3);
        EXPECT_EQ(VisibleStep(), 3);
        EXPECT_FALSE(wiz->Command3001->isEnabled());
        // The focus goes to Back (Command3000), so a stray Enter does not reach the disabled
        // forward button.
        EXPECT_EQ(wiz->focusWidget(), wiz->Command3000);
        EXPECT_TRUE(wiz->RadioButtons[1]->isChecked());   // the author's default is kept
        const QByteArray afterFailure = FileBytes(out + "Disc.exe");
        if (c.oldProgramThere) {
            EXPECT_EQ(afterFailure, oldProgram);
        }
        // isFile is used rather than exists, because in case 4 Autorun.inf is the folder made to
        // block it.
        EXPECT_FALSE(QFileInfo(out + "Autorun.inf").isFile());
        // Files only, hidden ones included: no temporary file may be left in out, and the
        // Autorun.inf folder is not counted.
        const QStringList leftovers = QDir(out).entryList(QDir::Files | QDir::Hidden);
        for (const QString &file : leftovers)
            EXPECT_TRUE(file == "Disc.exe") << "left behind: " << file.toStdString();
        {
            // A stray Enter, and a click on the disabled forward button: nothing is built again.
            TScopedMsgBoxRecorder boxes;
            PressEnter(wiz);
            Forward(wiz);
            EXPECT_TRUE(boxes.shown.empty()) << Texts(boxes).join(" | ").toStdString();
            EXPECT_EQ(wiz->Step, 3);
            EXPECT_TRUE(wiz->isVisible());
            EXPECT_EQ(FileBytes(out + "Disc.exe"), afterFailure);
        }

        // Mended: back, forward again with the same choices, and forward builds.
        c.mendIt(*this);
        Back(wiz);
        EXPECT_EQ(wiz->Step, 2);
        EXPECT_TRUE(wiz->Command3001->isEnabled());
        // The boxes and the radios are made again on the way forward, so Select All and the Beta
        // default have to be chosen again.
        Click(wiz->Button1);
        Forward(wiz);
        ASSERT_EQ(wiz->Step, 3);
        EXPECT_TRUE(wiz->Command3001->isEnabled());
        Tick(wiz->RadioButtons[1]);
        TScopedMsgBoxRecorder boxes;
        // A Disc.exe exists in every case here, the old one or the one built in case 4, so Yes
        // answers the overwrite question.
        for (int answer : c.retryAnswers)
            boxes.answer(answer);
        Forward(wiz);
        EXPECT_EQ(wiz->Step, 4) << Texts(boxes).join(" | ").toStdString();
        const TPackage package = ReadPackage(FileBytes(out + "Disc.exe"));
        ASSERT_TRUE(package.valid) << package.why.toStdString();
        ASSERT_EQ(package.files.size(), 2u);
        // Beta, the default, is packed first, and Main takes its place.
        EXPECT_EQ(package.files[0].name, QByteArray("Beta.mnu"));
        EXPECT_EQ(package.files[1].name, QByteArray("Main.mnu"));
        EXPECT_EQ(FileBytes(out + "Autorun.inf"), QByteArray("[autorun]\r\nopen=Disc.exe\r\nicon=Disc.exe\r\n"));
        // The wizard is destroyed before the next case makes a new editor.
        wizard.reset();
    }
}

TEST_F(ExeWizTest, NotReplacingTheOldProgramIsTheAuthorsChoiceNotAFailure)
{
    const QByteArray oldProgram("an older autorun program");
    // No and Cancel are both treated as declining the overwrite.
    for (int declined : {mrNo, mrCancel}) {
        SCOPED_TRACE(declined);
        TMDIForm1Cls *w = Editor();
        WriteMenu(menus, "Main.mnu", "Main", qRgb(1, 2, 3));
        ASSERT_TRUE(WriteBytes(out + "Disc.exe", oldProgram));
        QFile::remove(out + "Autorun.inf");
        Open(w, "Main.mnu");
        TfrmEXEWizCls *wiz = Wizard(w);
        TypeInto(wiz->Text11, out + "Disc.exe");
        Forward(wiz);
        Forward(wiz);
        ASSERT_EQ(wiz->Step, 3);
        {
            TScopedMsgBoxRecorder boxes;
            boxes.answer(declined);
            Forward(wiz);
            // The question only: no error follows the author's answer.
            EXPECT_EQ(Texts(boxes), QStringList{"File exists, do you wish to overwrite it?"});
        }
        EXPECT_EQ(wiz->Step, 3);
        EXPECT_EQ(VisibleStep(), 3);
        // Declining leaves the wizard on step 3 with the forward button disabled, exactly as a
        // failed build does, but with no error box.
        EXPECT_FALSE(wiz->Command3001->isEnabled());
        EXPECT_EQ(FileBytes(out + "Disc.exe"), oldProgram);
        EXPECT_FALSE(QFileInfo::exists(out + "Autorun.inf"));

        // Asked again after back and forward, Yes replaces it.
        Back(wiz);
        Forward(wiz);
        ASSERT_EQ(wiz->Step, 3);
        TScopedMsgBoxRecorder boxes;
        boxes.answer(mrYes);
        Forward(wiz);
        EXPECT_EQ(wiz->Step, 4);
        EXPECT_EQ(Texts(boxes), QStringList{"File exists, do you wish to overwrite it?"});
        EXPECT_TRUE(ReadPackage(FileBytes(out + "Disc.exe")).valid);
        wizard.reset();
    }
}

TEST_F(ExeWizTest, AnExistingProgramChosenWithBrowseIsNotAskedAboutAgain)
{
    TMDIForm1Cls *w = Editor();
    WriteMenu(menus, "Main.mnu", "Main", qRgb(1, 2, 3));
    ASSERT_TRUE(WriteBytes(out + "Disc.exe", "an older autorun program"));
    ASSERT_TRUE(WriteBytes(out + "Other.exe", "another program"));
    Open(w, "Main.mnu");

    struct Case {
        const char *what;
        // Each case makes a new wizard that first goes through Browse, whose Save dialog has
        // already asked about replacing the chosen file.
        QString chosen;     // what Browse answers (its dialog asked about an existing file)
        QString typedAfter; // what the author types afterwards (empty: nothing)
        QStringList boxes;  // shown by Forward on step 3
    };
    const QString exists = QStringLiteral("File exists, do you wish to overwrite it?");
    const Case cases[] = {
        {"chosen, then built", out + "Disc.exe", QString(), {}},
        {"chosen, then another existing name typed", out + "Disc.exe", out + "Other.exe", {exists}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TfrmEXEWizCls *wiz = Wizard(w);
        {
            // The dialog recorder is scoped to the Browse click, so it is gone before the build.
            TScopedFileDialogRecorder dialog;
            dialog.answer(c.chosen);
            Click(wiz->Command11);
        }
        if (!c.typedAfter.isEmpty())
            TypeInto(wiz->Text11, c.typedAfter);
        Forward(wiz);
        Forward(wiz);
        ASSERT_EQ(wiz->Step, 3);
        TScopedMsgBoxRecorder boxes;
        boxes.answer(mrYes);
        Forward(wiz);
        // A file chosen through Browse is not asked about again, but once another existing name is
        // typed over it, the wizard asks again.
        EXPECT_EQ(Texts(boxes), c.boxes);
        EXPECT_EQ(wiz->Step, 4);
        // The program is built under the last name in Text11: the typed one if there is one,
        // otherwise the chosen one.
        const QString built = c.typedAfter.isEmpty() ? c.chosen : c.typedAfter;
        EXPECT_TRUE(ReadPackage(FileBytes(built)).valid);
        wizard.reset();
    }
}

// ---- The Create Autorun EXE command ----------------------------------------------------------

TEST_F(ExeWizTest, WithoutAnOpenMenuTheCommandOnlyExplains)
{
    TMDIForm1Cls *w = Editor();
    TScopedMsgBoxRecorder boxes;
    bool wizardShown = false;
    // If the wizard were opened modally, the watcher would record it and reject it at once, so the
    // test cannot hang.
    TModalWatcher watcher;
    watcher.on<TfrmEXEWizCls>([&](TfrmEXEWizCls *wiz) {
        wizardShown = true;
        wiz->reject();
    });
    w->mnuCreateEXE->trigger();
    EXPECT_EQ(Texts(boxes), QStringList{"Please open a menu you wish to create an application from first."});
    EXPECT_EQ(boxes.shown.at(0).kind, mtInformation);
    EXPECT_FALSE(wizardShown);

    // A closed page is no open menu either.
    WriteMenu(menus, "Main.mnu", "Main", qRgb(1, 2, 3));
    Open(w, "Main.mnu");
    // After the only page is closed, the command still shows just the explanation.
    w->CloseMenuPage();
    boxes.shown.clear();
    w->mnuCreateEXE->trigger();
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_FALSE(wizardShown);
}

TEST_F(ExeWizTest, ChangedMenusAreOfferedForSavingAndTheFrontPageStaysCurrent)
{
    TMDIForm1Cls *w = Editor();
    WriteMenu(menus, "Alpha.mnu", "Alpha", qRgb(1, 2, 3));
    // Beta is put in a second folder so the wizard's default name and menu list show which page it
    // works from.
    WriteMenu(other_.path() + '/', "Beta.mnu", "Beta", qRgb(1, 2, 3));
    WriteMenu(menus, "Gamma.mnu", "Gamma", qRgb(1, 2, 3));
    Open(w, "Alpha.mnu");
    Open(w, "Beta.mnu", other_.path() + '/');
    Open(w, "Gamma.mnu");
    // Page 2 in front, pages 1 and 3 changed.
    QTabBar *bar = w->PageControl1->tabBar();
    // Tab index 1 is page 2, because pages count from 1.
    Click(bar, bar->tabRect(1).center());
    ASSERT_EQ(w->CurrentMenu, 2);
    // MenuRecords is indexed by page number; pages 1 and 3 are marked as changed and page 2, the
    // page in front, is not.
    w->MenuRecords[1].Modified = 1;
    w->MenuRecords[3].Modified = 1;

    // Seen collects what the modal callback found, since the wizard is gone when
    // CreateAutorunClick returns.
    struct Seen {
        bool shown = false;
        int current = 0;
        QString text;
        QStringList boxes;
    } seen;
    {
    TModalWatcher watcher;
    // Inside the modal run: the name offered and the current page are recorded, one Forward lists
    // the menus of that page's folder, and Close ends the wizard.
    watcher.on<TfrmEXEWizCls>([&](TfrmEXEWizCls *wiz) {
        seen.shown = true;
        seen.current = w->CurrentMenu;
        seen.text = wiz->Text11->text();
        Forward(wiz);
        seen.boxes = Captions(wiz->CheckBoxes);
        Click(wiz->Command1);
    });
    {
        // Cancel at the first question ends the questions; the wizard still opens.
        TScopedMsgBoxRecorder boxes;
        // Cancel answers the question about Alpha.mnu, page 1, and the questions stop there.
        boxes.answer(mrCancel);
        w->CreateAutorunClick();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text,
                  QStringLiteral("Your autorun application will be created using the last saved\ncopy of your menu/s, do "
                                 "you want to save your changes to\nAlpha.mnu now?"));
        EXPECT_EQ(boxes.shown[0].kind, mtWarning);
        EXPECT_EQ(boxes.shown[0].buttons, mbYesNoCancel);
    }
    ASSERT_TRUE(seen.shown);
    // The wizard works from the page in front, and it is current again afterwards.
    EXPECT_EQ(seen.current, 2);
    // The wizard worked from page 2: its folder is other_, and Beta is its only menu.
    EXPECT_EQ(seen.text, other_.path() + "/Autorun.exe");
    EXPECT_EQ(seen.boxes, QStringList{"Beta"});
    EXPECT_EQ(w->CurrentMenu, 2);
    // Both the current-menu number and the page shown agree on page 2 after the wizard.
    EXPECT_EQ(TMDIForm1Cls::PageTag(w->PageControl1->currentWidget()), 2);
    }

    // No to the first, Yes to the second: the second is saved before the wizard opens.
    seen = Seen();
    const QByteArray before = FileBytes(menus + "Gamma.mnu");
    // Gamma's file is deleted so that only a save can bring it back; the check below proves the
    // Yes answer wrote it.
    QFile::remove(menus + "Gamma.mnu");
    TModalWatcher watcher2;
    watcher2.on<TfrmEXEWizCls>([&](TfrmEXEWizCls *wiz) {
        seen.shown = true;
        seen.current = w->CurrentMenu;
        Click(wiz->Command1);
    });
    TScopedMsgBoxRecorder boxes;
    // The answers go in page order: No to Alpha, then Yes to Gamma.
    boxes.answer(mrNo);
    boxes.answer(mrYes);
    w->CreateAutorunClick();
    // (the save may add notes of its own after the second question)
    ASSERT_GE(boxes.shown.size(), 2u);
    EXPECT_TRUE(boxes.shown[0].text.endsWith("Alpha.mnu now?"));
    EXPECT_TRUE(boxes.shown[1].text.endsWith("Gamma.mnu now?"));
    // Boxes after the second one may come from the save itself, but none of them may be a third
    // question.
    for (std::size_t i = 2; i < boxes.shown.size(); ++i)
        EXPECT_FALSE(boxes.shown[i].text.startsWith("Your autorun application")) << boxes.shown[i].text.toStdString();
    EXPECT_TRUE(QFileInfo::exists(menus + "Gamma.mnu"));
    // Only the saved page has its changed flag cleared; Alpha, answered No, stays changed.
    EXPECT_EQ(w->MenuRecords[3].Modified, 0);
    EXPECT_EQ(w->MenuRecords[1].Modified, 1);
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.current, 2);
    EXPECT_EQ(w->CurrentMenu, 2);
    // The recorded bytes show that Gamma.mnu existed before it was deleted.
    EXPECT_FALSE(before.isEmpty());
}

TEST_F(ExeWizTest, AnsweringNoPacksTheLastSavedCopyAndYesPacksTheEdit)
{
    struct TCase {
        const char *what;
        int answer;
        bool editPacked;
    };
    const TCase cases[] = {{"No", mrNo, false}, {"Yes", mrYes, true}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        TMDIForm1Cls *w = Editor();
        WriteMenu(menus, "Main.mnu", "Saved caption", qRgb(1, 2, 3));
        const QByteArray saved = FileBytes(menus + "Main.mnu");
        Open(w, "Main.mnu");
        // The caption is changed only in memory and marked as modified, so the file on disc still
        // holds the saved caption.
        w->CurrentPage().MenuCaption = "Edited caption";
        w->CurrentPage().Modified = 1;
        // With no old program, the build asks no overwrite question, and the one queued answer
        // goes to the save question.
        QFile::remove(out + "Disc.exe");

        int reached = 0;
        TModalWatcher watcher;
        // Inside the modal run: one Forward for each of the three steps, so the build happens
        // before the step is recorded and the wizard is closed.
        watcher.on<TfrmEXEWizCls>([&](TfrmEXEWizCls *wiz) {
            TypeInto(wiz->Text11, out + "Disc.exe");
            Forward(wiz);
            Forward(wiz);
            Forward(wiz);
            reached = wiz->Step;
            Click(wiz->Command1);
        });
        TScopedMsgBoxRecorder boxes;
        boxes.answer(c.answer);
        w->CreateAutorunClick();
        ASSERT_FALSE(boxes.shown.empty());
        EXPECT_TRUE(boxes.shown[0].text.endsWith("Main.mnu now?"));
        // Step 4 shows the build succeeded with the answer given.
        ASSERT_EQ(reached, 4);

        const TPackage package = ReadPackage(FileBytes(out + "Disc.exe"));
        ASSERT_TRUE(package.valid) << package.why.toStdString();
        ASSERT_EQ(package.files.size(), 1u);
        const QByteArray &packed = package.files[0].data;
        EXPECT_EQ(packed.contains("Edited caption"), c.editPacked);
        EXPECT_EQ(packed.contains("Saved caption"), !c.editPacked);
        // What is packed is the file as it is on the disc: untouched by No, rewritten by Yes.
        EXPECT_EQ(packed, FileBytes(menus + "Main.mnu"));
        EXPECT_EQ(packed == saved, !c.editPacked);
        // Only Yes saves, which clears the changed flag; after No the edit is still pending.
        EXPECT_EQ(w->CurrentPage().Modified, c.editPacked ? 0 : 1);
    }
}
