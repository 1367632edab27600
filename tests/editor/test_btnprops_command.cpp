// Button Properties, command, flags, viewer, position and OK, driven by real events: OK's checks
// in their order with the author's answers, what OK stores, the after-action interlocks, the
// viewer fields with Retrieve, and the position edits.
#include "btnprops_test_support.h"

#include "Beep.h"
#include "Shell.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QToolButton>

using namespace btnprops_test;

namespace {

// Expected when a graphical button has no Up picture at OK; the first case shows it keeps the
// dialog open even though an Active picture is set.
const QString NoUpPicture = QStringLiteral("You must have at least one default Up image for a graphical button.");
// Asked when the accessory text, counted as stored, exceeds 2048 characters; Yes keeps the first
// 2048 and closes, while No and Cancel leave the dialog open with the text as typed.
const QString TooLong = QStringLiteral(
    "Your Accessory Text is greater than the maximum length, only the first 2048 characters will be retained. "
    "Continue?");
// Shown first when %CD% appears in the command, followed by Corrected in the same OK; the dialog
// then stays open with the command field rewritten.
const QString CurrentDriveMisused = QStringLiteral(
    "The %CD% variable is only used in Commandline Arguments, not in the command. Please read Help closely "
    "regarding the proper use of Commandline Arguments and the %CD% variable.");
const QString Corrected = QStringLiteral(
    "Autorun Vireldo Menu Editor has attempted to correct the command, please check and adjust if necessary.");
// Asked when the chosen shortcut is already held by another button; Yes and No both store "none"
// and close, and only Cancel keeps the dialog open.
const QString ShortcutTaken = QStringLiteral(
    "The selected keyboard shortcut is already in use by another button, it will therefore be set to \"none\". "
    "Continue?");
// Asked when a state holds more than one frame but the animation mode is the default; No goes on
// to store, while Yes and Cancel return to the dialog.
const QString FramesNotAnimated = QStringLiteral(
    "You currently have animation frames for this button, but\nimage animation is set to \"Do Not Animate "
    "Images\".\nWould you like to return to change this now?");

} // namespace

