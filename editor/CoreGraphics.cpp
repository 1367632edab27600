// Area-averaging resampler with a cache of the source's colour planes and of the last result.
//
// Destination column x takes its window from (x - 1) * sx to x * sx across the source (sx the
// source step per destination pixel), row y likewise from (y - 1) * sy to y * sy; the window
// is clipped to the source. Source columns int(a0), int(a0) + 1, ... are visited up to the
// first one at or beyond the window's end; a column partly before the window's start or past
// its end counts with the part of it inside, the others with 1. A pixel's weight is its column
// weight times its row weight. Each sum runs columns outer, rows inner, in double precision,
// every product rounded before it is added, so the results do not depend on the machine.
//
// Speed: the planes keep, per source pixel, the four numbers the sums need side by side
// (1 for the weight sum, red, green, blue) so that two conversions feed the four sums; bands of
// destination rows run on several threads, each pixel computed alone as in one pass.
#include "CoreGraphics.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The source's channels: for column x, row y the cells [4 * (y * stride + x)] .. + 3 hold 1,
// red, green and blue. One column and one row more than the picture; the spare cells are never
// read.
struct TSourcePlanes {
    // Every cell a window can visit is written when the planes are read, so the storage is not
    // cleared first (reading a photo again costs no extra pass over it).
    std::unique_ptr<std::int32_t[]> storage;
    std::size_t capacity = 0;
    std::int32_t *cells = nullptr;
    int width = 0, height = 0, stride = 0;

    void resize(int w, int h)
    {
        const std::size_t count = std::size_t(w + 1) * std::size_t(h + 1) * 4;
        if (count > capacity) {
            storage.reset(new std::int32_t[count]);
            capacity = count;
        }
        cells = storage.get();
        width = w;
        height = h;
        stride = w + 1;
    }
};

TSourcePlanes SourcePlanes;
QImage CachedResult;
TResampleCounts Counts;

// One source column (or row) a destination pixel's window visits: its offset in the cells and
// its weight.
struct TVisit {
    std::size_t offset;
    double weight;
};

// The window of destination index d with step s over a source of n pixels, as the list of the
// source pixels it visits (offset = index x unit); first[d] is where d's visits start in the
// list, first[d + 1] where they end.
void BuildVisits(int count, double step, int n, std::size_t unit, std::vector<TVisit> &visits,
                 std::vector<std::size_t> &first)
{
    visits.clear();
    first.assign(std::size_t(count) + 1, 0);
    const double last = double(n - 1);
    for (int d = 0; d < count; ++d) {
        first[std::size_t(d)] = visits.size();
        double a0 = (d - 1) * step;
        double a1 = d * step;
        if (a0 < 0)
            a0 = 0;
        if (a1 > last)
            a1 = last;
        for (int i = int(a0);; ++i) {
            double w;
            if (i < a0)
                w = 1 - (a0 - i);
            else if (i > a1)
                w = 1 - (i - a1);
            else
                w = 1;
            visits.push_back({std::size_t(i) * unit, w});
            if (i >= a1)
                break;
        }
    }
    first[std::size_t(count)] = visits.size();
}

// Runs work(first, end) over bands of [0, count) on the resampler's threads and waits for all
// of them. Each band writes only its own rows.
void ForBands(int count, std::int64_t cellsPerRow, const std::function<void(int, int)> &work)
{
    static QThreadPool pool;
    const int threads = std::max(1, std::min(QThread::idealThreadCount(), 8));
    // Bands of at least about 64k cells: less is not worth a thread.
    const std::int64_t minRows = std::max<std::int64_t>(1, 65536 / std::max<std::int64_t>(1, cellsPerRow));
    const int bands = int(std::max<std::int64_t>(1, std::min<std::int64_t>(threads, count / minRows)));
    if (bands == 1) {
        work(0, count);
        return;
    }
    const int perBand = (count + bands - 1) / bands;
    for (int band = 1; band < bands; ++band) {
        const int first = band * perBand, end = std::min(count, first + perBand);
        if (first < end)
            pool.start([&work, first, end] { work(first, end); });
    }
    work(0, std::min(count, perBand));
    pool.waitForDone();
}

