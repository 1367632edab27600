// AutoSeek's search on worker threads against the rule on one thread over the same pixel
// arrays (surface::AutoSeekSearchOneThread: the position-by-position loop of the rule, the
// baseline).
//
// Backgrounds of noise over a gradient. At 800 x 600 the picture is 100 x 40 pixels cut from it
// at (520, 310), once as it is (the search stops at the exact match) and once with 3 added to
// its red channel (nothing matches exactly, so every position is tried). At 4000 x 3000 the
// picture is 100 x 40 pixels cut at (2900, 1700) with +3 on red. Each case checks that both find
// the same place, the cut-out. Repetitions run interleaved; target: the search takes at most
// 0.2 x the one-thread rule on an 8-core machine (the search uses every core it has).
//
// The whole command too: AutoSeek as the author runs it on a page of the editor's main window
// (offscreen) that shows the 800 x 600 background with a button carrying the +3 picture: the
// undo snapshot, the progress box, the two pictures turned into pixel arrays, the search while
// the event loop turns, the move. Target: at most 0.2 x the rule on one thread, as the search
// alone (what the author waits for, against the search on one thread). The command's own part
// (the pixel arrays, the box, painting the editor while the workers search) is a few
// milliseconds, as long as a search this quick itself.
#include "bench_windows.h"
#include "tests/editor/seek_fixtures.h"

#include "mdiform1.h"
#include "module1.h"
#include "surfacegeometry.h"

#include <benchmark/benchmark.h>

#include <QLabel>

#include <cstdint>
#include <memory>

using namespace seek_fixtures;

namespace {

struct TSeekCase {
    TSeekCase(int width, int height, QPoint cutAt)
        : cutAt(cutAt), background(NoiseBackground(width, height)),
          exact(Cut(background, cutAt.x(), cutAt.y(), 100, 40)), redder(Cut(background, cutAt.x(), cutAt.y(), 100, 40, 3))
    {
    }
    QPoint cutAt;
    TBmpArray background, exact, redder;
};

const TSeekCase &Small()
{
    static const TSeekCase c(800, 600, QPoint(520, 310));
    return c;
}

const TSeekCase &Large()
{
    static const TSeekCase c(4000, 3000, QPoint(2900, 1700));
    return c;
}

void RunSearch(benchmark::State &state, const TSeekCase &c, const TBmpArray &picture)
{
    int lastProgress = 0;
    QPoint found;
    for (auto _ : state) {
        const surface::TSeekResult result =
            surface::AutoSeekSearch(c.background, picture, [&lastProgress](int p) { lastProgress = p; });
        found = result.position;
        benchmark::DoNotOptimize(found);
    }
    if (found != c.cutAt)
        state.SkipWithError("the search missed the cut-out");
    benchmark::DoNotOptimize(lastProgress);
}

void RunRule(benchmark::State &state, const TSeekCase &c, const TBmpArray &picture)
{
    QPoint found;
    for (auto _ : state) {
        found = surface::AutoSeekSearchOneThread(c.background, picture).position;
        benchmark::DoNotOptimize(found);
    }
    if (found != c.cutAt)
        state.SkipWithError("the rule on one thread missed the cut-out");
}

void BM_SeekExact(benchmark::State &state) { RunSearch(state, Small(), Small().exact); }
void BM_RuleExact(benchmark::State &state) { RunRule(state, Small(), Small().exact); }
void BM_SeekWhole(benchmark::State &state) { RunSearch(state, Small(), Small().redder); }
void BM_RuleWhole(benchmark::State &state) { RunRule(state, Small(), Small().redder); }
void BM_SeekLarge(benchmark::State &state) { RunSearch(state, Large(), Large().redder); }
void BM_RuleLarge(benchmark::State &state) { RunRule(state, Large(), Large().redder); }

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
        page.Buttons[0].Pictures.set(psUp, 0, ToImage(Small().background));
        window->ApplyMenuToPage();
        page.ButtonCount = 1;
        window->CreateButtonControls(1);
        page.Buttons[1].ButtonType = btGraphical;
        page.Buttons[1].Pictures.set(psUp, 0, ToImage(Small().redder));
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
        placed = placed && button.ImgBtn->pos() == Small().cutAt;
    }
    if (!placed)
        state.SkipWithError("the command did not place the button on the cut-out");
}

BENCHMARK(BM_SeekExact)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_RuleExact)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_SeekWhole)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_RuleWhole)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_SeekLarge)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_RuleLarge)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_SeekCommand)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime()->Repetitions(5);

} // namespace

int main(int argc, char **argv)
{
    bench_support::TWindowBench bench(argc, argv);
    if (!bench.run(argc, argv))
        return 1;
    const bench_support::TRatioReporter &reporter = bench.reporter;
    const bench_support::TRatioFormat format{14, 14, 2};
    bench_support::PrintRatio(reporter, "BM_SeekExact", "BM_RuleExact", 0.2, format, "  (800 x 600, exact match)");
    bench_support::PrintRatio(reporter, "BM_SeekWhole", "BM_RuleWhole", 0.2, format, "  (800 x 600, whole background)");
    bench_support::PrintRatio(reporter, "BM_SeekLarge", "BM_RuleLarge", 0.2, format, "  (4000 x 3000, whole background)");
    bench_support::PrintRatio(reporter, "BM_SeekCommand", "BM_RuleWhole", 0.2, format,
                              "  (the whole command against the rule on one thread)");
    // The window goes before the application object does.
    SeekPage().window->DeleteUndoFiles();
    SeekPage().window.reset();
    return 0;
}
