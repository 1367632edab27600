// The image browser's geometry.
#include "browserlayout.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace browser_layout {

// The thumbnails run down a column and then start the next one to the right. The result stops
// early, with givenUpAt set, as soon as one thumbnail is too wide.
TThumbLayout LayoutThumbnails(const std::vector<TThumbSize> &thumbs, bool showNames, int clientHeight,
                              int maxWidth)
{
    TThumbLayout result;
    result.places.reserve(thumbs.size());
    // This is the lowest point a thumbnail's block may reach before a new column starts. The same
    // value becomes the panel's height.
    const int limit = clientHeight - 21;
    int x = Margin, y = Margin, columnWidth = 0;
    for (std::size_t i = 0; i < thumbs.size(); ++i) {
        const TThumbSize &t = thumbs[i];
        // The block is the picture, one pixel of gap and the label. For example, a thumbnail 100
        // high with names shown takes 114, and y moves on by 118.
        const int step = t.height + 1 + (showNames ? LabelHeight : 0);
        // The first thumbnail never starts a new column, even when it is taller than the limit, so
        // the first column is never empty.
        if (y + step > limit && i != 0) {
            y = Margin;
            // columnWidth already holds the widest thumbnail plus Margin, so the next column
            // begins 2 x Margin to the right of the widest thumbnail.
            x += columnWidth + Margin;
            columnWidth = 0;
        }
        result.places.emplace_back(x, y);
        int w = showNames ? std::max(t.width, t.labelWidth) : t.width;
        w += Margin;
        y += step + RowGap;
        columnWidth = std::max(columnWidth, w);
        // The check comes after the place is stored, so places already holds the too-wide
        // thumbnail and panel stays an empty QSize.
        if (w > maxWidth) {
            result.givenUpAt = int(i);
            return result;
        }
    }
    result.panel = QSize(x + columnWidth + Margin, limit);
    return result;
}

QRect SelectionFrame(const QRect &thumb, int labelWidth, bool showNames)
{
    // The frame lies 3 pixels outside the picture on each side. With names, it is as wide as the
    // wider of picture and label, and it reaches 18 pixels further down to take in the label.
    if (showNames)
        return QRect(thumb.left() - 3, thumb.top() - 3, std::max(thumb.width(), labelWidth) + 6, thumb.height() + 18);
    return QRect(thumb.left() - 3, thumb.top() - 3, thumb.width() + 6, thumb.height() + 6);
}

QRect ProgressTextPlace(QSize box)
{
    // For a 400 x 300 box this gives x 97, y 131. The bar sits 3 pixels further right and 16
    // pixels lower.
    return QRect((box.width() - 206) / 2, (box.height() - 37) / 2, 206, 13);
}

QRect ProgressBarPlace(QSize box)
{
    return QRect((box.width() - 200) / 2, (box.height() - 37) / 2 + 16, 200, 17);
}

QRect GivenUpTextPlace(QSize box)
{
    return QRect((box.width() - 321) / 2, (box.height() - 81) / 2, 321, 45);
}

QRect GivenUpButtonPlace(QSize box)
{
    return QRect((box.width() - 113) / 2, (box.height() - 81) / 2 + 56, 113, 25);
}

QStringList PictureFileNames(const QString &folder)
{
    const QStringList patterns{QStringLiteral("*.bmp"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")};
    QStringList names;
    // isFile is checked on each entry, which looks through a link to what it reaches.
    for (const QFileInfo &entry : QDir(folder).entryInfoList(patterns, QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (entry.isFile())
            names.append(entry.fileName());
    return names;
}

} // namespace browser_layout
