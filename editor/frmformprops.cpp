// Menu Properties: loading the page's values, the background tools, OK's checks and the write,
// and closing (a cancelled new menu closes its page).
#include "frmformprops.h"

#include "Beep.h"
#include "FileDialog.h"
#include "PathText.h"
#include "QtValues.h"
#include "Timer.h"
#include "ZindleUtils.h"
#include "frmbackwiz.h"
#include "frmbtnbrowse.h"
#include "frmclrtrans.h"
#include "mdiform1.h"
#include "mdlfilebin.h"
#include "module1.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFrame>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

// The constructor sets this pointer, and the destructor clears it only while it still points at
// that dialog.
TfrmFormPropsCls *frmFormPropsCls = nullptr;

namespace {

constexpr TColor AppWorkspace = AppWorkspaceColour;

// Each CR-LF pair becomes a single LF for the memo; a lone CR is left as it is.
QString ShownLineBreaks(const QString &text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return out;
}

} // namespace

// Only a name ending in lowercase ".bmp" is kept unchanged; otherwise everything from the first
// dot of the file name on is dropped. For example, "pics/sky.old.png" gives "pics/sky.bmp", and
// "sky.BMP" gives "sky.bmp".
QString BackgroundSaveName(const QString &chosen)
{
    if (chosen.endsWith(QLatin1String(".bmp"), Qt::CaseSensitive))
        return chosen;
    const QString folder = FolderPart(chosen);
    QString name = FileNamePart(chosen);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    return folder + name + QStringLiteral(".bmp");
}

// page_ is the page that was current at creation; writePage later writes only while that page is
// still current.
TfrmFormPropsCls::TfrmFormPropsCls(TMDIForm1Cls &form) : QDialog(&form), form_(form), page_(form.CurrentMenu)
{
    frmFormPropsCls = this;
    buildControls();

    // The dialog counts as cancelled until the OK path sets this to 0.
    MenuPropsCancelled = 1;
    BackPicture = QImage();
    setWindowIcon(form.windowIcon());

    // toggled fires for the option switched off as well, so only the option turned on updates the
    // caption.
    for (QRadioButton *option : LocationOptions)
        connect(option, &QRadioButton::toggled, this, [this, option](bool on) {
            if (on)
                LocationClick(option);
        });
    connect(BitBtn9, &QToolButton::clicked, this, [this] { TransparentColourClick(); });
    connect(ToolButton1, &QAction::triggered, this, [this] { OpenBackgroundClick(); });
    connect(ToolButton3, &QAction::triggered, this, [this] { SaveBackgroundClick(); });
    connect(ToolButton5, &QAction::triggered, this, [this] { CopyBackgroundClick(); });
    connect(ToolButton6, &QAction::triggered, this, [this] { PasteBackgroundClick(); });
    connect(ToolButton8, &QAction::triggered, this, [this] { BackgroundWizardClick(); });
    connect(Command6, &QPushButton::clicked, this, [this] { HelpClick(); });
    for (QPushButton *command : {Command1000, Command1001})
        connect(command, &QPushButton::clicked, this, [this, command] { OkOrCancelClick(command); });
    // The transparency popup hands its chosen index back through ApplyTransColourIndex.
    RegisterTransparencyReceiver(this, [this](int index) { ApplyTransColourIndex(index); });

    loadPage();

    // AfterOpening returns at once until the dialog is visible; on its first visible tick it sets
    // the interval to 0 before doing its work.
    Timer1->OnTimer = [this] { AfterOpening(); };
    Timer1->setInterval(10);
}

TfrmFormPropsCls::~TfrmFormPropsCls()
{
    if (frmFormPropsCls == this)
        frmFormPropsCls = nullptr;
}

