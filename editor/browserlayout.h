// The image browser's geometry, without widgets: the columns of thumbnails, the selection frame
// around one of them, and the places of the progress and given-up controls in the viewing area;
// and the picture files of a folder that it shows.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <vector>

namespace browser_layout {

constexpr int LabelHeight = 13;           // a file name label under its thumbnail
constexpr int Margin = 8;                 // left and top margin, gap between columns
constexpr int RowGap = 4;                 // between one thumbnail (with name) and the next
constexpr int MaxThumbnailWidth = 40000;  // a thumbnail with its label, plus 8

struct TThumbSize {
    int width = 0;
    int height = 0;
    int labelWidth = 0;   // width of the file name label
};

struct TThumbLayout {
    std::vector<QPoint> places;   // top left corner of each laid-out thumbnail, in order
    // The name label of thumbnail i (0-based) sits at labelPlace(i) when names are shown.
    int givenUpAt = -1;           // 0-based thumbnail that was too wide (the folder is given up)
    QSize panel;                  // size of the thumbnail panel (valid when not given up)
};

// Thumbnails in columns that fill clientHeight (the viewing area's client height): each takes its
// height + 1 (+ the label when names are shown) + 4; a new column starts when the next one would
// reach past clientHeight - 21, except for the first thumbnail. Stops at the first thumbnail whose
// width (with its label, + 8) is above maxWidth.
TThumbLayout LayoutThumbnails(const std::vector<TThumbSize> &thumbs, bool showNames, int clientHeight,
                              int maxWidth = MaxThumbnailWidth);

// Where a thumbnail's name label goes: right under the picture, one pixel below it.
inline QPoint LabelPlace(QPoint thumb, int thumbHeight) { return {thumb.x(), thumb.y() + thumbHeight + 1}; }

// The selection frame around a thumbnail at thumb (its own size), with its label when names are shown.
QRect SelectionFrame(const QRect &thumb, int labelWidth, bool showNames);

// Progress text (206 x 13) and bar (200 x 17), centred in a viewing area of outer size box.
QRect ProgressTextPlace(QSize box);
QRect ProgressBarPlace(QSize box);
// The "too many images" text (321 x 45) and the "Browse to File" button (113 x 25).
QRect GivenUpTextPlace(QSize box);
QRect GivenUpButtonPlace(QSize box);

// The picture files of folder: the names ending in ".bmp", ".jpg" or ".jpeg" (in any case) that
// reach a regular file (a link is followed; a pipe, device or socket is never listed, so never
// opened), sorted by name without regard to case.
QStringList PictureFileNames(const QString &folder);

} // namespace browser_layout
