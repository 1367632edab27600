/*
 * Rings the desktop bell through Qt, installed once for the run.
 */
#include "QtBeep.h"

#include <QApplication>

void TQtBeeper::beep()
{
    QApplication::beep();
}

void InstallQtBeeper()
{
    static TQtBeeper beeper;
    SetBeeper(&beeper);
}
