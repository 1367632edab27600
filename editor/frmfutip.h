// The first-use tip dialog: one tip text and "Do not show this message again."
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

extern int TipNumber;   // the tip shown last

class TfrmFUTipCls : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFUTipCls(QWidget *parent = nullptr);
    void SetTipText(int n);
    static QString TipText(int n);
    void OkClick();   // Command1 "OK", also Esc

    QLabel *Label1 = nullptr;
    QCheckBox *Check1 = nullptr;
    QPushButton *Command1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
