// The editor's multi-line text box: every multi-line box of the editor (Menu Properties' default
// text, Button Properties' accessory text, the Button Command Wizard's message, the page's
// in-place editor of the accessory text) is one.
//
// It pastes text and nothing else, whatever the clipboard holds: a clipboard that offers no
// format at all (no program owns it) or no text pastes nothing, and a drop is taken the same way.
// The text control of Qt 6.4 reads the first format offered without looking whether there is one,
// so the box never hands it a clipboard's contents.
//
// The Tab keys take the keyboard out of the box and never type a tab: Tab and Ctrl+Tab to the next
// control, Shift+Tab and Ctrl+Shift+Tab to the one before (a window's own shortcut on Ctrl+Tab,
// such as Button Properties' page switch, comes first). While the box has the keyboard its frame
// is drawn in the highlight colour, as a one-line box's is.
#pragma once

#include <QPlainTextEdit>

class TMemoBox : public QPlainTextEdit {
public:
    explicit TMemoBox(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    void keyPressEvent(QKeyEvent *event) override;
};
