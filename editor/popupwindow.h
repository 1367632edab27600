// What the editor's small pop-up windows (transparent colour, shadow depth) share: they open just
// below the control that asked for them, take a left press and its release on their rows, take
// the keyboard (the arrows move the highlight, Enter or Space choose, Escape closes without a
// change), close when they lose the focus, and give the focus back to the window that opened them.
#pragma once

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace popup_window {

// Shows the pop-up one pixel below the control (where it stands when there is none) and gives
// it the focus.
inline void ShowBelow(QWidget *popup, const QWidget *below)
{
    if (below)
        popup->move(below->mapToGlobal(QPoint(0, below->height() + 1)));
    popup->show();
    popup->raise();
    popup->activateWindow();
}

enum class TLeftButton { None, Press, Release };

// Whether an event is a left-button press or release (the only ones the rows take).
inline TLeftButton LeftButtonOf(const QEvent *event)
{
    const bool press = event->type() == QEvent::MouseButtonPress;
    if (!press && event->type() != QEvent::MouseButtonRelease)
        return TLeftButton::None;
    if (static_cast<const QMouseEvent *>(event)->button() != Qt::LeftButton)
        return TLeftButton::None;
    return press ? TLeftButton::Press : TLeftButton::Release;
}

enum class TKey { None, Left, Right, Up, Down, Choose, Cancel };

// What a key does in a pop-up (keys held with Ctrl, Alt or Meta do nothing there).
inline TKey KeyOf(const QKeyEvent *event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return TKey::None;
    switch (event->key()) {
    case Qt::Key_Left:
        return TKey::Left;
    case Qt::Key_Right:
        return TKey::Right;
    case Qt::Key_Up:
        return TKey::Up;
    case Qt::Key_Down:
        return TKey::Down;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        return event->isAutoRepeat() ? TKey::None : TKey::Choose;
    case Qt::Key_Escape:
        return TKey::Cancel;
    default:
        return TKey::None;
    }
}

// Closes the pop-up once when it loses the focus; nothing more is delivered after that.
inline void CloseOnDeactivation(QWidget *popup, const QEvent *event, bool &closing)
{
    if (event->type() == QEvent::ActivationChange && !popup->isActiveWindow() && !closing && popup->isVisible()) {
        closing = true;
        popup->close();
    }
}

// Gives the focus back to the window that opened the pop-up and closes it.
inline void CloseToOpener(QWidget *popup)
{
    if (popup->parentWidget())
        popup->parentWidget()->window()->activateWindow();
    popup->close();
}

// The same once: a second request while the pop-up closes does nothing.
inline void CloseToOpener(QWidget *popup, bool &closing)
{
    if (closing)
        return;
    closing = true;
    CloseToOpener(popup);
}

} // namespace popup_window
