// The image browser loading and arranging a folder of 200 pictures of 320 x 240 (100 bitmaps,
// 100 JPEG pictures), against decoding the same files alone in the same run.
//
// The browser is a real window (offscreen), shown, loading with its progress and its pending
// events handled as it does for the author; the baseline reads each file into a picture and keeps
// the pictures, as the browser keeps its thumbnails (holding 200 pictures, about 60 MB, costs the
// fresh memory's page faults in both). Repetitions run interleaved. Target: the browser takes at
// most 1.5 x the decoding alone; the ratio of the median times is printed after the runs.
#include "bench_windows.h"

#include "frmbtnbrowse.h"
#include "module1.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

struct TPictureFolder {
    QTemporaryDir dir;
    QStringList files;

    TPictureFolder()
    {
        for (int k = 0; k < 200; ++k) {
            QImage picture(320, 240, QImage::Format_RGB32);
            for (int y = 0; y < 240; ++y) {
                auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
                for (int x = 0; x < 320; ++x)
                    line[x] = qRgb((x + k * 7) & 0xFF, (y * 3 + k) & 0xFF, ((x ^ y) + k * 13) & 0xFF);
            }
            const bool bitmap = k % 2 == 0;
            const QString name = QStringLiteral("picture%1.%2").arg(k, 3, 10, QLatin1Char('0'))
                                     .arg(bitmap ? QStringLiteral("bmp") : QStringLiteral("jpg"));
            picture.save(dir.filePath(name), bitmap ? "BMP" : "JPG", bitmap ? -1 : 85);
            files << dir.filePath(name);
        }
    }
};

TPictureFolder &Folder()
{
    static TPictureFolder folder;
    return folder;
}

struct TBrowser {
    std::unique_ptr<TfrmBtnBrowseCls> window;
    TBrowser()
    {
        BrowserLeft = 0;
        BrowserTop = 0;
        BrowserWidth = 1024;
        BrowserHeight = 700;
        BrowserShowNames = 1;
        LastPictureFolder = Folder().dir.path();
        window = std::make_unique<TfrmBtnBrowseCls>();
        window->Timer2->setInterval(0);   // each run loads by itself
        window->Timer1->setInterval(0);
        window->show();
        QCoreApplication::processEvents();
    }
};

TBrowser &Browser()
{
    static TBrowser browser;
    return browser;
}

void BM_BrowserLoadAndArrange(benchmark::State &state)
{
    TfrmBtnBrowseCls &b = *Browser().window;
    bool ok = true;
    for (auto _ : state) {
        b.ChangeFolder(Folder().dir.path());
        b.LoadThumbnails();
        b.ArrangeThumbnails();
        ok = b.ThumbnailCount == 200 && ok;
    }
    if (!ok)
        state.SkipWithError("the browser did not load every picture");
}

void BM_DecodeAlone(benchmark::State &state)
{
    // The pictures of the folder decoded and kept, as the browser keeps them; the previous round's
    // go untimed.
    bool ok = true;
    std::vector<QImage> pictures;
    pictures.reserve(std::size_t(Folder().files.size()));
    for (auto _ : state) {
        state.PauseTiming();
        pictures.clear();
        state.ResumeTiming();
        for (const QString &file : Folder().files) {
            QImage picture;
            QImageReader reader(file);
            ok = reader.read(&picture) && ok;
            pictures.push_back(std::move(picture));
        }
        benchmark::DoNotOptimize(pictures.data());
    }
    if (!ok)
        state.SkipWithError("a picture could not be decoded");
}

BENCHMARK(BM_BrowserLoadAndArrange)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_DecodeAlone)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime()->Repetitions(5);

} // namespace

int main(int argc, char **argv)
{
    bench_support::TWindowBench bench(argc, argv);
    Folder();
    if (!bench.run(argc, argv))
        return 1;
    bench_support::PrintRatio(bench.reporter, "BM_BrowserLoadAndArrange", "BM_DecodeAlone", 1.50, {},
                              "; 200 pictures of 320 x 240, half bitmaps, half JPEG");
    Browser().window.reset();   // the window goes before the application object does
    return 0;
}
