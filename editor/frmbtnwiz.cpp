// The Button Command Wizard.
#include "frmbtnwiz.h"

#include "dialogfocus.h"
#include "frmproperties.h"
#include "frmproperties_widgets.h"
#include "memobox.h"
#include "mdiform1.h"

#include "CommandText.h"
#include "ControlIndex.h"
#include "FileDialog.h"
#include "PathResolver.h"
#include "ZindleUtils.h"
#include "mdlfilebin.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace properties_widgets;

namespace {

// Entry k is the caption of action k in the TWizardAction order; the constructor names its radio
// button Option1000+k, and ActionClick receives the index taken back from that name.
const char *const ActionCaptions[10] = {
    "Open a document (or file).",
    "Start an application.",
    "Open a folder in Windows Explorer.",
    "Go to an Internet site.",
    "Go to another Autorun Vireldo menu (a sub-menu).",
    "Show a message to the user.",
    "No action, but play the 'noaction.wav' sound.",
    "No action (except for any specified menu action)",
    "Send an email.",
    "Exit button (no action, except for exiting menu).",
};

// Indexed by action, but read only for the four actions that use Frame2 (0, 1, 2 and 4), so the
// null entry for the web address action is never read.
const char *const TargetLabels[5] = {
    "Locate the file you would like Autorun Vireldo to open below:",
    "Locate the application you would like Autorun Vireldo to start below:",
    "Locate the directory you would like Autorun Vireldo to open below:",
    nullptr,
    "Locate the menu you would like Autorun Vireldo to open below:",
};

// The forward button switches between these two: Finish on the target step and for the exit-button
// action, Next everywhere else.
const QString NextCaption = QStringLiteral("&Next >>");
const QString FinishCaption = QStringLiteral("&Finish");

// Callers return after this warning without writing anything, so the author stays on the same step
// and can change the text.
void RefuseUnspellable(const QString &text)
{
    MsgBox(QStringLiteral("\"") + text + QStringLiteral("\" holds characters that a menu file cannot store. "
                                                         "Please choose or type another."),
           mtWarning, mbOK, MsgCaption);
}

} // namespace

// Builds the command bytes for one action from the typed texts; for example, a folder "\Docs"
// gives "\Docs\", a menu "extra" gives "extra.mnu", and mail to "a@b" with subject "Hi" gives
// "mailto:a@b?Subject=Hi".
QByteArray WizardCommand(int action, const TWizardTarget &target)
{
    switch (action) {
    case waOpenDocument:
    case waStartProgram:
        return ToAnsi(target.target);
    case waOpenFolder:
        // The backslash is added only when it is missing, so "\Docs\" is not doubled.
        return ToAnsi(target.target.endsWith(QLatin1Char('\\')) ? target.target
                                                               : target.target + QLatin1Char('\\'));
    case waWebAddress:
        return ToAnsi(target.address);
    case waSubMenu:
        // The suffix test ignores case, so "Extra.MNU" is kept as it is and is not given a second
        // ".mnu".
        return ToAnsi(target.target.right(4).toLower() == QLatin1String(".mnu")
                          ? target.target
                          : target.target + QStringLiteral(".mnu"));
    case waMessage:
        return CommandFromMessage(ToAnsi(StoredLineBreaks(MessageText(target.message))));
    case waNoActionSound:
        return "*";
    case waEmail: {
        QString mail = QStringLiteral("mailto:") + target.address;
        if (!target.subject.isEmpty())
            mail += QStringLiteral("?Subject=") + target.subject;
        return ToAnsi(mail);
    }
    // waNoAction, waExitButton and any value out of range give an empty command.
    default:
        return QByteArray();
    }
}

