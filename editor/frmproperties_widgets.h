// Small builders shared by the files of Button Properties and the Button Command Wizard: tool
// buttons, labels and the panel colour of the previews. Only those files include this.
#pragma once

#include "MenuType.h"

#include <QFrame>
#include <QIcon>
#include <QPen>
#include <QRect>
#include <QString>

class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QToolButton;
class QWidget;

namespace properties_widgets {

// The system colour "app workspace" behind the picture previews and the push button sample.
constexpr TColor AppWorkspace = TColor(0x8000000C);

// A flat tool button with a 16 x 16 icon (none when icon is null) and a hint; Tab reaches it, a
// click leaves the focus where it was.
QToolButton *MakeTool(QWidget *parent, const char *name, const char *icon, const QString &hint,
                      bool checkable = false);
// A plain text label at bounds, aligned top left.
QLabel *MakeLabel(QWidget *parent, const QString &text, const QRect &bounds, bool wrap = false);
// A tool bar of the dialog: a row at the top of the window that its tools are added to.
QFrame *MakeToolRow(QWidget *window, const char *name, QHBoxLayout *&row);
void AddSeparator(QWidget *bar, QHBoxLayout *row);
// In a group of buttons of which one is down, Tab reaches the one that is down and passes the
// others; the arrows move along the group and choose, as in any button group.
void KeepTabStopOnChecked(QButtonGroup *group);

// An outline drawn with a pen over a clear inside (the selection frame of the picture rows, the
// dotted outline of the text sample); it takes the mouse like any control.
class TOutline : public QFrame {
public:
    TOutline(QWidget *parent, const QPen &pen) : QFrame(parent), pen_(pen) {}
protected:
    void paintEvent(QPaintEvent *event) override;
private:
    QPen pen_;
};

} // namespace properties_widgets
