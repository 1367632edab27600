// Do-nothing bodies of the main window's commands that are not built yet. Their menu items and
// tool buttons are in place and do nothing. Whoever builds one moves its body into the file of
// its topic and deletes it here.
#include "mdiform1.h"


