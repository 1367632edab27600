// Letting pending messages run while the program works or waits: the screen repaints and the
// timers tick, but the user's input waits for the program's own event loop. A handler of the
// menu window may run in the middle of Qt's own work (a pop-up closing, a focus move, a window
// shown or hidden); input handled there would start commands, menus and windows inside that
// work. Only a window that waits for its own input (the search window's Cancel) takes it
// meanwhile; the input of the other windows is then dropped, as a modal window drops it. Once
// the run is ending nothing runs at all.
#pragma once

#include <QEvent>

class QWidget;

// Whether an event of this type is the user's input (mouse, keys, wheel, touch, tablet).
bool IsUserInput(QEvent::Type type);

// Lets the pending messages other than the user's input run, once.
void LetPendingMessagesRun();

// As LetPendingMessagesRun, but the input of window (and of the windows it owns) is handled too.
void LetPendingMessagesRunFor(QWidget *window);

// Lets the pending messages run and drops the user's input among them: what was typed or clicked
// while a command ran was meant for what the screen showed before (a double click on a button
// runs its command once, and a second click does not land on the menu the first one showed).
void DiscardPendingInput();