void LoadPlanes(const QImage &source)
{
    const int sw = source.width(), sh = source.height();
    SourcePlanes.resize(sw, sh);
    ForBands(sh, sw, [&source, sw](int first, int end) {
        for (int y = first; y < end; ++y) {
            const auto *line = reinterpret_cast<const std::uint32_t *>(source.constScanLine(y));
            std::int32_t *cell = SourcePlanes.cells + std::size_t(y) * std::size_t(SourcePlanes.stride) * 4;
            for (int x = 0; x < sw; ++x, cell += 4) {
                const std::uint32_t word = line[x];
                cell[0] = 1;
                cell[1] = std::int32_t((word >> 16) & 0xFF);
                cell[2] = std::int32_t((word >> 8) & 0xFF);
                cell[3] = std::int32_t(word & 0xFF);
            }
        }
    });
    ++Counts.planeLoads;
}

// A channel sum divided by the weight sum (when above 0), held within 0..255, integer part.
std::uint32_t Channel(double sum, double weights)
{
    double value = sum;
    if (weights > 0)
        value = sum / weights;
    if (value > 255)
        value = 255;
    if (value < 0)
        value = 0;
    return std::uint32_t(int(value));
}

struct TWindows {
    std::vector<TVisit> columns, rows;
    std::vector<std::size_t> columnFirst, rowFirst;
};

// Destination rows [firstRow, endRow) of the result, written straight into its scan lines
// (bits: the first line; bytesPerLine apart).
void ComputeRows(int firstRow, int endRow, int nw, const TWindows &windows, uchar *bits, qsizetype bytesPerLine)
{
    const std::int32_t *cells = SourcePlanes.cells;
    for (int y = firstRow; y < endRow; ++y) {
        const TVisit *rowBegin = windows.rows.data() + windows.rowFirst[std::size_t(y)];
        const TVisit *rowEnd = windows.rows.data() + windows.rowFirst[std::size_t(y) + 1];
        auto *line = reinterpret_cast<std::uint32_t *>(bits + y * bytesPerLine);
        for (int x = 0; x < nw; ++x) {
            const TVisit *columnBegin = windows.columns.data() + windows.columnFirst[std::size_t(x)];
            const TVisit *columnEnd = windows.columns.data() + windows.columnFirst[std::size_t(x) + 1];
#if defined(__SSE2__)
            // Lanes (weight sum, red) and (green, blue): each lane adds the same rounded product
            // as the plain sums below would.
            __m128d weightRed = _mm_setzero_pd(), greenBlue = _mm_setzero_pd();
            for (const TVisit *c = columnBegin; c != columnEnd; ++c) {
                const std::int32_t *column = cells + c->offset;
                for (const TVisit *v = rowBegin; v != rowEnd; ++v) {
                    const __m128d w = _mm_set1_pd(c->weight * v->weight);
                    const std::int32_t *cell = column + v->offset;
                    const __m128d oneRed = _mm_cvtepi32_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(cell)));
                    const __m128d gb = _mm_cvtepi32_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(cell + 2)));
                    weightRed = _mm_add_pd(weightRed, _mm_mul_pd(oneRed, w));
                    greenBlue = _mm_add_pd(greenBlue, _mm_mul_pd(gb, w));
                }
            }
            const double weights = _mm_cvtsd_f64(weightRed);
            if (weights > 0) {
                // Red and green divided in one instruction, blue in another; each quotient is the
                // one a plain division gives. Then held within 0..255 and truncated.
                const __m128d divisor = _mm_set1_pd(weights);
                const __m128d low = _mm_setzero_pd(), high = _mm_set1_pd(255);
                __m128d redGreen = _mm_div_pd(_mm_shuffle_pd(weightRed, greenBlue, 1), divisor);
                __m128d blue = _mm_div_sd(_mm_unpackhi_pd(greenBlue, greenBlue), divisor);
                redGreen = _mm_min_pd(_mm_max_pd(redGreen, low), high);
                blue = _mm_min_sd(_mm_max_sd(blue, low), high);
                const __m128i rg = _mm_cvttpd_epi32(redGreen);
                const std::uint32_t r = std::uint32_t(_mm_cvtsi128_si32(rg));
                const std::uint32_t g = std::uint32_t(_mm_cvtsi128_si32(_mm_srli_si128(rg, 4)));
                const std::uint32_t b = std::uint32_t(_mm_cvttsd_si32(blue));
                line[x] = 0xFF000000u | r << 16 | g << 8 | b;
                continue;
            }
            alignas(16) double sums[4];
            _mm_store_pd(sums, weightRed);
            _mm_store_pd(sums + 2, greenBlue);
            const double r = sums[1], g = sums[2], b = sums[3];
