// The search window: shown while a missing file is looked for on the whole medium, once the walk
// has passed 20 folders; it names the folder being searched (a local path, as this system names
// it) and offers Cancel. It opens over the menu window, its parent.
#pragma once

#include <QWidget>

class QEvent;
class QKeyEvent;
class QLabel;
class QPushButton;

class TfrmSearchCls : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSearchCls(QWidget *parent = nullptr);
    ~TfrmSearchCls() override;

    QLabel *lblDir = nullptr;          // the folder being searched
    QPushButton *Command1 = nullptr;   // "&Cancel"

    // Cancel: the button turns into "Wait..." and the walk stops before its next folder.
    void CancelSearch();
    // Places the window centred over the menu window (its parent), before it is shown.
    void PlaceOverMenu();
    // Shows the window as the active one with the keyboard on Cancel, so that the keys reach it
    // at once: Alt+C, Escape, and Space or Return on Cancel cancel the walk.
    void ShowWithKeyboard();

protected:
    // While the window is active its keys are its own: the menu window under it (its parent)
    // would otherwise keep its buttons' accelerators, and one of them could take Alt+C.
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

// The search window while one is shown (null otherwise).
extern TfrmSearchCls *frmSearchCls;
