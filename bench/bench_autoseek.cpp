// AutoSeek's search against a plain loop of the same rule over the same pixel arrays.
//
// The background: 800 x 600 pixels of noise over a gradient; the picture: 100 x 40 pixels cut
// from it at (520, 310), once as it is (the search stops at the exact match) and once with 3
// added to its red channel (nothing matches exactly, so every position is tried). The baseline
// is the rule written out as nested loops: summed channel differences per position, the
// running mean tested from the seventh column and row on against the best, equal means keeping
// the first, a perfect match ending the search. Both must find the same place. Repetitions run
// interleaved; target: the search takes at most 1.5 x the plain loop.
#include "bench_support.h"
#include "tests/editor/seek_fixtures.h"

#include "surfacegeometry.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>

using namespace seek_fixtures;

namespace {

const QPoint CutAt(520, 310);

struct TSeekArrays {
    TBmpArray background = NoiseBackground(800, 600);
    TBmpArray exact = Cut(background, CutAt.x(), CutAt.y(), 100, 40);
    TBmpArray redder = Cut(background, CutAt.x(), CutAt.y(), 100, 40, 3);
};

const TSeekArrays &Arrays()
{
    static const TSeekArrays arrays;
    return arrays;
}

int Difference(std::uint32_t a, std::uint32_t b)
{
    return std::abs(int(a & 0xFF) - int(b & 0xFF)) + std::abs(int((a >> 8) & 0xFF) - int((b >> 8) & 0xFF)) +
           std::abs(int((a >> 16) & 0xFF) - int((b >> 16) & 0xFF));
}

// The rule as it reads, position by position and pixel by pixel.
QPoint PlainSearch(const TBmpArray &bg, const TBmpArray &pic)
{
    std::int64_t bestSum = 765, bestCount = 1;
    QPoint best(0, 0);
    const std::int64_t pixels = std::int64_t(pic.Width) * pic.Height;
    for (int x = 0; x <= bg.Width - pic.Width; ++x) {
        for (int y = 0; y <= bg.Height - pic.Height; ++y) {
            std::int64_t sum = 0, count = 0;
            bool givenUp = false;
            for (int i = 0; i < pic.Width && !givenUp; ++i) {
                for (int j = 0; j < pic.Height; ++j) {
                    sum += Difference(pic.Pixels[i][j], bg.Pixels[x + i][y + j]);
                    ++count;
                    if (i > 5 && j > 5 && sum * bestCount > bestSum * count) {
                        givenUp = true;
                        break;
                    }
                }
            }
            if (givenUp)
                continue;
            if (sum == 0)
                return QPoint(x, y);
            if (sum * bestCount < bestSum * pixels) {
                bestSum = sum;
                bestCount = pixels;
                best = QPoint(x, y);
            }
        }
    }
    return best;
}

void RunSearch(benchmark::State &state, const TBmpArray &picture)
{
    const TSeekArrays &a = Arrays();
    int lastProgress = 0;
    QPoint found;
    for (auto _ : state) {
        const surface::TSeekResult result =
            surface::AutoSeekSearch(a.background, picture, [&lastProgress](int p) { lastProgress = p; });
        found = result.position;
        benchmark::DoNotOptimize(found);
    }
    if (found != CutAt || PlainSearch(a.background, picture) != found)
        state.SkipWithError("the search and the plain loop disagree, or missed the cut-out");
    benchmark::DoNotOptimize(lastProgress);
}

void RunPlain(benchmark::State &state, const TBmpArray &picture)
{
    const TSeekArrays &a = Arrays();
    QPoint found;
    for (auto _ : state) {
        found = PlainSearch(a.background, picture);
        benchmark::DoNotOptimize(found);
    }
    if (found != CutAt)
        state.SkipWithError("the plain loop missed the cut-out");
}

void BM_SeekExact(benchmark::State &state) { RunSearch(state, Arrays().exact); }
void BM_PlainExact(benchmark::State &state) { RunPlain(state, Arrays().exact); }
void BM_SeekWhole(benchmark::State &state) { RunSearch(state, Arrays().redder); }
void BM_PlainWhole(benchmark::State &state) { RunPlain(state, Arrays().redder); }

BENCHMARK(BM_SeekExact)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_PlainExact)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_SeekWhole)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_PlainWhole)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime()->Repetitions(5);

} // namespace

int main(int argc, char **argv)
{
    bench_support::TRatioReporter reporter;
    if (!bench_support::RunInterleaved(argc, argv, reporter))
        return 1;
    const bench_support::TRatioFormat format{14, 14, 2};
    bench_support::PrintRatio(reporter, "BM_SeekExact", "BM_PlainExact", 1.5, format, "  (exact match)");
    bench_support::PrintRatio(reporter, "BM_SeekWhole", "BM_PlainWhole", 1.5, format, "  (whole background)");
    return 0;
}
