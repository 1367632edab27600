// Menu documents: New, Open, the File menu list, Save, Save As, Save All and Close, and the two
// routines under them that read a menu file into a page and write a page to a menu file. Both go
// through the core's one layout codec (ReadMenuBody, WriteMenuBody), so the editor, its undo
// snapshots and the runtime agree on every value.
//
// A file is read whole into a scratch record first; a page is made or refilled only from a read
// that can be shown, so a failed undo never destroys the page being edited. A save goes through
// the core's safe replace: the old file stays until the new one is complete, and the page's
// name, HasFile and Modified change only when the file was written.
#include "mdiform1.h"

#include "editorfiles.h"
#include "FileDialog.h"
#include "frmsave.h"
#include "mdlfilebin.h"
#include "module1.h"
#include "PathText.h"
#include "QtValues.h"
#include "ZindleUtils.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

enum class TSaveOutcome { Saved, Cancelled, Failed };
TSaveOutcome LastSaveOutcome = TSaveOutcome::Saved;

bool EndsWithMnu(const QString &name)
{
    return name.endsWith(QLatin1String(".mnu"), Qt::CaseInsensitive);
}

// The name Save As stores: the author's name as typed when it already ends in ".mnu" (in any
// case), else with its last extension replaced by ".mnu", or ".mnu" appended when it has none.
QString MenuFileNameFor(const QString &typed)
{
    if (EndsWithMnu(typed))
        return typed;
    const int dot = int(typed.lastIndexOf(QLatin1Char('.')));
    if (dot > 0)
        return typed.left(dot) + QLatin1String(".mnu");
    return typed + QLatin1String(".mnu");
}

// --- the page's look (the values that live in its labels) ------------------------------------

TFontValues FontValuesOf(const QLabel *label)
{
    return ::FontValuesOf(label->font());
}

void ApplyFontValues(QLabel *label, const TFontValues &values)
{
    label->setFont(MenuFont(values, label->font()));
}

TColor ColourOf(const QLabel *label)
{
    return TextColourOf(label->palette());
}

void ApplyColour(QLabel *label, TColor colour)
{
    label->setPalette(PaletteWithTextColour(label->palette(), colour));
}

TMenuLook LookOfPage(const TAVMenu &page)
{
    TMenuLook look;
    if (const QLabel *acc = page.AccessoryLabel) {
        look.AccessoryFont = FontValuesOf(acc);
        look.AccessoryColour = ColourOf(acc);
        look.AccessoryLeft = acc->x();
        look.AccessoryTop = acc->y();
        look.AccessoryWidth = acc->width();
        look.AccessoryHeight = acc->height();
        look.AccessoryAlignment = StoredAlignmentOf(acc->alignment());
    }
    if (const QLabel *time = page.TimeLabel) {
        look.TimeVisible = !time->isHidden();
        look.ClockColour = ColourOf(time);
        look.TimeLeft = time->x();
        look.TimeTop = time->y();
        look.TimeFont = FontValuesOf(time);
    }
    if (const QLabel *date = page.DateLabel) {
        look.DateVisible = !date->isHidden();
        look.DateLeft = date->x();
        look.DateTop = date->y();
        look.DateFont = FontValuesOf(date);
    }
    if (const QLabel *image = page.AccessoryImage) {
        look.AccessoryImageLeft = image->x();
        look.AccessoryImageTop = image->y();
    }
    if (const QLabel *shadow = page.ShadowLabel)
        look.ShadowColour = ColourOf(shadow);
    const int count = std::clamp(page.ButtonCount, 0, MaxButtons);
    for (int b = 1; b <= count; ++b)
        if (const QLabel *image = page.Buttons[b].ImgBtn)
            look.ButtonPos[b] = image->pos();
    return look;
}

