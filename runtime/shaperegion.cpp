// The window region from a shape string: "%.4d" width, "%.4d" height, then per row that has
// transparent pixels an optional row mark "Y" + "%.4d" row (rows counted from 1; the first
// rows' runs carry none) and the row's runs as "%.4d" first column, "%.4d" column after the last.
#include "shaperegion.h"

#include "frmmenu.h"
#include "mdlfilebin.h"

#include <QRect>

#include <algorithm>
#include <vector>

namespace {

struct TRun {
    int row;   // 0-based
    int x0;
    int x1;
};

// Four decimal digits at position p; -1 when they are not all there or not all digits.
int field(const char *text, qsizetype length, qsizetype p)
{
    if (p < 0 || p + 4 > length)
        return -1;
    int value = 0;
    for (qsizetype i = p; i < p + 4; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool runBefore(const TRun &a, const TRun &b)
{
    return a.row != b.row ? a.row < b.row : a.x0 < b.x0;
}

} // namespace

bool ShapeStringToRegion(const QByteArray &shape, QRegion &region)
{
    region = QRegion();
    const char *text = shape.constData();
    const qsizetype length = shape.size();
    const int width = field(text, length, 0);
    const int height = field(text, length, 4);
    if (width < 0 || height < 0)
        return false;

    // Collect the runs that touch the rectangle, clipped to it.
    std::vector<TRun> runs;
    runs.reserve(std::size_t(std::max<qsizetype>(0, (length - 8) / 8)));
    bool sorted = true;
    int row = 1;
    qsizetype p = 8;
    while (p < length - 1) {
        if (text[p] == 'Y') {
            row = field(text, length, p + 1);
            if (row < 0)
                return false;
            p += 5;
        }
        const int x0 = field(text, length, p);
        const int x1 = field(text, length, p + 4);
        if (x0 < 0 || x1 < 0)
            return false;
        p += 8;
        const int from = std::min(x0, width);
        const int to = std::min(x1, width);
        if (row < 1 || row > height || from >= to)
            continue;
        const TRun run{row - 1, from, to};
        if (!runs.empty() && runBefore(run, runs.back()))
            sorted = false;
        runs.push_back(run);
    }
    if (width == 0 || height == 0)
        return true;
    if (!sorted)
        std::stable_sort(runs.begin(), runs.end(), runBefore);

    // Walk the rows once: the opaque spans of a row are the gaps between its (merged) runs.
    // Rows with the same spans as the row above extend its band.
    std::vector<QRect> rects;
    rects.reserve(runs.size() + 16);
    std::vector<std::pair<int, int>> band, spans;
    int bandTop = 0;
    auto flush = [&](int bottom) {
        for (const auto &span : band)
            rects.emplace_back(span.first, bandTop, span.second - span.first, bottom - bandTop);
    };
    std::size_t next = 0;
    for (int y = 0; y < height; ++y) {
        spans.clear();
        int x = 0;
        while (next < runs.size() && runs[next].row == y) {
            const TRun &run = runs[next++];
            if (run.x0 > x)
                spans.emplace_back(x, run.x0);
            x = std::max(x, run.x1);
        }
        if (x < width)
            spans.emplace_back(x, width);
        if (y == 0) {
            band.swap(spans);
            continue;
        }
        if (spans != band) {
            flush(y);
            band.swap(spans);
            bandTop = y;
        }
    }
    flush(height);

    if (!rects.empty())
        region.setRects(rects.data(), int(rects.size()));
    return true;
}

QRegion ShapeToRegion(int index)
{
    QRegion region;
    if (index >= 1 && index < int(ShapeStrings.size()))
        ShapeStringToRegion(ShapeStrings[std::size_t(index)], region);
    return region;
}
