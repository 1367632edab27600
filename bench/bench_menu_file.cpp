// Saving and loading a large menu file against zlib alone.
//
// The menu: an 800 x 600 background and 100 graphical buttons with up, active and down pictures
// of 120 x 40, two frames each (601 pictures). Save goes through OpenMenuFile, WriteMenuBody and
// CloseMenuFile to a temporary file; load through ReadMenuHeader and ReadMenuBody from that file.
// The baselines deflate (level 9) and inflate the same pixel words picture by picture with zlib
// alone. Targets: save at most 1.10 x the deflate time, load at most 1.25 x the inflate time;
// the ratios of the median times are printed after the runs.
//
// A menu save is flushed to the disc before it replaces the old file, which deflate alone is not.
// So that the share of that flush shows, BM_FlushedWrite writes the saved file's number of bytes
// the same way (temporary file beside the target, flushed, renamed; QSaveFile), and the save is
// also set against deflate plus that write (for information; the target stays as above).
#include "bench_support.h"
#include "tests/core/layout_fixtures.h"

#include "mdlfilebin.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <zlib.h>

#include <cstdio>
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
        menu.MenuCaption = "Large menu";
        menu.Buttons[0].Pictures.set(psUp, 0, MakePicture(800, 600, 1));
        menu.ButtonCount = 100;
        for (int b = 1; b <= 100; ++b) {
            TAVButton &button = menu.Buttons[b];
            button.ButtonType = btGraphical;
            button.Command = "program" + QByteArray::number(b) + ".exe";
            look.ButtonPos[b] = QPoint(10 + (b % 5) * 150, 10 + (b / 5) * 28);
            for (int s = psUp; s <= psDown; ++s)
                for (int f = 0; f < 2; ++f)
                    button.Pictures.set(s, f, MakePicture(120, 40, std::uint32_t(b * 16 + s * 4 + f)));
        }
        for (int b = 0; b <= 100; ++b)
            for (int s = 0; s < PictureStates; ++s)
                for (int f = 0; f < menu.Buttons[b].Pictures.runLength(s); ++f)
                    words.push_back(PixelWords(menu.Buttons[b].Pictures.at(s, f)));
        for (const QByteArray &w : words)
            compressed.push_back(TMenuBytes::Deflate(w));
        folder = dir.path() + QLatin1Char('/');
    }

    void save()
    {
        FileError = 0;
        OpenMenuFile(QStringLiteral("large.mnu"), folder, TMenuFileAccess::Write);
        WriteMenuBody(menu, look, TMenuWriteKind::MenuFile);
        CloseMenuFile();
        saved = FileError == 0;
    }
};

TLargeMenu &Large()
{
    static TLargeMenu large;
    return large;
}

void BM_SaveMenu(benchmark::State &state)
{
    TLargeMenu &large = Large();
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
    int read = 0;
    for (auto _ : state) {
        auto menu = std::make_unique<TAVMenu>();
        TMenuLook look;
        TMenuReadResult result;
        FileError = 0;
        OpenMenuFile(QStringLiteral("large.mnu"), large.folder, TMenuFileAccess::Read);
        if (ReadMenuHeader())
            ReadMenuBody(*menu, look, TMenuReadOptions(), result);
        CloseMenuFile();
        read = result.PicturesRead;
        benchmark::DoNotOptimize(menu->Buttons[100].Pictures.at(psDown, 1).constBits());
    }
    if (FileError || read != int(large.words.size()))
        state.SkipWithError("the menu file did not read back whole");
}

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

void BM_FlushedWrite(benchmark::State &state)
{
    TLargeMenu &large = Large();
    if (!large.saved)
        large.save();
    const QByteArray data(QFileInfo(large.folder + QStringLiteral("large.mnu")).size(), '\x5a');
    bool ok = !data.isEmpty();
    for (auto _ : state) {
        QSaveFile file(large.folder + QStringLiteral("flushed.bin"));
        ok = file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit() && ok;
    }
    if (!ok)
        state.SkipWithError("the flushed file could not be written");
}

BENCHMARK(BM_SaveMenu)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_ZlibDeflate)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_FlushedWrite)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_LoadMenu)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_ZlibInflate)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime()->Repetitions(5);

} // namespace

int main(int argc, char **argv)
{
    bench_support::TRatioReporter reporter;
    if (!bench_support::RunInterleaved(argc, argv, reporter))
        return 1;
    const bench_support::TRatioFormat format{12, 15, 1};
    bench_support::PrintRatio(reporter, "BM_SaveMenu", "BM_ZlibDeflate", 1.10, format);
    bench_support::PrintRatio(reporter, "BM_LoadMenu", "BM_ZlibInflate", 1.25, format);
    double save = 0, deflate = 0, flushed = 0;
    if (reporter.median("BM_SaveMenu", save) && reporter.median("BM_ZlibDeflate", deflate)
        && reporter.median("BM_FlushedWrite", flushed))
        std::printf("for information: BM_SaveMenu %.1f ms / (BM_ZlibDeflate + BM_FlushedWrite %.1f ms) = %.3f\n", save,
                    flushed, save / (deflate + flushed));
    return 0;
}
