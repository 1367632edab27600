// The programs' beep: the desktop's bell through Qt.
#pragma once

#include "Beep.h"

class TQtBeeper : public IBeeper {
public:
    void beep() override;
};

// Installs the beeper for the rest of the run (done by InstallQtMsgBox).
void InstallQtBeeper();
