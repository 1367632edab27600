// AutoSeek's search (see surfacegeometry.h): the rule on one thread, and the same answer from
// worker threads.
//
// Why the workers cannot simply share "the best so far": the rule gives a position up when its
// running mean passes the best so far, and a position given up may still have ended with a
// lower mean. So the answer depends on which bests came before each position in scan order, and
// a better score found further right must never be used to give up a position further left.
//
// What holds instead, for every position k compared in full: whatever the rule decides there,
// the best after k is at most k's peak, the highest running mean at the picture's checkpoints
// (the pixels from the seventh column and row on; the last pixel is one, so the peak is never
// below the mean). Without checkpoints (a picture narrower or lower than 7) the rule gives
// nothing up and the peak is the mean. So the lowest peak of the positions compared so far is a
// bound the true best at any later position never exceeds, and against such a bound U:
//   - a position whose running mean passes U at a checkpoint, or whose mean is not below U, is
//     turned down by the rule whatever its best was: it changes nothing;
//   - the other positions ("candidates") are the only ones the rule may take. Each is kept
//     with its sum and its exact peak, which decide the rule there for any best.
// The columns are cut into bands, handed out in order to the workers; a band's bound is the
// lowest peak of its own candidates and of every band left of it (each band publishes its
// lowest peak in an atomic word). At the end the rule is replayed over the candidates in scan
// order, band after band, which gives its answer exactly: the first perfect match, else the
// last position that lowered the best.
//
// The workers sum a picture column against the background with SSE2's sum of absolute byte
// differences (four pixels a step) and test the running mean at the end of each picture column
// (a checkpoint, so a test the rule itself makes); a candidate's exact peak is then taken pixel
// by pixel.
#include "surfacegeometry.h"

#include "UBmpArray.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace surface {

int SeekProgress(int column, int lastColumn)
{
    if (lastColumn <= 0)
        return 100;
    return int(std::nearbyint(100.0 * column / lastColumn));   // default rounding: half to even
}

void TSeekProgressSteps::advance(int columnsDone, const std::function<void(int percent)> &report)
{
    for (; columns_ < columnsDone; ++columns_) {
        const int p = SeekProgress(columns_, lastColumn_);
        if (p > shown_ + 4) {
            shown_ = p;
            if (report)
                report(p);
        }
    }
}

namespace {

inline int WordDifference(std::uint32_t a, std::uint32_t b)
{
    const int blue = int(a & 0xFF) - int(b & 0xFF);
    const int green = int((a >> 8) & 0xFF) - int((b >> 8) & 0xFF);
    const int red = int((a >> 16) & 0xFF) - int((b >> 16) & 0xFF);
    return std::abs(blue) + std::abs(green) + std::abs(red);
}

bool HoldsPixels(const TBmpArray &a)
{
    if (a.Width <= 0 || a.Height <= 0 || a.Pixels.size() < std::size_t(a.Width))
        return false;
    for (int x = 0; x < a.Width; ++x)
        if (a.Pixels[std::size_t(x)].size() < std::size_t(a.Height))
            return false;
    return true;
}

// Both arrays hold their pixels and the picture lies wholly inside the background somewhere.
bool Searchable(const TBmpArray &background, const TBmpArray &picture)
{
    return HoldsPixels(background) && HoldsPixels(picture) && background.Width >= picture.Width &&
           background.Height >= picture.Height;
}

// Products of a sum and a pixel count: 64 bits hold them for every picture of up to 2^26
// pixels (765 * 2^26 * 2^26 < 2^63); larger pictures compare in 128 bits.
constexpr std::int64_t NarrowPixelLimit = std::int64_t(1) << 26;
__extension__ using TWideProduct = __int128;

// ---- The rule on one thread -------------------------------------------------------------------

// Sum of the channel differences of the picture at (x, y), or -1 when the running mean went
// above best (bestSum / bestCount) from the seventh column and row on.
template <class TProduct>
std::int64_t PositionSum(const TBmpArray &background, const TBmpArray &picture, int x, int y,
                         std::int64_t bestSum, std::int64_t bestCount)
{
    const int pw = picture.Width, ph = picture.Height;
    std::int64_t sum = 0;
    std::int64_t count = 0;
    for (int i = 0; i < pw; ++i) {
        const std::uint32_t *own = picture.Pixels[std::size_t(i)].data();
        const std::uint32_t *under = background.Pixels[std::size_t(x + i)].data() + y;
        if (i <= 5) {
            for (int j = 0; j < ph; ++j)
                sum += WordDifference(own[j], under[j]);
            count += ph;
            continue;
        }
        int j = 0;
        for (; j < ph && j <= 5; ++j)
            sum += WordDifference(own[j], under[j]);
        count += j;
        for (; j < ph; ++j) {
            sum += WordDifference(own[j], under[j]);
            ++count;
            if (TProduct(sum) * bestCount > TProduct(bestSum) * count)   // running mean above the best
                return -1;
        }
    }
    return sum;
}

} // namespace

