#include "dialogfocus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QRadioButton>

namespace {

// Marks its window, each time it is shown, as one whose focus has been moved by the keyboard:
// the style then draws the focus. Qt sets the mark when Tab moves the focus and clears it when
// the window is shown.
class TFocusShown : public QObject {
public:
    explicit TFocusShown(QWidget *window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            static_cast<QWidget *>(watched)->setAttribute(Qt::WA_KeyboardFocusChange);
        return false;
    }
};

// Clicks its button on Enter while the button has the keyboard.
class TEnterClicks : public QObject {
public:
    explicit TEnterClicks(QAbstractButton *button) : QObject(button) { button->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        auto *button = static_cast<QAbstractButton *>(watched);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || !button->hasFocus()
            || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        if (!key->isAutoRepeat())
            button->click();
        return true;
    }
};

} // namespace

void ShowFocusFromTheStart(QWidget *window)
{
    new TFocusShown(window);
}

void ClickOnEnter(QAbstractButton *button)
{
    new TEnterClicks(button);
}

void KeepTabStopOnChosenOption(const QList<QRadioButton *> &options)
{
    const auto place = [options] {
        // A click still gives an option the focus.
        for (QRadioButton *option : options)
            option->setFocusPolicy(option->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    };
    place();
    for (QRadioButton *option : options)
        QObject::connect(option, &QRadioButton::toggled, option, place);
}

void KeepTabStopOnChosenOption(std::initializer_list<QRadioButton *> options)
{
    KeepTabStopOnChosenOption(QList<QRadioButton *>(options));
}

TFocusMark::TFocusMark(QWidget *window) : QWidget(window)
{
    setObjectName(QStringLiteral("FocusMark"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { follow(now); });
}

TFocusMark::~TFocusMark()
{
    // The focus moves while a window's controls go: no more following from here on.
    disconnect(qApp, nullptr, this, nullptr);
    watch(nullptr);
}

void TFocusMark::add(QWidget *control)
{
    controls_.append(control);
    connect(control, &QObject::destroyed, this, [this, control] { controls_.removeAll(control); });
}

void TFocusMark::follow(QWidget *focused)
{
    const bool shown = focused && controls_.contains(focused) && focused->isVisible()
                       && parentWidget()->isAncestorOf(focused);
    watch(shown ? focused : nullptr);
    if (!shown) {
        hide();
        return;
    }
    setGeometry(QRect(focused->mapTo(parentWidget(), QPoint(0, 0)), focused->size()));
    show();
    raise();
}

void TFocusMark::watch(QWidget *control)
{
    if (control && !watched_.isEmpty() && watched_.first() == control)
        return;
    for (const QPointer<QWidget> &w : watched_)
        if (w)
            w->removeEventFilter(this);
    watched_.clear();
    for (QWidget *w = control; w && w != parentWidget(); w = w->parentWidget()) {
        w->installEventFilter(this);
        watched_.append(w);
    }
}

bool TFocusMark::eventFilter(QObject *, QEvent *event)
{
    // The control with the frame, or a widget it lies in, moved, changed size, or went out of
    // sight or came back.
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        follow(QApplication::focusWidget());
        break;
    default:
        break;
    }
    return false;
}

void TFocusMark::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}
