// The editor's shared state and the first-use tips.
#include "module1.h"

#include "frmfutip.h"
#include "mdiform1.h"

TEditorSharedState EditorSharedState;

void ShowFirstUseTip(int n)
{
    if (n < 0 || n >= TipCount || TipFlags[n] != 0)
        return;
    TfrmFUTipCls tip;
    tip.SetTipText(n);
    tip.exec();
}

void ResetEditorGlobals()
{
    EditorSharedState = TEditorSharedState();
    MainWindowGlobals = TMainWindowGlobals();
}
