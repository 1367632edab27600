// The editor's shared state and the first-use tips.
#include "module1.h"

#include "CoreGraphics.h"
#include "frmfutip.h"
#include "frmproperties.h"
#include "mdiform1.h"

#include "ZindleUtils.h"
#include "mdlfilebin.h"

// Each inline reference in module1.h names a member of this one object, so assigning the object
// anew resets what all of those names read.
TEditorSharedState EditorSharedState;

void ShowFirstUseTip(int n)
{
    // An out-of-range n returns before TipFlags is indexed.
    if (n < 0 || n >= TipCount || TipFlags[n] != 0)
        return;
    TfrmFUTipCls tip;
    tip.SetTipText(n);
    tip.exec();
}

bool FieldsSpelledInAnsi(std::initializer_list<std::pair<QString, QString>> fields)
{
    for (const auto &[field, text] : fields) {
        // Stops at the first field that fails, so at most one message is shown; an empty list
        // gives true.
        if (!SpelledInAnsi(text)) {
            MsgBox(QStringLiteral("The ") + field + QStringLiteral(" holds characters that a menu file cannot "
                                                                   "store. Please change them."),
                   mtWarning, mbOK, MsgCaption);
            return false;
        }
    }
    return true;
}

void ResetEditorGlobals()
{
    // Assigning a fresh record, rather than making a new object, leaves the inline references
    // bound to the same storage.
    EditorSharedState = TEditorSharedState();
    MainWindowGlobals = TMainWindowGlobals();
    ButtonPropertiesGlobals = TButtonPropertiesGlobals();
    ResetResampler();
}