TSeekResult AutoSeekSearchOneThread(const TBmpArray &background, const TBmpArray &picture,
                                    const std::function<void(int percent)> &progress)
{
    TSeekResult result;
    if (!Searchable(background, picture))
        return result;
    const int lastX = background.Width - picture.Width;
    const int lastY = background.Height - picture.Height;

    const std::int64_t pixels = std::int64_t(picture.Width) * picture.Height;
    // The best mean as a ratio of whole numbers: it starts at 100 % (765 per pixel), which no
    // position can go below without being better than black against white.
    std::int64_t bestSum = 765;
    std::int64_t bestCount = 1;
    const bool narrow = pixels <= NarrowPixelLimit;
    TSeekProgressSteps steps(lastX);
    for (int x = 0; x <= lastX; ++x) {
        for (int y = 0; y <= lastY; ++y) {
            ++result.positionsTried;
            result.compared = true;
            const std::int64_t sum = narrow
                ? PositionSum<std::int64_t>(background, picture, x, y, bestSum, bestCount)
                : PositionSum<TWideProduct>(background, picture, x, y, bestSum, bestCount);
            if (sum < 0)
                continue;
            if (sum == 0) {
                result.position = QPoint(x, y);
                result.score = 0.0;
                result.exact = true;
                return result;
            }
            if (TWideProduct(sum) * bestCount < TWideProduct(bestSum) * pixels) {
                bestSum = sum;
                bestCount = pixels;
                result.position = QPoint(x, y);
                result.score = double(sum) / (7.65 * double(pixels));
            }
        }
        steps.advance(x + 1, progress);
    }
    return result;
}

// ---- The search on worker threads -------------------------------------------------------------

namespace {

// A mean as a ratio of whole numbers, sum / count. Sums stay below 2^36 and counts at most
// 2^26 (the search on workers takes pictures of up to NarrowPixelLimit pixels), so products fit
// in 64 bits and a ratio packs into one 64-bit word for the bands' shared bounds.
struct TRatio {
    std::int64_t sum = 765;
    std::int64_t count = 1;
};

inline bool Above(TRatio a, TRatio b) { return a.sum * b.count > b.sum * a.count; }

constexpr int CountBits = 27;
inline std::uint64_t Pack(TRatio r) { return std::uint64_t(r.sum) << CountBits | std::uint64_t(r.count); }
inline TRatio Unpack(std::uint64_t w)
{
    return {std::int64_t(w >> CountBits), std::int64_t(w & ((std::uint64_t(1) << CountBits) - 1))};
}

// Summed channel differences of n pixels down two columns.
inline std::int64_t ColumnDifference(const std::uint32_t *a, const std::uint32_t *b, int n)
{
    std::int64_t sum = 0;
    int j = 0;
#if defined(__SSE2__) && defined(__x86_64__)
    // The fourth byte of a pixel word is not part of its colour.
    const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
    __m128i acc0 = _mm_setzero_si128();
    __m128i acc1 = _mm_setzero_si128();
    const auto sad = [&](int at) {
        const __m128i va = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(a + at)), colour);
        const __m128i vb = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(b + at)), colour);
        return _mm_sad_epu8(va, vb);
    };
    for (; j + 8 <= n; j += 8) {
        acc0 = _mm_add_epi64(acc0, sad(j));
        acc1 = _mm_add_epi64(acc1, sad(j + 4));
    }
    if (j + 4 <= n) {
        acc0 = _mm_add_epi64(acc0, sad(j));
        j += 4;
    }
    const __m128i acc = _mm_add_epi64(acc0, acc1);
    sum = _mm_cvtsi128_si64(acc) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(acc, acc));