void TfrmFormPropsCls::loadPage()
{
    // With no page, the controls keep the defaults set by the constructor.
    if (page_ < 1)
        return;
    const TAVMenu &page = form_.MenuRecords[page_];
    TransparentChoice = page.TransparentColour;
    ApplyTransColourIndex(TransparentChoice);
    Text1->setText(FromAnsi(page.MenuCaption));
    Memo1->setPlainText(ShownLineBreaks(FromAnsi(page.DefaultText)));
    // When GetButtonPicture returns true, the page's background is read from SharedPicture.
    if (form_.GetButtonPicture(0, psUp, 0, true))
        BackPicture = SharedPicture;
    ShowBackgroundPreview();
    // Placements outside 0..10 fall back to plMiddle, so a stored 12 shows the middle option.
    const int placement = page.Placement >= 0 && page.Placement <= 10 ? page.Placement : plMiddle;
    LocationOptions[std::size_t(placement)]->setChecked(true);
    // setChecked emits nothing for an option that is already checked, so the caption is set by
    // this direct call.
    LocationClick(LocationOptions[std::size_t(placement)]);
    Text7->setText(QString::number(page.AnimationRate));
    Check1->setChecked(page.AnimateCaption != 0);
}

void TfrmFormPropsCls::AfterOpening()
{
    if (!isVisible())
        return;
    Timer1->setInterval(0);
    // ShowFirstUseTip lets events run, and the dialog may be destroyed or closing when it returns.
    QPointer<TfrmFormPropsCls> self(this);
    ShowFirstUseTip(0);
    // ending_ keeps the wizard from opening once done has run.
    if (self && MenuWizardActive == 1 && !ending_)
        BackgroundWizardClick();
}

bool TfrmFormPropsCls::eventFilter(QObject *watched, QEvent *event)
{
    // A left release on Panel7 opens the colour popup and is consumed; a focus loss on Text7 is
    // checked and still passed on.
    if (watched == Panel7 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        TransparentColourClick();
        return true;
    }
    if (watched == Text7 && event->type() == QEvent::FocusOut)
        AnimationRateLeft();
    return QDialog::eventFilter(watched, event);
}

void TfrmFormPropsCls::LocationClick(QObject *sender)
{
    const auto found = std::find(LocationOptions.begin(), LocationOptions.end(), sender);
    // The sender's position in LocationOptions is the placement index; a sender not in the list
    // changes nothing.
    if (found != LocationOptions.end())
        PosiLabel->setText(LocationCaption(int(found - LocationOptions.begin())));
}

void TfrmFormPropsCls::keepWholeAnimationRate()
{
    // Text that is not numeric is replaced by 100, the same rate writePage falls back to.
    if (IsNumeric(Text7->text()))
        return;
    Beep();
    Text7->setText(QStringLiteral("100"));
}

void TfrmFormPropsCls::AnimationRateLeft()
{
    keepWholeAnimationRate();
}

void TfrmFormPropsCls::TransparentColourClick()
{
    OpenTransparencyPopup(2, TransparentChoice, -1, Panel7);
}

void TfrmFormPropsCls::ApplyTransColourIndex(int index)
{
    TransparentChoice = index;
    QPalette palette = Panel7->palette();
    // An index below 1 means no transparent colour and shows the workspace colour; any other index
    // shows QBColor(index).
    palette.setColor(QPalette::Window, QColorFromTColor(index < 1 ? AppWorkspace : QBColor(index)));
    Panel7->setPalette(palette);
}

void TfrmFormPropsCls::SetBackgroundPicture(const QImage &picture)
{
    BackPicture = picture;
}

bool TfrmFormPropsCls::HasBackgroundPicture()
{
    if (BackPicture.isNull() || BackPicture.width() < 1 || BackPicture.height() < 1)
        return false;
    // This copy into SharedPicture is what CopyBackgroundClick and writePage rely on after the
    // check.
    SharedPicture = BackPicture;
    return true;
}

void TfrmFormPropsCls::ShowBackgroundPreview()
{
    if (!HasBackgroundPicture()) {
        Image1->hide();
        lblNotSet->show();
        return;
    }
    // The preview is two pixels smaller than picBack in each direction.
    const int W = picBack->width() - 2, H = picBack->height() - 2;
    const int w = BackPicture.width(), h = BackPicture.height();
    QImage preview(W, H, QImage::Format_RGB32);
    preview.fill(QColorFromTColor(AppWorkspace));
    {
        QPainter painter(&preview);
        // A picture smaller than the preview in both directions is centred unscaled. Otherwise it
        // is fitted by its tighter side: with W=200, H=100 and a 400×100 picture, 1.0 < 2.0, so
        // the height becomes 200/400×100 = 50 and the picture is drawn at (0, 25).
        if (w < W && h < H) {
            painter.drawImage(QPoint((W - w) / 2, (H - h) / 2), BackPicture);
        } else {
            int width = W, height = H;
            if (double(h) / H >= double(w) / W)
                width = int(double(H) / h * w);
            else
                height = int(double(W) / w * h);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRect((W - width) / 2, (H - height) / 2, width, height), BackPicture);
        }
    }
    Image1->setPixmap(QPixmap::fromImage(preview));
    lblNotSet->hide();
    Image1->show();
}

