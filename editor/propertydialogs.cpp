// The property dialog seam (see propertydialogs.h).
#include "propertydialogs.h"

#include "frmformprops.h"
#include "frmmenuwiz.h"
#include "frmproperties.h"
#include "mdiform1.h"
#include "module1.h"

namespace {

// The real dialogs.
class TEditorPropertyDialogs : public IPropertyDialogs {
public:
    // The dialog lives on the stack only for the modal exec() call. Whatever the dialog leaves in
    // DialogCancelled is what the caller reads afterwards.
    void showButtonProperties(TMDIForm1Cls &form, int button) override
    {
        TfrmPropertiesCls dialog(form, button);
        dialog.exec();
    }
    void showMenuProperties(TMDIForm1Cls &form) override
    {
        TfrmFormPropsCls dialog(form);
        dialog.exec();
    }
    void showMenuCreationWizard(TMDIForm1Cls &form) override
    {
        TfrmMenuWizCls wizard(form);
        wizard.exec();
    }
};

TEditorPropertyDialogs &EditorDialogs()
{
    // This function-local static is made on the first call and then shared by every later call.
    // That is why PropertyDialogs() can always return a reference.
    static TEditorPropertyDialogs dialogs;
    return dialogs;
}

// While this is null the real dialogs answer. It is changed only through SetPropertyDialogs.
IPropertyDialogs *current = nullptr;

} // namespace

// This default shows no wizard. It only clears MenuWizardActive, which leaves the same state a
// finished or cancelled wizard would.
void IPropertyDialogs::showMenuCreationWizard(TMDIForm1Cls &)
{
    MenuWizardActive = 0;
}

IPropertyDialogs &PropertyDialogs()
{
    return current ? *current : EditorDialogs();
}

void SetPropertyDialogs(IPropertyDialogs *dialogs)
{
    current = dialogs;
}

// The object remembers the dialogs in use before it installs itself, and its destructor reinstalls
// them. Nested scripted objects must therefore end in the reverse order of their creation.
TScopedPropertyDialogs::TScopedPropertyDialogs() : previous_(current)
{
    SetPropertyDialogs(this);
}

TScopedPropertyDialogs::~TScopedPropertyDialogs()
{
    SetPropertyDialogs(previous_);
}

void TScopedPropertyDialogs::answerButtonOk(int type, const QImage &upPicture, QSize size)
{
    buttonScript.push_back({true, type, upPicture, size});
}

void TScopedPropertyDialogs::answerButtonCancel()
{
    buttonScript.push_back({});
}

void TScopedPropertyDialogs::showButtonProperties(TMDIForm1Cls &form, int button)
{
    ++buttonOpens;
    lastButton = button;
    // Cancelled is set before the hook runs and before any early return. whileOpen therefore sees
    // an open dialog, and every path that skips the record leaves it cancelled.
    DialogCancelled = 1;
    if (whileOpen)
        whileOpen(form);
    TButtonAnswer answer;
    // With the script empty, answer keeps its defaults (ok false), which is a Cancel.
    if (!buttonScript.empty()) {
        answer = buttonScript.front();
        buttonScript.pop_front();
    }
    // Buttons are numbered from 1. For example, button 0, or ButtonCount + 1 on a page of 4
    // buttons, returns here with DialogCancelled still 1 and the record untouched.
    if (!answer.ok || form.CurrentMenu < 1 || button < 1 || button > form.CurrentPage().ButtonCount)
        return;
    TAVButton &record = form.CurrentPage().Buttons[button];
    record.ButtonType = answer.type;
    if (!answer.upPicture.isNull())
        record.Pictures.set(psUp, 0, answer.upPicture);
    if (answer.size.isValid()) {
        record.Width = answer.size.width();
        record.Height = answer.size.height();
    }
    // This is cleared only after the record is written, as a real OK does.
    DialogCancelled = 0;
}

void TScopedPropertyDialogs::showMenuProperties(TMDIForm1Cls &form)
{
    ++menuOpens;
    MenuPropsCancelled = 1;
    if (whileOpen)
        whileOpen(form);
    bool ok = false;
    if (!menuScript.empty()) {
        ok = menuScript.front();
        menuScript.pop_front();
    }
    // A scripted false and an empty script both leave MenuPropsCancelled at 1.
    if (ok)
        MenuPropsCancelled = 0;
}

void TScopedPropertyDialogs::showMenuCreationWizard(TMDIForm1Cls &form)
{
    ++wizardOpens;
    if (whileOpen)
        whileOpen(form);
    MenuWizardActive = 0;
}
