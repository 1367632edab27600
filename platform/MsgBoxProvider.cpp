/*
 * Routes message boxes through the seam to the installed provider or the recorder.
 */
#include "MsgBoxProvider.h"

#include "DebugTrace.h"

namespace {

// The first set bit in Yes, No, OK, Cancel order wins: buttons 10 (No|Cancel) gives 7, and no bits
// gives 1.
int firstButtonResult(int buttons)
{
    if (buttons & 1) return 6;
    if (buttons & 2) return 7;
    if (buttons & 4) return 1;
    if (buttons & 8) return 2;
    return 1;
}
} // namespace

IMsgBoxProvider &MsgBoxProvider()
{
    return TMsgBoxSeam::get();
}

void SetMsgBoxProvider(IMsgBoxProvider *provider)
{
    TMsgBoxSeam::set(provider);
}

int TMsgBoxRecorder::show(const TMsgBoxRequest &request)
{
    shown.push_back(request);
    int result = firstButtonResult(request.buttons);
    if (!script.empty()) {
        result = script.front();
        script.pop_front();
    }
    return result;
}

