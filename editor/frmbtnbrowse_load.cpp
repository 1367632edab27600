// The image browser: loading a folder's pictures into thumbnails and arranging them in columns.
#include "frmbtnbrowse.h"

#include "browserlayout.h"
#include "ControlIndex.h"
#include "mdiform1.h"
#include "commandpump.h"
#include "module1.h"
#include "picturefile.h"

#include <QLabel>
#include <QListWidget>
#include <QPaintEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>

#include <algorithm>

using namespace browser_layout;

// ---------------------------------------------------------------------------------------------
// Thumbnail
// ---------------------------------------------------------------------------------------------

TThumbnail::TThumbnail(const QImage &picture, QWidget *parent) : QWidget(parent), picture_(picture)
{
    // Qt skips erasing the background; the picture covers the whole widget because the widget
    // takes its size.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(picture_.size());   // the picture at its own size, never scaled
}

void TThumbnail::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    // Widget and picture coordinates match at 1:1, so only the exposed rectangle is copied.
    painter.drawImage(area.topLeft(), picture_, area);
}

// ---------------------------------------------------------------------------------------------
// Loading and arranging
// ---------------------------------------------------------------------------------------------

void TfrmBtnBrowseCls::freeThumbnails()
{
    // Slot 0 is never filled, so both loops start at 1. Empty slots left by a stopped load are
    // null, and deleting null does nothing.
    for (std::size_t i = 1; i < Thumbnails.size(); ++i)
        delete Thumbnails[i];
    for (std::size_t i = 1; i < ThumbnailLabels.size(); ++i)
        delete ThumbnailLabels[i];
    Thumbnails.clear();
    ThumbnailLabels.clear();
    ThumbnailFiles.clear();
    ImageFileCount = 0;
    ThumbnailCount = 0;
}

void TfrmBtnBrowseCls::PlaceProgressControls()
{
    const QSize box = ScrollBox1->size();
    lblProgress->setGeometry(ProgressTextPlace(box));
    ProgressBar1->setGeometry(ProgressBarPlace(box));
}

void TfrmBtnBrowseCls::placeGivenUpText(QSize box)
{
    // The text takes another line where the font is wider than the design's, above the button.
    QRect text = GivenUpTextPlace(box);
    const int room = GivenUpButtonPlace(box).top() - text.top() - 2;
    // The height is at least the design's and at most the room above the button. With a design
    // height of 30 and room of 60, text needing 45 gets 45 and text needing 80 gets 60.
    text.setHeight(std::clamp(Label1->heightForWidth(text.width()), text.height(), room));
    Label1->setGeometry(text);
}

void TfrmBtnBrowseCls::showGivenUpView()
{
    lblProgress->hide();
    ProgressBar1->hide();
    const QSize box = ScrollBox1->size();
    placeGivenUpText(box);
    Button1->setGeometry(GivenUpButtonPlace(box));
    Label1->show();
    Label1->raise();
    Button1->show();
    Button1->raise();
}

void TfrmBtnBrowseCls::giveUp()
{
    // With the thumbnails freed, ImageFileCount is 0 and Label1 is shown. A later
    // ArrangeThumbnails only places this view again.
    freeThumbnails();
    Panel2->hide();
    showGivenUpView();
}

