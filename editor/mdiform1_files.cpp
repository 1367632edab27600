// Menu documents: New, Open, the File menu list, Save, Save As, Save All and Close. Reading a
// file into a page and writing a page to a file are in mdiform1_menufile.cpp.
#include "mdiform1.h"

#include "editorfiles.h"
#include "FileDialog.h"
#include "frmsave.h"
#include "mdlfilebin.h"
#include "module1.h"
#include "PathText.h"
#include "ZindleUtils.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>


namespace {

bool EndsWithMnu(const QString &name)
{
    return name.endsWith(QLatin1String(".mnu"), Qt::CaseInsensitive);
}

// The name Save As stores: the author's name as typed when it ends in ".mnu" exactly (the
// comparison respects case); otherwise the name is cut before its first "." and ".mnu" is
// appended ("spring.sale.txt" and "Summer.MNU" become "spring.mnu" and "Summer.mnu").
QString MenuFileNameFor(const QString &typed)
{
    if (typed.endsWith(QLatin1String(".mnu")))
        return typed;
    const int dot = int(typed.indexOf(QLatin1Char('.')));
    return (dot >= 0 ? typed.left(dot) : typed) + QLatin1String(".mnu");
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Commands
// ---------------------------------------------------------------------------------------------

void TMDIForm1Cls::NewMenuClick()
{
    MenuWizardActive = 1;
    // A page refused (all records of this run used) is no menu being made.
    if (!CreateMenuPage(true))
        MenuWizardActive = 0;
}

int TMDIForm1Cls::PageHoldingFile(const QString &path) const
{
    if (path.isEmpty())
        return 0;
    const QString key = SameFileKey(path);
    for (int n = 1; n <= std::min(MenuPageCount, MaxMenuPages); ++n) {
        const TAVMenu &page = MenuRecords[n];
        if (!page.Closed && page.HasFile && page.PageTab && SameFileKey(page.MenuFolder + page.MenuName) == key)
            return n;
    }
    return 0;
}

bool TMDIForm1Cls::OpenMenuInPage(const QString &fileName, const QString &folder)
{
    const int holding = PageHoldingFile(folder + fileName);
    if (holding < 1)
        return LoadMenuPage(fileName, folder, TLoadTarget::NewPage);
    QWidget *tab = MenuRecords[holding].PageTab;
    if (PageControl1->currentWidget() != tab)
        PageControl1->setCurrentWidget(tab);   // ActivePageChange makes it the current page
    else
        CurrentMenu = holding;
    LastMenuFolder = WithTrailingSeparator(QFileInfo(folder + fileName).absolutePath());
    return true;
}

QString TMDIForm1Cls::MenuDialogFolder() const
{
    if (CurrentMenu >= 1 && CurrentMenu <= MaxMenuPages) {
        const TAVMenu &page = MenuRecords[CurrentMenu];
        if (!page.Closed && page.HasFile && !page.MenuFolder.isEmpty())
            return page.MenuFolder;
    }
    return LastMenuFolder.isEmpty() ? MenuListFolder : LastMenuFolder;
}

bool TMDIForm1Cls::OpenMenuArgument(const QString &argument)
{
    if (argument.isEmpty() || argument == QStringLiteral("\"\""))
        return false;
    // A Linux path, relative to the folder the editor was started in or absolute; the page
    // keeps the absolute folder, so Save and the wizard work beside the file.
    const QFileInfo file(QDir::cleanPath(QDir::current().absoluteFilePath(argument)));
    ChosenFileName = file.fileName();
    MenuListFolder = WithTrailingSeparator(file.absolutePath());
    OpenMenuInPage(ChosenFileName, MenuListFolder);
    return true;
}

void TMDIForm1Cls::OpenMenuClick()
{
    QString chosen;
    if (!FileDialog().choose(OpenMenuRequest(MenuDialogFolder()), chosen))
        return;
    ChosenFileName = chosen;

    auto *box = new TfrmSaveCls(this);
    box->Label1->setText(QStringLiteral("Loading Menu..."));
    box->show();
    ProcessMessages();

    const QFileInfo file(chosen);
    if (IsRegularFile(chosen)) {
        MenuListFolder = WithTrailingSeparator(file.absolutePath());
        const bool loaded = OpenMenuInPage(file.fileName(), MenuListFolder);
        RefreshMenuFileList();
        if (frmSaveCls == box) {
            if (loaded)
                box->Label1->setText(QStringLiteral("Settings Loaded."));
            box->Timer1->setInterval(600);
        }
    } else {
        MsgBox(QStringLiteral("The menu \"") + file.fileName() + QStringLiteral("\" could no be found."),
               mtInformation, mbOKOnly, MsgCaption);
    }
}

void TMDIForm1Cls::RefreshMenuFileList()
{
    File1->setSortingEnabled(false);
    File1->clear();
    const QStringList names = MenuFilesIn(MenuListFolder);
    File1->addItems(names);

    MenuNameItems[0]->setEnabled(true);
    if (names.isEmpty()) {
        MenuNameItems[0]->setEnabled(false);
        MenuNameItems[0]->setText(QStringLiteral("No menus found"));
        MenuNameItems[0]->setVisible(true);
        for (int k = 1; k < 20; ++k)
            MenuNameItems[k]->setVisible(false);
        for (QString &path : MenuListFiles)
            path.clear();
        return;
    }
    const QString folder = WithTrailingSeparator(MenuListFolder);
    for (int k = 0; k < 20; ++k) {
        if (k < names.size()) {
            MenuListFiles[k] = folder + names[k];
            MenuNameItems[k]->setText(LiteralCaption(names[k]));
            MenuNameItems[k]->setVisible(true);
        } else {
            MenuListFiles[k].clear();
            MenuNameItems[k]->setVisible(false);
        }
    }
}

void TMDIForm1Cls::ListedMenuClick(QObject *sender)
{
    const QString name = sender ? sender->objectName() : QString();
    bool ok = false;
    const int k = name.right(3).toInt(&ok);
    if (!ok || k < 0 || k >= 20 || MenuListFiles[k].isEmpty())
        return;
    const QFileInfo file(MenuListFiles[k]);
    ChosenFileName = file.fileName();
    if (IsRegularFile(MenuListFiles[k]))
        OpenMenuInPage(file.fileName(), WithTrailingSeparator(file.absolutePath()));
    else
        MsgBox(QStringLiteral("The following menu could no be found:\r\r") + MenuListFiles[k], mtInformation,
               mbOKOnly, MsgCaption);
}

TSaveOutcome TMDIForm1Cls::SaveCurrentMenu()
{
    if (CurrentMenu < 1)
        return TSaveOutcome::Cancelled;
    CommitAccessoryEditor();   // text being typed on the canvas belongs to what is saved
    TAVMenu &page = CurrentPage();
    if (!page.HasFile || !EndsWithMnu(page.MenuName))
        return SaveCurrentMenuAs();
    // A failure is told by SaveMenuPage, with its reason.
    return SaveMenuPage(page.MenuName, page.MenuFolder, TMenuWriteKind::MenuFile);
}

TSaveOutcome TMDIForm1Cls::SaveCurrentMenuAs()
{
    if (CurrentMenu < 1)
        return TSaveOutcome::Cancelled;
    CommitAccessoryEditor();
    const int pageNumber = CurrentMenu;
    ChosenFileName = CurrentPage().MenuName;
    TFileDialogRequest request;
    request.kind = TFileDialogRequest::Kind::Save;
    request.title = QStringLiteral("Save Menu As...");
    request.nameFilter = QStringLiteral("Autorun Vireldo Menus (*.mnu)");
    request.initialFolder = MenuDialogFolder();
    QString chosen;
    // The dialog runs its own event loop: the page may have been closed meanwhile.
    if (!FileDialog().choose(request, chosen) || CurrentMenu != pageNumber || chosen.isEmpty())
        return TSaveOutcome::Cancelled;

    const QFileInfo typed(chosen);
    const QString folder = WithTrailingSeparator(typed.absolutePath());
    const QString name = MenuFileNameFor(typed.fileName());
    ChosenFileName = folder + name;
    // Another page holds that file: saving over it would throw that page's work away at its next
    // save (or this one's at that page's), so the author closes it first.
    if (const int holding = PageHoldingFile(folder + name); holding >= 1 && holding != pageNumber) {
        MsgBox(QStringLiteral("The menu ") + name
                   + QStringLiteral(" is open in another page. Close that page before saving this menu under its name."),
               mtWarning, mbOKOnly, MsgCaption);
        return TSaveOutcome::Cancelled;
    }
    // The dialog asked about the name the author typed; a different file that the changed name
    // would replace is asked about here.
    const QFileInfo target(folder + name);
    const TOverwrite overwrite = name != typed.fileName() && target.exists() ? TOverwrite::Ask : TOverwrite::Replace;

    const TSaveOutcome outcome = SaveMenuPage(name, folder, TMenuWriteKind::MenuFile, overwrite);
    if (outcome == TSaveOutcome::Saved)
        MenuListFolder = folder;
    ProcessMessages();
    RefreshMenuFileList();
    return outcome;
}

void TMDIForm1Cls::SaveMenuClick()
{
    SaveCurrentMenu();
}

void TMDIForm1Cls::SaveMenuAsClick()
{
    SaveCurrentMenuAs();
}

void TMDIForm1Cls::SaveAllClick()
{
    CommitAccessoryEditor();   // text typed on the canvas makes its page one to save
    try {
        for (int i = 1; i <= MenuPageCount; ++i) {
            TAVMenu &page = MenuRecords[i];
            if (page.Closed || page.Modified != 1)
                continue;
            CurrentMenu = i;
            if (QWidget *tab = TabOfPage(i))
                PageControl1->setCurrentWidget(tab);
            CurrentMenu = i;
            const TSaveOutcome outcome = SaveCurrentMenu();
            if (outcome == TSaveOutcome::Saved)
                continue;
            // The first page that was not saved ends the run; a failure is named, a cancelled
            // Save As dialog was the author's own choice.
            if (outcome == TSaveOutcome::Failed)
                MsgBox(QStringLiteral("Save All stopped: the menu ") + page.MenuName
                           + QStringLiteral(" was not saved, nor were the menus after it."),
                       mtWarning, mbOKOnly, MsgCaption);
            break;
        }
    } catch (const std::exception &error) {
        MsgBox(QStringLiteral("Save All stopped: ") + QString::fromUtf8(error.what()), mtWarning, mbOKOnly,
               MsgCaption);
    }
    if (PageControl1->count() > 0)
        CurrentMenu = PageTag(PageControl1->currentWidget());
}

bool TMDIForm1Cls::QuerySaveChanges()
{
    if (CurrentMenu < 1)
        return true;
    CommitAccessoryEditor();   // text typed on the canvas is a change to ask about
    if (CurrentMenu < 1)
        return true;
    TAVMenu &page = CurrentPage();
    if (page.Modified != 1)
        return true;
    const int answer = MsgBox(QStringLiteral("Do you want to save the changes you made to ") + page.MenuName,
                              mtWarning, mbYesNoCancel, MsgCaption);
    if (answer == mrNo)
        return true;
    if (answer != mrYes)
        return false;
    // A save that failed or was cancelled keeps the page open, as Cancel does.
    return SaveCurrentMenu() == TSaveOutcome::Saved;
}

void TMDIForm1Cls::CloseMenuClick()
{
    if (CurrentMenu < 1) {
        CloseMenuPage();   // only beeps
        return;
    }
    if (!QuerySaveChanges())
        return;
    DeleteUndoFiles();
    CloseMenuPage();
}
