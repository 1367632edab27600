// The image browser: creation, the handlers of its buttons and thumbnails, its events. Loading
// and arranging the thumbnails: frmbtnbrowse_load.cpp; the keyboard: frmbtnbrowse_keys.cpp.
#include "frmbtnbrowse.h"

#include "browserlayout.h"
#include "dialogfocus.h"
#include "PathText.h"
#include "FileDialog.h"
#include "mdiform1.h"
#include "mdlfilebin.h"
#include "module1.h"
#include "picturefile.h"
#include "ZindleUtils.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace browser_layout;

namespace {

// Label1 shows this text over the scroll box when the browser gives up. It points the author to
// Button1, captioned Browse to File.
const char *const TooManyText =
    "The browser has determined there are too many images to view in the Image Browser, or the images are "
    "too large for the viewer. Click Browse to File to locate and open the file directly...";

// A clear rectangle over the thumbnails that takes no mouse: the selection frame (a pen of 3 in
// the highlight colour) and the keyboard's mark (a dotted line of 1 in the text colour).
class TThumbnailFrame : public QWidget {
public:
    // Mouse events pass through the frame to the thumbnail beneath. There the dialog's filter
    // turns them into a selection or a choice.
    TThumbnailFrame(QWidget *parent, QPalette::ColorRole colour, qreal width, Qt::PenStyle style)
        : QWidget(parent), colour_(colour), width_(width), style_(style)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QPen pen(palette().color(colour_), width_, style_);
        // Miter joins keep the frame's corners square.
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // The pen is stroked centred on the outline. Insetting by half the width keeps the whole
        // stroke inside the widget. For the pen of 3, the rectangle comes in by 1.5 on each side.
        const qreal inset = width_ / 2;
        painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
    }

private:
    QPalette::ColorRole colour_;
    qreal width_;
    Qt::PenStyle style_;
};

// Where a window of size kept at top-left at opens: there when its top (where it is taken
// hold of) shows on a screen, else in the middle of the primary screen (the place was kept from
// a screen that is gone).
QPoint ShownPlace(QPoint at, QSize size)
{
    // Only the top 30 pixels, across the window's width, count as the part the author takes hold
    // of.
    const QRect top(at, QSize(size.width(), 30));
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect shown = screen->availableGeometry().intersected(top);
        // At least 60 x 10 of that strip must lie on one screen's available area. Example: on a
        // single 1920-wide screen, a window kept at x = 1900 shows only 20 pixels, so it is moved.
        if (shown.width() >= 60 && shown.height() >= 10)
            return at;
    }
    const QScreen *primary = QGuiApplication::primaryScreen();
    // The centre of the available area, minus half the window's size, puts the window in the
    // middle. With no primary screen, the kept place is used as it is.
    return primary ? primary->availableGeometry().center() - QRect(QPoint(), size).center() : at;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Creation
// ---------------------------------------------------------------------------------------------

