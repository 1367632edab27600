// Button Properties: the Execution, "Desciption", Viewer and Position tabs, the animation and
// shortcut lists, and OK, which checks the entries in a fixed order and writes the button back.
#include "frmproperties.h"

#include "frmbtnwiz.h"
#include "frmproperties_widgets.h"
#include "mdiform1.h"
#include "memobox.h"
#include "module1.h"
#include "pageedit.h"

#include "Beep.h"
#include "CommandText.h"
#include "PathText.h"
#include "ControlIndex.h"
#include "Shell.h"
#include "ZindleUtils.h"
#include "mdlfilebin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

using namespace properties_widgets;

namespace {

// This is a limit in bytes of the encoded accessory text after line-break conversion, not a count
// of characters in the memo.
constexpr qsizetype MaxAccessoryText = 2048;
const QString Quote = QStringLiteral("\"");

// TabEdit, TabCheck and InfoTool each create a widget parented to the tab, so the tab owns it.
// Each also sets the object name and a fixed geometry.
QLineEdit *TabEdit(QWidget *parent, const char *name, const QRect &bounds)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(bounds);
    return edit;
}

QCheckBox *TabCheck(QWidget *parent, const char *name, const QString &text, const QRect &bounds)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(bounds);
    return box;
}

QToolButton *InfoTool(QWidget *parent, const char *name, const QRect &bounds)
{
    // Every InfoTool shares the "info" tool look and the "Command Information" tooltip. Only the
    // name and position differ.
    QToolButton *tool = MakeTool(parent, name, "info", QStringLiteral("Command Information"));
    tool->setGeometry(bounds);
    return tool;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Building
// ---------------------------------------------------------------------------------------------

void TfrmPropertiesCls::buildExecutionTab(QWidget *tab)
{
    MakeLabel(tab, QStringLiteral("Button Command"), QRect(8, 8, 400, 16));
    Text2000 = TabEdit(tab, "Text2000", QRect(8, 26, 400, 22));
    ToolButton23 = InfoTool(tab, "ToolButton23", QRect(412, 25, 24, 24));
    ToolButton24 = new QToolButton(tab);
    ToolButton24->setObjectName(QStringLiteral("ToolButton24"));
    ToolButton24->setText(QStringLiteral("Command Wizard"));
    ToolButton24->setToolTip(QStringLiteral("Fill out Execution details using a Wizard"));
    ToolButton24->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolButton24->setGeometry(440, 25, 110, 24);
    MakeLabel(tab, QStringLiteral("CommandLine Arguments (advanced users only)"), QRect(8, 58, 400, 16));
    Text2001 = TabEdit(tab, "Text2001", QRect(8, 76, 400, 22));
    ToolButton37 = InfoTool(tab, "ToolButton37", QRect(412, 75, 24, 24));

    // Array order differs from screen order. Index 2 (restore) sits between 0 and 1 and is
    // indented under minimize. The digit at the end of each object name matches its array index.
    Check1[0] = TabCheck(tab, "Check1000", QStringLiteral("When clicked the menu should minimize."), QRect(8, 116, 540, 20));
    Check1[2] = TabCheck(tab, "Check1002", QStringLiteral("Restore menu when the launched window closes."),
                         QRect(28, 140, 520, 20));
    Check1[1] = TabCheck(tab, "Check1001", QStringLiteral("Exit the menu system when this button is clicked."),
                         QRect(8, 164, 540, 20));
    Check1[1]->setToolTip(QStringLiteral("Terminate Autorun Vireldo"));
    Check1[3] = TabCheck(tab, "Check1003", QStringLiteral("Maximize launched window."), QRect(8, 188, 540, 20));
    // ControlIndexFromName reads the index back from the object name. A toggle of box k therefore
    // calls AfterActionToggled(k), and this assumes all four entries were created above.
    for (QCheckBox *box : Check1) {
        const int index = ControlIndexFromName(box);
        connect(box, &QCheckBox::toggled, this, [this, index] { AfterActionToggled(index); });
    }
    connect(ToolButton23, &QToolButton::clicked, this, [this] { CommandInformationClick(); });
    // The wizard opens only once the properties have finished loading.
    connect(ToolButton24, &QToolButton::clicked, this, [this] {
        if (PropertiesLoaded)
            CommandWizardClick();
    });
    connect(ToolButton37, &QToolButton::clicked, this, [this] { ArgumentsHelpClick(); });
}

void TfrmPropertiesCls::buildDescriptionTab(QWidget *tab)
{
    MakeLabel(tab, QStringLiteral("Accessory Text"), QRect(8, 8, 400, 16));
    Memo1 = new TMemoBox(tab);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 26, 542, 250);
    MakeLabel(tab,
             QStringLiteral("The text above will show in the Accessory Text box when the user either moves their mouse "
                            "over the button, or presses TAB to activate the button."),
             QRect(8, 284, 542, 40), true);
}