#endif
    for (; j < n; ++j)
        sum += WordDifference(a[j], b[j]);
    return sum;
}

struct TCandidate {
    int x = 0, y = 0;
    std::int64_t sum = 0;   // the position's summed differences (0: a perfect match)
    TRatio peak;            // the highest running mean at its checkpoints
};

} // namespace

struct TSeekWork {
    TSeekWork(const TBmpArray &background, const TBmpArray &picture) : background(background), picture(picture) {}

    const TBmpArray &background;
    const TBmpArray &picture;
    int pw = 0, ph = 0, lastX = -1, lastY = -1;
    std::int64_t pixels = 0;
    bool checkpoints = false;   // the picture has pixels from its seventh column and row on
    // A picture of more than NarrowPixelLimit pixels: one worker runs the rule on one thread.
    bool huge = false;
    TSeekResult hugeAnswer;
    std::vector<const std::uint32_t *> backgroundColumns, pictureColumns;

    int bandCount = 0;
    TSeekBandOrder order = TSeekBandOrder::FromTheLeft;
    std::unique_ptr<std::atomic<std::uint64_t>[]> bandBounds;   // each band's lowest peak, packed
    std::vector<std::vector<TCandidate>> candidates;            // per band, in scan order
    std::atomic<int> nextBand{0};
    std::atomic<int> exactBand{INT_MAX};   // the leftmost band that met a perfect match
    std::atomic<bool> stop{false};

    // Columns searched, per band: a band's columns are searched from its first on, so its count
    // names them.
    std::unique_ptr<std::atomic<int>[]> bandColumnsDone;
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    int running = 0;   // workers still at work (under mutex); none: the search has ended
    std::function<void()> finished;
    std::vector<std::thread> workers;

    // The band taken n-th.
    int BandAt(int n) const
    {
        switch (order) {
        case TSeekBandOrder::FromTheRight: return bandCount - 1 - n;
        case TSeekBandOrder::FromTheMiddle: return (n + bandCount / 2) % bandCount;
        case TSeekBandOrder::FromTheLeft: break;
        }
        return n;
    }
    int bandStart(int band) const { return int(std::int64_t(lastX + 1) * band / bandCount); }
    // Counted without a lock: whoever follows the progress looks now and then (waitForMore).
    void columnDone(int band) { bandColumnsDone[std::size_t(band)].fetch_add(1, std::memory_order_relaxed); }
    // The columns searched from the left without a gap. Only these are the rule's: a column
    // right of one still to be searched may lie beyond a perfect match there, where the rule
    // ends, so counting it would show progress the rule never reaches.
    int ColumnsFromTheLeft() const
    {
        int columns = 0;
        for (int band = 0; band < bandCount; ++band) {
            const int done = bandColumnsDone[std::size_t(band)].load(std::memory_order_relaxed);
            columns += done;
            if (done < bandStart(band + 1) - bandStart(band))
                break;
        }
        return columns;
    }