// Each case adds a graphical button holding shortcut Q, then the button under test with command
// old.exe, queues the answers, opens the dialog, applies the edit and clicks OK once, comparing
// the message texts in the order they appeared.
TEST_F(ButtonPropertiesTest, OkChecksInOrderWithTheAuthorsAnswers)
{
    struct Case {
        const char *name;
        // Passed to AddButton, so it decides which checks of OK apply.
        int type;
        std::function<void(TAVButton &)> button;          // the stored button before opening
        std::function<void(TfrmPropertiesCls *)> edit;    // what the author does in the dialog
        std::vector<int> answers;                         // to the questions, in order
        // Whether OK accepts and hides the dialog; when false the loop closes it with Command1001
        // afterwards.
        bool closes;
        // Texts of every message box in the order shown; an empty list means OK asked nothing.
        QStringList messages;
        std::function<void(const TAVButton &, TfrmPropertiesCls *)> check;   // stored or shown afterwards
    };
    // Exactly the limit; the over-limit cases append one character to it.
    const QString x2048(2048, QLatin1Char('x'));
    const Case cases[] = {
        {"graphical with only an active picture", btGraphical,
         [](TAVButton &b) { b.Pictures.clearAll(); b.Pictures.set(psActive, 0, layout_fixtures::MakePicture(8, 8, 1)); },
         nullptr, {}, false, {NoUpPicture}, nullptr},
        {"windows button without pictures", btWindows, [](TAVButton &b) { b.Pictures.clearAll(); }, nullptr, {},
         true, {}, [](const TAVButton &b, TfrmPropertiesCls *) { EXPECT_EQ(b.ButtonType, btWindows); }},
        {"2048 characters pass unasked", btWindows, nullptr,
         [x2048](TfrmPropertiesCls *d) { d->Memo1->setPlainText(x2048); }, {}, true, {},
         [x2048](const TAVButton &b, TfrmPropertiesCls *) { EXPECT_EQ(b.AccessoryText, ToAnsi(x2048)); }},
        {"2049 characters, Yes keeps the first 2048", btWindows, nullptr,
         [x2048](TfrmPropertiesCls *d) { d->Memo1->setPlainText(x2048 + QLatin1Char('y')); }, {mrYes}, true,
         {TooLong}, [x2048](const TAVButton &b, TfrmPropertiesCls *) { EXPECT_EQ(b.AccessoryText, ToAnsi(x2048)); }},
        {"2049 characters, No stays with the text untouched", btWindows, nullptr,
         [x2048](TfrmPropertiesCls *d) { d->Memo1->setPlainText(x2048 + QLatin1Char('y')); }, {mrNo}, false,
         {TooLong},
         [x2048](const TAVButton &, TfrmPropertiesCls *d) { EXPECT_EQ(d->Memo1->toPlainText(), x2048 + QLatin1Char('y')); }},
        {"2049 characters, Cancel stays too", btWindows, nullptr,
         [x2048](TfrmPropertiesCls *d) { d->Memo1->setPlainText(x2048 + QLatin1Char('y')); }, {mrCancel}, false,
         {TooLong},
         [](const TAVButton &, TfrmPropertiesCls *d) { EXPECT_EQ(d->Memo1->toPlainText().size(), 2049); }},
        {"line breaks count as stored, CR LF", btWindows, nullptr,
         [](TfrmPropertiesCls *d) { d->Memo1->setPlainText(QString(2046, QLatin1Char('a')) + QStringLiteral("\n")); },
         {}, true, {},
         [](const TAVButton &b, TfrmPropertiesCls *) {
             // The memo's "\n" is stored as CR LF, so 2046 letters plus 2 bytes make 2048, the
             // limit itself, and nothing is asked. In the next case 2047 letters, CR LF and "b"
             // make 2050 bytes; a cut at 2048 would end on a lone CR, so only the 2047 letters are
             // expected.
             EXPECT_EQ(b.AccessoryText, QByteArray(2046, 'a') + "\r\n");
         }},
        {"a cut never leaves half a line break", btWindows, nullptr,
         [](TfrmPropertiesCls *d) { d->Memo1->setPlainText(QString(2047, QLatin1Char('a')) + QStringLiteral("\nb")); },
         {mrYes}, true, {TooLong},
         [](const TAVButton &b, TfrmPropertiesCls *) { EXPECT_EQ(b.AccessoryText, QByteArray(2047, 'a')); }},
        {"%CD% at the start is cut off", btWindows, nullptr,
         [](TfrmPropertiesCls *d) { TypeText(d->Text2000, QStringLiteral("%CD%\\setup.exe")); }, {}, false,
         {CurrentDriveMisused, Corrected},
         [](const TAVButton &b, TfrmPropertiesCls *d) {
             // Only the leading "%CD%" is removed from the field, leaving the rest of the path.
             EXPECT_EQ(d->Text2000->text(), QStringLiteral("\\setup.exe"));
             // The stored command still holds the value set before opening, because a failed OK
             // stores nothing.
             EXPECT_EQ(b.Command, QByteArray("old.exe"));
         }},
        {"%CD% further on empties the command", btWindows, nullptr,
         [](TfrmPropertiesCls *d) { TypeText(d->Text2000, QStringLiteral("run %CD%\\x.exe")); }, {}, false,
         {CurrentDriveMisused, Corrected},
         [](const TAVButton &, TfrmPropertiesCls *d) { EXPECT_EQ(d->Text2000->text(), QString()); }},
        {"%cd% in lower case is no placeholder", btWindows, nullptr,
         [](TfrmPropertiesCls *d) { TypeText(d->Text2000, QStringLiteral("%cd%\\x.exe")); }, {}, true, {},
         [](const TAVButton &b, TfrmPropertiesCls *) { EXPECT_EQ(b.Command, QByteArray("%cd%\\x.exe")); }},
        {"%NOPROC% commands may use %CD%", btWindows, nullptr,
         [](TfrmPropertiesCls *d) { TypeText(d->Text2000, QStringLiteral("%NOPROC%%CD%:\\x.exe")); }, {}, true, {},
         [](const TAVButton &b, TfrmPropertiesCls *) { EXPECT_EQ(b.Command, QByteArray("%NOPROC%%CD%:\\x.exe")); }},
        {"shortcut in use, Yes sets none", btGraphical, nullptr,
         [](TfrmPropertiesCls *d) { d->Combo3->setCurrentIndex(d->Combo3->findText(QStringLiteral("Q"))); }, {mrYes},
         true, {ShortcutTaken},
         [](const TAVButton &b, TfrmPropertiesCls *) { EXPECT_EQ(b.ShortcutKey, QByteArray("none")); }},
        {"shortcut in use, No sets none as well", btGraphical, nullptr,
         [](TfrmPropertiesCls *d) { d->Combo3->setCurrentIndex(d->Combo3->findText(QStringLiteral("Q"))); }, {mrNo},
         true, {ShortcutTaken},
         [](const TAVButton &b, TfrmPropertiesCls *) { EXPECT_EQ(b.ShortcutKey, QByteArray("none")); }},
        {"shortcut in use, Cancel stays", btGraphical, nullptr,
         [](TfrmPropertiesCls *d) { d->Combo3->setCurrentIndex(d->Combo3->findText(QStringLiteral("Q"))); },
         {mrCancel}, false, {ShortcutTaken},
         [](const TAVButton &, TfrmPropertiesCls *d) { EXPECT_EQ(d->Combo3->currentText(), QStringLiteral("Q")); }},
        {"a free shortcut is kept", btGraphical, nullptr,
         [](TfrmPropertiesCls *d) { d->Combo3->setCurrentIndex(d->Combo3->findText(QStringLiteral("7"))); }, {},
         true, {}, [](const TAVButton &b, TfrmPropertiesCls *) { EXPECT_EQ(b.ShortcutKey, QByteArray("7")); }},
        {"frames not animated, No goes on", btGraphical,
         [](TAVButton &b) { b.Pictures.set(psDown, 0, layout_fixtures::MakePicture(8, 8, 2));
                            // Two Down frames with the animation mode left as loaded raise the
                            // question; runLength 2 shows No keeps both frames.
                            b.Pictures.set(psDown, 1, layout_fixtures::MakePicture(8, 8, 3)); },
         nullptr, {mrNo}, true, {FramesNotAnimated},
         [](const TAVButton &b, TfrmPropertiesCls *) { EXPECT_EQ(b.Pictures.runLength(psDown), 2); }},
        {"frames not animated, Yes returns to the dialog", btGraphical,
         [](TAVButton &b) { b.Pictures.set(psUp, 1, layout_fixtures::MakePicture(8, 8, 3)); },
         nullptr, {mrYes}, false, {FramesNotAnimated}, nullptr},
        {"frames not animated, Cancel returns too", btGraphical,
         [](TAVButton &b) { b.Pictures.set(psAccessory, 0, layout_fixtures::MakePicture(8, 8, 2));
                            // Frames of the accessory state count as well as those of the other
                            // states.
                            b.Pictures.set(psAccessory, 1, layout_fixtures::MakePicture(8, 8, 3)); },
         nullptr, {mrCancel}, false, {FramesNotAnimated}, nullptr},
        {"frames with an animation chosen are not asked about", btGraphical,
         [](TAVButton &b) { b.Pictures.set(psUp, 1, layout_fixtures::MakePicture(8, 8, 3)); },
         [](TfrmPropertiesCls *d) { d->Combo2->setCurrentIndex(amCycleLoop); }, {}, true, {},
         [](const TAVButton &b, TfrmPropertiesCls *) { EXPECT_EQ(b.AnimationMode, amCycleLoop); }},
        {"a windows button with frames is not asked about", btWindows,
         [](TAVButton &b) { b.Pictures.set(psUp, 0, layout_fixtures::MakePicture(8, 8, 2));
                            // Two Up frames on a windows button raise no question, so the frames
                            // check applies only to graphical buttons.
                            b.Pictures.set(psUp, 1, layout_fixtures::MakePicture(8, 8, 3)); },
         nullptr, {}, true, {}, nullptr},
        {"text that a menu file cannot spell is refused", btWindows, nullptr,
         [](TfrmPropertiesCls *d) { TypeText(d->Text4, QString::fromUtf8("\u041a\u043d\u043e\u043f\u043a\u0430")); },
         {}, false,
         {QStringLiteral("The Caption holds characters that a menu file cannot store. Please change them.")},
         nullptr},
    };

    // The fixture's dialog is released at the end of every case so that each case opens its own.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TMDIForm1Cls *w = Editor();
        // This button holds shortcut Q, so choosing Q for the button under test finds it taken.
        const int other = AddButton(w, btGraphical);
        w->CurrentPage().Buttons[other].ShortcutKey = "Q";
        const int n = AddButton(w, c.type);
        TAVButton &button = w->CurrentPage().Buttons[n];
        // A known command lets the cases tell whether OK stored what was typed or left the old
        // value.
        button.Command = "old.exe";
        // Changes to the stored button are made before Open so the dialog loads them.
        if (c.button)
            c.button(button);
        // The recorder answers each message box with the next queued answer and records the text
        // of every box shown.
        TScopedMsgBoxRecorder boxes;
        for (int answer : c.answers)
            boxes.answer(answer);
        TfrmPropertiesCls *d = Open(w, n);
        if (c.edit)
            c.edit(d);
        Click(d->Command1000);
        // Hidden and Accepted must both follow the case's closes flag; a rejected check neither
        // hides nor accepts.
        EXPECT_EQ(!d->isVisible(), c.closes);
        EXPECT_EQ(d->result() == QDialog::Accepted, c.closes);
        EXPECT_EQ(DialogCancelled, 0);   // a failed check keeps it at 0 until Cancel
        QStringList shown;
        for (const auto &box : boxes.shown)
            shown << box.text;
        EXPECT_EQ(shown, c.messages);
        // Every queued answer was used, so OK asked exactly as many questions as the case expects.
        EXPECT_TRUE(boxes.script.empty());
        if (c.check)
            c.check(button, d);
        // A dialog left open by a failed check is closed with Command1001, which sets
        // DialogCancelled to 1.
        if (!c.closes) {
            Click(d->Command1001);
            EXPECT_EQ(DialogCancelled, 1);
        }
        dialog.reset();
    }
}