void TfrmPropertiesCls::buildViewerTab(QWidget *tab)
{
    CheckBox5 = TabCheck(tab, "CheckBox5", QStringLiteral("This file requires a specific viewer"), QRect(8, 8, 400, 20));
    lblViewerName = MakeLabel(tab, QStringLiteral("Viewer Name"), QRect(26, 36, 200, 16));
    lblViewerName->setObjectName(QStringLiteral("Label5"));
    Edit9 = TabEdit(tab, "Edit9", QRect(26, 54, 300, 22));
    Button4 = new QPushButton(QStringLiteral("Retrieve"), tab);
    Button4->setObjectName(QStringLiteral("Button4"));
    Button4->setGeometry(332, 53, 80, 24);
    Button4->setAutoDefault(true);   // Enter on the focused button presses it
    lblViewerVersion = MakeLabel(tab, QStringLiteral("Viewer Version"), QRect(26, 84, 200, 16));
    lblViewerVersion->setObjectName(QStringLiteral("Label6"));
    Edit11 = TabEdit(tab, "Edit11", QRect(26, 102, 120, 22));
    CheckBox6 = TabCheck(tab, "CheckBox6", QStringLiteral("Requires this version OR ABOVE"), QRect(26, 130, 300, 20));
    MakeLabel(tab,
             QStringLiteral("You would normally NOT set your link to require a specific viewer/version. You should only "
                            "require a specific viewer if you know your document has known issues with other viewers "
                            "or previous releases of the required viewer."),
             QRect(8, 170, 542, 56), true);
    MakeLabel(tab,
             QStringLiteral("If the required viewer or version is not the default viewer on the user's system, then "
                            "your viewer installation menu (see Help) will be brought up. If you have not included a "
                            "viewer installation menu, the menu will notify the user they do not have a suitable "
                            "viewer to open the document."),
             QRect(8, 236, 542, 70), true);
    // The viewer fields start disabled and show "N/A". ViewerBoxToggled enables them again when
    // CheckBox5 is ticked.
    for (QWidget *w : std::initializer_list<QWidget *>{Edit9, Edit11, CheckBox6, lblViewerName, lblViewerVersion, Button4})
        w->setEnabled(false);
    Edit9->setText(QStringLiteral("N/A"));
    Edit11->setText(QStringLiteral("N/A"));
    connect(CheckBox5, &QCheckBox::toggled, this, [this] { ViewerBoxToggled(); });
    connect(Button4, &QPushButton::clicked, this, [this] { RetrieveClick(); });
}

void TfrmPropertiesCls::buildPositionTab(QWidget *tab)
{
    MakeLabel(tab, QStringLiteral("Left Edge"), QRect(8, 12, 80, 16));
    Text1[0] = TabEdit(tab, "Text1000", QRect(90, 8, 70, 22));
    MakeLabel(tab, QStringLiteral("Top Edge"), QRect(8, 40, 80, 16));
    Text1[1] = TabEdit(tab, "Text1001", QRect(90, 36, 70, 22));
    Check2 = TabCheck(tab, "Check2", QStringLiteral("Make this the default button."), QRect(8, 70, 300, 20));
    MakeLabel(tab, QStringLiteral("Tab Index:"), QRect(8, 104, 80, 16));
    Edit3 = TabEdit(tab, "Edit3", QRect(90, 100, 70, 22));
    Edit3->setEnabled(false);
    Edit3->setToolTip(QStringLiteral("Button's place in the Tab Order"));
    // textEdited fires only on user typing, not on setText. Loading and restoring a position
    // therefore do not re-enter PositionEdited. Index 0 is left and index 1 is top.
    for (int k = 0; k < 2; ++k)
        connect(Text1[k], &QLineEdit::textEdited, this, [this, k] { PositionEdited(k); });
}