bool TfrmBtnBrowseCls::makeThumbnail(int i, qint64 &memoryUsed)
{
    // Returns false when the load must stop (a picture that cannot be read, or the folder given up).
    const QString name = File1->item(i - 1)->text();
    // File1 rows count from 0 while thumbnails count from 1. The read gets only the budget left:
    // with 1 GiB and 700 MiB used, 324 MiB.
    TPictureRead read = ReadPictureFile(folder_ + QLatin1Char('/') + name, PictureMemoryBudget - memoryUsed);
    if (read.overBudget) {
        giveUp();
        return false;
    }
    // The load stops at an unreadable file, and the thumbnails made before it stay.
    if (read.picture.isNull()) {
        ReportUnreadable(name, read.reason);
        return false;
    }
    memoryUsed += read.picture.sizeInBytes();

    auto *thumb = new TThumbnail(read.picture, Panel2);
    thumb->setObjectName(IndexedControlName(QStringLiteral("imgThumb"), i));
    // Hidden until ArrangeThumbnails places it. The filter lets keyboardEvent move the mark when
    // it moves, shows or hides.
    thumb->hide();
    thumb->installEventFilter(this);
    auto *label = new QLabel(name, Panel2);
    label->setObjectName(IndexedControlName(QStringLiteral("lblThumb"), i));
    label->hide();
    // The label is exactly as wide as the name; the layout and the frames use this width.
    label->resize(label->fontMetrics().horizontalAdvance(name), LabelHeight);
    label->installEventFilter(this);
    Thumbnails[i] = thumb;
    ThumbnailLabels[i] = label;
    ThumbnailFiles[i] = name;
    // Raised one at a time, so a stopped load leaves the number of the last thumbnail made.
    ImageFileCount = i;
    return true;
}

void TfrmBtnBrowseCls::LoadThumbnails()
{
    // Pumped messages during a load could start another load; that call returns at once.
    if (LoadingThumbnails == 1)
        return;
    LoadingThumbnails = 1;
    Command1002->setEnabled(false);   // another folder only once this one is loaded
    // Runs on every way out. An arrangement that fell due during the load runs now, unless the
    // window closed.
    const auto finish = [this] {
        LoadingThumbnails = 0;
        Command1002->setEnabled(true);
        if (arrangePending_ && !stopLoading_) {
            arrangePending_ = false;
            ArrangeThumbnails();
        }
    };

    SelectedThumbnail = 0;
    // Moves the frame past the left edge so no old selection shows.
    shpSelect->move(-(shpSelect->width() + 10), shpSelect->y());
    PlaceProgressControls();
    freeThumbnails();

    const int n = File1->count();
    if (n == 0) {
        Label1->hide();
        Button1->hide();
        ProgressBar1->hide();
        lblProgress->setText(QStringLiteral("No images found in current folder..."));
        lblProgress->show();
        lblProgress->raise();
        finish();
        return;
    }
    // Above MaxImageFiles no file is read, and the given-up text and button show.
    if (n > MaxImageFiles) {
        lblProgress->hide();
        ProgressBar1->hide();
        Label1->show();
        Button1->show();
        ImageFileCount = 0;
        finish();
        return;
    }

    Label1->hide();
    Button1->hide();
    Thumbnails.assign(std::size_t(n) + 1, nullptr);
    ThumbnailLabels.assign(std::size_t(n) + 1, nullptr);
    ThumbnailFiles = QStringList(n + 1, QString());
    lblProgress->setText(QStringLiteral("Loading image 1 of %1...").arg(n));
    ProgressBar1->setValue(0);
    lblProgress->show();
    lblProgress->raise();
    ProgressBar1->show();
    ProgressBar1->raise();
    // While it loads, the browser (modal) takes its own input: it can be resized, clicked or
    // closed meanwhile.
    command_pump::LetPendingMessagesRunFor(this);
    if (stopLoading_) {
        finish();
        return;
    }

    // Integer steps: with n=4 the step is 20 and the bar goes 20 to 80. With n of 100 or more the
    // step is 0, and only the text counts.
    const int step = 100 / (n + 1);
    qint64 lastTime = ProgressClock();
    qint64 memoryUsed = 0;
    for (int i = 1; i <= n; ++i) {
        const qint64 now = ProgressClock();
        // Text, bar and extra pumps run only when the clock's value has changed since the last
        // update.
        if (now != lastTime) {
            lastTime = now;
            lblProgress->setText(QStringLiteral("Loading image %1 of %2...").arg(i).arg(n));
            ProgressBar1->setValue(step * i);
            for (int k = 0; k < 3 && !stopLoading_; ++k)
                command_pump::LetPendingMessagesRunFor(this);
        }
        // When makeThumbnail refuses, the loop ends with thumbnails 1..i-1.
        if (stopLoading_ || !makeThumbnail(i, memoryUsed))
            break;
        command_pump::LetPendingMessagesRunFor(this);
        if (stopLoading_)
            break;
    }
    // Only the thumbnails that were made count, whether the load ran through or stopped.
    ThumbnailCount = ImageFileCount;
    if (ImageFileCount == 0) {
        // Stopped at its first picture: nothing is loading any more (the arrangement would hide
        // the progress only over thumbnails).
        lblProgress->hide();
        ProgressBar1->hide();
    }
    finish();
}

