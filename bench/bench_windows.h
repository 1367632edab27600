// What the benchmarks that make editor windows share: the offscreen platform unless another one
// was chosen, one application object, and message boxes answered at once (none may wait).
#pragma once

#include "bench_support.h"

#include "MsgBoxProvider.h"

#include <QApplication>

#include <cstdlib>

namespace bench_support {

class TWindowBench {
public:
    TWindowBench(int &argc, char **argv) : app_((ChooseOffscreen(), argc), argv) {}

    // The benchmarks named on the command line, interleaved, into the reporter.
    bool run(int argc, char **argv) { return RunInterleaved(argc, argv, reporter); }

    TRatioReporter reporter;

private:
    static void ChooseOffscreen()
    {
        if (!std::getenv("QT_QPA_PLATFORM"))
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication app_;
    TScopedMsgBoxRecorder quiet_;
};

} // namespace bench_support
