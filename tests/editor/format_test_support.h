// Helpers of the formatting tool tests: the tools of the formatting tool bar, the chooser or
// pop-up a tool opened, choosing a combo box entry through its list and typing into its edit.
#pragma once

#include "files_test_support.h"

#include "QtValues.h"
#include "frmcolors.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolBar>

namespace format_test {

using namespace editor_test;

inline QWidget *Tool(TMDIForm1Cls *w, QAction *action)
{
    return w->ToolBar2->widgetForAction(action);
}

// The one open window of type T (a chooser or pop-up), or null.
template <class T>
T *OpenWindow()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *t = qobject_cast<T *>(top); t && t->isVisible())
            return t;
    return nullptr;
}

// Chooses entry index of a combo box through its list, as the mouse does.
inline void ChooseEntry(QComboBox *box, int index)
{
    box->showPopup();
    QAbstractItemView *view = box->view();
    const QModelIndex item = view->model()->index(index, box->modelColumn(), view->rootIndex());
    view->scrollTo(item);
    const QPoint at = view->visualRect(item).center();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(view->viewport()->mapToGlobal(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(view->viewport()->mapToGlobal(at)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &release);
    QCoreApplication::processEvents();
}

inline void TypeAndEnter(QComboBox *box, const QString &text)
{
    QLineEdit *edit = box->lineEdit();
    edit->selectAll();
    for (const QChar ch : text) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(edit, &key);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &enter);
    QCoreApplication::processEvents();
}

// The colour of the strip across the bottom of a colour tool's icon.
inline QColor StripColour(QAction *tool)
{
    const QImage icon = tool->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    return QColor::fromRgba(icon.pixel(8, 14));
}

// Opens the colour chooser by its tool and clicks a swatch ("Color013"): in the compact view the
// colour is delivered at once.
inline void ChooseSwatchWith(TMDIForm1Cls *w, QAction *tool, const char *swatch)
{
    Click(Tool(w, tool));
    auto *chooser = OpenWindow<TfrmColorsCls>();
    ASSERT_NE(chooser, nullptr);
    Click(chooser->findChild<QFrame *>(QLatin1String(swatch)));
    Pump(20);
}

inline QByteArray FontNameOf(const QLabel *label) { return MenuFontName(label->font()); }


} // namespace format_test
