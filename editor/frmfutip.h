// The first-use tip dialog: one tip text and "Do not show this message again."
#pragma once

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

class TfrmFUTipCls : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFUTipCls(QWidget *parent = nullptr);
    void SetTipText(int n);
    static QString TipText(int n);
    void OkClick();   // Command1 "OK", also Esc

    QFrame *Panel1 = nullptr;
    QLabel *Label1 = nullptr;
    QCheckBox *Check1 = nullptr;
    QPushButton *Command1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The designed places (client 322 x 157, tip label 299 x 95).
    static constexpr int DialogWidth = 322, DialogHeight = 157, PanelWidth = 310, PanelHeight = 105,
                         LabelWidth = 299, LabelHeight = 95, CheckWidth = 220, CheckTop = 122,
                         ButtonLeft = 240, ButtonTop = 120;
    void FitToText();
};
