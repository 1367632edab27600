// Button Properties and AutoFill against the work they cannot avoid.
//
// 1. Opening Button Properties on a graphical button with 4 states x 100 frames of 240 x 120 and
//    pressing OK, as the main window runs it: the page's undo snapshot with pictures, the dialog
//    made and loaded (its loading tick run at once, not waited for), OK with its checks and the
//    copy back, the dialog freed. Baseline: the work the dialog requires, one snapshot of the
//    same page and two CopyButton of the button (into a working copy and back). The previous
//    round's snapshot files are removed untimed for both. Target: at most 1.3 x.
// 2. AutoFill of 3 x 100 frames (and the three main pictures) of 240 x 120 from a folder that
//    also holds 2000 other files, against loading the same 303 files by their names.
//    Target: at most 1.3 x.
// Repetitions run interleaved; the ratios of the median times are printed after the runs.
#include "bench_windows.h"
#include "tests/core/layout_fixtures.h"

#include "autofill.h"
#include "frmproperties.h"
#include "mdiform1.h"
#include "module1.h"
#include "pageedit.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QTemporaryDir>

#include <memory>

using namespace layout_fixtures;

namespace {

constexpr int FrameWidth = 240, FrameHeight = 120;

struct TButtonPage {
    std::unique_ptr<TMDIForm1Cls> window;

    TButtonPage()
    {
        window = std::make_unique<TMDIForm1Cls>();
        window->Timer2->setInterval(0);   // no start-up sequence
        TipFlags.fill(1);
        window->CreateMenuPage(false);
        TAVMenu &page = window->CurrentPage();
        page.Buttons[0].Pictures.set(psUp, 0, MakePicture(640, 480, 1));
        window->ApplyMenuToPage();
        page.ButtonCount = 1;
        window->CreateButtonControls(1);
        TAVButton &button = page.Buttons[1];
        button.ButtonType = btGraphical;
        button.AnimationMode = amCycleLoop;
        button.Command = "setup.exe";
        for (int s = psUp; s <= psAccessory; ++s)
            for (int f = 0; f < 100; ++f)
                button.Pictures.set(s, f, MakePicture(FrameWidth, FrameHeight, std::uint32_t(s * 100 + f)));
        page.Selection = 1;
        window->RefreshButtons();
    }
};

TButtonPage &Page()
{
    static TButtonPage page;
    return page;
}

void BM_ButtonPropertiesOpenAndOk(benchmark::State &state)
{
    TMDIForm1Cls &w = *Page().window;
    bool ok = true;
    for (auto _ : state) {
        state.PauseTiming();
        w.DeleteUndoFiles();
        state.ResumeTiming();
        { const TPageEdit opening(w, TSnapshot::WithPictures); }
        TfrmPropertiesCls dialog(w, 1);
        dialog.LoadButton();
        dialog.ConfirmClick();
        ok = dialog.result() == QDialog::Accepted && ok;
    }
    ok = ok && w.CurrentPage().Buttons[1].Pictures.runLength(psAccessory) == 100;
    if (!ok)
        state.SkipWithError("Button Properties did not confirm its button");
}

void BM_SnapshotAndTwoCopies(benchmark::State &state)
{
    TMDIForm1Cls &w = *Page().window;
    TAVButton working;
    for (auto _ : state) {
        state.PauseTiming();
        w.DeleteUndoFiles();
        state.ResumeTiming();
        { const TPageEdit opening(w, TSnapshot::WithPictures); }
        CopyButton(w.CurrentPage().Buttons[1], working, false);
        CopyButton(working, w.CurrentPage().Buttons[1], false);
    }
    if (w.CurrentPage().Buttons[1].Pictures.runLength(psUp) != 100)
        state.SkipWithError("the copies lost frames");
}

struct TFrameFolder {
    QTemporaryDir dir;
    QString folder;
    QStringList names;   // the 303 files AutoFill loads

    TFrameFolder()
    {
        folder = dir.path() + QLatin1Char('/');
        const QImage frame = MakePicture(FrameWidth, FrameHeight, 7);
        for (const char *letter : {"u", "a", "d"}) {
            names << QStringLiteral("btn%1.bmp").arg(QLatin1String(letter));
            for (int n = 1; n <= 100; ++n)
                names << QStringLiteral("btn%1%2.bmp").arg(QLatin1String(letter)).arg(n);
        }
        for (const QString &name : names)
            frame.save(folder + name, "BMP");
        for (int k = 0; k < 2000; ++k) {
            QFile other(folder + QStringLiteral("other%1.txt").arg(k, 4, 10, QLatin1Char('0')));
            other.open(QIODevice::WriteOnly);
            other.write("x");
        }
    }
};

TFrameFolder &Frames()
{
    static TFrameFolder frames;
    return frames;
}

void BM_AutoFill300Frames(benchmark::State &state)
{
    TFrameFolder &frames = Frames();
    int loaded = 0;
    for (auto _ : state) {
        TPictureSet pictures;
        const TAutoFillResult result = AutoFillFromFolder(frames.folder, QStringLiteral("btnu.bmp"), pictures);
        loaded = result.framesLoaded;
        benchmark::DoNotOptimize(pictures);
    }
    if (loaded != 300)
        state.SkipWithError("AutoFill did not find the 300 frames");
}

void BM_Load303FilesByName(benchmark::State &state)
{
    TFrameFolder &frames = Frames();
    bool ok = true;
    for (auto _ : state) {
        TPictureSet pictures;
        int k = 0;
        for (const QString &name : frames.names) {
            QImageReader reader(frames.folder + name);
            const QImage picture = reader.read();
            ok = !picture.isNull() && ok;
            pictures.set(k / 101, k % 101, picture);
            ++k;
        }
        benchmark::DoNotOptimize(pictures);
    }
    if (!ok)
        state.SkipWithError("a frame could not be read");
}

BENCHMARK(BM_ButtonPropertiesOpenAndOk)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_SnapshotAndTwoCopies)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_AutoFill300Frames)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_Load303FilesByName)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime()->Repetitions(5);

} // namespace

int main(int argc, char **argv)
{
    bench_support::TWindowBench bench(argc, argv);
    if (!bench.run(argc, argv))
        return 1;
    const bench_support::TRatioFormat format{28, 24, 2};
    bench_support::PrintRatio(bench.reporter, "BM_ButtonPropertiesOpenAndOk", "BM_SnapshotAndTwoCopies", 1.30, format);
    bench_support::PrintRatio(bench.reporter, "BM_AutoFill300Frames", "BM_Load303FilesByName", 1.30, format);
    // The window goes before the application object does.
    Page().window->DeleteUndoFiles();
    Page().window.reset();
    return 0;
}
