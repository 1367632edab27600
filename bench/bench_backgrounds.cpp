// The resampler and the background renderer against Qt's own work on the same pictures.
//
// Resampler: a 1024 x 768 photo brought to 800 x 600, once reading the photo's planes again
// (reload) and once answered from the cached result, against Qt's smooth scaling of the same
// picture to the same size. Targets: at most 10 x with reload, at most 0.25 x on a cache hit.
// Renderer: a full 800 x 600 render (vertical gradient, Rounded border of 6, gradient banner,
// an 18 pt title) against one plain pass writing a vertical gradient into an 800 x 600 picture
// through its scan lines, with the same double-precision mix per channel. Target: at most 15 x.
// Repetitions run interleaved; the ratios of the median times are printed after the runs.
#include "bench_support.h"

#include "CoreGraphics.h"
#include "backrender.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <cstdint>
#include <cstdlib>

namespace {

const QImage &Photo()
{
    static const QImage photo = [] {
        QImage p(1024, 768, QImage::Format_RGB32);
        std::uint32_t state = 12345;
        for (int y = 0; y < p.height(); ++y) {
            auto *line = reinterpret_cast<std::uint32_t *>(p.scanLine(y));
            for (int x = 0; x < p.width(); ++x) {
                state = state * 1664525u + 1013904223u;
                line[x] = 0xFF000000u | std::uint32_t(x & 0xFF) << 16 | std::uint32_t(y & 0xFF) << 8 | (state >> 24);
            }
        }
        return p;
    }();
    return photo;
}

void BM_ResampleReload(benchmark::State &state)
{
    QImage result;
    bool ok = true;
    for (auto _ : state) {
        ok = ResampleBitmap(Photo(), result, 800, 600, true) && ok;
        benchmark::DoNotOptimize(result.constBits());
    }
    if (!ok || result.size() != QSize(800, 600))
        state.SkipWithError("the resampler refused the photo");
}

void BM_ResampleCacheHit(benchmark::State &state)
{
    QImage result;
    bool ok = ResampleBitmap(Photo(), result, 800, 600, true);
    for (auto _ : state) {
        ok = ResampleBitmap(Photo(), result, 800, 600, false) && ok;
        // The caller owns a picture of its own, as the renderer's copy into the work picture makes.
        result.detach();
        benchmark::DoNotOptimize(result.constBits());
    }
    if (!ok || result.size() != QSize(800, 600))
        state.SkipWithError("the resampler refused the photo");
}

void BM_QtSmoothScale(benchmark::State &state)
{
    QImage result;
    for (auto _ : state) {
        result = Photo().scaled(800, 600, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(result.constBits());
    }
}

TBackgroundSettings FullSettings()
{
    TBackgroundSettings s;
    s.Width = 800;
    s.Height = 600;
    s.Title = QStringLiteral("Welcome to the disc");
    return s;   // vertical gradient, Rounded 6, gradient banner: the wizard's defaults
}

void BM_RenderBackground(benchmark::State &state)
{
    TBackgroundRenderer renderer;
    const TBackgroundSettings s = FullSettings();
    for (auto _ : state) {
        renderer.RenderBackground(s);
        benchmark::DoNotOptimize(renderer.picture().constBits());
    }
    if (renderer.picture().size() != QSize(800, 600))
        state.SkipWithError("the renderer made another size");
}

void BM_PlainGradientPass(benchmark::State &state)
{
    const TBackgroundSettings s = FullSettings();
    QImage picture(800, 600, QImage::Format_RGB32);
    const double r1 = s.GradientFrom & 0xFF, g1 = (s.GradientFrom >> 8) & 0xFF, b1 = (s.GradientFrom >> 16) & 0xFF;
    const double r2 = s.GradientTo & 0xFF, g2 = (s.GradientTo >> 8) & 0xFF, b2 = (s.GradientTo >> 16) & 0xFF;
    for (auto _ : state) {
        for (int y = 0; y < 600; ++y) {
            auto *line = reinterpret_cast<std::uint32_t *>(picture.scanLine(y));
            for (int x = 0; x < 800; ++x) {
                const double t = y / 600.0;
                line[x] = 0xFF000000u | std::uint32_t(int(r2 * t + (1 - t) * r1)) << 16
                          | std::uint32_t(int(g2 * t + (1 - t) * g1)) << 8 | std::uint32_t(int(b2 * t + (1 - t) * b1));
            }
        }
        benchmark::DoNotOptimize(picture.constBits());
    }
}

BENCHMARK(BM_ResampleReload)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime()->Repetitions(7);
BENCHMARK(BM_ResampleCacheHit)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime()->Repetitions(7);
BENCHMARK(BM_QtSmoothScale)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime()->Repetitions(7);
BENCHMARK(BM_RenderBackground)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime()->Repetitions(7);
BENCHMARK(BM_PlainGradientPass)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime()->Repetitions(7);

} // namespace

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);   // fonts for the title
    bench_support::TRatioReporter reporter;
    if (!bench_support::RunInterleaved(argc, argv, reporter))
        return 1;
    const bench_support::TRatioFormat format{20, 20, 3};
    bench_support::PrintRatio(reporter, "BM_ResampleReload", "BM_QtSmoothScale", 10.0, format);
    bench_support::PrintRatio(reporter, "BM_ResampleCacheHit", "BM_QtSmoothScale", 0.25, format);
    bench_support::PrintRatio(reporter, "BM_RenderBackground", "BM_PlainGradientPass", 15.0, format);
    return 0;
}
