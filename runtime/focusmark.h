// The focus mark of a text button. A text button is a label, which has no focus look of its own:
// its keyboard focus lives in the button's hidden shortcut button. While that button holds the
// focus, the label shows the dotted focus rectangle of a desktop's label-like button round it, in
// the label's text colour, so that every kind of button shows where the keyboard is.
#pragma once

class QObject;
class QWidget;
class TfrmMenuCls;

// Shows or hides the focus mark on the label (a child drawn over it, which follows its size and
// lets the mouse through to it).
void ShowFocusMark(QWidget *label, bool shown);
// True while the label shows its focus mark.
bool ShowsFocusMark(const QWidget *label);

// The shortcut button of a button of the menu shown gained (focused) or lost the keyboard focus:
// a text button's label shows or hides its focus mark. Other buttons show the focus themselves.
void MarkTextButtonFocus(const TfrmMenuCls &window, const QObject *shortcutButton, bool focused);
