// Controls made at run time are named by a prefix and a three-digit number ("WinBtn007");
// handlers shared by a family of controls find their member from those digits.
#pragma once

#include <QString>

class QObject;

// The number in the last three characters of the object's name; -1 when they are not digits
// (or the object is null or its name shorter than three characters).
int ControlIndexFromName(const QObject *control);
// prefix + the number as "%.3d" ("WinBtn", 7 -> "WinBtn007").
QString IndexedControlName(const QString &prefix, int number);
