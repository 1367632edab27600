#include "toolboxkeys.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include <utility>

TToolBoxKeys::TToolBoxKeys(QWidget *window, std::function<void()> choiceMade)
    : QObject(window), window_(window), choiceMade_(std::move(choiceMade))
{
}

void TToolBoxKeys::watch(QComboBox *box)
{
    if (!box || boxOf(box))
        return;
    const std::size_t index = boxes_.size();
    boxes_.push_back({box, box->lineEdit()});
    box->installEventFilter(this);
    if (QLineEdit *edit = box->lineEdit())
        watchText(index, edit);
    // The list is a pop-up window of its own: a choice made in it may arrive after it closed.
    if (QWidget *list = box->view() ? box->view()->window() : nullptr)
        list->installEventFilter(this);
    connect(box, &QComboBox::activated, this, [this, index] {
        TBox &entry = boxes_[index];
        // A choice by the arrow keys or the wheel leaves the focus where it is: the author may
        // go on through the list.
        if (entry.listShown)
            choiceMade(entry);
    });
}

void TToolBoxKeys::watch(QLineEdit *edit)
{
    if (!edit || boxOf(edit))
        return;
    const std::size_t index = boxes_.size();
    boxes_.push_back({edit, edit});
    watchText(index, edit);
}

void TToolBoxKeys::watchText(std::size_t index, QLineEdit *edit)
{
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textEdited, this, [this, index] { boxes_[index].editing = true; });
    connect(edit, &QLineEdit::returnPressed, this, [this, index] { choiceMade(boxes_[index]); });
}

TToolBoxKeys::TBox *TToolBoxKeys::boxOf(const QObject *widget)
{
    if (!widget)
        return nullptr;
    for (TBox &box : boxes_) {
        if (box.box == widget || box.edit == widget)
            return &box;
        const auto *combo = qobject_cast<const QComboBox *>(box.box.data());
        if (combo && combo->view() && combo->view()->window() == widget)
            return &box;
    }
    return nullptr;
}

bool TToolBoxKeys::isWindowShortcut(const QKeyEvent *key) const
{
    if (!window_)
        return false;
    const QKeySequence pressed(key->keyCombination());
    const auto actions = window_->findChildren<QAction *>();
    for (const QAction *action : actions)
        for (const QKeySequence &shortcut : action->shortcuts())
            if (shortcut.matches(pressed) == QKeySequence::ExactMatch)
                return true;
    return false;
}

void TToolBoxKeys::choiceMade(TBox &box)
{
    box.editing = false;
    // After the handlers of the choice have run (they were connected first).
    QTimer::singleShot(0, this, [this] {
        if (choiceMade_)
            choiceMade_();
    });
}

bool TToolBoxKeys::eventFilter(QObject *watched, QEvent *event)
{
    TBox *box = boxOf(watched);
    if (!box)
        return false;
    const bool onList = box->box != watched && box->edit != watched;
    switch (event->type()) {
    case QEvent::Show:
        if (onList)
            box->listShown = true;
        break;
    case QEvent::Hide:
        if (onList) {
            // The choice made in the list, if any, arrives with the events of its closing.
            QPointer<QWidget> owner = box->box;
            QTimer::singleShot(0, this, [this, owner] {
                if (TBox *b = boxOf(owner))
                    b->listShown = false;
            });
        }
        break;
    case QEvent::MouseButtonPress:
        if (watched == box->edit)
            box->editing = true;   // the text cursor goes into the text
        break;
    case QEvent::FocusIn:
        if (!onList) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
                box->editing = true;
        }
        break;
    case QEvent::FocusOut:
        if (!onList) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // Its own list opening, or another window coming to the front, is no end of the edit.
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                box->editing = false;
        }
        break;
    case QEvent::KeyPress:
        if (!onList && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            box->editing = false;
        break;
    case QEvent::ShortcutOverride:
        // Not being edited: the box does not take the window's shortcut keys. (The combo box,
        // which has the focus for its line edit, passes the event on to it directly.)
        if (!onList && !box->editing && isWindowShortcut(static_cast<QKeyEvent *>(event))) {
            event->ignore();
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}