// ---------------------------------------------------------------------------------------------
// Loading
// ---------------------------------------------------------------------------------------------

void TfrmPropertiesCls::loadExecution()
{
    Text2000->setText(FromAnsi(WorkingButton.Command));
    Text2001->setText(FromAnsi(WorkingButton.Arguments));
    Memo1->setPlainText(MessageText(FromAnsi(WorkingButton.AccessoryText)));

    // Each box runs the interlocks as it is set. A stored restore under a ticked exit box waits
    // in the saved values, as it would have had it been ticked before exit.
    Check1[0]->setChecked(WorkingButton.MinimizeMenu != 0);
    // Ticking exit runs case 1 of AfterActionToggled. That saves the current minimize and restore
    // values, then clears and disables both boxes. Both saved values are set to 1 because ticking
    // restore always ticks minimize as well.
    Check1[1]->setChecked(WorkingButton.ExitMenu != 0);
    if (Check1[1]->isChecked()) {
        if (WorkingButton.RestoreMenu != 0)
            SavedRestore = SavedMinimize = 1;
    } else {
        // Setting restore here runs case 2, which ticks minimize even when the stored MinimizeMenu
        // is 0.
        Check1[2]->setChecked(WorkingButton.RestoreMenu != 0);
    }
    Check1[3]->setChecked(WorkingButton.MaximizeWindow != 0);

    // The position comes from the live image control on the current page. Without one, the two
    // edits keep whatever text they already held.
    const TAVMenu &page = form_.CurrentPage();
    const TAVButton &onPage = page.Buttons[button_];
    if (onPage.ImgBtn) {
        Text1[0]->setText(QString::number(onPage.ImgBtn->x()));
        Text1[1]->setText(QString::number(onPage.ImgBtn->y()));
    }
    Check2->setChecked(page.InitialButton == button_);

    // The combo index is assumed to equal the animation mode value. A stored mode outside
    // amNone..amCycleLoop is shown as amNone.
    Combo2->setCurrentIndex(WorkingButton.AnimationMode >= amNone && WorkingButton.AnimationMode <= amCycleLoop
                                ? WorkingButton.AnimationMode
                                : amNone);

    // There are 37 items: index 0 is "none", 1 to 10 are the digits and 11 to 36 are A to Z. A
    // stored key with no exact, case-sensitive match is left at "none".
    Combo3->clear();
    Combo3->addItem(QStringLiteral("none"));
    for (char c = '0'; c <= '9'; ++c)
        Combo3->addItem(QString(QLatin1Char(c)));
    for (char c = 'A'; c <= 'Z'; ++c)
        Combo3->addItem(QString(QLatin1Char(c)));
    Combo3->setCurrentIndex(0);
    const int shortcut = Combo3->findText(FromAnsi(WorkingButton.ShortcutKey), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (shortcut >= 0)
        Combo3->setCurrentIndex(shortcut);

    // The button's index on the page doubles as its tab order shown in Edit3.
    Edit3->setText(QString::number(button_));
}

void TfrmPropertiesCls::loadViewer()
{
    // Setting CheckBox5 fires ViewerBoxToggled. When ticked, that calls RetrieveClick. The two
    // setText lines after it then overwrite any looked-up or "N/A" text with the stored values.
    CheckBox5->setChecked(WorkingButton.RequireViewer >= 1);
    Edit9->setText(FromAnsi(WorkingButton.RequiredViewer));
    Edit11->setText(FromAnsi(WorkingButton.RequiredVersion));
    CheckBox6->setChecked(WorkingButton.VersionOrLater >= 1);
}

QByteArray TfrmPropertiesCls::StoredAccessoryText() const
{
    // The same conversion feeds both the length check in confirmChecks and the stored value, so
    // the two byte counts agree.
    return ToAnsi(StoredLineBreaks(Memo1->toPlainText()));
}

// ---------------------------------------------------------------------------------------------
// Execution, viewer, position
// ---------------------------------------------------------------------------------------------

void TfrmPropertiesCls::AfterActionToggled(int index)
{
    QCheckBox *minimize = Check1[0], *exitBox = Check1[1], *restore = Check1[2];
    switch (index) {
    case 1:
        if (exitBox->isChecked()) {
            // Current values are saved before clearing, so unticking exit can bring them back.
            SavedRestore = restore->isChecked() ? 1 : 0;
            SavedMinimize = minimize->isChecked() ? 1 : 0;
            // Clearing these boxes re-enters this handler with index 2 and 0. Case 2 acts only on
            // a tick, and index 0 falls to default, so the re-entry changes nothing.
            restore->setChecked(false);
            minimize->setChecked(false);
            restore->setEnabled(false);
            minimize->setEnabled(false);
        } else {
            // Restore is set before minimize. Its case-2 side effect of ticking minimize is then
            // replaced by the saved minimize value.
            restore->setChecked(SavedRestore != 0);
            minimize->setChecked(SavedMinimize != 0);
            restore->setEnabled(true);
            minimize->setEnabled(true);
        }
        break;
    case 2:
        if (restore->isChecked()) {
            minimize->setChecked(true);
            // Because of this check, the tip is not shown while loadExecution sets the boxes, only
            // after loading.
            if (PropertiesLoaded == 1)
                ShowFirstUseTip(6);
        }
        break;
    default:
        break;
    }
}

void TfrmPropertiesCls::ViewerBoxToggled()
{
    const bool ticked = CheckBox5->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{Button4, Edit9, Edit11, CheckBox6, lblViewerName, lblViewerVersion})
        w->setEnabled(ticked);
    // Unticking resets both fields to "N/A" and skips the lookup.
    if (!ticked) {
        Edit9->setText(QStringLiteral("N/A"));
        Edit11->setText(QStringLiteral("N/A"));
        return;
    }
    RetrieveClick();
}

