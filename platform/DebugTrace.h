// The debug trace: where the programs' debugger output goes. Lines go to stderr when the
// environment variable VIRELDO_TRACE is set (to anything but "0"), and the last lines are kept
// in memory so that tests and diagnostics can read them. Message boxes, sounds and launches are
// traced too, so a disc's behaviour can be followed after the fact.
#pragma once

#include <QString>
#include <QStringList>

void OutputDebugString(const QString &line);
// The kept lines (most recent last, at most a few thousand).
QStringList DebugTraceLines();
void ClearDebugTrace();
