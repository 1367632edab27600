#include "memobox.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>

TMemoBox::TMemoBox(QWidget *parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
}

bool TMemoBox::event(QEvent *event)
{
    const bool handled = QPlainTextEdit::event(event);
    // The frame is the box's own, around the text's viewport: drawn over in the highlight colour.
    if (event->type() == QEvent::Paint && hasFocus() && frameWidth() > 0) {
        QPainter painter(this);
        const qreal width = frameWidth();
        painter.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), width));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2));
    }
    return handled;
}

void TMemoBox::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    update();
}

void TMemoBox::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    update();
}

bool TMemoBox::canInsertFromMimeData(const QMimeData *source) const
{
    return source && source->hasText();
}

void TMemoBox::insertFromMimeData(const QMimeData *source)
{
    if (!source || !source->hasText())
        return;
    insertPlainText(source->text());
    ensureCursorVisible();
}

void TMemoBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        // Plain Tab and Shift+Tab have moved the focus before they come here; what comes is a
        // Tab held with Ctrl (or another modifier), which the text control would type.
        const bool back = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        focusNextPrevChild(!back);
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}