// One OK stores every field from the dialog, moves the button's controls and makes the button the
// page's initial one.
TEST_F(ButtonPropertiesTest, OkStoresEveryFieldAndPlacesTheControls)
{
    TMDIForm1Cls *w = Editor();
    AddButton(w, btGraphical);
    // With one button added before it, this one is number 2, which Edit3 shows below.
    const int n = AddButton(w, btGraphical, QPoint(50, 60));
    TAVMenu &page = w->CurrentPage();
    // Another button is the initial one, so Check2 opens unticked.
    page.InitialButton = 1;
    TfrmPropertiesCls *d = Open(w, n);
    EXPECT_EQ(d->Text1[0]->text(), QStringLiteral("50"));
    EXPECT_EQ(d->Text1[1]->text(), QStringLiteral("60"));
    EXPECT_EQ(d->Edit3->text(), QStringLiteral("2"));
    // The button's number is shown but cannot be edited.
    EXPECT_FALSE(d->Edit3->isEnabled());
    EXPECT_FALSE(d->Check2->isChecked());

    Click(d->BtnType[btText]);
    TypeText(d->Text4, QStringLiteral("Read &me"));
    TypeText(d->Text2000, QStringLiteral("\\docs\\readme.txt"));
    // %CD% is allowed in the arguments, unlike in the command, so OK raises no question here.
    TypeText(d->Text2001, QStringLiteral("%CD%:\\data"));
    TypeText(d->Memo1, QStringLiteral("Two\nlines"));
    // Check1[0] and Check1[3] map to MinimizeMenu and MaximizeWindow; a tick is stored as -1 and
    // no tick as 0.
    Tick(d->Check1[0]);
    Tick(d->Check1[3]);
    d->Combo2->setCurrentIndex(amScrollLoop);
    d->Combo3->setCurrentIndex(d->Combo3->findText(QStringLiteral("R")));
    // "$20" is read as hexadecimal 32, so x becomes 32.
    PasteText(d->Text1[0], QStringLiteral("$20"));   // hexadecimal, as the number test takes it
    // The leading space is accepted, so y becomes 44.
    PasteText(d->Text1[1], QStringLiteral(" 44"));
    // Ticking Check2 makes this button the page's InitialButton on OK.
    Tick(d->Check2);
    Click(d->Command1000);
    ASSERT_EQ(d->result(), QDialog::Accepted);

    const TAVButton &b = page.Buttons[n];
    EXPECT_EQ(b.ButtonType, btText);
    EXPECT_EQ(b.Caption, QByteArray("Read &me"));
    EXPECT_EQ(b.Command, QByteArray("\\docs\\readme.txt"));
    EXPECT_EQ(b.Arguments, QByteArray("%CD%:\\data"));
    EXPECT_EQ(b.AccessoryText, QByteArray("Two\r\nlines"));
    EXPECT_EQ(b.MinimizeMenu, -1);
    EXPECT_EQ(b.ExitMenu, 0);
    EXPECT_EQ(b.RestoreMenu, 0);
    EXPECT_EQ(b.MaximizeWindow, -1);
    EXPECT_EQ(b.AnimationMode, amScrollLoop);
    EXPECT_EQ(b.ShortcutKey, QByteArray("R"));
    EXPECT_EQ(b.RequireViewer, 0);
    EXPECT_EQ(b.VersionOrLater, 0);
    EXPECT_EQ(page.InitialButton, n);
    // The image, windows and label controls all move to (32, 44), whichever type the button now
    // has.
    for (QWidget *control : std::initializer_list<QWidget *>{b.ImgBtn, b.WinBtn, b.LblBtn})
        EXPECT_EQ(control->pos(), QPoint(32, 44)) << control->objectName().toStdString();
    EXPECT_EQ(page.AccessoryLabel->property("Tag").toInt(), -1);
    // The up picture the button had went back with it.
    EXPECT_EQ(b.Pictures.runLength(psUp), 1);
}

