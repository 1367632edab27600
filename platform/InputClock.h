// The clock input is judged by: when the user gave an input event, and when the screen changed
// or a command ended, told on the one clock of the window system. On X that is the server's
// clock (milliseconds, wrapping at 2^32), which stamps every input event with the time the user
// gave it, however late the program gets to it (platform/x11/XServerClock.h). Without one (an
// off-screen platform, tests) the built-in clock tells the order in which the program sees
// things: input counts as given when the program first sees it.
#pragma once

#include "Seam.h"

#include <QtGlobal>

class IInputClock {
public:
    virtual ~IInputClock() = default;
    // The time it is now.
    virtual quint32 now() = 0;
    // When the input event with this window-system timestamp was given.
    virtual quint32 given(quint64 eventTimestamp) = 0;
};

// The clock in use; never null (without one installed, the order clock below answers).
IInputClock &InputClock();
void SetInputClock(IInputClock *clock);   // nullptr restores the order clock

// Whether time a comes before time b on a clock that wraps (times less than 2^31 apart).
inline bool TimeBefore(quint32 a, quint32 b)
{
    return qint32(a - b) < 0;
}

// The order in which things are seen: every question is answered with the next number.
class TInputOrderClock : public IInputClock {
public:
    quint32 now() override { return ++last_; }
    quint32 given(quint64) override { return ++last_; }

private:
    quint32 last_ = 0;
};

// A clock a test sets by hand: it is always `time`, and every input is given at that time.
class TInputClockRecorder : public IInputClock {
public:
    quint32 now() override { return time; }
    quint32 given(quint64) override { return time; }
    quint32 time = 0;
};

// The seam (Seam.h); tests install the clock set by hand while it lives.
using TInputClockSeam = TSeam<IInputClock, TInputOrderClock>;
using TScopedInputClock = TScopedSeam<TInputClockSeam, TInputClockRecorder>;
