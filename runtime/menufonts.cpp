#include "menufonts.h"

#include "QtValues.h"

#include <QFont>
#include <QVariant>
#include <QWidget>

namespace {
// Set on a control while its own font waits for its family.
const char *const Waiting = "menuFontWaiting";

void resolve(QWidget *control)
{
    if (!control->property(Waiting).toBool())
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

void ResolveMenuFonts(QWidget *window)
{
    if (!window)
        return;
    resolve(window);
    // Parents come before their children in this list.
    for (QWidget *control : window->findChildren<QWidget *>())
        resolve(control);
}