// Unticking Check2 on the initial button and pressing OK leaves InitialButton pointing at it.
TEST_F(ButtonPropertiesTest, UntickingTheDefaultBoxLeavesTheInitialButton)
{
    TMDIForm1Cls *w = Editor();
    const int n = AddButton(w, btWindows);
    w->CurrentPage().InitialButton = n;
    TfrmPropertiesCls *d = Open(w, n);
    EXPECT_TRUE(d->Check2->isChecked());
    Tick(d->Check2);
    Click(d->Command1000);
    EXPECT_EQ(w->CurrentPage().InitialButton, n);
}

// Check1[1] (exit) overrides the other after-actions: ticking it clears and disables minimize and
// restore, and unticking it gives back their earlier ticks and enables them again.
TEST_F(ButtonPropertiesTest, AfterActionInterlocks)
{
    TMDIForm1Cls *w = Editor();
    TfrmPropertiesCls *d = Open(w, AddButton(w, btWindows));
    QCheckBox *minimize = d->Check1[0], *exitBox = d->Check1[1], *restore = d->Check1[2];
    // Ticking restore ticks minimize with it.
    Tick(restore);
    EXPECT_TRUE(restore->isChecked());
    EXPECT_TRUE(minimize->isChecked());   // restoring needs the menu minimized
    Tick(exitBox);
    EXPECT_FALSE(restore->isChecked());
    EXPECT_FALSE(minimize->isChecked());
    EXPECT_FALSE(restore->isEnabled());
    EXPECT_FALSE(minimize->isEnabled());
    // The ticks cleared by exit come back when exit is unticked.
    Tick(exitBox);
    EXPECT_TRUE(restore->isChecked());
    EXPECT_TRUE(minimize->isChecked());
    EXPECT_TRUE(restore->isEnabled());
    Tick(restore);   // unticking restore leaves minimize
    EXPECT_TRUE(minimize->isChecked());
}