#else
            double weights = 0, r = 0, g = 0, b = 0;
            for (const TVisit *c = columnBegin; c != columnEnd; ++c) {
                const std::int32_t *column = cells + c->offset;
                for (const TVisit *v = rowBegin; v != rowEnd; ++v) {
                    const double w = c->weight * v->weight;
                    const std::int32_t *cell = column + v->offset;
                    weights += w;
                    r += cell[1] * w;
                    g += cell[2] * w;
                    b += cell[3] * w;
                }
            }
#endif
            line[x] = 0xFF000000u | Channel(r, weights) << 16 | Channel(g, weights) << 8 | Channel(b, weights);
        }
    }
}

void ComputeResult(int nw, int nh, double sx, double sy, QImage &result)
{
    static TWindows windows;
    const std::size_t rowUnit = std::size_t(SourcePlanes.stride) * 4;
    BuildVisits(nw, sx, SourcePlanes.width, 4, windows.columns, windows.columnFirst);
    BuildVisits(nh, sy, SourcePlanes.height, rowUnit, windows.rows, windows.rowFirst);
    const std::int64_t visitsPerPixel = std::int64_t(windows.rows.size() / std::size_t(nh) + 1)
                                        * std::int64_t(windows.columns.size() / std::size_t(nw) + 1);
    // The bits are taken once here: scanLine() of several threads at once would race.
    uchar *bits = result.bits();
    const qsizetype bytesPerLine = result.bytesPerLine();
    ForBands(nh, std::int64_t(nw) * visitsPerPixel,
             [&](int first, int end) { ComputeRows(first, end, nw, windows, bits, bytesPerLine); });
    ++Counts.windowPasses;
}

} // namespace

bool ResampleBitmap(const QImage &picture, QImage &destination, int newWidth, int newHeight, bool reload)
{
    if (newWidth < 1 || newHeight < 1 || picture.isNull() || picture.width() < 1 || picture.height() < 1)
        return false;
    // Another source size than the planes hold can only be another picture.
    if (SourcePlanes.width != picture.width() || SourcePlanes.height != picture.height())
        reload = true;

    if (!reload && QSize(newWidth, newHeight) == CachedResult.size() && !CachedResult.isNull()) {
        destination = CachedResult;
        ++Counts.cacheHits;
        return true;
    }

    const QImage source = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
                              ? picture
                              : picture.convertToFormat(QImage::Format_RGB32);
    const int sw = source.width(), sh = source.height();
    QImage result(newWidth, newHeight, QImage::Format_RGB32);
    if (result.isNull())
        return false;

    const double sx = 1 / (double(newWidth) / sw);
    const double sy = 1 / (double(newHeight) / sh);
    if (reload)
        LoadPlanes(source);

    if (sx == 1 && sy == 1) {
        for (int y = 0; y < sh; ++y) {
            const auto *in = reinterpret_cast<const std::uint32_t *>(source.constScanLine(y));
            auto *out = reinterpret_cast<std::uint32_t *>(result.scanLine(y));
            for (int x = 0; x < sw; ++x)
                out[x] = in[x] | 0xFF000000u;
        }
    } else {
        ComputeResult(newWidth, newHeight, sx, sy, result);
    }
    destination = result;
    CachedResult = result;
    return true;
}

QSize CachedResultSize()
{
    return CachedResult.size();
}

TResampleCounts ResampleCounts()
{
    return Counts;
}

void ResetResampler()
{
    SourcePlanes = TSourcePlanes();
    CachedResult = QImage();
    Counts = TResampleCounts();
}
