// The one rule by which the programs' dialogs and boxes pick their owner (message boxes, file
// dialogs, the folder browser, and the editor's own dialogs opened from a window that goes by
// itself).
//
// A dialog opens over the window the user works in, but never under a window that can be deleted
// while the dialog is open: not one that deletes itself when it closes and belongs to another
// window (a self-closing "Saving..." box, the about box, a picker of the editor), which may close,
// and take the dialog with it, while the dialog is open; nor one that deletes itself and has
// closed already (its end may come while the dialog is open, and the platform may still name it
// the active window meanwhile). Such a window hands the dialog on to the window it belongs to: a
// shortcut that opens a dialog from a transient box opens it over the main window. A program's
// own main window that deletes itself may own a dialog: the dialog holds the user off it, and its
// close waits while a command runs.
//
// A dialog that runs its own loop lives on the heap, watched by a QPointer, never on the stack:
// whatever happens to its owner meanwhile, it is freed once.
#pragma once

class QWidget;

// Whether window may own a dialog that is open for a while.
bool MayOwnDialog(const QWidget *window);

// The nearest window, from window up through the windows it belongs to, that may own a dialog;
// null when there is none.
QWidget *DialogOwnerFrom(QWidget *window);

// The owner of a dialog opened now: the active window, or the nearest window it belongs to that
// may own the dialog; else (none active, as just after the window that had the focus closed) the
// program's shown window, one without an owner first; else none, and the dialog opens in the
// middle of the screen.
QWidget *DialogOwner();
