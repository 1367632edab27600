// The signals that end the editor from outside: SIGTERM (the session's logout, a kill), SIGHUP (the
// terminal it was started from went away) and SIGINT (Ctrl+C there). Each ends the editor as a
// close without questions: nothing is asked and nothing saved, the settings are written, every
// loop the editor runs (a dialog's, a message box's) ends, and the undo snapshots go with the
// folder that holds them. A signal that was ignored when the editor started (nohup, a job started
// in the background) stays ignored; a second signal of the same kind ends the program at once.
//
// The signal itself only writes to a pipe; the editor ends on its own thread when its event loop
// reads the pipe (whatever loop runs then).
#pragma once

// Installs the handling once the application object exists.
void InstallEndSignals();

// What the signals do: ends the editor as said above (also when called directly).
void EndEditorWithoutQuestions();
