// Reading a menu file into a page and writing a page to a menu file. Both go through the core's
// one layout codec (ReadMenuBody, WriteMenuBody), so the editor, its undo snapshots and the
// runtime agree on every value.
//
// A file is read whole into a scratch record first; a page is made or refilled only from a read
// that can be shown, so a failed undo never destroys the page being edited. A save goes through
// the core's safe replace: the old file stays until the new one is complete, and the page's
// name, HasFile and Modified change only when the file was written.
#include "mdiform1.h"
#include "mdiform1_surface.h"

#include "editorfiles.h"
#include "frmsave.h"
#include "mdlfilebin.h"
#include "module1.h"
#include "QtValues.h"
#include "ZindleUtils.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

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
        surface_widgets::SetLabelTextColour(acc, look.AccessoryColour);
        acc->setGeometry(look.AccessoryLeft, look.AccessoryTop, look.AccessoryWidth, look.AccessoryHeight);
        acc->setAlignment(QtAlignmentFromStored(look.AccessoryAlignment, acc->alignment()));
        if (QLabel *shadow = page.ShadowLabel) {
            shadow->setFont(acc->font());
            shadow->setAlignment(acc->alignment());
            shadow->setGeometry(acc->x() + page.ShadowOffset, acc->y() + page.ShadowOffset, acc->width(),
                                acc->height());
            shadow->setVisible(page.ShadowOffset > 0);
            surface_widgets::SetLabelTextColour(shadow, look.ShadowColour);
        }
    }
    if (QLabel *time = page.TimeLabel) {
        time->setVisible(look.TimeVisible);
        surface_widgets::SetLabelTextColour(time, look.ClockColour);
        time->move(look.TimeLeft, look.TimeTop);
        ApplyFontValues(time, look.TimeFont);
    }
    if (QLabel *date = page.DateLabel) {
        date->setVisible(look.DateVisible);
        surface_widgets::SetLabelTextColour(date, look.ClockColour);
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

// What Save and Save As tell the author when the menu was not saved: the system's own text, then
// why (the file and the system's reason) when that is known.
QString SaveFailureText(const QString &reason)
{
    QString text = QStringLiteral("A problem occured when saving the menu.");
    if (!reason.isEmpty())
        text += QStringLiteral("\r\r") + reason;
    return text;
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

// A menu file read whole into a scratch record, before any page is touched.
struct TMenuFileRead {
    std::unique_ptr<TAVMenu> menu = std::make_unique<TAVMenu>();
    TMenuLook look;
    TMenuReadResult result;
    int fileButtons = 0;    // the button count of the file's header
    bool damaged = false;   // the read set FileError

    bool carriesPictures() const { return result.PictureCount > 0; }
    // A file with buttons brings all of the page's pictures; one without buttons overwrites only
    // the slots it carries.
    bool replacesPictures() const { return carriesPictures() && fileButtons > 0; }
};

// Reads folder + fileName into read: into a new page's values, or over the current page's look
// (a snapshot). False, after telling the author, when the file cannot be opened or is no menu.
bool ReadMenuFile(TMDIForm1Cls &form, const QString &fileName, const QString &folder, bool reload,
                  TMenuFileRead &read)
{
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

    TAVMenu &scratch = *read.menu;
    scratch.TransparentColour = -1;
    scratch.AnimationRate = 100;
    if (reload)
        read.look = LookOfPage(form.CurrentPage());
    TMenuReadOptions options;
    options.RawPictures = reload;
    options.StopAtFirstBadPicture = true;
    options.BeforeButton = [&form, &scratch](int b) {
        // A button starts as a new button of the default format would.
        TAVButton &button = scratch.Buttons[b];
        button.clearValues();
        form.ApplyDefaultButtonFormat(button);
        button.Width = form.DefaultButtonWidth;
        button.Height = form.DefaultButtonHeight;
        button.Caption = "Button &" + QByteArray::number(b);
        button.AnimationMode = amNone;
        button.ShortcutKey = "none";
    };
    read.fileButtons = FileButtonCount;
    try {
        ReadMenuBody(scratch, read.look, options, read.result);
    } catch (const std::exception &) {
        FileError = 1;
    }
    CloseMenuFile();
    read.damaged = FileError != 0;
    return true;
}

// Whether the read can be shown, telling the author what was lost; for a new page, the page is
// made here and becomes the current one. A snapshot is this editor's own file: anything short
// of a whole read keeps the page as it is.
bool PageReadyForRead(TMDIForm1Cls &form, const TMenuFileRead &read, bool reload, int pageBefore)
{
    const bool hasBackground = !read.menu->background().isNull()
        || (reload && !read.replacesPictures() && !form.CurrentPage().background().isNull());
    if (reload) {
        if (read.damaged || !hasBackground || form.CurrentMenu != pageBefore) {
            MsgBox(QStringLiteral("The undo history of this menu could not be read back; the menu is "
                                  "left as it is."),
                   mtWarning, mbOKOnly, MsgCaption);
            return false;
        }
        return true;
    }
    if (read.result.FirstBadPicture > 0)
        MsgBox(QStringLiteral("Only %1 of %2 images loaded.").arg(read.result.PicturesRead).arg(read.result.PictureCount),
               mtWarning, mbOKOnly, MsgCaption);
    if (read.damaged)
        MsgBox(QStringLiteral("Error loading binary menu data."), mtWarning, mbOKOnly, QString());
    if (!hasBackground) {
        MsgBox(QStringLiteral("No background image could be found, menu could not be loaded."), mtWarning,
               mbOKOnly, QString());
        return false;
    }
    return form.CreateMenuPage(false);
}

// The read's pictures and menu-level values go into the page; the old buttons' controls go.
void ApplyMenuValues(TAVMenu &page, TMenuFileRead &read)
{
    TAVMenu &scratch = *read.menu;
    const int oldCount = std::clamp(page.ButtonCount, 0, MaxButtons);
    for (int b = 1; b <= oldCount; ++b)
        TMDIForm1Cls::DeleteButtonControls(page.Buttons[b]);
    if (read.replacesPictures()) {
        for (int b = 0; b < ButtonRecords; ++b)
            page.Buttons[b].Pictures = std::move(scratch.Buttons[b].Pictures);
    } else if (read.carriesPictures()) {
        for (int b = 0; b < ButtonRecords; ++b)
            for (int state = 0; state < PictureStates; ++state)
                for (int frame = 0; frame <= MaxFrame; ++frame)
                    if (scratch.Buttons[b].Pictures.present(state, frame))
                        page.Buttons[b].Pictures.set(state, frame, scratch.Buttons[b].Pictures.at(state, frame),
                                                     scratch.Buttons[b].Pictures.fourthBytes(state, frame));
    }

    page.ButtonCount = std::clamp(scratch.ButtonCount, 0, MaxButtons);
    page.MenuCaption = scratch.MenuCaption;
    page.Placement = scratch.Placement;
    page.DefaultText = scratch.DefaultText;
    page.InitialButton = scratch.InitialButton;
    page.TransparentColour = scratch.TransparentColour;
    page.AnimationRate = scratch.AnimationRate;
    page.AnimateCaption = scratch.AnimateCaption;
    page.ShadowOffset = scratch.ShadowOffset;
}

// Every button of the read gets its controls, its values and its place; the records after the
// last button hold nothing, so nothing of an undone or deleted button comes back into a new
// button or a saved file.
void BuildButtons(TMDIForm1Cls &form, TAVMenu &page, const TMenuFileRead &read)
{
    for (int b = 1; b <= page.ButtonCount; ++b) {
        TAVButton &button = page.Buttons[b];
        button.values() = TButtonValues();
        form.CreateButtonControls(b);
        button.values() = read.menu->Buttons[b].values();
        const QPoint at = read.look.ButtonPos[b];
        if (button.ImgBtn)
            button.ImgBtn->move(at);
        if (button.WinBtn)
            button.WinBtn->move(at);
        if (button.LblBtn)
            button.LblBtn->move(at);
    }
    for (int b = page.ButtonCount + 1; b < ButtonRecords; ++b)
        page.Buttons[b].clearValues();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Loading a menu into a page: read, make ready, apply the values and the look, build the
// buttons, show
// ---------------------------------------------------------------------------------------------

bool TMDIForm1Cls::LoadMenuPage(const QString &fileName, const QString &folder, TLoadTarget target)
{
    const bool reload = target == TLoadTarget::CurrentPage;
    if (LoadingMenu)
        return false;
    if (reload && CurrentMenu < 1)
        return false;
    TLoadingGuard loading;
    FileError = 0;
    const int pageBefore = CurrentMenu;

    TMenuFileRead read;
    if (!ReadMenuFile(*this, fileName, folder, reload, read) || !PageReadyForRead(*this, read, reload, pageBefore))
        return false;

    // The read can be shown; message boxes and a new page have run events, so the page is
    // looked up now.
    TAVMenu &page = CurrentPage();
    ApplyMenuValues(page, read);
    if (!reload) {
        page.HasFile = 1;
        page.MenuFolder = folder;
        page.MenuName = fileName;
        LastMenuFolder = folder;
        ShowFileCaption(*PageControl1, page);
    }
    ApplyLookToPage(page, read.look);
    BuildButtons(*this, page, read);

    surface_widgets::SetClockText(page.TimeLabel, LongTimeText());
    surface_widgets::SetClockText(page.DateLabel, ShortDateText());
    EnableEditingTools(true);
    RefreshFormatTools();
    RefreshButtons();
    ApplyMenuToPage();
    // An opened file is unchanged; an undone or redone page stays modified.
    page.Modified = reload ? 1 : 0;
    ProcessMessages();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Saving a menu page
// ---------------------------------------------------------------------------------------------

TSaveOutcome TMDIForm1Cls::SaveMenuPage(const QString &fileName, const QString &folder, TMenuWriteKind kind,
                                        TOverwrite overwrite, QString *failure)
{
    if (CurrentMenu < 1)
        return TSaveOutcome::Failed;
    TAVMenu &page = CurrentPage();
    const bool snapshot = kind != TMenuWriteKind::MenuFile;

    TPicturesAboveCountParked parked(page);
    // A menu that a file cannot hold is refused before any file is touched.
    const QString refusal = MenuSaveRefusal(page, kind);
    if (!refusal.isEmpty()) {
        if (failure)
            *failure = refusal;
        if (!snapshot) {
            MsgBox(refusal, mtWarning, mbOKOnly, MsgCaption);
            MsgBox(SaveFailureText(QString()), mtInformation, mbOKOnly, MsgCaption);
        }
        return TSaveOutcome::Failed;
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

    // A failed save of the author's file is told once, with the system's reason.
    auto reportFailure = [&](const QString &reason) {
        if (failure)
            *failure = reason;
        if (!snapshot)
            MsgBox(SaveFailureText(reason), mtInformation, mbOKOnly, MsgCaption);
        return TSaveOutcome::Failed;
    };
    FileError = 0;
    TPermissionsKeptUnlessSaved permissions(folder + fileName);
    try {
        if (!OpenMenuFile(fileName, folder, TMenuFileAccess::Write, overwrite)) {
            boxClosesSoon(box, QStringLiteral("Save cancelled..."));
            return TSaveOutcome::Cancelled;
        }
    } catch (const EFileStreamError &error) {
        return reportFailure(QString::fromUtf8(error.what()));
    }

    const TMenuLook look = LookOfPage(page);
    try {
        WriteMenuBody(page, look, kind);
    } catch (const std::exception &) {
        FileError = 1;
    }
    if (FileError) {
        // Why the stream stopped, when it was the system (a full disk); a picture that could not
        // be coded has no such reason.
        const QString reason = MenuFileStream && MenuFileStream->failed() ? MenuFileStream->errorString() : QString();
        AbandonMenuFile();
        return reportFailure(reason.isEmpty() ? QString() : WriteFailure(folder + fileName, reason));
    }
    const TWriteOutcome written = CloseMenuFile();   // the complete file replaces the old one only here
    if (written.failed())
        return reportFailure(WriteFailure(folder + fileName, written.reason));
    permissions.saved();
    if (snapshot)
        return TSaveOutcome::Saved;

    page.HasFile = 1;
    page.MenuName = fileName;
    page.MenuFolder = folder;
    LastMenuFolder = folder;
    ShowFileCaption(*PageControl1, page);
    // Saved, but the folder's flush failed: the author is told the file may not last a power cut.
    if (written.flushFailed())
        MsgBox(NotFlushedWarning(folder + fileName, written.reason), mtWarning, mbOKOnly, MsgCaption);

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
    return TSaveOutcome::Saved;
}