void TfrmBtnBrowseCls::ArrangeThumbnails()
{
    // A minimized window has no useful height to fill. ArrangingThumbnails stops re-entry from the
    // events that moving and showing cause.
    if (isMinimized() || ArrangeSuppressed == 1 || ArrangingThumbnails == 1)
        return;
    if (LoadingThumbnails == 1) {
        // The thumbnails are being replaced: the arrangement runs when the load has finished.
        arrangePending_ = true;
        return;
    }
    ArrangingThumbnails = 1;
    PlaceProgressControls();
    // While hidden, shownThumbnails gives 0, and the Hide event takes the thumbnails out of the
    // Tab order until the Show below.
    Panel2->hide();

    // A shown Label1 means the folder was given up, so only that view is placed for the new size.
    if (!Label1->isHidden()) {
        showGivenUpView();
        ArrangingThumbnails = 0;
        return;
    }
    if (ImageFileCount == 0 || Thumbnails.size() < 2 || !Thumbnails[1]) {
        ArrangingThumbnails = 0;
        return;
    }

    const bool names = BrowserShowNames == 1;
    // After a load the two counts are equal; the min keeps the loop within made thumbnails.
    const int count = std::min(ThumbnailCount, ImageFileCount);
    std::vector<TThumbSize> sizes(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i)
        sizes[i - 1] = {Thumbnails[i]->width(), Thumbnails[i]->height(), ThumbnailLabels[i]->width()};
    // The columns fill the viewport's height. givenUpAt of 0 or more means the layout could not
    // fit the pictures under MaxThumbnailWidth, and the folder is given up as for the memory
    // budget.
    const TThumbLayout layout = LayoutThumbnails(sizes, names, ScrollBox1->viewport()->height(), MaxThumbnailWidth);
    if (layout.givenUpAt >= 0) {
        giveUp();
        ArrangingThumbnails = 0;
        return;
    }
    for (int i = 1; i <= count; ++i) {
        TThumbnail *thumb = Thumbnails[i];
        QLabel *label = ThumbnailLabels[i];
        thumb->move(layout.places[i - 1]);
        thumb->show();
        if (names) {
            label->move(LabelPlace(layout.places[i - 1], thumb->height()));
            label->show();
        } else {
            label->hide();
        }
    }
    // The selection frame moves to its thumbnail's new place.
    if (SelectedThumbnail >= 1)
        frameSelected();
    lblProgress->hide();
    ProgressBar1->hide();
    // Sizing the panel to the layout lets the scroll area reach every column. It is shown last, so
    // its Show event restores the focus policy and the mark once all is placed.
    Panel2->resize(layout.panel);
    Panel2->show();
    ArrangingThumbnails = 0;
}

void TfrmBtnBrowseCls::frameSelected()
{
    // The selection may be 0 or point past the thumbnails a stopped load made.
    if (SelectedThumbnail < 1 || SelectedThumbnail >= int(Thumbnails.size()) || !Thumbnails[SelectedThumbnail])
        return;
    const TThumbnail *thumb = Thumbnails[SelectedThumbnail];
    shpSelect->setGeometry(SelectionFrame(thumb->geometry(), ThumbnailLabels[SelectedThumbnail]->width(),
                                          BrowserShowNames == 1));
    shpSelect->raise();
}
