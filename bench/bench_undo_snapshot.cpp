// An undo snapshot of a large menu page against one plain write of the same number of bytes.
//
// The page: an 800 x 600 background and 100 graphical buttons with up, active and down pictures
// of 120 x 40, two frames each (601 pictures), on a real main window of the editor (offscreen).
// The snapshot is the one every editing command takes through its edit guard: a new file in the editor's
// snapshot folder (a scratch file, replaced through a temporary file and a rename but not flushed
// to the disc); the baseline writes the snapshot's size in bytes with one write to a new file
// beside it, not flushed either. The previous round's files are removed untimed for both.
// Repetitions run interleaved. Target: the snapshot takes at most 1.5 x the plain write; the
// ratio of the median times is printed after the runs.
#include "bench_windows.h"
#include "tests/core/layout_fixtures.h"

#include "mdiform1.h"
#include "mdlfilebin.h"
#include "pageedit.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include <cstdlib>
#include <memory>
#include <string>

using namespace layout_fixtures;

namespace {

const QString SnapshotName = QStringLiteral("UD001001.und");

struct TLargePage {
    std::unique_ptr<TMDIForm1Cls> window;
    QString folder;
    qint64 bytes = 0;

    TLargePage()
    {
        window = std::make_unique<TMDIForm1Cls>();
        window->Timer2->setInterval(0);   // no start-up sequence
        window->CreateMenuPage(false);
        TAVMenu &page = window->CurrentPage();
        page.Buttons[0].Pictures.set(psUp, 0, MakePicture(800, 600, 1));
        window->ApplyMenuToPage();
        for (int b = 1; b <= 100; ++b) {
            page.ButtonCount = b;
            window->CreateButtonControls(b);
            TAVButton &button = page.Buttons[b];
            button.ButtonType = btGraphical;
            button.Command = "program" + QByteArray::number(b) + ".exe";
            button.ImgBtn->move(10 + (b % 5) * 150, 10 + (b / 5) * 28);
            for (int s = psUp; s <= psDown; ++s)
                for (int f = 0; f < 2; ++f)
                    button.Pictures.set(s, f, MakePicture(120, 40, std::uint32_t(b * 16 + s * 4 + f)));
        }
        window->RefreshButtons();
        folder = TMDIForm1Cls::UndoFolder();
        snapshot();
        bytes = QFileInfo(folder + SnapshotName).size();
    }

    bool snapshot() { return window->SaveMenuPage(SnapshotName, folder, TMenuWriteKind::Snapshot) == TSaveOutcome::Saved; }
};

TLargePage &Large()
{
    static TLargePage large;
    return large;
}

void BM_UndoSnapshot(benchmark::State &state)
{
    TLargePage &large = Large();
    TAVMenu &page = large.window->CurrentPage();
    bool ok = true;
    for (auto _ : state) {
        // Each edit writes a snapshot at a new depth, that is a new file; the history of the
        // previous round goes first, untimed.
        state.PauseTiming();
        large.window->DeleteUndoFiles();
        state.ResumeTiming();
        const TPageEdit edit(*large.window, TSnapshot::WithPictures);
        ok = page.UndoDepth == 1 && ok;
    }
    if (!ok || large.bytes <= 0)
        state.SkipWithError("the snapshot could not be written");
    state.SetBytesProcessed(state.iterations() * large.bytes);
}

void BM_PlainWrite(benchmark::State &state)
{
    TLargePage &large = Large();
    const QByteArray data(large.bytes, '\x5a');
    const QString path = large.folder + QStringLiteral("plain.bin");
    bool ok = true;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(path);
        state.ResumeTiming();
        QFile file(path);
        ok = file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && ok;
        file.close();
    }
    if (!ok)
        state.SkipWithError("the plain file could not be written");
    state.SetBytesProcessed(state.iterations() * large.bytes);
}

BENCHMARK(BM_UndoSnapshot)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime()->Repetitions(5);

} // namespace

int main(int argc, char **argv)
{
    bench_support::TWindowBench bench(argc, argv);
    if (!bench.run(argc, argv))
        return 1;
    const bench_support::TRatioReporter &reporter = bench.reporter;
    bench_support::PrintRatio(reporter, "BM_UndoSnapshot", "BM_PlainWrite", 1.50, {},
                              "; " + std::to_string(static_cast<long long>(Large().bytes)) + " bytes");
    // The window goes before the application object does.
    Large().window->DeleteUndoFiles();
    Large().window.reset();
    return 0;
}
