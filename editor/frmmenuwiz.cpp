// The Menu Creation Wizard.
#include "frmmenuwiz.h"

#include "ControlIndex.h"
#include "QtValues.h"
#include "dialogfocus.h"
#include "mdiform1.h"
#include "commandpump.h"
#include "module1.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

TfrmMenuWizCls::TfrmMenuWizCls(TMDIForm1Cls &form) : QDialog(&form), form_(form)
{
    setObjectName(QStringLiteral("frmMenuWiz"));
    setWindowTitle(QStringLiteral(" Menu Creation Wizard"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(373, 101);
    setFont(MenuFontOfPixels("Tahoma", 11));

    Option1000 = new QRadioButton(QStringLiteral("I would like to add a button to my menu."), this);
    Option1000->setObjectName(QStringLiteral("Option1000"));
    Option1000->setGeometry(16, 12, 340, 20);
    Option1000->setChecked(true);
    Option1001 = new QRadioButton(QStringLiteral("Complete menu creation wizard now."), this);
    Option1001->setObjectName(QStringLiteral("Option1001"));
    Option1001->setGeometry(16, 36, 340, 20);

    Command1000 = new QPushButton(QStringLiteral("OK"), this);
    Command1000->setObjectName(QStringLiteral("Command1000"));
    Command1000->setGeometry(210, 68, 75, 25);
    Command1000->setDefault(true);
    Command1001 = new QPushButton(QStringLiteral("Cancel"), this);
    Command1001->setObjectName(QStringLiteral("Command1001"));
    Command1001->setGeometry(291, 68, 75, 25);
    Command1001->setAutoDefault(false);
    // OK, the default button, looks the same with and without the focus; the option that has the
    // keyboard when the wizard opens shows it too.
    (new TFocusMark(this))->add(Command1000);
    ShowFocusFromTheStart(this);

    FormCreate();
    for (QPushButton *command : Commands)
        connect(command, &QPushButton::clicked, this, [this, command] { OkOrCancelClick(command); });
}

void TfrmMenuWizCls::FormCreate()
{
    for (QPushButton *command : {Command1000, Command1001})
        Commands[std::size_t(ControlIndexFromName(command))] = command;
    for (QRadioButton *option : {Option1000, Option1001})
        Options[std::size_t(ControlIndexFromName(option))] = option;
}

void TfrmMenuWizCls::OkOrCancelClick(QObject *sender)
{
    const int index = sender ? ControlIndexFromName(sender) : 1;
    if (index == 1) {
        reject();
        return;
    }
    if (Options[1]->isChecked()) {
        accept();
        return;
    }
    if (form_.CurrentMenu < 1)
        return;
    const int page = form_.CurrentMenu;
    const int count = form_.CurrentPage().ButtonCount;
    QPointer<TfrmMenuWizCls> self(this);
    form_.AddButtonClick();
    TMDIForm1Cls::ProcessMessages();
    command_pump::LetPendingMessagesRun(50);
    if (!self)
        return;
    // The count grows by one exactly when a button was added (not refused, not cancelled).
    if (form_.CurrentMenu != page || form_.MenuRecords[page].ButtonCount == count)
        Options[1]->setChecked(true);
    else
        Options[0]->setText(QStringLiteral("I would like to add another button to my menu."));
}

void TfrmMenuWizCls::done(int result)
{
    // Every way out ends the guided mode: OK with the finish option, Cancel, Escape, close box.
    MenuWizardActive = 0;
    QDialog::done(result);
}