    // The summed differences at (x, y), or -1 once the running mean at the end of a picture
    // column from the seventh on (a checkpoint), or the lowest mean still possible before
    // then, is above bound.
    std::int64_t Sum(int x, int y, TRatio bound) const
    {
        std::int64_t sum = 0, count = 0;
        for (int i = 0; i < pw; ++i) {
            sum += ColumnDifference(pictureColumns[std::size_t(i)], backgroundColumns[std::size_t(x + i)] + y, ph);
            count += ph;
            const std::int64_t against = checkpoints && i >= 6 ? count : pixels;
            if (sum * bound.count > bound.sum * against)
                return -1;
        }
        return sum;
    }

    // The exact highest running mean of the position at the rule's checkpoints, pixel by pixel.
    TRatio Peak(int x, int y, std::int64_t total) const
    {
        if (!checkpoints)
            return {total, pixels};
        TRatio peak{0, 1};
        std::int64_t sum = 0, count = 0;
        for (int i = 0; i < pw; ++i) {
            const std::uint32_t *own = pictureColumns[std::size_t(i)];
            const std::uint32_t *under = backgroundColumns[std::size_t(x + i)] + y;
            for (int j = 0; j < ph; ++j) {
                sum += WordDifference(own[j], under[j]);
                ++count;
                if (i > 5 && j > 5 && Above({sum, count}, peak))
                    peak = {sum, count};
            }
        }
        return peak;
    }

    void SearchBand(int band)
    {
        std::vector<TCandidate> &found = candidates[std::size_t(band)];
        for (int x = bandStart(band); x < bandStart(band + 1); ++x) {
            if (stop.load(std::memory_order_relaxed) || exactBand.load(std::memory_order_relaxed) < band)
                return;
            // The lowest peak of this band and of those left of it.
            TRatio bound;
            for (int k = 0; k <= band; ++k) {
                const TRatio left = Unpack(bandBounds[std::size_t(k)].load(std::memory_order_relaxed));
                if (Above(bound, left))
                    bound = left;
            }
            for (int y = 0; y <= lastY; ++y) {
                const std::int64_t sum = Sum(x, y, bound);
                if (sum < 0 || sum * bound.count >= bound.sum * pixels)
                    continue;   // passed the bound at a checkpoint, or a mean not below it
                if (sum == 0) {
                    found.push_back({x, y, 0, {0, 1}});
                    int seen = exactBand.load();
                    while (band < seen && !exactBand.compare_exchange_weak(seen, band)) {
                    }
                    return;   // the rule ends at a perfect match
                }
                const TRatio peak = Peak(x, y, sum);
                if (Above(peak, bound))
                    continue;
                found.push_back({x, y, sum, peak});
                bound = peak;
                bandBounds[std::size_t(band)].store(Pack(peak), std::memory_order_relaxed);
            }
            columnDone(band);
        }
    }

    void Work()
    {
        if (huge) {
            hugeAnswer = AutoSeekSearchOneThread(background, picture);
        } else {
            for (int n = nextBand.fetch_add(1); n < bandCount && !stop.load(std::memory_order_relaxed);
                 n = nextBand.fetch_add(1))
                SearchBand(BandAt(n));
        }
        bool last = false;
        {
            std::lock_guard<std::mutex> lock(mutex);
            last = --running == 0;
        }
        changed.notify_all();
        if (last && finished)
            finished();
    }
};

