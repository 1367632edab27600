// Saving and loading a large menu file against zlib alone, on every core and on one.
//
// The menu: an 800 x 600 background and 100 graphical buttons with up, active and down pictures
// of 120 x 40, two frames each (601 pictures; layout_fixtures.h MakeLargeMenu). Save goes through
// OpenMenuFile, WriteMenuBody and CloseMenuFile to a temporary file; load through ReadMenuHeader
// and ReadMenuBody from that file. The codec compresses and inflates the pictures' blocks on
// every core (BM_SaveMenu, BM_LoadMenu) or, for comparison, on one (BM_SaveMenuOneCore,
// BM_LoadMenuOneCore). The baselines deflate (level 9) and inflate the same pixel words picture
// by picture with zlib alone on one core. Targets: save and load at most 0.35 x the deflate and
// inflate times; the one-core codec is set against the same baselines for information. The ratios
// of the median times are printed after the runs, and the run stops unless the parallel save
// wrote exactly the one-core save's bytes. A menu of one picture is read as fast with every core
// as with one (BM_LoadOnePicture).
//
// A menu save is flushed to the disc before it replaces the old file, which deflate alone is not.
// So that the share of that flush shows, BM_FlushedWrite writes the saved file's number of bytes
// the same way (temporary file beside the target, flushed, renamed; the core's SaveWholeFile).
#include "bench_support.h"
#include "tests/core/layout_fixtures.h"

#include "CodecWorkers.h"
#include "mdlfilebin.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <zlib.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

using namespace layout_fixtures;

namespace {

struct TLargeMenu {
    TAVMenu menu;
    TMenuLook look;
    std::vector<QByteArray> words;        // each picture's pixel words, in the writer's order
    std::vector<QByteArray> compressed;   // the same, deflated at level 9
    QTemporaryDir dir;
    QString folder;
    bool saved = false;

    TLargeMenu()
    {
        MakeLargeMenu(menu, look);
        for (int b = 0; b <= 100; ++b)
            for (int s = 0; s < PictureStates; ++s)
                for (int f = 0; f < menu.Buttons[b].Pictures.runLength(s); ++f)
                    words.push_back(PixelWords(menu.Buttons[b].Pictures.at(s, f)));
        for (const QByteArray &w : words)
            compressed.push_back(TMenuBytes::Deflate(w));
        folder = dir.path() + QLatin1Char('/');
    }

    void save(const QString &name = QStringLiteral("large.mnu"))
    {
        FileError = 0;
        OpenMenuFile(name, folder, TMenuFileAccess::Write);
        WriteMenuBody(menu, look, TMenuWriteKind::MenuFile);
        CloseMenuFile();
        saved = FileError == 0;
    }

    // The parallel save writes the one-core save's bytes.
    bool sameBytesOnEveryCore()
    {
        save();
        {
            TScopedCodecThreads one(1);
            save(QStringLiteral("one-core.mnu"));
        }
        const QByteArray parallel = FileBytes(folder + QStringLiteral("large.mnu"));
        return saved && !parallel.isEmpty() && parallel == FileBytes(folder + QStringLiteral("one-core.mnu"));
    }