// Each row sets the stored after-action flags, opens the dialog and checks the boxes as loaded,
// what unticking exit gives back, and what OK stores.
TEST_F(ButtonPropertiesTest, StoredFlagsLoadThroughTheInterlocks)
{
    const struct {
        // Any nonzero value loads as ticked, as the row with minimize 5 and restore 1 shows.
        int minimize, exitMenu, restore, maximize;
        bool minTicked, minEnabled, restoreTicked, exitTicked, maxTicked;
        // OK stores -1 for a tick and 0 otherwise; with exit ticked, minimize and restore store 0
        // even if they were -1 before.
        int storedMinimize, storedRestore;   // after OK
        // Box states just after unticking exit; in the second row a stored restore brings minimize
        // back with it.
        bool afterUntickMin, afterUntickRestore;
    } cases[] = {
        {-1, -1, 0, 0, false, false, false, true, false, 0, 0, true, false},
        {0, -1, -1, 1, false, false, false, true, true, 0, 0, true, true},
        {5, 0, 1, 0, true, true, true, false, false, -1, -1, false, false},
        {0, 0, 0, 0, false, true, false, false, false, 0, 0, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.minimize << c.exitMenu << c.restore << c.maximize);
        TMDIForm1Cls *w = Editor();
        const int n = AddButton(w, btWindows);
        TAVButton &b = w->CurrentPage().Buttons[n];
        b.MinimizeMenu = c.minimize;
        b.ExitMenu = c.exitMenu;
        b.RestoreMenu = c.restore;
        b.MaximizeWindow = c.maximize;
        TfrmPropertiesCls *d = Open(w, n);
        EXPECT_EQ(d->Check1[0]->isChecked(), c.minTicked);
        EXPECT_EQ(d->Check1[0]->isEnabled(), c.minEnabled);
        EXPECT_EQ(d->Check1[2]->isChecked(), c.restoreTicked);
        EXPECT_EQ(d->Check1[1]->isChecked(), c.exitTicked);
        EXPECT_EQ(d->Check1[3]->isChecked(), c.maxTicked);
        // Exit is ticked again before OK so the stored exit flag matches what was loaded.
        if (c.exitTicked) {
            // Unticking exit gives back what the button had under it; ticking it again hides it.
            Tick(d->Check1[1]);
            EXPECT_EQ(d->Check1[0]->isChecked(), c.afterUntickMin);
            EXPECT_EQ(d->Check1[2]->isChecked(), c.afterUntickRestore);
            Tick(d->Check1[1]);
        }
        Click(d->Command1000);
        EXPECT_EQ(b.MinimizeMenu, c.storedMinimize);
        EXPECT_EQ(b.RestoreMenu, c.storedRestore);
        EXPECT_EQ(b.ExitMenu, c.exitTicked ? -1 : 0);
        EXPECT_EQ(b.MaximizeWindow, c.maxTicked ? -1 : 0);
        dialog.reset();
    }
}

