#include "Beep.h"

#include "DebugTrace.h"

namespace {
TBeepRecorder &builtInRecorder()
{
    static TBeepRecorder recorder;
    return recorder;
}
IBeeper *current = nullptr;
} // namespace

IBeeper &Beeper()
{
    return current ? *current : builtInRecorder();
}

void SetBeeper(IBeeper *beeper)
{
    current = beeper;
}

void Beep()
{
    OutputDebugString(QStringLiteral("Beep"));
    Beeper().beep();
}

TScopedBeepRecorder::TScopedBeepRecorder() : previous_(&Beeper())
{
    SetBeeper(this);
}

TScopedBeepRecorder::~TScopedBeepRecorder()
{
    SetBeeper(previous_);
}
