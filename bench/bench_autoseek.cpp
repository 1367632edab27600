// AutoSeek's search against a plain loop of the same rule over the same pixel arrays.
//
// The background: 800 x 600 pixels of noise over a gradient; the picture: 100 x 40 pixels cut
// from it at (520, 310), once as it is (the search stops at the exact match) and once with 3
// added to its red channel (nothing matches exactly, so every position is tried). The baseline
// is the rule written out as nested loops: summed channel differences per position, the
// running mean tested from the seventh column and row on against the best, equal means keeping
// the first, a perfect match ending the search. Both must find the same place. Repetitions run
// interleaved; target: the search takes at most 1.5 x the plain loop.
//
// The whole command too: AutoSeek as the author runs it on a page of the editor's main window
// (offscreen) that shows the same background with a button carrying the +3 picture: the undo
// snapshot, the progress box, the two pictures turned into pixel arrays, the search, the move.
// Target: at most 1.3 x the search alone.
#include "bench_windows.h"
#include "tests/editor/seek_fixtures.h"

#include "mdiform1.h"
#include "module1.h"
#include "surfacegeometry.h"

#include <benchmark/benchmark.h>

#include <QLabel>

#include <cstdint>
#include <cstdlib>
#include <memory>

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

// The editor's page for the whole command.
struct TSeekPage {
    std::unique_ptr<TMDIForm1Cls> window;

    TSeekPage()
    {
        window = std::make_unique<TMDIForm1Cls>();
        window->Timer2->setInterval(0);   // no start-up sequence
        window->Timer1->setInterval(0);
        window->CreateMenuPage(false);
        TAVMenu &page = window->CurrentPage();
        page.Buttons[0].Pictures.set(psUp, 0, ToImage(Arrays().background));
        window->ApplyMenuToPage();
        page.ButtonCount = 1;
        window->CreateButtonControls(1);
        page.Buttons[1].ButtonType = btGraphical;
        page.Buttons[1].Pictures.set(psUp, 0, ToImage(Arrays().redder));
        window->RefreshButtons();
        page.Selection = 1;
        TipFlags[3] = 1;
    }
};

TSeekPage &SeekPage()
{
    static TSeekPage page;
    return page;
}

void BM_SeekCommand(benchmark::State &state)
{
    TSeekPage &p = SeekPage();
    TAVButton &button = p.window->CurrentPage().Buttons[1];
    bool placed = true;
    for (auto _ : state) {
        state.PauseTiming();
        p.window->DeleteUndoFiles();   // each round's snapshot goes, untimed
        button.ImgBtn->move(0, 0);
        state.ResumeTiming();
        p.window->AutoSeekButton(TMDIForm1Cls::TAutoSeekCaller::Command);
        placed = placed && button.ImgBtn->pos() == CutAt;
    }
    if (!placed)
        state.SkipWithError("the command did not place the button on the cut-out");
}

BENCHMARK(BM_SeekExact)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_PlainExact)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_SeekWhole)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_PlainWhole)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_SeekCommand)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime()->Repetitions(5);

} // namespace

int main(int argc, char **argv)
{
    bench_support::TWindowBench bench(argc, argv);
    if (!bench.run(argc, argv))
        return 1;
    const bench_support::TRatioReporter &reporter = bench.reporter;
    const bench_support::TRatioFormat format{14, 14, 2};
    bench_support::PrintRatio(reporter, "BM_SeekExact", "BM_PlainExact", 1.5, format, "  (exact match)");
    bench_support::PrintRatio(reporter, "BM_SeekWhole", "BM_PlainWhole", 1.5, format, "  (whole background)");
    bench_support::PrintRatio(reporter, "BM_SeekCommand", "BM_SeekWhole", 1.3, format,
                              "  (the whole command against the search alone)");
    // The window goes before the application object does.
    SeekPage().window->DeleteUndoFiles();
    SeekPage().window.reset();
    return 0;
}