void TfrmPropertiesCls::RetrieveClick()
{
    const QString command = Text2000->text();
    // Only the part after the folder is looked up. For example, a command with a folder prefix and
    // a file name looks up just the file name.
    const QString name = command.mid(WindowsFolderPart(command).size());
    QString program;
    // Following the Windows FindExecutable convention, a result of 32 or less is treated as no
    // associated program. The version box is then cleared and unticked.
    if (Shell().findExecutable(name, QString(), program) <= 32) {
        Edit9->setText(QStringLiteral("No Viewer Found"));
        Edit11->setText(QStringLiteral("N/A"));
        CheckBox6->setChecked(false);
        return;
    }
    QString version, product;
    // Version and product name are read from the program found, not from the command's own file.
    GetVersionNumber(program, 3, version);
    GetVersionName(program, false, product);
    Edit11->setText(version);
    Edit9->setText(product);
}

void TfrmPropertiesCls::PositionEdited(int index)
{
    QLineEdit *edit = Text1[index];
    // Numeric text is accepted unchanged. Anything else beeps and is replaced by the control's
    // current coordinate for that axis.
    if (IsNumeric(edit->text()))
        return;
    Beep();
    const TAVButton &onPage = form_.CurrentPage().Buttons[button_];
    if (onPage.ImgBtn)
        edit->setText(QString::number(index == 0 ? onPage.ImgBtn->x() : onPage.ImgBtn->y()));
}

void TfrmPropertiesCls::CommandInformationClick()
{
    // Lines in the message are separated with carriage returns.
    const QString text = QStringLiteral("For full information on commands, please see\rhelp under ") + Quote
                         + QStringLiteral("Button Command Summary") + Quote
                         + QStringLiteral("\r\rAlternatively, click the Command Wizard\rand it will fill out your "
                                          "command for you.\r\r\n\r\nWould you like to go to Help now?");
    if (MsgBox(text, mtInformation, mbYesNo, MsgCaption) == mrYes)
        form_.ShowHelpTopic(QStringLiteral("vire67jh"));
}

void TfrmPropertiesCls::CommandWizardClick()
{
    // The wizard runs modally and gets this dialog by reference, so it can fill in the Execution
    // fields directly.
    TfrmBtnWizCls wizard(*this, this);
    wizard.exec();
}

void TfrmPropertiesCls::ArgumentsHelpClick()
{
    form_.ShowHelpTopic(QStringLiteral("vire4mhz"));
}

