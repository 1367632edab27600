#include "toolboxkeys.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include <utility>

TToolBoxKeys::TToolBoxKeys(QWidget *window, std::function<void()> handBack)
    : QObject(window), handBack_(std::move(handBack))
{
}

void TToolBoxKeys::watch(QComboBox *box)
{
    if (!box || boxOf(box))
        return;
    const std::size_t index = boxes_.size();
    boxes_.push_back({box, box->lineEdit()});
    // The keys of an editable box reach the box, which hands them on to its line edit.
    box->installEventFilter(this);
    if (QLineEdit *edit = box->lineEdit())
        connect(edit, &QLineEdit::returnPressed, this, [this] { handBack(); });
    // The list is a pop-up window of its own: a choice made in it may arrive after it closed.
    if (QWidget *list = box->view() ? box->view()->window() : nullptr)
        list->installEventFilter(this);
    connect(box, &QComboBox::activated, this, [this, index] {
        if (boxes_[index].listShown)
            handBack();
    });
}

void TToolBoxKeys::watch(QLineEdit *edit)
{
    if (!edit || boxOf(edit))
        return;
    boxes_.push_back({edit, edit});
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::returnPressed, this, [this] { handBack(); });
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

void TToolBoxKeys::handBack()
{
    // After the handlers of the choice have run (they were connected first).
    QTimer::singleShot(0, this, [this] {
        if (handBack_)
            handBack_();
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
    case QEvent::KeyPress:
        // Escape in the box's text (its open list closes on its own Escape).
        if (!onList && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            handBack();
        break;
    default:
        break;
    }
    return false;
}
