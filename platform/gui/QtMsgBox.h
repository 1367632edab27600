// The programs' message box: a modal QMessageBox with the kind's icon and the caption of the
// request, the buttons of the set in the order "&Yes", "&No", "OK", "Cancel".
//
// Default button: with defaultButton 0 or more, the button of that number (counting the buttons
// present in that order from 0) is the default and has the focus, no other one is a default;
// with -1 the dialog's own default is OK when present, else Yes. Escape and closing the window
// answer Cancel when present, else No, else OK.
//
// The text's own line breaks are its only ones while its widest line fits the screen; a longer
// line, and a word too long for a line (a path without spaces), breaks where the line ends, so
// that the whole text shows; a text taller than the screen allows scrolls. The box is at least
// as wide as its caption needs in the title bar, within the screen.
//
// Owner: the one rule of DialogOwner.h (the active window, or the nearest window that owns it
// when that one deletes itself on closing): a box never lives under a window that may go while
// the box is open.
#pragma once

#include "MsgBoxProvider.h"


class TQtMsgBox : public IMsgBoxProvider {
public:
    int show(const TMsgBoxRequest &request) override;
};

// Installs the message box, and the Qt folder browser, file dialog and beeper (platform/gui/), for the
// rest of the run (program entry).
void InstallQtMsgBox();
