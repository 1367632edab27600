// Placeholder bodies of the document and undo commands of the main window until their own
// files (mdiform1_files.cpp, mdiform1_undo.cpp) take them over; this file is then deleted.
// Opening a file only makes an empty page named after it; nothing is read or written.
#include "mdiform1.h"
#include "module1.h"
#include "ZindleUtils.h"

#include <QFileInfo>

void TMDIForm1Cls::mnuNew_Click()
{
    MenuWizardActive = 1;
    CreateMenuPage(true);
}

void TMDIForm1Cls::mnuOpen_Click() {}
void TMDIForm1Cls::mnuMenuName_Click(QObject *) {}
void TMDIForm1Cls::mnuSaveClick() {}
void TMDIForm1Cls::mnuSaveAsClick() {}
void TMDIForm1Cls::SaveAll1Click() {}

void TMDIForm1Cls::mnuClose_Click()
{
    DeleteUndoFiles();
    CloseMenuPage();
}

void TMDIForm1Cls::RefreshMenuFileList() {}

void TMDIForm1Cls::LoadMenuPage(const QString &fileName, const QString &folder, bool reload)
{
    if (reload || !CreateMenuPage(false))
        return;
    TAVMenu &page = CurrentPage();
    page.HasFile = 1;
    page.MenuFolder = ToAnsi(folder);
    page.MenuName = ToAnsi(fileName);
    page.Modified = 0;
    EnableEditingTools(true);
}

bool TMDIForm1Cls::SaveMenuPage(bool, bool, const QString &, const QString &, bool, bool)
{
    return false;
}

void TMDIForm1Cls::SaveUndoSnapshot(bool) {}
void TMDIForm1Cls::UndoStep() {}
void TMDIForm1Cls::RedoStep() {}
void TMDIForm1Cls::DeleteUndoFiles()
{
    if (CurrentMenu >= 1) {
        CurrentPage().UndoDepth = 0;
        CurrentPage().RedoDepth = 0;
    }
}
void TMDIForm1Cls::mnuUndo_Click() { UndoStep(); }
void TMDIForm1Cls::mnuRedo_Click() { RedoStep(); }
