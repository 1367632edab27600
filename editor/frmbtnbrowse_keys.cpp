// The image browser, the keyboard: the thumbnails as one stop of the Tab order, the mark that
// shows they have the focus, and the keys that select among them.
#include "frmbtnbrowse.h"

#include "browserlayout.h"
#include "module1.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>

#include <algorithm>
#include <cstdlib>

using namespace browser_layout;

// Counts the thumbnails the keys may move among. It gives none while a load runs or while Panel2
// is hidden, since an arrangement hides it until every thumbnail is placed.
int TfrmBtnBrowseCls::shownThumbnails() const
{
    if (LoadingThumbnails == 1 || !Panel2->isVisible())
        return 0;
    // The count is bounded by both counters and by the slots past slot 0. An empty vector gives -1
    // here, which the max below turns into 0.
    const int count = std::min({ThumbnailCount, ImageFileCount, int(Thumbnails.size()) - 1});
    // Stops at the first empty slot, so callers can use Thumbnails[1..result] without null checks.
    // For example, slots 1 and 2 filled and slot 3 empty gives 2.
    for (int i = 1; i <= count; ++i)
        if (!Thumbnails[i])
            return i - 1;
    return std::max(count, 0);
}

int TfrmBtnBrowseCls::thumbnailBeside(int i, int direction) const
{
    // The thumbnail of the next column left or right whose middle is nearest in height.
    const int count = shownThumbnails();
    const QRect from = Thumbnails[i]->geometry();
    // Column -1 means none was found yet. The loop keeps the nearest x on the wanted side: from x
    // 100 with others at 60, 160 and 220, Right picks 160 and Left picks 60.
    int column = -1;
    for (int k = 1; k <= count; ++k) {
        const int x = Thumbnails[k]->x();
        if ((direction > 0 && x > from.x() && (column < 0 || x < column))
            || (direction < 0 && x < from.x() && (column < 0 || x > column)))
            column = x;
    }
    // When no column lies that way, column stays -1, the loop below never runs and i comes back,
    // so Left in the first column keeps the selection. On equal distances the lower number wins,
    // because only a strictly smaller distance replaces it.
    int best = i;
    int bestDistance = 0;
    for (int k = 1; k <= count && column >= 0; ++k) {
        if (Thumbnails[k]->x() != column)
            continue;
        const int distance = std::abs(Thumbnails[k]->geometry().center().y() - from.center().y());
        if (best == i || distance < bestDistance) {
            best = k;
            bestDistance = distance;
        }
    }
    return best;
}

bool TfrmBtnBrowseCls::ThumbnailKey(const QKeyEvent *event)
{
    // Returning false lets the key go on to other handlers; Shift alone does not stop it.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const int count = shownThumbnails();
    if (count < 1)
        return false;
    // With no valid selection current is 0, and every handled key then selects thumbnail 1, the
    // one the mark already surrounds.
    const int current = SelectedThumbnail >= 1 && SelectedThumbnail <= count ? SelectedThumbnail : 0;
    int next;
    switch (event->key()) {
    case Qt::Key_Space:   // as a click on the marked thumbnail
        next = current ? current : 1;
        break;
    case Qt::Key_Home:
        next = 1;
        break;
    case Qt::Key_End:
        next = count;
        break;
    // Up and Down step one number back or forward, clamped to 1..count.
    case Qt::Key_Up:
        next = current ? std::max(1, current - 1) : 1;
        break;
    case Qt::Key_Down:
        next = current ? std::min(count, current + 1) : 1;
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        next = current ? thumbnailBeside(current, event->key() == Qt::Key_Right ? 1 : -1) : 1;
        break;
    default:
        return false;
    }
    // The cue is set before placeFocusMark, which hides the mark without it. The scroll comes
    // first so the selected thumbnail is in view when the mark is placed.
    keyboardCue_ = true;
    SelectedThumbnail = next;
    frameSelected();
    ScrollBox1->ensureWidgetVisible(Thumbnails[next], 8, 8);
    placeFocusMark();
    return true;
}

void TfrmBtnBrowseCls::placeFocusMark()
{
    const int count = shownThumbnails();
    // The mark shows only for keyboard focus on ScrollBox1 while thumbnails are shown.
    if (!keyboardCue_ || !ScrollBox1->hasFocus() || count < 1) {
        shpFocus->hide();
        return;
    }
    // With no selection the mark goes around thumbnail 1. A missing label counts as width 0.
    const int i = SelectedThumbnail >= 1 && SelectedThumbnail <= count ? SelectedThumbnail : 1;
    const QRect frame = SelectionFrame(Thumbnails[i]->geometry(), ThumbnailLabels[i] ? ThumbnailLabels[i]->width() : 0,
                                       BrowserShowNames == 1);
    // Two pixels outside the selection frame on every side; raise keeps it above the thumbnails.
    shpFocus->setGeometry(frame.adjusted(-2, -2, 2, 2));
    shpFocus->show();
    shpFocus->raise();
}

void TfrmBtnBrowseCls::thumbnailsShown(bool shown)
{
    // A click on the thumbnails gives them the focus as before; Tab reaches them too.
    ScrollBox1->setFocusPolicy(shown ? Qt::StrongFocus : Qt::NoFocus);
    placeFocusMark();
}

// Only a key that ThumbnailKey takes is consumed; every other event goes on as usual.
bool TfrmBtnBrowseCls::keyboardEvent(QObject *watched, QEvent *event)
{
    if (watched == ScrollBox1) {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (ThumbnailKey(static_cast<QKeyEvent *>(event)))
                return true;
            break;
        case QEvent::FocusIn: {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // A click clears the cue so no mark follows a mouse selection. Tab, Backtab and
            // shortcuts set it, and other reasons leave it as it was.
            if (reason == Qt::MouseFocusReason)
                keyboardCue_ = false;
            else if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
                keyboardCue_ = true;
            placeFocusMark();
            break;
        }
        case QEvent::FocusOut:
            placeFocusMark();
            break;
        default:
            break;
        }
        return false;
    }
    if (watched == Panel2) {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
            thumbnailsShown(event->type() == QEvent::Show);
        return false;
    }
    // The children of Panel2 filtered here are the thumbnails and labels that makeThumbnail makes.
    if (watched->parent() == Panel2
        && (event->type() == QEvent::Move || event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        // A thumbnail or its name moved, showed or hid: the mark follows.
        placeFocusMark();
    }
    return false;
}
