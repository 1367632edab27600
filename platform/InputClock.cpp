/*
 * Reads and replaces the clock held by the input-clock seam.
 */
#include "InputClock.h"

IInputClock &InputClock()
{
    return TInputClockSeam::get();
}

void SetInputClock(IInputClock *clock)
{
    TInputClockSeam::set(clock);
}