// ---------------------------------------------------------------------------------------------
// OK
// ---------------------------------------------------------------------------------------------

void TfrmPropertiesCls::ConfirmClick()
{
    // ProcessMessages can deliver another OK click while one is running. confirming_ makes that
    // second call return at once.
    if (!PropertiesLoaded || confirming_)
        return;
    confirming_ = true;
    TMDIForm1Cls::ProcessMessages();
    // DialogCancelled is cleared before the checks run, so a value left from an earlier picker
    // does not carry over.
    DialogCancelled = 0;
    const bool confirmed = confirmChecks();
    // Controls are stored and written back only when every check passes. accept() runs after
    // confirming_ is cleared.
    if (confirmed) {
        storeControls();
        writeBack();
    }
    confirming_ = false;
    if (confirmed)
        accept();
}

bool TfrmPropertiesCls::confirmChecks()
{
    // The checks run in a fixed order: Up image, accessory length, current-drive misuse, shortcut
    // clash, animation frames, then ANSI spelling. The first failure returns false and the dialog
    // stays open.
    if (ButtonTypeIndex == btGraphical && !WorkingButton.Pictures.present(psUp, 0)) {
        MsgBox(QStringLiteral("You must have at least one default Up image for a graphical button."), mtInformation,
               mbOK, MsgCaption);
        return false;
    }

    const QByteArray accessory = StoredAccessoryText();
    // Only Yes continues, and it first trims the memo to the first MaxAccessoryText bytes while
    // keeping line breaks. No and Cancel both keep the dialog open.
    if (accessory.size() > MaxAccessoryText) {
        const int answer = MsgBox(QStringLiteral("Your Accessory Text is greater than the maximum length, only the "
                                                 "first 2048 characters will be retained. Continue?"),
                                  mtWarning, mbYesNoCancel, MsgCaption);
        if (answer != mrYes)
            return false;
        Memo1->setPlainText(MessageText(FromAnsi(LeftKeepingLineBreaks(accessory, MaxAccessoryText))));
    }

    const QByteArray command = ToAnsi(Text2000->text());
    // If the command starts with the placeholder, the first four characters are dropped. Otherwise
    // the whole command is cleared. Either way OK fails so the user can review the change.
    if (CommandMisusesCurrentDrive(command)) {
        if (command.startsWith(CurrentDrivePlaceholder))
            Text2000->setText(Text2000->text().mid(4));
        else
            Text2000->clear();
        MsgBox(QStringLiteral("The %CD% variable is only used in Commandline Arguments, not in the command. Please "
                              "read Help closely regarding the proper use of Commandline Arguments and the %CD% "
                              "variable."),
               mtWarning, mbOK, MsgCaption);
        MsgBox(MsgCaption + QStringLiteral(" has attempted to correct the command, please check and adjust if necessary."),
               mtInformation, mbOK, MsgCaption);
        return false;
    }

    // Index 0 is "none", so a shortcut is checked only when a key is chosen. Buttons are numbered
    // from 1 to ButtonCount, and this button is skipped. For example, with button 3 open and
    // button 5 already using "A", choosing "A" counts as taken.
    if (Combo3->currentIndex() > 0) {
        const QByteArray key = ToAnsi(Combo3->currentText());
        const TAVMenu &page = form_.CurrentPage();
        bool taken = false;
        for (int b = 1; b <= page.ButtonCount && !taken; ++b)
            taken = b != button_ && page.Buttons[b].ShortcutKey == key;
        if (taken) {
            const int answer = MsgBox(QStringLiteral("The selected keyboard shortcut is already in use by another "
                                                     "button, it will therefore be set to \"none\". Continue?"),
                                      mtWarning, mbYesNoCancel, MsgCaption);
            // Yes and No both reset the shortcut to "none" and carry on. Only Cancel stops OK.
            if (answer != mrYes && answer != mrNo)
                return false;
            Combo3->setCurrentIndex(0);
        }
    }

    if (Combo2->currentIndex() == amNone && ButtonTypeIndex == btGraphical) {
        bool frames = false;
        // A frame at index 1 in any state from Up through Accessory counts as animation.
        for (int state = psUp; state <= psAccessory; ++state)
            frames = frames || WorkingButton.Pictures.present(state, 1);
        if (frames) {
            const int answer = MsgBox(QStringLiteral("You currently have animation frames for this button, but\r"
                                                     "image animation is set to ")
                                          + Quote + QStringLiteral("Do Not Animate Images") + Quote
                                          + QStringLiteral(".\rWould you like to return to change this now?"),
                                      mtConfirmation, mbYesNoCancel, MsgCaption);
            // The question asks whether to go back, so Yes and Cancel both keep the dialog open.
            // Only No continues.
            if (answer != mrNo)
                return false;
        }
    }

    // The last check decides the result: each named field must be spellable in the ANSI encoding
    // used for storage.
    return FieldsSpelledInAnsi({
        {QStringLiteral("Button Command"), Text2000->text()},
        {QStringLiteral("CommandLine Arguments"), Text2001->text()},
        {QStringLiteral("Accessory Text"), Memo1->toPlainText()},
        {QStringLiteral("Caption"), Text4->text()},
        {QStringLiteral("Viewer Name"), Edit9->text()},
        {QStringLiteral("Viewer Version"), Edit11->text()},
    });
}

