// The window region from a shape string, against one plain pass over the same picture's pixels.
//
// The picture: 1024 x 768, transparent outside a circle and with a 3 x 3 transparent hole every
// 12 pixels inside it, so the shape string holds tens of thousands of runs. The region must be
// made in time comparable to merely looking at every pixel once.
#include "mdlfilebin.h"
#include "shaperegion.h"

#include <QImage>
#include <QRegion>

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr QRgb Transparent = 0xFFFF0000u;   // palette index 12, red

const QImage &picture()
{
    static const QImage image = [] {
        QImage result(1024, 768, QImage::Format_RGB32);
        result.fill(qRgb(0, 100, 0));
        const int cx = 512, cy = 384, r = 370;
        for (int y = 0; y < result.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
            for (int x = 0; x < result.width(); ++x) {
                const int dx = x - cx, dy = y - cy;
                const bool outside = dx * dx + dy * dy > r * r;
                const bool hole = x % 12 < 3 && y % 12 < 3;
                if (outside || hole)
                    line[x] = Transparent;
            }
        }
        return result;
    }();
    return image;
}

const QByteArray &shape()
{
    static const QByteArray text = [] {
        QByteArray s;
        MakeShapeString(picture(), 12, s);
        return s;
    }();
    return text;
}

void BM_ShapeStringToRegion(benchmark::State &state)
{
    const QByteArray &text = shape();
    std::size_t rects = 0;
    for (auto _ : state) {
        QRegion region;
        const bool ok = ShapeStringToRegion(text, region);
        benchmark::DoNotOptimize(ok);
        rects = std::size_t(region.rectCount());
        benchmark::DoNotOptimize(region);
    }
    state.counters["runs"] = double((text.size() - 8) / 8);
    state.counters["rects"] = double(rects);
    state.counters["shape_bytes"] = double(text.size());
}
BENCHMARK(BM_ShapeStringToRegion)->Unit(benchmark::kMillisecond);

// The yardstick: one pass over the pixels that tells transparent from opaque ones.
void BM_PlainPixelPass(benchmark::State &state)
{
    const QImage &image = picture();
    for (auto _ : state) {
        std::int64_t count = 0;
        for (int y = 0; y < image.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                count += line[x] == Transparent;
        }
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_PlainPixelPass)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
