// The tool bars' edit boxes (the font name and size boxes) and the keyboard.
//
// A focused line edit takes the keys it could use itself (Ctrl+Z, Ctrl+Y, Delete, Ctrl+C ...)
// before the window's shortcuts see them. In the tool bars that would make the editor's commands
// dead whenever a box last had the focus. So a box keeps such a key only while the author is
// editing its text: from a press into its text, a Tab into it or a typed character, until a
// choice is made (from its list or with Enter), Escape, or the focus goes elsewhere. Otherwise
// the key runs the window's command. After a choice from the list or with Enter the focus goes
// back to the page, as a desktop formatting bar hands it back to the document.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QComboBox;
class QKeyEvent;
class QLineEdit;
class QWidget;

class TToolBoxKeys : public QObject {
public:
    // window: its actions' shortcuts are the commands a box gives way to. choiceMade: hands the
    // focus back to the page (called after the choice has been applied).
    TToolBoxKeys(QWidget *window, std::function<void()> choiceMade);

    void watch(QComboBox *box);
    void watch(QLineEdit *edit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct TBox {
        QPointer<QWidget> box;        // the combo box, or the line edit alone
        QPointer<QWidget> edit;       // its line edit (as a widget: it is still compared while
                                      // it is being destroyed)
        bool editing = false;
        bool listShown = false;       // its list is open or has just closed
    };
    // The edit of box number index: its events and its signals of typing and of Enter.
    void watchText(std::size_t index, QLineEdit *edit);
    TBox *boxOf(const QObject *widget);
    bool isWindowShortcut(const QKeyEvent *key) const;
    void choiceMade(TBox &box);

    QPointer<QWidget> window_;
    std::function<void()> choiceMade_;
    std::vector<TBox> boxes_;
};