    int load()
    {
        auto loaded = std::make_unique<TAVMenu>();
        TMenuLook loadedLook;
        TMenuReadResult result;
        FileError = 0;
        OpenMenuFile(QStringLiteral("large.mnu"), folder, TMenuFileAccess::Read);
        if (ReadMenuHeader())
            ReadMenuBody(*loaded, loadedLook, TMenuReadOptions(), result);
        CloseMenuFile();
        benchmark::DoNotOptimize(loaded->Buttons[100].Pictures.at(psDown, 1).constBits());
        return FileError ? -1 : result.PicturesRead;
    }
};

TLargeMenu &Large()
{
    static TLargeMenu large;
    return large;
}

// state.range(0): the codec's threads, 0 for every core.
void BM_SaveMenu(benchmark::State &state)
{
    TLargeMenu &large = Large();
    std::optional<TScopedCodecThreads> threads;
    if (state.range(0) > 0)
        threads.emplace(int(state.range(0)));
    for (auto _ : state)
        large.save();
    if (!large.saved)
        state.SkipWithError("the menu file could not be written");
}

void BM_LoadMenu(benchmark::State &state)
{
    TLargeMenu &large = Large();
    if (!large.saved)
        large.save();
    std::optional<TScopedCodecThreads> threads;
    if (state.range(0) > 0)
        threads.emplace(int(state.range(0)));
    int read = 0;
    for (auto _ : state)
        read = large.load();
    if (read != int(large.words.size()))
        state.SkipWithError("the menu file did not read back whole");
}

void BM_SaveMenuOneCore(benchmark::State &state) { BM_SaveMenu(state); }
void BM_LoadMenuOneCore(benchmark::State &state) { BM_LoadMenu(state); }

void BM_ZlibDeflate(benchmark::State &state)
{
    TLargeMenu &large = Large();
    QByteArray out;
    for (auto _ : state) {
        for (const QByteArray &w : large.words) {
            uLongf length = compressBound(uLong(w.size()));
            if (out.size() < qsizetype(length))
                out.resize(qsizetype(length));
            compress2(reinterpret_cast<Bytef *>(out.data()), &length,
                      reinterpret_cast<const Bytef *>(w.constData()), uLong(w.size()), 9);
            benchmark::DoNotOptimize(length);
        }
    }
}

// The largest picture alone (the background, the first record): one zlib stream that no
// number of cores shortens, so the save cannot take less than this plus the flushed write.
void BM_ZlibDeflateLargest(benchmark::State &state)
{
    TLargeMenu &large = Large();
    const QByteArray &w = large.words.front();
    QByteArray out(qsizetype(compressBound(uLong(w.size()))), '\0');
    for (auto _ : state) {
        uLongf length = uLongf(out.size());
        compress2(reinterpret_cast<Bytef *>(out.data()), &length, reinterpret_cast<const Bytef *>(w.constData()),
                  uLong(w.size()), 9);
        benchmark::DoNotOptimize(length);
    }
}

void BM_ZlibInflate(benchmark::State &state)
{
    TLargeMenu &large = Large();
    QByteArray out;
    for (auto _ : state) {
        for (std::size_t i = 0; i < large.compressed.size(); ++i) {
            uLongf length = uLongf(large.words[i].size());
            if (out.size() < qsizetype(length))
                out.resize(qsizetype(length));
            uncompress(reinterpret_cast<Bytef *>(out.data()), &length,
                       reinterpret_cast<const Bytef *>(large.compressed[i].constData()),
                       uLong(large.compressed[i].size()));
            benchmark::DoNotOptimize(length);
        }
    }
}

// A menu with one picture (the 800 x 600 background) is read on the calling thread whatever the
// codec's threads: no time goes to handing it over.
void BM_LoadOnePicture(benchmark::State &state)
{
    static const QByteArray bytes = [] {
        TAVMenu menu;
        TMenuLook look;
        menu.Buttons[0].Pictures.set(psUp, 0, MakePicture(800, 600, 1));
        QTemporaryDir dir;
        return WriteMenuBytes(dir, menu, look, TMenuWriteKind::MenuFile);
    }();
    std::optional<TScopedCodecThreads> threads;
    if (state.range(0) > 0)
        threads.emplace(int(state.range(0)));
    int read = 0;
    for (auto _ : state) {
        TAVMenu menu;
        TMenuLook look;
        read = ReadMenuBytes(bytes, menu, look).result.PicturesRead;
    }
    if (read != 1)
        state.SkipWithError("the menu did not read back");
}

void BM_LoadOnePictureOneCore(benchmark::State &state) { BM_LoadOnePicture(state); }

void BM_FlushedWrite(benchmark::State &state)
{
    TLargeMenu &large = Large();
    if (!large.saved)
        large.save();
    const QByteArray data(QFileInfo(large.folder + QStringLiteral("large.mnu")).size(), '\x5a');
    bool ok = !data.isEmpty();
    for (auto _ : state)
        ok = !SaveWholeFile(large.folder + QStringLiteral("flushed.bin"), data).failed() && ok;
    if (!ok)
        state.SkipWithError("the flushed file could not be written");
}

BENCHMARK(BM_SaveMenu)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime()->Repetitions(7);
BENCHMARK(BM_SaveMenuOneCore)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime()->Repetitions(7);
BENCHMARK(BM_ZlibDeflate)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime()->Repetitions(7);
BENCHMARK(BM_ZlibDeflateLargest)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime()->Repetitions(7);
BENCHMARK(BM_FlushedWrite)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime()->Repetitions(7);
BENCHMARK(BM_LoadMenu)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime()->Repetitions(7);
BENCHMARK(BM_LoadMenuOneCore)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime()->Repetitions(7);
BENCHMARK(BM_ZlibInflate)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime()->Repetitions(7);
BENCHMARK(BM_LoadOnePicture)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(0.3)->UseRealTime()->Repetitions(7);
BENCHMARK(BM_LoadOnePictureOneCore)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(0.3)->UseRealTime()->Repetitions(7);

} // namespace

int main(int argc, char **argv)
{
    if (!Large().sameBytesOnEveryCore()) {
        std::fprintf(stderr, "the parallel save did not write the one-core save's bytes\n");
        return 1;
    }
    std::printf("codec threads: %d\n", CodecThreads());
    bench_support::TRatioReporter reporter;
    if (!bench_support::RunInterleaved(argc, argv, reporter))
        return 1;
    const bench_support::TRatioFormat format{18, 15, 1};
    bench_support::PrintRatio(reporter, "BM_SaveMenu", "BM_ZlibDeflate", 0.35, format);
    bench_support::PrintRatio(reporter, "BM_LoadMenu", "BM_ZlibInflate", 0.35, format);
    bench_support::PrintRatio(reporter, "BM_SaveMenuOneCore", "BM_ZlibDeflate", 1.10, format, " (one core, for information)");
    bench_support::PrintRatio(reporter, "BM_LoadMenuOneCore", "BM_ZlibInflate", 1.25, format, " (one core, for information)");
    bench_support::PrintRatio(reporter, "BM_LoadOnePicture", "BM_LoadOnePictureOneCore", 1.05, format,
                              " (one picture: read on the calling thread)");
    double save = 0, deflate = 0, flushed = 0;
    if (reporter.median("BM_SaveMenu", save) && reporter.median("BM_ZlibDeflate", deflate)
        && reporter.median("BM_FlushedWrite", flushed))
        std::printf("for information: BM_FlushedWrite %.1f ms of the %.1f ms of BM_SaveMenu\n", flushed, save);
    double largest = 0;
    if (reporter.median("BM_ZlibDeflateLargest", largest) && deflate > 0)
        std::printf("for information: the largest picture's deflate alone %.1f ms = %.3f of BM_ZlibDeflate; "
                    "with BM_FlushedWrite %.3f, the least a save can take on any number of cores\n",
                    largest, largest / deflate, (largest + flushed) / deflate);
    return 0;
}
