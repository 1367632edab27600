// The Button Command Wizard: in up to three steps the author picks what a button does, what the
// menu does afterwards and the target; the last step writes the command text and the four
// after-action boxes straight into the open Button Properties dialog. Nothing reaches the
// button record before Button Properties is confirmed.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TfrmPropertiesCls;

// The ten actions of the first step.
enum TWizardAction : int {
    waOpenDocument = 0, waStartProgram, waOpenFolder, waWebAddress, waSubMenu,
    waMessage, waNoActionSound, waNoAction, waEmail, waExitButton
};

// What the author typed or chose on the target step.
struct TWizardTarget {
    QString target;    // file, program, folder or menu (Text1)
    QString address;   // web or mail address (Text2)
    QString subject;   // mail subject (Text4)
    QString message;   // message text, lines separated by "\n" (Text3)
};

// The command text an action writes (Windows-1252; the texts must be spellable in it).
QByteArray WizardCommand(int action, const TWizardTarget &target);
// A local path as the menu stores it for the drive the program runs from: the path below the
// mount point of its medium, with "\" separators ("\" for the mount point itself).
QString DrivelessPath(const QString &path);

class TfrmBtnWizCls : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBtnWizCls(TfrmPropertiesCls &properties, QWidget *parent = nullptr);

    int WizardAction = waOpenDocument;
    int WizardStep = 0;   // 0 action, 1 menu action, 2 target, 3 finished

    // ---- Designed controls ------------------------------------------------------------------
    QGroupBox *Frame1 = nullptr;   // "Step 1 - Button Action"
    QGroupBox *Frame3 = nullptr;   // "Step 2 - Menu Action"
    QGroupBox *Frame2 = nullptr;   // "Step 3 - Button Target"
    QGroupBox *Frame4 = nullptr;   // "Step 3 - Internet Address" / "Step 3 - Email Details"
    QGroupBox *Frame5 = nullptr;   // "Step 3 - Message Content"
    std::array<QRadioButton *, 10> Option1{};   // Option1000..Option1009
    std::array<QRadioButton *, 3> Option2{};    // Option2000..Option2002
    QCheckBox *Check1 = nullptr;   // "Maximize target."
    QLabel *Label3 = nullptr;
    QLineEdit *Text1 = nullptr;
    QPushButton *Button1 = nullptr;   // "Browse..."
    QLabel *Label4000 = nullptr, *Label4001 = nullptr, *Label4003 = nullptr, *Label4004 = nullptr;
    QLineEdit *Text2 = nullptr;    // address
    QLineEdit *Text4 = nullptr;    // subject
    QPlainTextEdit *Text3 = nullptr;   // message
    QPushButton *Command2000 = nullptr;   // "<< &Back"
    QPushButton *Command2001 = nullptr;   // "&Next >>" / "&Finish"
    QPushButton *Command1 = nullptr;      // "&Cancel"

    // ---- Handlers -----------------------------------------------------------------------------
    void ActionClick(int action);   // an action's radio button
    void BrowseClick();
    void StepClick(int direction);  // 0 Back, 1 Next
    QWidget *TargetBox() const;     // the action's step-3 group box, null when it has none

private:
    void showStep();
    void keepForwardKey();   // after a step forward: Next keeps the focus and the default
    void finish();
    void writeExitButton();
    void setAfterActions(bool minimize, bool exitMenu, bool maximize);
    TWizardTarget typedTarget() const;

    TfrmPropertiesCls &properties_;
};
