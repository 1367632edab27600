// Where the keyboard is in the editor's windows, shown: wherever the keyboard is, the author sees
// it, and the keys do on a control what the mouse does.
//
// - ShowFocusFromTheStart: a window draws the focus from the moment it opens. By default the
//   style draws the focus of many controls (buttons, options, tool buttons, tabs) only once the
//   keyboard has moved it, so the control that has it when a window opens would show nothing.
// - TFocusMark: a frame around the control that has the keyboard, for controls that draw no focus
//   of their own (scroll bars, colour panels, a page's scroll box).
// - ClickOnEnter: Enter on a focused tool button clicks it, as Space does, where the dialog would
//   otherwise take Enter for its default button.
// - KeepTabStopOnChosenOption: of a group of options, Tab reaches the one chosen; the arrows move
//   among them and choose.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <initializer_list>

class QAbstractButton;
class QRadioButton;

void ShowFocusFromTheStart(QWidget *window);

void ClickOnEnter(QAbstractButton *button);

void KeepTabStopOnChosenOption(std::initializer_list<QRadioButton *> options);
void KeepTabStopOnChosenOption(const QList<QRadioButton *> &options);

// A frame in the highlight colour around the control that has the keyboard, for the controls that
// show no focus of their own. It lies over the control, takes no mouse, follows the control when
// it or a widget it lies in moves or changes size, and shows only while one of its controls has
// the focus and is in sight.
class TFocusMark : public QWidget {
public:
    explicit TFocusMark(QWidget *window);
    ~TFocusMark() override;
    void add(QWidget *control);
    void follow(QWidget *focused);   // the focus moved to focused (null: out of the window)

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void watch(QWidget *control);

    QList<QWidget *> controls_;             // a control that is destroyed leaves the list
    QList<QPointer<QWidget>> watched_;      // the control with the frame and the widgets it lies in
};