TfrmBtnBrowseCls::TfrmBtnBrowseCls(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBtnBrowseCls"));
    setWindowTitle(QStringLiteral("Image Browser"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSize(8);
    setFont(tahoma);
    setMinimumSize(420, 100);
    resize(632, 306);
    // The clock the progress display reads, in milliseconds. By default it is the wall clock.
    ProgressClock = [] { return QDateTime::currentMSecsSinceEpoch(); };

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    // Panel2 keeps the size the arrangement gives it instead of being stretched to the viewport,
    // so the scroll bars follow the thumbnails.
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setBackgroundRole(QPalette::Base);
    layout->addWidget(ScrollBox1, 1);

    Panel2 = new QWidget;
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setBackgroundRole(QPalette::Base);
    ScrollBox1->setWidget(Panel2);   // at the scroll box's top left corner
    Panel2->hide();
    shpSelect = new TThumbnailFrame(Panel2, QPalette::Highlight, 3, Qt::SolidLine);
    shpSelect->setObjectName(QStringLiteral("shpSelect"));
    // Parked at x -40, outside Panel2, so no thumbnail looks selected before one is chosen.
    shpSelect->setGeometry(-40, 0, 30, 30);
    shpFocus = new TThumbnailFrame(Panel2, QPalette::WindowText, 1, Qt::DotLine);
    shpFocus->setObjectName(QStringLiteral("shpFocus"));
    shpFocus->hide();
    // The thumbnails are a stop of the Tab order only while they are shown.
    ScrollBox1->setFocusPolicy(Qt::NoFocus);
    // Both go to eventFilter, which hands keyboard events to keyboardEvent first.
    ScrollBox1->installEventFilter(this);
    Panel2->installEventFilter(this);

    // The progress label, progress bar, give-up text and Browse to File button are children of the
    // scroll box. They float over the thumbnail area and are hidden until needed.
    lblProgress = new QLabel(ScrollBox1);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    lblProgress->setAlignment(Qt::AlignCenter);
    lblProgress->resize(206, 13);
    lblProgress->hide();
    ProgressBar1 = new QProgressBar(ScrollBox1);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->resize(200, 17);
    ProgressBar1->hide();
    Label1 = new QLabel(QLatin1String(TooManyText), ScrollBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    // Sizes and places the give-up text for the scroll box's current size.
    placeGivenUpText(ScrollBox1->size());
    Label1->hide();
    Button1 = new QPushButton(QStringLiteral("Browse to File"), ScrollBox1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->resize(113, 25);
    Button1->hide();
    // Never shown. ChangeFolder fills it with the picture names it finds in the folder.
    File1 = new QListWidget(this);
    File1->setObjectName(QStringLiteral("File1"));
    File1->hide();
    layout->removeWidget(File1);

    auto *bar = new QFrame(this);
    Panel1 = bar;
    bar->setObjectName(QStringLiteral("Panel1"));
    bar->setFrameShape(QFrame::Panel);
    bar->setFrameShadow(QFrame::Sunken);
    bar->setFixedHeight(41);
    layout->addWidget(bar);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 6, 8, 6);
    Check1 = new QCheckBox(QStringLiteral("Show Filenames"), bar);
    Check1->setObjectName(QStringLiteral("Check1"));
    row->addWidget(Check1);
    row->addStretch(1);
    // The bottom-row buttons, 75 x 25 each, added to the right of the stretch in the order Browse,
    // OK, Cancel.
    auto button = [bar, row](const QString &caption, const char *name) {
        auto *b = new QPushButton(caption, bar);
        b->setObjectName(QLatin1String(name));
        b->setFixedSize(75, 25);
        row->addWidget(b);
        return b;
    };
    Command1002 = button(QStringLiteral("&Browse"), "Command1002");
    Command1000 = button(QStringLiteral("&OK"), "Command1000");
    Command1001 = button(QStringLiteral("&Cancel"), "Command1001");
    Command1000->setDefault(true);
    // OK, the default button, has the keyboard when the browser opens and looks the same with
    // and without it.
    (new TFocusMark(this))->add(Command1000);

    Timer1 = new TTimer(this);
    // Each tick steps the resize countdown (CountDownToArrange). Timer2's single tick starts the
    // first load.
    Timer1->OnTimer = [this] { CountDownToArrange(); };
    Timer2 = new TTimer(this);
    Timer2->OnTimer = [this] { LoadAfterOpening(); };

    connect(Command1000, &QPushButton::clicked, this, [this] { TakeSelectedPicture(); });
    connect(Command1001, &QPushButton::clicked, this, [this] { CancelBrowser(); });
    connect(Command1002, &QPushButton::clicked, this, [this] { BrowseForImageFolder(); });
    connect(Button1, &QPushButton::clicked, this, [this] { BrowseToFile(); });
    connect(Check1, &QCheckBox::clicked, this, [this] { ShowNamesClick(); });

    // 1000 ms at first. LoadAfterOpening sets 10 ms once the first load is done.
    Timer1->setInterval(1000);
    // Last, because it uses the timers, the check box and the scroll box built above.
    OpenOnLastFolder();
}

TfrmBtnBrowseCls::~TfrmBtnBrowseCls()
{
    // A load lets events run, and this flag tells it to stop. Interval 0 halts both timers.
    stopLoading_ = true;
    Timer1->setInterval(0);
    Timer2->setInterval(0);
}

void TfrmBtnBrowseCls::OpenOnLastFolder()
{
    ImageFileCount = 0;
    ThumbnailCount = 0;
    // The settings for each opening: the limit of 2000 image files, no countdown running (-1) and
    // no thumbnail selected (-1).
    MaxThumbnailWidth = browser_layout::MaxThumbnailWidth;
    MaxImageFiles = 2000;
    ResizeCountdown = -1;
    SelectedThumbnail = -1;
    if (MDIForm1Cls)
        setWindowIcon(MDIForm1Cls->windowIcon());
    // Keeps arranging off while the folder, size and place are set. It is cleared just before the
    // one arrangement below.
    ArrangeSuppressed = 1;

    if (!LastPictureFolder.isEmpty() && QFileInfo(LastPictureFolder).isDir())
        ChangeFolder(LastPictureFolder);
    else
        ChangeFolder(QDir::currentPath());

    // Stays 1 unless a picture is taken. BrowseForPicture tests it, so OK with nothing selected
    // still reports no picture.
    DialogCancelled = 1;
    resize(BrowserWidth, BrowserHeight);
    // The kept bounds are used only if their top shows on a screen (ShownPlace).
    move(ShownPlace(QPoint(BrowserLeft, BrowserTop), size()));
    Check1->setChecked(BrowserShowNames != 0);
    ArrangeSuppressed = 0;
    ArrangeThumbnails();
    // Interval 1 runs LoadAfterOpening at an early turn of the event loop, so the thumbnails load
    // with the browser on screen.
    Timer2->setInterval(1);
}

void TfrmBtnBrowseCls::ChangeFolder(const QString &folder)
{
    // Made absolute and cleaned, so folder_ and the names taken from it use one form of the path.
    QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    folder_ = path;
    const QStringList names = PictureFileNames(path);
    File1->clear();
    File1->addItems(names);
}

// ---------------------------------------------------------------------------------------------
// Handlers
// ---------------------------------------------------------------------------------------------

int TfrmBtnBrowseCls::ThumbnailNumber(const QObject *control)
{
    // The digits after "imgThumb" or "lblThumb" (at least three of them).
    const QString name = control ? control->objectName() : QString();
    // mid(8) skips the eight letters of imgThumb or lblThumb, so lblThumb012 gives 12. Null, or a
    // name with no number there, fails toInt and gives -1.
    bool ok = false;
    const int number = name.mid(8).toInt(&ok);
    return ok ? number : -1;
}

void TfrmBtnBrowseCls::SelectThumbnail(QObject *sender)
{
    const int number = ThumbnailNumber(sender);
    // Thumbnail numbers start at 1. The -1 of a non-thumbnail, slot 0, numbers past the end and
    // empty slots are all ignored.
    if (number < 1 || number >= int(Thumbnails.size()) || !Thumbnails[number])
        return;
    SelectedThumbnail = number;
    frameSelected();
}

void TfrmBtnBrowseCls::ChooseThumbnail(QObject *)
{
    // Lets pending events finish, the press that selected the thumbnail among them, before the
    // picture is taken.
    TMDIForm1Cls::ProcessMessages();
    TakeSelectedPicture();
}

void TfrmBtnBrowseCls::storeBounds()
{
    // A minimized, maximized or full-screen window's bounds are not kept, so the next opening gets
    // the last normal bounds.
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    BrowserLeft = x();
    BrowserTop = y();
    BrowserWidth = width();
    BrowserHeight = height();
}

void TfrmBtnBrowseCls::TakeSelectedPicture()
{
    TMDIForm1Cls::ProcessMessages();
    // The same test as SelectThumbnail, so a picture is taken only when a loaded thumbnail is
    // selected.
    if (SelectedThumbnail >= 1 && SelectedThumbnail < int(Thumbnails.size()) && Thumbnails[SelectedThumbnail]) {
        DialogCancelled = 0;
        // Handed over as RGB32, whatever format the thumbnail had.
        SharedPicture = Thumbnails[SelectedThumbnail]->picture().convertToFormat(QImage::Format_RGB32);
        PickedPictureFolder = WithTrailingSeparator(folder_);
        PickedPictureName = ThumbnailFiles[SelectedThumbnail];
        LastPictureFolder = WithTrailingSeparator(folder_);
        storeBounds();
    }
    // Accepts even with nothing selected. DialogCancelled then stays 1, so BrowseForPicture
    // returns false.
    accept();
}

void TfrmBtnBrowseCls::CancelBrowser()
{
    TMDIForm1Cls::ProcessMessages();
    reject();
}

void TfrmBtnBrowseCls::BrowseForImageFolder()
{
    TMDIForm1Cls::ProcessMessages();
    // No change of folder while a load runs. LoadingThumbnails is 1 for its length.
    if (LoadingThumbnails == 1)
        return;
    QString path = folder_;
    if (!BrowseForFolder(this, QStringLiteral("Select Image folder"), path))
        return;
    // Wait cursor over the thumbnails while the new folder is read, loaded and arranged.
    ScrollBox1->setCursor(Qt::WaitCursor);
    ChangeFolder(path);
    LoadThumbnails();
    ArrangeThumbnails();
    ScrollBox1->unsetCursor();
}

void TfrmBtnBrowseCls::BrowseToFile()
{
    TFileDialogRequest request;
    request.kind = TFileDialogRequest::Kind::Open;
    request.title = QStringLiteral("Open Image...");
    request.nameFilter = QStringLiteral("All Images (*.bmp *.jpg *.jpeg *.BMP *.JPG *.JPEG)");
    request.initialFolder = folder_;
    QString chosen;
    if (!FileDialog().choose(request, chosen))
        return;
    TMDIForm1Cls::ProcessMessages();
    const QFileInfo file(chosen);
    // An empty choice or a path that is not a file stops here with a message, and the browser
    // stays open.
    if (chosen.isEmpty() || !file.isFile()) {
        MsgBox(QStringLiteral("The image \"") + chosen + QStringLiteral("\" could no be found."), mtInformation, mbOKOnly,
               MsgCaption);
        return;
    }
    // Read within PictureMemoryBudget. A null picture comes back with a reason for the message.
    const TPictureRead read = ReadPictureFile(file.absoluteFilePath(), PictureMemoryBudget);
    if (read.picture.isNull()) {
        ReportUnreadable(file.fileName(), read.reason);
        return;
    }
    // Like TakeSelectedPicture, but the folder and name come from the chosen file, not from
    // folder_.
    DialogCancelled = 0;
    SharedPicture = read.picture.convertToFormat(QImage::Format_RGB32);
    PickedPictureFolder = WithTrailingSeparator(file.absolutePath());
    PickedPictureName = file.fileName();
    LastPictureFolder = PickedPictureFolder;
    storeBounds();
    accept();
}

void TfrmBtnBrowseCls::ShowNamesClick()
{
    // Kept as 1 or 0 for the next opening. The thumbnails are arranged again at once, with or
    // without names.
    BrowserShowNames = Check1->isChecked() ? 1 : 0;
    ArrangeThumbnails();
}

void TfrmBtnBrowseCls::StartArrangeCountdown()
{
    // Each resize restarts the count, so the arrangement waits until four ticks pass without a
    // resize. At the 10 ms interval that is about 40 ms.
    ResizeCountdown = 4;
}

void TfrmBtnBrowseCls::CountDownToArrange()
{
    // Trace from 4: the ticks give 3, 2, 1, then 0, which arranges. The next tick takes 0 to -1
    // without arranging, and after that the countdown stays idle at -1.
    if (ResizeCountdown > -1) {
        --ResizeCountdown;
        if (ResizeCountdown == 0)
            ArrangeThumbnails();
    }
}

void TfrmBtnBrowseCls::LoadAfterOpening()
{
    // Interval 0 first, so this runs only once.
    Timer2->setInterval(0);
    ScrollBox1->setCursor(Qt::WaitCursor);
    LoadThumbnails();
    // The browser is closing. Nothing more is arranged or opened.
    if (stopLoading_)
        return;
    ArrangeSuppressed = 0;
    ArrangeThumbnails();
    ScrollBox1->unsetCursor();
    // Lets events run. The checks after it see a close that happened meanwhile.
    TMDIForm1Cls::ProcessMessages();
    if (stopLoading_ || !isVisible())
        return;
    // Nothing to show (no picture in the folder, or too many): the folder browser opens by itself.
    if (ImageFileCount == 0)
        BrowseForImageFolder();
    // From now on the resize countdown ticks every 10 ms.
    Timer1->setInterval(10);
}

// ---------------------------------------------------------------------------------------------
// Events
// ---------------------------------------------------------------------------------------------

bool TfrmBtnBrowseCls::eventFilter(QObject *watched, QEvent *event)
{
    // Keyboard handling comes first for every watched object.
    if (keyboardEvent(watched, event))
        return true;
    // The thumbnails are children of Panel2. A left press selects one. A left double click selects
    // it by its press and then takes the picture and closes.
    if (watched->parent() == Panel2) {
        if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            SelectThumbnail(watched);
            return true;
        }
        if (event->type() == QEvent::MouseButtonDblClick && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            ChooseThumbnail(watched);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmBtnBrowseCls::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Restarts the countdown instead of arranging on every step of a drag.
    StartArrangeCountdown();
}

void TfrmBtnBrowseCls::done(int result)
{
    // Closing the window during a load stops the load.
    if (LoadingThumbnails == 1)
        stopLoading_ = true;
    // Stops the countdown so nothing is arranged after closing.
    Timer1->setInterval(0);
    QDialog::done(result);
}

// The browser lives on the stack and is gone when this returns. The result is true only when it
// was accepted and a picture was taken.
bool BrowseForPicture(QWidget *parent)
{
    TfrmBtnBrowseCls browser(parent);
    const int result = browser.exec();
    return result == QDialog::Accepted && DialogCancelled == 0;
}

void TfrmBtnBrowseCls::ReportUnreadable(const QString &name, const QString &reason)
{
    // An error box naming the file and the reader's reason. The browser stays open.
    MsgBox(QStringLiteral("The picture \"") + name + QStringLiteral("\" could not be read: ") + reason,
           mtError, mbOKOnly, MsgCaption);
}