void ApplyLookToPage(TAVMenu &page, const TMenuLook &look)
{
    if (QLabel *acc = page.AccessoryLabel) {
        ApplyFontValues(acc, look.AccessoryFont);
        ApplyColour(acc, look.AccessoryColour);
        acc->setGeometry(look.AccessoryLeft, look.AccessoryTop, look.AccessoryWidth, look.AccessoryHeight);
        acc->setAlignment(QtAlignmentFromStored(look.AccessoryAlignment, acc->alignment()));
        if (QLabel *shadow = page.ShadowLabel) {
            shadow->setFont(acc->font());
            shadow->setAlignment(acc->alignment());
            shadow->setGeometry(acc->x() + page.ShadowOffset, acc->y() + page.ShadowOffset, acc->width(),
                                acc->height());
            shadow->setVisible(page.ShadowOffset > 0);
            ApplyColour(shadow, look.ShadowColour);
        }
    }
    if (QLabel *time = page.TimeLabel) {
        time->setVisible(look.TimeVisible);
        ApplyColour(time, look.ClockColour);
        time->move(look.TimeLeft, look.TimeTop);
        ApplyFontValues(time, look.TimeFont);
    }
    if (QLabel *date = page.DateLabel) {
        date->setVisible(look.DateVisible);
        ApplyColour(date, look.ClockColour);
        date->move(look.DateLeft, look.DateTop);
        ApplyFontValues(date, look.DateFont);
    }
    if (QLabel *image = page.AccessoryImage)
        image->move(look.AccessoryImageLeft, look.AccessoryImageTop);
}

// Records above the button count are no buttons: while a page is written their pictures are
// set aside, so that what a cancelled, deleted or undone button left behind never reaches a file.
class TPicturesAboveCountParked {
public:
    explicit TPicturesAboveCountParked(TAVMenu &page) : page_(page)
    {
        const int count = std::clamp(page.ButtonCount, 0, MaxButtons);
        for (int b = count + 1; b < ButtonRecords; ++b) {
            if (!page.Buttons[b].Pictures.empty()) {
                parked_.emplace_back(b, std::move(page.Buttons[b].Pictures));
                page.Buttons[b].Pictures = TPictureSet();
            }
        }
    }
    ~TPicturesAboveCountParked()
    {
        for (auto &[b, pictures] : parked_)
            page_.Buttons[b].Pictures = std::move(pictures);
    }
    TPicturesAboveCountParked(const TPicturesAboveCountParked &) = delete;
    TPicturesAboveCountParked &operator=(const TPicturesAboveCountParked &) = delete;

private:
    TAVMenu &page_;
    std::vector<std::pair<int, TPictureSet>> parked_;
};

// A page with a file shows its file name and the menu's caption on its tab, both as they are
// ("R&D.mnu" is no mnemonic).
void ShowFileCaption(QTabWidget &tabs, const TAVMenu &page)
{
    if (page.PageTab)
        tabs.setTabText(tabs.indexOf(page.PageTab),
                        LiteralCaption(page.MenuName + QStringLiteral(" (") + FromAnsi(page.MenuCaption)
                                       + QLatin1Char(')')));
}

// Answering Yes to the read-only question makes the menu file writable before it is replaced. A
// save that does not complete leaves the old file in place: it gets its permissions back.
class TPermissionsKeptUnlessSaved {
public:
    explicit TPermissionsKeptUnlessSaved(const QString &path) : path_(path)
    {
        const QFileInfo file(path);
        if (file.isFile())
            permissions_ = modeBits(file);
    }
    ~TPermissionsKeptUnlessSaved()
    {
        if (saved_ || !permissions_)
            return;
        const QFileInfo file(path_);
        if (file.isFile() && modeBits(file) != *permissions_)
            QFile::setPermissions(path_, *permissions_);
    }
    void saved() { saved_ = true; }
    TPermissionsKeptUnlessSaved(const TPermissionsKeptUnlessSaved &) = delete;
    TPermissionsKeptUnlessSaved &operator=(const TPermissionsKeptUnlessSaved &) = delete;

private:
    // The owner, group and other bits only: the "user" bits say what this process may do (all
    // of it for root) and would be set back as owner bits.
    static QFileDevice::Permissions modeBits(const QFileInfo &file)
    {
        return file.permissions()
            & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    }
    QString path_;
    std::optional<QFileDevice::Permissions> permissions_;
    bool saved_ = false;
};

