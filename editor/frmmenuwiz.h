// The Menu Creation Wizard: the small modal window that follows a confirmed Menu Properties of
// a new menu and lets the author add buttons one after another (each through Add Button and its
// Button Properties) until they finish. Leaving it in any way ends the guided mode
// (MenuWizardActive 0): OK with the finish option, Cancel, Escape and the close box alike.
#pragma once

#include <QDialog>

#include <array>

class QPushButton;
class QRadioButton;
class TMDIForm1Cls;

class TfrmMenuWizCls : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMenuWizCls(TMDIForm1Cls &form);

    QRadioButton *Option1000 = nullptr;   // add a button
    QRadioButton *Option1001 = nullptr;   // finish
    QPushButton *Command1000 = nullptr;   // "OK"
    QPushButton *Command1001 = nullptr;   // "Cancel"
    std::array<QPushButton *, 2> Commands{};
    std::array<QRadioButton *, 2> Options{};

    void FormCreate();                    // the two arrays by the index of their names
    // OK or Cancel, told apart by the last three characters of the sender's name.
    void OkOrCancelClick(QObject *sender);

    void done(int result) override;

private:
    TMDIForm1Cls &form_;
};
