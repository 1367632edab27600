/*
 * Picks a dialog's owner: the active window or its nearest fit owner, else a shown top-level
 * window, preferring one without an owner.
 */
#include "DialogOwner.h"

#include <QApplication>
#include <QWidget>

bool MayOwnDialog(const QWidget *window)
{
    if (!window->testAttribute(Qt::WA_DeleteOnClose))
        return true;
    // A self-deleting window qualifies only while it has no owner and is still visible.
    return !window->parentWidget() && window->isVisible();
}

QWidget *DialogOwnerFrom(QWidget *window)
{
    while (window && !MayOwnDialog(window))
        window = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    return window;
}

QWidget *DialogOwner()
{
    if (QWidget *window = DialogOwnerFrom(QApplication::activeWindow()))
        return window;
    QWidget *owned = nullptr;
    for (QWidget *shown : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = shown->windowType();
        if (!shown->isVisible() || shown->isMinimized() || (type != Qt::Window && type != Qt::Dialog)
            || !MayOwnDialog(shown))
            continue;
        // Owned candidates are only a fallback: the first one found is kept.
        if (!shown->parentWidget())
            return shown;
        if (!owned)
            owned = shown;
    }
    return owned;
}
