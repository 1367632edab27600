// The programs' file dialog takes one file at a time, so whatever is in its name box is one name.
// Qt's own dialog reads double quotes there as the marks round each of several names ("a" "b"),
// and would take a name such as  Summer "2024".mnu  for 2024 alone: a name with a double quote is
// read here as it stands, and the dialog goes on as it does with any other name.
#pragma once

#include <QFileDialog>

class QShowEvent;

class TTypedNameDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    // The file confirmed: the name in the name box as typed, when it held a double quote; else
    // the dialog's own choice.
    QString chosenFile() const;

    // With a double quote in the name box, as QFileDialog does for one name: a folder is entered;
    // a Save dialog asks before replacing a file of that name, an Open dialog says when there is
    // none. Any other name is the dialog's own.
    void accept() override;

protected:
    // The dialog's widgets stand once it shows: from then on its button takes a name with a
    // double quote, which the dialog's own reading may find no name in.
    void showEvent(QShowEvent *event) override;

private:
    QString typed_;   // the file the typed name names, once confirmed
    bool watching_ = false;
};