// canonicalFilePath resolves links but is empty for a path that does not exist, so the absolute
// path is the fallback. The mount point is then cut off: for "/media/cd/docs/a.txt" on mount
// "/media/cd" the result is "\docs\a.txt", and the mount point itself gives "\".
QString DrivelessPath(const QString &path)
{
    QString real = QFileInfo(path).canonicalFilePath();
    if (real.isEmpty())
        real = QFileInfo(path).absoluteFilePath();
    const QString mount = MountPointOf(real);
    // For the root mount nothing is cut, so the leading "/" stays and becomes the leading "\".
    QString below = mount == QLatin1String("/") ? real : real.mid(mount.size());
    if (below.isEmpty())
        below = QStringLiteral("/");
    return below.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

// All five step frames are built hidden at the same place, and showStep later picks the one that
// is visible. The constructor ends by selecting the first action on step 0.
TfrmBtnWizCls::TfrmBtnWizCls(TfrmPropertiesCls &properties, QWidget *parent)
    : QDialog(parent), properties_(properties)
{
    setObjectName(QStringLiteral("frmBtnWizCls"));
    setWindowTitle(QStringLiteral("Button Command Wizard"));
    setModal(true);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSize(8);
    setFont(tahoma);
    setFixedSize(337, 326);

    // Every frame shares this rectangle, so they overlap and only the one showStep makes visible
    // can be seen.
    const QRect box(8, 6, 321, 276);
    auto group = [&](const char *name, const QString &caption) {
        auto *frame = new QGroupBox(caption, this);
        frame->setObjectName(QLatin1String(name));
        frame->setGeometry(box);
        frame->hide();
        return frame;
    };

    Frame1 = group("Frame1", QStringLiteral("Step 1 - Button Action"));
    MakeLabel(Frame1, QStringLiteral("What would you like your button to do?"), QRect(10, 20, 300, 16), true);
    for (int k = 0; k < 10; ++k) {
        auto *option = new QRadioButton(QLatin1String(ActionCaptions[k]), Frame1);
        option->setObjectName(QStringLiteral("Option%1").arg(1000 + k));
        option->setGeometry(10, 42 + k * 22, 308, 20);
        // The index comes from the radio button's object name, which is why each name is set
        // before this connection.
        connect(option, &QRadioButton::clicked, this, [this, option] { ActionClick(ControlIndexFromName(option)); });
        Option1[k] = option;
    }
    // Matches the WizardAction given at the end of the constructor, so the checked radio button
    // and the state agree from the start.
    Option1[0]->setChecked(true);

    Frame3 = group("Frame3", QStringLiteral("Step 2 - Menu Action"));
    MakeLabel(Frame3, QStringLiteral("When the user clicks this button, I would like Autorun Vireldo to:"),
              QRect(10, 20, 300, 30), true);
    // finish passes the second option as "minimize" and the third as "exit menu"; the first leaves
    // both cleared.
    const char *const menuActions[3] = {"Remain on screen.", "Minimize into the TaskBar", "Close (exit)."};
    for (int k = 0; k < 3; ++k) {
        auto *option = new QRadioButton(QLatin1String(menuActions[k]), Frame3);
        option->setObjectName(QStringLiteral("Option%1").arg(2000 + k));
        option->setGeometry(20, 54 + k * 22, 290, 20);
        Option2[k] = option;
    }
    Option2[0]->setChecked(true);
    MakeLabel(Frame3, QStringLiteral("When Autorun Vireldo launches your target, would you like the new window to "
                                     "be maximized?"),
              QRect(10, 130, 300, 30), true);
    // finish reads this box as the "maximize" after-action.
    Check1 = new QCheckBox(QStringLiteral("Maximize target."), Frame3);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(20, 164, 290, 20);
    MakeLabel(Frame3, QStringLiteral("Note: Some applications will refuse to have their window state set by another "
                                     "application."),
              QRect(10, 194, 300, 30), true);

    Frame2 = group("Frame2", QStringLiteral("Step 3 - Button Target"));
    // ActionClick replaces this text to suit the chosen file, program, folder or menu action.
    Label3 = MakeLabel(Frame2, QLatin1String(TargetLabels[0]), QRect(10, 20, 300, 32), true);
    Label3->setObjectName(QStringLiteral("Label3"));
    Text1 = new QLineEdit(Frame2);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(10, 58, 300, 22);
    Button1 = new QPushButton(QStringLiteral("Browse..."), Frame2);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(235, 86, 75, 25);
    // Without auto-default, a focused Browse button does not take over Enter, so Enter still
    // reaches Next.
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, [this] { BrowseClick(); });

    Frame4 = group("Frame4", QStringLiteral("Step 3 - Internet Address"));
    // Label4000 and Label4003 share one rectangle, and so do Label4001 and Label4004; ActionClick
    // shows only the web pair or the mail pair.
    Label4000 = MakeLabel(Frame4, QStringLiteral("Enter the Internet address you would like the user to be taken to "
                                                 "when they click this button:"),
                          QRect(10, 20, 300, 30), true);
    Label4000->setObjectName(QStringLiteral("Label4000"));
    Label4003 = MakeLabel(Frame4, QStringLiteral("Enter the email address you want the email sent to:"),
                          QRect(10, 20, 300, 30), true);
    Label4003->setObjectName(QStringLiteral("Label4003"));
    Text2 = new QLineEdit(Frame4);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setGeometry(10, 54, 300, 22);
    // Starts empty; ActionClick fills it with the example address for the web action.
    Label4001 = MakeLabel(Frame4, QString(), QRect(10, 84, 300, 44), true);
    Label4001->setObjectName(QStringLiteral("Label4001"));
    Label4004 = MakeLabel(Frame4, QStringLiteral("If you would like the subject line already filled out for the user, "
                                                 "enter the subject below:"),
                          QRect(10, 84, 300, 30), true);
    Label4004->setObjectName(QStringLiteral("Label4004"));
    Text4 = new QLineEdit(Frame4);
    Text4->setObjectName(QStringLiteral("Text4"));
    Text4->setGeometry(10, 118, 300, 22);

    Frame5 = group("Frame5", QStringLiteral("Step 3 - Message Content"));
    MakeLabel(Frame5, QStringLiteral("Enter the message that you wish to pass to the user:"), QRect(10, 20, 300, 16), true);
    Text3 = new TMemoBox(Frame5);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setGeometry(10, 42, 300, 220);

    Command2000 = new QPushButton(QStringLiteral("<< &Back"), this);
    Command2000->setObjectName(QStringLiteral("Command2000"));
    Command2000->setGeometry(88, 292, 78, 26);
    // Back starts disabled because the wizard opens on step 0.
    Command2000->setEnabled(false);
    Command2000->setAutoDefault(false);   // Enter never goes back, not even with the focus on Back
    Command2001 = new QPushButton(NextCaption, this);
    Command2001->setObjectName(QStringLiteral("Command2001"));
    Command2001->setGeometry(170, 292, 78, 26);
    Command2001->setDefault(true);
    Command1 = new QPushButton(QStringLiteral("&Cancel"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(252, 292, 78, 26);
    Command1->setAutoDefault(false);
    // Next, the default button, looks the same with and without the focus; the control that has
    // the keyboard when the wizard opens shows it too.
    (new TFocusMark(this))->add(Command2001);
    ShowFocusFromTheStart(this);
    // Back and Next share StepClick, which tells them apart by direction; Cancel rejects without
    // touching the Button Properties dialog.
    connect(Command2000, &QPushButton::clicked, this, [this] { StepClick(0); });
    connect(Command2001, &QPushButton::clicked, this, [this] { StepClick(1); });
    connect(Command1, &QPushButton::clicked, this, [this] { reject(); });

    WizardAction = waOpenDocument;
    WizardStep = 0;
    // This sets Label3 and the Frame4 layout before the first showStep, so no step shows text that
    // has not been set.
    ActionClick(waOpenDocument);
    showStep();
}

// Values outside the enum are ignored. Frame4 is first reset to its web layout, and only the mail
// action swaps in the address and subject controls, so switching between the two always starts
// from one layout.
void TfrmBtnWizCls::ActionClick(int action)
{
    if (action < waOpenDocument || action > waExitButton)
        return;
    WizardAction = action;
    Command2001->setText(action == waExitButton ? FinishCaption : NextCaption);
    Label4000->show();
    Label4001->show();
    Label4003->hide();
    Label4004->hide();
    Text4->hide();
    switch (action) {
    case waOpenDocument:
    case waStartProgram:
    case waOpenFolder:
    case waSubMenu:
        // Other actions leave Label3 as it was; Frame2 is never shown for them.
        Label3->setText(QLatin1String(TargetLabels[action]));
        break;
    case waWebAddress:
        Label4001->setText(QStringLiteral("Include the full path to the page you wish to be opened,\r"
                                          "e.g. http://www.example.com/index.html")
                               .replace(QLatin1Char('\r'), QLatin1Char('\n')));
        Frame4->setTitle(QStringLiteral("Step 3 - Internet Address"));
        break;
    case waEmail:
        Label4000->hide();
        Label4001->hide();
        Label4003->show();
        Label4004->show();
        Text4->show();
        Frame4->setTitle(QStringLiteral("Step 3 - Email Details"));
        break;
    default:
        break;
    }
}

// Returns null for the sound, no-action and exit actions; StepClick skips step 2 for the first
// two, and the exit action finishes from step 0.
QWidget *TfrmBtnWizCls::TargetBox() const
{
    switch (WizardAction) {
    case waOpenDocument:
    case waStartProgram:
    case waOpenFolder:
    case waSubMenu:
        return Frame2;
    case waWebAddress:
    case waEmail:
        return Frame4;
    case waMessage:
        return Frame5;
    default:
        return nullptr;
    }
}

// Only the folder, file, program and menu actions browse; for any other action the button does
// nothing. A chosen path that cannot be spelled is refused, and Text1 keeps its old text.
void TfrmBtnWizCls::BrowseClick()
{
    QString chosen;
    switch (WizardAction) {
    case waOpenFolder:
        if (!BrowseForFolder(this, QStringLiteral("Open Target Folder"), chosen))
            return;
        chosen = DrivelessPath(chosen);
        break;
    case waSubMenu:
    case waStartProgram:
    case waOpenDocument: {
        TFileDialogRequest request;
        request.kind = TFileDialogRequest::Kind::Open;
        if (WizardAction == waSubMenu) {
            request.title = QStringLiteral("Open Target Menu");
            request.nameFilter = QStringLiteral("Autorun Vireldo Menu (*.mnu *.MNU)");
        } else if (WizardAction == waStartProgram) {
            // Programs and scripts here are files the author may run, whatever their names.
            request.title = QStringLiteral("Open Target Application");
            request.nameFilter = QStringLiteral("Programs and scripts (*)");
            request.firstOnlyExecutables = true;
            request.moreNameFilters = {QStringLiteral("Applications (*.exe *.EXE)"), QStringLiteral("All files (*)")};
        } else {
            request.title = QStringLiteral("Open Target File");
            request.nameFilter = QStringLiteral("All Files (*)");
        }
        if (!FileDialog().choose(request, chosen))
            return;
        // A menu is stored by file name alone, so "/media/cd/menus/Extra.mnu" becomes "Extra.mnu";
        // the other actions store the driveless path.
        chosen = WizardAction == waSubMenu ? QFileInfo(chosen).fileName() : DrivelessPath(chosen);
        break;
    }
    default:
        return;
    }
    if (!SpelledInAnsi(chosen)) {
        RefuseUnspellable(chosen);
        return;
    }
    Text1->setText(chosen);
}

// The exit action writes at once and closes with reject, so the dialog result is Rejected even
// though the Button Properties boxes have already been written.
void TfrmBtnWizCls::StepClick(int direction)
{
    if (WizardAction == waExitButton) {
        writeExitButton();
        reject();
        return;
    }
    const bool next = direction == 1;
    // Skipped steps are passed over in both directions. For the no-action pair, Next on step 1
    // goes to 3 (finish) and Back from 3 goes to 1. A menu skips step 1, going 0 to 2 and back
    // from 2 to 0.
    int step = WizardStep + (next ? 1 : -1);
    if ((WizardAction == waNoActionSound || WizardAction == waNoAction) && step == 2)
        step = next ? 3 : 1;
    if (WizardAction == waSubMenu && step == 1)
        step = next ? 2 : 0;
    // Clamps at step 0; Back is disabled there as well.
    WizardStep = qMax(0, step);
    Command2000->setEnabled(WizardStep != 0);
    Command2001->setText(WizardStep == 2 ? FinishCaption : NextCaption);
    showStep();
    // Step 3 means finished. finish can send the wizard back to step 2 when a text is refused.
    if (WizardStep == 3)
        finish();
    else if (next)
        keepForwardKey();
}

void TfrmBtnWizCls::keepForwardKey()
{
    // The step that had the focus is hidden, which would hand the focus on to Back: Next keeps it
    // and stays the default, so Enter goes on as it did.
    Command2001->setDefault(true);
    Command2001->setFocus(Qt::OtherFocusReason);
}

// For steps 0 to 2 only one frame is shown, or none when step 2 has no target box. Step 3 hides
// every frame while finish runs.
void TfrmBtnWizCls::showStep()
{
    QWidget *target = TargetBox();
    for (QWidget *frame : std::initializer_list<QWidget *>{Frame1, Frame3, Frame2, Frame4, Frame5}) {
        bool shown = false;
        if (WizardStep == 0)
            shown = frame == Frame1;
        else if (WizardStep == 1)
            shown = frame == Frame3;
        else if (WizardStep == 2)
            shown = frame == target;
        frame->setVisible(shown);
    }
}

TWizardTarget TfrmBtnWizCls::typedTarget() const
{
    // All four texts are read whatever the action; finish checks only the ones the action uses.
    return TWizardTarget{Text1->text(), Text2->text(), Text4->text(), Text3->toPlainText()};
}

void TfrmBtnWizCls::setAfterActions(bool minimize, bool exitMenu, bool maximize)
{
    // Exit is cleared first and set last, so its interlock never puts back other values.
    properties_.Check1[1]->setChecked(false);
    // Box 2 is only ever cleared by the wizard; boxes 0, 3 and 1 receive minimize, maximize and
    // exit in that order.
    properties_.Check1[2]->setChecked(false);
    properties_.Check1[0]->setChecked(minimize);
    properties_.Check1[3]->setChecked(maximize);
    properties_.Check1[1]->setChecked(exitMenu);
}

// An exit button gets no command at all: both command boxes are emptied, and of the after-actions
// only exit is set.
void TfrmBtnWizCls::writeExitButton()
{
    properties_.Text2000->clear();
    properties_.Text2001->clear();
    setAfterActions(false, true, false);
}

// Checks that the texts the action uses can be spelled in ANSI. On a refusal it puts back the full
// step-2 state: Back enabled, Finish caption, the target frame and Next's focus. Only when all
// texts pass does it write Text2000 and the after-actions, and then accept.
void TfrmBtnWizCls::finish()
{
    const TWizardTarget typed = typedTarget();
    QStringList used;
    switch (WizardAction) {
    case waWebAddress: used = {typed.address}; break;
    case waEmail: used = {typed.address, typed.subject}; break;
    case waMessage: used = {typed.message}; break;
    case waNoActionSound:
    case waNoAction: break;
    // The file, program, folder and menu actions; the exit action never gets here because
    // StepClick handles it first.
    default: used = {typed.target}; break;
    }
    for (const QString &text : used) {
        if (!SpelledInAnsi(text)) {
            RefuseUnspellable(text);
            WizardStep = 2;
            Command2000->setEnabled(true);
            Command2001->setText(FinishCaption);
            showStep();
            keepForwardKey();
            return;
        }
    }
    // Only the first command box is written here, unlike writeExitButton, which clears both.
    properties_.Text2000->setText(FromAnsi(WizardCommand(WizardAction, typed)));
    setAfterActions(Option2[1]->isChecked(), Option2[2]->isChecked(), Check1->isChecked());
    TMDIForm1Cls::ProcessMessages();
    TMDIForm1Cls::ProcessMessages();
    // Only the document, program and folder actions, the three that store paths, get the reminder
    // about moving files.
    if (WizardAction <= waOpenFolder)
        MsgBox(QStringLiteral("The Command Wizard has now filled out the command parameters for you.\r\rIf you plan "
                              "to move the files when you write the CD, you should adjust any\rpaths in the command "
                              "now."),
               mtInformation, mbOK, MsgCaption);
    accept();
}
