// The start dialog: create a new menu or open an existing one.
#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

class TfrmStartCls : public QDialog {
    Q_OBJECT
public:
    explicit TfrmStartCls(QWidget *parent = nullptr);

    void ResetChoices();                     // on creation: "Create a new menu.", the file list
    void OkOrCancelClick(QObject *sender);   // Command1000 OK, Command1001 Cancel
    void BrowseClick();                      // Button1 "Browse..."
    void ChoiceClick(QObject *sender);       // Option1000, Option1001
    void ChoiceDoubleClick(QObject *sender);
    void FileClick(QListWidgetItem *item);   // File1
    void FileDoubleClick();
    // The folder the file list shows, with a trailing separator.
    QString FileListFolder() const { return folder_; }

    QRadioButton *Option1000 = nullptr;   // "Create a new menu."
    QRadioButton *Option1001 = nullptr;   // "Open an existing menu"
    QPushButton *Button1 = nullptr;
    QListWidget *File1 = nullptr;
    QPushButton *Command1000 = nullptr;   // "&OK"
    QPushButton *Command1001 = nullptr;   // "&Cancel"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QString folder_;
};