void TfrmFormPropsCls::OpenBackgroundClick()
{
    QPointer<TfrmFormPropsCls> self(this);
    // A cancelled browser leaves the background as it was.
    const bool chosen = BrowseForPicture(this);
    if (!self || !chosen)
        return;
    // A successful BrowseForPicture leaves the chosen picture in SharedPicture.
    BackPicture = SharedPicture;
    ShowBackgroundPreview();
}

void TfrmFormPropsCls::SaveBackgroundClick()
{
    if (!HasBackgroundPicture()) {
        MsgBox(QStringLiteral("No image to copy."), mtInformation, mbOKOnly, MsgCaption);
        return;
    }
    // The picture as it stood when Save was clicked (the dialogs below let events run).
    const QImage picture = BackPicture;
    TFileDialogRequest request;
    request.kind = TFileDialogRequest::Kind::Save;
    request.title = QStringLiteral("Save Image As...");
    request.nameFilter = QStringLiteral("Bitmaps (*.bmp)");
    QString chosen;
    QPointer<TfrmFormPropsCls> self(this);
    if (!FileDialog().choose(request, chosen) || !self)
        return;
    // ChosenFileName keeps the name the dialog returned, not the ".bmp" name actually written.
    ChosenFileName = chosen;
    const QString name = BackgroundSaveName(chosen);
    // The dialog asked about the name it returned; a name the ".bmp" rule made is asked here.
    if (name != chosen && QFileInfo::exists(name)) {
        const int answer = MsgBox(QStringLiteral("Are you sure you wish to overwrite the existing ")
                                      + QDir::toNativeSeparators(name) + QStringLiteral(" image?"),
                                  mtWarning, mbYesNoCancel, MsgCaption);
        if (answer != mrYes || !self)
            return;
    }
    QByteArray bitmap;
    QBuffer buffer(&bitmap);
    // Starting from this failure means a buffer that fails to open or a BMP encode that fails
    // reports this message, and nothing is written.
    TWriteOutcome saved = TWriteOutcome::failure(QStringLiteral("The picture could not be made into a bitmap."));
    if (buffer.open(QIODevice::WriteOnly) && picture.convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP"))
        saved = SaveWholeFile(name, bitmap);
    if (saved.failed())
        MsgBox(QStringLiteral("The image could not be saved as ") + QDir::toNativeSeparators(name)
                   + QStringLiteral(".\r\r") + saved.reason,
               mtError, mbOKOnly, MsgCaption);
    else if (saved.flushFailed())
        MsgBox(NotFlushedWarning(QDir::toNativeSeparators(name), saved.reason), mtWarning, mbOKOnly, MsgCaption);
}

void TfrmFormPropsCls::CopyBackgroundClick()
{
    if (!HasBackgroundPicture()) {
        MsgBox(QStringLiteral("No image to copy."), mtInformation, mbOKOnly, MsgCaption);
        return;
    }
    QClipboard *clipboard = QApplication::clipboard();
    // The clipboard is cleared first, so formats from an earlier copy do not remain beside the
    // image.
    clipboard->clear();
    clipboard->setImage(SharedPicture);
}

void TfrmFormPropsCls::PasteBackgroundClick()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasImage())
        return;
    const QImage picture = qvariant_cast<QImage>(data->imageData());
    // A null image leaves the background unchanged.
    if (picture.isNull())
        return;
    BackPicture = picture.convertToFormat(QImage::Format_RGB32);
    ShowBackgroundPreview();
}

void TfrmFormPropsCls::BackgroundWizardClick()
{
    QPointer<TfrmFormPropsCls> self(this);
    // The wizard may outlive this dialog, so its callback does nothing once self is gone.
    TfrmBackWizCls wizard(this, [this, self](const QImage &picture) {
        if (!self)
            return;
        SetBackgroundPicture(picture);
        ShowBackgroundPreview();
    });
    wizard.exec();
    // The keyboard comes back here at once, whichever window the window manager would pick.
    if (self && isVisible()) {
        raise();
        activateWindow();
    }
}