// CheckBox5 enables the viewer fields and runs a lookup on the command's file name; Button4
// repeats the lookup; the stored viewer flags use 1 rather than -1.
TEST_F(ButtonPropertiesTest, ViewerFieldsFollowTheBoxAndRetrieveAsksTheDesktop)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString reader = dir.path() + QStringLiteral("/reader");
    {
        QFile program(reader);
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        // A real file is needed because the lookup's answer is read; this one has no version
        // resource to report.
        program.write("#!/bin/sh\n");   // a program without a version resource
    }
    // The recorder maps file names to programs and records every name looked up.
    TScopedShellRecorder shell;
    shell.programs[QStringLiteral("manual.pdf")] = reader;

    TMDIForm1Cls *w = Editor();
    const int n = AddButton(w, btWindows);
    TfrmPropertiesCls *d = Open(w, n);
    // The viewer fields and Button4 stay disabled until CheckBox5 is ticked.
    EXPECT_FALSE(d->Edit9->isEnabled());
    EXPECT_FALSE(d->Button4->isEnabled());

    TypeText(d->Text2000, QStringLiteral("\\docs\\manual.pdf"));
    // Ticking the box runs exactly one lookup.
    Tick(d->CheckBox5);
    ASSERT_EQ(shell.lookups.size(), 1u);
    EXPECT_EQ(shell.lookups[0], QStringLiteral("manual.pdf"));   // the name after the last "\" or ":"
    EXPECT_TRUE(d->Edit9->isEnabled());
    EXPECT_TRUE(d->Edit11->isEnabled());
    EXPECT_TRUE(d->CheckBox6->isEnabled());
    EXPECT_TRUE(d->Button4->isEnabled());
    // The lookup found the program, yet both texts stay empty.
    EXPECT_EQ(d->Edit9->text(), QString());
    EXPECT_EQ(d->Edit11->text(), QString());

    // The name after "D:" is looked up; no program is mapped for it, so the fields show "No Viewer
    // Found" and "N/A" and CheckBox6 is unticked.
    TypeText(d->Text2000, QStringLiteral("D:archive.xyz"));
    Tick(d->CheckBox6);
    Click(d->Button4);
    EXPECT_EQ(shell.lookups.back(), QStringLiteral("archive.xyz"));
    EXPECT_EQ(d->Edit9->text(), QStringLiteral("No Viewer Found"));
    EXPECT_EQ(d->Edit11->text(), QStringLiteral("N/A"));
    EXPECT_FALSE(d->CheckBox6->isChecked());

    TypeText(d->Edit9, QStringLiteral("Adobe Acrobat"));
    TypeText(d->Edit11, QStringLiteral("7.1"));
    Tick(d->CheckBox6);
    // The typed viewer name and version are stored as they stand, with both boxes stored as 1.
    Click(d->Command1000);
    const TAVButton &b = w->CurrentPage().Buttons[n];
    EXPECT_EQ(b.RequireViewer, 1);
    EXPECT_EQ(b.RequiredViewer, QByteArray("Adobe Acrobat"));
    EXPECT_EQ(b.RequiredVersion, QByteArray("7.1"));
    EXPECT_EQ(b.VersionOrLater, 1);
    dialog.reset();

    // Opening again: Retrieve runs with the box, then the stored texts replace what it found.
    shell.lookups.clear();
    // The stored flag ticks CheckBox5 on opening, which runs one lookup before the stored texts
    // replace its results.
    d = Open(w, n);
    EXPECT_EQ(shell.lookups.size(), 1u);
    EXPECT_EQ(d->Edit9->text(), QStringLiteral("Adobe Acrobat"));
    EXPECT_EQ(d->Edit11->text(), QStringLiteral("7.1"));
    EXPECT_TRUE(d->CheckBox6->isChecked());
    // Unticking the box sets both texts to "N/A" and disables the fields.
    Tick(d->CheckBox5);
    EXPECT_EQ(d->Edit9->text(), QStringLiteral("N/A"));
    EXPECT_EQ(d->Edit11->text(), QStringLiteral("N/A"));
    EXPECT_FALSE(d->Edit9->isEnabled());
}

