// The shadow pop-up: chooses how far the accessory text's shadow lies from the text, "None" or
// 1..5 pixels, on the page that was current when it opened. It closes as soon as a choice is
// made, or when it loses the focus. On the keyboard Left and Right move the box along the
// numbers, Up moves it to "None" and Down back to the numbers; Enter or Space take the boxed
// depth, Escape closes it unchanged.
#pragma once

#include <QWidget>

#include <array>

class QFrame;
class QLabel;
class TMDIForm1Cls;

class TfrmShadowSets : public QWidget {
    Q_OBJECT
public:
    TfrmShadowSets(TMDIForm1Cls &form, QWidget *parent = nullptr);

    void Form_Load();
    void LabelMouseDown(QObject *sender);
    void LabelMouseUp(QObject *sender);
    void MoveBox(int key);              // an arrow key (Qt::Key_Left ... Qt::Key_Down)
    void ChooseBoxed();                 // Enter, Space: the boxed depth, as a click on it
    void CloseUnchanged();              // Escape

    int Boxed = -1;                     // the label in the box: 1..5, 6 "None", -1 none

    std::array<QLabel *, 7> Labels{};   // 1..5 "lbl001".."lbl005", 6 "lbl006" ("None")
    std::array<QLabel *, 6> Images{};   // 1..5 the samples under the numbers
    std::array<QFrame *, 6> Boxes{};    // 1..5 the dark boxes
    QFrame *Shape1 = nullptr;           // the light selection box
    QFrame *Bevel2 = nullptr;           // its frame
    QFrame *Bevel1 = nullptr;           // the line under "None"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void selectLabel(int number);
    void choose(int number);            // writes the depth to the page and closes
    static int NumberOf(const QObject *control);
    TMDIForm1Cls &form_;
    int page_ = 0;                      // the page the pop-up was opened for
    bool closing_ = false;
};

// Opens the shadow pop-up of the current page, its top left corner one pixel below the control.
TfrmShadowSets *OpenShadowPopup(TMDIForm1Cls &form, QWidget *below);
