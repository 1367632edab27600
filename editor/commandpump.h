// Letting pending messages run while a command of the editor works, and what waits for the
// command's end.
//
// A command (a menu choice, a tool button, a key on the design surface, a dialog's button) may let
// the pending messages run while it works (TMDIForm1Cls::ProcessMessages): the screen repaints and
// the timers tick, but the user's input waits for the program's own event loop, so no other
// command starts inside the running one and no window is closed and freed under it. The input
// that waited is handled as soon as the program's loop turns again (the loop is woken for it: on
// X, input left in Qt's queue would otherwise wait for some later, unrelated event). A modal
// dialog or box the command opens runs its own loop and takes its own input as ever; a dialog
// that lets its user act while it works (the image browser's load) lets its own input through.
//
// What must not run inside a command (a close asked meanwhile, a deletion asked by a key whose
// control it frees) waits for the command's end: RunWhenNoCommandRuns.
#pragma once

#include <functional>

class QObject;
class QWidget;

namespace command_pump {

// Lets the pending messages other than the user's input run: those pending now, or with a time,
// as long as messages come within that many milliseconds.
void LetPendingMessagesRun(int milliseconds = 0);

// Lets the pending messages other than the user's input run, waiting for more, until done() holds
// (checked before each wait).
void LetPendingMessagesRunUntil(const std::function<bool()> &done);

// As LetPendingMessagesRun, but the user's input is handled too: for a modal window that takes its
// own user's input while it works (every other window is blocked by it meanwhile).
void LetPendingMessagesRunFor(QWidget *modalWindow);

// Whether a command runs now: pending messages are being let run, or a modal window or a pop-up
// (a drop-down menu, a box's list) is open.
bool CommandRunning();

// What a work that waits for the running command does about a pop-up (a drop-down menu, a box's
// list) open meanwhile: waits until its user closes it, or closes it (a pop-up waits for nothing
// but its user, and the command that opened it ends with it).
enum class TPopups { Wait, Close };

// Runs work once no command runs: at the next turn of the program's loop when none runs now, else
// once the running command has ended (a modal window or pop-up closed, the pumping done). Works
// run in the order they were asked for; one whose context has gone by then is dropped.
void RunWhenNoCommandRuns(QObject *context, std::function<void()> work, TPopups popups = TPopups::Wait);

} // namespace command_pump
