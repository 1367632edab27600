// Placeholders for the command launcher and the about box so that the program links until
// those files land. Weak definitions: the real ones in other files take their place.
#include "frmmenu.h"

[[gnu::weak]] void RunButtonCommand(int) {}
[[gnu::weak]] void ReadErrorOptions() {}
[[gnu::weak]] void TfrmMenuCls::About1Click() {}
