// Do-nothing bodies of the main window's commands that are not built yet. Their menu items and
// tool buttons are in place and do nothing. Whoever builds one moves its body into the file of
// its topic and deletes it here.
#include "mdiform1.h"

void TMDIForm1Cls::RefreshFormatTools() {}
void TMDIForm1Cls::ShowFontPopularity() {}
void TMDIForm1Cls::ApplyColourChoice(int, bool) {}
void TMDIForm1Cls::FormatToolClick(QAction *) {}
void TMDIForm1Cls::FontNameChange() {}
void TMDIForm1Cls::FontSizeChange() {}
void TMDIForm1Cls::ScreenPositionClick(QObject *) {}
void TMDIForm1Cls::RelabelClockItems() {}
void TMDIForm1Cls::RefreshFontTools(QLabel *) {}

