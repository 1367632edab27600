// How the main window opens Button Properties, Menu Properties and the Menu Creation Wizard.
//
// The main window's commands (ShowButtonProperties, ShowMenuProperties) do their own steps
// around the dialogs: the selection check, the undo snapshot, reading the result and bringing
// the page up to date. The dialogs themselves are reached only through this seam, so that tests
// answer them without a modal window: TScopedPropertyDialogs says OK (with a button type, an up
// picture and a size) or Cancel, as the real dialogs would.
//
// Results travel as the dialogs hand them over everywhere else: Button Properties leaves
// DialogCancelled 1 unless it ended with OK (then it has copied its working button into the
// record), Menu Properties leaves MenuPropsCancelled 1 unless it ended with OK.
#pragma once

#include <QImage>
#include <QSize>

#include <deque>
#include <functional>

class TMDIForm1Cls;

class IPropertyDialogs {
public:
    virtual ~IPropertyDialogs() = default;
    // Button Properties for button (1..ButtonCount) of the current page; modal; sets
    // DialogCancelled.
    virtual void showButtonProperties(TMDIForm1Cls &form, int button) = 0;
    // Menu Properties of the current page; modal; sets MenuPropsCancelled.
    virtual void showMenuProperties(TMDIForm1Cls &form) = 0;
    // The Menu Creation Wizard that follows a confirmed Menu Properties of a new menu; modal;
    // clears MenuWizardActive when the author finishes or cancels it.
    virtual void showMenuCreationWizard(TMDIForm1Cls &form);
};

// The dialogs in use; never null (without one installed, the real dialogs).
IPropertyDialogs &PropertyDialogs();
void SetPropertyDialogs(IPropertyDialogs *dialogs);   // nullptr restores the real dialogs

// Answers the dialogs from a script (tests). Each open takes the next answer; with the script
// empty, Button Properties and Menu Properties are cancelled.
class TScopedPropertyDialogs : public IPropertyDialogs {
public:
    struct TButtonAnswer {
        bool ok = false;
        int type = 0;             // the ButtonType the author chose
        QImage upPicture;         // Pictures[psUp][0] (a null picture leaves the slot as it is)
        QSize size;               // Width and Height (an invalid size leaves them as they are)
    };

    TScopedPropertyDialogs();
    ~TScopedPropertyDialogs() override;
    TScopedPropertyDialogs(const TScopedPropertyDialogs &) = delete;
    TScopedPropertyDialogs &operator=(const TScopedPropertyDialogs &) = delete;

    void answerButtonOk(int type, const QImage &upPicture = {}, QSize size = {});
    void answerButtonCancel();
    void answerMenu(bool ok) { menuScript.push_back(ok); }

    void showButtonProperties(TMDIForm1Cls &form, int button) override;
    void showMenuProperties(TMDIForm1Cls &form) override;
    void showMenuCreationWizard(TMDIForm1Cls &form) override;

    std::deque<TButtonAnswer> buttonScript;
    std::deque<bool> menuScript;
    int buttonOpens = 0, menuOpens = 0, wizardOpens = 0;
    int lastButton = 0;           // the button the last Button Properties was opened for
    // Runs while a dialog is "open", before it answers (what the test wants to see then).
    std::function<void(TMDIForm1Cls &)> whileOpen;

private:
    IPropertyDialogs *previous_;
};
