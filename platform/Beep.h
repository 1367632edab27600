// The system beep seam: the programs sound the desktop's beep (platform/gui/QtBeep.h), tests
// install a recorder that counts the beeps. Every beep is also written to the debug trace.
#pragma once

#include "Seam.h"

// Sounds the beep (the design's "MessageBeep").
void Beep();

class IBeeper {
public:
    virtual ~IBeeper() = default;
    virtual void beep() = 0;
};

// The beeper in use; never null (without one installed, a silent recorder counts the beeps).
IBeeper &Beeper();
void SetBeeper(IBeeper *beeper);   // nullptr restores the built-in recorder

// Counts every beep (tests, and the default when no real beeper is installed).
class TBeepRecorder : public IBeeper {
public:
    void beep() override { ++count; }
    int count = 0;
};

// The seam, and its recorder installed for the lifetime of the object (Seam.h).
using TBeepSeam = TSeam<IBeeper, TBeepRecorder>;
using TScopedBeepRecorder = TScopedSeam<TBeepSeam, TBeepRecorder>;
