#include "menufonts.h"

#include "QtValues.h"

#include <QFont>
#include <QVariant>
#include <QWidget>

namespace {
const char *const Waiting = "menuFontWaiting";

void resolve(QWidget *control)
{
    if (!MenuFontWaiting(control))
        return;
    control->setFont(WithSubstitutedFamily(control->font()));
    control->setProperty(Waiting, QVariant());
}
} // namespace

void SetAskedMenuFont(QWidget *control, const QFont &asked)
{
    if (!control)
        return;
    control->setFont(asked);
    control->setProperty(Waiting, true);
}

bool MenuFontWaiting(const QWidget *control)
{
    return control && control->property(Waiting).toBool();
}

void ResolveMenuFonts(QWidget *window)
{
    if (!window)
        return;
    resolve(window);
    // Parents come before their children in this list.
    for (QWidget *control : window->findChildren<QWidget *>())
        resolve(control);
}