void TfrmFormPropsCls::HelpClick()
{
    form_.ShowHelpTopic(QStringLiteral("vire2bjj"));
}

void TfrmFormPropsCls::OkOrCancelClick(QObject *sender)
{
    if (sender == Command1001) {
        reject();
        return;
    }
    // The order matters: the checks come first, then the write, then the cancelled flag is
    // cleared, and only then is the dialog accepted.
    if (!confirm())
        return;
    writePage();
    MenuPropsCancelled = 0;
    accept();
}

bool TfrmFormPropsCls::confirm()
{
    QPointer<TfrmFormPropsCls> self(this);
    if (!HasBackgroundPicture()) {
        const int answer = MsgBox(QStringLiteral("In order to proceed you must set a background image for your "
                                                 "menu. Would you like to do that now?"),
                                  mtInformation, mbYesNoCancel, MsgCaption);
        // Even after Yes and the wizard, OK returns false, so the author presses OK again to
        // confirm.
        if (self && answer == mrYes)
            BackgroundWizardClick();
        return false;
    }
    if (!checkDefaultText() || !self)
        return false;
    if (!FieldsSpelledInAnsi({{QStringLiteral("Menu Caption"), Text1->text()},
                              {QStringLiteral("Default Text"), Memo1->toPlainText()}}) || !self)
        return false;
    // A rate that is not numeric becomes 100 before writePage reads it.
    keepWholeAnimationRate();
    // The wizard or a box let events run: the background may have changed meanwhile.
    return HasBackgroundPicture();
}

bool TfrmFormPropsCls::checkDefaultText()
{
    const QString text = StoredLineBreaks(Memo1->toPlainText());
    // The length is measured in stored form, so line breaks count as they will be written.
    if (text.size() <= MaxDefaultTextLength)
        return true;
    const int answer = MsgBox(QStringLiteral("Your Default Text is greater than the maximum length, only the first "
                                             "2048 characters will be retained. Continue?"),
                              mtWarning, mbYesNoCancel, MsgCaption);
    // Only Yes goes on with the shortened text; No, Cancel and closing the box keep the dialog.
    if (answer != mrYes)
        return false;
    Memo1->setPlainText(ShownLineBreaks(LeftKeepingLineBreaks(text, qsizetype(MaxDefaultTextLength))));
    return true;
}

void TfrmFormPropsCls::writePage()
{
    // Nothing is written if the page has changed since the dialog opened.
    if (page_ < 1 || form_.CurrentMenu != page_)
        return;
    TAVMenu &page = form_.MenuRecords[page_];
    std::int32_t rate = 100;
    // If the text is not numeric, rate keeps 100.
    NumericValue(Text7->text(), rate);
    page.AnimationRate = rate;
    page.AnimateCaption = Check1->isChecked() ? 1 : 0;
    form_.SetButtonPicture(0, psUp, 0, SharedPicture);
    page.MenuCaption = ToAnsi(Text1->text());
    page.DefaultText = ToAnsi(StoredLineBreaks(Memo1->toPlainText()));
    page.TransparentColour = TransparentChoice;
    // If no option is checked, Placement keeps its earlier value.
    for (int n = 0; n < 11; ++n)
        if (LocationOptions[std::size_t(n)]->isChecked())
            page.Placement = n;
    form_.ApplyMenuToPage();
}

void TfrmFormPropsCls::done(int result)
{
    // done runs its work once; later calls return at once.
    if (ending_)
        return;
    ending_ = true;
    Timer1->setInterval(0);
    if (result != QDialog::Accepted) {
        // Cancelling a menu being made discards it, and ends the guided mode so that no later
        // Menu Properties closes a page.
        if (MenuWizardActive == 1) {
            MenuWizardActive = 0;
            // The page is closed only if it is still the current page and not already closed;
            // Modified is cleared first so it closes as unmodified.
            if (page_ >= 1 && form_.CurrentMenu == page_ && !form_.MenuRecords[page_].Closed) {
                form_.MenuRecords[page_].Modified = 0;
                form_.CloseMenuPage();
            }
        }
        MenuPropsCancelled = 1;
    }
    QDialog::done(result);
}
