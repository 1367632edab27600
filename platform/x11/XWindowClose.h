// The window manager's close of a window of the program (the WM_DELETE_WINDOW message: Alt+F4, a
// title bar's close, a task bar's), seen before Qt handles it. Qt drops a close asked of a window
// that a modal window blocks; the program may take it itself.
#pragma once

#include <QtGlobal>

#include <functional>

// Calls onClose with the id of the window for every close the manager asks, for the rest of the
// run; when it answers true the close is taken and Qt sees nothing of it. Nothing when the program
// is not shown on an X server.
void WatchWindowManagerCloses(std::function<bool(quintptr window)> onClose);
