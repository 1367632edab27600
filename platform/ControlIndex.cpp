/*
 * Reads and builds the three-digit suffixes that tie controls made at run time to their index.
 */
#include "ControlIndex.h"

#include <QObject>

int ControlIndexFromName(const QObject *control)
{
    if (!control)
        return -1;
    const QString name = control->objectName();
    if (name.size() < 3)
        return -1;
    int value = 0;
    // Only the last three characters count: "WinBtn007" gives 7, and "Btn1234" gives 234.
    for (int i = name.size() - 3; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

QString IndexedControlName(const QString &prefix, int number)
{
    return prefix + QString::asprintf("%.3d", number);
}
