// The look of a text button that a label lacks. A text button is a label, which has no focus look
// of its own: its keyboard focus lives in the button's hidden shortcut button. While that button
// holds the focus, the label shows the dotted focus rectangle of a desktop's label-like button
// round it, in the label's text colour, so that every kind of button shows where the keyboard is.
// And its caption's "&" letter is its accelerator (the shortcut button carries it): the label
// shows that letter underlined, as a push button shows its own.
#pragma once

class QByteArray;
class QLabel;
class QObject;
class QWidget;
class TfrmMenuCls;

// Shows a stored caption on a text button's label: its text is the caption's shown text
// (ShowLabelText), and the label draws it as a label with an accelerator draws its text (the
// letter after a single "&" underlined where the style underlines accelerators, as on push
// buttons; "&&" as "&").
void ShowTextButtonCaption(QLabel *label, const QByteArray &stored);

// Shows or hides the focus mark on the label (a child drawn over it, which follows its size and
// lets the mouse through to it).
void ShowFocusMark(QWidget *label, bool shown);
// True while the label shows its focus mark.
bool ShowsFocusMark(const QWidget *label);

// The shortcut button of a button of the menu shown gained (focused) or lost the keyboard focus:
// a text button's label shows or hides its focus mark. Other buttons show the focus themselves.
void MarkTextButtonFocus(const TfrmMenuCls &window, const QObject *shortcutButton, bool focused);
