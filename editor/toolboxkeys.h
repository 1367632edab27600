// The tool bars' edit boxes (the font name and size boxes) and the keyboard.
//
// While a box has the keyboard its editing keys (Delete, Backspace, Home, End, Ctrl+A, Ctrl+C,
// Ctrl+X, Ctrl+V, Ctrl+Z: the keys its line edit takes for itself) edit its text and nothing else,
// however it came to have the keyboard: a press into its text or on its edge, the wheel, its list
// closed without a choice, Tab. The window's other shortcut keys (F2, Ctrl+S ...) still run their
// commands from a box. So that the commands on the editing keys are not lost once a box has been
// used, a box hands the keyboard back to the page after a choice (from its list or with Enter) and
// on Escape, as a desktop formatting bar hands it back to the document. A choice by the arrow keys
// or the wheel leaves it where it is: the author may go on through the list.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QComboBox;
class QLineEdit;
class QWidget;

class TToolBoxKeys : public QObject {
public:
    // window: the boxes' window (this object's parent). handBack: gives the page the keyboard
    // (called after the choice has been applied).
    TToolBoxKeys(QWidget *window, std::function<void()> handBack);

    void watch(QComboBox *box);
    void watch(QLineEdit *edit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct TBox {
        QPointer<QWidget> box;        // the combo box, or the line edit alone
        QPointer<QWidget> edit;       // its line edit (as a widget: it is still compared while
                                      // it is being destroyed)
        bool listShown = false;       // its list is open or has just closed
    };
    TBox *boxOf(const QObject *widget);
    void handBack();

    std::function<void()> handBack_;
    std::vector<TBox> boxes_;
};
