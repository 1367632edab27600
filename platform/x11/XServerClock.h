// The input clock of a program shown on an X server: the server's own clock, which stamps every
// input event with the time the user gave it (InputClock.h). The time it is now is asked of the
// server over a connection of the clock's own: a property of a window of that connection is
// changed, and the server answers with the time of the change.
#pragma once

// Installs the server's clock for the rest of the run when the program is shown on an X server
// and the clock's own connection to it can be opened; false (the order clock stays) otherwise.
bool InstallXServerClock();