struct TLoadingGuard {
    TLoadingGuard() { LoadingMenu = 1; }
    ~TLoadingGuard()
    {
        CloseMenuFile();
        LoadingMenu = 0;
    }
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Loading a menu into a page
// ---------------------------------------------------------------------------------------------

bool TMDIForm1Cls::LoadMenuPage(const QString &fileName, const QString &folder, bool reload)
{
    if (LoadingMenu)
        return false;
    if (reload && CurrentMenu < 1)
        return false;
    TLoadingGuard loading;
    FileError = 0;

    // Only a regular file is a menu: a pipe or a device of that name would never end a read.
    if (!IsRegularFile(folder + fileName)) {
        MsgBox(QStringLiteral("Menu not found."), mtInformation, mbOKOnly, MsgCaption);
        return false;
    }
    try {
        OpenMenuFile(fileName, folder, TMenuFileAccess::Read);
    } catch (const EFileStreamError &error) {
        MsgBox(QString::fromUtf8(error.what()), mtError, mbOKOnly, MsgCaption);
        return false;
    }
    if (!ReadMenuHeader()) {
        CloseMenuFile();
        MsgBox(QStringLiteral("Menu file could not be read."), mtError, mbOKOnly, MsgCaption);
        return false;
    }

    // Read the whole file into a scratch record; the page is touched only afterwards.
    auto scratch = std::make_unique<TAVMenu>();
    scratch->TransparentColour = -1;
    scratch->AnimationRate = 100;
    TMenuLook look;
    if (reload)
        look = LookOfPage(CurrentPage());
    const int pageBefore = CurrentMenu;
    TMenuReadOptions options;
    options.RawPictures = reload;
    options.StopAtFirstBadPicture = true;
    options.BeforeButton = [this, &scratch](int b) {
        // A button starts as a new button of the default format would.
        TAVButton &button = scratch->Buttons[b];
        button.clearValues();
        ApplyDefaultButtonFormat(button);
        button.Width = DefaultButtonWidth;
        button.Height = DefaultButtonHeight;
        button.Caption = "Button &" + QByteArray::number(b);
        button.AnimationMode = amNone;
        button.ShortcutKey = "none";
    };
    TMenuReadResult result;
    const int fileButtons = FileButtonCount;
    try {
        ReadMenuBody(*scratch, look, options, result);
    } catch (const std::exception &) {
        FileError = 1;
    }
    CloseMenuFile();
    const bool damaged = FileError != 0;

    const bool picturesCarried = result.PictureCount > 0;
    const bool replacePictures = picturesCarried && fileButtons > 0;
    const bool hasBackground = !scratch->background().isNull()
        || (reload && !replacePictures && !CurrentPage().background().isNull());

    if (reload) {
        // A snapshot is this editor's own file: anything short of a whole read keeps the page.
        if (damaged || !hasBackground || CurrentMenu != pageBefore) {
            MsgBox(QStringLiteral("The undo history of this menu could not be read back; the menu is "
                                  "left as it is."),
                   mtWarning, mbOKOnly, MsgCaption);
            return false;
        }
    } else {
        if (result.FirstBadPicture > 0)
            MsgBox(QStringLiteral("Only %1 of %2 images loaded.").arg(result.PicturesRead).arg(result.PictureCount),
                   mtWarning, mbOKOnly, MsgCaption);
        if (damaged)
            MsgBox(QStringLiteral("Error loading binary menu data."), mtWarning, mbOKOnly, QString());
        if (!hasBackground) {
            MsgBox(QStringLiteral("No background image could be found, menu could not be loaded."), mtWarning,
                   mbOKOnly, QString());
            return false;
        }
        if (!CreateMenuPage(false))
            return false;
    }

    // ---- the read can be shown: fill the page ------------------------------------------------
    TAVMenu &page = CurrentPage();
    const int oldCount = std::clamp(page.ButtonCount, 0, MaxButtons);
    for (int b = 1; b <= oldCount; ++b)
        DeleteButtonControls(page.Buttons[b]);
    if (replacePictures) {
        for (int b = 0; b < ButtonRecords; ++b)
            page.Buttons[b].Pictures = std::move(scratch->Buttons[b].Pictures);
    } else if (picturesCarried) {
        // Pictures but no buttons: only the slots the file carries are overwritten.
        for (int b = 0; b < ButtonRecords; ++b)
            for (int state = 0; state < PictureStates; ++state)
                for (int frame = 0; frame <= MaxFrame; ++frame)
                    if (scratch->Buttons[b].Pictures.present(state, frame))
                        page.Buttons[b].Pictures.set(state, frame, scratch->Buttons[b].Pictures.at(state, frame),
                                                     scratch->Buttons[b].Pictures.fourthBytes(state, frame));
    }

    page.ButtonCount = std::clamp(scratch->ButtonCount, 0, MaxButtons);
    page.MenuCaption = scratch->MenuCaption;
    page.Placement = scratch->Placement;
    page.DefaultText = scratch->DefaultText;
    page.InitialButton = scratch->InitialButton;
    page.TransparentColour = scratch->TransparentColour;
    page.AnimationRate = scratch->AnimationRate;
    page.AnimateCaption = scratch->AnimateCaption;
    page.ShadowOffset = scratch->ShadowOffset;
    if (!reload) {
        page.HasFile = 1;
        page.MenuFolder = folder;
        page.MenuName = fileName;
        ShowFileCaption(*PageControl1, page);
    }
    ApplyLookToPage(page, look);

    for (int b = 1; b <= page.ButtonCount; ++b) {
        TAVButton &button = page.Buttons[b];
        button.values() = TButtonValues();
        CreateButtonControls(b);
        button.values() = scratch->Buttons[b].values();
        const QPoint at = look.ButtonPos[b];
        if (button.ImgBtn)
            button.ImgBtn->move(at);
        if (button.WinBtn)
            button.WinBtn->move(at);
        if (button.LblBtn)
            button.LblBtn->move(at);
    }
    // The records after the last button hold nothing, so nothing of an undone or deleted button
    // comes back into a new button or a saved file.
    for (int b = page.ButtonCount + 1; b < ButtonRecords; ++b)
        page.Buttons[b].clearValues();

    // The clock labels size themselves to their text in their font, as in the runtime.
    if (page.TimeLabel) {
        page.TimeLabel->setText(LongTimeText());
        page.TimeLabel->adjustSize();
    }
    if (page.DateLabel) {
        page.DateLabel->setText(ShortDateText());
        page.DateLabel->adjustSize();
    }

    EnableEditingTools(true);
    RefreshFormatTools();
    RefreshButtons();
    ApplyMenuToPage();
    // Applying the transparent colour marks the page modified: an opened file is unchanged, an
    // undone or redone page stays modified.
    page.Modified = reload ? 1 : 0;
    ProcessMessages();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Saving a menu page
// ---------------------------------------------------------------------------------------------

bool TMDIForm1Cls::SaveMenuPage(bool forWrite, bool confirmOverwrite, const QString &fileName,
                                const QString &folder, bool snapshot, bool skipPictures)
{
    LastSaveOutcome = TSaveOutcome::Failed;
    if (CurrentMenu < 1)
        return false;
    TAVMenu &page = CurrentPage();
    const TMenuWriteKind kind = !snapshot ? TMenuWriteKind::MenuFile
        : skipPictures                    ? TMenuWriteKind::SnapshotWithoutPictures
                                          : TMenuWriteKind::Snapshot;

    TPicturesAboveCountParked parked(page);
    // A menu that a file cannot hold is refused before any file is touched.
    const QString refusal = MenuSaveRefusal(page, kind);
    if (!refusal.isEmpty()) {
        if (!snapshot)
            MsgBox(refusal, mtWarning, mbOKOnly, MsgCaption);
        return false;
    }

    TfrmSaveCls *box = nullptr;
    if (!snapshot) {
        box = new TfrmSaveCls(this);   // goes with the main window at the latest
        box->show();
        ProcessMessages();
    }
    auto boxClosesSoon = [](TfrmSaveCls *b, const QString &text) {
        if (!frmSaveCls || frmSaveCls != b)
            return;
        if (!text.isEmpty())
            b->Label1->setText(text);
        b->Timer1->setInterval(600);
    };

    FileError = 0;
    TPermissionsKeptUnlessSaved permissions(folder + fileName);
    try {
        if (!OpenMenuFile(fileName, folder, forWrite ? TMenuFileAccess::Write : TMenuFileAccess::Read,
                          confirmOverwrite ? TOverwrite::Ask : TOverwrite::Replace)) {
            boxClosesSoon(box, QStringLiteral("Save cancelled..."));
            LastSaveOutcome = TSaveOutcome::Cancelled;
            return false;
        }
    } catch (const EFileStreamError &error) {
        if (!snapshot)
            MsgBox(QString::fromUtf8(error.what()), mtError, mbOKOnly, MsgCaption);
        return false;
    }

    const TMenuLook look = LookOfPage(page);
    try {
        WriteMenuBody(page, look, kind);
    } catch (const std::exception &) {
        FileError = 1;
    }
    if (FileError)
        AbandonMenuFile();
    else
        CloseMenuFile();   // the complete file replaces the old one only here
    if (FileError)
        return false;
    permissions.saved();

    LastSaveOutcome = TSaveOutcome::Saved;
    if (snapshot)
        return true;

    page.HasFile = 1;
    page.MenuName = fileName;
    page.MenuFolder = folder;
    ShowFileCaption(*PageControl1, page);

    bool exitButton = false;
    for (int b = 1; b <= std::min(page.ButtonCount, MaxButtons); ++b)
        exitButton = exitButton || page.Buttons[b].isExitButton();
    if (!exitButton)
        MsgBox(QStringLiteral("An exit button was not found on this menu.\r\r"
                              "Remember to add a button with no command and \"Exit the\rmenu system when "
                              "this button is clicked.\" set to allow\ryour users to close the menu "
                              "without executing a command."),
               mtInformation, mbOKOnly, MsgCaption);

    boxClosesSoon(box, QStringLiteral("Saved!"));
    page.Modified = 0;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Commands
// ---------------------------------------------------------------------------------------------

void TMDIForm1Cls::NewMenuClick()
{
    MenuWizardActive = 1;
    CreateMenuPage(true);
}

void TMDIForm1Cls::OpenMenuClick()
{
    QString chosen;
    if (!FileDialog().choose(OpenMenuRequest(), chosen))
        return;
    ChosenFileName = chosen;

    auto *box = new TfrmSaveCls(this);
    box->Label1->setText(QStringLiteral("Loading Menu..."));
    box->show();
    ProcessMessages();

    const QFileInfo file(chosen);
    if (IsRegularFile(chosen)) {
        MenuListFolder = WithTrailingSeparator(file.absolutePath());
        const bool loaded = LoadMenuPage(file.fileName(), MenuListFolder, false);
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
        LoadMenuPage(file.fileName(), WithTrailingSeparator(file.absolutePath()), false);
    else
        MsgBox(QStringLiteral("The following menu could no be found:\r\r") + MenuListFiles[k], mtInformation,
               mbOKOnly, MsgCaption);
}

bool TMDIForm1Cls::SaveCurrentMenu()
{
    if (CurrentMenu < 1)
        return false;
    CommitAccessoryEditor();   // text being typed on the canvas belongs to what is saved
    TAVMenu &page = CurrentPage();
    if (!page.HasFile || !EndsWithMnu(page.MenuName))
        return SaveCurrentMenuAs();
    if (SaveMenuPage(true, false, page.MenuName, page.MenuFolder, false, false))
        return true;
    if (LastSaveOutcome == TSaveOutcome::Failed)
        MsgBox(QStringLiteral("A problem occured when saving the menu."), mtInformation, mbOKOnly, MsgCaption);
    return false;
}

bool TMDIForm1Cls::SaveCurrentMenuAs()
{
    if (CurrentMenu < 1)
        return false;
    CommitAccessoryEditor();
    const int pageNumber = CurrentMenu;
    ChosenFileName = CurrentPage().MenuName;
    TFileDialogRequest request;
    request.kind = TFileDialogRequest::Kind::Save;
    request.title = QStringLiteral("Save Menu As...");
    request.nameFilter = QStringLiteral("Autorun Vireldo Menus (*.mnu)");
    LastSaveOutcome = TSaveOutcome::Cancelled;
    QString chosen;
    // The dialog runs its own event loop: the page may have been closed meanwhile.
    if (!FileDialog().choose(request, chosen) || CurrentMenu != pageNumber || chosen.isEmpty())
        return false;

    const QFileInfo typed(chosen);
    const QString folder = WithTrailingSeparator(typed.absolutePath());
    const QString name = MenuFileNameFor(typed.fileName());
    ChosenFileName = folder + name;
    // The dialog asked about the name the author typed; a different file that the changed name
    // would replace is asked about here.
    const QFileInfo target(folder + name);
    const bool askOverwrite = name != typed.fileName() && target.exists();

    const bool saved = SaveMenuPage(true, askOverwrite, name, folder, false, false);
    if (saved)
        MenuListFolder = folder;
    else if (LastSaveOutcome == TSaveOutcome::Failed)
        MsgBox(QStringLiteral("A problem occured when saving the menu."), mtInformation, mbOKOnly, MsgCaption);
    ProcessMessages();
    RefreshMenuFileList();
    return saved;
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
    try {
        for (int i = 1; i <= MenuPageCount; ++i) {
            TAVMenu &page = MenuRecords[i];
            if (page.Closed || page.Modified != 1)
                continue;
            CurrentMenu = i;
            if (QWidget *tab = TabOfPage(i))
                PageControl1->setCurrentWidget(tab);
            CurrentMenu = i;
            const bool saved = page.HasFile ? SaveCurrentMenu() : SaveCurrentMenuAs();
            if (saved)
                continue;
            // The first page that was not saved ends the run; a failure is named, a cancelled
            // Save As dialog was the author's own choice.
            if (LastSaveOutcome == TSaveOutcome::Failed)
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
    return page.HasFile ? SaveCurrentMenu() : SaveCurrentMenuAs();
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