void TfrmPropertiesCls::storeControls()
{
    TAVButton &b = WorkingButton;
    // Menu flags are stored as -1 for ticked and 0 for unticked, and loadExecution treats any
    // nonzero as ticked. The viewer flags below use 1 because loadViewer tests for >= 1.
    auto flag = [](const QCheckBox *box) { return box->isChecked() ? -1 : 0; };
    b.Command = ToAnsi(Text2000->text());
    b.Arguments = ToAnsi(Text2001->text());
    b.AccessoryText = StoredAccessoryText();
    b.MinimizeMenu = flag(Check1[0]);
    b.ExitMenu = flag(Check1[1]);
    // qMax turns the -1 of an empty combo into mode 0.
    b.AnimationMode = qMax(0, Combo2->currentIndex());
    // "none" is stored as text. On reload it matches item 0 exactly, so the shortcut reads back as
    // "none".
    b.ShortcutKey = ToAnsi(Combo3->currentText());
    b.MaximizeWindow = flag(Check1[3]);
    b.RestoreMenu = flag(Check1[2]);
    b.ButtonType = ButtonTypeIndex;
    b.Caption = ToAnsi(Text4->text());
    b.Width = HScroll1->value();
    b.Height = VScroll1->value();
    b.FontName = SampleFontName();
    b.FontSize = SampleFontSize();
    b.FontStyle = SampleFontStyle();
    b.FontColour = SampleFontColour();
    b.Alignment = SampleAlignment();
    b.RequireViewer = CheckBox5->isChecked() ? 1 : 0;
    b.RequiredViewer = ToAnsi(Edit9->text());
    b.RequiredVersion = ToAnsi(Edit11->text());
    b.VersionOrLater = CheckBox6->isChecked() ? 1 : 0;
}

void TfrmPropertiesCls::writeBack()
{
    // Nothing is written unless there is a current menu and button_ lies within 1..ButtonCount.
    if (form_.CurrentMenu < 1 || button_ < 1 || button_ > form_.CurrentPage().ButtonCount)
        return;
    // The main window took the page's snapshot when it opened the dialog.
    TPageEdit edit(form_, TSnapshot::TakenWhenOpened);
    TAVMenu &page = edit.page();
    TAVButton &target = page.Buttons[button_];
    CopyButton(WorkingButton, target, false);
    // Ticking makes this the page's initial button. Unticking leaves InitialButton unchanged.
    if (Check2->isChecked())
        page.InitialButton = button_;

    std::int32_t left = 0, top = 0;
    // Controls move only when both edits parse. All present controls, image, window and label, go
    // to the same point, and null ones are skipped.
    if (NumericValue(Text1[0]->text(), left) && NumericValue(Text1[1]->text(), top)) {
        for (QWidget *control : std::initializer_list<QWidget *>{target.ImgBtn, target.WinBtn, target.LblBtn})
            if (control)
                control->move(left, top);
    }
    if (page.AccessoryLabel)
        page.AccessoryLabel->setProperty("Tag", -1);
    form_.ShowButtonStatus(-1);
}
