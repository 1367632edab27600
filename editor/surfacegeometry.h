// Geometry of the design surface without widgets: where elements go when they are added,
// pasted, dragged, snapped, nudged, sized or brought back onto the canvas, where the tab-order
// badges sit and how a badge click renumbers the buttons, and AutoSeek's search for the place
// where a button's picture best matches the background.
//
// Everything here works on plain numbers (positions and sizes in canvas pixels, the canvas
// being the size of the page's background picture), so the main window's handlers only read
// their controls, call one of these and apply the result.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

struct TBmpArray;

namespace surface {

// ---- Snapping and drags ---------------------------------------------------------------------

// The multiple of grid toward zero (17 on grid 6 gives 12, -7 gives -6). A grid below 1 leaves
// the value as it is.
int SnapTowardZero(int value, int grid);
// Both coordinates snapped when snapping is on.
QPoint Snap(QPoint point, bool snapOn, int grid);

// The new top left corner of a dragged element: it keeps the grab point under the mouse
// (elementTopLeft + mouse - down, mouse and down in the element's own coordinates), snapped.
QPoint DragTarget(QPoint elementTopLeft, QPoint mouse, QPoint down, bool snapOn, int grid);

// How far a drag may take an element.
enum class TDragLimit {
    None,        // clock labels: anywhere
    TopLeft,     // accessory text and picture: not past the canvas's top and left edges
    WholeCanvas, // buttons: not past any edge; an element larger than the canvas ends at a
                 // negative position (the right and bottom limits come last)
};
QPoint ClampDrag(QPoint topLeft, QSize element, QSize canvas, TDragLimit limit);

// A nudge of a button by (dx, dy): the image's bounds move and are kept inside the canvas as
// a button drag is.
QPoint Nudge(QPoint topLeft, int dx, int dy, QSize image, QSize canvas);

// ---- Adding and pasting ---------------------------------------------------------------------

// The shared offset at which the next new button is made: 8 further down the diagonal, back to
// 8 when it comes within 80 pixels of the canvas's right edge or 20 of its bottom edge.
int NextAddOffset(int offset, QSize canvas);

// Where a pasted button goes: from start on, 6 right and 6 down while a button's image sits
// exactly there (occupied[0..count-1]). The result is also where the next paste starts.
QPoint FreePastePosition(QPoint start, const QPoint *occupied, int count);

// ---- The accessory text box and its size handles ----------------------------------------------

struct TTextBox {
    int left = 0, top = 0, right = 0, bottom = 0;   // right = left + width, bottom = top + height
    bool operator==(const TTextBox &) const = default;
    static TTextBox fromRect(const QRect &r) { return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }
    QRect rect() const { return QRect(left, top, right - left, bottom - top); }
};

constexpr int HandleCount = 16;   // only 0..7 are shown
constexpr int HandleSize = 7;
constexpr int MinTextBoxSide = 3;

// The point of handle k (0..7, clockwise from the top left corner) on the box.
QPoint HandlePoint(const TTextBox &box, int handle);
// Handle k's own bounds: 7 x 7, its point in the third row and column.
QRect HandleRect(const TTextBox &box, int handle);
// The dotted outline of the box and the shadow label under the text.
QRect TextOutlineRect(const TTextBox &box);
QRect ShadowRect(const TTextBox &box, int shadowOffset);
// The sizing cursor family of handle k: 0 north-west/south-east, 1 north/south,
// 2 north-east/south-west, 3 west/east.
int HandleCursorKind(int handle);

// The box after handle k was dragged so that its point is at canvasPoint (the mouse position
// on the canvas plus 2 in each direction), snapped first. Each edge the handle moves follows
// the point only while the box stays at least 3 pixels wide and high; handles 8..15 move
// nothing.
TTextBox DragHandle(const TTextBox &box, int handle, QPoint canvasPoint, bool snapOn, int grid);

// ---- Keeping controls on the menu -------------------------------------------------------------

constexpr int KeepInset = 32;

// The accessory label: its top left corner at least 32 pixels inside the right and bottom
// edges and not above or left of the canvas, then at least 32 x 32.
QRect KeepAccessoryLabel(const QRect &label, QSize canvas);
// The accessory picture and every button (by its image's corner): the same corner rule, size
// unchanged.
QPoint KeepCorner(QPoint topLeft, QSize canvas);
// The clock labels: wholly inside the canvas (when they fit).
QPoint KeepWhole(QPoint topLeft, QSize size, QSize canvas);

// ---- Tab order ------------------------------------------------------------------------------

constexpr int BadgeWidth = 20;
constexpr int BadgeHeight = 21;

// The badge caption of button k: "01" .. "99", then "100".
QString BadgeCaption(int button);
// Where the badge of a button with these bounds goes on a canvas of this size: right of the
// button level with its top; left of it when there is no room on the right; under its right
// edge when it is near the top; under its left edge, inside the canvas, when both.
QPoint BadgePosition(const QRect &button, QSize canvas);

// One click on badge k during a tab-order pass: the slot the clicked button moves to, or 0 when
// the badge does not stand for a button (k below 1 or above the button count). A badge already
// counted in this pass (k not above counter) starts a new pass. counter is the pass's count and
// is advanced.
int TabOrderClick(int badge, int buttonCount, int &counter);

// ---- AutoSeek ---------------------------------------------------------------------------------

// Where a button's picture best matches the background. A position's score is the mean, over
// the picture's pixels, of the summed channel differences (0 equal, 765 black against white);
// scores are compared exactly, as ratios of whole numbers.
struct TSeekResult {
    QPoint position;          // the best position; (0, 0) when none scored below the worst
    double score = 100.0;     // its mean difference in percent (sum / (7.65 * pixels))
    bool compared = false;    // at least one position was compared
    bool exact = false;       // the search stopped at a perfect match
    std::int64_t positionsTried = 0;   // positions the rule looks at, up to a perfect match
};

// The rule, on one thread: every position where the picture lies wholly inside the background
// is tried, column by column (left edge x = 0 .. BW - PW, within it top edge y = 0 .. BH - PH).
// A position is given up as soon as its running mean, tested after each pixel from the
// picture's seventh column and seventh row on, is above the best so far; the search ends at the
// first perfect match. Of equal scores the first position tried wins. After each column,
// progress gets the share of columns done (0..100, rounded half to even) whenever it has grown
// by at least 5 since it was last reported. AutoSeekSearch gives the same answer on every core;
// this one stays as the reference it is measured and checked against.
TSeekResult AutoSeekSearchOneThread(const TBmpArray &background, const TBmpArray &picture,
                                    const std::function<void(int percent)> &progress = {});

// The order in which the workers take the bands of columns. The answer never depends on it,
// nor on which worker gets where first; the tests take the bands from the right, or from the
// middle on and then from the left, to show that.
enum class TSeekBandOrder { FromTheLeft, FromTheRight, FromTheMiddle };

// The same search on worker threads (threads 0: one a core), with the same answer as
// AutoSeekSearchOneThread, position, score and all. The caller waits; progress is called on
// the caller's thread in the same steps as the one-thread search reports them.
TSeekResult AutoSeekSearch(const TBmpArray &background, const TBmpArray &picture,
                           const std::function<void(int percent)> &progress = {}, int threads = 0,
                           TSeekBandOrder order = TSeekBandOrder::FromTheLeft);

struct TSeekWork;

// One search on worker threads that the caller does not wait for: it starts at construction,
// the caller looks at its progress while it runs (the editor keeps its event loop turning) and
// takes the answer with result(). background and picture must stay as they are until then.
class TSeekJob {
public:
    // finished, when given, is called once on a worker thread when the search has ended, or at
    // once on the caller's thread when there is nothing to search.
    TSeekJob(const TBmpArray &background, const TBmpArray &picture, int threads = 0,
             std::function<void()> finished = {}, TSeekBandOrder order = TSeekBandOrder::FromTheLeft);
    ~TSeekJob();   // a search still running is stopped and waited for
    TSeekJob(const TSeekJob &) = delete;
    TSeekJob &operator=(const TSeekJob &) = delete;

    int lastColumn() const;    // the last left edge tried; -1 when there is nothing to search
    // The columns from the left searched so far without a gap: the columns the one-thread search
    // has done at some moment of its run, never more (it ends at a perfect match; the columns
    // that other workers searched right of it do not count).
    int columnsDone() const;
    bool finished() const;
    // Waits until more than seenColumns columns are done or the search has ended.
    void waitForMore(int seenColumns) const;
    // Waits for the end and gives the one-thread rule's answer.
    TSeekResult result();

private:
    std::unique_ptr<TSeekWork> work_;
    TSeekResult answer_;
    bool merged_ = false;
};

// The progress bar's values as the columns get done: advance(n) reports, in order, every value
// that the one-thread search would report after its first n columns and has not reported yet.
class TSeekProgressSteps {
public:
    explicit TSeekProgressSteps(int lastColumn) : lastColumn_(lastColumn) {}
    void advance(int columnsDone, const std::function<void(int percent)> &report);

private:
    int lastColumn_;
    int columns_ = 0;
    int shown_ = 0;
};

// The progress value after column x of a search whose last column is lastColumn (100 when
// there is only column 0).
int SeekProgress(int column, int lastColumn);

} // namespace surface
