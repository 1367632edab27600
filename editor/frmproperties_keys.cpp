// Button Properties, the keyboard: the Tab order in reading order, the frame that shows the focus
// on controls that show none of their own, Ctrl+Tab and Ctrl+Shift+Tab between the pages, Space
// and Enter on the tools, the picture rows and the text sample, and Enter in the font boxes.
#include "frmproperties.h"

#include "frmproperties_widgets.h"

#include "dialogfocus.h"

#include "ControlIndex.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTabBar>
#include <QToolButton>

#include <vector>

using namespace properties_widgets;

namespace properties_widgets {

void KeepTabStopOnChecked(QButtonGroup *group)
{
    QObject::connect(group, &QButtonGroup::buttonToggled, group, [group](QAbstractButton *, bool) {
        for (QAbstractButton *button : group->buttons())
            button->setFocusPolicy(button->isChecked() ? Qt::TabFocus : Qt::NoFocus);
    });
}

} // namespace properties_widgets

void TfrmPropertiesCls::setReadingOrder()
{
    // Top to bottom, left to right: the tool bar above the pages, the tab bar, the page on show
    // (on the picture panel its column of rows, then the controls beside it), the buttons at the
    // bottom. Tab passes the controls that are hidden or off.
    const std::vector<QWidget *> order{
        ToolButton1, ToolButton2, ToolButton4, ToolButton6, ToolButton5, ToolButton7, ToolButton8, ToolButton10,
        ToolButton11, ToolButton12, ToolButton14, ToolButton15, ToolButton17, ToolButton21,
        cmbTB000, cmbTB001, ToolButton27, ToolButton29, ToolButton30, ToolButton31, ToolButton33, ToolButton34,
        ToolButton35, ToolButton20, ToolButton41,
        TabControl1,
        BtnType[0], BtnType[1], BtnType[2],
        pnlBtnCon[0], pnlBtnCon[1], pnlBtnCon[2], pnlBtnCon[3], ToolButton22, Combo2, Combo3,
        Text4, HScroll1, VScroll1,
        Edit1, ScrollBar1, ScrollBar2, Panel7,
        Text2000, ToolButton23, ToolButton24, Text2001, ToolButton37, Check1[0], Check1[2], Check1[1], Check1[3],
        Memo1,
        CheckBox5, Edit9, Button4, Edit11, CheckBox6,
        Text1[0], Text1[1], Check2, Edit3,
        Command6, Command1000, Command1001,
    };
    for (std::size_t k = 1; k < order.size(); ++k)
        setTabOrder(order[k - 1], order[k]);

    // The controls that show no focus of their own get a frame while they have it; OK, the
    // default button, looks the same with and without.
    focusMark_ = new TFocusMark(this);
    for (QWidget *control : std::initializer_list<QWidget *>{pnlBtnCon[0], pnlBtnCon[1], pnlBtnCon[2], pnlBtnCon[3],
                                                              Panel7, HScroll1, VScroll1, ScrollBar1, ScrollBar2,
                                                              Command1000})
        focusMark_->add(control);
    // The tab bar, which has the keyboard when the dialog opens, shows it too.
    ShowFocusFromTheStart(this);

    // Space and Enter on the tools and the picture rows (controlKeyPress).
    for (QToolButton *tool : findChildren<QToolButton *>())
        tool->installEventFilter(this);
    // Enter that the font boxes pass on to their tool bar (fontBoxKeepsEnter).
    ToolBar4->installEventFilter(this);
}

void TfrmPropertiesCls::buildPageKeys()
{
    // Ctrl+Tab and Ctrl+Shift+Tab switch the pages from wherever the focus is in the dialog, as
    // a tab widget's pages do; they come before the controls' own keys.
    auto *next = new QShortcut(this);
    next->setKeys({QKeySequence(Qt::CTRL | Qt::Key_Tab)});
    connect(next, &QShortcut::activated, this, [this] { SwitchPage(1); });
    auto *previous = new QShortcut(this);
    previous->setKeys({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                       QKeySequence(Qt::CTRL | Qt::Key_Backtab)});
    connect(previous, &QShortcut::activated, this, [this] { SwitchPage(-1); });
    // A key the platform reports in several forms (Shift+Tab also as Backtab) matches more than
    // one of the shortcut's sequences: the same page switch.
    connect(next, &QShortcut::activatedAmbiguously, this, [this] { SwitchPage(1); });
    connect(previous, &QShortcut::activatedAmbiguously, this, [this] { SwitchPage(-1); });
}

void TfrmPropertiesCls::SwitchPage(int step)
{
    const int count = TabControl1->count();
    TabControl1->setCurrentIndex((TabControl1->currentIndex() + step + count) % count);
}

bool TfrmPropertiesCls::onPage(int tab, const QWidget *w) const
{
    if (!w || tab < 0 || tab >= 5)
        return false;
    // The tool bars belong to the Appearance page.
    return pnlProp[tab]->isAncestorOf(w) || (tab == 0 && (ToolBar1->isAncestorOf(w) || ToolBar4->isAncestorOf(w)));
}

void TfrmPropertiesCls::focusFirstControlOf(int tab)
{
    // The first control of the page in the Tab order; the tab bar when it has none.
    for (QWidget *w = TabControl1->nextInFocusChain(); w != TabControl1; w = w->nextInFocusChain()) {
        if (pnlProp[tab]->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisible()
            && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    TabControl1->setFocus(Qt::TabFocusReason);
}

bool TfrmPropertiesCls::fontBoxKeepsEnter(QKeyEvent *event)
{
    // Enter in the font name or size box has taken what the box holds and comes on to the tool
    // bar; as in the main window's formatting tool bar it goes no further: the box keeps the
    // keyboard and the dialog stays open, where the dialog would take Enter for OK.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    const QWidget *focused = QApplication::focusWidget();
    for (const QComboBox *box : {cmbTB000, cmbTB001})
        if (focused && (focused == box || box->isAncestorOf(focused)))
            return true;
    return false;
}

bool TfrmPropertiesCls::controlKeyPress(QWidget *control, QKeyEvent *event)
{
    if (!control->hasFocus() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter && event->key() != Qt::Key_Space)
        return false;
    if (auto *tool = qobject_cast<QToolButton *>(control)) {
        // A tool button takes Space itself; Enter clicks it as well, where the dialog would
        // otherwise take it for OK.
        if (!enter)
            return false;
        if (!event->isAutoRepeat())
            tool->click();
        return true;
    }
    const int state = control->objectName().startsWith(QLatin1String("pnlBtnCon")) ? ControlIndexFromName(control) : -1;
    if (state < psUp && control != Panel7)
        return false;
    if (event->isAutoRepeat() || !PropertiesLoaded)
        return true;
    if (control == Panel7) {
        // The sample's background is chosen by a right click; the keys open the same chooser.
        SampleBackgroundPress(lblSample->rect().center());
    } else if (state <= psAccessory) {
        // As a left click on the row: its state becomes the one shown and edited.
        CurrentState = state;
        ShowPictureState();
    }
    return true;
}
