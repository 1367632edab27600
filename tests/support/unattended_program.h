// The environment a test starts a built program in: drawn offscreen, tracing to its error output,
// every message box answered at once with its first button. How the program ends (after a time,
// at its first turn) is the test's own switch.
#pragma once

#include <QProcessEnvironment>

inline QProcessEnvironment UnattendedProgramEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("VIRELDO_TRACE", "1");
    env.insert("VIRELDO_AUTO_ANSWER", "1");
    return env;
}