// An edit that would leave anything but a whole number beeps and restores the stored coordinate; $
// hexadecimal and a leading space are accepted.
TEST_F(ButtonPropertiesTest, PositionEditsHoldOnlyWholeNumbers)
{
    TMDIForm1Cls *w = Editor();
    TfrmPropertiesCls *d = Open(w, AddButton(w, btWindows, QPoint(40, 50)));
    TScopedBeepRecorder beeps;
    // Every key that leaves something other than a whole number beeps and puts back the left edge.
    const struct {
        // The input, whether it arrives as one paste or one key at a time, the text expected
        // afterwards, and the beeps expected.
        const char *text;
        bool pasted;
        const char *shown;
        // "4.5" traced: "4" is kept, "4." fails and restores "40", then "5" is appended, giving
        // "405" after one beep.
        int beeps;
    } cases[] = {
        {"12", false, "12", 0},
        {"12a", false, "40", 1},
        {"4.5", false, "405", 1},
        {" -$10", true, " -$10", 0},
        {"0x1G", true, "40", 1},
        {"2147483648", true, "40", 1},
    };
    for (const auto &c : cases) {
        // The count is reset each row so every row counts only its own beeps.
        beeps.count = 0;
        if (c.pasted)
            PasteText(d->Text1[0], QLatin1String(c.text));
        else
            TypeText(d->Text1[0], QLatin1String(c.text));
        EXPECT_EQ(d->Text1[0]->text(), QLatin1String(c.shown)) << c.text;
        EXPECT_EQ(beeps.count, c.beeps) << c.text;
    }
    // Emptying the edit refills it at once.
    beeps.count = 0;
    // An empty edit is no whole number either, so it beeps once and shows the stored 50 again.
    TypeText(d->Text1[1], QString());
    EXPECT_EQ(d->Text1[1]->text(), QStringLiteral("50"));
    EXPECT_EQ(beeps.count, 1);

    PasteText(d->Text1[0], QStringLiteral(" -$10"));
    Click(d->Command1000);
    // " -$10" is hexadecimal -16; y keeps the stored 50, and the only button added is number 1.
    EXPECT_EQ(w->CurrentPage().Buttons[1].WinBtn->pos(), QPoint(-16, 50));
}
