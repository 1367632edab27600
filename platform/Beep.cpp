/*
 * Traces each beep, then forwards it to whatever beeper the seam holds.
 */
#include "Beep.h"

#include "DebugTrace.h"

IBeeper &Beeper()
{
    return TBeepSeam::get();
}

void SetBeeper(IBeeper *beeper)
{
    TBeepSeam::set(beeper);
}

void Beep()
{
    OutputDebugString(QStringLiteral("Beep"));
    Beeper().beep();
}

