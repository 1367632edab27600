// AutoSeek: the selected graphical button goes where its up picture best matches the
// background picture. The search is surface::TSeekJob on worker threads; this is the command
// around it (checks, undo step, the progress box in front while the event loop turns, the blink
// timer held still, the move, the beep).
#include "mdiform1.h"

#include "frmsearchn.h"
#include "mdiform1_surface.h"
#include "module1.h"
#include "pageedit.h"
#include "surfacegeometry.h"
#include "Beep.h"
#include "UBmpArray.h"
#include "ZindleUtils.h"
#include "mdlfilebin.h"

#include <QAction>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <thread>

using namespace surface_widgets;

namespace {
// Timer1 stands still while the search runs and ticks every 500 ms again however it ends.
class TBlinkTimerPause {
public:
    explicit TBlinkTimerPause(TTimer *timer) : timer_(timer) { timer_->setInterval(0); }
    ~TBlinkTimerPause() { timer_->setInterval(500); }
    TBlinkTimerPause(const TBlinkTimerPause &) = delete;
    TBlinkTimerPause &operator=(const TBlinkTimerPause &) = delete;

private:
    TTimer *timer_;
};

// The search runs on worker threads while this thread turns its event loop: the box and the
// editor are painted, and the bar follows the columns searched in steps of at least 5.
surface::TSeekResult SearchWhileTheBoxShows(const TBmpArray &background, const TBmpArray &picture, QProgressBar *bar)
{
    QEventLoop loop;
    // One core stays for this thread, which paints the box and the editor meanwhile.
    const int workers = std::max(1, int(std::thread::hardware_concurrency()) - 1);
    surface::TSeekJob job(background, picture, workers, [&loop] {
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    surface::TSeekProgressSteps steps(job.lastColumn());
    const auto showProgress = [&] { steps.advance(job.columnsDone(), [bar](int percent) { bar->setValue(percent); }); };
    QTimer poll;
    poll.setInterval(25);
    QObject::connect(&poll, &QTimer::timeout, &loop, showProgress);
    poll.start();
    if (!job.finished())
        loop.exec();
    showProgress();
    return job.result();
}

TBmpArray PixelArrayOf(const QImage &picture)
{
    TBmpArray a;
    a.Width = 0;
    BmpArrayInit(a);
    a.Bitmap = picture.copy();
    BitmapToBmpArray(a);
    return a;
}
} // namespace

void TMDIForm1Cls::AutoSeekClick()
{
    AutoSeekButton(TAutoSeekCaller::Command);
}

void TMDIForm1Cls::AutoSeekButton(TAutoSeekCaller caller)
{
    if (CurrentMenu < 1)
        return;
    const int pageNumber = CurrentMenu;
    ShowFirstUseTip(3);
    if (CurrentMenu != pageNumber)
        return;
    TAVMenu &page = CurrentPage();
    const int s = page.Selection;
    if (s < 1 || s > page.ButtonCount) {
        ShowNoButtonSelected();
        return;
    }
    if (page.Buttons[s].ButtonType > btGraphical) {
        MsgBox(QStringLiteral("This function only works on graphical buttons."), mtInformation, mbOKOnly, MsgCaption);
        return;
    }
    const QImage picture = page.Buttons[s].Pictures.at(psUp, 0);
    const QImage background = page.background();
    const bool hasPicture = !picture.isNull() && picture.width() > 0 && picture.height() > 0;
    const bool fits = hasPicture && !background.isNull() && picture.width() < background.width() &&
                      picture.height() < background.height();
    if (!fits) {
        // Nothing to search: no picture, or no other place for it. Silent right after Add.
        if (caller == TAutoSeekCaller::Command)
            MsgBox(hasPicture ? QStringLiteral("AutoSeek needs a button picture smaller than the background "
                                               "picture; this button's picture is as wide or as high as the "
                                               "background.")
                              : QStringLiteral("AutoSeek needs the button's up picture, and this button has none."),
                   mtInformation, mbOKOnly, MsgCaption);
        return;
    }
    // After Add the new button's own undo step already holds the page without it.
    if (caller == TAutoSeekCaller::Command) {
        TPageEdit edit(*this, TSnapshot::WithoutPictures);
    }

    surface::TSeekResult result;
    {
        TBlinkTimerPause still(Timer1);
        // The box stands in front of the editor, which takes no input until the search ends.
        auto box = std::make_unique<TfrmSearchnCls>(this);
        box->setWindowModality(Qt::ApplicationModal);
        box->Panel1->setText(QStringLiteral("Searching for best location..."));
        box->ProgressBar1->setRange(0, 100);
        box->ProgressBar1->setValue(0);
        box->show();
        ProcessMessages();
        const TBmpArray backgroundArray = PixelArrayOf(background);
        const TBmpArray pictureArray = PixelArrayOf(picture);
        result = SearchWhileTheBoxShows(backgroundArray, pictureArray, box->ProgressBar1);
        box->close();
    }
    if (CurrentMenu != pageNumber || CurrentPage().Selection != s)
        return;
    TAVButton &button = CurrentPage().Buttons[s];
    if (result.compared)
        MoveButtonControls(button, result.position);
    OutlineBounds(QRect(button.ImgBtn->pos(), picture.size()));
    if (FlashEnabled) {
        FlashEnabled = 0;
        ToolButton20->setChecked(false);
        if (FlashButton1)
            FlashButton1->setChecked(false);
        RestoreFlashedPicture(s);
    }
    Beep();
    UpdateButtonBar();
}
