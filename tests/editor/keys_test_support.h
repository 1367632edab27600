// Helpers of the keyboard tests: the name a test knows a focused control by, lists of names, and
// walking the controls with a key at the control that has the focus.
#pragma once

#include "editor_test_support.h"

#include <QAction>
#include <QComboBox>
#include <QToolButton>

#include <string>
#include <vector>

namespace editor_test {

// The name a test knows a focused control by: its object name; an editable list's text box is
// its list, and a tool bar's button is its action.
inline std::string NameOf(const QWidget *w)
{
    if (!w)
        return "(none)";
    if (w->objectName().isEmpty() && qobject_cast<const QComboBox *>(w->parentWidget()))
        w = w->parentWidget();
    if (const auto *tool = qobject_cast<const QToolButton *>(w); tool && tool->defaultAction()
                                                                 && w->objectName().isEmpty())
        return tool->defaultAction()->objectName().toStdString();
    return w->objectName().toStdString();
}

// Names separated by blanks.
inline std::vector<std::string> Names(const std::string &names)
{
    std::vector<std::string> out;
    for (const QString &name : QString::fromStdString(names).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out.push_back(name.toStdString());
    return out;
}

// The controls a key reaches, one press at a time, each at the control that has the focus.
inline std::vector<std::string> Walk(size_t presses, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    std::vector<std::string> reached;
    for (size_t k = 0; k < presses; ++k) {
        QWidget *to = QApplication::focusWidget();
        if (!to)
            break;
        QTest::keyClick(to, Qt::Key(key), modifiers);
        reached.push_back(NameOf(QApplication::focusWidget()));
    }
    return reached;
}

// Tab until the control named name has the focus (at most presses times); true when it has.
inline bool TabTo(const std::string &name, int presses = 40)
{
    for (int k = 0; k < presses && NameOf(QApplication::focusWidget()) != name; ++k) {
        if (!QApplication::focusWidget())
            return false;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return NameOf(QApplication::focusWidget()) == name;
}

} // namespace editor_test