TSeekJob::TSeekJob(const TBmpArray &background, const TBmpArray &picture, int threads, std::function<void()> finished,
                   TSeekBandOrder order)
    : work_(std::make_unique<TSeekWork>(background, picture))
{
    TSeekWork &w = *work_;
    w.order = order;
    w.finished = std::move(finished);
    if (!Searchable(background, picture)) {
        if (w.finished)
            w.finished();
        return;
    }
    w.lastX = background.Width - picture.Width;
    if (std::int64_t(picture.Width) * picture.Height > NarrowPixelLimit) {
        w.huge = true;
        w.running = 1;
        w.workers.emplace_back([&w] { w.Work(); });
        return;
    }
    w.pw = picture.Width;
    w.ph = picture.Height;
    w.lastY = background.Height - picture.Height;
    w.pixels = std::int64_t(w.pw) * w.ph;
    w.checkpoints = w.pw > 6 && w.ph > 6;
    for (int x = 0; x < background.Width; ++x)
        w.backgroundColumns.push_back(background.Pixels[std::size_t(x)].data());
    for (int i = 0; i < picture.Width; ++i)
        w.pictureColumns.push_back(picture.Pixels[std::size_t(i)].data());

    if (threads <= 0)
        threads = int(std::max(1u, std::thread::hardware_concurrency()));
    // Several bands a worker, so that one whose columns are quick to search takes the next band.
    w.bandCount = std::min(w.lastX + 1, threads * 8);
    w.bandBounds = std::make_unique<std::atomic<std::uint64_t>[]>(std::size_t(w.bandCount));
    for (int k = 0; k < w.bandCount; ++k)
        w.bandBounds[std::size_t(k)].store(Pack(TRatio{}));
    w.bandColumnsDone = std::make_unique<std::atomic<int>[]>(std::size_t(w.bandCount));   // all 0
    w.candidates.resize(std::size_t(w.bandCount));
    const int workers = std::min(threads, w.bandCount);
    w.running = workers;
    for (int t = 0; t < workers; ++t)
        w.workers.emplace_back([&w] { w.Work(); });
}

TSeekJob::~TSeekJob()
{
    work_->stop = true;
    for (std::thread &t : work_->workers)
        t.join();
}

int TSeekJob::lastColumn() const { return work_->lastX; }

int TSeekJob::columnsDone() const { return work_->ColumnsFromTheLeft(); }

bool TSeekJob::finished() const
{
    std::lock_guard<std::mutex> lock(work_->mutex);
    return work_->running == 0;
}

void TSeekJob::waitForMore(int seenColumns) const
{
    // The end is signalled; the columns are looked at every few milliseconds.
    std::unique_lock<std::mutex> lock(work_->mutex);
    while (work_->running != 0 && work_->ColumnsFromTheLeft() <= seenColumns)
        work_->changed.wait_for(lock, std::chrono::milliseconds(2));
}

TSeekResult TSeekJob::result()
{
    if (merged_)
        return answer_;
    TSeekWork &w = *work_;
    for (std::thread &t : w.workers)
        t.join();
    w.workers.clear();
    merged_ = true;
    if (w.huge)
        answer_ = w.hugeAnswer;
    if (w.huge || w.lastX < 0)
        return answer_;
    // The rule replayed over the candidates in scan order.
    TSeekResult &r = answer_;
    r.compared = true;
    TRatio best;
    for (const std::vector<TCandidate> &band : w.candidates) {
        for (const TCandidate &c : band) {
            if (c.sum == 0) {
                r.position = QPoint(c.x, c.y);
                r.score = 0.0;
                r.exact = true;
                r.positionsTried = std::int64_t(c.x) * (w.lastY + 1) + c.y + 1;
                return r;
            }
            // Not given up (no checkpoint above the best) and a mean below it.
            if (!Above(c.peak, best) && c.sum * best.count < best.sum * w.pixels) {
                best = {c.sum, w.pixels};
                r.position = QPoint(c.x, c.y);
                r.score = double(c.sum) / (7.65 * double(w.pixels));
            }
        }
    }
    r.positionsTried = std::int64_t(w.lastX + 1) * (w.lastY + 1);
    return r;
}

TSeekResult AutoSeekSearch(const TBmpArray &background, const TBmpArray &picture,
                           const std::function<void(int percent)> &progress, int threads, TSeekBandOrder order)
{
    TSeekJob job(background, picture, threads, {}, order);
    TSeekProgressSteps steps(job.lastColumn());
    int seen = 0;
    while (!job.finished()) {
        job.waitForMore(seen);
        seen = job.columnsDone();
        steps.advance(seen, progress);
    }
    steps.advance(job.columnsDone(), progress);
    return job.result();
}

} // namespace surface
