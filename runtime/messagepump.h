// Letting pending messages run while the program works or waits, and the rule by which the user's
// input is taken.
//
// Input counts against what the screen showed when the user gave it (the time the window system
// stamped it with, on the input clock: platform/InputClock.h). Given before the screen changed (a
// menu, a message box, the about box or the search window shown), it was meant for what is gone
// and is dropped. Given while a command ran, it selects as ever but starts no command: a command
// asked for while another runs is turned away. Everything else is handled at once, in the order
// it was given.
//
// Letting pending messages run repaints the screen and ticks the timers, but the user's input is
// not handled there: a handler of the menu window may run in the middle of Qt's own work (a
// pop-up closing, a focus move, a window shown or hidden), and input handled there would start
// commands, menus and windows inside that work. The input that comes meanwhile is held, in order,
// and handled as soon as the program's own loop (or a box's) runs again, without waiting for any
// further event. Only a window that waits for its own input (the search window's Cancel) takes it
// meanwhile; the input of the other windows is then dropped, as a modal window drops it. A close
// of the window is no input: it takes effect in any of them. Once the run is ending nothing runs
// at all, and no input is taken any more.
#pragma once

#include <QEvent>

class QWidget;

// Whether an event of this type is the user's input (mouse, keys, wheel, touch, tablet).
bool IsUserInput(QEvent::Type type);

// Puts the input rule in place for the rest of the run (the menu window does, as it is made).
void InstallInputRule();

// Lets the pending messages run, once; the user's input among them is held.
void LetPendingMessagesRun();

// As LetPendingMessagesRun, but the input of window (and of the windows it owns) is handled, and
// that of the other windows dropped.
void LetPendingMessagesRunFor(QWidget *window);

// The running command has ended now: input given while it ran selects but starts no command.
void CommandEnded();

// Whether the input being handled now was given while a command ran: it starts no command.
bool InputStartsNoCommand();

// Forgets the input held and the moments of the last screen change and command end (tests show
// menus one after another in one process, on clocks of their own).
void ResetInputRule();
